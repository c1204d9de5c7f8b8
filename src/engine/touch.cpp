#include "engine/stage_impl.h"

#include <cmath>

namespace engine {

namespace {

// A touch that moves further than this from where it began is no tap, and a drag in a scroll
// view takes it from the button it began on.
constexpr float tapSlop = 10;
constexpr double tapTime = 300;

bool insideMask(const ClipMask& m, Point p) {
    return std::abs(p.x - m.x) <= m.width / 2 && std::abs(p.y - m.y) <= m.height / 2;
}

enum class Want { touch, tap };

// The objects under a point that take the event, front-most first. A group's own handler comes
// after everything inside it. `p` is the point in the node's parent's frame.
void collect(const NodePtr& node, Point p, Want want, std::vector<NodePtr>& out) {
    if (!node->isVisible || node->alpha <= 0) {
        return;
    }
    const Point local = node->parentToLocal(p);
    if (node->mask && !insideMask(*node->mask, local)) {
        return;
    }
    if (node->kind() == NodeKind::group) {
        const auto& children = static_cast<const Group&>(*node).children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            collect(*it, local, want, out);
        }
    }
    const bool handles =
        want == Want::touch ? static_cast<bool>(node->onTouch) : static_cast<bool>(node->onTap);
    if (!handles) {
        return;
    }
    const Bounds b = node->localBounds();
    if (!b.empty() && b.contains(local)) {
        out.push_back(node);
    }
}

ScrollView* enclosingScrollView(const Node& node) {
    for (Group* g = node.parent(); g != nullptr; g = g->parent()) {
        if (auto* sv = dynamic_cast<ScrollView*>(g)) {
            return sv;
        }
    }
    return nullptr;
}

bool dragsAlong(const ScrollView& sv, const TouchEvent& e) {
    const bool horizontal = !sv.options().horizontalScrollDisabled;
    const bool vertical = !sv.options().verticalScrollDisabled;
    return (horizontal && std::abs(e.x - e.xStart) > tapSlop) ||
           (vertical && std::abs(e.y - e.yStart) > tapSlop);
}

bool withinLayer(const Node* node, const Group* layer) {
    for (const Node* n = node; n != nullptr; n = n->parent()) {
        if (n == layer) {
            return true;
        }
    }
    return false;
}

} // namespace

void Stage::setFocus(Node* node) {
    if (node == nullptr) {
        impl_->focus.reset();
    } else {
        impl_->focus = node->weak_from_this();
    }
}

Node* Stage::focus() const {
    auto n = impl_->focus.lock();
    return n && !n->removed() ? n.get() : nullptr;
}

void Stage::cancelTap() {
    impl_->tapPossible = false;
}

bool Stage::deliverTouch(const NodePtr& node, TouchEvent event) {
    if (node->removed() || !node->onTouch) {
        return false;
    }
    event.target = node.get();
    auto handler = node->onTouch; // the handler may replace itself
    bool consumed = true;         // a handler that failed took the event with it
    guarded([&] { consumed = handler(event); });
    return consumed;
}

void Stage::dispatchTouch(TouchPhase phase, float x, float y) {
    Impl& s = *impl_;
    if (phase == TouchPhase::began) {
        // A touch whose end never came is over now: whoever held it hears so.
        if (NodePtr held = s.focus.lock(); s.touchActive && held && !held->removed()) {
            TouchEvent cancel{TouchPhase::cancelled, s.touchStart.x, s.touchStart.y, s.touchStart.x,
                              s.touchStart.y,        nullptr,        s.touchId};
            deliverTouch(held, cancel);
        }
        s.touchActive = true;
        ++s.touchId;
        s.touchStart = {x, y};
        s.touchStartTime = now_;
        s.tapPossible = true;
        s.focus.reset();
    } else if (!s.touchActive) {
        return; // the rest of a touch whose beginning was never seen
    }
    const bool last = phase == TouchPhase::ended || phase == TouchPhase::cancelled;
    TouchEvent event{phase, x, y, s.touchStart.x, s.touchStart.y, nullptr, s.touchId};
    if (std::abs(x - s.touchStart.x) > tapSlop || std::abs(y - s.touchStart.y) > tapSlop) {
        s.tapPossible = false;
    }
    auto finish = [&] {
        if (last) {
            s.touchActive = false;
            s.focus.reset();
        }
    };

    const bool alert = alertShowing();
    NodePtr focused = s.focus.lock();
    if (focused &&
        (focused->removed() || (alert && !withinLayer(focused.get(), alertLayer_.get())))) {
        // The object holding the touch is gone or under the alert: it hears no more of it.
        if (!focused->removed()) {
            TouchEvent cancel = event;
            cancel.phase = TouchPhase::cancelled;
            deliverTouch(focused, cancel);
        }
        s.focus.reset();
        focused.reset();
        s.tapPossible = false;
    }

    if (!alert && scenes.inTransition()) {
        // Nothing on screen takes touches while scenes change.
        if (focused) {
            TouchEvent cancel = event;
            cancel.phase = TouchPhase::cancelled;
            deliverTouch(focused, cancel);
            s.focus.reset();
        }
        s.tapPossible = false;
        finish();
        return;
    }

    if (focused) {
        if (phase == TouchPhase::moved && dynamic_cast<ScrollView*>(focused.get()) == nullptr) {
            ScrollView* sv = enclosingScrollView(*focused);
            if (sv != nullptr && !sv->removed() && dragsAlong(*sv, event)) {
                // A drag inside a scroll view belongs to it: the button it began on lets go.
                TouchEvent cancel = event;
                cancel.phase = TouchPhase::cancelled;
                deliverTouch(focused, cancel);
                auto keep = sv->shared_from_this();
                s.focus = keep;
                s.tapPossible = false;
                event.target = sv;
                guarded([&] { sv->takeOver(event); });
                finish();
                return;
            }
        }
        deliverTouch(focused, event);
    } else {
        std::vector<NodePtr> under;
        collect(alert ? std::static_pointer_cast<Node>(alertLayer_)
                      : std::static_pointer_cast<Node>(root_),
                alert ? alertLayer_->parent()->contentToLocal({x, y}) : Point{x, y}, Want::touch,
                under);
        bool consumed = false;
        for (const NodePtr& n : under) {
            if (deliverTouch(n, event)) {
                consumed = true;
                break;
            }
        }
        if (!consumed && !alert) {
            const auto listeners = s.touchListeners;
            for (const auto& l : listeners) {
                if (l->alive()) {
                    auto fn = l->onTouch;
                    guarded([&] { fn(event); });
                }
            }
            detail::prune(s.touchListeners);
        }
    }

    if (phase == TouchPhase::ended && s.tapPossible && now_ - s.touchStartTime <= tapTime) {
        finish();
        dispatchTap(x, y);
        return;
    }
    finish();
}

void Stage::dispatchTap(float x, float y) {
    const bool alert = alertShowing();
    std::vector<NodePtr> under;
    collect(alert ? std::static_pointer_cast<Node>(alertLayer_)
                  : std::static_pointer_cast<Node>(root_),
            alert ? alertLayer_->parent()->contentToLocal({x, y}) : Point{x, y}, Want::tap, under);
    for (const NodePtr& n : under) {
        if (n->removed() || !n->onTap) {
            continue;
        }
        TapEvent tap{x, y, n.get(), 1};
        auto handler = n->onTap;
        bool consumed = true;
        guarded([&] { consumed = handler(tap); });
        if (consumed) {
            break;
        }
    }
}

} // namespace engine
