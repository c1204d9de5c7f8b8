#include "bench/bench.h"

#include "battle/bases.h"
#include "battle/modulo.h"
#include "battle/tablas.h"
#include "battle/unidad.h"
#include "monkey/common.h"
#include "platform/fonts.h"
#include "platform/renderer.h"
#include "shell/shell.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <vector>

namespace playtest {

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Timing {
    double mean = 0, p99 = 0, worst = 0, within16 = 0;
    double units = 0; // on the field, on average over the timed frames
};

Timing summarise(std::vector<double> ms, double units) {
    Timing t;
    if (ms.empty()) {
        return t;
    }
    t.mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    t.within16 = static_cast<double>(
                     std::count_if(ms.begin(), ms.end(), [](double v) { return v <= 16.0; })) /
                 static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    t.p99 = ms[std::min(ms.size() - 1,
                        static_cast<std::size_t>(0.99 * static_cast<double>(ms.size())))];
    t.worst = ms.back();
    t.units = units;
    return t;
}

// A battle held at a number of units: half defenders, half viruses, spread over the four lanes
// and made up again as they fall, with bases that cannot fall.
class Battle {
public:
    Battle(const DriverOptions& options, const std::string& level, int units)
        : game_(std::make_unique<Driver>(options)), units_(units) {
        if (!waitForHome(*game_, 15000)) {
            throw std::runtime_error("the game did not reach home");
        }
        if (auto refused = game_->open(level).refused) {
            throw std::runtime_error(*refused);
        }
        const auto& screen = game_->stage().screen();
        game_->waitUntil(
            [&] {
                return game_->modulo() &&
                       game_->modulo()->estado == quenbrill::EstadoBatalla::presentacion;
            },
            5000);
        game_->wait(1000);
        game_->tap(screen.centerX(), screen.centerY());
        game_->wait(500);
        quenbrill::Modulo& m = *game_->modulo();
        if (m.estado != quenbrill::EstadoBatalla::jugando) {
            throw std::runtime_error("the battle did not begin");
        }
        // Every kind on the field, so that every skill and shot takes its share.
        std::vector<int> codes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        m.cargaClases(codes);
        for (int code : codes) {
            if (m.tablas().virusDeCodigo(code)) {
                virusCodes_.push_back(code);
            }
        }
        for (int n = 1; n <= 10; ++n) {
            if (!m.tipoDefensa(n)) {
                m.cargarTipoDefensa(n);
            }
            if (m.tipoDefensa(n)) {
                defenderKinds_.push_back(n);
            }
        }
        holdBases();
        makeUp();
        // Let the two armies meet before anything is timed.
        for (int i = 0; i < 150; ++i) {
            step();
        }
    }

    Driver& game() { return *game_; }

    int onField() const {
        quenbrill::Modulo& m = *game_->modulo();
        int n = 0;
        for (std::size_t lane = 0; lane < 4; ++lane) {
            n += static_cast<int>(m._defensas[lane].size() + m._virus[lane].size());
        }
        return n;
    }

    // Makes up the armies, untimed, then runs one frame, timed.
    double step() {
        makeUp();
        holdBases();
        const auto start = Clock::now();
        game_->frame();
        return since(start);
    }

private:
    void holdBases() {
        quenbrill::Modulo& m = *game_->modulo();
        for (quenbrill::Base* base : {static_cast<quenbrill::Base*>(m.baseVirus.get()),
                                      static_cast<quenbrill::Base*>(m.baseDefensa.get())}) {
            if (base) {
                base->vida = 1e12;
            }
        }
    }

    void makeUp() {
        quenbrill::Modulo& m = *game_->modulo();
        int defenders = 0, viruses = 0;
        for (std::size_t lane = 0; lane < 4; ++lane) {
            defenders += static_cast<int>(m._defensas[lane].size());
            viruses += static_cast<int>(m._virus[lane].size());
        }
        for (; defenders < units_ / 2 && !defenderKinds_.empty(); ++defenders) {
            const int lane = next_++ % 4 + 1;
            const int kind =
                defenderKinds_[static_cast<std::size_t>(next_) % defenderKinds_.size()];
            quenbrill::UnidadPtr u = m.tipoDefensa(kind)->nuevo(m, lane);
            m._defensas[static_cast<std::size_t>(lane - 1)].push_back(u);
            m.insertarInstanciaEnLinea(*u, lane);
        }
        for (; viruses < units_ - units_ / 2 && !virusCodes_.empty(); ++viruses) {
            const int lane = next_++ % 4 + 1;
            m.agregarNuevoVirus(lane,
                                virusCodes_[static_cast<std::size_t>(next_) % virusCodes_.size()]);
        }
    }

    std::unique_ptr<Driver> game_;
    int units_;
    int next_ = 0;
    std::vector<int> virusCodes_;
    std::vector<int> defenderKinds_;
};

Timing timeUpdate(const DriverOptions& options, const BenchOptions& bench, int units) {
    Battle battle(options, bench.level, units);
    std::vector<double> ms;
    double seen = 0;
    for (int i = 0; i < bench.frames; ++i) {
        ms.push_back(battle.step());
        seen += battle.onField();
    }
    if (battle.game().errors() > 0) {
        throw std::runtime_error("the battle met an unhandled failure: " +
                                 latestFailure(battle.game()));
    }
    return summarise(std::move(ms), seen / bench.frames);
}

// A real window through SDL's accelerated renderer (Mesa's OpenGL on a machine without a graphics
// card), drawing the headless game's display tree as the game's own window does.
class Screen {
public:
    Screen(int width, int height, const std::filesystem::path& assets) : fonts_(assets) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(std::string("no window: ") + SDL_GetError());
        }
        window_ = SDL_CreateWindow("Quenbrill bench", SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, width, height, 0);
        if (!window_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error(std::string("no window: ") + SDL_GetError());
        }
        // Without waiting for the screen's refresh: the time a frame takes is the figure.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) {
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error(std::string("no accelerated renderer: ") + SDL_GetError());
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        name_ = std::string(SDL_GetCurrentVideoDriver()) + ", " + (info.name ? info.name : "?");
        // Which OpenGL draws, when it is OpenGL: Mesa's software rasteriser on this kind of
        // machine.
        using GetString = const unsigned char* (*)(unsigned int);
        if (name_.find("opengl") != std::string::npos) {
            if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
                constexpr unsigned int glRenderer = 0x1F01;
                if (const unsigned char* r = get(glRenderer)) {
                    name_ += std::string(", ") + reinterpret_cast<const char*>(r);
                }
            }
        }
        draw_ = std::make_unique<platform::Renderer>(renderer_, assets, fonts_);
    }
    ~Screen() {
        draw_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const std::string& name() const { return name_; }

    void show(engine::Stage& stage) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        int pw = 1, ph = 1;
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        draw_->draw(*stage.root(), platform::viewFor(stage.screen(), pw, ph));
        SDL_RenderPresent(renderer_);
    }

private:
    platform::Fonts fonts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<platform::Renderer> draw_;
    std::string name_;
};

struct DrawTiming {
    Timing whole;
    double updateMean = 0;
    std::string screen;
};

std::optional<DrawTiming> timeDrawing(const DriverOptions& options, const BenchOptions& bench,
                                      std::string& why) {
    try {
        Battle battle(options, bench.level, 200);
        Screen screen(options.width, options.height, options.assets);
        // The pictures and texts are loaded on their first drawing; that is not a frame's work.
        for (int i = 0; i < 60; ++i) {
            battle.step();
            screen.show(battle.game().stage());
        }
        std::vector<double> whole;
        double update = 0, seen = 0;
        for (int i = 0; i < bench.frames * 3; ++i) {
            const auto start = Clock::now();
            update += battle.step();
            screen.show(battle.game().stage());
            whole.push_back(since(start));
            seen += battle.onField();
        }
        DrawTiming t;
        t.whole = summarise(std::move(whole), seen / (bench.frames * 3));
        t.updateMean = update / (bench.frames * 3);
        t.screen = screen.name();
        return t;
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}

struct WayStep {
    std::string name, what; // what to touch: a text, or a node's name; empty for the middle
    double settleMs;
};

// The way from home into level 1-1 and back through the pause menu, as a new player takes it.
std::vector<WayStep> wayIntoABattle(quenbrill::Shell& shell) {
    return {
        {"play", shell.textoMulti("Jugar"), 1500},
        {"noTutorial", shell.textoMulti("noTutorial"), 1000},
        {"world1", "tarjeta1", 1500},
        {"level1", "nivel1", 1500},
        // The first visit to the upgrades shows the first defender's description.
        {"closeDescription", "boton:images/botonCerrarHabilidades.png", 1000},
        {"forward", "flechaAdelante", 4000},
        {"goals", "", 1000},
        {"pause", "pause", 1000},
        {"menu", shell.textoMulti("Menú"), 1000},
        {"accept", shell.textoMulti("Aceptar"), 2000},
    };
}

std::optional<engine::Point> centreOf(Driver& game, const std::string& what) {
    if (what.empty()) {
        const auto& screen = game.stage().screen();
        return engine::Point{screen.centerX(), screen.centerY()};
    }
    engine::Node* node = game.find([&](const engine::Node& n) {
        if (n.kind() == engine::NodeKind::text) {
            return static_cast<const engine::Text&>(n).text() == what;
        }
        return n.name == what;
    });
    if (!node) {
        return std::nullopt;
    }
    const auto b = node->contentBounds();
    return engine::Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Where the way from home into a battle and back lies on this screen: what to touch at each
// step, in window pixels, for a script that plays the real game by mouse.
int points(const DriverOptions& options) {
    Driver game(options);
    if (!waitForHome(game, 15000)) {
        std::fprintf(stderr, "playtest: the game did not reach home\n");
        return 1;
    }
    const auto& view = game.headless().view();
    for (const auto& step : wayIntoABattle(game.shell())) {
        std::optional<engine::Point> p = centreOf(game, step.what);
        if (!p) {
            std::fprintf(stderr, "playtest: no '%s' on %s\n", step.what.c_str(),
                         game.stage().scenes.currentName().c_str());
            return 1;
        }
        const engine::Point px = view.toPixels(*p);
        std::printf("%s %d %d %s\n", step.name.c_str(), static_cast<int>(px.x),
                    static_cast<int>(px.y), game.stage().scenes.currentName().c_str());
        game.tap(p->x, p->y);
        game.wait(step.settleMs);
    }
    if (!atHome(game)) {
        std::fprintf(stderr, "playtest: the way ended on %s, not home\n",
                     whereAbouts(game).c_str());
        return 1;
    }
    return 0;
}

// The longest frame on the way into a battle and back, drawn in a real window: the screens'
// first drawings load their pictures, and a level's start builds the whole battle.
struct Hitch {
    double whole = 0, update = 0, draw = 0;
    std::string where;
};

std::optional<Hitch> timeTheWay(const DriverOptions& options, std::string& why) {
    try {
        Driver game(options);
        Screen screen(options.width, options.height, options.assets);
        Hitch worst;
        auto frame = [&](const std::string& where) {
            const auto start = Clock::now();
            game.frame();
            const double update = since(start);
            screen.show(game.stage());
            const double whole = since(start);
            if (whole > worst.whole) {
                worst = {whole, update, whole - update, where};
            }
        };
        auto run = [&](double ms, const std::string& where) {
            for (double t = 0; t < ms; t += Driver::msPerFrame) {
                frame(where);
            }
        };
        run(4000, "the start");
        for (const auto& step : wayIntoABattle(game.shell())) {
            std::optional<engine::Point> p = centreOf(game, step.what);
            if (!p) {
                why = "no '" + step.what + "' on " + game.stage().scenes.currentName();
                return std::nullopt;
            }
            game.stage().touch(engine::TouchPhase::began, p->x, p->y);
            frame("after " + step.name);
            game.stage().touch(engine::TouchPhase::ended, p->x, p->y);
            run(step.settleMs, "after " + step.name);
        }
        return worst;
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}

} // namespace

int bench(const DriverOptions& options, const BenchOptions& bench) {
    if (bench.points) {
        return points(options);
    }
    Json summary;
    int errors = 0;
    std::printf("battle update, headless, %d frames each\n", bench.frames);
    std::printf("%8s %10s %12s %10s %10s\n", "units", "on field", "mean ms", "p99 ms", "worst ms");
    Json update = Json::object();
    for (int units : {100, 200, 400, 800}) {
        try {
            const Timing t = timeUpdate(options, bench, units);
            std::printf("%8d %10.0f %12.4f %10.4f %10.4f\n", units, t.units, t.mean, t.p99,
                        t.worst);
            update[std::to_string(units)] = {
                {"meanMs", t.mean}, {"p99Ms", t.p99}, {"units", t.units}};
        } catch (const std::exception& e) {
            std::printf("%8d  failed: %s\n", units, e.what());
            ++errors;
        }
    }
    summary["update"] = update;
    if (bench.draw) {
        std::string why;
        if (auto d = timeDrawing(options, bench, why)) {
            std::printf("\nupdate and drawing, 200 units, %dx%d (%s), %d frames\n", options.width,
                        options.height, d->screen.c_str(), bench.frames * 3);
            std::printf("mean %.2f ms (update %.3f ms), p99 %.2f ms, worst %.2f ms, "
                        "%.1f %% within 16 ms\n",
                        d->whole.mean, d->updateMean, d->whole.p99, d->whole.worst,
                        100 * d->whole.within16);
            summary["draw"] = {{"screen", d->screen},
                               {"meanMs", d->whole.mean},
                               {"p99Ms", d->whole.p99},
                               {"worstMs", d->whole.worst},
                               {"within16", d->whole.within16}};
            if (auto h = timeTheWay(options, why)) {
                std::printf("the way from home into 1-1 and back, drawn: longest frame %.0f ms "
                            "(update %.0f, drawing %.0f), %s\n",
                            h->whole, h->update, h->draw, h->where.c_str());
                summary["way"] = {{"longestMs", h->whole},
                                  {"updateMs", h->update},
                                  {"drawMs", h->draw},
                                  {"where", h->where}};
            } else {
                std::printf("the way into a battle: not timed (%s)\n", why.c_str());
            }
        } else {
            std::printf("\nupdate and drawing: not timed (%s)\n", why.c_str());
            summary["draw"] = nullptr;
        }
    }
    summary["errors"] = errors;
    std::printf("%s\n", summary.dump().c_str());
    return errors ? 1 : 0;
}

} // namespace playtest
