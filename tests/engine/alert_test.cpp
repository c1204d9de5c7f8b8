/*
 * Puts alerts up on a stage and checks how they hold input, queue up and wrap their texts. The
 * fixture lays a 480 by 320 rectangle on the scene and adds a key handler; both count what reaches
 * them, so a zero shows that the alert kept the event. Answers collect in `choices`, and the tests
 * press a button by looking up where its label stands.
 */
#include "fakes.h"

#include <gtest/gtest.h>

using engine::TouchPhase;
using enginetest::World;

namespace {

struct AlertTest : ::testing::Test {
    World w;
    std::vector<int> choices;
    int sceneTouches = 0, keys = 0;
    engine::Scope scope;

    void SetUp() override {
        auto r = w.stage->display.newRect(&w.layer(), 240, 160, 480, 320);
        r->onTouch = [this](const engine::TouchEvent&) {
            ++sceneTouches;
            return true;
        };
        w.stage->onKey(scope, [this](const engine::KeyEvent&) {
            ++keys;
            return true;
        });
    }
    void show(std::vector<std::string> buttons) {
        w.stage->showAlert("Rate us", "If you enjoy the game, please take a moment to rate it.",
                           std::move(buttons), [this](int c) { choices.push_back(c); });
    }
    // The content point of the middle of the alert's button with this label.
    engine::Point buttonAt(const std::string& label) {
        // The label's own x and y are returned as content coordinates, which holds while the
        // alert's group is neither moved nor scaled. An alert must be showing, since its first
        // child is taken unchecked.
        const auto& view = static_cast<engine::Group&>(*w.stage->alertLayer().child(0));
        for (const auto& node : view.children()) {
            if (node->kind() == engine::NodeKind::text &&
                static_cast<engine::Text&>(*node).text() == label) {
                return {node->x, node->y};
            }
        }
        ADD_FAILURE() << "no button " << label;
        return {};
    }
};

TEST_F(AlertTest, TakesAllInputUntilAButtonAnswersIt) {
    show({"Rate", "Later", "Never"});
    EXPECT_TRUE(w.stage->alertShowing());
    w.frame(); // the loop goes on
    w.tap(5, 5);
    w.stage->key(engine::Key::other, engine::KeyPhase::up);
    w.frame();
    EXPECT_EQ(sceneTouches, 0);
    EXPECT_EQ(keys, 0);
    const engine::Point later = buttonAt("Later");
    w.drag(later.x, later.y, later.x + 200, later.y); // released outside: no answer
    EXPECT_TRUE(choices.empty());
    w.tap(later.x, later.y);
    // Answers count from 1 in button order, so the second of three gives 2.
    EXPECT_EQ(choices, (std::vector<int>{2}));
    EXPECT_FALSE(w.stage->alertShowing());
    EXPECT_EQ(w.stage->alertLayer().numChildren(), 0);
    w.tap(5, 5);
    // One tap is two events, began and ended, and the rectangle counts both.
    EXPECT_EQ(sceneTouches, 2);
}

TEST_F(AlertTest, TheBackKeyDismissesItWithoutAButton) {
    show({"Yes", "No"});
    w.stage->key(engine::Key::back, engine::KeyPhase::down);
    w.stage->key(engine::Key::back, engine::KeyPhase::up);
    w.frame();
    EXPECT_EQ(choices, (std::vector<int>{0}));
    EXPECT_EQ(keys, 0); // neither half of the press reached the game
    w.stage->key(engine::Key::back, engine::KeyPhase::up);
    w.frame();
    EXPECT_EQ(keys, 1);
}

TEST_F(AlertTest, ASecondAlertWaitsForTheFirst) {
    show({"One"});
    // The added 10 tells the callbacks apart: 1 comes from the first alert, 11 from the second.
    w.stage->showAlert("Second", "", {"Two"}, [this](int c) { choices.push_back(10 + c); });
    const engine::Point one = buttonAt("One");
    w.tap(one.x, one.y);
    ASSERT_TRUE(w.stage->alertShowing());
    const engine::Point two = buttonAt("Two");
    w.tap(two.x, two.y);
    EXPECT_EQ(choices, (std::vector<int>{1, 11}));
}

TEST_F(AlertTest, ItsTextsAreWrappedInsideTheLimePanel) {
    show({"Ok"});
    const auto& view = static_cast<engine::Group&>(*w.stage->alertLayer().child(0));
    bool panel = false;
    for (const auto& node : view.children()) {
        if (node->kind() == engine::NodeKind::roundedRect) {
            const auto& s = static_cast<engine::Shape&>(*node);
            if (s.strokeColor == engine::Color{166, 209, 32, 255} && s.width >= 300) {
                panel = true;
            }
        }
        if (node->kind() == engine::NodeKind::text) {
            // At 6 a character the 55-character message would be 330 wide on one line, so this
            // fails unless it is wrapped.
            EXPECT_LE(node->width, 300);
        }
    }
    EXPECT_TRUE(panel);
}

} // namespace
