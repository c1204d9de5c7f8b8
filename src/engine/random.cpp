#include "engine/random.h"

#include <utility>

namespace engine {

int Random::integer(int lo, int hi) {
    if (lo > hi) {
        std::swap(lo, hi);
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely; the mapping is ours, so a seed gives the same
    // numbers with every standard library.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = engine_();
    while (draw >= limit) {
        draw = engine_();
    }
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % span));
}

double Random::fraction() {
    // The top 53 bits make every double in [0, 1) on a grid of 2^-53.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

} // namespace engine
