#pragma once

// The records behind the engine's weak handles. Only the engine's own sources include this.

#include "engine/display.h"
#include "engine/input.h"
#include "engine/tweens.h"

#include <functional>
#include <memory>

namespace engine {

class Stage;

namespace detail {

struct TimerState {
    Stage* stage = nullptr;
    std::weak_ptr<char> owner;
    double delay = 0;
    int iterations = 1; // 0: repeats until cancelled
    int count = 0;
    double due = 0;  // the clock time of the next firing
    double held = 0; // time left, kept while paused
    bool paused = false;
    bool finished = false; // ran its iterations or was cancelled
    long long lastFrame = -1;
    std::function<void()> onFire;

    bool alive() const { return !finished && !owner.expired(); }
};

struct ListenerState {
    std::weak_ptr<char> owner;
    bool removed = false;
    std::function<void()> onFrame;
    std::function<bool(const TouchEvent&)> onTouch;
    std::function<bool(const KeyEvent&)> onKey;
    std::function<void(SystemEvent)> onSystem;

    bool alive() const { return !removed && !owner.expired(); }
};

// Which properties of the target a tween still moves.
enum TweenProperty : unsigned {
    propX = 1u << 0,
    propY = 1u << 1,
    propXScale = 1u << 2,
    propYScale = 1u << 3,
    propRotation = 1u << 4,
    propAlpha = 1u << 5,
    propWidth = 1u << 6,
    propHeight = 1u << 7,
};

struct TweenState {
    Stage* stage = nullptr;
    std::weak_ptr<Node> target;
    std::weak_ptr<char> owner; // the target's scope
    double begin = 0;          // clock time at which it starts moving (after its delay)
    double duration = 0;
    Easing easing = Easing::linear;
    TweenProps to;
    TweenProps from; // captured when it starts moving
    unsigned properties = 0;
    bool started = false;
    bool paused = false;
    double heldElapsed = 0; // ms run (counting the delay) when paused
    bool finished = false;
    bool removeOnComplete = false;
    std::function<void()> onComplete;

    bool alive() const {
        if (finished || owner.expired()) {
            return false;
        }
        auto node = target.lock();
        return node && !node->removed();
    }
};

} // namespace detail
} // namespace engine
