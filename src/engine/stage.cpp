/*
 * Runs a game frame by frame: frame sets the clock, then handles queued input, timers, tweens,
 * frame listeners, sprites and scenes in that fixed order. touch, key and system only queue, so
 * their handlers run inside a later call of frame. Listeners are shared states kept in one list
 * per kind; removing one just marks it, and a pass skips the dead and prunes them at its end. Key,
 * system and frame handlers are called through guarded, which turns whatever they throw into a
 * report so that the frame goes on.
 */
#include "engine/stage_impl.h"

#include <cmath>
#include <exception>

namespace engine {

Stage::Stage(Services services, ScreenMetrics screen, std::uint64_t seed)
    : display(*this), scenes(*this), random(seed), impl_(std::make_unique<Impl>()),
      services_(services), screen_(screen) {
    root_ = std::make_shared<Group>();
    root_->name = "root";
    // The order in which the three layers are added to the root decides which covers which, so it
    // must stay scenes, overlay, alerts.
    sceneLayer_ = display.newGroup(root_.get());
    sceneLayer_->name = "scenes";
    overlay_ = display.newGroup(root_.get());
    overlay_->name = "overlay";
    alertLayer_ = display.newGroup(root_.get());
    alertLayer_->name = "alerts";
}

// Members are destroyed in reverse order of declaration, impl_ before scenes. Without the explicit
// shutdown the scenes would outlive the timers and listeners held in impl_.
Stage::~Stage() {
    // Scenes go first: their destructors may still reach the stage.
    scenes.shutdown();
    impl_->alerts.clear();
    impl_->timers.clear();
    impl_->tweens.clear();
    impl_->frameListeners.clear();
    impl_->touchListeners.clear();
    impl_->keyListeners.clear();
    impl_->systemListeners.clear();
}

void Stage::frame(double nowMs) {
    if (impl_->inFrame) {
        return; // a frame never runs inside another
    }
    impl_->inFrame = true;
    // The clock never runs backwards: a frame given 90 after one at 100 runs at 100, so
    // differences between frame times are never negative.
    now_ = std::max(now_, nowMs);
    ++frameCount_;
    handleInput();
    runTimers();
    runTweens();
    runFrameListeners();
    runSprites();
    scenes.update();
    // Written only after the passes, because runSprites needs the previous frame's time for a
    // sprite that has no clock yet.
    impl_->lastFrameTime = now_;
    impl_->inFrame = false;
}

void Stage::touch(TouchPhase phase, float x, float y) {
    Impl::Input in;
    in.kind = Impl::Input::Kind::touch;
    in.touchPhase = phase;
    in.x = x;
    in.y = y;
    impl_->input.push_back(in);
}

void Stage::key(Key key, KeyPhase phase) {
    Impl::Input in;
    in.kind = Impl::Input::Kind::key;
    in.key = key;
    in.keyPhase = phase;
    impl_->input.push_back(in);
}

void Stage::system(SystemEvent event) {
    Impl::Input in;
    in.kind = Impl::Input::Kind::system;
    in.system = event;
    impl_->input.push_back(in);
}

void Stage::handleInput() {
    // What handlers queue now waits for the next frame.
    std::deque<Impl::Input> batch;
    batch.swap(impl_->input);
    for (const Impl::Input& in : batch) {
        switch (in.kind) {
        case Impl::Input::Kind::touch:
            dispatchTouch(in.touchPhase, in.x, in.y);
            break;
        case Impl::Input::Kind::key:
            dispatchKey(KeyEvent{in.key, in.keyPhase});
            break;
        case Impl::Input::Kind::system: {
            // A copy is walked because handlers may add listeners. One added now misses this
            // event, and one removed now is skipped by the alive test.
            const auto listeners = impl_->systemListeners;
            for (const auto& l : listeners) {
                if (l->alive()) {
                    auto fn = l->onSystem;
                    guarded([&] { fn(in.system); });
                }
            }
            detail::prune(impl_->systemListeners);
            break;
        }
        }
    }
}

void Stage::dispatchKey(const KeyEvent& event) {
    // An alert comes before the listeners; a key it takes reaches none of them.
    if (alertTakesKey(event)) {
        return;
    }
    const auto listeners = impl_->keyListeners;
    for (const auto& l : listeners) {
        if (!l->alive()) {
            continue;
        }
        auto fn = l->onKey;
        // Stays false when the handler throws, so the key then goes on to the next listener.
        bool consumed = false;
        guarded([&] { consumed = fn(event); });
        if (consumed) {
            break;
        }
    }
    detail::prune(impl_->keyListeners);
}

void Stage::runFrameListeners() {
    // The working list keeps each listener alive while it runs, even if it removes itself.
    auto& listeners = impl_->runningListeners;
    // A listener added during the pass joins frameListeners, not this copy, and first runs in the
    // next frame. The working list is shared between calls, which relies on frame refusing to run
    // inside itself.
    listeners.assign(impl_->frameListeners.begin(), impl_->frameListeners.end());
    for (const auto& l : listeners) {
        if (l->alive()) {
            guarded(l->onFrame);
        }
    }
    listeners.clear();
    detail::prune(impl_->frameListeners);
}

void Stage::runSprites() {
    // Only sprites on the stage move; collect them first, since any handler may change the tree.
    auto& sprites = impl_->playingSprites;
    auto& stack = impl_->walk;
    sprites.clear();
    stack.assign(1, root_.get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->kind() == NodeKind::group) {
            const auto& children = static_cast<Group*>(n)->children();
            // Children are pushed last to first so that they are popped first to last; a, b, c go
            // on as c, b, a. Sprites are thus collected in tree order. No handler runs during the
            // walk, so plain pointers are enough here.
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                stack.push_back(it->get());
            }
        } else if (n->kind() == NodeKind::sprite) {
            auto* s = static_cast<Sprite*>(n);
            if (s->isPlaying()) {
                // An owning pointer, since a handler of an earlier sprite may drop this one before
                // its turn.
                sprites.push_back(std::static_pointer_cast<Sprite>(s->shared_from_this()));
            }
        }
    }
    for (const SpritePtr& s : sprites) {
        if (s->removed() || !s->isPlaying()) {
            continue;
        }
        // A sprite played at 1000 gets 16 ms in a frame at 1016. One played by a handler in this
        // same frame gets 0, which is still enough for its began report.
        const double since = std::isnan(s->clock_) ? impl_->lastFrameTime : s->clock_;
        s->clock_ = now_;
        s->advance(now_ - since);
    }
    sprites.clear();
}

namespace {

// The four kinds of listener differ only in the handler slot they fill and the list they join.
template <typename Handler>
ListenerHandle addListener(const Scope& owner, Handler handler,
                           Handler detail::ListenerState::*slot,
                           std::vector<std::shared_ptr<detail::ListenerState>>& list) {
    // With the owner gone or no handler, nothing is registered and the returned handle is never
    // alive.
    if (detail::ownerGone(owner) || !handler) {
        return {};
    }
    auto l = std::make_shared<detail::ListenerState>();
    l->owner = owner.token();
    (*l).*slot = std::move(handler);
    // The list keeps the state alive; the handle only observes it, so dropping a handle does not
    // remove the listener.
    list.push_back(l);
    return ListenerHandle(l);
}

} // namespace

ListenerHandle Stage::onFrame(const Scope& owner, std::function<void()> handler) {
    return addListener(owner, std::move(handler), &detail::ListenerState::onFrame,
                       impl_->frameListeners);
}

ListenerHandle Stage::onTouch(const Scope& owner, std::function<bool(const TouchEvent&)> handler) {
    return addListener(owner, std::move(handler), &detail::ListenerState::onTouch,
                       impl_->touchListeners);
}

ListenerHandle Stage::onKey(const Scope& owner, std::function<bool(const KeyEvent&)> handler) {
    return addListener(owner, std::move(handler), &detail::ListenerState::onKey,
                       impl_->keyListeners);
}

ListenerHandle Stage::onSystem(const Scope& owner, std::function<void(SystemEvent)> handler) {
    return addListener(owner, std::move(handler), &detail::ListenerState::onSystem,
                       impl_->systemListeners);
}

void ListenerHandle::remove() {
    if (auto s = state_.lock()) {
        // Only a mark, so a listener can be removed while its list is being walked. Once the state
        // has been pruned, this does nothing.
        s->removed = true;
    }
}

bool ListenerHandle::alive() const {
    auto s = state_.lock();
    return s && s->alive();
}

void Stage::reportFailure(const std::string& message) {
    // Counted even when no handler is set.
    ++failures_;
    if (failureHandler_) {
        try {
            failureHandler_(message);
        } catch (...) {
            // A failing failure handler has nowhere left to report to.
        }
    }
}

void Stage::warn(const std::string& message) {
    // Kept apart from failures_; a warning handler that throws is ignored and not counted as a
    // failure.
    ++warnings_;
    if (warningHandler_) {
        try {
            warningHandler_(message);
        } catch (...) {
        }
    }
}

// An empty function counts as success. Since reportFailure swallows what its handler throws, a
// failing callback cannot break out through the report either.
bool Stage::guarded(const std::function<void()>& fn) {
    if (!fn) {
        return true;
    }
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        reportFailure(e.what());
    } catch (...) {
        // Something thrown that is not a std::exception carries no message to pass on.
        reportFailure("unknown failure");
    }
    return false;
}

} // namespace engine
