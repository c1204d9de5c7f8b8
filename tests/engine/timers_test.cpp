/*
 * Drives stage timers through World, which advances the clock by frames, and checks when their
 * callbacks run. A timer belongs to a Scope and is steered through the handle that timer()
 * returns, so the tests cover timing first, then pause, cancel and the owner's end. Each test
 * builds its own World, so no clock or timer carries over.
 */
#include "fakes.h"

#include <gtest/gtest.h>

using enginetest::World;

namespace {

TEST(Timers, RepeatingTimerKeepsItsPhaseAtThirtyFramesASecond) {
    World w;
    engine::Scope owner;
    int fired = 0;
    // A count of 0 repeats without end, so 3000 ms in all hold 30 periods of 100 ms.
    w.stage->timer(owner, 100, 0, [&] { ++fired; });
    w.run(1000);
    EXPECT_EQ(fired, 10);
    w.run(2000);
    EXPECT_EQ(fired, 30);
}

TEST(Timers, FiresAtMostOnceAFrameAndDoesNotCatchUpAfterAStall) {
    World w;
    engine::Scope owner;
    std::vector<double> times;
    auto h = w.stage->timer(owner, 100, 0, [&] { times.push_back(w.stage->now()); });
    w.run(200); // due at 100 and 200
    ASSERT_EQ(times.size(), 2u);
    w.stall(1000); // ten periods swallowed: one firing only
    EXPECT_EQ(times.size(), 3u);
    // The phase holds: the next firing is on the next multiple of 100.
    const double stalledAt = w.clock;
    EXPECT_NEAR(h.remaining(), 100 - std::fmod(stalledAt, 100.0), 1e-6);
    // A timer shorter than a frame still fires once a frame.
    int quick = 0;
    w.stage->timer(owner, 5, 0, [&] { ++quick; });
    w.run(100);
    // 100 ms are three frames, hence 3 and not the 20 that a 5 ms period would give.
    EXPECT_EQ(quick, 3);
}

TEST(Timers, OneShotAndCountedTimersEnd) {
    World w;
    engine::Scope owner;
    int once = 0, thrice = 0;
    auto a = w.stage->timer(owner, 50, 1, [&] { ++once; });
    auto b = w.stage->timer(owner, 50, 3, [&] { ++thrice; });
    w.run(100);
    // count() tells the firings so far: due at 50 and 100 ms, two of three are done.
    EXPECT_EQ(b.count(), 2);
    EXPECT_TRUE(b.alive());
    w.run(1000);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(thrice, 3);
    EXPECT_FALSE(a.alive());
    EXPECT_FALSE(b.alive());
}

TEST(Timers, PauseAndResumeKeepTheTimeLeft) {
    World w;
    engine::Scope owner;
    double firedAt = -1;
    auto h = w.stage->timer(owner, 1000, 1, [&] { firedAt = w.stage->now(); });
    w.run(400);
    h.pause();
    const double left = h.remaining();
    EXPECT_NEAR(left, 600, World::frameMs);
    w.run(5000);
    EXPECT_LT(firedAt, 0);
    EXPECT_TRUE(h.paused());
    EXPECT_DOUBLE_EQ(h.remaining(), left);
    const double resumedAt = w.clock;
    h.resume();
    w.run(1000);
    // The time left runs on from the resume, and the timer fires on the first frame at or after
    // its end, hence less than one frame late.
    EXPECT_GE(firedAt, resumedAt + left);
    EXPECT_LT(firedAt, resumedAt + left + World::frameMs);
}

TEST(Timers, DieWithTheirOwnerAndHandlesStaySafe) {
    World w;
    int fired = 0;
    engine::TimerHandle h;
    {
        engine::Scope owner;
        h = w.stage->timer(owner, 10, 0, [&] { ++fired; });
        w.run(100);
    }
    const int before = fired;
    w.run(100);
    EXPECT_EQ(fired, before);
    EXPECT_FALSE(h.alive());
    h.pause();
    h.resume();
    h.cancel();
    engine::TimerHandle placeholder;
    EXPECT_FALSE(placeholder.alive());
    placeholder.cancel();

    engine::Scope scope;
    auto again = w.stage->timer(scope, 10, 0, [&] { ++fired; });
    scope.clear();
    w.run(100);
    EXPECT_FALSE(again.alive());
    EXPECT_EQ(fired, before);
}

TEST(Timers, ACallbackCanCancelItselfAndOthers) {
    World w;
    engine::Scope owner;
    int a = 0, b = 0;
    engine::TimerHandle first, second;
    first = w.stage->timer(owner, 10, 0, [&] {
        ++a;
        first.cancel();
        second.cancel();
    });
    // Due on the same frame as first but created after it, so the cancel comes before its turn and
    // b stays 0.
    second = w.stage->timer(owner, 10, 0, [&] { ++b; });
    w.run(200);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

} // namespace
