#pragma once

namespace engine {

// The standard easing equations; linear is the default wherever no curve is named.
enum class Easing {
    linear,
    inQuad,
    outQuad,
    inOutQuad,
    inExpo,
    outExpo,
    inOutExpo,
};

// Maps progress t in [0, 1] through the curve.
float ease(Easing curve, float t);

} // namespace engine
