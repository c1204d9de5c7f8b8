#include "effects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace quenbrill::soundtrack {

namespace {

using Mono = std::vector<double>;

constexpr double tau = 2 * std::numbers::pi;

Mono silence(double seconds) {
    return Mono(static_cast<std::size_t>(seconds * sampleRate), 0.0);
}

double envelope(double t, double attack, double decay) {
    if (t < 0) {
        return 0;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

std::size_t frameOf(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate);
}

// A sine whose pitch slides exponentially from one frequency to another.
struct Tone {
    double start = 0;
    double from = 440;
    double to = 440;
    double glide = 0.05;
    double attack = 0.002;
    double decay = 0.1;
    double gain = 1;
    double bend = 0;      // depth of a wobble in semitones, for bubbles
    double bendRate = 30; // wobbles per second
};

void add(Mono& out, const Tone& tone) {
    double phase = 0;
    std::size_t first = frameOf(tone.start);
    std::size_t length = frameOf(tone.attack + tone.decay * 7);
    for (std::size_t i = 0; i < length && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / sampleRate;
        double slide = std::min(1.0, t / tone.glide);
        double frequency = tone.from * std::pow(tone.to / tone.from, slide);
        frequency *= std::pow(2.0, tone.bend * std::sin(tau * tone.bendRate * t) / 12.0);
        phase += tau * frequency / sampleRate;
        out[first + i] += tone.gain * envelope(t, tone.attack, tone.decay) * std::sin(phase);
    }
}

enum class Shape { lowPass, highPass, bandPass };

// Filtered noise whose filter sweeps from one frequency to another.
struct Hiss {
    double start = 0;
    double length = 0.1;
    Shape shape = Shape::bandPass;
    double from = 1000;
    double to = 1000;
    double q = 1;
    double attack = 0.002;
    double decay = 0.05;
    double gain = 1;
    double swell = 0; // when above zero, the level rises to a peak at this time and falls after it
};

Biquad filterFor(Shape shape, double frequency, double q) {
    switch (shape) {
    case Shape::lowPass:
        return Biquad::lowPass(frequency, q);
    case Shape::highPass:
        return Biquad::highPass(frequency, q);
    default:
        return Biquad::bandPass(frequency, q);
    }
}

void add(Mono& out, const Hiss& hiss, Noise& noise) {
    std::size_t first = frameOf(hiss.start);
    std::size_t length = frameOf(hiss.length);
    Biquad filter = filterFor(hiss.shape, hiss.from, hiss.q);
    Biquad second = filter;
    for (std::size_t i = 0; i < length && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / sampleRate;
        if (i % 32 == 0) {
            double frequency = hiss.from * std::pow(hiss.to / hiss.from, t / hiss.length);
            Biquad tuned = filterFor(hiss.shape, frequency, hiss.q);
            filter.retune(tuned);
            second.retune(tuned);
        }
        double level = 0;
        if (hiss.swell > 0) {
            // Rises from a third of its height, so that it is heard from the start.
            level = t < hiss.swell ? 0.35 + 0.65 * std::sin(0.5 * std::numbers::pi * t / hiss.swell)
                                   : std::exp(-(t - hiss.swell) / hiss.decay);
        } else {
            level = envelope(t, hiss.attack, hiss.decay);
        }
        double fade = std::min(1.0, static_cast<double>(length - i) / (0.004 * sampleRate));
        out[first + i] += hiss.gain * level * fade * second.process(filter.process(noise.next()));
    }
}

// Struck bodies ring in modes: a base frequency with partials at given ratios.
void addModes(Mono& out, double start, double base, const std::vector<double>& ratios,
              const std::vector<double>& decays, const std::vector<double>& gains) {
    for (std::size_t m = 0; m < ratios.size(); ++m) {
        Tone tone;
        tone.start = start;
        tone.from = tone.to = base * ratios[m];
        tone.attack = 0.0008;
        tone.decay = decays[m];
        tone.gain = gains[m];
        add(out, tone);
    }
}

// Gentle saturation rounds the transients off.
void warm(Mono& out, double drive) {
    double norm = std::tanh(drive);
    for (double& x : out) {
        x = std::tanh(x * drive) / norm;
    }
}

void lowPass(Mono& out, double frequency) {
    Biquad filter = Biquad::lowPass(frequency, 0.707);
    for (double& x : out) {
        x = filter.process(x);
    }
}

void highPass(Mono& out, double frequency) {
    Biquad filter = Biquad::highPass(frequency, 0.707);
    for (double& x : out) {
        x = filter.process(x);
    }
}

// Places a mono sound in the stereo field, adds the room, and keeps it within
// its length with a soft end.
Audio finish(Mono mono, double room, double wet, double maxSeconds, double pan = 0) {
    // Rounded off at the top, so that a thousand repeats never grow sharp.
    Biquad top = Biquad::lowPass(10000, 0.5);
    for (double& x : mono) {
        x = top.process(x);
    }
    Audio audio(mono.size());
    double leftGain = std::cos((pan + 1) * std::numbers::pi / 4) * std::numbers::sqrt2;
    double rightGain = std::sin((pan + 1) * std::numbers::pi / 4) * std::numbers::sqrt2;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        audio.left[i] = static_cast<float>(mono[i] * leftGain);
        audio.right[i] = static_cast<float>(mono[i] * rightGain);
    }
    addRoom(audio, room, 0.45, wet);
    trimTail(audio, -62, 0.03);
    std::size_t limitFrames = frameOf(maxSeconds);
    if (audio.frames() > limitFrames) {
        audio.resize(limitFrames);
        trimTail(audio, -90, 0.06);
    }
    return audio;
}

} // namespace

Audio hitPunch() {
    Noise noise(1);
    Mono m = silence(0.4);
    add(m, Tone{0, 190, 55, 0.07, 0.001, 0.07, 1.0});
    add(m, Tone{0, 95, 60, 0.05, 0.001, 0.05, 0.6});
    add(m, Hiss{0, 0.06, Shape::lowPass, 2200, 700, 0.8, 0.0005, 0.018, 0.9}, noise);
    warm(m, 1.6);
    return finish(m, 0.12, 0.25, 0.33);
}

Audio hitMallet() {
    Noise noise(2);
    Mono m = silence(0.45);
    // A hollow wooden head: a knock with its rung partials, and a heavy thump under it.
    addModes(m, 0, 230, {1.0, 2.72, 4.9, 7.3}, {0.09, 0.045, 0.025, 0.015},
             {0.9, 0.45, 0.25, 0.12});
    add(m, Tone{0, 130, 48, 0.09, 0.001, 0.1, 1.1});
    add(m, Hiss{0, 0.04, Shape::bandPass, 1100, 600, 1.2, 0.0005, 0.012, 1.2}, noise);
    warm(m, 1.4);
    return finish(m, 0.15, 0.3, 0.38);
}

Audio hitWhip() {
    Noise noise(3);
    Mono m = silence(0.35);
    // The swish of the lash, then the crack of its tip.
    add(m, Hiss{0, 0.11, Shape::bandPass, 900, 4200, 1.4, 0.002, 0.03, 1.2, 0.08}, noise);
    add(m, Hiss{0.08, 0.12, Shape::highPass, 2200, 1500, 0.8, 0.0003, 0.025, 2.0}, noise);
    add(m, Hiss{0.08, 0.1, Shape::bandPass, 1200, 700, 1.0, 0.0005, 0.03, 1.2}, noise);
    add(m, Tone{0.08, 1700, 900, 0.02, 0.0003, 0.012, 0.5});
    highPass(m, 250);
    return finish(m, 0.14, 0.3, 0.3, 0.1);
}

Audio hitClaws() {
    Noise noise(4);
    Mono m = silence(0.4);
    // Three quick rakes, each a little lower and softer than the one before.
    for (int i = 0; i < 3; ++i) {
        double at = 0.048 * i;
        double level = 1.0 - 0.22 * i;
        add(m,
            Hiss{at, 0.05, Shape::bandPass, 4200 - 500.0 * i, 1700 - 200.0 * i, 3.0, 0.001, 0.022,
                 level, 0.012},
            noise);
        add(m, Tone{at, 2400 - 300.0 * i, 1500 - 200.0 * i, 0.04, 0.001, 0.02, 0.12 * level});
    }
    add(m, Tone{0, 150, 70, 0.05, 0.001, 0.04, 0.35});
    return finish(m, 0.14, 0.3, 0.33, 0.1);
}

Audio hitSpit() {
    Noise noise(5);
    Mono m = silence(0.4);
    // A wet splat: a soft burst of low noise with bubbles popping in it.
    add(m, Hiss{0, 0.16, Shape::lowPass, 1800, 500, 1.4, 0.001, 0.05, 1.0}, noise);
    const double bubbles[][3] = {
        {0.0, 420, 0.5}, {0.025, 620, 0.35}, {0.05, 350, 0.4}, {0.08, 780, 0.25}, {0.11, 520, 0.2}};
    for (const auto& b : bubbles) {
        Tone bubble{b[0], b[1], b[1] * 1.8, 0.025, 0.001, 0.018, b[2]};
        add(m, bubble);
    }
    add(m, Tone{0, 160, 90, 0.05, 0.001, 0.04, 0.4});
    warm(m, 1.3);
    return finish(m, 0.16, 0.35, 0.36, -0.1);
}

Audio hitSword() {
    Noise noise(6);
    Mono m = silence(0.45);
    // A slash through the air and a bright blade that rings for a moment.
    add(m, Hiss{0, 0.06, Shape::bandPass, 1800, 6500, 2.5, 0.001, 0.02, 0.7, 0.04}, noise);
    addModes(m, 0.035, 1180, {1.0, 2.41, 3.73, 5.18}, {0.12, 0.08, 0.05, 0.035},
             {0.28, 0.2, 0.12, 0.07});
    add(m, Tone{0.035, 170, 80, 0.05, 0.001, 0.04, 0.6});
    add(m, Hiss{0.035, 0.03, Shape::highPass, 3000, 3000, 0.7, 0.0003, 0.008, 0.6}, noise);
    return finish(m, 0.16, 0.3, 0.38, 0.05);
}

Audio hitStars() {
    Noise noise(7);
    Mono m = silence(0.35);
    // Two small stars bite in, one after the other: tiny bright tinks with a whirr.
    addModes(m, 0, 2650, {1.0, 1.53, 2.31}, {0.05, 0.035, 0.025}, {0.35, 0.2, 0.1});
    addModes(m, 0.045, 3050, {1.0, 1.49, 2.27}, {0.045, 0.03, 0.02}, {0.25, 0.14, 0.07});
    add(m, Hiss{0, 0.05, Shape::bandPass, 5000, 3000, 4.0, 0.001, 0.02, 0.35}, noise);
    add(m, Tone{0, 240, 140, 0.03, 0.001, 0.025, 0.25});
    return finish(m, 0.12, 0.3, 0.28, 0.15);
}

Audio hitShield() {
    Noise noise(8);
    Mono m = silence(0.45);
    // A broad plate slammed home: a clang over a body blow.
    addModes(m, 0, 310, {1.0, 1.58, 2.49, 3.61, 4.93, 6.7, 8.9},
             {0.14, 0.1, 0.08, 0.06, 0.05, 0.04, 0.03}, {0.45, 0.38, 0.3, 0.22, 0.16, 0.1, 0.06});
    add(m, Tone{0, 120, 45, 0.08, 0.001, 0.09, 1.1});
    add(m, Hiss{0, 0.05, Shape::lowPass, 3000, 900, 0.8, 0.0005, 0.015, 0.8}, noise);
    warm(m, 1.5);
    lowPass(m, 7000);
    return finish(m, 0.18, 0.3, 0.38);
}

Audio hitMortar() {
    Noise noise(9);
    Mono m = silence(0.5);
    // The shell lands: a crack, a boom that drops away, and rumbling dirt.
    add(m, Hiss{0, 0.02, Shape::highPass, 1500, 1500, 0.7, 0.0003, 0.006, 0.7}, noise);
    add(m, Tone{0, 110, 38, 0.22, 0.002, 0.13, 1.2});
    add(m, Hiss{0, 0.38, Shape::lowPass, 900, 180, 0.9, 0.002, 0.1, 1.1}, noise);
    warm(m, 1.8);
    return finish(m, 0.2, 0.3, 0.39);
}

Audio hitSniper() {
    Noise noise(10);
    Mono m = silence(0.35);
    // A tight, far-carrying crack and the little zing of the round going in.
    add(m, Hiss{0, 0.03, Shape::highPass, 2500, 2000, 0.8, 0.0002, 0.006, 1.4}, noise);
    add(m, Tone{0, 2600, 700, 0.07, 0.0005, 0.035, 0.4});
    add(m, Tone{0.004, 160, 70, 0.04, 0.001, 0.03, 0.6});
    add(m, Hiss{0.01, 0.12, Shape::bandPass, 1400, 500, 1.5, 0.001, 0.035, 0.35}, noise);
    return finish(m, 0.2, 0.35, 0.3, 0.1);
}

Audio clickGui() {
    Mono m = silence(0.25);
    // A round pop, like pressing a bubble of jelly.
    add(m, Tone{0, 820, 520, 0.03, 0.001, 0.035, 0.8});
    add(m, Tone{0, 1640, 1300, 0.02, 0.0005, 0.012, 0.25});
    return finish(m, 0.1, 0.25, 0.2);
}

Audio clickBack() {
    Mono m = silence(0.25);
    add(m, Tone{0, 640, 330, 0.045, 0.001, 0.04, 0.8});
    add(m, Tone{0, 1280, 900, 0.03, 0.0005, 0.012, 0.2});
    return finish(m, 0.1, 0.25, 0.22);
}

Audio clickTiny() {
    Mono m = silence(0.2);
    // A small rising bubble, soft enough to come every few seconds.
    add(m, Tone{0, 1250, 1900, 0.025, 0.002, 0.03, 0.6});
    add(m, Tone{0.012, 2500, 3100, 0.02, 0.001, 0.015, 0.12});
    return finish(m, 0.1, 0.3, 0.18);
}

Audio release() {
    Noise noise(11);
    Mono m = silence(0.45);
    // A low squelch as a virus pushes out of the hive's maw.
    Tone blorp{0, 150, 330, 0.12, 0.004, 0.07, 0.8, 1.5, 22};
    add(m, blorp);
    add(m, Tone{0.07, 260, 520, 0.05, 0.002, 0.03, 0.3});
    add(m, Hiss{0, 0.14, Shape::lowPass, 700, 400, 1.2, 0.004, 0.04, 0.35}, noise);
    warm(m, 1.2);
    return finish(m, 0.15, 0.35, 0.4, 0.1);
}

Audio whooshDie() {
    Noise noise(12);
    Mono m = silence(0.8);
    // The unit melts: a falling breath of air and a last wet plop.
    add(m, Hiss{0, 0.45, Shape::bandPass, 2600, 380, 1.6, 0.002, 0.12, 0.9, 0.14}, noise);
    add(m, Tone{0.24, 380, 170, 0.08, 0.003, 0.05, 0.35});
    return finish(m, 0.25, 0.35, 0.7);
}

Audio whooshSoft() {
    Noise noise(13);
    Mono m = silence(0.45);
    // A short rising breath as the defender drops in, and a soft landing.
    add(m, Hiss{0, 0.18, Shape::bandPass, 600, 2400, 1.6, 0.002, 0.04, 0.7, 0.12}, noise);
    add(m, Tone{0.14, 300, 520, 0.03, 0.002, 0.045, 0.55});
    return finish(m, 0.15, 0.3, 0.38);
}

} // namespace quenbrill::soundtrack
