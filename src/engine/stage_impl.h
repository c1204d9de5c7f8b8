#pragma once

// The stage's private state, shared by the engine's own sources.

#include "engine/detail.h"
#include "engine/stage.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace engine {

struct Stage::Impl {
    std::vector<std::shared_ptr<detail::TimerState>> timers;
    std::vector<std::shared_ptr<detail::TweenState>> tweens;
    std::vector<std::shared_ptr<detail::ListenerState>> frameListeners;
    std::vector<std::shared_ptr<detail::ListenerState>> touchListeners;
    std::vector<std::shared_ptr<detail::ListenerState>> keyListeners;
    std::vector<std::shared_ptr<detail::ListenerState>> systemListeners;

    // Working lists of one frame, kept between frames so that a steady frame allocates nothing.
    std::vector<std::shared_ptr<detail::TimerState>> dueTimers;
    std::vector<std::shared_ptr<detail::TweenState>> runningTweens;
    std::vector<std::shared_ptr<detail::ListenerState>> runningListeners;
    std::vector<SpritePtr> playingSprites;
    std::vector<Node*> walk;

    struct Input {
        enum class Kind { touch, key, system } kind = Kind::touch;
        TouchPhase touchPhase = TouchPhase::began;
        float x = 0, y = 0;
        Key key = Key::back;
        KeyPhase keyPhase = KeyPhase::up;
        SystemEvent system = SystemEvent::suspend;
    };
    std::deque<Input> input;

    // The touch in progress (touches come one at a time).
    bool touchActive = false;
    int touchId = 0;
    Point touchStart{};
    double touchStartTime = 0;
    bool tapPossible = false;
    std::weak_ptr<Node> focus;

    bool inFrame = false;
    double lastFrameTime = 0;

    struct Alert {
        std::string title, message;
        std::vector<std::string> buttons;
        std::function<void(int)> onChoice;
    };
    std::deque<Alert> alerts; // the first one is on show when `alertView` is set
    GroupPtr alertView;
};

namespace detail {

// Drops the records whose owner or handle has ended; safe because every walk over these lists
// runs over a copy.
template <typename T> void prune(std::vector<std::shared_ptr<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& s) { return !s->alive(); }),
               list.end());
}

// A scope that is a removed display object owns nothing new.
inline bool ownerGone(const Scope& owner) {
    const auto* node = dynamic_cast<const Node*>(&owner);
    return node != nullptr && node->removed();
}

} // namespace detail
} // namespace engine
