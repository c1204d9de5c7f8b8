/*
 * Opens SDL_ttf fonts from a fixed table of names and measures text with them. Opened handles are
 * kept by name and pixel size until the Fonts object is destroyed. The measurer borrows that
 * object, so it must not outlive it.
 */
#include "platform/fonts.h"

#include "platform/error.h"

#include <array>
#include <string>

namespace platform {

namespace {

constexpr int measureSize = 100;

struct FontFile {
    const char* name;
    const char* file;
};

constexpr std::array<FontFile, 2> fontFiles{{
    {"Ubahn", "Ubahn.otf"},
    {"LondonBetween", "LondonBetween.otf"},
}};

} // namespace

Fonts::Fonts(const std::filesystem::path& assets) : folder_(assets / "fonts") {
    for (const auto& f : fontFiles) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(folder_ / f.file, ec)) {
            throw Error("missing font " + (folder_ / f.file).string());
        }
    }
    if (TTF_Init() != 0) {
        throw Error(std::string("cannot start the text renderer: ") + TTF_GetError());
    }
}

Fonts::~Fonts() {
    // Fonts are closed before the library shuts down; entries whose file failed to open are null
    // and skipped.
    for (auto& [key, font] : open_) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    TTF_Quit();
}

std::filesystem::path Fonts::fileOf(const std::string& name) const {
    for (const auto& f : fontFiles) {
        if (name == f.name) {
            return folder_ / f.file;
        }
    }
    // Unknown names land on the first table entry, so the table's order matters.
    return folder_ / fontFiles[0].file;
}

TTF_Font* Fonts::get(const std::string& name, int pixelSize) {
    pixelSize = pixelSize < 1 ? 1 : pixelSize;
    auto key = std::make_pair(name, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFont(fileOf(name).c_str(), pixelSize);
    if (font) {
        TTF_SetFontKerning(font, 1);
    }
    // A failed open is stored as null too, so it is not tried again.
    open_[key] = font;
    return font;
}

float FontMeasurer::advance(const std::string& font, float size, std::string_view text) {
    TTF_Font* f = fonts_.get(font, measureSize);
    if (!f || text.empty()) {
        return 0;
    }
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) != 0) {
        return 0;
    }
    // A width of 250 measured at 100 pixels becomes 50 at size 20.
    return static_cast<float>(w) * size / measureSize;
}

float FontMeasurer::lineHeight(const std::string& font, float size) {
    TTF_Font* f = fonts_.get(font, measureSize);
    if (!f) {
        return size;
    }
    return static_cast<float>(TTF_FontLineSkip(f)) * size / measureSize;
}

} // namespace platform
