/*
 * Starts SDL, opens the window, builds the services the stage runs on, and drives the frame loop.
 * SDL events go through the input translator, which calls back into the window's private sink
 * methods, and these pass them to the stage. The view computed from the renderer's size is shared
 * by drawing and by the mapping of touches, so it is recomputed when the window changes size.
 * Construction and teardown follow a strict order, because the stage uses the services and the
 * renderer wrapper uses SDL's renderer.
 */
#include "platform/window.h"

#include "platform/audio.h"
#include "platform/error.h"

#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string_view>
#include <thread>

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path userDataFolder() {
    char* pref = SDL_GetPrefPath("", "quenbrill");
    if (!pref) {
        throw Error(std::string("cannot find a folder for the player's data: ") + SDL_GetError());
    }
    fs::path folder(pref);
    // SDL allocated the string, so it is freed here once the path holds its own copy.
    SDL_free(pref);
    return folder;
}

// Milliseconds on a clock that never goes back; only differences between two readings mean
// anything.
double realMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

Window::Sdl::Sdl() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Keeps SDL from making touch events out of mouse events, so a click does not arrive twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The Android back button then arrives as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Unless a driver is asked for by name, only those that can show a window are tried, and
    // only when their display is there: SDL would otherwise fall back on one that shows nothing.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked || !*asked) {
        std::string drivers;
        if (const char* x = std::getenv("DISPLAY"); x && *x) {
            drivers += "x11,";
        }
        if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) {
            drivers += "wayland,";
        }
        // SDL tries the names from left to right: with only DISPLAY set the list is "x11,KMSDRM".
        drivers += "KMSDRM";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        // From here null means that no driver was asked for, an empty hint included; the error
        // text and the check below rely on it.
        asked = nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string why = SDL_GetError();
        // A destructor does not run for a constructor that throws, so SDL is shut down by hand,
        // after its error text has been copied.
        SDL_Quit();
        throw Error("cannot open a window: " +
                    (asked ? why : "no display to show it on (" + why + ")"));
    }
    // Without a display SDL falls back on drivers that show nothing; the game would then run
    // unseen. They are used only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string_view current = driver ? driver : "";
    // The whole hint must equal the driver's name: "dummy" is accepted when asked for, but
    // "x11,dummy" that ends on dummy is refused.
    if ((current == "offscreen" || current == "dummy" || current == "evdev") &&
        !(asked && current == asked)) {
        SDL_Quit();
        throw Error("cannot open a window: no display found (is DISPLAY or WAYLAND_DISPLAY set?)");
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

Window::Sdl::~Sdl() {
    IMG_Quit();
    SDL_Quit();
}

// Members are initialised in the order the class declares them, not as listed here: fonts_ comes
// before sdl_, so the fonts are set up before SDL starts. The lambda given to input_ reads
// sdlRenderer_ and view_ only when called, so both must be set before events are handled.
Window::Window(WindowOptions options)
    : options_(std::move(options)), fonts_(options_.assets), measurer_(fonts_),
      pictures_(options_.assets), input_(*this, [this](float fx, float fy) {
          int pw = 1, ph = 1;
          SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
          // The input is a fraction of the output size: 0.5 across 1920 pixels becomes 960, which
          // the view then maps to content coordinates.
          return view_.toContent({fx * static_cast<float>(pw), fy * static_cast<float>(ph)});
      }) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow("Quenbrill", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) {
        throw Error(std::string("cannot open a window: ") + SDL_GetError());
    }
    // The icon is optional; the window opens without it when the picture cannot be loaded.
    if (SDL_Surface* icon = IMG_Load((options_.assets / "images" / "icon.png").c_str())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!sdlRenderer_) {
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer_) {
        std::string why = SDL_GetError();
        // ~Window does not run when this constructor throws, so the window is destroyed here; the
        // sdl_ member still shuts SDL down afterwards.
        SDL_DestroyWindow(window_);
        throw Error("cannot open a window: " + why);
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, options_.assets, fonts_);

    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
    engine::ScreenMetrics metrics = metricsFor(pw, ph);

    try {
        fs::path data = makeDataFolder(options_.data.empty() ? userDataFolder() : options_.data);
        storage_ = std::make_unique<FileStorage>(data / "documents");
        // The identifier lives beside the documents, so that erasing them keeps it.
        system_ = std::make_unique<SdlSystem>(data / "device-id");
        try {
            audio_ = std::make_unique<MixerAudio>(options_.assets);
        } catch (const Error&) {
            // The sound is made before the stage, so its clock reads 0 until the stage exists.
            audio_ = std::make_unique<VirtualAudio>(
                options_.assets, [this] { return stage_ ? stage_->now() : 0.0; });
        }
        // Two draws make the high and low 32 bits. The test is for presence, so a given seed of 0
        // is used as it is.
        std::uint64_t seed =
            options_.seed ? *options_.seed
                          : (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
        stage_ = std::make_unique<engine::Stage>(
            engine::Services{measurer_, pictures_, *audio_, *storage_, *system_}, metrics, seed);
    } catch (...) {
        // The wrapper goes before the SDL renderer it was built on, and that before its window.
        renderer_.reset();
        SDL_DestroyRenderer(sdlRenderer_);
        SDL_DestroyWindow(window_);
        throw;
    }
    updateView();
}

Window::~Window() {
    // The stage goes first because it was handed the other services. The storage, system and sdl_
    // members are destroyed after this body, so SDL is still running for the calls below.
    stage_.reset();
    audio_.reset();
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
}

// Needs both the renderer and the stage, which is why the constructor calls it last. The view is
// in output pixels and the input in window points; on a high-DPI screen the two sizes differ.
void Window::updateView() {
    int pw = 1, ph = 1, ww = 1, wh = 1;
    SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    view_ = viewFor(stage_->screen(), pw, ph);
    input_.setWindowSize(ww, wh);
}

void Window::touch(engine::TouchPhase phase, engine::Point content) {
    stage_->touch(phase, content.x, content.y);
}

void Window::key(engine::Key key, engine::KeyPhase phase) {
    stage_->key(key, phase);
}

void Window::system(engine::SystemEvent event) {
    stage_->system(event);
}

WindowStats Window::run(double maxSeconds) {
    const double start = realMs();
    FrameBeat beat(start);
    // The window's picture was lost or is to be drawn afresh, whatever the tree shows.
    bool redraw = true;
    while (!closing_ && !system_->quitRequested()) {
        SDL_Event event;
        // Empties the whole queue before a frame, so the frame sees all input that has arrived.
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_WINDOWEVENT) {
                switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // Done before the event is handed on, so later touches in the same batch are
                    // mapped with the new size.
                    updateView();
                    redraw = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    redraw = true;
                    break;
                default:
                    break;
                }
            }
            input_.handle(event);
        }
        double now = realMs();
        // A limit of 2 ends the run once 2000 ms have passed; 0 or less means no limit.
        if (maxSeconds > 0 && now - start >= maxSeconds * 1000) {
            break;
        }
        // Leaves at once after a close, so that the next frame the stage runs is the one after the
        // exit event.
        if (closing_) {
            break;
        }
        if (!beat.due(now)) {
            // After the sleep the loop starts over, so events are polled again before the frame
            // runs.
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(beat.wait(now)));
            continue;
        }
        stage_->frame(beat.gameTime());
        // A screen on which nothing moved is left as it is on the display: nothing is drawn and
        // nothing presented.
        if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) == 0 &&
            renderer_->draw(*stage_->root(), view_,
                            redraw ? Redraw::always : Redraw::whenChanged)) {
            SDL_RenderPresent(sdlRenderer_);
            // Cleared only after presenting: a redraw asked for while minimized stays pending
            // until something is shown.
            redraw = false;
        }
    }
    // Only a closed window gets the exit event; a quit by the game or the time limit ends the run
    // without it.
    if (closing_) {
        // The game hears that it ends, and has one last frame to save.
        stage_->system(engine::SystemEvent::exit);
        stage_->frame(beat.gameTime() + FrameBeat::period);
    }
    // The seconds are real time with the sleeps included, so 60 frames in 2 seconds means 30 a
    // second.
    return {beat.frames(), (realMs() - start) / 1000.0};
}

} // namespace platform
