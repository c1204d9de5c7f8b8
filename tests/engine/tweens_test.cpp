/*
 * Checks how tweens move a node's properties, mostly by giving the stage exact frame times so that
 * the expected values can be worked out by hand. A tween takes only the properties named for it,
 * starts from the node's present values (tweenFrom from the given ones) and ends on its target,
 * where onComplete runs. Its handle can pause and resume it, and removing the node ends it.
 */
#include "fakes.h"

#include <gtest/gtest.h>

using enginetest::World;

namespace {

TEST(Tweens, MoveLinearlyAndEndExactlyOnTheTarget) {
    World w;
    auto r = w.stage->display.newRect(&w.layer(), 0, 0, 10, 10);
    bool done = false;
    w.stage->tween(r, 1000, {.x = 100, .alpha = 0}, {.onComplete = [&] { done = true; }});
    w.stage->frame(0);
    w.stage->frame(250);
    EXPECT_FLOAT_EQ(r->x, 25);
    EXPECT_FLOAT_EQ(r->alpha, 0.75f);
    EXPECT_FALSE(done);
    // 400 ms past the end: the values stop at the target instead of overshooting to 140.
    w.stage->frame(1400);
    EXPECT_FLOAT_EQ(r->x, 100);
    EXPECT_FLOAT_EQ(r->alpha, 0);
    EXPECT_TRUE(done);
}

TEST(Tweens, EasingCurvesRunFromZeroToOne) {
    using engine::Easing;
    for (Easing e : {Easing::linear, Easing::inQuad, Easing::outQuad, Easing::inOutQuad,
                     Easing::inExpo, Easing::outExpo, Easing::inOutExpo}) {
        // Looser than at 1, because an exponential curve such as 2 to the power 10(t - 1) starts
        // at about 0.00098 and not at 0.
        EXPECT_NEAR(engine::ease(e, 0), 0, 1e-3);
        EXPECT_NEAR(engine::ease(e, 1), 1, 1e-6);
        for (float t = 0.05f; t < 1; t += 0.05f) {
            EXPECT_LE(engine::ease(e, t - 0.05f), engine::ease(e, t));
        }
    }
    EXPECT_FLOAT_EQ(engine::ease(Easing::inQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(engine::ease(Easing::outQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(engine::ease(Easing::inOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(engine::ease(Easing::outExpo, 0.1f), 0.5f);
    EXPECT_FLOAT_EQ(engine::ease(Easing::inExpo, 0.9f), 0.5f);
    EXPECT_FLOAT_EQ(engine::ease(Easing::inOutExpo, 0.5f), 0.5f);
}

TEST(Tweens, OfTwoTweensOnOnePropertyTheLaterWins) {
    World w;
    auto r = w.stage->display.newRect(&w.layer(), 0, 0, 10, 10);
    bool firstDone = false;
    w.stage->tween(r, 1000, {.x = 100, .y = 100}, {.onComplete = [&] { firstDone = true; }});
    w.stage->frame(0);
    w.stage->frame(500);
    // Starts at 500 ms with x at 50 and takes x over; at 1000 ms it is half way, at 50 - 75 = -25.
    w.stage->tween(r, 1000, {.x = -100});
    w.stage->frame(500);
    w.stage->frame(1000);
    EXPECT_FLOAT_EQ(r->x, 50 + (-100 - 50) * 0.5f); // the later tween alone moves x
    EXPECT_FLOAT_EQ(r->y, 100);                     // the earlier still owns y
    EXPECT_TRUE(firstDone);
    w.stage->frame(1500);
    EXPECT_FLOAT_EQ(r->x, -100);
}

TEST(Tweens, DelayFromPauseAndResume) {
    World w;
    auto r = w.stage->display.newRect(&w.layer(), 0, 0, 10, 10);
    r->alpha = 0.5f;
    // The present alpha of 0.5 becomes the end value. After the 200 ms of delay, 250 ms is half
    // way through the fade, so alpha is 0.25.
    w.stage->tweenFrom(r, 100, {.alpha = 0}, {.delay = 200});
    EXPECT_FLOAT_EQ(r->alpha, 0); // set at once
    w.stage->frame(150);
    EXPECT_FLOAT_EQ(r->alpha, 0);
    w.stage->frame(250);
    EXPECT_FLOAT_EQ(r->alpha, 0.25f);
    w.stage->frame(300);
    EXPECT_FLOAT_EQ(r->alpha, 0.5f);

    auto h = w.stage->tween(r, 100, {.x = 100});
    w.stage->frame(350);
    h.pause();
    w.stage->frame(5000);
    EXPECT_FLOAT_EQ(r->x, 50);
    h.resume();
    // The time spent paused at 50 of 100 ms does not count, so 25 ms more make 75.
    w.stage->frame(5025);
    EXPECT_FLOAT_EQ(r->x, 75);
}

TEST(Tweens, DieWithTheirTargetAndCanRemoveIt) {
    World w;
    auto r = w.stage->display.newRect(&w.layer(), 0, 0, 10, 10);
    bool done = false;
    auto h = w.stage->tween(r, 100, {.x = 100}, {.onComplete = [&] { done = true; }});
    r->removeSelf();
    w.run(300);
    EXPECT_FALSE(done);
    EXPECT_FALSE(h.alive());
    EXPECT_FLOAT_EQ(r->x, 0);
    EXPECT_FALSE(w.stage->tween(r, 100, {.x = 1}).alive()); // a removed node takes no new tween

    auto fading = w.stage->display.newRect(&w.layer(), 0, 0, 10, 10);
    w.stage->tween(fading, 100, {.alpha = 0}).thenRemove();
    auto other = w.stage->display.newRect(&w.layer(), 0, 0, 10, 10);
    auto cancelled = w.stage->tween(other, 100, {.x = 50});
    w.stage->cancelTweens(*other);
    w.run(300);
    EXPECT_TRUE(fading->removed());
    // r and fading are gone, so only other is left.
    EXPECT_EQ(w.layer().numChildren(), 1);
    EXPECT_FLOAT_EQ(other->x, 0);
}

} // namespace
