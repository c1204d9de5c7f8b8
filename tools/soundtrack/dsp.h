#pragma once

#include <cstdint>
#include <vector>

namespace quenbrill::soundtrack {

inline constexpr int sampleRate = 44100;

// Stereo sound in floating point, full scale at 1.
struct Audio {
    std::vector<float> left;
    std::vector<float> right;

    Audio() = default;
    explicit Audio(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const { return left.size(); }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }
    void resize(std::size_t frames);
    // Adds other into this sound from the given frame on, growing it when needed.
    void mix(const Audio& other, std::size_t at = 0, double gain = 1.0);
    void scale(double gain);
};

double toDb(double amplitude);
double fromDb(double decibels);
double peak(const Audio& audio);
double rms(const Audio& audio);

// A small deterministic noise source, so that every run writes the same bytes.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed * 2654435761u + 1) {}
    double next(); // uniform in [-1, 1)

private:
    std::uint64_t state_;
};

// A second-order filter in the usual cookbook forms.
class Biquad {
public:
    static Biquad lowPass(double frequency, double q);
    static Biquad highPass(double frequency, double q);
    static Biquad bandPass(double frequency, double q);
    static Biquad highShelf(double frequency, double q, double gainDb);
    double process(double x);
    void retune(const Biquad& other); // takes other's coefficients and keeps the state

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A gentle stereo room: parallel combs into allpasses. The sound grows by the
// room's tail.
void addRoom(Audio& audio, double size, double damping, double wet);

// Keeps every sample under ceiling (linear) with a short look-ahead and a smooth release.
// A loop is limited around its seam as well, so its gain joins end to start.
void limit(Audio& audio, double ceiling, bool loop);

// Fades the last seconds to silence and cuts the silence after the sound.
void trimTail(Audio& audio, double thresholdDb, double fadeSeconds);

} // namespace quenbrill::soundtrack
