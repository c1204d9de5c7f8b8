#include "platform/frame_beat.h"
#include "platform/metrics.h"

#include <gtest/gtest.h>

namespace {

TEST(Screen, TheVisibleAreaFollowsTheWindowsShapeUpToItsLimits) {
    struct Case {
        int w, h;
        float scale, width, height;
    };
    for (Case c : {Case{960, 640, 2, 480, 320}, Case{480, 320, 1, 480, 320},
                   Case{1920, 1080, 3.375f, 568.889f, 320}, Case{2560, 1080, 3.375f, 570, 320},
                   Case{1024, 768, 2.1333f, 480, 360}, Case{1000, 1000, 2.0833f, 480, 360}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto m = platform::metricsFor(c.w, c.h);
        EXPECT_NEAR(m.contentScale, c.scale, 1e-3);
        EXPECT_NEAR(m.actualWidth, c.width, 1e-3);
        EXPECT_NEAR(m.actualHeight, c.height, 1e-3);
        // Centred on the content.
        EXPECT_NEAR(m.left() + m.right(), 480, 1e-3);
        EXPECT_NEAR(m.top() + m.bottom(), 320, 1e-3);

        // The visible area's corners land on the drawable's edges or its black bars.
        auto v = platform::viewFor(m, c.w, c.h);
        auto tl = v.toPixels({m.left(), m.top()});
        auto br = v.toPixels({m.right(), m.bottom()});
        EXPECT_NEAR(tl.x, c.w - br.x, 0.01);
        EXPECT_NEAR(tl.y, c.h - br.y, 0.01);
        EXPECT_GE(tl.x, -0.01);
        EXPECT_GE(tl.y, -0.01);
    }
}

TEST(Screen, AResizedWindowKeepsTheAreaWithBarsAround) {
    auto m = platform::metricsFor(960, 640);
    auto v = platform::viewFor(m, 1600, 640); // made wider after the start
    EXPECT_FLOAT_EQ(v.scale, 2);
    EXPECT_FLOAT_EQ(v.left, 320);
    EXPECT_FLOAT_EQ(v.width, 960);
    auto centre = v.toContent({800, 320});
    EXPECT_FLOAT_EQ(centre.x, 240);
    EXPECT_FLOAT_EQ(centre.y, 160);
}

TEST(Beat, ThirtyFramesASecondWhateverThePolling) {
    // A loop woken every 7 ms (a 144 Hz screen) or 16.7 ms (60 Hz) counts 30 frames a second.
    for (double step : {1000.0 / 144, 1000.0 / 60, 1.0}) {
        platform::FrameBeat beat(0);
        for (double t = 0; t < 10000; t += step) {
            beat.due(t);
        }
        EXPECT_NEAR(static_cast<double>(beat.frames()), 300, 1) << step;
        EXPECT_NEAR(beat.gameTime(), 10000, 40) << step;
    }
}

TEST(Beat, AfterAStallTheBeatStartsAgainWithoutABurst) {
    platform::FrameBeat beat(0);
    ASSERT_TRUE(beat.due(0));
    ASSERT_TRUE(beat.due(34));
    // Held up for a second: one frame, then the next one a whole period later.
    EXPECT_TRUE(beat.due(1034));
    EXPECT_FALSE(beat.due(1040));
    EXPECT_NEAR(beat.wait(1040), 1034 + platform::FrameBeat::period - 1040, 1e-9);
    EXPECT_TRUE(beat.due(1034 + platform::FrameBeat::period));
    EXPECT_EQ(beat.frames(), 4);
    EXPECT_DOUBLE_EQ(beat.gameTime(), 4 * platform::FrameBeat::period);
}

} // namespace
