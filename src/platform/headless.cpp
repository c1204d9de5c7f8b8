/*
 * Builds the game's services without a window and ties their lifetimes together. The constructor
 * prepares the data folder, the audio, the storage and the system object, then hands references to
 * them to the stage. Screenshots walk the stage's tree through a software renderer into a memory
 * surface, which is then saved. The stage must go before the services it refers to, and SDL's
 * objects go after the Renderer that uses them.
 */
#include "platform/headless.h"

#include "platform/error.h"
#include "platform/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path makeTemporaryFolder() {
    // mkdtemp overwrites the six X's in place, so the pattern is copied into a writable buffer
    // that ends in a zero byte.
    std::string pattern = (fs::temp_directory_path() / "quenbrill-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        throw Error("cannot make a temporary folder in " + fs::temp_directory_path().string());
    }
    return fs::path(buffer.data());
}

// The headless game never plays aloud; the mixer is opened only on the silent driver, where it
// serves to measure how long the sounds last.
bool openSilentMixer() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // With the variable unset or naming another driver, SDL's audio is left untouched.
    if (!driver || std::strcmp(driver, "dummy") != 0) {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Gives back the subsystem started above; the destructor does so only when the mixer was
        // opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

} // namespace

// The fonts are declared before the measurer, which takes them in its constructor.
Headless::Headless(HeadlessOptions options)
    : options_(std::move(options)),
      data_(options_.data.empty() ? makeTemporaryFolder() : makeDataFolder(options_.data)),
      temporary_(options_.data.empty()), fonts_(options_.assets), measurer_(fonts_),
      pictures_(options_.assets) {
    engine::ScreenMetrics metrics = metricsFor(options_.width, options_.height);
    view_ = viewFor(metrics, options_.width, options_.height);
    mixerOpen_ = openSilentMixer();
    // Stays empty when the mixer is closed.
    VirtualAudio::Length length;
    if (mixerOpen_) {
        length = mixerLength;
    }
    // The stage needs the audio and the audio needs the stage's clock. The audio comes first, and
    // its clock reads 0 until the stage exists.
    audio_ = std::make_unique<VirtualAudio>(
        options_.assets, [this] { return stage_ ? stage_->now() : 0.0; }, length);
    storage_ = std::make_unique<FileStorage>(data_ / "documents");
    system_ = std::make_unique<HeadlessSystem>(options_.deviceId, options_.language);
    stage_ = std::make_unique<engine::Stage>(
        engine::Services{measurer_, pictures_, *audio_, *storage_, *system_}, metrics,
        options_.seed);
}

// The Renderer's destructor destroys textures, so it runs before its SDL renderer is destroyed,
// and that goes before the surface it draws into.
Headless::~Headless() {
    stage_.reset();
    renderer_.reset();
    if (software_) {
        SDL_DestroyRenderer(software_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
    if (mixerOpen_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (temporary_) {
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(data_, ec);
    }
}

bool Headless::screenshot(const fs::path& file, const std::optional<Crop>& crop) {
    // Made at the first screenshot and kept, so later ones reuse the loaded pictures.
    if (!software_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                                  SDL_PIXELFORMAT_RGBA32);
        if (!surface_) {
            return false;
        }
        software_ = SDL_CreateSoftwareRenderer(surface_);
        if (!software_) {
            return false;
        }
        renderer_ = std::make_unique<Renderer>(software_, options_.assets, fonts_);
    }
    SDL_Surface* target = surface_;
    SDL_Surface* part = nullptr;
    SDL_Renderer* partRenderer = nullptr;
    if (crop) {
        // The part is drawn at its own scale, so that a small area still comes out sharp.
        const float w = crop->area.xMax - crop->area.xMin;
        if (crop->width <= 0 || crop->height <= 0 || w <= 0) {
            return false;
        }
        part = SDL_CreateRGBSurfaceWithFormat(0, crop->width, crop->height, 32,
                                              SDL_PIXELFORMAT_RGBA32);
        partRenderer = part ? SDL_CreateSoftwareRenderer(part) : nullptr;
        if (!partRenderer) {
            SDL_FreeSurface(part);
            return false;
        }
        View view;
        // The width alone sets the scale: an area 100 units wide in a picture 400 pixels wide is
        // drawn at 4.
        view.scale = static_cast<float>(crop->width) / w;
        view.width = static_cast<float>(crop->width);
        view.height = static_cast<float>(crop->height);
        view.originX = crop->area.xMin;
        view.originY = crop->area.yMin;
        // This Renderer lives for the one statement, so its textures are gone before partRenderer
        // is destroyed.
        Renderer(partRenderer, options_.assets, fonts_).draw(*stage_->root(), view);
        SDL_RenderPresent(partRenderer);
        target = part;
    } else {
        renderer_->draw(*stage_->root(), view_);
        SDL_RenderPresent(software_);
    }
    const std::string name = file.extension().string();
    // The comparison is case-sensitive, so ".JPG" is written as PNG.
    const bool written = name == ".jpg" || name == ".jpeg"
                             ? IMG_SaveJPG(target, file.c_str(), 90) == 0
                             : IMG_SavePNG(target, file.c_str()) == 0;
    if (partRenderer) {
        SDL_DestroyRenderer(partRenderer);
        SDL_FreeSurface(part);
    }
    return written;
}

} // namespace platform
