/*
 * Swaps the scene on show for another in steps. start builds the next scene and runs the old one's
 * exit and the new one's create, update moves the blend of the two views along once a frame, and
 * finish runs enter and then destroys the old scene. busy_ covers the time inside those phases and
 * transitioning_ the blend; a request made in either state goes into the single pending_ slot,
 * which finish empties. The phases run through the stage's guard, so one that throws does not stop
 * the change.
 */
#include "engine/stage.h"

#include <algorithm>

namespace engine {

void Scenes::add(const std::string& name, Factory factory) {
    factories_[name] = std::move(factory);
}

// A request for the scene already on show is not dropped here but in start, because a waiting
// request must be compared with what is on show when its turn comes. While A gives way to B, a
// request for A waits and then leads back to A, and one for B comes to nothing.
void Scenes::gotoScene(const std::string& name, Transition effect, double timeMs,
                       SceneParams params) {
    if (!exists(name)) {
        stage_.reportFailure("there is no scene named " + name);
        return;
    }
    Pending change{name, effect, timeMs, std::move(params)};
    if (transitioning_ || busy_) {
        // It runs when the present change is over; a later request replaces it.
        pending_ = std::make_unique<Pending>(std::move(change));
        return;
    }
    start(std::move(change));
}

void Scenes::removeOthers() {
    // Scenes that were left are destroyed when their transition ends, so outside one there is
    // nothing else to drop.
    if (!transitioning_ && leaving_) {
        leaving_->clear();
        if (leaving_->view_) {
            leaving_->view_->removeSelf();
        }
        leaving_.reset();
    }
}

void Scenes::start(Pending change) {
    if (current_ && current_->name() == change.name) {
        return; // already on show
    }
    std::unique_ptr<Scene> next;
    // The factory runs before any state changes, so if it throws or returns null the present scene
    // stays, and its exit has not been called.
    if (!stage_.guarded([&] { next = factories_.at(change.name)(); }) || !next) {
        return;
    }
    busy_ = true;
    if (current_) {
        stage_.guarded([&] { current_->exit(); });
    }
    // The name and view are filled in after construction: a scene can use them from create on, but
    // view() has nothing to refer to in its constructor.
    next->name_ = change.name;
    next->view_ = stage_.display.newGroup(&stage_.sceneLayer());
    next->view_->name = change.name;
    Scene* created = next.get();
    leaving_ = std::move(current_);
    // The new scene is already current() while its create runs.
    current_ = std::move(next);
    stage_.guarded([&] { created->create(change.params); });
    busy_ = false;

    // A time of zero or less means no transition, which also keeps update from dividing by zero.
    effect_ = change.timeMs > 0 ? change.effect : Transition::none;
    transitionTime_ = change.timeMs;
    transitionStart_ = stage_.now();
    if (effect_ == Transition::none) {
        finish();
        return;
    }
    transitioning_ = true;
    showTransition(0);
}

void Scenes::showTransition(double progress) {
    const float p = static_cast<float>(std::clamp(progress, 0.0, 1.0));
    Group* incoming = current_ ? current_->view_.get() : nullptr;
    Group* outgoing = leaving_ && leaving_->view_ ? leaving_->view_.get() : nullptr;
    if (effect_ == Transition::fade) {
        // The old scene goes out over the first half, the new one comes in over the second.
        if (outgoing != nullptr) {
            // At p = 0.25 the old view has alpha 0.5 and the new one 0; at 0.5 both are 0; at 0.75
            // the new one has 0.5.
            outgoing->alpha = std::max(0.0f, 1 - 2 * p);
        }
        if (incoming != nullptr) {
            incoming->alpha = std::max(0.0f, 2 * p - 1);
        }
    } else {
        if (outgoing != nullptr) {
            outgoing->alpha = 1 - p;
        }
        if (incoming != nullptr) {
            incoming->alpha = p;
        }
    }
}

void Scenes::update() {
    if (transitioning_) {
        const double progress = (stage_.now() - transitionStart_) / transitionTime_;
        showTransition(progress);
        if (progress >= 1) {
            finish();
        }
        return;
    }
    if (pending_ && !busy_) {
        auto change = std::move(*pending_);
        pending_.reset();
        start(std::move(change));
    }
}

void Scenes::finish() {
    transitioning_ = false;
    if (current_ && current_->view_) {
        current_->view_->alpha = 1;
    }
    // transitioning_ is already false here, so busy_ alone makes a request from enter or destroy
    // wait.
    busy_ = true;
    if (current_) {
        Scene* entered = current_.get();
        stage_.guarded([&] { entered->enter(); });
    }
    if (leaving_) {
        std::unique_ptr<Scene> old = std::move(leaving_);
        stage_.guarded([&] { old->destroy(); });
        old->clear();
        if (old->view_) {
            old->view_->removeSelf();
        }
        old.reset();
    }
    busy_ = false;
    if (pending_) {
        // The slot is emptied before start runs, since the phases that start calls may fill it
        // again.
        auto change = std::move(*pending_);
        pending_.reset();
        start(std::move(change));
    }
}

void Scenes::shutdown() {
    pending_.reset();
    transitioning_ = false;
    leaving_.reset();
    current_.reset();
}

} // namespace engine
