/*
 * Keeps the stage's timers and fires those that are due. timer() adds a record to the stage's
 * list; runTimers() copies the due ones aside, fires them in order of due time and prunes ended
 * records last. Handles only change fields of a record, so a callback can cancel, pause or resume
 * timers without disturbing the walk.
 */
#include "engine/stage_impl.h"

#include <cmath>

namespace engine {

TimerHandle Stage::timer(const Scope& owner, double delayMs, int iterations,
                         std::function<void()> onFire) {
    if (detail::ownerGone(owner)) {
        return {};
    }
    auto t = std::make_shared<detail::TimerState>();
    t->stage = this;
    t->owner = owner.token();
    t->delay = std::max(0.0, delayMs);
    // Zero means no limit: runTimers() ends a timer by count only when this is above zero.
    t->iterations = std::max(0, iterations);
    t->due = now_ + t->delay;
    t->onFire = std::move(onFire);
    impl_->timers.push_back(t);
    return TimerHandle(t);
}

void Stage::runTimers() {
    // Timers made by these callbacks wait for the next frame.
    auto& due = impl_->dueTimers;
    due.clear();
    for (const auto& t : impl_->timers) {
        if (t->alive() && !t->paused && t->due <= now_) {
            due.push_back(t);
        }
    }
    // Stable, so timers due at the same moment fire in the order they were made.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a->due < b->due; });
    for (const auto& t : due) {
        // An earlier callback may have cancelled, paused or moved this one.
        if (!t->alive() || t->paused || t->due > now_ || t->lastFrame == frameCount_) {
            continue;
        }
        ++t->count;
        t->lastFrame = frameCount_;
        if (t->iterations > 0 && t->count >= t->iterations) {
            t->finished = true;
        } else {
            // Keep the phase: the next firing is one period after this one was due, skipping
            // the periods a stall swallowed rather than firing them all at once.
            double next = t->due + t->delay;
            // Due at 1000 with a period of 100 and run at 1350: next is 1100, floor(2.5) + 1 adds
            // three periods, and it fires again at 1400. A zero delay cannot be divided by, so
            // that timer is due again at once and lastFrame holds it to one firing per frame.
            if (next <= now_) {
                next = t->delay > 0 ? next + (std::floor((now_ - next) / t->delay) + 1) * t->delay
                                    : now_;
            }
            t->due = next;
        }
        // The due time has already moved on, so a callback that pauses its own repeating timer
        // holds the wait for the next firing.
        auto fn = t->onFire;
        guarded(fn);
    }
    detail::prune(impl_->timers);
}

void TimerHandle::cancel() {
    if (auto s = state_.lock()) {
        s->finished = true;
    }
}

void TimerHandle::pause() {
    auto s = state_.lock();
    if (s && s->alive() && !s->paused) {
        // Due at 1500 and paused at 1200, it holds 300; resumed at 5000, it is due at 5300.
        s->held = std::max(0.0, s->due - s->stage->now());
        s->paused = true;
    }
}

void TimerHandle::resume() {
    auto s = state_.lock();
    if (s && s->alive() && s->paused) {
        s->due = s->stage->now() + s->held;
        s->paused = false;
    }
}

bool TimerHandle::alive() const {
    auto s = state_.lock();
    return s && s->alive();
}

bool TimerHandle::paused() const {
    auto s = state_.lock();
    return s && s->alive() && s->paused;
}

// An ended timer still reports its count while its record exists; after that the answer is 0.
int TimerHandle::count() const {
    auto s = state_.lock();
    return s ? s->count : 0;
}

double TimerHandle::remaining() const {
    auto s = state_.lock();
    if (!s || !s->alive()) {
        return 0;
    }
    return s->paused ? s->held : std::max(0.0, s->due - s->stage->now());
}

} // namespace engine
