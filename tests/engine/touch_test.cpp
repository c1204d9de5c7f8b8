/*
 * Feeds touches to a stage and checks which handlers hear them and in what order. A touch goes to
 * the shapes under the finger from front to back, and to their parents, until a handler returns
 * true; the stage-wide handlers come last. Setting the focus replaces that search for the rest of
 * the touch. The fixture's box() and global() write to one shared list, heard, which the tests
 * compare with the expected order.
 */
#include "fakes.h"

#include <gtest/gtest.h>

using engine::TouchPhase;
using enginetest::World;

namespace {

struct TouchTest : ::testing::Test {
    World w;
    std::vector<std::string> heard;
    engine::Scope scope;

    // Makes a 40 by 40 box centred on (x, y), so one at 100 spans 80 to 120. It answers every
    // phase with consume but records only began, so a tap, which also ends, leaves one entry.
    engine::ShapePtr box(engine::Group* parent, const std::string& tag, float x, float y,
                         bool consume) {
        auto r = w.stage->display.newRect(parent, x, y, 40, 40);
        r->name = tag;
        r->onTouch = [this, tag, consume](const engine::TouchEvent& e) {
            if (e.phase == TouchPhase::began) {
                heard.push_back(tag);
            }
            return consume;
        };
        return r;
    }
    void global() {
        // A stage-wide handler must see no target; if it did, the other string would fail the
        // comparison. Returning false lets the next handler hear the touch too.
        w.stage->onTouch(scope, [this](const engine::TouchEvent& e) {
            if (e.phase == TouchPhase::began) {
                heard.push_back(e.target == nullptr ? "global" : "global with a target");
            }
            return false;
        });
    }
};

TEST_F(TouchTest, FrontMostFirstUntilOneConsumesThenTheGlobalHandlers) {
    box(&w.layer(), "back", 100, 100, true);
    auto group = w.stage->display.newGroup(&w.layer());
    // This box declines the touch, so it passes to the group, then to the box behind, which
    // consumes it before either global handler is reached.
    box(group.get(), "front", 100, 100, false);
    group->onTouch = [this](const engine::TouchEvent& e) {
        if (e.phase == TouchPhase::began) {
            heard.push_back("group");
        }
        return false;
    };
    global();
    global();
    w.tap(100, 100);
    EXPECT_EQ(heard, (std::vector<std::string>{"front", "group", "back"}));

    heard.clear();
    w.tap(300, 300); // over nothing: every global handler, in order
    EXPECT_EQ(heard, (std::vector<std::string>{"global", "global"}));
}

TEST_F(TouchTest, WhatTakesNoTouch) {
    struct Case {
        const char* what;
        std::function<void(engine::Shape&, engine::Group&)> setUp;
        bool takes;
    };
    const std::vector<Case> cases = {
        {"plain", [](engine::Shape&, engine::Group&) {}, true},
        {"hidden", [](engine::Shape& s, engine::Group&) { s.isVisible = false; }, false},
        {"alpha 0", [](engine::Shape& s, engine::Group&) { s.alpha = 0; }, false},
        {"alpha 1/255", [](engine::Shape& s, engine::Group&) { s.alpha = 1.0f / 255; }, true},
        {"parent hidden", [](engine::Shape&, engine::Group& g) { g.isVisible = false; }, false},
        {"parent at alpha 0", [](engine::Shape&, engine::Group& g) { g.alpha = 0; }, false},
        {"outside the parent's clip",
         [](engine::Shape&, engine::Group& g) {
             g.mask = engine::ClipMask{0, 0, 20, 20, {}};
         },
         false},
        {"inside the parent's clip",
         [](engine::Shape&, engine::Group& g) {
             g.mask = engine::ClipMask{100, 100, 20, 20, {}};
         },
         true},
        {"no handler", [](engine::Shape& s, engine::Group&) { s.onTouch = nullptr; }, false},
        {"moved away", [](engine::Shape& s, engine::Group&) { s.x = 200; }, false},
        {"scaled up to reach",
         [](engine::Shape& s, engine::Group&) {
             // At 140 the box would span 120 to 160 and miss the tap; tripled, its half width is
             // 60, so it spans 80 to 200 and takes it.
             s.x = 140;
             s.setScale(3);
         },
         true},
        {"squashed flat", [](engine::Shape& s, engine::Group&) { s.yScale = 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        auto group = w.stage->display.newGroup(&w.layer());
        auto shape = box(group.get(), "shape", 100, 100, true);
        c.setUp(*shape, *group);
        w.tap(100, 100);
        EXPECT_EQ(!heard.empty(), c.takes);
        // Without this, the shapes of earlier cases would still lie under the next tap and could
        // answer for it.
        group->removeSelf();
    }
}

TEST_F(TouchTest, HitsUseTheTransformedBoundsWithAnchors) {
    auto r = box(&w.layer(), "corner", 100, 100, true);
    r->setAnchor(0, 1); // bottom-left at (100, 100): the box spans x 100..140, y 60..100
    auto parent = w.stage->display.newGroup(&w.layer());
    parent->x = 200;
    parent->setScale(2);
    auto inner = box(parent.get(), "inner", 10, 10, true); // spans content x 180..260
    w.tap(120, 80);
    w.tap(90, 80);
    // After scaling, the inner box spans y -20 to 60, so 50 is inside; unscaled it would end at
    // 30.
    w.tap(250, 50);
    EXPECT_EQ(heard, (std::vector<std::string>{"corner", "inner"}));
    (void)inner;
}

TEST_F(TouchTest, FocusSendsTheRestOfATouchToOneObject) {
    std::vector<TouchPhase> phases;
    auto holder = w.stage->display.newRect(&w.layer(), 100, 100, 40, 40);
    holder->onTouch = [&](const engine::TouchEvent& e) {
        phases.push_back(e.phase);
        if (e.phase == TouchPhase::began) {
            // Set on began, so that the later moves still arrive here after the finger has left
            // the box at x 120.
            w.stage->setFocus(holder.get());
        }
        return true;
    };
    box(&w.layer(), "other", 300, 100, true);
    global();
    w.drag(100, 100, 300, 100);
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::began, TouchPhase::moved, TouchPhase::moved,
                                       TouchPhase::moved, TouchPhase::moved, TouchPhase::ended}));
    EXPECT_TRUE(heard.empty());
    // The focus goes by itself when the touch ends; the handler does not clear it.
    EXPECT_EQ(w.stage->focus(), nullptr);
    // The next touch is dispatched afresh.
    w.tap(300, 100);
    EXPECT_EQ(heard, (std::vector<std::string>{"other"}));
}

TEST_F(TouchTest, TapsAreShortAndStillAndGoToTapHandlers) {
    int taps = 0;
    // Spans 50 to 150, so the drags below stay on it and distance or time alone decides whether
    // they are taps.
    auto r = w.stage->display.newRect(&w.layer(), 100, 100, 100, 100);
    r->onTap = [&](const engine::TapEvent& t) {
        EXPECT_EQ(t.target, r.get());
        ++taps;
        return true;
    };
    w.tap(100, 100);
    EXPECT_EQ(taps, 1);
    w.drag(100, 100, 108, 100); // within the slop
    EXPECT_EQ(taps, 2);
    w.drag(100, 100, 120, 100); // too far
    EXPECT_EQ(taps, 2);
    w.touch(TouchPhase::began, 100, 100);
    w.run(400); // too long
    w.touch(TouchPhase::ended, 100, 100);
    EXPECT_EQ(taps, 2);
}

TEST_F(TouchTest, InputIsHandledAtTheStartOfTheNextFrame) {
    box(&w.layer(), "box", 100, 100, true);
    // Goes to the stage directly because World's own touch helpers also run frames, which would
    // hide the wait.
    w.stage->touch(TouchPhase::began, 100, 100);
    EXPECT_TRUE(heard.empty());
    w.frame();
    EXPECT_EQ(heard.size(), 1u);
}

} // namespace
