/*
 * Plays the game at random from a seed and ends with a report on standard output and an exit code.
 * A run is a chain of lives, each with a scratch folder of its own, and a life is one or more
 * games started on that folder. The main loop draws a weighted action, plays it through the
 * driver, then looks for logged failures, a request to quit and what play has achieved. Whatever
 * goes wrong becomes one exception holding the place and the command to replay it. Choices come
 * from a single stream of chance, so adding, dropping or reordering a draw changes what a given
 * seed plays.
 */
#include "monkey/monkey.h"

#include "battle/modulo.h"
#include "monkey/common.h"
#include "monkey/last_words.h"
#include "shell/shell.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

namespace playtest {

namespace fs = std::filesystem;

namespace {

// How long a started game may take to show home (the splash takes about three seconds).
constexpr double homeWithinMs = 15000;

bool quiet(Driver& game);

// Visits are counted in run() when the screen differs after a step, frames in step() for the
// screen the action began on. The two are gathered apart, so a screen can hold frames without a
// visit.
struct SceneFigures {
    long long visits = 0, frames = 0;
};

// Ends a run: what went wrong, where, and how to see it again.
struct Failure {
    // The whole line for the reader, with frame, place, last action and replay command already in
    // it.
    std::string what;
};

// Keeps the state that outlives a single game: the chance, the frame count and the tallies. The
// games themselves come and go through startGame(), restart() and newLife().
class Monkey {
public:
    // The chance is derived from the seed alone, so the replay command needs no other record of
    // what was drawn.
    Monkey(const DriverOptions& options, bool trace)
        : base_(options), chance_(options.seed * 7919 + 17), trace_(trace) {}

    int run(long long frames);

private:
    // Frames over the whole run. Whoever ends a game must first add its frames to done_, or the
    // count would fall back and the run would last longer than asked.
    long long total() const { return done_ + (game_ ? game_->frames() : 0); }
    std::string replay() const;
    [[noreturn]] void fail(const std::string& what);

    void newLife();
    void startGame();
    void restart(const std::string& why);
    void enrich();
    void check();
    void observe();
    void step();
    // Notes the action before it is carried out, so that a failure in the middle names it. The
    // tally goes by the first word: "tap 412 300" counts under "tap", and a text without a space
    // counts whole.
    void count(const std::string& action) {
        action_ = action;
        ++actions_[action.substr(0, action.find(' '))];
    }

    void tapSomething();
    void tapAnywhere();
    void drag();
    void pause(double upToMs);
    void jump(const std::string& scene);
    engine::Point anywhere();

    DriverOptions base_;
    Chance chance_;
    bool trace_;
    // Declared before game_, so that on destruction the game goes first and its folder is removed
    // after it.
    std::unique_ptr<ScratchFolder> folder_;
    std::unique_ptr<Driver> game_;
    long long done_ = 0; // frames run by the games that have ended
    std::string action_ = "start";
    std::string scene_;
    bool richLife_ = false;
    int width_ = 960, height_ = 640; // the screen of this life
    long long lives_ = 0, richLives_ = 0, restarts_ = 0, homeProbes_ = 0;
    long long battlesBegun_ = 0, battlesWon_ = 0, battlesLost_ = 0, purchases_ = 0;
    // The battle state and the balance below are those seen at the last observe(), kept to notice
    // a change.
    quenbrill::EstadoBatalla estado_ = quenbrill::EstadoBatalla::ninguno;
    long long balance_ = 0;
    std::map<std::string, long long> actions_;
    // Times by message, so its size is the number of different warnings, which is what the summary
    // gives.
    std::map<std::string, long long> warnings_;
    std::map<std::string, SceneFigures> scenes_;
    std::vector<std::string> sceneNames_;
};

// Gives the frames run so far as the length, so a replay stops about where this run did. Flavour
// and size appear where they differ from google and 960 by 640.
std::string Monkey::replay() const {
    std::ostringstream out;
    out << "playtest monkey --seed " << base_.seed << " --frames " << total();
    if (base_.compi == quenbrill::Compi::apple) {
        out << " --flavour apple";
    }
    // The size asked for, not the one this life has: a replay draws the shapes of later lives
    // again from the seed.
    if (base_.width != 960 || base_.height != 640) {
        out << " --size " << base_.width << "x" << base_.height;
    }
    return out.str();
}

// The game may be absent here, when starting a new one threw after the old one was ended.
void Monkey::fail(const std::string& what) {
    std::ostringstream line;
    line << what << " at frame " << total() << " in "
         << (game_ ? whereAbouts(*game_) : std::string("no game")) << " after '" << action_
         << "'; replay: " << replay();
    throw Failure{line.str()};
}

// Starts a game on the folder in force, which is how a restart meets the saves of the game before
// it, while a new life meets an empty folder.
void Monkey::startGame() {
    DriverOptions options = base_;
    options.width = width_;
    options.height = height_;
    options.data = folder_->path();
    // Each game gets a seed of its own, yet one drawn from the run's chance, so that it comes out
    // the same in a replay.
    options.seed = chance_.between(1, 1'000'000'000);
    game_ = std::make_unique<Driver>(options);
    // Pictures or frames the game asks for and does not have: no failure, but worth a line.
    game_->stage().setWarningHandler([this](const std::string& message) { ++warnings_[message]; });
    if (!waitForHome(*game_, homeWithinMs)) {
        fail("the game did not reach home within 15 s of its start");
    }
    // Filled at the first start and kept for the run. The order matters to replays, since jumps
    // pick from this list by index.
    if (sceneNames_.empty()) {
        // Every screen the game knows, and the thirty levels.
        for (std::string name :
             {"escenaHome", "escenaLevels", "escenaLP1", "escenaLP2", "escenaLP3", "escenaMejoras",
              "escenaOpciones", "escenaTutorial"}) {
            if (game_->stage().scenes.exists(name)) {
                sceneNames_.push_back(name);
            }
        }
        for (int w = 1; w <= 3; ++w) {
            for (int l = 1; l <= 10; ++l) {
                std::string name = "nivel" + std::to_string(w) + "-" + std::to_string(l);
                if (game_->stage().scenes.exists(name)) {
                    sceneNames_.push_back(name);
                }
            }
        }
    }
}

// The old game is checked and its frames are added before it is dropped, as neither can be asked
// of it afterwards. It must also be gone before folder_ is replaced, because that removes the
// folder it saves in.
void Monkey::newLife() {
    if (game_) {
        check();
        done_ += game_->frames();
        game_.reset();
    }
    folder_ = std::make_unique<ScratchFolder>("quenbrill-monkey");
    ++lives_;
    // The first life plays on the screen asked for; later ones on other shapes too, from a
    // phone's long screen to a tablet's square one.
    static constexpr std::array<std::array<int, 2>, 5> shapes{
        {{960, 640}, {1136, 640}, {2436, 1125}, {1024, 768}, {800, 480}}};
    width_ = base_.width;
    height_ = base_.height;
    // The first life skips the draw altogether. The bounds 0 and 4 have to follow the number of
    // shapes.
    if (lives_ > 1 && chance_.odds(0.5)) {
        const auto& shape = shapes[static_cast<std::size_t>(chance_.between(0, 4))];
        width_ = shape[0];
        height_ = shape[1];
    }
    richLife_ = chance_.odds(0.5);
    startGame();
    // The enriched records are saved by the running game, then a restart makes the next one load
    // them, which puts them through the same comparison as other saves.
    if (richLife_) {
        ++richLives_;
        enrich();
        restart("restart on rich progress");
    }
}

void Monkey::enrich() {
    if (!enrichProgress(game_->shell(), chance_)) {
        fail("rich progress could not be saved");
    }
}

// Ends the game and starts another on the same folder, then holds the loaded values against the
// files. Restarts on rich progress and after a quit from home come through here too, and are
// counted with the rest.
void Monkey::restart(const std::string& why) {
    ++restarts_;
    // Tallies under "restart" whatever the reason, then puts the full reason in action_ for a
    // failure line.
    count("restart");
    action_ = why;
    check();
    done_ += game_->frames();
    game_.reset();
    const fs::path documents = documentsOf(folder_->path());
    // Read between the two games: the old one can no longer write, and the new one has not yet had
    // a chance to change the files.
    const SavedFiles files = readSaved(documents);
    startGame();
    std::error_code ec;
    // A file ending in ".damaged" marks a save that was set aside. The error code keeps a missing
    // or unreadable folder from throwing; the loop then simply ends.
    for (fs::directory_iterator it(documents, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".damaged") {
            fail("a restart found its own save damaged (" + it->path().filename().string() + ")");
        }
    }
    if (auto differences = loadedDifferently(files, *game_)) {
        fail("a save did not load back: " + *differences);
    }
}

// Counts how deep play went: battles begun and ended, purchases made.
void Monkey::observe() {
    // There may be no battle module, which counts as the state ninguno. In the branches below m is
    // set, since they need another state than that.
    const quenbrill::Modulo* m = game_->modulo();
    const auto estado = m ? m->estado : quenbrill::EstadoBatalla::ninguno;
    if (estado != estado_) {
        // Counted on the change from presentacion to jugando, so that coming back to play from
        // another state, such as a pause, does not count as a new battle.
        if (estado == quenbrill::EstadoBatalla::jugando &&
            estado_ == quenbrill::EstadoBatalla::presentacion) {
            ++battlesBegun_;
        }
        if (estado == quenbrill::EstadoBatalla::mostrandoMensajeFinal) {
            ++(m->jugadorGano ? battlesWon_ : battlesLost_);
        }
        estado_ = estado;
    }
    // A balance that fell since the last look, on a named screen that is not a level, is taken as
    // one purchase, however many were made in between. From 500 to 300 on "escenaMejoras" adds
    // one; a rise adds none.
    const long long balance = game_->shell().celulasMadre.valor;
    if (balance < balance_ && !game_->stage().scenes.currentName().empty() &&
        game_->stage().scenes.currentName().rfind("nivel", 0) != 0) {
        ++purchases_;
    }
    balance_ = balance;
}

// Needs a running game. It is called after each step and before a game is dropped, so that an
// error logged by the old game is not lost with it.
void Monkey::check() {
    if (game_->errors() > 0) {
        std::string message = latestFailure(*game_);
        fail("unhandled failure" + (message.empty() ? std::string() : ": " + message));
    }
    if (game_->shell().celulasMadre.valor < 0) {
        fail("negative balance " + std::to_string(game_->shell().celulasMadre.valor));
    }
}

engine::Point Monkey::anywhere() {
    const auto& s = game_->stage().screen();
    // Values in braces are evaluated from left to right, so x is drawn before y whatever the
    // compiler.
    return {static_cast<float>(chance_.real(s.left(), s.right())),
            static_cast<float>(chance_.real(s.top(), s.bottom()))};
}

// A player's gap between two gestures: mostly short, now and then a think.
void Monkey::pause(double upToMs) {
    // Four times in ten no wait follows at all, and the next gesture comes straight after.
    if (chance_.odds(0.4)) {
        return;
    }
    game_->wait(chance_.real(0, upToMs));
}

// Whether the game stands where a player could set off for another screen: no change, dialog,
// alert or panel under way. A dialog lives above the screens and would stay over the next one.
bool quiet(Driver& game) {
    const auto& b = game.shell().banderas;
    if (game.stage().scenes.inTransition() || game.stage().alertShowing() || b.estadoEspera ||
        b.estadoMostrandoMensajeBorrar || b.estadoMostrandoMensajeTutorial ||
        b.estadoMostrandoMensaje || b.estadoMostrandoMensajeCM || b.estadoSeleccionarHabilidades ||
        b.estadoMostrandoDescripcion || b.mostrandoPublicidadFullscreen) {
        return false;
    }
    // A removed dialog can still be among the children, so it is passed over.
    for (const auto& child : game.stage().overlay().children()) {
        if (child->name == "dialogo" && !child->removed()) {
            return false;
        }
    }
    return true;
}

// Opens a screen or level from wherever the game stands, as a way there would: only from a quiet
// screen, the screens that go back where they came from are told home, and a battle in play is
// paused first, since play is left only through the pause menu.
void Monkey::jump(const std::string& scene) {
    if (!quiet(*game_)) {
        // Tallied directly, leaving action_ as "open" and the screen's name. The one frame lets
        // the game move on and the run come nearer its end.
        ++actions_["open refused"];
        game_->frame();
        return;
    }
    quenbrill::Modulo* m = game_->modulo();
    if (m && (m->estado == quenbrill::EstadoBatalla::jugando ||
              m->estado == quenbrill::EstadoBatalla::esperandoQueDefensasTerminen)) {
        m->pausar();
        game_->frame();
    }
    engine::SceneParams params;
    if (scene == "escenaOpciones" || scene == "escenaTutorial" || scene == "escenaMejoras") {
        params.set("anterior", "escenaHome");
    }
    game_->shell().cambiarEscena(scene, engine::Transition::fade, params);
    game_->frame();
    // Waits for the name and the end of the transition together, as either alone could hold while
    // the change is still under way. The result is not used: a screen that did not come up in time
    // is no failure here.
    game_->waitUntil(
        [&] {
            auto& scenes = game_->stage().scenes;
            return scenes.currentName() == scene && !scenes.inTransition();
        },
        5000);
}

void Monkey::tapSomething() {
    auto targets = touchTargets(*game_);
    // pick() needs at least one entry: with an empty list it would draw from 0 to -1. The fallback
    // notes its action in the same "tap x y" form, which the double tap in step() relies on.
    if (targets.empty()) {
        tapAnywhere();
        return;
    }
    const TouchTarget& t = chance_.pick(targets);
    const auto x = static_cast<float>(chance_.real(t.area.xMin, t.area.xMax));
    const auto y = static_cast<float>(chance_.real(t.area.yMin, t.area.yMax));
    std::ostringstream what;
    what << "tap " << std::lround(x) << " " << std::lround(y);
    count(what.str());
    game_->tap(x, y);
}

void Monkey::tapAnywhere() {
    engine::Point p = anywhere();
    std::ostringstream what;
    what << "tap " << std::lround(p.x) << " " << std::lround(p.y);
    count(what.str());
    game_->tap(p.x, p.y);
}

void Monkey::drag() {
    // Drawn before it is known whether a target will replace it. About six drags in ten start on
    // something that answers touches, if there is anything.
    engine::Point from = anywhere();
    auto targets = touchTargets(*game_);
    if (!targets.empty() && chance_.odds(0.6)) {
        const TouchTarget& t = chance_.pick(targets);
        from = {static_cast<float>(chance_.real(t.area.xMin, t.area.xMax)),
                static_cast<float>(chance_.real(t.area.yMin, t.area.yMax))};
    }
    const engine::Point to = anywhere();
    const int moves = static_cast<int>(chance_.between(1, 20));
    std::ostringstream what;
    what << "drag " << std::lround(from.x) << " " << std::lround(from.y) << " to "
         << std::lround(to.x) << " " << std::lround(to.y);
    count(what.str());
    game_->down(from.x, from.y);
    // Moves along the straight line in equal parts, each point shaken by up to 3 units either way.
    // With 4 moves f is 0.25, 0.5, 0.75 and 1; the finger is then lifted at the exact end.
    for (int i = 1; i <= moves; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(moves);
        game_->move(from.x + (to.x - from.x) * f + static_cast<float>(chance_.real(-3, 3)),
                    from.y + (to.y - from.y) * f + static_cast<float>(chance_.real(-3, 3)));
    }
    game_->up(to.x, to.y);
}

void Monkey::step() {
    // A level's name alone is not enough: there must also be a module in some battle state. This
    // decides the weights of the long wait and of the nearly lost base.
    const bool battle = game_->modulo() &&
                        game_->modulo()->estado != quenbrill::EstadoBatalla::ninguno &&
                        game_->stage().scenes.currentName().rfind("nivel", 0) == 0;
    // Built anew at each step, because two weights depend on the battle. Weights are relative and
    // need not add up to 100.
    const struct {
        double weight;
        std::function<void()> act;
    } table[] = {
        {46,
         [&] {
             tapSomething();
             pause(1500);
         }},
        {7,
         [&] {
             tapAnywhere();
             pause(1500);
         }},
        // The same place touched twice at once, as an impatient finger does.
        {4,
         [&] {
             tapSomething();
             // Reads the place back from the noted action: "tap 412 300" leaves "412 300", so x is
             // 412 and y is 300. Changing that text's form would break this. The second touch
             // falls on whole numbers, and 0 to 2 frames after the first.
             const std::string first = action_;
             const auto at = first.substr(first.find(' ') + 1);
             const auto space = at.find(' ');
             const float x = std::stof(at.substr(0, space)), y = std::stof(at.substr(space + 1));
             count("double " + at);
             for (long long gap = chance_.between(0, 2); gap > 0; --gap) {
                 game_->frame();
             }
             game_->tap(x, y);
             pause(1000);
         }},
        // The back key and a touch in the same frame.
        {2,
         [&] {
             const engine::Point p = anywhere();
             count("backtap");
             game_->stage().key(engine::Key::back, engine::KeyPhase::down);
             game_->stage().touch(engine::TouchPhase::began, p.x, p.y);
             game_->frame();
             game_->stage().key(engine::Key::back, engine::KeyPhase::up);
             game_->stage().touch(engine::TouchPhase::ended, p.x, p.y);
             game_->frame();
         }},
        {9,
         [&] {
             drag();
             pause(1000);
         }},
        {7,
         [&] {
             count("back");
             game_->back();
             pause(800);
         }},
        {2,
         [&] {
             count("suspend");
             game_->suspend();
         }},
        {3,
         [&] {
             const double ms = chance_.real(100, 4000);
             count("stall " + std::to_string(std::lround(ms)) + " ms");
             game_->stall(ms);
         }},
        {8,
         [&] {
             const double ms = chance_.real(500, 4000);
             count("wait " + std::to_string(std::lround(ms)) + " ms");
             game_->wait(ms);
         }},
        {battle ? 3.0 : 1.0,
         [&] {
             const double ms = chance_.real(5000, 90000);
             count("longwait " + std::to_string(std::lround(ms)) + " ms");
             game_->wait(ms);
         }},
        {1.2,
         [&] {
             const std::string& scene = chance_.pick(sceneNames_);
             count("open " + scene);
             jump(scene);
         }},
        // Battles end sooner with a base nearly down, so that the end panels are met often.
        {battle ? 1.5 : 0.0,
         [&] {
             const std::string base = chance_.odds(0.6) ? "baseVirus" : "baseDefensa";
             const int left = static_cast<int>(chance_.between(0, 1));
             count("life " + base + " " + std::to_string(left));
             game_->life(base, left);
         }},
        {0.25, [&] { restart("restart"); }},
        {0.3,
         [&] {
             ++homeProbes_;
             count("leadhome");
             if (auto why = leadHome(*game_)) {
                 fail("no way home: " + *why);
             }
         }},
        {0.1,
         [&] {
             count("newlife");
             newLife();
         }},
    };
    double sum = 0;
    for (const auto& row : table) {
        sum += row.weight;
    }
    // Walks down the table, taking off each weight passed: with r at 50, the first row's 46 leaves
    // 4, which is below 7, so the second row acts. A row of weight 0 is passed over, and the last
    // row takes what rounding may leave at the end.
    double r = chance_.real(0, sum);
    for (const auto& row : table) {
        if (r < row.weight || &row == &table[std::size(table) - 1]) {
            // Frame and screen are noted before acting, since the action may change the screen or
            // replace the game. total() runs on across games, so the difference below holds even
            // then.
            const long long before = total();
            const std::string scene = game_->stage().scenes.currentName();
            row.act();
            if (trace_) {
                std::fprintf(stderr, "%lld %s: %s\n", before, whereAbouts(*game_).c_str(),
                             action_.c_str());
            }
            scenes_[scene].frames += total() - before;
            break;
        }
        r -= row.weight;
    }
}

// Returns 0 for a run without failure and 1 otherwise. The report is printed in both cases, with
// the figures gathered up to the failure.
int Monkey::run(long long frames) {
    // For a crash, which no catch below would see. It speaks from the members as they stand at
    // that moment.
    LastWords lastWords([this] {
        return "the run stopped at frame " + std::to_string(total()) + " after '" + action_ +
               "'; replay: " + replay();
    });
    std::string failure;
    try {
        newLife();
        // The limit is looked at between steps, so a long wait begun just under it is played out
        // and the total can pass it.
        while (total() < frames) {
            try {
                // A Failure goes through untouched, as it already says where and how. Other
                // exceptions out of the game are turned into one here, so that they too carry the
                // frame and the replay command.
                step();
            } catch (const Failure&) {
                throw;
            } catch (const std::exception& e) {
                fail(std::string("the game threw: ") + e.what());
            }
            check();
            // Leaving from home is something a player may do, so it is no failure but a chance to
            // test loading.
            if (game_->headless().system().quitRequested()) {
                restart("the game was closed from home");
            }
            // Compared after the step, so a screen entered and left within one step gets no visit.
            const std::string now = game_->stage().scenes.currentName();
            if (now != scene_) {
                scene_ = now;
                ++scenes_[now].visits;
            }
            observe();
        }
        // A run that got this far must still find its way home from wherever the last step left
        // the game.
        ++homeProbes_;
        if (auto why = leadHome(*game_)) {
            fail("no way home: " + *why);
        }
        check();
    } catch (const Failure& f) {
        failure = f.what;
    }

    std::printf("%-16s %8s %10s\n", "screen", "visits", "frames");
    for (const auto& [name, figures] : scenes_) {
        // Steps begun while no screen had a name are left out of the table.
        if (!name.empty()) {
            std::printf("%-16s %8lld %10lld\n", name.c_str(), figures.visits, figures.frames);
        }
    }
    std::printf("\n%-16s %8s\n", "action", "times");
    for (const auto& [name, times] : actions_) {
        std::printf("%-16s %8lld\n", name.c_str(), times);
    }
    std::printf("\nframes %lld, lives %lld (%lld on rich progress), restarts %lld, "
                "ways home tried %lld\n",
                total(), lives_, richLives_, restarts_, homeProbes_);
    std::printf("battles begun %lld, won %lld, lost %lld; purchases %lld\n", battlesBegun_,
                battlesWon_, battlesLost_, purchases_);
    for (const auto& [message, times] : warnings_) {
        std::printf("warned %lld times: %s\n", times, message.c_str());
    }
    // The last line on standard output is this summary as JSON, for other programs to read; the
    // failure text is also written to the error stream.
    Json summary;
    summary["frames"] = total();
    summary["seed"] = base_.seed;
    summary["flavour"] = base_.compi == quenbrill::Compi::apple ? "apple" : "google";
    summary["lives"] = lives_;
    summary["restarts"] = restarts_;
    summary["waysHome"] = homeProbes_;
    summary["battles"] = battlesBegun_;
    summary["won"] = battlesWon_;
    summary["lost"] = battlesLost_;
    summary["purchases"] = purchases_;
    summary["warnings"] = static_cast<long long>(warnings_.size());
    // The last game's errors are enough: those before it passed check() with none before they were
    // dropped.
    summary["errors"] = game_ ? game_->errors() : 0;
    summary["failure"] = failure.empty() ? Json(nullptr) : Json(failure);
    std::printf("%s\n", summary.dump().c_str());
    std::fflush(stdout);
    game_.reset();
    if (!failure.empty()) {
        std::fprintf(stderr, "monkey: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int monkey(const DriverOptions& options, long long frames, bool trace) {
    Monkey m(options, trace);
    return m.run(frames);
}

} // namespace playtest
