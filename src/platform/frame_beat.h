#pragma once

namespace platform {

// The beat of the game: 30 frames a second of real time, each frame advancing the game clock by
// exactly 1000/30 ms. The loop sleeps until the next beat. When the process was held up for a
// frame or more, the missed frames are not run in a burst: the beat starts again from now, so
// the game slows down for a moment instead of jumping.
class FrameBeat {
public:
    static constexpr double period = 1000.0 / 30.0;

    explicit FrameBeat(double startMs) : next_(startMs) {}

    // True when a frame is due at real time `nowMs`; it is then counted.
    bool due(double nowMs) {
        if (nowMs < next_) {
            return false;
        }
        ++frames_;
        next_ = nowMs - next_ >= period ? nowMs + period : next_ + period;
        return true;
    }
    // Real time left until the next frame is due (0 when one is due now).
    double wait(double nowMs) const { return next_ > nowMs ? next_ - nowMs : 0; }
    long long frames() const { return frames_; }
    // The game clock of the frame last counted.
    double gameTime() const { return static_cast<double>(frames_) * period; }

private:
    double next_;
    long long frames_ = 0;
};

} // namespace platform
