/*
 * Plays the game from a first run through its own screens, finding buttons and texts on the screen
 * and tapping them, and measures the result against what the chosen player should manage. run()
 * starts the game on an empty data directory, play() repeats choosing a level, shopping and
 * fighting, and checkMark() turns the record into a verdict. What the player has learnt sits in
 * levels_, threshold_ and know_, filled from the screens and from each battle's outcome, and
 * choose() and pick() decide from it. A step that goes wrong records its reason through fail() and
 * hands false or an empty result back up to play(), which ends the run. A missed mark is kept
 * apart from such a failure.
 */
#include "driver/campaign.h"

#include "driver/campaign_battle.h"
#include "driver/campaign_screen.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace playtest {

namespace {

// The driver's clock and waits count in milliseconds: 5 * second is a five second limit, and
// d_->ms() / second gives seconds.
constexpr double second = 1000;

// Something to buy on the upgrades screen, as its panel shows it.
struct Offer {
    // The shop trace prints these as numbers from 0 for unlock to 4 for dnaCap. Only unlock and
    // kindLevel use the kind; the other three leave it at 0.
    enum class What { unlock, kindLevel, baseLife, dnaStep, dnaCap } what = What::kindLevel;
    int kind = 0; // for the kinds
    // Stays 0 when the panel shows no cost, and pick() then leaves an upgrade out of its scoring.
    long long price = 0;
    // An unlock offer leaves this false, so a kind still locked counts as something wanted in
    // shop().
    bool top = false; // at its top level: nothing more to buy
    int level = 0;
    int value = 0; // the base upgrades' value
    int life = 0, attack = 0;
};

// What the player remembers of one level.
struct LevelSeen {
    // These four are overwritten from the pictures whenever the grid is read, while the counters
    // below come from battle() alone and cannot be read back from the screen.
    bool open = false, passed = false;
    bool lifeStar = false, unitsStar = false;
    int tries = 0, losses = 0, lossesInARow = 0, replays = 0;
    bool farmed = false; // a replay for stem cells came after the last loss here

    // Passing is itself the first star, so a level gives 0 to 3 and the thirty levels 90 at most.
    int stars() const { return (passed ? 1 : 0) + (lifeStar ? 1 : 0) + (unitsStar ? 1 : 0); }
};

// Worlds and levels count from 1. A replay is a battle at a level already passed, and battle()
// counts it as such.
struct Target {
    int world = 0, level = 0;
    bool replay = false;
};

std::string levelName(int w, int n) {
    return std::to_string(w) + "-" + std::to_string(n);
}

// Rounds to whole seconds and prints minutes and seconds: 83.6 becomes 84 and then "1:24". The
// clamp keeps negative times at 0:00 and bounds the length of the text.
std::string clock(double seconds) {
    const long s = std::clamp(std::lround(seconds), 0L, 999999L);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld", s / 60, s % 60);
    return buffer;
}

class Campaign {
public:
    // The table may be null, and then no line is printed as battles end. The options are copied,
    // so only the stream has to outlive the campaign.
    Campaign(const CampaignOptions& options, std::ostream* table)
        : options_(options), table_(table) {
        report_.player = options.player;
        report_.seed = options.driver.seed;
    }

    CampaignReport run();

private:
    // ---- The run --------------------------------------------------------------------------
    void start();
    void writeMaxedProgress();
    void play();
    std::optional<Target> choose();
    LevelSeen* firstUnpassed();
    void checkMark();
    // The other players still go through the shop's survey, because that fills know_, which the
    // fight and the battle's report line use.
    bool buys() const { return options_.player == Player::steady; }
    int battleLimit() const;

    // ---- Getting about ----------------------------------------------------------------------
    std::string scene() { return d_->stage().scenes.currentName(); }
    void settle(double ms = 300);
    bool waitScene(const std::function<bool(const std::string&)>& accept, double ms);
    bool tapPicture(const std::string& path, bool rightMost = false, bool leftMost = false);
    bool pressText(const std::string& words);
    // Only the first reason is kept, since what fails afterwards usually follows from it. It asks
    // the driver for the scene and the time, so d_ must exist when it is called.
    void fail(const std::string& why) {
        if (report_.failure.empty()) {
            std::ostringstream where;
            where << why << " (on " << scene() << " at " << clock(d_->ms() / second) << ")";
            report_.failure = where.str();
        }
    }
    bool reachLevel(const Target& target);
    bool toWorldChoice();
    enum class Card { opened, locked, failed };
    Card openWorld(int world);
    bool readGrid(int world);
    bool closeDialogs();

    // ---- The upgrades screen ----------------------------------------------------------------
    int shop();
    std::vector<Offer> survey();
    // Both readers return nothing when the panel lacks an expected text, after recording the
    // failure.
    std::optional<Offer> readKind(int n, const Seen& icon);
    std::optional<Offer> readBase(const std::string& button, Offer::What what);
    std::optional<Offer> pick(const std::vector<Offer>& offers, long long balance);
    bool buy(const Offer& offer);
    // Read from the game's state and not from the screen, which gives buy() an independent check
    // on what its taps did.
    long long balance() { return d_->state()["celulasMadre"].get<long long>(); }

    // ---- A battle ---------------------------------------------------------------------------
    bool battle(const Target& target, int purchases);

    CampaignOptions options_;
    std::ostream* table_;
    CampaignReport report_;
    std::filesystem::path data_;
    bool ownData_ = false;
    // Null until start() has built it. run() lets it go before deleting the data directory.
    std::unique_ptr<Driver> d_;
    Knowledge know_;
    // Indexed directly by world 1 to 3 and level 1 to 10; row 0 and column 0 are unused.
    std::array<std::array<LevelSeen, 11>, 4> levels_{};
    std::array<int, 4> threshold_{0, 0, -1, -1}; // stars that open each world; -1 unknown
    // Indexed by kind and halved at each battle, so recent habits weigh most when pick() values a
    // kind's next level.
    std::array<long long, 11> dnaShare_{};       // DNA spent on each kind of late
    bool lastLost_ = false;
    // Not just the opposite of lastLost_: before the first battle both are false, so the first
    // shop visit counts neither as after a win nor as after a loss.
    bool lastWasWin_ = false;
    std::optional<Target> upgradesFor_; // the level that the upgrades screen on show leads to
    bool couldBuy_ = false;             // the balance paid for something wanted on this visit
};

// The most battles play() will fight. For maxed, 90 is also the most that choose() can ask for:
// thirty levels at three tries each. Steady leaves the switch and gets the 60 below it.
int Campaign::battleLimit() const {
    switch (options_.player) {
    case Player::idle:
        return 1;
    case Player::maxed:
        return 90;
    case Player::thrifty:
        return 40;
    case Player::steady:
        break;
    }
    return 60;
}

// Waits for a running transition to end, then a little longer. Running out of time is not reported
// here; the caller finds out from what it looks for next.
void Campaign::settle(double ms) {
    d_->waitUntil([&] { return !d_->stage().scenes.inTransition(); }, 5 * second);
    d_->wait(ms);
}

// The name must be accepted and the transition over at the same moment, so a scene that is named
// while still sliding in does not count. A timeout returns false without recording anything, which
// lets each caller word its own failure.
bool Campaign::waitScene(const std::function<bool(const std::string&)>& accept, double ms) {
    const bool ok =
        d_->waitUntil([&] { return accept(scene()) && !d_->stage().scenes.inTransition(); }, ms);
    if (ok) {
        d_->wait(300); // the screen's enter lifts its cover
    }
    return ok;
}

// Several pictures can share one path. With arrows at x 40 and x 440, rightMost taps the one at
// 440, which battle() uses as forward, and leftMost the one at 40, which toWorldChoice() uses as
// back. With neither flag the last match in the list is tapped.
bool Campaign::tapPicture(const std::string& path, bool rightMost, bool leftMost) {
    Screen s(*d_);
    const Seen* found = nullptr;
    for (const Seen* p : s.pictures(path)) {
        if (!found || (rightMost && p->centre().x > found->centre().x) ||
            (leftMost && p->centre().x < found->centre().x) || (!rightMost && !leftMost)) {
            found = p;
        }
    }
    if (!found) {
        return false;
    }
    d_->tap(found->centre().x, found->centre().y);
    return true;
}

// Returns false when the words are not on screen and records no failure, so play() can press a
// results button again and again until it works.
bool Campaign::pressText(const std::string& words) {
    Screen s(*d_);
    const Seen* t = s.text(words);
    if (!t) {
        return false;
    }
    d_->tap(t->centre().x, t->centre().y);
    return true;
}

// Each round answers one dialog at most and looks again, since closing one may uncover another.
// True means that a look found none of the three buttons; false means that six rounds were not
// enough. Even a clear screen costs one wait of 200 ms.
bool Campaign::closeDialogs() {
    for (int i = 0; i < 6; ++i) {
        d_->wait(200); // a dialog's buttons answer once it has opened
        Screen s(*d_);
        if (const Seen* accept = s.text("Accept")) {
            d_->tap(accept->centre().x, accept->centre().y);
        } else if (const Seen* close = s.picture("images/botonCerrarHabilidades.png")) {
            d_->tap(close->centre().x, close->centre().y);
        } else if (const Seen* no = s.text("No, thanks")) {
            d_->tap(no->centre().x, no->centre().y);
        } else {
            return true;
        }
    }
    return false;
}

// ---- Start ------------------------------------------------------------------------------------

void Campaign::start() {
    data_ = options_.driver.data;
    if (data_.empty()) {
        std::random_device r;
        data_ = std::filesystem::temp_directory_path() /
                ("quenbrill-campaign-" + std::to_string(r()) + std::to_string(r()));
        // Marks the directory as this run's own, so run() deletes it at the end. A directory given
        // in the options is left in place.
        ownData_ = true;
    }
    std::filesystem::create_directories(data_);
    // levels_ begins blank and the verdict counts first tries, so earlier progress would spoil
    // both. The exception ends up in run() as the report's failure.
    if (!std::filesystem::is_empty(data_)) {
        throw std::runtime_error("a campaign starts from a first run: " + data_.string() +
                                 " is not empty");
    }
    DriverOptions o = options_.driver;
    o.data = data_;
    // Maxed needs two starts: the first creates the game's files and saves the full progress into
    // them, the second loads it as any later start would.
    if (options_.player == Player::maxed) {
        d_ = std::make_unique<Driver>(o);
        writeMaxedProgress();
        // The first game must be gone before the next is built. Without this line the assignment
        // below would construct the second Driver while the first was still alive on the same
        // directory.
        d_.reset();
    }
    d_ = std::make_unique<Driver>(o);
}

// Works on the shell directly instead of tapping, unlike the rest of the run. It needs a Driver
// that start() has just built, and its changes count only once guardarGlobal() has saved them.
void Campaign::writeMaxedProgress() {
    // The game's first start writes its files; then the progress gets everything that play can
    // grant and is saved by the game itself, to be read back by the next start.
    d_->waitUntil([&] { return scene() == "escenaHome"; }, 10 * second);
    quenbrill::Shell& shell = d_->shell();
    quenbrill::Global& g = shell.global;
    const auto& e = shell.estatico;
    g.hastaQueDefensaDisponible = 9;
    g.hastaQueDefensaDesbloqueado = 9;
    for (int n = 1; n <= 9; ++n) {
        g.defensa(n).nivel = e.defensa(n).nivelMaximo;
    }
    g.hastaQueHabilidadDisponible = 7;
    g.hastaQueHabilidadDesbloqueada = 7;
    // Skills are looked up by their enum value, which ordenHabilidades supplies for positions 0 to
    // 6.
    for (int i = 0; i < 7; ++i) {
        g.datosHabilidades[quenbrill::ordenHabilidades[static_cast<std::size_t>(i)]].nivel = 10;
    }
    using H = quenbrill::Habilidad;
    // One skill to each kind where it does most: a refund on the cheap crowd, the push-back on
    // the sturdy brawler, strength on the heavy hitters.
    const std::array<H, 9> skills{H::abono,     H::sacrificio, H::ultimoAtaque,
                                  H::knockback, H::envenena,   H::vengador,
                                  H::ninguna,   H::roids,      H::ninguna};
    // Kinds count from 1 and the array from 0, so skills[0] goes to kind 1. There are nine kinds
    // and seven skills, each used once, which leaves kinds 7 and 9 with ninguna.
    for (int n = 1; n <= 9; ++n) {
        g.habilidad(n) = skills[static_cast<std::size_t>(n - 1)];
    }
    g.nuevaHabilidad = false;
    g.datosMisc.nivelVida = e.datosMisc.nivelVidaMaximo;
    g.datosMisc.nivelIncremento = e.datosMisc.nivelIncrementoMaximo;
    g.datosMisc.nivelMax = e.datosMisc.nivelMaxMaximo;
    // Only recorded here: start() still goes on to build the second Driver, and run() then skips
    // play() because the report holds a failure.
    if (!shell.guardarGlobal()) {
        fail("the maxed progress was not saved");
    }
    d_->wait(100);
}

// ---- Getting about ----------------------------------------------------------------------------

bool Campaign::toWorldChoice() {
    for (int step = 0; step < 8; ++step) {
        const std::string s = scene();
        if (s == "escenaLevels") {
            settle();
            return closeDialogs();
        }
        if (s == "escenaHome") {
            closeDialogs();
            if (!pressText("Play")) {
                fail("home shows no Play");
                return false;
            }
            if (!waitScene([](const std::string& n) { return n == "escenaLevels"; }, 5 * second)) {
                fail("Play did not lead to the world choice");
                return false;
            }
            continue;
        }
        // rfind with position 0 tests for a prefix, so the grid of any world matches.
        if (s.rfind("escenaLP", 0) == 0 || s == "escenaMejoras") {
            closeDialogs();
            if (!tapPicture("images/imgFlecha.png", false, true)) {
                fail("no back arrow");
                return false;
            }
            const std::string from = s;
            // Any other scene will do, because the next round works out where the arrow led.
            if (!waitScene([&](const std::string& n) { return n != from; }, 5 * second)) {
                fail("the back arrow did nothing");
                return false;
            }
            continue;
        }
        if (s == "escenaSplash" || s.empty()) {
            if (!waitScene([](const std::string& n) { return n == "escenaHome"; }, 10 * second)) {
                fail("the splash never gave way to home");
                return false;
            }
            continue;
        }
        // Anywhere else the back key leads home.
        d_->back();
        settle();
    }
    fail("could not find the way to the world choice");
    return false;
}

Campaign::Card Campaign::openWorld(int world) {
    // The strip starts on world 1; each swipe to the left brings the next card to the middle.
    const auto& screen = d_->stage().screen();
    const float cx = screen.centerX(), cy = screen.centerY();
    // World 1 needs no swipe and world 3 needs two. This counts from the strip's starting place,
    // so it must follow a fresh arrival at the world choice. The pause lets the strip come to rest
    // before the middle is read.
    for (int i = 1; i < world; ++i) {
        d_->down(cx + 90, cy);
        d_->move(cx + 40, cy);
        d_->move(cx - 10, cy);
        d_->up(cx - 10, cy);
        d_->wait(600);
    }
    Screen s(*d_);
    // Neighbouring cards may carry padlocks of their own, so only what has its centre in this box
    // of 200 by 180 round the middle is taken to belong to the chosen card.
    const engine::Bounds middle{cx - 100, cy - 90, cx + 100, cy + 90};
    bool locked = false;
    for (const Seen* p : s.pictures("images/candado.png")) {
        locked = locked || middle.contains(p->centre());
    }
    if (locked) {
        // The number in the "to unlock" text is what choose() later compares with the stars won.
        // If no such text is found the threshold stays at -1, which play() reports as a failure.
        for (const Seen* t : s.textsWithin(middle)) {
            const long long n = numberAfter(t->text, "");
            if (n >= 0 && t->text.find("to unlock") != std::string::npos) {
                threshold_[static_cast<std::size_t>(world)] = static_cast<int>(n);
            }
        }
        return Card::locked;
    }
    // An open world needs no more stars. Zero makes the threshold known and can never exceed the
    // player's count; one read while the card was locked is kept.
    if (threshold_[static_cast<std::size_t>(world)] < 0) {
        threshold_[static_cast<std::size_t>(world)] = 0;
    }
    d_->tap(cx, cy);
    const std::string grid = "escenaLP" + std::to_string(world);
    if (!waitScene([&](const std::string& n) { return n == grid; }, 5 * second)) {
        fail("the card of world " + std::to_string(world) + " did not open its grid");
        return Card::failed;
    }
    return Card::opened;
}

// Needs the grid of that world on screen. It replaces what battle() noted about passing and stars
// by what the game shows, and leaves tries, losses and replays alone.
bool Campaign::readGrid(int world) {
    Screen s(*d_);
    std::vector<const Seen*> buttons = s.pictures("images/fondoNivel.png");
    if (buttons.size() != 10) {
        fail("the grid shows " + std::to_string(buttons.size()) + " level buttons");
        return false;
    }
    // Two rows of five, read as a player reads.
    std::sort(buttons.begin(), buttons.end(), [](const Seen* a, const Seen* b) {
        // Centres within 20 of each other in height count as one row. Buttons at (300,100),
        // (60,104) and (60,180) sort to (60,104), (300,100), (60,180), although the first of them
        // lies a little lower than the second.
        if (std::abs(a->centre().y - b->centre().y) > 20) {
            return a->centre().y < b->centre().y;
        }
        return a->centre().x < b->centre().x;
    });
    // A padlock or star belongs to the button whose box holds its centre, even if its edges stick
    // out.
    auto inside = [&](const std::string& path, const engine::Bounds& box) {
        for (const Seen* p : s.pictures(path)) {
            if (box.contains(p->centre())) {
                return true;
            }
        }
        return false;
    };
    // Level n is the button at n - 1 in reading order: level 7 is buttons[6], the second one in
    // the second row.
    for (int n = 1; n <= 10; ++n) {
        const engine::Bounds box = buttons[static_cast<std::size_t>(n - 1)]->box;
        LevelSeen& l = levels_[static_cast<std::size_t>(world)][static_cast<std::size_t>(n)];
        l.open = !inside("images/candado.png", box);
        l.passed = inside("images/estrella1Niveles.png", box);
        l.lifeStar = inside("images/estrella2Niveles.png", box);
        l.unitsStar = inside("images/estrella3Niveles.png", box);
    }
    return true;
}

// On success the upgrades screen for that level is on show. If the world's grid is already up, as
// after openWorld() in play(), the way through the world choice is skipped.
bool Campaign::reachLevel(const Target& target) {
    const std::string grid = "escenaLP" + std::to_string(target.world);
    if (scene() != grid) {
        if (!toWorldChoice()) {
            return false;
        }
        switch (openWorld(target.world)) {
        case Card::failed:
            return false;
        case Card::locked:
            fail("world " + std::to_string(target.world) + " is locked");
            return false;
        case Card::opened:
            break;
        }
    }
    // The grid is read again just before the tap, so a level opened by the last battle is seen as
    // open.
    settle();
    if (!readGrid(target.world)) {
        return false;
    }
    const LevelSeen& l =
        levels_[static_cast<std::size_t>(target.world)][static_cast<std::size_t>(target.level)];
    if (!l.open) {
        fail("level " + levelName(target.world, target.level) + " is locked");
        return false;
    }
    Screen s(*d_);
    // The buttons are found and sorted anew because those in readGrid() went with its Screen. That
    // call has just counted ten, which keeps level - 1 within the list.
    std::vector<const Seen*> buttons = s.pictures("images/fondoNivel.png");
    std::sort(buttons.begin(), buttons.end(), [](const Seen* a, const Seen* b) {
        if (std::abs(a->centre().y - b->centre().y) > 20) {
            return a->centre().y < b->centre().y;
        }
        return a->centre().x < b->centre().x;
    });
    const engine::Point c = buttons[static_cast<std::size_t>(target.level - 1)]->centre();
    d_->tap(c.x, c.y);
    if (!waitScene([](const std::string& n) { return n == "escenaMejoras"; }, 5 * second)) {
        fail("level " + levelName(target.world, target.level) + " did not lead to the upgrades");
        return false;
    }
    return true;
}

// ---- The upgrades screen ----------------------------------------------------------------------

std::optional<Offer> Campaign::readKind(int n, const Seen& icon) {
    d_->tap(icon.centre().x, icon.centre().y);
    d_->wait(100);
    Screen s(*d_);
    Offer o;
    const Seen* level = s.textStarting("Level: ");
    const Seen* life = s.textStarting("Life ");
    const Seen* attack = s.textStarting("Attack ");
    if (!level || !life || !attack) {
        fail("the panel of kind " + std::to_string(n) + " shows no level, life or attack");
        return std::nullopt;
    }
    o.kind = n;
    o.level = static_cast<int>(numberAfter(level->text, "Level: "));
    o.life = static_cast<int>(numberAfter(life->text, "Life "));
    o.attack = static_cast<int>(numberAfter(attack->text, "Attack "));
    const Seen* cost = s.textStarting("Cost ");
    o.price = cost ? numberAfter(cost->text, "Cost ") : 0;
    // The unlock button tells a kind still to be bought from one that is owned. For an owned kind
    // a missing cost, a missing upgrade button or a grey one each means that there is nothing more
    // to buy.
    if (s.picture("images/botonDesbloquear.png")) {
        o.what = Offer::What::unlock;
    } else {
        const Seen* up = s.picture("images/botonUpgrade-en.png");
        o.what = Offer::What::kindLevel;
        o.top = !cost || !up || up->grey();
    }
    auto& k = know_.kinds[static_cast<std::size_t>(n)];
    // The starting figures, which pick() sets against the present ones to estimate what one level
    // adds. A locked kind that shows level 1 supplies them too.
    if (o.level == 1) {
        k.firstLife = o.life;
        k.firstAttack = o.attack;
    }
    // Only owned kinds get a level in know_. battle() takes a level above 0 as the sign of
    // ownership, so a locked kind must not write one here.
    if (o.what == Offer::What::kindLevel) {
        k.life = o.life;
        k.attack = o.attack;
        k.level = o.level;
    }
    return o;
}

// These panels write "Level " where a kind's panel writes "Level: ", so a kind's panel still on
// show is not taken for a base upgrade.
std::optional<Offer> Campaign::readBase(const std::string& button, Offer::What what) {
    if (!tapPicture(button)) {
        fail("no base upgrade button " + button);
        return std::nullopt;
    }
    d_->wait(100);
    Screen s(*d_);
    const Seen* level = s.textStarting("Level ");
    const Seen* value = s.textStarting("Value: ");
    if (!level || !value) {
        fail("the panel of " + button + " shows no level or value");
        return std::nullopt;
    }
    Offer o;
    o.what = what;
    o.level = static_cast<int>(numberAfter(level->text, "Level "));
    o.value = static_cast<int>(numberAfter(value->text, "Value: "));
    const Seen* cost = s.textStarting("Cost ");
    const Seen* up = s.picture("images/botonUpgrade-en.png");
    o.price = cost ? numberAfter(cost->text, "Cost ") : 0;
    o.top = !cost || !up || up->grey();
    // The values are kept for later steps: the cap, for one, is compared with the owned kinds'
    // prices in battle().
    switch (what) {
    case Offer::What::baseLife:
        know_.baseLife = o.value;
        break;
    case Offer::What::dnaStep:
        know_.dnaPerSecond = o.value;
        break;
    case Offer::What::dnaCap:
        know_.dnaCap = o.value;
        break;
    default:
        break;
    }
    return o;
}

// Reads every panel by tapping through it, and gives all the offers or none: one unreadable panel
// yields an empty list, which makes shop() stop. It ends with the DNA cap's panel on show, so
// buy() has to select its own item again.
std::vector<Offer> Campaign::survey() {
    std::vector<Offer> offers;
    Screen s(*d_);
    // The grid of kinds: bought ones show their picture, the others a padlock; the order is the
    // kinds' order, in two rows of five.
    std::vector<const Seen*> icons;
    for (const Seen& seen : s.all()) {
        // The grid lies in the top 200 of the screen, so pictures that reach lower are not icons
        // of it.
        if (seen.kind != engine::NodeKind::image || seen.box.yMax > 200) {
            continue;
        }
        if (seen.picture == "images/Dlocked.png") {
            icons.push_back(&seen);
        }
        for (int n = 1; n <= 10; ++n) {
            if (seen.picture == "images/D" + std::to_string(n) + ".png") {
                icons.push_back(&seen);
            }
        }
    }
    std::sort(icons.begin(), icons.end(), [](const Seen* a, const Seen* b) {
        if (std::abs(a->centre().y - b->centre().y) > 20) {
            return a->centre().y < b->centre().y;
        }
        return a->centre().x < b->centre().x;
    });
    std::vector<Seen> copies;
    for (const Seen* icon : icons) {
        copies.push_back(*icon);
    }
    // An icon's place gives its kind. With three kinds owned and the rest locked, kinds 1 to 3 are
    // read as levels, kind 4 as an unlock, and the loop stops; with the three base upgrades that
    // makes seven offers.
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const bool locked = copies[i].picture == "images/Dlocked.png";
        auto o = readKind(n, copies[i]);
        if (!o) {
            return {};
        }
        offers.push_back(*o);
        if (locked) {
            break; // the kinds after the first locked one cannot be bought yet
        }
    }
    const std::pair<const char*, Offer::What> bases[] = {
        {"images/btnBase.png", Offer::What::baseLife},
        {"images/btnAdnRegen.png", Offer::What::dnaStep},
        {"images/btnAdnMax.png", Offer::What::dnaCap}};
    for (const auto& [button, what] : bases) {
        auto o = readBase(button, what);
        if (!o) {
            return {};
        }
        offers.push_back(*o);
    }
    return offers;
}

// The rules run in order and the first that applies decides: unlock what can be paid, raise a
// short cap, save for an unlock, then take the best score. An empty result means either nothing to
// want or saving up, and shop() ends the visit in both cases.
std::optional<Offer> Campaign::pick(const std::vector<Offer>& offers, long long money) {
    // A new kind first: it is what the next levels are built for.
    for (const Offer& o : offers) {
        if (o.what == Offer::What::unlock) {
            if (o.price <= money) {
                return o;
            }
        }
    }
    int dearest = 0, owned = 0;
    for (const Offer& o : offers) {
        if (o.what == Offer::What::kindLevel) {
            dearest = std::max(dearest, dnaPrice[static_cast<std::size_t>(o.kind)]);
            ++owned;
        }
    }
    // A cap below the dearest kind's price leaves that kind on the bench.
    for (const Offer& o : offers) {
        // With a dearest owned kind of 60 DNA, a cap of 65 is under 70 and is raised before
        // anything else. If it cannot be paid, nothing else is bought either, so that the money
        // goes towards it.
        if (o.what == Offer::What::dnaCap && !o.top && o.value < dearest + 10) {
            return o.price <= money ? std::optional<Offer>(o) : std::nullopt;
        }
    }
    // A kind waiting to be bought is worth saving for, unless the savings are far off.
    for (const Offer& o : offers) {
        // An unlock at 900 is saved for once the balance is 300. At 299 the limit is 897, so the
        // money may go to upgrades instead.
        if (o.what == Offer::What::unlock && o.price > money && o.price <= money * 3) {
            return std::nullopt;
        }
    }
    long long spent = 0;
    for (long long v : dnaShare_) {
        spent += v;
    }
    // The rest by how much stronger it makes the army for each stem cell: the DNA step adds to
    // everything placed, a kind's level only to that kind's share of the DNA, and the base's
    // life is a cushion, worth more after a loss.
    std::optional<Offer> best;
    double bestScore = 0;
    for (const Offer& o : offers) {
        // What is out of reach for now still counts: the best buy may be worth saving for.
        if (o.top || o.price <= 0 || o.what == Offer::What::unlock) {
            continue;
        }
        // Kept at 1 or more because the gains below divide by it.
        const double level = std::max(1, o.level);
        double gain = 0;
        switch (o.what) {
        case Offer::What::kindLevel: {
            const double mine = static_cast<double>(dnaShare_[static_cast<std::size_t>(o.kind)]);
            // The 5 per cent added keeps a kind that was never placed from scoring zero. Of 1000
            // DNA, a kind that took 200 gets 250 / 1050, about 0.24, one that took none about
            // 0.05, and one that took everything exactly 1. Before the first battle all owned
            // kinds share alike.
            const double share = spent > 0 ? (mine + 0.05 * static_cast<double>(spent)) /
                                                 (1.05 * static_cast<double>(spent))
                                           : 1.0 / std::max(1, owned);
            // What the next level adds, guessed from how far the kind has come since level 1
            // (levels add alike); a tenth while that is not known yet.
            const auto& k = know_.kinds[static_cast<std::size_t>(o.kind)];
            double next = 0.1;
            // Life 100 at level 1 and 140 at level 3 means 20 a level, so 160 next; attack 10 and
            // 14 gives 16. The root of (160 * 16) / (140 * 14) is about 1.143, a gain of 0.143. A
            // level above 1 is required because the growth is divided by level - 1.
            if (k.level > 1 && k.firstLife > 0 && k.firstAttack > 0 && k.life > 0 && k.attack > 0) {
                const double l = k.life + static_cast<double>(k.life - k.firstLife) / (k.level - 1);
                const double a =
                    k.attack + static_cast<double>(k.attack - k.firstAttack) / (k.level - 1);
                next = std::sqrt(l * a / (static_cast<double>(k.life) * k.attack)) - 1;
            }
            gain = share * next;
            break;
        }
        case Offer::What::dnaStep:
            // Falls as the step rises: 0.8 at level 1, 0.2 at level 4.
            gain = 0.8 / level;
            break;
        case Offer::What::dnaCap:
            gain = 0.005; // beyond the dearest kind's price, room to save up in battle
            break;
        case Offer::What::baseLife:
            // At level 2 this is 0.1 after a loss and about 0.033 otherwise.
            gain = (lastLost_ ? 0.3 : 0.1) / (level + 1);
            break;
        case Offer::What::unlock:
            break;
        }
        // What can be had now is worth a little more than what has to be saved for.
        const double score = gain / static_cast<double>(o.price) * (o.price <= money ? 1.0 : 0.7);
        // With 100 to spend, a gain of 0.05 for 100 scores 0.0005, and a gain of 0.2 for 200
        // scores 0.001 * 0.7 = 0.0007. The dearer one wins, and the check after the loop then buys
        // nothing and saves. On a tie the earlier offer stays.
        if (score > bestScore) {
            bestScore = score;
            best = o;
        }
    }
    if (best && best->price > money) {
        return std::nullopt; // saving for it
    }
    return best;
}

// Selects the item, presses its button and proves the purchase by the balance. Every false return
// has recorded a failure.
bool Campaign::buy(const Offer& o) {
    const long long before = balance();
    if (o.what == Offer::What::unlock || o.what == Offer::What::kindLevel) {
        Screen s(*d_);
        std::vector<const Seen*> icons;
        for (const Seen& seen : s.all()) {
            // The length limit lets through names up to "images/D10.png", which has exactly 14
            // characters. The padlock's longer name is therefore matched on its own, and must be,
            // or the kind's place in the list would be wrong.
            if (seen.kind == engine::NodeKind::image && seen.box.yMax <= 200 &&
                (seen.picture == "images/Dlocked.png" ||
                 (seen.picture.rfind("images/D", 0) == 0 && seen.picture.size() <= 14 &&
                  seen.picture.find("Boton") == std::string::npos))) {
                icons.push_back(&seen);
            }
        }
        std::sort(icons.begin(), icons.end(), [](const Seen* a, const Seen* b) {
            if (std::abs(a->centre().y - b->centre().y) > 20) {
                return a->centre().y < b->centre().y;
            }
            return a->centre().x < b->centre().x;
        });
        if (o.kind < 1 || static_cast<std::size_t>(o.kind) > icons.size()) {
            fail("kind " + std::to_string(o.kind) + " is not in the grid");
            return false;
        }
        // The buy button acts on the panel on show, so the kind has to be selected first.
        const engine::Point c = icons[static_cast<std::size_t>(o.kind - 1)]->centre();
        d_->tap(c.x, c.y);
        d_->wait(100);
        const std::string button = o.what == Offer::What::unlock ? "images/botonDesbloquear.png"
                                                                 : "images/botonUpgrade-en.png";
        if (!tapPicture(button)) {
            fail("no button to buy kind " + std::to_string(o.kind));
            return false;
        }
    } else {
        const char* picture = o.what == Offer::What::baseLife  ? "images/btnBase.png"
                              : o.what == Offer::What::dnaStep ? "images/btnAdnRegen.png"
                                                               : "images/btnAdnMax.png";
        tapPicture(picture);
        d_->wait(100);
        if (!tapPicture("images/botonUpgrade-en.png")) {
            fail("no button to buy a base upgrade");
            return false;
        }
    }
    // Dialogs raised by the purchase are answered before the balance is compared.
    closeDialogs();
    const long long after = balance();
    // The price must be exactly what the panel showed: 120 less a price of 50 has to leave 70. A
    // tap that bought nothing or something else is caught here.
    if (after != before - o.price) {
        fail("a purchase of " + std::to_string(o.price) + " took the balance from " +
             std::to_string(before) + " to " + std::to_string(after));
        return false;
    }
    return true;
}

// Returns how many things were bought. A failure also ends the visit with the count so far, so the
// caller has to look at the report's failure. Prices and levels change with each purchase, which
// is why every round surveys again.
int Campaign::shop() {
    settle();
    closeDialogs();
    int bought = 0;
    for (int round = 0; round < 60; ++round) {
        std::vector<Offer> offers = survey();
        if (offers.empty()) {
            return bought;
        }
        // Overwritten at every survey, so after the run it tells what the last one found.
        report_.wantsAtEnd =
            std::any_of(offers.begin(), offers.end(), [](const Offer& o) { return !o.top; });
        // Asked only on arrival, before any spending: the figure is whether the balance brought
        // along was enough for something, not whether any was left over.
        if (round == 0) {
            const long long money = balance();
            couldBuy_ = std::any_of(offers.begin(), offers.end(), [money](const Offer& o) {
                return !o.top && o.price > 0 && o.price <= money;
            });
        }
        if (options_.trace) {
            *options_.trace << "  shop, balance " << balance() << ":";
            for (const Offer& o : offers) {
                *options_.trace << " [" << static_cast<int>(o.what) << " k" << o.kind << " L"
                                << o.level << " $" << o.price << (o.top ? " top" : "") << "]";
            }
            *options_.trace << "\n";
        }
        if (!buys()) {
            return bought;
        }
        auto o = pick(offers, balance());
        if (!o || !buy(*o)) {
            return bought;
        }
        ++bought;
    }
    return bought;
}

// ---- A battle ---------------------------------------------------------------------------------

bool Campaign::battle(const Target& target, int purchases) {
    if (!tapPicture("images/imgFlecha.png", true)) {
        fail("the upgrades screen shows no forward arrow");
        return false;
    }
    const std::string level = "nivel" + levelName(target.world, target.level);
    if (!d_->waitUntil([&] { return scene() == level; }, 5 * second)) {
        fail("the forward arrow did not open " + level);
        return false;
    }
    // Taken after shopping, so the difference at the end is what the battle paid, without the
    // purchases.
    const long long before = balance();
    FightPlan plan;
    // The idle player fights without placing a unit.
    plan.places = options_.player != Player::idle;
    plan.trace = options_.trace;
    Fight f = fight(*d_, know_, plan);
    if (!f.failure.empty()) {
        fail(f.failure);
        return false;
    }
    // While levels are still unpassed, the first of them is the one choose() was stuck at, so that
    // level gets the mark and not the one replayed. The mark is set whether the replay was won or
    // lost.
    if (target.replay) {
        // The level that sent the player back here may be tried again after this.
        if (LevelSeen* stuck = firstUnpassed()) {
            stuck->farmed = true;
        }
    }
    LevelSeen& l =
        levels_[static_cast<std::size_t>(target.world)][static_cast<std::size_t>(target.level)];
    ++l.tries;
    if (target.replay) {
        ++l.replays;
    }
    if (f.won) {
        l.lossesInARow = 0;
        l.passed = true;
    } else {
        ++l.losses;
        ++l.lossesInARow;
        // Each new loss takes the mark away, so from the second loss in a row on, the player goes
        // for stem cells between any two tries.
        l.farmed = false;
    }
    lastLost_ = !f.won;
    for (std::size_t n = 0; n < dnaShare_.size(); ++n) {
        // A battle's spending counts in full at first, then by half at each later battle: 800
        // becomes 400, then 200.
        dnaShare_[n] = dnaShare_[n] / 2 + f.dnaByKind[n];
    }
    // Stars, as the win panel lights them once its count is done.
    int stars = l.stars();
    if (f.won) {
        // The panel lights its stars one after another; looking too soon would miss some.
        d_->wait(4 * second);
        Screen s(*d_);
        const bool life = s.picture("images/estrella2b.png") != nullptr;
        const bool units = s.picture("images/estrella3b.png") != nullptr;
        // Stars are only ever added here, so a replay won with fewer of them takes none away.
        // After a loss the line reports those won before.
        l.lifeStar = l.lifeStar || life;
        l.unitsStar = l.unitsStar || units;
        stars = l.stars();
    }
    BattleLine line;
    line.world = target.world;
    line.level = target.level;
    line.won = f.won;
    line.seconds = f.seconds;
    line.units = f.units;
    line.lifeLeft = f.lifeLeft;
    line.stars = stars;
    line.balance = balance();
    line.earned = line.balance - before;
    line.purchases = purchases;
    line.dnaByKind = f.dnaByKind;
    // Records the highest kind owned, and whether any owned kind costs more DNA than the cap
    // allows. Both rest on the survey that shop() makes again after each purchase.
    for (int n = 1; n <= 10; ++n) {
        if (know_.kinds[static_cast<std::size_t>(n)].level > 0) {
            line.kinds = n;
            line.capShort = line.capShort || dnaPrice[static_cast<std::size_t>(n)] > know_.dnaCap;
        }
    }
    report_.battles.push_back(line);
    if (table_) {
        char buffer[160];
        std::snprintf(buffer, sizeof buffer,
                      "%-5s %-4s %6s  units %3d  life %3d%%  stars %d  balance %7lld  bought %d\n",
                      levelName(target.world, target.level).c_str(), f.won ? "won" : "lost",
                      clock(f.seconds).c_str(), f.units, f.lifeLeft, stars, line.balance,
                      purchases);
        *table_ << buffer << std::flush;
    }
    return true;
}

// ---- Choosing the next level ------------------------------------------------------------------

LevelSeen* Campaign::firstUnpassed() {
    for (int w = 1; w <= 3; ++w) {
        for (int n = 1; n <= 10; ++n) {
            LevelSeen& l = levels_[static_cast<std::size_t>(w)][static_cast<std::size_t>(n)];
            if (!l.passed) {
                return &l;
            }
        }
    }
    return nullptr;
}

// Only looks at what is known and changes nothing, which lets play() call it once to pick a battle
// and again on the results panel to see whether the same level comes next.
std::optional<Target> Campaign::choose() {
    auto at = [&](int w, int n) -> LevelSeen& {
        return levels_[static_cast<std::size_t>(w)][static_cast<std::size_t>(n)];
    };
    int stars = 0;
    for (int w = 1; w <= 3; ++w) {
        for (int n = 1; n <= 10; ++n) {
            stars += at(w, n).stars();
        }
    }
    // Maxed takes the first level that lacks a star and has had fewer than three tries. After the
    // third try it moves on, so the run ends by itself.
    if (options_.player == Player::maxed) {
        for (int w = 1; w <= 3; ++w) {
            for (int n = 1; n <= 10; ++n) {
                if (at(w, n).stars() < 3 && at(w, n).tries < 3) {
                    return Target{w, n, at(w, n).passed};
                }
            }
        }
        return std::nullopt;
    }
    std::optional<Target> frontier;
    for (int w = 1; w <= 3 && !frontier; ++w) {
        for (int n = 1; n <= 10; ++n) {
            if (!at(w, n).passed) {
                frontier = Target{w, n, false};
                break;
            }
        }
    }
    if (!frontier) {
        return std::nullopt;
    }
    const LevelSeen& f = at(frontier->world, frontier->level);
    if (f.lossesInARow >= 6 && !buys()) {
        return std::nullopt; // stuck for good: nothing will make the next try any stronger
    }
    // A replay for stars: the passed level that lacks the most of them, the earliest on a tie,
    // the one least replayed first.
    auto forStars = [&](int lastWorld) -> std::optional<Target> {
        std::optional<Target> best;
        double bestScore = 1e9;
        for (int w = 1; w <= lastWorld; ++w) {
            for (int n = 1; n <= 10; ++n) {
                const LevelSeen& l = at(w, n);
                if (!l.passed || l.stars() == 3) {
                    continue;
                }
                // One replay weighs as much as two stars, and the level's place only settles ties.
                // Level 1-3 with one star and no replay scores 2.13 and goes before 1-1 with two
                // stars at 4.11; after a replay it scores 6.13 and goes behind it.
                const double score = l.replays * 4 + l.stars() * 2 + (w * 10 + n) * 0.01;
                if (score < bestScore) {
                    bestScore = score;
                    best = Target{w, n, true};
                }
            }
        }
        return best;
    };
    // A replay for stem cells: among the last three levels passed, the one least replayed; the
    // later a level, the more it pays.
    auto forCells = [&]() -> std::optional<Target> {
        std::vector<Target> passed;
        for (int w = 1; w <= 3; ++w) {
            for (int n = 1; n <= 10; ++n) {
                if (at(w, n).passed) {
                    passed.push_back(Target{w, n, true});
                }
            }
        }
        std::optional<Target> best;
        // With 1-1 to 1-4 passed, this looks at 1-2, 1-3 and 1-4. The comparison lets an equal
        // count replace the earlier choice, so with replays of 1, 0 and 0 it is 1-4.
        for (std::size_t i = passed.size() > 3 ? passed.size() - 3 : 0; i < passed.size(); ++i) {
            const Target& t = passed[i];
            if (!best || at(t.world, t.level).replays <= at(best->world, best->level).replays) {
                best = t;
            }
        }
        return best;
    };
    const int w = frontier->world;
    const int needed = threshold_[static_cast<std::size_t>(w)];
    // An unknown threshold of -1 is never above the star count, so such a world is returned as the
    // frontier and play() goes to look at its card. If no earlier level lacks a star, the empty
    // result ends the run.
    if (frontier->level == 1 && w > 1 && needed > stars) {
        // Short of stars for the next world.
        return forStars(w - 1);
    }
    // With nothing passed yet there is nothing to replay, and the frontier is simply tried again.
    if (f.lossesInARow >= 2 && !f.farmed) {
        if (auto r = forCells()) {
            return r;
        }
    }
    return frontier;
}

// Every early return here has left its reason in the report or ends the run for good; play()
// itself returns nothing, and run() judges what was recorded.
void Campaign::play() {
    if (!d_->waitUntil([&] { return scene() == "escenaHome"; }, 10 * second)) {
        fail("the game never reached home");
        return;
    }
    settle();
    closeDialogs();
    while (static_cast<int>(report_.battles.size()) < battleLimit() && report_.failure.empty()) {
        std::optional<Target> target = choose();
        if (!target) {
            break;
        }
        // A world not yet known to be open is looked at first.
        if (target->level == 1 && target->world > 1 && !target->replay &&
            scene() != "escenaLP" + std::to_string(target->world)) {
            if (!toWorldChoice()) {
                return;
            }
            // Opening the card leaves the world's grid on screen, so reachLevel() carries on from
            // there.
            const Card card = openWorld(target->world);
            if (card == Card::failed) {
                return;
            }
            if (card == Card::locked) {
                // Without a number the next choice would be this same world again, and no battle
                // would be added to end the loop.
                if (threshold_[static_cast<std::size_t>(target->world)] < 0) {
                    fail("a locked world shows no stars to unlock it");
                    return;
                }
                continue; // the choice now knows what the world needs
            }
        }
        // The upgrades screen stands before the level the player last chose, or retried.
        const bool there = scene() == "escenaMejoras" && upgradesFor_ &&
                           upgradesFor_->world == target->world &&
                           upgradesFor_->level == target->level;
        // After Retry the upgrades screen for the same level may already be up. Its scene name
        // does not tell the level, which is why upgradesFor_ is compared too.
        if (!there) {
            if (scene() == "escenaMejoras") {
                toWorldChoice();
            }
            if (!reachLevel(*target)) {
                return;
            }
            upgradesFor_ = *target;
        }
        const int purchases = shop();
        report_.purchases += purchases;
        // Counts only visits that follow a win, so the first visit and those after a loss stay out
        // of the figures.
        if (lastWasWin_) {
            ++report_.winsThenShopped;
            report_.winsThenCouldBuy += couldBuy_ ? 1 : 0;
            report_.winsThenBought += purchases > 0 ? 1 : 0;
        }
        if (!report_.failure.empty() || !battle(*target, purchases)) {
            return;
        }
        const bool won = report_.battles.back().won;
        lastWasWin_ = won;
        // Off the results panel: again at once, or back to the grid.
        std::optional<Target> next = choose();
        const bool again = next && next->world == target->world && next->level == target->level;
        // A win leaves through Next whatever comes after it. A loss uses Retry only when the same
        // level is chosen again, otherwise Menu.
        const std::string button = won ? "Next" : again ? "Retry" : "Menu";
        bool left = false;
        // The button may not answer yet while the panel is still counting, so it is pressed up to
        // twenty times with a wait of up to a second after each. Battle scenes begin with "nivel",
        // and any other name means that the level was left.
        for (int i = 0; i < 20 && !left; ++i) {
            pressText(button);
            left = d_->waitUntil([&] { return scene().rfind("nivel", 0) != 0; }, second);
        }
        if (!left) {
            fail("the results panel's " + button + " did not leave the level");
            return;
        }
        // After Next or Menu an upgrades screen may belong to another level, so the note must not
        // vouch for it.
        if (button != "Retry") {
            upgradesFor_.reset();
        }
        settle(500);
        // Takes in newly opened levels and stars before the next choice.
        if (scene().rfind("escenaLP", 0) == 0) {
            readGrid(target->world);
        }
    }
}

// Fills in the totals and writes a miss if the player did not do as expected. It also runs after a
// failure, with whatever was recorded until then.
void Campaign::checkMark() {
    int passed = 0, stars = 0;
    for (int w = 1; w <= 3; ++w) {
        for (int n = 1; n <= 10; ++n) {
            const LevelSeen& l = levels_[static_cast<std::size_t>(w)][static_cast<std::size_t>(n)];
            passed += l.passed ? 1 : 0;
            stars += l.stars();
        }
    }
    report_.levelsPassed = passed;
    report_.stars = stars;
    // There is no driver if start() threw before building one.
    report_.errors = d_ ? d_->errors() : 0;
    const auto& b = report_.battles;
    // Battles are kept in the order fought, so the first match is the first try. A level never
    // fought counts as lost.
    auto lostFirst = [&](int w, int n) {
        for (const BattleLine& l : b) {
            if (l.world == w && l.level == n) {
                return !l.won;
            }
        }
        return true;
    };
    switch (options_.player) {
    case Player::idle:
        if (b.empty() || b.front().won) {
            report_.miss = "idle did not lose 1-1";
        }
        break;
    case Player::thrifty:
        if (levels_[1][10].passed) {
            report_.miss = "thrifty got through world 1";
        }
        break;
    case Player::maxed: {
        // Thirty levels at three stars each make 90.
        if (stars < 90) {
            report_.miss = "maxed won " + std::to_string(stars) + " stars, not 90";
        }
        for (int w = 1; w <= 3; ++w) {
            for (int n = 1; n <= 10; ++n) {
                if (levels_[static_cast<std::size_t>(w)][static_cast<std::size_t>(n)].tries > 3) {
                    report_.miss = "maxed needed more than three tries at " + levelName(w, n);
                }
            }
        }
        break;
    }
    case Player::steady: {
        // Steady has several marks, and all those missed are collected and joined with "; " so
        // that one run shows them all.
        std::vector<std::string> misses;
        if (lostFirst(1, 1) || lostFirst(1, 2)) {
            misses.push_back("lost 1-1 or 1-2 at the first try");
        }
        if (passed < 30) {
            misses.push_back("passed " + std::to_string(passed) + " of 30 levels");
        }
        if (b.size() > 60) {
            misses.push_back("took " + std::to_string(b.size()) + " battles");
        }
        bool setback = false;
        for (const BattleLine& l : b) {
            const LevelSeen& seen =
                levels_[static_cast<std::size_t>(l.world)][static_cast<std::size_t>(l.level)];
            // A lost battle or a replay in world 2 or 3 is wanted here: a run without either was
            // too easy and counts as a miss.
            setback = setback || (l.world >= 2 && (!l.won || seen.replays > 0));
        }
        if (!setback) {
            misses.push_back("never had to retry or replay in worlds 2 and 3");
        }
        std::vector<double> wins;
        for (const BattleLine& l : b) {
            if (l.won) {
                wins.push_back(l.seconds);
            }
        }
        std::sort(wins.begin(), wins.end());
        // With an even count this takes the upper of the two middle values: of 100, 140, 200 and
        // 260 it is 200. Without a win it is 0, which falls under the lower limit.
        const double median = wins.empty() ? 0 : wins[wins.size() / 2];
        if (median < 90 || median > 300) {
            misses.push_back(std::string("its median win lasted ").append(clock(median)));
        }
        // More than half is required: 10 of 20 is a miss, 11 of 20 is not.
        if (report_.winsThenShopped > 0 &&
            report_.winsThenCouldBuy * 2 <= report_.winsThenShopped) {
            misses.push_back("could buy something after only " +
                             std::to_string(report_.winsThenCouldBuy) + " of " +
                             std::to_string(report_.winsThenShopped) + " wins");
        }
        if (!report_.wantsAtEnd) {
            misses.push_back("had nothing left to want at the end");
        }
        // Kinds never owned give no share and are passed over. Kind 1 is left out.
        for (int n = 2; n <= 10; ++n) {
            if (auto share = fielded(report_, n); share && *share < 0.05) {
                misses.push_back("fielded D" + std::to_string(n) + " for only " +
                                 std::to_string(std::lround(*share * 100)) +
                                 " % of the DNA after buying it");
            }
        }
        if (std::any_of(b.begin(), b.end(), [](const BattleLine& l) { return l.capShort; })) {
            misses.push_back("fought with a kind dearer than its DNA cap");
        }
        for (const std::string& m : misses) {
            report_.miss += (report_.miss.empty() ? "" : "; ") + m;
        }
        break;
    }
    }
}

// An exception becomes the report's failure, so the caller always gets a report. The order at the
// end matters: checkMark() still asks the driver for its error count, and the game is then closed
// before its directory is deleted.
CampaignReport Campaign::run() {
    const auto t0 = std::chrono::steady_clock::now();
    try {
        start();
        if (report_.failure.empty()) {
            play();
        }
    } catch (const std::exception& e) {
        report_.failure = std::string("failed: ") + e.what();
    }
    checkMark();
    d_.reset();
    if (ownData_) {
        // Takes the error instead of letting remove_all throw: a file that cannot be deleted does
        // not spoil the result.
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }
    report_.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return report_;
}

} // namespace

// Tries each player's own name, so the spelling lives only in playerName(). A new player has to be
// added to this list as well; unknown names give nothing.
std::optional<Player> playerNamed(std::string_view name) {
    for (Player p : {Player::steady, Player::idle, Player::thrifty, Player::maxed}) {
        if (playerName(p) == name) {
            return p;
        }
    }
    return std::nullopt;
}

std::string_view playerName(Player player) {
    switch (player) {
    case Player::steady:
        return "steady";
    case Player::idle:
        return "idle";
    case Player::thrifty:
        return "thrifty";
    case Player::maxed:
        return "maxed";
    }
    return "";
}

// The part of all DNA that went to kind n over at most five battles, from the first one fought
// with the kind owned. If those battles spent 600 DNA and 30 went to the kind, it is 0.05. Empty
// if the kind was never owned, 0 if no DNA was spent at all.
std::optional<double> fielded(const CampaignReport& report, int n) {
    const auto& b = report.battles;
    const auto first =
        std::find_if(b.begin(), b.end(), [n](const BattleLine& l) { return l.kinds >= n; });
    if (first == b.end()) {
        return std::nullopt;
    }
    long long mine = 0, all = 0;
    for (auto it = first; it != b.end() && it - first < 5; ++it) {
        mine += it->dnaByKind[static_cast<std::size_t>(n)];
        for (long long v : it->dnaByKind) {
            all += v;
        }
    }
    return all > 0 ? static_cast<double>(mine) / static_cast<double>(all) : 0.0;
}

CampaignReport playCampaign(const CampaignOptions& options, std::ostream* table) {
    return Campaign(options, table).run();
}

// Puts the report into one JSON object, with failure and miss as null when there is nothing to
// tell. The median win follows the same rule as in checkMark(), rounded to whole seconds.
Json summary(const CampaignReport& r) {
    Json j;
    j["player"] = std::string(playerName(r.player));
    j["seed"] = r.seed;
    j["errors"] = r.errors;
    j["levelsPassed"] = r.levelsPassed;
    j["battles"] = r.battles.size();
    j["stars"] = r.stars;
    int losses = 0;
    std::vector<double> wins;
    for (const BattleLine& b : r.battles) {
        losses += b.won ? 0 : 1;
        if (b.won) {
            wins.push_back(b.seconds);
        }
    }
    std::sort(wins.begin(), wins.end());
    j["losses"] = losses;
    j["medianWinSeconds"] = wins.empty() ? 0.0 : std::round(wins[wins.size() / 2]);
    j["purchases"] = r.purchases;
    j["winsThenCouldBuy"] =
        std::to_string(r.winsThenCouldBuy) + " of " + std::to_string(r.winsThenShopped);
    j["winsThenBought"] =
        std::to_string(r.winsThenBought) + " of " + std::to_string(r.winsThenShopped);
    Json shares = Json::object();
    for (int n = 1; n <= 10; ++n) {
        if (auto share = fielded(r, n)) {
            // Rounded to two decimals for reading only. checkMark() compares the exact share, so
            // 0.048 is shown as 0.05 and is still a miss.
            shares["D" + std::to_string(n)] = std::round(*share * 100) / 100;
        }
    }
    j["fielded"] = std::move(shares);
    j["balance"] = r.battles.empty() ? 0 : r.battles.back().balance;
    long long earned = 0;
    for (const BattleLine& b : r.battles) {
        // Adds up what the battles paid; purchases are not taken off, so it can be well above the
        // final balance.
        earned += b.earned;
    }
    j["earned"] = earned;
    j["wallSeconds"] = std::round(r.wallSeconds * 10) / 10;
    j["failure"] = r.failure.empty() ? Json(nullptr) : Json(r.failure);
    j["miss"] = r.miss.empty() ? Json(nullptr) : Json(r.miss);
    return j;
}

// The table's lines appear as battles end, and the JSON follows as one line. The result suits a
// process exit code: 0 if the report is ok, 1 otherwise.
int campaign(const CampaignOptions& options, std::ostream& out) {
    CampaignReport r = playCampaign(options, &out);
    out << summary(r).dump() << '\n' << std::flush;
    return r.ok() ? 0 : 1;
}

} // namespace playtest
