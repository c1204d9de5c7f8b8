/*
 * Holds the sound arithmetic: stereo buffers, level measures, repeatable noise, second-order
 * filters, a room, a peak limiter and a tail trimmer. The whole-sound functions change the Audio
 * they are given in place, and addRoom and trimTail also change its length. Filters, combs and
 * allpasses carry state from sample to sample, so each one serves a single channel and must be fed
 * in time order.
 */
#include "dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quenbrill::soundtrack {

// Both channels must stay equally long, because frames() looks at the left one only. Growing
// appends silence and shrinking cuts the end.
void Audio::resize(std::size_t frames) {
    left.resize(frames, 0.0f);
    right.resize(frames, 0.0f);
}

void Audio::mix(const Audio& other, std::size_t at, double gain) {
    if (at + other.frames() > frames()) {
        resize(at + other.frames());
    }
    for (std::size_t i = 0; i < other.frames(); ++i) {
        left[at + i] += static_cast<float>(other.left[i] * gain);
        right[at + i] += static_cast<float>(other.right[i] * gain);
    }
}

void Audio::scale(double gain) {
    for (std::size_t i = 0; i < frames(); ++i) {
        left[i] = static_cast<float>(left[i] * gain);
        right[i] = static_cast<float>(right[i] * gain);
    }
}

double toDb(double amplitude) {
    // The floor of 1e-9 keeps the logarithm finite, so silence reads as -180 dB.
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

double fromDb(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

double peak(const Audio& audio) {
    double result = 0;
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        result =
            std::max({result, std::abs(double(audio.left[i])), std::abs(double(audio.right[i]))});
    }
    return result;
}

double rms(const Audio& audio) {
    // An empty sound would otherwise divide by zero below.
    if (audio.frames() == 0) {
        return 0;
    }
    double sum = 0;
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        sum += double(audio.left[i]) * audio.left[i] + double(audio.right[i]) * audio.right[i];
    }
    return std::sqrt(sum / (2.0 * audio.frames()));
}

double Noise::next() {
    // An xorshift step maps zero to zero, so the state must never be zero; the constructor's + 1
    // takes care of seed 0.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // The top 53 bits divided by 2^52 lie in [0, 2), and subtracting 1 moves them to [-1, 1).
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

namespace {

struct Coefficients {
    double w;
    double cosw;
    double alpha;
};

Coefficients prepare(double frequency, double q) {
    // The clamp keeps the frequency between 10 Hz and 19845 Hz, below half the sample rate, where
    // the filter formulas hold. q must not be zero.
    double w = 2 * std::numbers::pi * std::clamp(frequency, 10.0, sampleRate * 0.45) / sampleRate;
    return {w, std::cos(w), std::sin(w) / (2 * q)};
}

} // namespace

Biquad Biquad::lowPass(double frequency, double q) {
    auto [w, c, alpha] = prepare(frequency, q);
    Biquad f;
    // Every coefficient is divided by a0 here, so process() needs no division. A steady input
    // passes at gain 1.
    double a0 = 1 + alpha;
    f.b0_ = (1 - c) / 2 / a0;
    f.b1_ = (1 - c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::highPass(double frequency, double q) {
    auto [w, c, alpha] = prepare(frequency, q);
    Biquad f;
    double a0 = 1 + alpha;
    f.b0_ = (1 + c) / 2 / a0;
    // The three b coefficients add up to zero, which blocks a steady offset completely.
    f.b1_ = -(1 + c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::bandPass(double frequency, double q) {
    auto [w, c, alpha] = prepare(frequency, q);
    Biquad f;
    double a0 = 1 + alpha;
    // The gain is 1 at the centre frequency whatever q is; q only sets the width.
    f.b0_ = alpha / a0;
    f.b1_ = 0;
    f.b2_ = -alpha / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::highShelf(double frequency, double q, double gainDb) {
    auto [w, c, alpha] = prepare(frequency, q);
    // This is the square root of the linear gain, hence 40 instead of 20. For +6 dB it is about
    // 1.41, and the highest frequencies end up raised by its square, about 2.
    double a = std::pow(10.0, gainDb / 40.0);
    double root = 2 * std::sqrt(a) * alpha;
    Biquad f;
    double a0 = (a + 1) - (a - 1) * c + root;
    f.b0_ = a * ((a + 1) + (a - 1) * c + root) / a0;
    f.b1_ = -2 * a * ((a - 1) + (a + 1) * c) / a0;
    f.b2_ = a * ((a + 1) + (a - 1) * c - root) / a0;
    f.a1_ = 2 * ((a - 1) - (a + 1) * c) / a0;
    f.a2_ = ((a + 1) - (a - 1) * c - root) / a0;
    return f;
}

double Biquad::process(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must be shifted before the newer one is overwritten.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void Biquad::retune(const Biquad& other) {
    // Only the coefficients change. Clearing the remembered samples in mid-sound would make the
    // output jump.
    b0_ = other.b0_;
    b1_ = other.b1_;
    b2_ = other.b2_;
    a1_ = other.a1_;
    a2_ = other.a2_;
}

namespace {

class Comb {
public:
    explicit Comb(std::size_t length) : buffer_(length, 0.0) {}
    double process(double x, double feedback, double damping) {
        double out = buffer_[index_];
        // A one-pole low-pass inside the loop: the higher the damping, the faster the treble dies
        // away with each round trip.
        store_ = out * (1 - damping) + store_ * damping;
        buffer_[index_] = x + store_ * feedback;
        index_ = (index_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<double> buffer_;
    std::size_t index_ = 0;
    double store_ = 0;
};

class Allpass {
public:
    explicit Allpass(std::size_t length) : buffer_(length, 0.0) {}
    double process(double x) {
        double delayed = buffer_[index_];
        // Feeding the input through inverted as well as delayed spreads the echoes more densely,
        // with little colouring of the tone.
        double out = delayed - x;
        buffer_[index_] = x + delayed * 0.5;
        index_ = (index_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<double> buffer_;
    std::size_t index_ = 0;
};

} // namespace

void addRoom(Audio& audio, double size, double damping, double wet) {
    static constexpr std::array<std::size_t, 8> combLengths = {1116, 1188, 1277, 1356,
                                                               1422, 1491, 1557, 1617};
    static constexpr std::array<std::size_t, 4> allpassLengths = {556, 441, 341, 225};
    static constexpr std::size_t spread = 23;
    // Feedback runs from 0.7 to 0.98, so it stays below 1 and the echoes die out. Size 0.5 gives
    // 0.84.
    double feedback = 0.7 + 0.28 * std::clamp(size, 0.0, 1.0);
    std::size_t frames = audio.frames();
    // Size 0.12 gives a tail of 0.86 seconds.
    std::size_t tail = static_cast<std::size_t>(sampleRate * (0.5 + 3.0 * size));
    Audio out(frames + tail);
    for (int side = 0; side < 2; ++side) {
        std::vector<Comb> combs;
        std::vector<Allpass> allpasses;
        for (std::size_t length : combLengths) {
            // The right side's delays are 23 samples longer, for example 1139 instead of 1116.
            combs.emplace_back(length + (side ? spread : 0));
        }
        for (std::size_t length : allpassLengths) {
            allpasses.emplace_back(length + (side ? spread : 0));
        }
        std::vector<float>& target = side ? out.right : out.left;
        for (std::size_t i = 0; i < frames + tail; ++i) {
            // Both sides hear the same mono feed; the offset delays make them differ.
            double x = i < frames ? 0.15 * (double(audio.left[i]) + audio.right[i]) : 0.0;
            double sum = 0;
            for (Comb& comb : combs) {
                sum += comb.process(x, feedback, damping);
            }
            for (Allpass& allpass : allpasses) {
                sum = allpass.process(sum);
            }
            target[i] = static_cast<float>(sum * wet);
        }
    }
    // The wet sound is collected apart and added last, because both sides must read the dry input
    // unchanged.
    audio.mix(out);
}

void limit(Audio& audio, double ceiling, bool loop) {
    std::size_t frames = audio.frames();
    if (frames == 0) {
        return;
    }
    const std::size_t lookAhead = sampleRate / 400; // 2.5 ms
    const double release = std::exp(-1.0 / (0.08 * sampleRate));
    std::vector<double> wanted(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        double level = std::max(std::abs(double(audio.left[i])), std::abs(double(audio.right[i])));
        // With a ceiling of 0.9, a level of 1.2 asks for a gain of 0.75.
        wanted[i] = level > ceiling ? ceiling / level : 1.0;
    }
    // The gain reaches each peak's need before the peak and lets go slowly after it.
    auto at = [&](std::ptrdiff_t i) -> double& {
        // A loop wraps the index round to the start, while other sounds repeat the last frame's
        // need.
        std::ptrdiff_t n = static_cast<std::ptrdiff_t>(frames);
        return wanted[static_cast<std::size_t>(loop ? ((i % n) + n) % n
                                                    : std::clamp<std::ptrdiff_t>(i, 0, n - 1))];
    };
    std::vector<double> gain(frames, 1.0);
    // A second pass over a loop starts with the gain the first one ended on, so a release still
    // under way at the end carries on over the seam.
    int passes = loop ? 2 : 1;
    double held = 1.0;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            double need = 1.0;
            // Look-ahead is 110 frames, so the probes fall at 0, 8 and so on to 104, and the line
            // after the loop adds 110. Probe 0 is the frame itself, which keeps the held gain from
            // exceeding that frame's own need.
            for (std::size_t k = 0; k <= lookAhead; k += 8) {
                need = std::min(need, at(static_cast<std::ptrdiff_t>(i + k)));
            }
            need = std::min(need, at(static_cast<std::ptrdiff_t>(i + lookAhead)));
            // The gain drops at once but climbs back with a time constant of 80 ms.
            held = need < held ? need : need + (held - need) * release;
            gain[i] = held;
        }
    }
    // A short smoothing removes the corners of the gain curve.
    double smooth = 1.0;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            // The minimum lets drops through untouched, so smoothing never lifts the gain above
            // what a peak allows. Rises close 2% of the gap per frame.
            smooth = std::min(gain[i], smooth + (gain[i] - smooth) * 0.02);
            gain[i] = smooth;
        }
    }
    for (std::size_t i = 0; i < frames; ++i) {
        audio.left[i] = static_cast<float>(audio.left[i] * gain[i]);
        audio.right[i] = static_cast<float>(audio.right[i] * gain[i]);
        // Whatever slipped between the look-ahead's probes meets a hard ceiling.
        for (float* sample : {&audio.left[i], &audio.right[i]}) {
            double x = *sample;
            if (std::abs(x) > ceiling) {
                *sample = static_cast<float>(std::copysign(ceiling, x));
            }
        }
    }
}

void trimTail(Audio& audio, double thresholdDb, double fadeSeconds) {
    double threshold = fromDb(thresholdDb);
    std::size_t end = audio.frames();
    // Both channels must be quiet for a frame to go. A sound that is quiet throughout ends up
    // empty.
    while (end > 0 && std::abs(audio.left[end - 1]) < threshold &&
           std::abs(audio.right[end - 1]) < threshold) {
        --end;
    }
    audio.resize(end);
    std::size_t fade = std::min(end, static_cast<std::size_t>(fadeSeconds * sampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        // Counting back from the end, the last frame gets 0. A fade of 4 frames plays as 0.75,
        // 0.5, 0.25, 0.
        double g = static_cast<double>(i) / static_cast<double>(fade);
        audio.left[end - 1 - i] = static_cast<float>(audio.left[end - 1 - i] * g);
        audio.right[end - 1 - i] = static_cast<float>(audio.right[end - 1 - i] * g);
    }
}

} // namespace quenbrill::soundtrack
