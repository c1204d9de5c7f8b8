/*
 * Checks how the scene manager moves from one scene to the next: the order of the phases, the
 * fades, touches during a change, changes asked for at awkward moments, and what dies with a
 * scene. Three recording scenes named a, b and c write their phases into a shared journal, which
 * the tests compare line by line. A change without a transition is complete when gotoScene()
 * returns, while a timed one needs frames to move on. Many tests therefore show the first scene
 * with no transition and clear the journal before the change they are about.
 */
#include "fakes.h"

#include <gtest/gtest.h>

using engine::TouchPhase;
using enginetest::World;

namespace {

// A scene that writes down its phases and has a full-screen touch catcher.
struct Journal {
    std::vector<std::string> lines;
    // Counts touch events and not taps, so one tap adds two.
    int touches = 0;
};

// Keeps references to the world and the journal, so both must outlive it. The destructor writes
// too, which lets a test tell the destroy phase from the moment the object is really freed.
class Recorder : public engine::Scene {
public:
    Recorder(World& w, Journal& j, std::string tag) : w_(w), j_(j), tag_(std::move(tag)) {}
    void create(const engine::SceneParams& params) override {
        j_.lines.push_back(tag_ + " create" +
                           (params.has("from") ? " from " + params.get("from") : ""));
        // Centred at 240, 160 and 480 by 320 in size, it covers 0 to 480 across and 0 to 320 down.
        auto r = w_.stage->display.newRect(&view(), 240, 160, 480, 320);
        r->onTouch = [this](const engine::TouchEvent&) {
            ++j_.touches;
            // Taking each touch keeps it from the global handlers while a scene is on show.
            return true;
        };
    }
    void enter() override { j_.lines.push_back(tag_ + " enter"); }
    void exit() override { j_.lines.push_back(tag_ + " exit"); }
    void destroy() override { j_.lines.push_back(tag_ + " destroy"); }
    ~Recorder() override { j_.lines.push_back(tag_ + " gone"); }

private:
    World& w_;
    Journal& j_;
    std::string tag_;
};

struct ScenesTest : ::testing::Test {
    Journal j; // outlives the stage, whose scenes write into it until they are gone
    World w;
    void SetUp() override {
        for (const char* name : {"a", "b", "c"}) {
            // The factory makes a new Recorder whenever it is called. It may keep the name as a
            // bare pointer because the names are string literals, which live as long as the
            // program.
            w.stage->scenes.add(name,
                                [this, name] { return std::make_unique<Recorder>(w, j, name); });
        }
    }
};

TEST_F(ScenesTest, AChangeRunsExitCreateTransitionEnterThenDestroy) {
    w.stage->scenes.gotoScene("a", engine::Transition::none);
    EXPECT_EQ(w.stage->scenes.currentName(), "a");
    j.lines.clear();
    w.stage->scenes.gotoScene("b", engine::Transition::fade, 200, {{"from", "a"}});
    // The old scene's exit and the new one's create run inside the call. Enter has to wait for the
    // end of the transition, and the old scene is destroyed after that.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a exit", "b create from a"}));
    EXPECT_TRUE(w.stage->scenes.inTransition());
    w.run(150);
    // 150 of the 200 ms have passed, so nothing new is written yet; the next 100 ms carry it past
    // the end.
    EXPECT_EQ(j.lines.size(), 2u);
    w.run(100);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a exit", "b create from a", "b enter",
                                                 "a destroy", "a gone"}));
    EXPECT_FALSE(w.stage->scenes.inTransition());
    EXPECT_EQ(w.layer().numChildren(), 1);
    EXPECT_EQ(w.stage->scenes.current()->view().alpha, 1);
}

TEST_F(ScenesTest, FadeAndCrossFadeShareTheTimeDifferently) {
    w.stage->scenes.gotoScene("a", engine::Transition::none);
    auto oldView = w.stage->scenes.current()->viewPtr();
    w.stage->scenes.gotoScene("b", engine::Transition::fade, 400);
    auto newView = w.stage->scenes.current()->viewPtr();
    // Half the time goes to fading the old view out and half to fading the new one in. At 100 of
    // 400 ms the old view is halfway through its 200 ms and the new one has not begun.
    w.stage->frame(w.clock + 100); // a quarter of the way
    EXPECT_NEAR(oldView->alpha, 0.5f, 1e-4);
    EXPECT_NEAR(newView->alpha, 0.0f, 1e-4);
    // The world's clock has not moved, so this is 300 ms after the start: 100 ms into the new
    // view's half.
    w.stage->frame(w.clock + 300);
    EXPECT_NEAR(newView->alpha, 0.5f, 1e-4);
    // Finishes this transition first, since a change asked for while it runs would have to wait.
    w.clock += 400;
    w.stage->frame(w.clock);

    oldView = w.stage->scenes.current()->viewPtr();
    w.stage->scenes.gotoScene("c", engine::Transition::crossFade, 400);
    newView = w.stage->scenes.current()->viewPtr();
    w.stage->frame(w.clock + 100);
    // A cross-fade uses the full time for both views at once, so a quarter of the way gives 0.75
    // and 0.25.
    EXPECT_NEAR(oldView->alpha, 0.75f, 1e-4);
    EXPECT_NEAR(newView->alpha, 0.25f, 1e-4);
}

TEST_F(ScenesTest, TouchesAreSwallowedDuringATransition) {
    w.stage->scenes.gotoScene("a", engine::Transition::none);
    int global = 0;
    engine::Scope s;
    w.stage->onTouch(s, [&](const engine::TouchEvent&) {
        ++global;
        return false;
    });
    w.tap(100, 100);
    EXPECT_EQ(j.touches, 2);
    w.stage->scenes.gotoScene("b", engine::Transition::fade, 300);
    w.tap(100, 100);
    EXPECT_EQ(j.touches, 2);
    // The global handler hears nothing either: before the change the scene takes the touches, and
    // during it they go to nobody.
    EXPECT_EQ(global, 0);
    w.run(400);
    w.tap(100, 100);
    // Scene b has its own catcher but writes to the same journal, so its two events bring the
    // total from 2 to 4.
    EXPECT_EQ(j.touches, 4);
}

TEST_F(ScenesTest, DuringATransitionTheLatestChangeWinsAndWaitsForTheEnd) {
    w.stage->scenes.gotoScene("a", engine::Transition::none);
    w.stage->scenes.gotoScene("b", engine::Transition::fade, 200);
    j.lines.clear();
    w.stage->scenes.gotoScene("a", engine::Transition::fade, 200);
    // There is room for one waiting change, so this request replaces the one for a.
    w.stage->scenes.gotoScene("c", engine::Transition::none);
    EXPECT_TRUE(j.lines.empty());
    w.run(300);
    EXPECT_EQ(w.stage->scenes.currentName(), "c");
    // The running change ends in full before the waiting one starts. That one has no transition,
    // so its phases from exit to destroy follow straight on.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"b enter", "a destroy", "a gone", "b exit",
                                                 "c create", "c enter", "b destroy", "b gone"}));
}

TEST_F(ScenesTest, AChangeToTheSceneOnShowIsDropped) {
    w.stage->scenes.gotoScene("a", engine::Transition::none);
    j.lines.clear();
    w.stage->scenes.gotoScene("a");
    w.run(300);
    EXPECT_TRUE(j.lines.empty());
    // Also when it was asked for during a transition towards that scene.
    w.stage->scenes.gotoScene("b", engine::Transition::fade, 200);
    // Asked for while b is still fading in, this waits for the end and is dropped there, because b
    // is then the scene on show.
    w.stage->scenes.gotoScene("b", engine::Transition::fade, 200);
    w.run(600);
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"a exit", "b create", "b enter", "a destroy", "a gone"}));
}

TEST_F(ScenesTest, WhatASceneOwnsDiesWithIt) {
    w.stage->scenes.gotoScene("a", engine::Transition::none);
    auto* scene = w.stage->scenes.current();
    int ticks = 0;
    w.stage->onFrame(*scene, [&] { ++ticks; });
    // Holding the view lets the test ask about it after its scene is gone. The plain scene pointer
    // must not be used after the change.
    auto view = scene->viewPtr();
    int viewTimer = 0;
    w.stage->timer(*view, 10, 0, [&] { ++viewTimer; });
    w.frame();
    w.stage->scenes.gotoScene("b", engine::Transition::none);
    // Both callbacks may have run before the change, so the counts are taken here and must simply
    // stay the same.
    const int before = ticks, timerBefore = viewTimer;
    w.run(200);
    EXPECT_EQ(ticks, before);
    EXPECT_EQ(viewTimer, timerBefore);
    EXPECT_TRUE(view->removed());
}

TEST_F(ScenesTest, AChangeAskedForInsideAPhaseRunsAfterIt) {
    w.stage->scenes.add("hop", [this] {
        // A local struct cannot use what the lambda around it has captured, so the world is handed
        // to it.
        struct Hop : engine::Scene {
            World& w;
            explicit Hop(World& world) : w(world) {}
            void create(const engine::SceneParams&) override {
                // The change to hop is still under way here, so this request is kept until that
                // change is through.
                w.stage->scenes.gotoScene("a", engine::Transition::none);
            }
        };
        return std::make_unique<Hop>(w);
    });
    w.stage->scenes.gotoScene("hop", engine::Transition::none);
    w.frame();
    EXPECT_EQ(w.stage->scenes.currentName(), "a");
    w.stage->scenes.gotoScene("nowhere");
    // An unknown scene name is reported as a failure and does not throw out of gotoScene().
    EXPECT_EQ(w.failures.size(), 1u);
}

} // namespace
