#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one source of chance of a game, seeded from outside so that a seed and the same touches
// give the same game.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    // A whole number drawn uniformly from lo to hi, both included.
    int integer(int lo, int hi);
    // A fraction drawn uniformly from [0, 1).
    double fraction();

private:
    std::mt19937_64 engine_;
};

} // namespace engine
