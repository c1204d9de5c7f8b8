/*
 * Checks how text is split into lines and how its width and height follow from that. The text
 * measurer is a fake with fixed character and line sizes, so each expected size can be worked out
 * by hand.
 */
#include "fakes.h"

#include <gtest/gtest.h>

using enginetest::World;

namespace {

// Characters are 6 units wide and lines 10 apart.
TEST(Text, WrapsAtWordBoundariesAndBreaksOverlongWords) {
    struct Case {
        std::string text;
        // Zero means no wrapping, which leaves the line breaks in the text itself as the only
        // ones.
        float wrap;
        std::vector<std::string> lines;
    };
    // A width of 30 holds five characters. The word of twelve letters is cut into abcde, fghij and
    // kl, and xy then still fits behind kl because the blank makes exactly five.
    const std::vector<Case> cases = {
        {"one line", 0, {"one line"}},
        {"two\nlines", 0, {"two", "lines"}},
        {"aa bb cc dd", 30, {"aa bb", "cc dd"}}, // "aa bb" is exactly 30 wide
        {"aa  bb", 60, {"aa bb"}},               // runs of blanks fold
        {"abcdefghijkl xy", 30, {"abcde", "fghij", "kl xy"}},
        {"ñandú über", 30, {"ñandú", "über"}}, // widths count characters, not bytes
        {"日本語のテキスト", 18, {"日本語", "のテキ", "スト"}},
        {"first\n\nthird", 60, {"first", "", "third"}},
        {"", 60, {}},
    };
    World w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = w.stage->display.newText(&w.layer(), {.text = c.text, .width = c.wrap});
        EXPECT_EQ(t->lines(), c.lines);
        // Empty text has no lines at all and so a height of 0, while the blank line between two
        // paragraphs counts in full.
        EXPECT_FLOAT_EQ(t->height, 10.0f * static_cast<float>(c.lines.size()));
    }
}

TEST(Text, SizeFollowsTheLayout) {
    World w;
    auto t = w.stage->display.newText(&w.layer(), {.text = "12", .x = 50, .y = 20});
    EXPECT_FLOAT_EQ(t->width, 12);
    EXPECT_FLOAT_EQ(t->height, 10);
    t->setText("12345");
    EXPECT_FLOAT_EQ(t->width, 30);
    // 18 units hold three characters, so the text splits into 123 and 45.
    t->setWrapWidth(18);
    EXPECT_FLOAT_EQ(t->width, 18);
    EXPECT_EQ(t->lines().size(), 2u);
    EXPECT_FLOAT_EQ(t->height, 20);
    // Centred on its position by default.
    EXPECT_FLOAT_EQ(t->contentBounds().yMin, 10);
    // A change in the measurer shows once the text is laid out again, which setFont() brings
    // about: two lines of 16 make 32.
    w.text.lineSpacing = 16;
    t->setFont("LondonBetween", 20);
    EXPECT_EQ(t->font(), "LondonBetween");
    EXPECT_FLOAT_EQ(t->height, 32);
}

} // namespace
