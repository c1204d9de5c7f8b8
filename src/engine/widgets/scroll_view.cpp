/*
 * Moves a content group behind a fixed window by finger, by momentum and by scrollToPosition.
 * handle opens a touch and records where finger and content stood, follow places the content from
 * those on every move, and the end of the touch may start a glide. takeOver enters the same path
 * in the middle of a touch. Drags, glide targets and direct scrolls go through clamped, and glide_
 * is cancelled before a new touch or scroll moves the content.
 */
#include "engine/stage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A drag shorter than this is still a touch on what lies inside.
constexpr float dragSlop = 10;
// Momentum: how far the content glides for its speed at release, and for how long.
constexpr double glideReach = 250; // ms of travel at the release speed
constexpr double glideTime = 400;
constexpr float minimumSpeed = 0.05f; // content units per ms
constexpr double staleMove = 100; // a finger that rested this long before lifting throws nothing

constexpr float barThickness = 3;

} // namespace

ScrollView::ScrollView(Stage& stage, ScrollViewOptions options)
    : stage_(stage), options_(std::move(options)) {
    x = options_.left;
    y = options_.top;
    mask = ClipMask{options_.width / 2, options_.height / 2, options_.width, options_.height, {}};
    if (options_.background) {
        auto back = stage_.display.newRect(this, 0, 0, options_.width, options_.height);
        back->setAnchor(0, 0);
        back->color = *options_.background;
    }
    content_ = stage_.display.newGroup(this);
    scrollBar_ = stage_.display.newRect(this, 0, 0, barThickness, barThickness);
    scrollBar_->setAnchor(0, 0);
    scrollBar_->color = Color{128, 128, 128, 255};
    scrollBar_->alpha = 0.6f;
    scrollBar_->isVisible = false;
    onTouch = [this](const TouchEvent& e) { return handle(e); };
    if (!options_.hideScrollBar) {
        // The bar follows the content however it moves: drags, glides and the game's own tweens.
        stage_.onFrame(*this, [this] { updateScrollBar(); });
    }
}

Bounds ScrollView::localBounds() const {
    return {0, 0, options_.width, options_.height};
}

Point ScrollView::contentPosition() const {
    return {content_->x, content_->y};
}

// A positive scrollWidth or scrollHeight wins; otherwise the content's far edge counts, so items
// from 50 to 300 give 300, not 250. The result is never smaller than the window, which clamped
// relies on.
Size ScrollView::contentSize() const {
    Size s{options_.scrollWidth, options_.scrollHeight};
    if (s.width <= 0 || s.height <= 0) {
        const Bounds b = content_->localBounds();
        if (s.width <= 0) {
            s.width = b.xMax;
        }
        if (s.height <= 0) {
            s.height = b.yMax;
        }
    }
    return {std::max(s.width, options_.width), std::max(s.height, options_.height)};
}

// Positions run from window minus content up to 0: a 320 window on 1000 of content allows -680 to
// 0, so -900 becomes -680. The lower limit cannot exceed 0 because contentSize is at least the
// window; std::clamp needs its limits in that order.
Point ScrollView::clamped(Point p) const {
    const Size s = contentSize();
    const float minX = options_.width - s.width;
    const float minY = options_.height - s.height;
    return {options_.horizontalScrollDisabled ? 0 : std::clamp(p.x, minX, 0.0f),
            options_.verticalScrollDisabled ? 0 : std::clamp(p.y, minY, 0.0f)};
}

void ScrollView::clampAndPlace() {
    const Point p = clamped(contentPosition());
    content_->x = p.x;
    content_->y = p.y;
    updateScrollBar();
}

void ScrollView::updateScrollBar() {
    if (options_.hideScrollBar) {
        return;
    }
    const Size s = contentSize();
    const bool vertical = !options_.verticalScrollDisabled;
    const float window = vertical ? options_.height : options_.width;
    const float whole = vertical ? s.height : s.width;
    if (whole <= window + 0.5f) {
        scrollBar_->isVisible = false;
        return;
    }
    // A window of 300 on 1200 of content gives a bar of 75; with the content at -450, halfway
    // through its 900 of travel, the bar sits at 112.5 of its 225.
    const float length = std::max(12.0f, window * window / whole);
    const float offset = vertical ? -content_->y : -content_->x;
    const float along = std::clamp(offset / (whole - window), 0.0f, 1.0f) * (window - length);
    scrollBar_->isVisible = true;
    if (vertical) {
        scrollBar_->width = barThickness;
        scrollBar_->height = length;
        scrollBar_->x = options_.width - barThickness - 1;
        scrollBar_->y = along;
    } else {
        scrollBar_->width = length;
        scrollBar_->height = barThickness;
        scrollBar_->x = along;
        scrollBar_->y = options_.height - barThickness - 1;
    }
}

void ScrollView::scrollToPosition(float px, float py, double timeMs,
                                  std::function<void()> onComplete) {
    // An older glide would go on writing the same position, so it ends before the new move.
    glide_.cancel();
    const Point target = clamped({px, py});
    // With no time to fill, onComplete runs before this method returns.
    if (timeMs <= 0) {
        content_->x = target.x;
        content_->y = target.y;
        updateScrollBar();
        if (onComplete) {
            onComplete();
        }
        return;
    }
    TweenProps to;
    to.x = target.x;
    to.y = target.y;
    TweenOptions how;
    how.easing = Easing::outQuad;
    how.onComplete = std::move(onComplete);
    glide_ = stage_.tween(content_, timeMs, to, std::move(how));
}

void ScrollView::notify(ScrollPhase phase, const TouchEvent& event) {
    if (!options_.listener) {
        return;
    }
    auto fn = options_.listener;
    fn(ScrollEvent{phase, content_->x, content_->y, event.x, event.y, event.xStart, event.yStart});
}

void ScrollView::follow(const TouchEvent& event) {
    const float dx = options_.horizontalScrollDisabled ? 0 : event.x - grab_.x;
    const float dy = options_.verticalScrollDisabled ? 0 : event.y - grab_.y;
    // The slop decides only when the touch stops being a tap and may throw the content; the
    // content itself follows from the first unit. Once set, dragging_ holds even if the finger
    // comes back.
    const bool farAcross =
        !options_.horizontalScrollDisabled && std::abs(event.x - event.xStart) > dragSlop;
    const bool farDown =
        !options_.verticalScrollDisabled && std::abs(event.y - event.yStart) > dragSlop;
    if (!dragging_ && (farAcross || farDown)) {
        dragging_ = true;
        stage_.cancelTap();
    }
    // Counting from the start of the touch keeps finger and content matched past an edge: from
    // -20, a pull of 50 stops at 0, and easing back to 10 gives -10.
    const Point p = clamped({startPos_.x + dx, startPos_.y + dy});
    // The speed is that of the last move; lifting the finger where it stands changes nothing.
    const double dt = stage_.now() - lastTime_;
    const bool moved = event.x != lastPoint_.x || event.y != lastPoint_.y;
    // A sample needs both time and movement: no time would divide by zero, and a still finger must
    // leave lastTime_ old so that handle can tell it rested. 30 units in 20 ms give 1.5.
    if (dt > 0 && moved) {
        velocityX_ = static_cast<float>((event.x - lastPoint_.x) / dt);
        velocityY_ = static_cast<float>((event.y - lastPoint_.y) / dt);
        lastPoint_ = {event.x, event.y};
        lastTime_ = stage_.now();
    }
    content_->x = p.x;
    content_->y = p.y;
    updateScrollBar();
}

void ScrollView::takeOver(const TouchEvent& event) {
    glide_.cancel();
    tracking_ = true;
    dragging_ = true;
    stage_.cancelTap();
    stage_.setFocus(this);
    // The content catches up with the finger from where the touch began.
    grab_ = {event.xStart, event.yStart};
    startPos_ = contentPosition();
    // The sample starts at the present point, so the follow below moves the content but leaves the
    // speed at 0 until the next move.
    lastPoint_ = {event.x, event.y};
    lastTime_ = stage_.now();
    velocityX_ = velocityY_ = 0;
    notify(ScrollPhase::began, event);
    follow(event);
    notify(ScrollPhase::moved, event);
}

bool ScrollView::handle(const TouchEvent& event) {
    if (event.phase == TouchPhase::began) {
        glide_.cancel();
        tracking_ = true;
        dragging_ = false;
        grab_ = {event.x, event.y};
        startPos_ = contentPosition();
        lastPoint_ = grab_;
        lastTime_ = stage_.now();
        velocityX_ = velocityY_ = 0;
        stage_.setFocus(this);
        notify(ScrollPhase::began, event);
        return true;
    }
    if (!tracking_) {
        return false;
    }
    if (event.phase == TouchPhase::moved) {
        follow(event);
        notify(ScrollPhase::moved, event);
        return true;
    }
    if (event.phase == TouchPhase::ended) {
        follow(event);
    }
    tracking_ = false;
    stage_.setFocus(nullptr);
    const bool fresh = stage_.now() - lastTime_ <= staleMove;
    // A locked axis counts as still, so sideways speed cannot throw a vertical list.
    const float speed = std::max(std::abs(options_.horizontalScrollDisabled ? 0 : velocityX_),
                                 std::abs(options_.verticalScrollDisabled ? 0 : velocityY_));
    if (options_.momentum && dragging_ && fresh && speed > minimumSpeed) {
        // At 0.8 units per ms the target lies 200 units on, cut short at the content's limits.
        const Point target = clamped({content_->x + velocityX_ * static_cast<float>(glideReach),
                                      content_->y + velocityY_ * static_cast<float>(glideReach)});
        TweenProps to;
        to.x = target.x;
        to.y = target.y;
        TweenOptions how;
        how.easing = Easing::outQuad;
        glide_ = stage_.tween(content_, glideTime, to, std::move(how));
    }
    dragging_ = false;
    // Told after the glide has started, so a listener that calls scrollToPosition replaces it.
    notify(ScrollPhase::ended, event);
    return true;
}

} // namespace engine
