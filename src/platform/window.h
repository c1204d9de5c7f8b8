#pragma once

#include "engine/stage.h"
#include "platform/assets.h"
#include "platform/fonts.h"
#include "platform/frame_beat.h"
#include "platform/input.h"
#include "platform/metrics.h"
#include "platform/renderer.h"
#include "platform/storage.h"
#include "platform/system.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace platform {

struct WindowOptions {
    int width = 960, height = 640; // in screen points; doubled on a high-DPI screen
    bool fullscreen = false;
    std::filesystem::path assets;
    // Where the player's data lives; empty for the system's folder of the user's data.
    std::filesystem::path data;
    std::optional<std::uint64_t> seed; // chance from the device when not given
};

// What a run of the window did, for a look at its timing.
struct WindowStats {
    long long frames = 0;
    double seconds = 0;
};

// The game in a real window: a resizable high-DPI window, drawing through SDL's renderer, sound
// through the mixer (or silence when there is no sound device), the player's data in the user's
// folder, and 30 game frames a second, sleeping in between.
class Window : private InputSink {
public:
    // Throws Error with one line of explanation when the window, a font or the player's data
    // cannot be had.
    explicit Window(WindowOptions options);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    engine::Stage& stage() { return *stage_; }

    // Runs frames until the window is closed or the game quits; `maxSeconds` above 0 stops it
    // after that much real time.
    WindowStats run(double maxSeconds = 0);

private:
    void touch(engine::TouchPhase phase, engine::Point content) override;
    void key(engine::Key key, engine::KeyPhase phase) override;
    void system(engine::SystemEvent event) override;
    void quit() override { closing_ = true; }
    void updateView();

    struct Sdl {
        Sdl();
        ~Sdl();
    };

    WindowOptions options_;
    Fonts fonts_;
    Sdl sdl_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    View view_{};
    FontMeasurer measurer_;
    PictureSizes pictures_;
    std::unique_ptr<engine::Audio> audio_;
    std::unique_ptr<FileStorage> storage_;
    std::unique_ptr<SdlSystem> system_;
    std::unique_ptr<engine::Stage> stage_;
    InputTranslator input_;
    bool closing_ = false;
};

} // namespace platform
