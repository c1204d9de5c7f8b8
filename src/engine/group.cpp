/*
 * Keeps a group's child list in step with the raw parent_ pointer in each child. The list owns the
 * children through shared references; the pointer back owns nothing, so both sides must change
 * together in insert() and detach(). Removal spreads down from a group to its descendants, while
 * bounds are gathered from the children up into the group's frame.
 */
#include "engine/display.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

Group::~Group() {
    // Children that outlive their group must not point at it.
    for (const NodePtr& child : children_) {
        child->parent_ = nullptr;
    }
}

void Group::insert(const NodePtr& child) {
    insert(numChildren(), child);
}

void Group::insert(int index, const NodePtr& child) {
    if (!child) {
        return;
    }
    // Walks from this group to the top. A loop in the tree would make the parent walks endless and
    // the references keep each other alive. The check comes before any change, so a throw leaves
    // the tree as it was.
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (n == child.get()) {
            throw std::invalid_argument("a group cannot hold itself or one of its ancestors");
        }
    }
    NodePtr keep = child; // the old parent may hold the only other reference
    if (child->parent_ != nullptr) {
        child->parent_->detach(child.get());
    }
    // A node put back into the tree takes part in it again.
    if (keep->removed_) {
        // markRemoved() flagged the whole subtree, so the whole subtree is unflagged. Only the
        // flag comes back; what clear() cancelled is not registered again here.
        std::vector<Node*> stack{keep.get()};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            n->removed_ = false;
            if (n->kind() == NodeKind::group) {
                for (const NodePtr& c : static_cast<Group*>(n)->children_) {
                    stack.push_back(c.get());
                }
            }
        }
    }
    // Clamped after the detach, since moving a child within its own group shortens the list: with
    // 3 children, index 3 becomes 2, still the front.
    const int clamped = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + clamped, keep);
    keep->parent_ = this;
}

int Group::indexOf(const Node* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Group::detach(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const NodePtr& n) { return n.get() == child; });
    if (it != children_.end()) {
        // Cleared before the erase, which may drop the last reference; callers that go on using
        // the child hold one of their own.
        child->parent_ = nullptr;
        children_.erase(it);
    }
}

void Group::markRemoved() {
    Node::markRemoved();
    // Descendants stay in place (a removed group stays readable) but lose what they own.
    const auto copy = children_;
    // The call is virtual, so nested groups pass it on. Looping over a copy keeps the iteration
    // valid if the list changes meanwhile.
    for (const NodePtr& child : copy) {
        child->markRemoved();
    }
}

Bounds Group::localBounds() const {
    Bounds out{INFINITY, INFINITY, -INFINITY, -INFINITY};
    bool any = false;
    for (const NodePtr& child : children_) {
        if (!child->isVisible) {
            continue;
        }
        const Bounds b = child->localBounds();
        if (b.xMax < b.xMin || b.yMax < b.yMin) {
            continue;
        }
        const Point corners[4] = {
            {b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMin, b.yMax}, {b.xMax, b.yMax}};
        // All four corners are needed because rotation can make any of them the outermost: a
        // centred 40 x 20 box turned by 90 degrees becomes 20 x 40.
        for (const Point& c : corners) {
            const Point q = child->localToParent(c);
            out.xMin = std::min(out.xMin, q.x);
            out.yMin = std::min(out.yMin, q.y);
            out.xMax = std::max(out.xMax, q.x);
            out.yMax = std::max(out.yMax, q.y);
        }
        any = true;
    }
    if (!any) {
        return {};
    }
    // The clip is centred on its point, so x 50 and width 20 keep 40 to 60. Children wholly
    // outside it leave an empty result.
    if (mask) {
        const ClipMask& m = *mask;
        out.xMin = std::max(out.xMin, m.x - m.width / 2);
        out.yMin = std::max(out.yMin, m.y - m.height / 2);
        out.xMax = std::min(out.xMax, m.x + m.width / 2);
        out.yMax = std::min(out.yMax, m.y + m.height / 2);
        if (out.xMax < out.xMin || out.yMax < out.yMin) {
            return {};
        }
    }
    return out;
}

} // namespace engine
