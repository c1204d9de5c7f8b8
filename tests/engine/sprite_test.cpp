/*
 * Checks sprite sheets and the playing of sequences: which frame shows when, which events are
 * reported, and what pausing, switching or a long stall does to them. The fixture's handler
 * collects each event as a pair of phase and frame, and frames() reduces that to the frames
 * stepped to. After a stall the missed steps are reported one by one, so the tests can compare
 * complete lists. Frames in a sequence count from 1 and are separate from the frame numbers of the
 * sheet.
 */
#include "fakes.h"

#include <gtest/gtest.h>

using engine::SpritePhase;
using enginetest::World;

namespace {

struct SpriteTest : ::testing::Test {
    World w;
    // A border of 1 on each side makes cells of 57 by 46, so the sheet of 342 by 188 has six
    // columns and room for four rows.
    engine::SheetPtr sheet = engine::makeGridSheet("images/unit.png", 55, 44, 20, 342, 188, 1);
    std::vector<std::pair<SpritePhase, int>> events;

    // Returns a stopped sprite that has walk, the first sequence, selected. Attack uses the
    // sheet's frames 8 to 20, at 100 ms each like those of walk.
    engine::SpritePtr make() {
        auto s = w.stage->display.newSprite(
            &w.layer(), sheet,
            {{.name = "walk",
              .start = 1,
              .count = 6,
              .time = 600,
              .direction = engine::LoopDirection::bounce},
             {.name = "attack", .start = 8, .count = 13, .time = 1300, .loopCount = 1}});
        s->onSprite = [this](const engine::SpriteEvent& e) {
            events.emplace_back(e.phase, e.frame);
        };
        return s;
    }
    std::vector<int> frames() const {
        std::vector<int> out;
        for (const auto& [phase, frame] : events) {
            // The start is not a step, so its event stays out of the list.
            if (phase != SpritePhase::began) {
                out.push_back(frame);
            }
        }
        return out;
    }
};

TEST_F(SpriteTest, GridSheetFramesSitInsideTheirBorders) {
    ASSERT_EQ(sheet->frames.size(), 20u);
    EXPECT_EQ(sheet->frames[0].x, 1);
    // One cell of 57 plus the border of the next.
    EXPECT_EQ(sheet->frames[1].x, 58);
    EXPECT_EQ(sheet->frames[5].x, 1 + 5 * 57);
    EXPECT_EQ(sheet->frames[6].x, 1); // 342 units hold six frames of 57
    EXPECT_EQ(sheet->frames[6].y, 47);
    auto s = make();
    EXPECT_EQ(s->width, 55);
    EXPECT_EQ(s->height, 44);
}

TEST_F(SpriteTest, APlayedOnceSequenceReportsEveryFrameThenItsEndAfterAStall) {
    auto s = make();
    s->setSequence("attack");
    s->play();
    w.frame();
    w.stall(5000);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), std::make_pair(SpritePhase::began, 1));
    std::vector<int> expected;
    for (int f = 2; f <= 13; ++f) {
        expected.push_back(f);
    }
    // The end is an event of its own, so frame 13 appears twice: once when it is reached and once
    // when its time is up.
    expected.push_back(13); // the end, on the last frame
    EXPECT_EQ(frames(), expected);
    EXPECT_EQ(events.back().first, SpritePhase::ended);
    EXPECT_FALSE(s->isPlaying());
    // The sequence starts at sheet frame 8, so its 13th frame is 8 + 12.
    EXPECT_EQ(s->sheetFrame(), 20);
}

TEST_F(SpriteTest, FramesComeOnTime) {
    auto s = make();
    s->setSequence("attack");
    s->play();
    // 13 frames in 1300 ms: frame 9 shows 800 ms after the start.
    w.stage->frame(799);
    // Frame n shows from (n - 1) * 100 ms on, so at 799 ms it is still the eighth.
    EXPECT_EQ(s->frame(), 8);
    w.stage->frame(800);
    EXPECT_EQ(s->frame(), 9);
    w.stage->frame(1300);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SpriteTest, AFrameDueOnAFrameOfTheStageShowsInThatFrame) {
    // At 30 frames a second the attack's frames of 100 ms fall due on every third frame of the
    // stage, though the stage's steps add up to a hair more or less than that.
    auto s = make();
    s->setSequence("attack");
    s->play();
    int stageFrames = 0, ninth = 0;
    // The limit of 60 keeps the test from hanging if the sequence never ends.
    while (s->isPlaying() && stageFrames < 60) {
        w.frame();
        ++stageFrames;
        if (ninth == 0 && s->frame() == 9) {
            ninth = stageFrames;
        }
    }
    // 800 ms are 24 steps of a thirtieth of a second, and the whole 1300 ms are 39.
    EXPECT_EQ(ninth, 24);
    EXPECT_EQ(stageFrames, 39);
}

TEST_F(SpriteTest, ABouncingSequenceRunsThereAndBack) {
    auto s = make();
    s->play();
    w.stall(100 * 11); // 11 steps of 100 ms
    EXPECT_EQ(frames(), (std::vector<int>{2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 2}));
    // Index 0 holds the began event, so index 5 is the arrival at frame 6 and index 6 the first
    // step back, which is reported as bounced. A full round takes ten steps, so the eleventh is
    // the loop to frame 2.
    EXPECT_EQ(events[5].first, SpritePhase::next);
    EXPECT_EQ(events[6].first, SpritePhase::bounced);
    EXPECT_EQ(events.back().first, SpritePhase::loop);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(SpriteTest, AHandlerThatPausesOrSwitchesStopsTheRestOfTheStall) {
    auto s = make();
    s->setSequence("attack");
    s->onSprite = [&](const engine::SpriteEvent& e) {
        events.emplace_back(e.phase, e.frame);
        if (e.frame == 4) {
            // Switching stops the sprite and puts it on the first frame of the new sequence, so
            // the steps to 5 and beyond, already due, are not reported.
            s->setSequence("walk");
        }
    };
    s->play();
    w.stall(5000);
    EXPECT_EQ(frames(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(s->sequence(), "walk");
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->frame(), 1);
}

TEST_F(SpriteTest, OnlyPlayingSpritesOnTheStageMove) {
    auto s = make();
    s->play();
    s->pause();
    w.run(1000);
    EXPECT_TRUE(frames().empty());
    // Without a parent the sprite is not on the stage, so it stays on frame 1 although it was told
    // to play.
    auto loose =
        w.stage->display.newSprite(nullptr, sheet, {{.name = "walk", .count = 6, .time = 600}});
    loose->play();
    w.run(1000);
    EXPECT_EQ(loose->frame(), 1);
    // Played again, a sprite goes on from where it was paused, not from the pause's length.
    s->play();
    // The 2000 ms spent paused do not count: 100 ms of playing is one step.
    w.run(100);
    EXPECT_EQ(frames(), (std::vector<int>{2}));
}

} // namespace
