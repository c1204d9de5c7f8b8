/*
 * Drives a stage through fake input and clock steps and checks the order in which one frame runs
 * its callbacks, and what happens when a callback throws or removes an object. The tests register
 * lambdas that write into local lists or counters, feed in touches, keys or time, and then compare
 * what was written down. A touch handed to the stage is queued and delivered by a later frame, so
 * a test has to run a frame before it looks at the result. Callbacks are tied to an owner, a Scope
 * or a node, and the removal table relies on them dying with that owner.
 */
#include "fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using engine::TouchPhase;
using enginetest::World;

namespace {

// The sprites come last: an animation that ends in a frame is seen by the per-frame handlers of
// the next one.
TEST(Frame, RunsInputTimersTweensPerFrameHandlersInOrderThenSprites) {
    World w;
    std::vector<std::string> order;
    engine::Scope scope;
    auto r = w.stage->display.newRect(&w.layer(), 100, 100, 40, 40);
    r->onTouch = [&](const engine::TouchEvent&) {
        order.push_back("touch");
        return true;
    };
    w.stage->timer(scope, 0, 1, [&] { order.push_back("timer"); });
    w.stage->tween(r, 0, {.x = 100}, {.onComplete = [&] { order.push_back("tween"); }});
    auto sheet = engine::makeGridSheet("s.png", 10, 10, 2, 20, 10);
    // Two frames in 20 ms are 10 ms each, so the step to the second one falls due exactly at the
    // frame(10) below.
    auto s =
        w.stage->display.newSprite(&w.layer(), sheet, {{.name = "run", .count = 2, .time = 20}});
    s->onSprite = [&](const engine::SpriteEvent& e) {
        // The began event is left out, which leaves the step to the second frame as the one entry
        // expected from the sprite.
        if (e.phase != engine::SpritePhase::began) {
            order.push_back("sprite");
        }
    };
    // The one-shot timer and the zero-length tween are used up in this frame, so clear() below
    // wipes their entries. Their order relative to each other is checked by the next test.
    w.stage->frame(0);
    s->play();
    w.stage->onFrame(scope, [&] { order.push_back("frame 1"); });
    w.stage->onFrame(scope, [&] { order.push_back("frame 2"); });
    // This call just queues the touch. Its entry therefore survives the clear() that follows and
    // comes first when frame(10) delivers it.
    w.stage->touch(TouchPhase::began, 100, 100);
    order.clear();
    w.stage->frame(10);
    EXPECT_EQ(order, (std::vector<std::string>{"touch", "frame 1", "frame 2", "sprite"}));
    EXPECT_EQ(w.stage->frameCount(), 2);
    EXPECT_DOUBLE_EQ(w.stage->now(), 10);
    w.stage->frame(5); // the clock never runs backwards
    EXPECT_DOUBLE_EQ(w.stage->now(), 10);
}

TEST(Frame, TheTimerPassComesBeforeTheTweenPass) {
    World w;
    std::vector<std::string> order;
    engine::Scope scope;
    auto r = w.stage->display.newRect(&w.layer(), 0, 0, 1, 1);
    // Registered before the timer on purpose of the check: with the timer still first in the
    // result, the order must come from the passes and not from the registration.
    w.stage->tween(r, 0, {.x = 1}, {.onComplete = [&] { order.push_back("tween"); }});
    w.stage->timer(scope, 0, 1, [&] { order.push_back("timer"); });
    w.frame();
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "tween"}));
}

TEST(Frame, KeysGoToHandlersInOrderUntilOneTakesThemAndSystemEventsToAll) {
    World w;
    engine::Scope scope;
    std::vector<std::string> heard;
    auto first = w.stage->onKey(scope, [&](const engine::KeyEvent& e) {
        heard.push_back("first");
        // Takes the key on release and lets the press through, so the press reaches both handlers
        // while the release stops here.
        return e.phase == engine::KeyPhase::up;
    });
    w.stage->onKey(scope, [&](const engine::KeyEvent&) {
        heard.push_back("second");
        return true;
    });
    // System handlers return nothing and so cannot stop an event, which is why both "suspend" and
    // "also" are expected.
    w.stage->onSystem(scope, [&](engine::SystemEvent e) {
        heard.push_back(e == engine::SystemEvent::suspend ? "suspend" : "other");
    });
    w.stage->onSystem(scope, [&](engine::SystemEvent) { heard.push_back("also"); });
    w.stage->key(engine::Key::back, engine::KeyPhase::down);
    w.stage->key(engine::Key::back, engine::KeyPhase::up);
    w.stage->system(engine::SystemEvent::suspend);
    w.frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first", "suspend", "also"}));
    first.remove();
    EXPECT_FALSE(first.alive());
    heard.clear();
    // The same release that the first handler took before now reaches the second, because the
    // removed handler is no longer asked.
    w.stage->key(engine::Key::back, engine::KeyPhase::up);
    w.frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
}

TEST(Frame, AThrownFailureAbandonsThatCallbackOnly) {
    World w;
    engine::Scope scope;
    int after = 0;
    auto boom = [] { throw std::runtime_error("boom"); };
    // In each pass the throwing callback is registered ahead of the counting one, so the counter
    // moves only if the pass goes on after the exception.
    w.stage->timer(scope, 0, 1, boom);
    w.stage->timer(scope, 0, 1, [&] { ++after; });
    w.stage->onFrame(scope, boom);
    w.stage->onFrame(scope, [&] { ++after; });
    auto r = w.stage->display.newRect(&w.layer(), 100, 100, 40, 40);
    // Both tweens aim at the coordinates the rectangle already has, so it is still at 100, 100
    // when the tap comes.
    w.stage->tween(r, 0, {.x = 100}, {.onComplete = boom});
    w.stage->tween(r, 0, {.y = 100}, {.onComplete = [&] { ++after; }});
    r->onTouch = [](const engine::TouchEvent&) -> bool { throw std::logic_error("touch"); };
    w.stage->onTouch(scope, [&](const engine::TouchEvent&) {
        ++after; // a failed handler still took its touch
        return false;
    });
    // This frame and the two that the tap takes, one for each of its events, make up the three
    // per-frame calls counted below.
    w.frame();
    w.tap(100, 100);
    EXPECT_EQ(after, 3 + 2); // one timer, one tween, three per-frame calls, no global touch
    // One timer, one tween, three per-frame calls and both events of the touch failed.
    EXPECT_EQ(w.stage->failures(), 1 + 1 + 3 + 2);
    // The timer pass is the first to throw, and each of the three "boom" sources reports the text
    // of its exception.
    EXPECT_EQ(w.failures.front(), "boom");
    EXPECT_EQ(std::count(w.failures.begin(), w.failures.end(), "touch"), 2);
}

// Each case gives a node a callback of one kind that removes the node itself, then makes the
// callback run. Nothing the node owned may run afterwards.
struct RemovalCase {
    const char* kind;
    // Creates the node and its callbacks and returns the node. The callbacks raise later whenever
    // something runs that the removal should have stopped, so it has to stay at 0.
    std::function<engine::NodePtr(World&, int& later)> build;
    // Makes the removing callback run and then goes on long enough for a leftover callback to show
    // itself.
    std::function<void(World&)> trigger;
};

TEST(Frame, AnyCallbackMayRemoveItsOwnObject) {
    const std::vector<RemovalCase> cases = {
        {"touch handler",
         [](World& w, int& later) {
             auto r = w.stage->display.newRect(&w.layer(), 100, 100, 40, 40);
             // The handler holds a raw pointer because a shared one, stored inside the node it
             // points to, would keep that node alive for ever.
             engine::Shape* raw = r.get();
             r->onTouch = [raw, &later](const engine::TouchEvent& e) {
                 if (e.phase != TouchPhase::began) {
                     ++later;
                 }
                 raw->removeSelf();
                 return false; // nothing behind may get it from a removed object either
             };
             return r;
         },
         [](World& w) { w.drag(100, 100, 110, 100); }},
        {"tap handler",
         [](World& w, int& later) {
             auto r = w.stage->display.newRect(&w.layer(), 100, 100, 40, 40);
             engine::Shape* raw = r.get();
             r->onTap = [raw, &later](const engine::TapEvent&) {
                 // Counts a call that finds the node already removed, which is what the second tap
                 // would cause if the node could still be hit.
                 later += raw->removed() ? 1 : 0;
                 raw->removeSelf();
                 return true;
             };
             return r;
         },
         [](World& w) {
             w.tap(100, 100);
             w.tap(100, 100);
         }},
        {"timer",
         [](World& w, int& later) {
             auto r = w.stage->display.newRect(&w.layer(), 0, 0, 1, 1);
             engine::Shape* raw = r.get();
             w.stage->timer(*r, 10, 0, [raw] { raw->removeSelf(); });
             // Due at the same 10 ms as the timer above, so it must be skipped although its time
             // has come when the node goes.
             w.stage->timer(*r, 10, 0, [&later] { ++later; });
             return r;
         },
         [](World& w) { w.run(200); }},
        {"tween completion",
         [](World& w, int& later) {
             auto r = w.stage->display.newRect(&w.layer(), 0, 0, 1, 1);
             engine::Shape* raw = r.get();
             w.stage->tween(r, 10, {.x = 5}, {.onComplete = [raw] { raw->removeSelf(); }});
             // Still has 90 ms to go when the first tween ends. The run of 300 ms would see it
             // complete if it were not cancelled.
             w.stage->tween(r, 100, {.y = 5}, {.onComplete = [&later] { ++later; }});
             return r;
         },
         [](World& w) { w.run(300); }},
        {"sprite event",
         [](World& w, int& later) {
             auto sheet = engine::makeGridSheet("s.png", 10, 10, 4, 40, 10);
             auto s = w.stage->display.newSprite(&w.layer(), sheet,
                                                 {{.name = "run", .count = 4, .time = 40}});
             engine::Sprite* raw = s.get();
             s->onSprite = [raw, &later](const engine::SpriteEvent& e) {
                 // At 10 ms a frame the long stall makes many steps due together. Removal on frame
                 // 3 has to drop the pending step to frame 4 as well.
                 if (e.frame == 3) {
                     raw->removeSelf();
                 } else if (e.frame > 3) {
                     ++later;
                 }
             };
             s->play();
             return s;
         },
         [](World& w) {
             w.stall(1000);
             w.run(100);
         }},
        {"per-frame handler",
         [](World& w, int& later) {
             auto g = w.stage->display.newGroup(&w.layer());
             auto child = w.stage->display.newRect(g.get(), 0, 0, 1, 1);
             engine::Group* raw = g.get();
             // Per-frame handlers run in the order they were added, so this one removes the group
             // just before the child's handler would have its turn in the same pass.
             w.stage->onFrame(*g, [raw] { raw->removeSelf(); });
             w.stage->onFrame(*child, [&later] { ++later; }); // a descendant's dies too
             return g;
         },
         [](World& w) { w.run(100); }},
        {"button release",
         [](World& w, int& later) {
             // The release handler goes into the options before the button exists, so it reaches
             // the button through a shared slot that is filled in after newButton() returns.
             auto self = std::make_shared<engine::Button*>(nullptr);
             engine::ButtonOptions o;
             o.defaultFile = "images/b.png";
             o.width = 40;
             o.height = 40;
             o.onRelease = [self] { (*self)->removeSelf(); };
             auto b = w.stage->display.newButton(&w.layer(), o);
             *self = b.get();
             w.stage->onFrame(*b, [self, &later] { later += (*self)->removed() ? 1 : 0; });
             return std::static_pointer_cast<engine::Node>(b);
         },
         [](World& w) {
             w.tap(0, 0);
             w.tap(0, 0);
         }},
        {"scroll listener",
         [](World& w, int& later) {
             engine::ScrollViewOptions o;
             o.width = 200;
             o.height = 100;
             o.scrollWidth = 400;
             o.verticalScrollDisabled = true;
             auto view = std::make_shared<engine::ScrollView*>(nullptr);
             o.listener = [view, &later](const engine::ScrollEvent& e) {
                 // The view goes on the first event, so a later event, whatever its phase, means
                 // that the listener outlived it.
                 if (e.phase != engine::ScrollPhase::began) {
                     ++later;
                 }
                 (*view)->removeSelf();
             };
             auto sv = w.stage->display.newScrollView(&w.layer(), o);
             *view = sv.get();
             return std::static_pointer_cast<engine::Node>(sv);
         },
         [](World& w) { w.drag(50, 50, 150, 50); }},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // A fresh world for each case keeps failures and layer children from one case out of the
        // counts of the next.
        World w;
        int later = 0;
        // This pointer keeps the removed node in memory, so the raw pointers in the callbacks stay
        // valid and the checks below can still read it.
        engine::NodePtr victim = c.build(w, later);
        auto bystander = w.stage->display.newRect(&w.layer(), 400, 300, 10, 10);
        c.trigger(w);
        EXPECT_TRUE(victim->removed());
        EXPECT_EQ(victim->parent(), nullptr);
        EXPECT_EQ(later, 0);
        EXPECT_EQ(w.stage->failures(), 0);
        EXPECT_FALSE(bystander->removed());
        // The child that is left is the bystander, which shows that the victim alone was taken
        // out.
        EXPECT_EQ(w.layer().numChildren(), 1);
    }
}

TEST(Frame, ACallbackMayRemoveAnotherObjectStillWaitingForTheSameEvent) {
    World w;
    int behind = 0;
    auto back = w.stage->display.newRect(&w.layer(), 100, 100, 40, 40);
    back->onTouch = [&](const engine::TouchEvent&) {
        ++behind;
        return true;
    };
    // Created later, so it lies above the other rectangle and hears the touch first.
    auto front = w.stage->display.newRect(&w.layer(), 100, 100, 40, 40);
    front->onTouch = [&](const engine::TouchEvent&) {
        // Runs for both events of the tap; the second removal has no effect. Returning false sends
        // the touch on, past the removed rectangle, to the global handler.
        back->removeSelf();
        return false;
    };
    engine::Scope scope;
    int globals = 0;
    w.stage->onTouch(scope, [&](const engine::TouchEvent&) {
        ++globals;
        return false;
    });
    w.tap(100, 100);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(globals, 2);
}

} // namespace
