/*
 * Moves node properties over time. tween() records the goals and a start time; runTweens() reads
 * the starting values on the first run past the delay, writes interpolated values into the node,
 * and on completion runs the callback and any requested removal. It walks a copy, so tweens made
 * in callbacks wait for the next run. Cancelling only marks a record, which is pruned when a run
 * ends.
 */
#include "engine/stage_impl.h"

namespace engine {

namespace {

using detail::TweenState;

// Ties a mask bit to its field in TweenProps and its member in Node, so the loops below treat all
// properties alike; one without a row in the table would never be moved.
struct PropertyRef {
    unsigned bit;
    std::optional<float> TweenProps::*field;
    float Node::*member;
};

constexpr PropertyRef properties[] = {
    {detail::propX, &TweenProps::x, &Node::x},
    {detail::propY, &TweenProps::y, &Node::y},
    {detail::propXScale, &TweenProps::xScale, &Node::xScale},
    {detail::propYScale, &TweenProps::yScale, &Node::yScale},
    {detail::propRotation, &TweenProps::rotation, &Node::rotation},
    {detail::propAlpha, &TweenProps::alpha, &Node::alpha},
    {detail::propWidth, &TweenProps::width, &Node::width},
    {detail::propHeight, &TweenProps::height, &Node::height},
};

} // namespace

TweenHandle Stage::tween(const NodePtr& target, double timeMs, TweenProps to,
                         TweenOptions options) {
    if (!target || target->removed()) {
        return {};
    }
    auto t = std::make_shared<TweenState>();
    t->stage = this;
    t->target = target;
    t->owner = target->token();
    t->begin = now_ + std::max(0.0, options.delay);
    t->duration = std::max(0.0, timeMs);
    t->easing = options.easing;
    t->to = to;
    for (const PropertyRef& p : properties) {
        if (to.*p.field) {
            t->properties |= p.bit;
        }
    }
    t->onComplete = std::move(options.onComplete);
    impl_->tweens.push_back(t);
    return TweenHandle(t);
}

// The node jumps to the `from` values at once, even with a delay, and the values it held at the
// call become the goal: alpha 1 with a `from` of 0 shows 0 now and moves back to 1.
TweenHandle Stage::tweenFrom(const NodePtr& target, double timeMs, TweenProps from,
                             TweenOptions options) {
    if (!target || target->removed()) {
        return {};
    }
    TweenProps to;
    for (const PropertyRef& p : properties) {
        if (from.*p.field) {
            to.*p.field = (*target).*p.member;
            (*target).*p.member = *(from.*p.field);
        }
    }
    return tween(target, timeMs, to, std::move(options));
}

void Stage::cancelTweens(const Node& target) {
    for (const auto& t : impl_->tweens) {
        if (t->target.lock().get() == &target) {
            // The node keeps whatever values the tween had reached, and onComplete does not run.
            t->finished = true;
        }
    }
}

void Stage::runTweens() {
    auto& list = impl_->runningTweens;
    list.assign(impl_->tweens.begin(), impl_->tweens.end());
    for (const auto& t : list) {
        if (!t->alive() || t->paused || now_ < t->begin) {
            continue;
        }
        NodePtr node = t->target.lock();
        if (!t->started) {
            t->started = true;
            for (const PropertyRef& p : properties) {
                if (t->properties & p.bit) {
                    t->from.*p.field = (*node).*p.member;
                }
            }
            // The tween that starts last owns the properties it moves.
            for (const auto& other : impl_->tweens) {
                if (other != t && other->started && other->alive() &&
                    other->target.lock() == node) {
                    // A tween of x and y keeps only y once a later tween of x starts. Losing all
                    // its bits does not end a tween: it runs out its time and still completes.
                    other->properties &= ~t->properties;
                }
            }
        }
        const double elapsed = now_ - t->begin;
        const float progress =
            t->duration > 0 ? static_cast<float>(std::min(1.0, elapsed / t->duration)) : 1.0f;
        // The last step bypasses easing and takes the goal itself, so rounding cannot leave the
        // property just short of it.
        const float eased = progress >= 1 ? 1.0f : ease(t->easing, progress);
        for (const PropertyRef& p : properties) {
            if (t->properties & p.bit) {
                const float a = *(t->from.*p.field);
                const float b = *(t->to.*p.field);
                (*node).*p.member = progress >= 1 ? b : a + (b - a) * eased;
            }
        }
        if (progress >= 1) {
            t->finished = true;
            // A copy, because the callback may call then() on its own handle and replace
            // onComplete while it runs.
            auto done = t->onComplete;
            guarded(done);
            // Read after the callback, which can therefore still ask for removal through
            // thenRemove().
            if (t->removeOnComplete) {
                node->removeSelf();
            }
        }
    }
    // Dropping these references first lets prune() free ended records now rather than on the next
    // run.
    list.clear();
    detail::prune(impl_->tweens);
}

void TweenHandle::cancel() {
    if (auto s = state_.lock()) {
        s->finished = true;
    }
}

void TweenHandle::pause() {
    auto s = state_.lock();
    if (s && s->alive() && !s->paused) {
        // Negative when paused during the delay: a begin of 1500 paused at 1200 holds -300, and
        // resuming at 5000 sets begin to 5300, which keeps the 300 ms still to wait.
        s->heldElapsed = s->stage->now() - s->begin;
        s->paused = true;
    }
}

void TweenHandle::resume() {
    auto s = state_.lock();
    if (s && s->alive() && s->paused) {
        s->begin = s->stage->now() - s->heldElapsed;
        s->paused = false;
    }
}

bool TweenHandle::alive() const {
    auto s = state_.lock();
    return s && s->alive();
}

TweenHandle& TweenHandle::then(std::function<void()> onComplete) {
    if (auto s = state_.lock()) {
        s->onComplete = std::move(onComplete);
    }
    return *this;
}

TweenHandle& TweenHandle::thenRemove() {
    if (auto s = state_.lock()) {
        s->removeOnComplete = true;
    }
    return *this;
}

} // namespace engine
