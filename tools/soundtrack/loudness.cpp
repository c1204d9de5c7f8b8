/*
 * Adds both channels' K-weighted, squared samples into one power curve, averages it over
 * overlapping blocks, then takes the mean of the loud blocks twice, the first pass setting the
 * level from which the second pass's gate is worked out.
 */
#include "loudness.h"

#include <cmath>

namespace quenbrill::soundtrack {

double loudness(const Audio& audio) {
    // The K-weighting: a shelf that lifts the highs, then a high-pass that drops the lows.
    std::vector<double> power(audio.frames());
    for (int side = 0; side < 2; ++side) {
        Biquad shelf = Biquad::highShelf(1681.97, 0.7072, 4.0);
        Biquad lowCut = Biquad::highPass(38.135, 0.5003);
        const std::vector<float>& samples = side ? audio.right : audio.left;
        for (std::size_t i = 0; i < audio.frames(); ++i) {
            double y = lowCut.process(shelf.process(samples[i]));
            power[i] += y * y;
        }
    }
    const std::size_t block = sampleRate * 4 / 10;
    const std::size_t hop = block / 4;
    std::vector<double> blocks;
    for (std::size_t start = 0; start + block <= power.size(); start += hop) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i) {
            sum += power[i];
        }
        blocks.push_back(sum / static_cast<double>(block));
    }
    auto toLufs = [](double meanPower) {
        return -0.691 + 10 * std::log10(std::max(meanPower, 1e-12));
    };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double b : blocks) {
            if (toLufs(b) > gate) {
                sum += b;
                ++count;
            }
        }
        // Audio shorter than one block gives no blocks, so both passes return this floor and the
        // result is -0.691 - 120 = -120.691 LUFS instead of a division by zero.
        return count ? sum / count : 1e-12;
    };
    double ungated = gatedMean(-70);
    return toLufs(gatedMean(toLufs(ungated) - 10));
}

} // namespace quenbrill::soundtrack
