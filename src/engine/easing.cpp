/*
 * Turns linear progress into eased progress with one formula per curve, after holding the input to
 * 0..1.
 */
#include "engine/easing.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ease(Easing curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
    case Easing::linear:
        return t;
    case Easing::inQuad:
        return t * t;
    case Easing::outQuad:
        return t * (2 - t);
    case Easing::inOutQuad:
        // The halves meet in the middle: at 0.5 the second gives -1 + 3 * 0.5 = 0.5, as does 2 *
        // 0.25.
        return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Easing::inExpo:
        // 2^-10 is about 0.001, so 0 needs its own case.
        return t == 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1));
    case Easing::outExpo:
        return t == 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
    case Easing::inOutExpo:
        if (t == 0 || t == 1) {
            return t;
        }
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10)
                        : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    }
    return t;
}

} // namespace engine
