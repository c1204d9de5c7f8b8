/*
 * Lays out sheets of equal cells and plays the frame animation of sprites. A sprite's state is its
 * position in the current sequence (frame_, counted from 1), the direction of travel, the loops
 * done and the milliseconds not yet spent; sheetFrame turns the position into a frame of the
 * sheet. advance spends the time it is given one frame at a time and reports each step to
 * onSprite. As a handler may pause, switch or remove the sprite, advance looks at the state again
 * before it takes another step.
 */
#include "engine/stage.h"

#include <algorithm>
#include <cmath>

namespace engine {

SheetPtr makeGridSheet(std::string path, float frameWidth, float frameHeight, int numFrames,
                       float contentWidth, float contentHeight, float border) {
    auto sheet = std::make_shared<ImageSheet>();
    sheet->path = std::move(path);
    sheet->contentWidth = contentWidth;
    sheet->contentHeight = contentHeight;
    const float cellWidth = frameWidth + 2 * border;
    const float cellHeight = frameHeight + 2 * border;
    // Frames 30 wide with a border of 1 make cells of 32, so a picture 128 wide has 4 columns, and
    // i = 5 falls in column 1 of row 1, at x = 33. At least one column is kept because the number
    // is a divisor below.
    const int columns = std::max(1, cellWidth > 0 ? static_cast<int>(contentWidth / cellWidth) : 1);
    for (int i = 0; i < numFrames; ++i) {
        ImageSheet::Frame f;
        f.x = border + static_cast<float>(i % columns) * cellWidth;
        f.y = border + static_cast<float>(i / columns) * cellHeight;
        f.width = f.sourceWidth = frameWidth;
        f.height = f.sourceHeight = frameHeight;
        sheet->frames.push_back(f);
    }
    return sheet;
}

const Sequence* Sprite::current() const {
    for (const Sequence& s : sequences) {
        if (s.name == sequence_) {
            return &s;
        }
    }
    return nullptr;
}

int Sprite::frameCount() const {
    const Sequence* s = current();
    if (s == nullptr) {
        return 1;
    }
    // An explicit frame list outweighs count. The result is never below 1, so advance can divide
    // by it and setFrame has a valid range.
    return std::max(1, s->frames.empty() ? s->count : static_cast<int>(s->frames.size()));
}

void Sprite::setSequence(const std::string& name) {
    // An unknown name changes nothing. A known one, even the present one, goes back to frame 1 and
    // stops, so play must be called afterwards.
    const bool known = std::any_of(sequences.begin(), sequences.end(),
                                   [&](const Sequence& s) { return s.name == name; });
    if (!known) {
        return;
    }
    sequence_ = name;
    rewind();
    playing_ = false;
    beganPending_ = false;
}

void Sprite::rewind() {
    frame_ = 1;
    step_ = 1;
    loops_ = 0;
    elapsed_ = 0;
    finished_ = false;
}

bool Sprite::endLoop(const Sequence& seq) {
    ++loops_;
    // A loopCount of 0 never ends. With 2, the first call continues and the second ends. The flags
    // are set before the report, so a handler of ended can call play to start over.
    if (seq.loopCount > 0 && loops_ >= seq.loopCount) {
        playing_ = false;
        finished_ = true;
        report(SpritePhase::ended);
        return true;
    }
    return false;
}

void Sprite::play() {
    if (playing_ || current() == nullptr) {
        return;
    }
    if (finished_) {
        // A once-played sequence that has ended starts over.
        rewind();
    }
    playing_ = true;
    // Only a start from the very beginning is announced, not a resume halfway. advance makes the
    // report.
    beganPending_ = frame_ == 1 && elapsed_ == 0 && loops_ == 0;
    // NAN marks a start without a stage; runSprites then counts from the previous frame's time.
    clock_ = stage_ != nullptr ? stage_->now() : NAN;
}

void Sprite::pause() {
    playing_ = false;
    beganPending_ = false;
}

void Sprite::setFrame(int frameInSequence) {
    frame_ = std::clamp(frameInSequence, 1, frameCount());
    elapsed_ = 0;
    // Clearing this lets play go on from the chosen frame instead of rewinding.
    finished_ = false;
}

int Sprite::sheetFrame() const {
    const Sequence* s = current();
    if (s == nullptr) {
        return 1;
    }
    if (!s->frames.empty()) {
        return s->frames[static_cast<std::size_t>(std::clamp(frame_, 1, frameCount()) - 1)];
    }
    // With start 5, position 3 is sheet frame 7.
    return s->start + frame_ - 1;
}

void Sprite::report(SpritePhase phase) {
    if (!onSprite) {
        return;
    }
    auto handler = onSprite; // the handler may replace itself
    const SpriteEvent event{phase, frame_};
    if (stage_ != nullptr) {
        stage_->guarded([&] { handler(event); });
    } else {
        handler(event);
    }
}

void Sprite::show(int frameInSequence, SpritePhase phase) {
    frame_ = frameInSequence;
    report(phase);
}

void Sprite::advance(double ms) {
    const Sequence* seq = current();
    if (!playing_ || seq == nullptr || removed()) {
        return;
    }
    auto keep = weak_from_this().lock(); // a handler may drop the last other reference
    const int count = frameCount();
    const double frameTime = seq->time / count;
    if (beganPending_) {
        beganPending_ = false;
        report(SpritePhase::began);
        if (!playing_ || removed() || current() != seq) {
            return;
        }
    }
    // Tested after the began report, so such a sequence still announces itself. Without this, an
    // endless one would never leave the loop below.
    if (frameTime <= 0) {
        return;
    }
    elapsed_ += ms;
    // An endless animation that stalled for long needs no replay of whole cycles.
    const double cycle =
        frameTime * (seq->direction == LoopDirection::bounce ? 2 * std::max(1, count - 1) : count);
    if (seq->loopCount == 0 && elapsed_ > 2 * cycle) {
        // Four frames of 100 ms have a cycle of 400, so 1050 becomes 250 + 400 = 650. The phase is
        // kept and one whole cycle is still played. Sequences with a loop limit are left out,
        // since their loops must be counted.
        elapsed_ = std::fmod(elapsed_, cycle) + cycle;
    }
    const std::string name = sequence_;
    // A frame that falls due exactly on a frame of the stage is shown in it, though the sum of
    // the stage's steps may come out a hair short of it.
    constexpr double tolerance = 1e-6;
    while (elapsed_ >= frameTime - tolerance) {
        elapsed_ -= frameTime;
        if (seq->direction == LoopDirection::bounce && count > 1) {
            const int next = frame_ + step_;
            // Three frames run 1 2 3 2 1 2: each end is shown once per turn, which makes the cycle
            // 2 * (3 - 1) = 4 steps. A loop counts as done one frame time after the return to
            // frame 1.
            if (next > count || next < 1) {
                // Reached an end: turn round, or begin the next loop at the first frame.
                if (next < 1) {
                    if (endLoop(*seq)) {
                        return;
                    }
                    step_ = 1;
                    show(2, SpritePhase::loop);
                } else {
                    step_ = -1;
                    show(count - 1, SpritePhase::bounced);
                }
            } else {
                show(next, SpritePhase::next);
            }
        } else if (frame_ < count) {
            show(frame_ + 1, SpritePhase::next);
        } else {
            if (endLoop(*seq)) {
                return;
            }
            show(1, SpritePhase::loop);
        }
        // The handler may have paused, switched or removed the sprite.
        if (!playing_ || removed() || sequence_ != name || current() != seq) {
            return;
        }
    }
}

} // namespace engine
