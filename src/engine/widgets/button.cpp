/*
 * Turns touches on a group of up to two pictures and a label into presses and releases. The
 * constructor builds the parts and hooks handle to onTouch; handle then sets and clears pressed_,
 * takes and gives back the stage focus with it, and leaves the look to showPressed. Hits are
 * tested against localBounds, so the parts that exist define the touch area.
 */
#include "engine/stage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A box whose max lies below its min is empty and gives way to the other one; two empty boxes give
// an empty one.
Bounds unite(Bounds a, Bounds b) {
    if (b.xMax < b.xMin || b.yMax < b.yMin) {
        return a;
    }
    if (a.xMax < a.xMin || a.yMax < a.yMin) {
        return b;
    }
    return {std::min(a.xMin, b.xMin), std::min(a.yMin, b.yMin), std::max(a.xMax, b.xMax),
            std::max(a.yMax, b.yMax)};
}

Bounds boxInParent(const Node& n) {
    const Bounds b = n.localBounds();
    // A turned node can have its extreme point at any corner, so all four are mapped: a 100 by 20
    // box turned a quarter comes out 20 by 100.
    const Point corners[4] = {
        {b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMin, b.yMax}, {b.xMax, b.yMax}};
    Bounds out{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Point& c : corners) {
        const Point q = n.localToParent(c);
        out = {std::min(out.xMin, q.x), std::min(out.yMin, q.y), std::max(out.xMax, q.x),
               std::max(out.yMax, q.y)};
    }
    return out;
}

} // namespace

Button::Button(Stage& stage, ButtonOptions options) : stage_(stage), options_(std::move(options)) {
    auto picture = [&](const std::string& path) -> ImagePtr {
        if (path.empty()) {
            return nullptr;
        }
        float w = options_.width, h = options_.height;
        // Each missing side is filled from the picture alone, without keeping proportions: width
        // 120 and height 0 with a 200 by 50 picture give 120 by 50.
        if (w <= 0 || h <= 0) {
            const auto size = stage_.display.imageSize(path);
            if (!size) {
                stage_.warn("no picture at " + path);
            }
            w = w > 0 ? w : (size ? size->width : 0);
            h = h > 0 ? h : (size ? size->height : 0);
        }
        return stage_.display.newImageRect(this, path, w, h);
    };
    rest_ = picture(options_.defaultFile);
    over_ = picture(options_.overFile);
    if (over_) {
        over_->isVisible = false;
    }
    if (!options_.label.empty()) {
        setLabel(options_.label);
    }
    onTouch = [this](const TouchEvent& e) { return handle(e); };
}

// isVisible plays no part here, so the touch area takes in both pictures and does not jump when
// showPressed swaps them.
Bounds Button::localBounds() const {
    Bounds out{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Node* part :
         {static_cast<const Node*>(rest_.get()), static_cast<const Node*>(over_.get()),
          static_cast<const Node*>(label_.get())}) {
        if (part != nullptr) {
            out = unite(out, boxInParent(*part));
        }
    }
    if (out.xMax < out.xMin) {
        // Only what the game put into the button itself.
        return Group::localBounds();
    }
    return out;
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling in mid-press drops the press without calling onEvent or onRelease.
    if (!enabled && pressed_) {
        pressed_ = false;
        showPressed(false);
        if (stage_.focus() == this) {
            stage_.setFocus(nullptr);
        }
    }
}

void Button::setLabel(const std::string& label) {
    options_.label = label;
    if (!label_) {
        TextOptions t;
        t.text = label;
        t.y = options_.labelYOffset;
        t.font = options_.font;
        t.fontSize = options_.fontSize;
        t.align = TextAlign::center;
        t.color = pressed_ ? options_.labelColorOver : options_.labelColor;
        label_ = options_.embossedLabel ? stage_.display.newEmbossedText(this, t)
                                        : stage_.display.newText(this, t);
        return;
    }
    label_->setText(label);
}

const std::string& Button::label() const {
    return options_.label;
}

void Button::showPressed(bool pressed) {
    if (over_) {
        over_->isVisible = pressed;
    }
    if (rest_) {
        // Without an over picture the rest picture stays up, or a press would blank the button.
        rest_->isVisible = !pressed || !over_;
    }
    if (label_) {
        label_->color = pressed ? options_.labelColorOver : options_.labelColor;
    }
}

bool Button::handle(const TouchEvent& event) {
    if (!enabled_) {
        return false;
    }
    auto inside = [&] { return localBounds().contains(contentToLocal({event.x, event.y})); };
    auto tell = [&] {
        if (options_.onEvent) {
            // The copy keeps the function alive while it runs, even if the call replaces the
            // stored one.
            auto fn = options_.onEvent;
            fn(event);
        }
    };
    if (event.phase == TouchPhase::began) {
        pressed_ = true;
        showPressed(true);
        stage_.setFocus(this);
        tell();
        return true;
    }
    if (!pressed_) {
        return false; // a touch that began elsewhere passes over the button
    }
    switch (event.phase) {
    case TouchPhase::moved:
        // Sliding out only changes the look; pressed_ stays set, so sliding back in before lifting
        // still counts as a release.
        showPressed(inside());
        tell();
        return true;
    case TouchPhase::ended: {
        const bool released = inside();
        // The press is closed before the callbacks run, so they meet an idle button; onEvent comes
        // first, and onRelease follows only if the finger lifted inside.
        pressed_ = false;
        showPressed(false);
        stage_.setFocus(nullptr);
        tell();
        if (released && options_.onRelease) {
            auto fn = options_.onRelease;
            fn();
        }
        return true;
    }
    default:
        pressed_ = false;
        showPressed(false);
        stage_.setFocus(nullptr);
        tell();
        return true;
    }
}

} // namespace engine
