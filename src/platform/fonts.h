#pragma once

#include "engine/services.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace platform {

// The game's typefaces, opened on demand at each pixel size asked for and kept open.
class Fonts {
public:
    // Checks that every typeface the game uses is in `assets`/fonts; throws Error naming the
    // first one missing.
    explicit Fonts(const std::filesystem::path& assets);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The named font at a size in pixels; an unknown name gets the game's main typeface.
    // Null only when the file cannot be opened.
    TTF_Font* get(const std::string& name, int pixelSize);

private:
    std::filesystem::path fileOf(const std::string& name) const;
    std::filesystem::path folder_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

// Measures text in content units. It measures at one large size and scales, so that the layout
// of a screen is the same whatever the size of the window.
class FontMeasurer : public engine::TextMeasurer {
public:
    explicit FontMeasurer(Fonts& fonts) : fonts_(fonts) {}
    float advance(const std::string& font, float size, std::string_view text) override;
    float lineHeight(const std::string& font, float size) override;

private:
    Fonts& fonts_;
};

} // namespace platform
