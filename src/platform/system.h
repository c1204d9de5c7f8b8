#pragma once

#include "engine/services.h"

#include <filesystem>
#include <string>

namespace platform {

// The device identifier kept in `file`: read when it is there, else made at random (32 hex
// digits) and written. A file that is there but cannot be read, or holds no identifier, is never
// replaced, since a new identifier would make the saved progress unreadable: that throws Error,
// as does an identifier that cannot be kept.
std::string keepDeviceId(const std::filesystem::path& file);

// A new random identifier of 32 lower-case hex digits.
std::string randomDeviceId();

// The first of the user's preferred languages as two lower-case letters, or "en".
std::string preferredLanguage();

// The system services on SDL: the identifier is loaded once when made.
class SdlSystem : public engine::System {
public:
    explicit SdlSystem(const std::filesystem::path& idFile) : id_(keepDeviceId(idFile)) {}
    std::string deviceId() override { return id_; }
    std::string language() override;
    bool openUrl(const std::string& url) override;
    void quit() override { quit_ = true; }
    bool quitRequested() const { return quit_; }

private:
    std::string id_;
    std::string language_;
    bool quit_ = false;
};

} // namespace platform
