/*
 * Checks the display tree: removing nodes and putting them back, the order of children, bounds and
 * coordinate conversion, and the sizes of pictures. Nodes are created through the stage's display
 * with a parent, and a node's place in that tree decides whether callbacks it owns can live.
 * Positions are the centres of the shapes, so the expected bounds lie half a size to each side.
 */
#include "fakes.h"

#include <gtest/gtest.h>

#include <stdexcept>

using enginetest::World;

namespace {

TEST(Nodes, RemovalDetachesAndCancelsWhatTheSubtreeOwnsButLeavesItReadable) {
    World w;
    auto group = w.stage->display.newGroup(&w.layer());
    auto child = w.stage->display.newRect(group.get(), 12, 34, 5, 5);
    int ticks = 0;
    auto timer = w.stage->timer(*child, 10, 0, [&] { ++ticks; });
    auto listener = w.stage->onFrame(*group, [&] { ++ticks; });
    group->removeSelf();
    group->removeSelf(); // twice does nothing
    w.run(100);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(timer.alive());
    EXPECT_FALSE(listener.alive());
    EXPECT_TRUE(child->removed());
    EXPECT_EQ(child->parent(), group.get()); // still inside its removed group, still readable
    EXPECT_FLOAT_EQ(child->x, 12);
    EXPECT_EQ(w.layer().numChildren(), 0);
    // A removed owner gets no new timers: the call is harmless, but the handle it returns is dead
    // from the start.
    EXPECT_FALSE(w.stage->timer(*child, 10, 0, [&] { ++ticks; }).alive());
    // Put back, it takes part again.
    w.layer().insert(group);
    EXPECT_FALSE(child->removed());
    // One tick in 100 ms also shows that the timer and the listener cancelled earlier did not come
    // back to life with the group.
    w.stage->timer(*child, 10, 1, [&] { ++ticks; });
    w.run(100);
    EXPECT_EQ(ticks, 1);
}

TEST(Nodes, ChildOrderInsertMovesAndFrontBack) {
    World w;
    auto a = w.stage->display.newRect(&w.layer(), 0, 0, 1, 1);
    auto b = w.stage->display.newRect(&w.layer(), 0, 0, 1, 1);
    auto c = w.stage->display.newRect(&w.layer(), 0, 0, 1, 1);
    // Children run from back to front, starting at index 0, so toFront() turns a b c into b c a.
    a->toFront();
    EXPECT_EQ(w.layer().indexOf(a.get()), 2);
    a->toBack();
    EXPECT_EQ(w.layer().indexOf(a.get()), 0);
    // An insert of a node that is already a child moves it, here from a b c to a c b.
    w.layer().insert(1, c);
    EXPECT_EQ(w.layer().indexOf(c.get()), 1);
    // An index past the end counts as the end, which gives c b a.
    w.layer().insert(99, a);
    EXPECT_EQ(w.layer().indexOf(a.get()), 2);
    auto other = w.stage->display.newGroup(&w.layer());
    other->insert(b); // moves it out of its former parent
    EXPECT_EQ(w.layer().indexOf(b.get()), -1);
    EXPECT_EQ(b->parent(), other.get());
    // A group inside itself would make the tree a cycle, so the insert is refused with an
    // exception.
    EXPECT_THROW(other->insert(std::static_pointer_cast<engine::Node>(other)),
                 std::invalid_argument);
}

TEST(Nodes, GroupsAreAsLargeAsTheirVisibleDescendants) {
    World w;
    auto g = w.stage->display.newGroup(&w.layer());
    g->x = 100;
    g->y = 50;
    auto left = w.stage->display.newRect(g.get(), 0, 0, 20, 20);
    auto right = w.stage->display.newRect(g.get(), 100, 0, 20, 20);
    engine::Bounds b = g->contentBounds();
    // In the group the squares span -10 to 10 and 90 to 110; its x of 100 shifts that to 90 and
    // 210.
    EXPECT_FLOAT_EQ(b.xMin, 90);
    EXPECT_FLOAT_EQ(b.xMax, 210);
    // A hidden child no longer counts, so the right edge falls back to that of the left square,
    // 100 + 10.
    right->isVisible = false;
    b = g->contentBounds();
    EXPECT_FLOAT_EQ(b.xMax, 110);
    g->rotation = 90;
    // A quarter turn takes (10, 0) to (0, 10), and adding the group's position gives (100, 60).
    // The comparison allows a small error because the rotation is not exact in floating point.
    const engine::Point p = g->localToContent({10, 0});
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 60, 1e-4);
    const engine::Point back = g->contentToLocal(p);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST(Nodes, PicturesTakeTheirSizeFromTheFileOrFromTheCaller) {
    World w;
    w.assets.pictures["images/logo.png"] = {120, 60};
    auto logo = w.stage->display.newImage(&w.layer(), "images/logo.png");
    EXPECT_FLOAT_EQ(logo->width, 120);
    auto missing = w.stage->display.newImage(&w.layer(), "images/none.png");
    // A missing file is a warning and not a failure, and the image still exists with no size.
    EXPECT_FLOAT_EQ(missing->width, 0);
    EXPECT_EQ(w.stage->warnings(), 1);
    EXPECT_EQ(w.stage->failures(), 0);
    // With the size given by the caller, a missing file does not matter for the layout.
    auto sized = w.stage->display.newImageRect(&w.layer(), "images/none.png", 40, 30);
    EXPECT_FLOAT_EQ(sized->height, 30);
    auto sheet = std::make_shared<engine::ImageSheet>();
    // A picture of 30 by 20 cut from a frame of 40 by 30, with 5 units trimmed off on each side.
    sheet->frames.push_back({.x = 0,
                             .y = 0,
                             .width = 30,
                             .height = 20,
                             .sourceX = 5,
                             .sourceY = 5,
                             .sourceWidth = 40,
                             .sourceHeight = 30});
    // Frames of a sheet are counted from 1, so this is the single frame pushed above.
    auto cut = w.stage->display.newImage(&w.layer(), sheet, 1);
    EXPECT_FLOAT_EQ(cut->width, 40); // the untrimmed frame
    EXPECT_FLOAT_EQ(cut->height, 30);
    auto line = w.stage->display.newLine(&w.layer(), 10, 10, 50, 10);
    // The bounds reach half a unit past the line's end at 50.
    EXPECT_FLOAT_EQ(line->contentBounds().xMax, 50.5f);
}

} // namespace
