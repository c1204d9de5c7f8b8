#pragma once

#include "engine/core.h"
#include "engine/input.h"

#include <SDL.h>

#include <functional>

namespace platform {

// Where the input of the window goes.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void touch(engine::TouchPhase phase, engine::Point content) = 0;
    virtual void key(engine::Key key, engine::KeyPhase phase) = 0;
    virtual void system(engine::SystemEvent event) = 0;
    // The window was closed or the system asked the application to end.
    virtual void quit() = 0;
};

// Turns SDL's events into the game's input: one touch at a time from one finger or the left
// mouse button (SDL's mouse events made from touches, and touches made from the mouse, are
// ignored so that nothing counts twice), the back key from Escape or the system's back button,
// and one suspend for minimising, losing focus or going to the background, with one resume when
// the application comes back. It needs no window, so it can be fed events directly.
class InputTranslator {
public:
    // Maps a point given as a fraction of the window's width and height to content units.
    using Mapping = std::function<engine::Point(float fx, float fy)>;

    InputTranslator(InputSink& sink, Mapping mapping) : sink_(sink), mapping_(std::move(mapping)) {}

    // The window's size in the units of mouse events (points, not pixels on high-DPI screens).
    void setWindowSize(int width, int height) {
        windowWidth_ = width > 0 ? width : 1;
        windowHeight_ = height > 0 ? height : 1;
    }

    void handle(const SDL_Event& event);

    bool suspended() const { return suspended_; }
    bool touching() const { return source_ != Source::none; }

private:
    enum class Source { none, mouse, finger };
    engine::Point mouse(int x, int y) const;
    void begin(Source source, SDL_FingerID finger, engine::Point at);
    void suspend();
    void resume();

    InputSink& sink_;
    Mapping mapping_;
    int windowWidth_ = 1, windowHeight_ = 1;
    Source source_ = Source::none;
    SDL_FingerID finger_ = 0;
    engine::Point lastPoint_{};
    bool backDown_ = false;
    bool suspended_ = false;
};

} // namespace platform
