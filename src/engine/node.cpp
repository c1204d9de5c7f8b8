/*
 * Handles what nodes share: removal, order among siblings, and mapping points between frames. A
 * point climbs to content units one parent at a time through localToParent() and comes back down
 * through parentToLocal(), so these two must stay exact opposites. Boxes are mapped by their
 * corners.
 */
#include "engine/display.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;

// Turns a point about the origin by `degrees`, clockwise on screen since y points down.
Point rotated(float px, float py, float degrees) {
    // With 90 degrees, (1, 0) becomes (0, 1): right turns to down.
    const float r = degrees * degreesToRadians;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {px * c - py * s, px * s + py * c};
}

} // namespace

void Node::removeSelf() {
    // Descendants of a removed group are flagged too, so calling this on one of them does nothing
    // and it stays in its group.
    if (removed_) {
        return;
    }
    if (parent_ != nullptr) {
        // Keep ourselves alive while the parent lets go of its reference.
        auto self = shared_from_this();
        // Detaching can drop the group's reference, the last one apart from `self`, and
        // markRemoved() still has to run on this object.
        parent_->detach(this);
        markRemoved();
        return;
    }
    markRemoved();
}

void Node::markRemoved() {
    // Set before clear(), so removed() is already true while owned things are being cancelled.
    removed_ = true;
    clear();
}

void Node::toFront() {
    const int i = parent_ != nullptr ? parent_->indexOf(this) : -1;
    if (i >= 0) {
        auto& siblings = parent_->children_;
        // Moves one entry and keeps the order of the rest: with a, b, c, d and i = 1 the list
        // becomes a, c, d, b.
        std::rotate(siblings.begin() + i, siblings.begin() + i + 1, siblings.end());
    }
}

void Node::toBack() {
    const int i = parent_ != nullptr ? parent_->indexOf(this) : -1;
    if (i >= 0) {
        auto& siblings = parent_->children_;
        // The mirror case: with a, b, c, d and i = 2 the list becomes c, a, b, d.
        std::rotate(siblings.begin(), siblings.begin() + i, siblings.begin() + i + 1);
    }
}

Bounds Node::localBounds() const {
    // Anchor 0.5 and width 40 give -20 to 20, so the anchor point is the origin of the node's
    // frame.
    const float left = -anchorX * width;
    const float top = -anchorY * height;
    return {left, top, left + width, top + height};
}

Point Node::localToParent(Point p) const {
    // The order matters. With xScale 2, rotation 90 and position (100, 50), the point (10, 0) goes
    // to (20, 0), then (0, 20), then (100, 70).
    float px = p.x * xScale;
    float py = p.y * yScale;
    if (rotation != 0) {
        const Point q = rotated(px, py, rotation);
        px = q.x;
        py = q.y;
    }
    return {px + x, py + y};
}

Point Node::parentToLocal(Point p) const {
    // Undoes localToParent() in reverse: position first, then rotation, then scale.
    float px = p.x - x;
    float py = p.y - y;
    if (rotation != 0) {
        const Point q = rotated(px, py, -rotation);
        px = q.x;
        py = q.y;
    }
    // A node squashed to nothing along one axis has no inside; send the point far away.
    px = xScale != 0 ? px / xScale : INFINITY;
    py = yScale != 0 ? py / yScale : INFINITY;
    return {px, py};
}

Point Node::localToContent(Point p) const {
    // The walk ends at the topmost ancestor, so for a node outside the stage's tree the result is
    // relative to that ancestor's surroundings, not the screen.
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        p = n->localToParent(p);
    }
    return p;
}

Point Node::contentToLocal(Point p) const {
    // Collect the chain first: the inverse runs from the top down.
    std::vector<const Node*> chain;
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        chain.push_back(n);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        p = (*it)->parentToLocal(p);
    }
    return p;
}

Bounds Node::contentBounds() const {
    const Bounds b = localBounds();
    if (b.xMax < b.xMin || b.yMax < b.yMin) {
        return {};
    }
    // Each corner goes through the whole chain before the box is taken, so a leaf under several
    // rotated groups is not enlarged at every level. Clips of ancestors are not applied.
    const Point corners[4] = {
        {b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMin, b.yMax}, {b.xMax, b.yMax}};
    Bounds out{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Point& c : corners) {
        const Point q = localToContent(c);
        out.xMin = std::min(out.xMin, q.x);
        out.yMin = std::min(out.yMin, q.y);
        out.xMax = std::max(out.xMax, q.x);
        out.yMax = std::max(out.yMax, q.y);
    }
    return out;
}

Bounds Line::localBounds() const {
    if (points.empty()) {
        return {};
    }
    // Starts at the first point, not at zero, so a line away from its origin does not stretch its
    // box back to it.
    Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points) {
        b.xMin = std::min(b.xMin, p.x);
        b.yMin = std::min(b.yMin, p.y);
        b.xMax = std::max(b.xMax, p.x);
        b.yMax = std::max(b.yMax, p.y);
    }
    // A straight horizontal or vertical line still has its stroke's thickness.
    const float half = strokeWidth / 2;
    // Padding goes on all sides: (0, 0) to (40, 0) with stroke 2 gives -1 to 41 across and -1 to 1
    // down.
    return {b.xMin - half, b.yMin - half, b.xMax + half, b.yMax + half};
}

} // namespace engine
