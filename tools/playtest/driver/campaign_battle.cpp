#include "driver/campaign_battle.h"

#include "driver/campaign_screen.h"
#include "driver/driver.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

namespace playtest {

namespace {

constexpr double second = 1000;
// A battle that has not ended after this long never will.
constexpr double longestFight = 40 * 60 * second;

// What a player learns of the viruses by watching them: how much they take and how hard and
// fast they hit.
struct VirusSeen {
    double life, attack, attackMs;
};
const std::map<std::string, VirusSeen, std::less<>>& virusesSeen() {
    static const std::map<std::string, VirusSeen, std::less<>> table = {
        {"V1", {170, 8, 700}},     {"V2", {210, 14, 700}},   {"V3", {290, 19, 650}},
        {"V4", {370, 23, 650}},    {"V5", {430, 20, 700}},   {"V6", {480, 25, 700}},
        {"V7", {600, 32, 670}},    {"V8", {650, 30, 800}},   {"V9", {780, 35, 660}},
        {"V10", {900, 42, 800}},   {"V11", {1000, 45, 680}}, {"V12", {1625, 65, 660}},
        {"VMB1", {680, 25, 652}},  {"VB1", {3500, 50, 700}}, {"VB2", {20000, 70, 830}},
        {"VB3", {60000, 90, 830}},
    };
    return table;
}

// How long one attack of each defender kind takes, as the player sees it swing or shoot.
constexpr std::array<double, 11> attackMs{0, 700, 600, 700, 650, 700, 700, 730, 720, 1020, 620};

// A side's weight in a lane grows with life times damage rate; the square root makes the
// weights of a crowd add up.
double weight(double life, double attack, double ms) {
    return std::sqrt(std::max(0.0, life) * std::max(0.0, attack) * 1000 / ms);
}

struct Lane {
    double viruses = 0;        // their weight
    double defenders = 0;      // ours
    double nearestVirus = 1e9; // the x of the virus nearest our base
    double furthestDefender = 0;
    int virusCount = 0, defenderCount = 0;
};

std::optional<int> defenderKind(const std::string& clase) {
    if (clase.size() < 2 || clase[0] != 'D') {
        return std::nullopt;
    }
    int n = std::atoi(clase.c_str() + 1);
    return n >= 1 && n <= 10 ? std::optional<int>(n) : std::nullopt;
}

class Fighter {
public:
    Fighter(Driver& d, Knowledge& k, const FightPlan& p) : d_(d), know_(k), plan_(p) {}

    Fight run();

private:
    void look();
    void think();
    bool place(int kind, int lane);
    double kindWeight(int n) const;
    bool over() const;
    std::string estado() const {
        return state_.value("estado", Json()).is_string() ? state_["estado"].get<std::string>()
                                                          : "";
    }

    Driver& d_;
    Knowledge& know_;
    FightPlan plan_;
    Fight result_;
    Json state_;
    int adn_ = 0;
    std::array<bool, 11> ready_{};
    std::array<engine::Bounds, 11> buttons_{};
    std::array<Lane, 5> lanes_{};
    std::set<long long> seen_; // viruses met so far, for the trace's tally
    double virusWeight_ = 0, placedWeight_ = 0;
};

double Fighter::kindWeight(int n) const {
    const auto& k = know_.kinds[static_cast<std::size_t>(n)];
    // A kind never looked at counts as the first kind would.
    const double life = k.life > 0 ? k.life : 100;
    const double attack = k.attack > 0 ? k.attack : 14;
    return weight(life, attack, attackMs[static_cast<std::size_t>(n)]);
}

bool Fighter::over() const {
    const std::string e = estado();
    return e == "terminado" || e == "mostrandoMensajeFinal";
}

void Fighter::look() {
    state_ = d_.state();
    adn_ = state_["adn"].is_number() ? state_["adn"].get<int>() : 0;
    Screen screen(d_);
    for (int n = 1; n <= 10; ++n) {
        const Seen* b = screen.picture("images/D" + std::to_string(n) + "Boton.png");
        ready_[static_cast<std::size_t>(n)] = b && b->alpha > 0.9f && !screen.covered(b->box);
        if (b) {
            buttons_[static_cast<std::size_t>(n)] = b->box;
        }
    }
    lanes_ = {};
    for (const auto& u : state_["units"]) {
        const std::string clase = u["clase"].get<std::string>();
        const int lane = u["linea"].get<int>();
        if (lane < 1 || lane > 4 || !u["x"].is_number()) {
            continue;
        }
        const double x = u["x"].get<double>();
        Lane& l = lanes_[static_cast<std::size_t>(lane)];
        if (auto n = defenderKind(clase)) {
            l.defenders += kindWeight(*n);
            l.furthestDefender = std::max(l.furthestDefender, x);
            ++l.defenderCount;
        } else if (auto it = virusesSeen().find(clase); it != virusesSeen().end()) {
            const double w = weight(it->second.life, it->second.attack, it->second.attackMs);
            l.viruses += w;
            if (plan_.trace && seen_.insert(u["id"].get<long long>()).second) {
                virusWeight_ += w;
            }
            l.nearestVirus = std::min(l.nearestVirus, x);
            ++l.virusCount;
        }
    }
}

bool Fighter::place(int kind, int lane) {
    const engine::Bounds& b = buttons_[static_cast<std::size_t>(kind)];
    const int before = adn_;
    d_.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    const float margin = d_.stage().screen().margin();
    const float y = 80 + 45 * (static_cast<float>(lane) - 0.5f) + margin;
    d_.tap(300, y);
    const Json after = d_.state();
    const int now = after["adn"].is_number() ? after["adn"].get<int>() : before;
    if (now >= before) {
        return false; // nothing came of it
    }
    if (plan_.trace) {
        *plan_.trace << "  " << static_cast<long>(d_.ms() / 1000) << "s place D" << kind
                     << " in lane " << lane << " (DNA " << before << ")\n";
    }
    result_.dnaByKind[static_cast<std::size_t>(kind)] += before - now;
    placedWeight_ += kindWeight(kind);
    ++result_.units;
    adn_ = now;
    return true;
}

void Fighter::think() {
    const int cap = know_.dnaCap > 0 ? know_.dnaCap : 100;
    // The kinds on the bar that the cap lets us pay for, and which of them are ready.
    std::vector<int> owned, ready;
    double bestValue = 0, heaviest = 0;
    auto value = [&](int n) { return kindWeight(n) / dnaPrice[static_cast<std::size_t>(n)]; };
    // A kind that takes more than fifteen seconds of DNA to pay for comes too seldom to lean on.
    const int slowest = know_.dnaPerSecond > 0 ? 15 * know_.dnaPerSecond : 30;
    for (int n = 1; n <= 10; ++n) {
        const int price = dnaPrice[static_cast<std::size_t>(n)];
        if (buttons_[static_cast<std::size_t>(n)].xMax <= 0 || price > cap ||
            (price > slowest && n > 1)) {
            continue;
        }
        owned.push_back(n);
        if (ready_[static_cast<std::size_t>(n)]) {
            ready.push_back(n);
        }
        bestValue = std::max(bestValue, value(n));
        heaviest = std::max(heaviest, kindWeight(n));
    }
    if (ready.empty()) {
        return;
    }
    auto isReady = [&](int n) { return ready_[static_cast<std::size_t>(n)]; };
    // Once half the units that the third star allows are out, units are counted: the light kinds
    // are kept for when a virus is close to the base.
    const bool counting = plan_.unitsGoal > 0 && result_.units >= plan_.unitsGoal / 2 &&
                          result_.units < plan_.unitsGoal;
    // The kinds a player would rather field: those that give nearly the most strength for their
    // DNA, cheapest first.
    std::vector<int> preferred;
    for (int n : owned) {
        if (value(n) >= 0.8 * bestValue && !(counting && kindWeight(n) < heaviest / 3)) {
            preferred.push_back(n);
        }
    }
    auto heaviestOf = [&](const std::vector<int>& among) {
        int pick = 0;
        for (int n : among) {
            if (pick == 0 || kindWeight(n) > kindWeight(pick)) {
                pick = n;
            }
        }
        return pick;
    };
    // The lane in most danger: the one whose viruses outweigh our defenders there, the nearest
    // to our base first.
    int danger = 0;
    for (int lane = 1; lane <= 4; ++lane) {
        const Lane& l = lanes_[static_cast<std::size_t>(lane)];
        if (l.virusCount == 0 || l.viruses * 1.25 <= l.defenders) {
            continue;
        }
        if (danger == 0 || l.nearestVirus < lanes_[static_cast<std::size_t>(danger)].nearestVirus) {
            danger = lane;
        }
    }
    if (danger != 0) {
        // The answer: the heaviest of the kinds that give about the most for their DNA, waited
        // for while the viruses are still far.
        int want = 0;
        for (int n : preferred) {
            if (value(n) >= 0.9 * bestValue && (want == 0 || kindWeight(n) > kindWeight(want))) {
                want = n;
            }
        }
        if (want != 0 && isReady(want)) {
            place(want, danger);
            return;
        }
        // None is ready: with the viruses close there is no waiting, and whatever gives most for
        // its DNA goes.
        if (lanes_[static_cast<std::size_t>(danger)].nearestVirus < 350) {
            int pick = ready.front();
            for (int n : ready) {
                if (value(n) > value(pick)) {
                    pick = n;
                }
            }
            place(pick, danger);
        }
        return;
    }
    // With the virus base down only the last viruses are left: everything goes at them.
    const bool baseDown = state_["baseVirus"].is_number() && state_["baseVirus"].get<double>() <= 0;
    if (baseDown) {
        int lane = 0;
        for (int l = 1; l <= 4; ++l) {
            if (lanes_[static_cast<std::size_t>(l)].virusCount > 0 &&
                (lane == 0 || lanes_[static_cast<std::size_t>(l)].viruses >
                                  lanes_[static_cast<std::size_t>(lane)].viruses)) {
                lane = l;
            }
        }
        if (lane != 0) {
            place(heaviestOf(ready), lane);
        }
        return;
    }
    // No lane is in danger: spare DNA goes into a push with the heaviest preferred kind at hand,
    // in the lane where we stand strongest.
    if (adn_ < cap * 6 / 10) {
        return;
    }
    std::vector<int> pushers;
    std::copy_if(preferred.begin(), preferred.end(), std::back_inserter(pushers), isReady);
    if (pushers.empty()) {
        return;
    }
    int push = 1;
    double best = -1e18;
    for (int lane = 1; lane <= 4; ++lane) {
        const Lane& l = lanes_[static_cast<std::size_t>(lane)];
        const double surplus = l.defenders - l.viruses + l.furthestDefender * 0.01;
        if (surplus > best) {
            best = surplus;
            push = lane;
        }
    }
    place(heaviestOf(pushers), push);
}

Fight Fighter::run() {
    const bool started = d_.waitUntil(
        [&] {
            return !d_.stage().scenes.inTransition() && d_.modulo() &&
                   d_.state()["estado"] == "presentacion";
        },
        15 * second);
    if (!started) {
        result_.failure = "the level's goals panel never came up";
        return result_;
    }
    d_.wait(second); // the goals are read
    {
        // "40 units" while the third star is still to win; "20% (100)" likewise for the second.
        Screen goals(d_);
        for (const Seen& t : goals.all()) {
            if (t.kind != engine::NodeKind::text) {
                continue;
            }
            const std::string& words = t.text;
            if (words.size() > 6 && words.compare(words.size() - 6, 6, " units") == 0) {
                plan_.unitsGoal = static_cast<int>(numberAfter(words, ""));
            } else if (words.find("% (") != std::string::npos) {
                plan_.lifeGoal = static_cast<int>(numberAfter(words, ""));
            }
        }
    }
    const float cx = d_.stage().screen().centerX(), cy = d_.stage().screen().centerY();
    d_.tap(cx, cy);
    if (!d_.waitUntil([&] { return d_.state()["estado"] == "jugando"; }, 3 * second)) {
        result_.failure = "the goals panel did not give way to play";
        return result_;
    }
    const double start = d_.ms();
    look();
    const double fullLife =
        state_["baseDefensa"].is_number() ? state_["baseDefensa"].get<double>() : 1;
    double lastLife = fullLife;
    double end = -1;
    while (!over()) {
        const double tick = d_.ms();
        if (tick - start > longestFight) {
            result_.failure = "a battle went on for 40 minutes";
            return result_;
        }
        const std::string e = estado();
        if (state_["baseDefensa"].is_number()) {
            lastLife = state_["baseDefensa"].get<double>();
        }
        if (plan_.trace && static_cast<long>((tick - start) / second) % 10 == 0) {
            *plan_.trace << "  " << static_cast<long>(tick / 1000) << "s bases "
                         << state_["baseDefensa"] << " / " << state_["baseVirus"] << " DNA " << adn_
                         << " |";
            for (int lane = 1; lane <= 4; ++lane) {
                const Lane& l = lanes_[static_cast<std::size_t>(lane)];
                *plan_.trace << " " << l.defenderCount << "D " << static_cast<int>(l.defenders)
                             << " vs " << l.virusCount << "V " << static_cast<int>(l.viruses)
                             << " |";
            }
            *plan_.trace << " ready";
            for (int n = 1; n <= 10; ++n) {
                if (ready_[static_cast<std::size_t>(n)]) {
                    *plan_.trace << " D" << n;
                }
            }
            *plan_.trace << "\n";
        }
        // After the virus base has fallen the last viruses still have to be beaten.
        if (e == "jugando" || e == "esperandoQueDefensasTerminen") {
            if (plan_.places) {
                think();
            }
        } else if (end < 0 && e != "pausa") {
            end = tick;
        }
        d_.wait(std::max(1.0, tick + second - d_.ms()));
        look();
    }
    if (end < 0) {
        end = d_.ms();
    }
    result_.seconds = (end - start) / second;
    if (plan_.trace) {
        *plan_.trace << "  weight a second: viruses "
                     << static_cast<int>(virusWeight_ / result_.seconds) << ", placed "
                     << static_cast<int>(placedWeight_ / result_.seconds) << "; DNA by kind";
        for (int n = 1; n <= 10; ++n) {
            if (result_.dnaByKind[static_cast<std::size_t>(n)] > 0) {
                *plan_.trace << " D" << n << " " << result_.dnaByKind[static_cast<std::size_t>(n)];
            }
        }
        *plan_.trace << "\n";
    }
    result_.lifeLeft = static_cast<int>(std::lround(100 * std::max(0.0, lastLife) / fullLife));
    // The results panel: Next for a win, Retry for a loss.
    const bool panel = d_.waitUntil(
        [&] {
            Screen s(d_);
            return s.text("Next") || s.text("Retry");
        },
        10 * second);
    if (!panel) {
        result_.failure = "no results panel after the battle";
        return result_;
    }
    result_.ended = true;
    result_.won = Screen(d_).text("Next") != nullptr;
    if (!result_.won) {
        result_.lifeLeft = 0;
    }
    return result_;
}

} // namespace

Fight fight(Driver& driver, Knowledge& knowledge, const FightPlan& plan) {
    return Fighter(driver, knowledge, plan).run();
}

} // namespace playtest
