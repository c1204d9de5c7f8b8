#pragma once

#include "engine/core.h"

#include <functional>
#include <memory>

namespace engine {

namespace detail {
struct TimerState;
struct ListenerState;
} // namespace detail

// A weak handle to a timer: once the timer has ended, been cancelled or lost its owner, every
// operation does nothing and alive() is false. A default handle is a placeholder.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::weak_ptr<detail::TimerState> state) : state_(std::move(state)) {}
    void cancel();
    void pause();
    void resume();
    bool alive() const;
    bool paused() const;
    int count() const;        // how often it has fired
    double remaining() const; // ms until it fires next (as held while paused)
    // Two handles are equal when they name the same timer.
    bool operator==(const TimerHandle& other) const {
        return !state_.owner_before(other.state_) && !other.state_.owner_before(state_);
    }

private:
    std::weak_ptr<detail::TimerState> state_;
};

// A weak handle to a per-frame, touch, key or system listener.
class ListenerHandle {
public:
    ListenerHandle() = default;
    explicit ListenerHandle(std::weak_ptr<detail::ListenerState> state)
        : state_(std::move(state)) {}
    void remove();
    bool alive() const;

private:
    std::weak_ptr<detail::ListenerState> state_;
};

} // namespace engine
