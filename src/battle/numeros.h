#pragma once

#include <cmath>

namespace quenbrill {

// a * b / c rounded to the nearest whole number with halves upwards, exactly, for whole a and
// positive whole b and c (floating point would make 57.5 into 57.4999...).
inline long long redondeoExacto(long long a, long long b, long long c) {
    const long long n = a * b;
    // floor((2n + c) / 2c), with the floor taken towards minus infinity.
    const long long num = 2 * n + c;
    const long long den = 2 * c;
    long long q = num / den;
    if ((num % den != 0) && ((num < 0) != (den < 0))) {
        --q;
    }
    return q;
}

// The smallest whole number at least a * b / c, exactly, for whole a and positive whole c.
inline long long techoExacto(long long a, long long b, long long c) {
    const long long n = a * b;
    long long q = n / c;
    if (n % c != 0 && n > 0) {
        ++q;
    }
    return q;
}

// Whether a value read from a unit is a whole number, so that exact arithmetic applies.
inline bool esEntero(double valor) {
    return std::abs(valor - std::round(valor)) < 1e-9;
}

} // namespace quenbrill
