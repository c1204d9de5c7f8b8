#pragma once

// One battle as a campaign player fights it: from the goals panel to the results panel, looking
// once a second and placing at most one defender each time.

#include <array>
#include <iosfwd>
#include <string>

namespace playtest {

class Driver;

// The DNA price that each add button carries on its picture, by kind number.
inline constexpr std::array<int, 11> dnaPrice{0, 15, 30, 45, 60, 75, 85, 100, 120, 135, 150};

// What a player has learnt of its own side on the upgrades screen: the life and attack of each
// kind it has looked at, and the base upgrades' values.
struct Knowledge {
    struct Kind {
        int life = 0, attack = 0; // 0 while never seen
        int level = 0;
        int firstLife = 0, firstAttack = 0; // at level 1, as seen while locked or newly bought
    };
    std::array<Kind, 11> kinds{}; // by kind number, 1 to 10
    int dnaCap = 0;
    int dnaPerSecond = 0;
    int baseLife = 0;
};

struct FightPlan {
    bool places = true;            // false: the player only watches
    int unitsGoal = 0;             // the goals panel's most units for the third star
    int lifeGoal = 0;              // its per cent of life to keep for the second
    std::ostream* trace = nullptr; // every placement and, every ten seconds, the lanes
};

struct Fight {
    bool ended = false; // a results panel came up
    bool won = false;
    double seconds = 0; // from the goals panel's touch to the fall of a base
    int units = 0;
    int lifeLeft = 0;                      // per cent of the base's full life
    std::array<long long, 11> dnaByKind{}; // DNA spent on each kind
    std::string failure;
};

// Starts on the level's goals panel and returns once its results panel is up.
Fight fight(Driver& driver, Knowledge& knowledge, const FightPlan& plan);

} // namespace playtest
