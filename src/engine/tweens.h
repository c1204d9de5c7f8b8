#pragma once

#include "engine/display.h"
#include "engine/easing.h"

#include <optional>

namespace engine {

// The properties a tween moves; unset ones are left alone.
struct TweenProps {
    std::optional<float> x{}, y{}, xScale{}, yScale{}, rotation{}, alpha{}, width{}, height{};
};

struct TweenOptions {
    double delay = 0; // ms before it starts moving
    Easing easing = Easing::linear;
    std::function<void()> onComplete{};
};

namespace detail {
struct TweenState;
}

// A weak handle to a tween. A tween belongs to its target node and dies with it. Of two tweens on
// one property of one node the later wins: the earlier lets go of that property.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    void cancel();
    void pause();
    void resume();
    bool alive() const;
    // Replaces what runs when the tween completes.
    TweenHandle& then(std::function<void()> onComplete);
    // Removes the target when the tween completes.
    TweenHandle& thenRemove();

private:
    std::weak_ptr<detail::TweenState> state_;
};

} // namespace engine
