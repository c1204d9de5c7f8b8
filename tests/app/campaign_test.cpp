// Whole campaigns, played through the real screens by touches: each kind of player meets the mark
// that the game's balance is tuned for.

#include "driver/campaign.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A campaign runs in seconds when optimised and in many minutes otherwise.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr bool optimised = true;
#else
constexpr bool optimised = false;
#endif

struct Case {
    playtest::Player player;
    int levelsAtLeast, levelsAtMost;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << playtest::playerName(c.player);
}

class Campaign : public testing::TestWithParam<Case> {};

TEST_P(Campaign, ThePlayerMeetsItsMark) {
    if (!optimised) {
        GTEST_SKIP() << "whole campaigns are played in the optimised build";
    }
    const Case& c = GetParam();
    playtest::CampaignOptions options;
    options.player = c.player;
    options.driver.seed = 1;
    options.driver.assets = QUENBRILL_ASSETS_DIR;
    const playtest::CampaignReport r = playtest::playCampaign(options, nullptr);
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(r.failure, "");
    EXPECT_EQ(r.miss, "");
    EXPECT_GE(r.levelsPassed, c.levelsAtLeast);
    EXPECT_LE(r.levelsPassed, c.levelsAtMost);
}

INSTANTIATE_TEST_SUITE_P(EveryPlayer, Campaign,
                         testing::Values(Case{playtest::Player::steady, 30, 30},
                                         Case{playtest::Player::idle, 0, 0},
                                         Case{playtest::Player::thrifty, 1, 9},
                                         Case{playtest::Player::maxed, 30, 30}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(playtest::playerName(info.param.player));
                         });

} // namespace
