#pragma once

#include "engine/tweens.h"

#include <functional>
#include <utility>

namespace quenbrill {

// Builds the properties of a tween one by one: hacia().alpha(0).y(10).
class Hacia {
public:
    Hacia& x(float v) { return set(&engine::TweenProps::x, v); }
    Hacia& y(float v) { return set(&engine::TweenProps::y, v); }
    Hacia& xScale(float v) { return set(&engine::TweenProps::xScale, v); }
    Hacia& yScale(float v) { return set(&engine::TweenProps::yScale, v); }
    Hacia& escala(float v) { return xScale(v).yScale(v); }
    Hacia& rotation(float v) { return set(&engine::TweenProps::rotation, v); }
    Hacia& alpha(float v) { return set(&engine::TweenProps::alpha, v); }
    operator engine::TweenProps() const { return props_; }

private:
    Hacia& set(std::optional<float> engine::TweenProps::*campo, float v) {
        props_.*campo = v;
        return *this;
    }
    engine::TweenProps props_{};
};

inline Hacia hacia() {
    return {};
}

// The options of a tween: its curve and what runs at its end.
inline engine::TweenOptions curva(engine::Easing easing, std::function<void()> alTerminar = {}) {
    engine::TweenOptions opciones{};
    opciones.easing = easing;
    opciones.onComplete = std::move(alTerminar);
    return opciones;
}

inline engine::TweenOptions alTerminar(std::function<void()> fn) {
    return curva(engine::Easing::linear, std::move(fn));
}

} // namespace quenbrill
