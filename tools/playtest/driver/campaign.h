#pragma once

// `playtest campaign`: a player goes through the whole game from a first run, through the real
// screens and by touches only, and the campaign tells how it went, battle by battle.
//
// The players act at most once a second of game time and know only what a player sees: the
// texts and pictures on show and their places, which add buttons are dimmed or cooling, the HUD
// numbers, the panels, and each unit's kind, lane and place from the state line.
//   steady   answers threats lane by lane, pushes when it can, buys sensibly between battles,
//            and replays a level when it is stuck or short of stars for the next world;
//   idle     places nothing;
//   thrifty  plays like steady but never buys anything;
//   maxed    starts with all that play can grant (kinds 1 to 9, seven skills, everything at its
//            top level), written through the game's own save code.
// Each player has a mark to meet; missing it is a failure, like a stuck screen or an error.

#include "driver/driver.h"

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace playtest {

enum class Player { steady, idle, thrifty, maxed };

std::optional<Player> playerNamed(std::string_view name);
std::string_view playerName(Player player);

struct CampaignOptions {
    Player player = Player::steady;
    // Seed, screen and flavour of the game; the data folder, when given, must be empty.
    DriverOptions driver;
    // When given, every placement and a look at the lanes every ten seconds.
    std::ostream* trace = nullptr;
};

// One battle as the table shows it.
struct BattleLine {
    int world = 0, level = 0;
    bool won = false;
    double seconds = 0;    // game time from the goals panel to the end of the fight
    int units = 0;         // defenders placed
    int lifeLeft = 0;      // the player's base, in per cent of its full life
    int stars = 0;         // the stars the level holds after the battle
    long long balance = 0; // stem cells after the battle
    long long earned = 0;  // stem cells the battle brought, its first win's bonus included
    int purchases = 0;     // bought on the upgrades screen before the battle
    int kinds = 0;         // defender kinds bought by then
    bool capShort = false; // one of them cost more DNA than the cap holds
    std::array<long long, 11> dnaByKind{}; // DNA placed of each kind, 1 to 10
};

struct CampaignReport {
    Player player = Player::steady;
    std::uint64_t seed = 1;
    std::vector<BattleLine> battles;
    int errors = 0;
    int levelsPassed = 0;
    int stars = 0;
    int purchases = 0;
    // Visits to the upgrades screen after a win; those where the balance paid for something still
    // wanted, and those where the player bought something.
    int winsThenShopped = 0, winsThenCouldBuy = 0, winsThenBought = 0;
    bool wantsAtEnd = false; // something was left to buy on the last visit
    std::string failure;     // a stuck screen or a broken step; empty when none
    std::string miss;        // the player's mark, when it was missed
    double wallSeconds = 0;

    bool ok() const { return errors == 0 && failure.empty() && miss.empty(); }
};

// The share of the DNA placed that went on kind n in the five battles after it was bought, or
// nothing when it never was.
std::optional<double> fielded(const CampaignReport& report, int n);

// Plays the campaign; writes one line a battle to `table` as it goes, when given.
CampaignReport playCampaign(const CampaignOptions& options, std::ostream* table);

// The closing line: errors, levelsPassed, battles, stars and the figures behind the marks.
Json summary(const CampaignReport& report);

// The whole command: the table, the closing line of JSON, and the exit status (0 when the
// player met its mark without errors).
int campaign(const CampaignOptions& options, std::ostream& out);

} // namespace playtest
