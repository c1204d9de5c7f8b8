/*
 * Exercises buttons and scroll views with simulated touches, and checks what they report and where
 * their pictures or content end up. Both keep a touch that began on them even when the finger
 * leaves, so neighbours and stage-wide handlers do not hear it. The two meet when a button lies
 * inside a scroll view: a long drag is taken from the button, which hears a cancel, and scrolls
 * the content instead. The fixtures wire their widgets to callbacks that write to members the
 * tests then read.
 */
#include "fakes.h"

#include <gtest/gtest.h>

using engine::TouchPhase;
using enginetest::World;

namespace {

struct ButtonTest : ::testing::Test {
    World w;
    int released = 0;
    std::vector<TouchPhase> phases;

    engine::ButtonPtr button(engine::Group* parent, float x, float y) {
        engine::ButtonOptions o;
        o.defaultFile = "images/boton.png";
        o.overFile = "images/botonOver.png";
        o.label = "Play";
        o.onRelease = [this] { ++released; };
        o.onEvent = [this](const engine::TouchEvent& e) { phases.push_back(e.phase); };
        auto b = w.stage->display.newButton(parent, o);
        b->x = x;
        b->y = y;
        return b;
    }
    // Gives the rest picture its size: a button at (100, 100) spans x 70 to 130 and y 85 to 115.
    void SetUp() override { w.assets.pictures["images/boton.png"] = {60, 30}; }
};

TEST_F(ButtonTest, FiresOnlyWhenReleasedInsideAndShowsItsPressedPicture) {
    auto b = button(&w.layer(), 100, 100);
    EXPECT_EQ(b->width, 0); // a group: its size is its contents'
    EXPECT_FLOAT_EQ(b->contentBounds().xMin, 70);
    w.touch(TouchPhase::began, 100, 100);
    EXPECT_TRUE(b->pressed());
    // Child 0 is the rest picture and child 1 the pressed one.
    EXPECT_FALSE(b->child(0)->isVisible);
    EXPECT_TRUE(b->child(1)->isVisible);
    // Not where the touch began, but still within the bounds, so it counts as a release.
    w.touch(TouchPhase::ended, 125, 110);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(b->pressed());
    EXPECT_TRUE(b->child(0)->isVisible);

    w.touch(TouchPhase::began, 100, 100);
    w.touch(TouchPhase::moved, 200, 100);
    EXPECT_TRUE(b->child(0)->isVisible); // shows its rest picture while the finger is away
    w.touch(TouchPhase::ended, 200, 100);
    EXPECT_EQ(released, 1);
    // onEvent hears the release outside too, which onRelease does not.
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::began, TouchPhase::ended, TouchPhase::began,
                                       TouchPhase::moved, TouchPhase::ended}));
}

TEST_F(ButtonTest, KeepsTheTouchThatBeganOnIt) {
    auto b = button(&w.layer(), 100, 100);
    int other = 0;
    engine::Scope scope;
    w.stage->onTouch(scope, [&](const engine::TouchEvent&) {
        ++other;
        return false;
    });
    auto neighbour = w.stage->display.newRect(&w.layer(), 300, 100, 50, 50);
    neighbour->onTouch = [&](const engine::TouchEvent&) {
        ++other;
        return true;
    };
    w.drag(100, 100, 300, 100);
    EXPECT_EQ(other, 0);
    // A touch that began elsewhere passes over the button and does not fire it.
    w.drag(300, 100, 100, 100);
    // Holds for both drags: the first ended off the button, the second began off it.
    EXPECT_EQ(released, 0);
    EXPECT_GT(other, 0);
}

TEST_F(ButtonTest, ADisabledButtonFiresNothingAndLetsTouchesPass) {
    int behind = 0;
    auto back = w.stage->display.newRect(&w.layer(), 100, 100, 100, 100);
    back->onTouch = [&](const engine::TouchEvent&) {
        ++behind;
        return true;
    };
    auto b = button(&w.layer(), 100, 100);
    b->setEnabled(false);
    w.tap(100, 100);
    EXPECT_EQ(released, 0);
    // A tap is a began and an ended, and back gets both.
    EXPECT_EQ(behind, 2);
    b->setEnabled(true);
    w.tap(100, 100);
    EXPECT_EQ(released, 1);
}

TEST_F(ButtonTest, WithoutPicturesTheGivenSizeIsTheTouchArea) {
    engine::ButtonOptions o;
    o.defaultFile = "images/missing.png";
    o.width = 80;
    o.height = 80;
    o.onRelease = [this] { ++released; };
    auto b = w.stage->display.newButton(&w.layer(), o);
    b->x = 200;
    b->y = 200;
    // The 80 by 80 area around 200 reaches to 240, so 235 is inside, near the corner.
    w.tap(235, 235);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(w.stage->warnings(), 0); // the size was given; nothing needed the file's size
}

struct ScrollTest : ::testing::Test {
    World w;
    std::vector<engine::ScrollEvent> events;
    // The window spans x 40 to 240 and y 20 to 120. With 600 of content the horizontal view can
    // move from 0 down to -400; the vertical one is given no content size and goes by what is put
    // in it. Momentum is off by default, so that a drag ends on an exact position.
    engine::ScrollViewPtr view(bool horizontal, bool momentum = false) {
        engine::ScrollViewOptions o;
        o.left = 40;
        o.top = 20;
        o.width = 200;
        o.height = 100;
        o.scrollWidth = horizontal ? 600 : 0;
        o.horizontalScrollDisabled = !horizontal;
        o.verticalScrollDisabled = horizontal;
        o.hideScrollBar = horizontal;
        o.momentum = momentum;
        o.listener = [this](const engine::ScrollEvent& e) { events.push_back(e); };
        return w.stage->display.newScrollView(&w.layer(), o);
    }
};

TEST_F(ScrollTest, FollowsADragAlongItsFreeDirectionAndStopsAtTheEnds) {
    auto sv = view(true);
    // Moves 50 up as well, but only the 100 along x counts.
    w.drag(200, 70, 100, 20);
    EXPECT_FLOAT_EQ(sv->contentPosition().x, -100);
    EXPECT_FLOAT_EQ(sv->contentPosition().y, 0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().phase, engine::ScrollPhase::began);
    EXPECT_EQ(events.back().phase, engine::ScrollPhase::ended);
    EXPECT_FLOAT_EQ(events.back().touchXStart, 200);
    EXPECT_FLOAT_EQ(events.back().touchX, 100);
    // Each drag is worth -180: from -100 to -280, then -460 cut to -400, where the third changes
    // nothing. The way back runs -220, -40, 0.
    w.drag(230, 70, 50, 70);
    w.drag(230, 70, 50, 70);
    w.drag(230, 70, 50, 70);
    EXPECT_FLOAT_EQ(sv->contentPosition().x, -400); // 600 of content in a window of 200
    w.drag(50, 70, 230, 70);
    w.drag(50, 70, 230, 70);
    w.drag(50, 70, 230, 70);
    EXPECT_FLOAT_EQ(sv->contentPosition().x, 0);
}

TEST_F(ScrollTest, KeepsTheTouchThatBeganOnItBeyondItsWindow) {
    auto sv = view(true);
    int global = 0;
    engine::Scope scope;
    w.stage->onTouch(scope, [&](const engine::TouchEvent&) {
        ++global;
        return false;
    });
    w.drag(200, 70, 120, 300); // ends far below the window
    EXPECT_FLOAT_EQ(sv->contentPosition().x, -80);
    EXPECT_EQ(global, 0);
    EXPECT_FALSE(sv->dragging());
    w.drag(300, 300, 100, 300); // begins outside: not the view's
    EXPECT_FLOAT_EQ(sv->contentPosition().x, -80);
    EXPECT_GT(global, 0);
}

TEST_F(ScrollTest, NothingOutsideTheWindowIsTouched) {
    auto sv = view(true);
    int hits = 0;
    auto item = w.stage->display.newRect(&sv->content(), 300, 50, 40, 40); // beyond the window
    item->onTouch = [&](const engine::TouchEvent&) {
        ++hits;
        return true;
    };
    // Content point (300, 50) plus the window's corner at (40, 20): x 340 is past the right edge
    // at 240.
    w.tap(40 + 300, 20 + 50);
    EXPECT_EQ(hits, 0);
    sv->scrollToPosition(-200, 0);
    // After the jump to -200 the item sits at x 140, inside the window; the tap's began and ended
    // make two hits.
    w.tap(40 + 100, 20 + 50);
    EXPECT_EQ(hits, 2);
}

TEST_F(ScrollTest, ADragIsNoTapAndReleasesNoButtonInside) {
    auto sv = view(true);
    int released = 0;
    std::vector<TouchPhase> phases;
    engine::ButtonOptions o;
    o.width = 60;
    o.height = 60;
    o.defaultFile = "images/card.png";
    o.onRelease = [&] { ++released; };
    o.onEvent = [&](const engine::TouchEvent& e) { phases.push_back(e.phase); };
    auto b = w.stage->display.newButton(&sv->content(), o);
    b->x = 100;
    b->y = 50;
    int taps = 0;
    b->onTap = [&](const engine::TapEvent&) {
        ++taps;
        return true;
    };
    // The finger moves in steps of 10: the button still gets the first, and the second, 20 from
    // the start, turns the touch into a scroll and cancels the press.
    w.drag(140, 70, 100, 70);
    EXPECT_EQ(released, 0);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::began, TouchPhase::moved,
                                               TouchPhase::cancelled}));
    EXPECT_FLOAT_EQ(sv->contentPosition().x, -40); // the content caught up with the finger
    EXPECT_FALSE(b->pressed());
    // A small wobble stays the button's.
    w.drag(100, 70, 106, 72);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(taps, 1);
}

TEST_F(ScrollTest, AVerticalListIgnoresSidewaysDragsAndScrollsByProgram) {
    auto sv = view(false);
    w.stage->display.newRect(&sv->content(), 100, 250, 200, 500)->setAnchor(0.5f, 0.5f); // y 0..500
    w.drag(140, 100, 40, 100);
    EXPECT_FLOAT_EQ(sv->contentPosition().x, 0);
    w.drag(140, 100, 140, 40);
    EXPECT_FLOAT_EQ(sv->contentPosition().y, -60);
    bool done = false;
    // Asks for more than there is: 500 of content in a window of 100 leaves 400 to scroll.
    sv->scrollToPosition(0, -1000, 300, [&] { done = true; });
    w.run(150);
    EXPECT_LT(sv->contentPosition().y, -60);
    w.run(300);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(sv->contentPosition().y, -400); // clamped to the content's own height
    w.frame();
    // The bar shows where the window stands: at the bottom.
    const auto& bar = *sv->child(sv->numChildren() - 1);
    EXPECT_TRUE(bar.isVisible);
    // The bar's y is its top, so its lower end meets the foot of the 100 high window.
    EXPECT_FLOAT_EQ(bar.y + bar.height, 100);
    sv->scrollToPosition(0, 0);
    EXPECT_FLOAT_EQ(sv->contentPosition().y, 0);
}

TEST_F(ScrollTest, MomentumCarriesAFlickOnWhenAskedFor) {
    auto glides = view(true, true);
    w.drag(200, 70, 150, 70, 2);
    const float atRelease = -50;
    w.run(500);
    EXPECT_LT(glides->contentPosition().x, atRelease - 1);
    auto still = view(true, false);
    // Moves this view below the first, which ends at y 120, so the drag at y 220 reaches this one
    // alone.
    still->y = 150;
    w.drag(200, 220, 150, 220, 2);
    w.run(500);
    EXPECT_FLOAT_EQ(still->contentPosition().x, atRelease);
}

} // namespace
