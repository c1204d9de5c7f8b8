#pragma once

#include "engine/stage.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/fonts.h"
#include "platform/metrics.h"
#include "platform/storage.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct HeadlessOptions {
    int width = 960, height = 640; // the pretended screen, in device pixels
    std::filesystem::path assets;
    // The player's data; empty for a fresh temporary folder, removed at the end.
    std::filesystem::path data;
    std::string deviceId = "5ad1c0de5ad1c0de5ad1c0de5ad1c0de";
    std::string language = "en";
    std::uint64_t seed = 1;
};

// The system services of a game without a screen: a fixed identifier and language, and a record
// of what the game asked for.
class HeadlessSystem : public engine::System {
public:
    HeadlessSystem(std::string id, std::string language)
        : id_(std::move(id)), language_(std::move(language)) {}
    std::string deviceId() override { return id_; }
    std::string language() override { return language_; }
    bool openUrl(const std::string& url) override {
        urls_.push_back(url);
        return true;
    }
    void quit() override { quit_ = true; }
    bool quitRequested() const { return quit_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }

private:
    std::string id_, language_;
    std::vector<std::string> urls_;
    bool quit_ = false;
};

// The game's services without a window, for tests and tools: real fonts and picture sizes, a
// sound that records instead of playing, the player's data in a given or temporary folder, and
// screenshots drawn by SDL's software renderer. The caller runs the frames (`stage().frame`).
class Headless {
public:
    explicit Headless(HeadlessOptions options);
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    engine::Stage& stage() { return *stage_; }
    VirtualAudio& audio() { return *audio_; }
    FileStorage& storage() { return *storage_; }
    HeadlessSystem& system() { return *system_; }
    const std::filesystem::path& dataFolder() const { return data_; }
    const std::filesystem::path& assets() const { return options_.assets; }
    const View& view() const { return view_; }

    // A part of the content area, drawn into a picture `width` x `height` pixels.
    struct Crop {
        engine::Bounds area;
        int width = 0, height = 0;
    };

    // Draws the screen as it is now, or the part of it that `crop` names, into a file: JPEG for
    // a ".jpg" name, PNG otherwise. False when that failed.
    bool screenshot(const std::filesystem::path& file, const std::optional<Crop>& crop = {});

private:
    HeadlessOptions options_;
    std::filesystem::path data_;
    bool temporary_ = false;
    bool mixerOpen_ = false;
    Fonts fonts_;
    FontMeasurer measurer_;
    PictureSizes pictures_;
    View view_{};
    std::unique_ptr<VirtualAudio> audio_;
    std::unique_ptr<FileStorage> storage_;
    std::unique_ptr<HeadlessSystem> system_;
    std::unique_ptr<engine::Stage> stage_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* software_ = nullptr;
    std::unique_ptr<class Renderer> renderer_;
};

} // namespace platform
