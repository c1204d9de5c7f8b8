#pragma once

#include "engine/services.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

// The assets folder of the installed or built game, found from the executable's own place
// whatever the working folder: `<exe dir>/assets` in the build tree and
// `<exe dir>/../share/quenbrill/assets` once installed. Throws Error when there is neither.
std::filesystem::path findAssets(const char* argv0);

// The file to load for a picture: its "@2x" variant ("a/b@2x.png" for "a/b.png") when the screen
// has 1.5 device pixels or more per content unit and that file exists, else the picture itself.
std::filesystem::path pictureFile(const std::filesystem::path& assets, const std::string& path,
                                  float contentScale);

// The width and height of a PNG or JPEG file read from its header; nothing when it is neither
// or cannot be read.
std::optional<engine::Size> pictureHeaderSize(const std::filesystem::path& file);

// Picture sizes at 1x, read once per file.
class PictureSizes : public engine::AssetInfo {
public:
    explicit PictureSizes(std::filesystem::path assets) : assets_(std::move(assets)) {}
    std::optional<engine::Size> imageSize(const std::string& path) override;

private:
    std::filesystem::path assets_;
    std::map<std::string, std::optional<engine::Size>> known_;
};

} // namespace platform
