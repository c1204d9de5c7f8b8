/*
 * Measures how long the game's frames take and prints tables followed by a JSON summary. The
 * update is timed headless at four army sizes. When drawing is asked for, crowds are also timed in
 * a window against a bare loop of quads, and then the longest frame on the way from home into a
 * level and back is sought. Battle drives the game and keeps its armies full, Screen owns the
 * window, and the timing functions join the two and reduce the samples to percentiles. A separate
 * mode only prints where that way has to be touched.
 */
#include "bench/bench.h"

#include "battle/bases.h"
#include "battle/modulo.h"
#include "battle/tablas.h"
#include "battle/unidad.h"
#include "monkey/common.h"
#include "platform/assets.h"
#include "platform/fonts.h"
#include "platform/renderer.h"
#include "shell/shell.h"

#include <SDL.h>
#include <SDL_image.h>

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

// Gives fractional milliseconds. The steady clock never runs backwards, so a change of the
// system's time cannot spoil a sample.
double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Timing {
    // The first three are in milliseconds; within16 is the share of frames, from 0 to 1, that took
    // 16 ms or less.
    double mean = 0, p99 = 0, worst = 0, within16 = 0;
    double units = 0; // on the field, on average over the timed frames
};

// Takes the samples by value because it sorts them. With no samples every figure stays 0, units
// included.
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
    // The index is rounded down: 1000 samples give index 990, with nine slower frames above it.
    // With 100 samples or fewer it is the last index, so p99 equals the worst frame.
    t.p99 = ms[std::min(ms.size() - 1,
                        static_cast<std::size_t>(0.99 * static_cast<double>(ms.size())))];
    t.worst = ms.back();
    t.units = units;
    return t;
}

struct Percentiles {
    double median = 0, p95 = 0, p99 = 0;
};

Percentiles percentiles(std::vector<double> v) {
    Percentiles p;
    if (v.empty()) {
        return p;
    }
    std::sort(v.begin(), v.end());
    // Picks an actual sample and does not interpolate. For four samples the median is index 2, the
    // upper of the middle two.
    auto at = [&](double q) {
        return v[std::min(v.size() - 1,
                          static_cast<std::size_t>(q * static_cast<double>(v.size())))];
    };
    p.median = at(0.5);
    p.p95 = at(0.95);
    p.p99 = at(0.99);
    return p;
}

// A battle held at a number of units: half defenders, half viruses, spread over the four lanes
// and made up again as they fall, with bases that cannot fall.
class Battle {
public:
    // Plays from home into the level and returns only once the battle is running and the armies
    // have met. Each stage that fails throws, so a Battle that exists is ready to be timed.
    Battle(const DriverOptions& options, const std::string& level, int units)
        : game_(std::make_unique<Driver>(options)), units_(units) {
        if (!waitForHome(*game_, 15000)) {
            throw std::runtime_error("the game did not reach home");
        }
        if (auto refused = game_->open(level).refused) {
            throw std::runtime_error(*refused);
        }
        const auto& screen = game_->stage().screen();
        // The outcome of this wait is not looked at here; a battle that never got going is caught
        // by the state check after the tap.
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
        // Only codes that have a virus are kept, since makeUp draws from this list without asking
        // again. The defender kinds below are filtered in the same way.
        for (int code : codes) {
            if (m.tablas().virusDeCodigo(code)) {
                virusCodes_.push_back(code);
            }
        }
        for (int n = 1; n <= 10; ++n) {
            if (m.tipoDefensa(n)) {
                m.cargarTipoDefensa(n);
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

    // Counts what the lanes hold, with or without a sprite and wherever the field is scrolled, so
    // it can exceed what onScreen gives.
    int onField() const {
        quenbrill::Modulo& m = *game_->modulo();
        int n = 0;
        for (std::size_t lane = 0; lane < 4; ++lane) {
            n += static_cast<int>(m._defensas[lane].size() + m._virus[lane].size());
        }
        return n;
    }

    // The units whose sprites show on the screen.
    std::vector<const quenbrill::Unidad*> onScreen() const {
        quenbrill::Modulo& m = *game_->modulo();
        const auto& screen = game_->stage().screen();
        std::vector<const quenbrill::Unidad*> seen;
        for (std::size_t lane = 0; lane < 4; ++lane) {
            for (const auto* list : {&m._defensas[lane], &m._virus[lane]}) {
                for (const auto& u : *list) {
                    if (!u->sprite) {
                        continue;
                    }
                    const engine::Bounds b = u->sprite->contentBounds();
                    // The comparisons are strict: a sprite that merely touches the screen's edge
                    // is left out.
                    if (b.xMax > screen.left() && b.xMin < screen.right() &&
                        b.yMax > screen.top() && b.yMin < screen.bottom()) {
                        seen.push_back(u.get());
                    }
                }
            }
        }
        return seen;
    }

    // Scrolls the field to the stretch of the screen's width that holds the most units.
    void faceTheCrowd() {
        quenbrill::Modulo& m = *game_->modulo();
        const float width = game_->stage().screen().actualWidth;
        std::vector<float> xs;
        for (std::size_t lane = 0; lane < 4; ++lane) {
            for (const auto* list : {&m._defensas[lane], &m._virus[lane]}) {
                for (const auto& u : *list) {
                    xs.push_back(u->centroX());
                }
            }
        }
        std::sort(xs.begin(), xs.end());
        float best = 0;
        std::size_t most = 0;
        // A window slides over the sorted positions, and j never moves back. With a width of 100
        // and units at 0, 50, 90, 120 and 140, the start at 0 holds three and the start at 50
        // holds four, so best becomes 50. On a tie the leftmost stretch stays.
        for (std::size_t i = 0, j = 0; i < xs.size(); ++i) {
            while (j < xs.size() && xs[j] < xs[i] + width) {
                ++j;
            }
            if (j - i > most) {
                most = j - i;
                best = xs[i];
            }
        }
        // Centres the group itself when it is narrower than the screen. In the example above the
        // group is 90 wide and its middle is 95, so the field moves to left + 50 - 95. With no
        // units both values are 0.
        const float lastWidth = xs.empty() ? 0 : std::min(width, xs.back() - best);
        m.moverCampo(game_->stage().screen().left() + width / 2 - (best + lastWidth / 2));
    }

    // Makes up the armies, untimed, then runs one frame, timed.
    double step() {
        // The losses of the last frame are replaced before the clock starts, so each timed frame
        // begins with full armies and bases.
        makeUp();
        holdBases();
        const auto start = Clock::now();
        game_->frame();
        return since(start);
    }

private:
    // Called before each frame, so damage to a base never adds up over frames. A base that is not
    // there is passed over.
    void holdBases() {
        quenbrill::Modulo& m = *game_->modulo();
        for (quenbrill::Base* base : {static_cast<quenbrill::Base*>(m.baseVirus.get()),
                                      static_cast<quenbrill::Base*>(m.baseDefensa.get())}) {
            if (base) {
                base->vida = 1e12;
            }
        }
    }

    // Tops up each side to its share and never removes units. An odd number gives the extra one to
    // the viruses: 101 units mean 50 defenders and 51 viruses. A side with no known kinds is
    // skipped, which also avoids a remainder by zero.
    void makeUp() {
        quenbrill::Modulo& m = *game_->modulo();
        int defenders = 0, viruses = 0;
        for (std::size_t lane = 0; lane < 4; ++lane) {
            defenders += static_cast<int>(m._defensas[lane].size());
            viruses += static_cast<int>(m._virus[lane].size());
        }
        for (; defenders < units_ / 2 && !defenderKinds_.empty(); ++defenders) {
            // Both sides share one counter, which is raised between choosing the lane and choosing
            // the kind. From 0 the first unit gets lane 1 and the kind at index 1. Lanes are
            // numbered from 1, while the arrays that hold them start at 0.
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
        // Counted after the frame, so units that fell during it are already missing from the
        // average.
        seen += battle.onField();
    }
    // Checked once the loop is over: a battle that met a failure gives no figures at all, and the
    // caller reports the size as failed.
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
    // A constructor that throws never reaches the destructor, so the early failures undo by hand
    // what was already set up, in reverse order.
    Screen(int width, int height, const std::filesystem::path& assets)
        : assets_(assets), fonts_(assets) {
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
        // The driver's name is searched for a part, so the OpenGL ES drivers match as well. The
        // function is looked up at run time, after the renderer has been made, because glGetString
        // needs a current context.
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
    // draw_ was built on renderer_ and would otherwise go only after this body, so it is reset by
    // hand first. The textures also belong to the renderer and are destroyed before it.
    ~Screen() {
        for (SDL_Texture* t : {background_, sprites_}) {
            if (t) {
                SDL_DestroyTexture(t);
            }
        }
        draw_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A copy would destroy the same window and renderer a second time.
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const std::string& name() const { return name_; }

    platform::DrawStats show(engine::Stage& stage) {
        SDL_Event event;
        // The events are drained and dropped, which keeps the window responsive to the desktop;
        // nothing in them steers the bench.
        while (SDL_PollEvent(&event)) {
        }
        draw_->draw(*stage.root(), view(stage));
        SDL_RenderPresent(renderer_);
        return draw_->stats();
    }

    // The bare loop: the world's background over the whole view, then one quad from one
    // texture, alpha-blended, in the place of each unit's sprite. Gives the pixels it filled.
    double bare(const std::vector<const quenbrill::Unidad*>& units, engine::Stage& stage) {
        if (!background_) {
            // The character at index 5 of the scene's name is read as one digit, so a '3' there
            // loads images/fondo3.png. Both textures are kept from the first call on, so later
            // calls use the same background and scale.
            const int world = stage.scenes.currentName()[5] - '0';
            const float scale = view(stage).scale;
            background_ = load("images/fondo" + std::to_string(world) + ".png", scale);
            sprites_ = load("images/virus1s.png", scale);
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        const platform::View v = view(stage);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_FRect whole{v.left, v.top, v.width, v.height};
        SDL_RenderCopyF(renderer_, background_, nullptr, &whole);
        int pw = 1, ph = 1;
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        // The clear, then the background, as the game's count has them.
        double pixels = static_cast<double>(pw) * ph + static_cast<double>(v.width) * v.height;
        // The first frame of the sheet: 55 x 44 units inside a one-unit border, at 2x.
        const SDL_Rect frame{2, 2, 110, 88};
        for (const quenbrill::Unidad* u : units) {
            const engine::Bounds b = u->sprite->contentBounds();
            const engine::Point p0 = v.toPixels({b.xMin, b.yMin});
            const engine::Point p1 = v.toPixels({b.xMax, b.yMax});
            const SDL_FRect to{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
            SDL_RenderCopyF(renderer_, sprites_, &frame, &to);
            // Each quad counts in full, even where it overlaps another or reaches past the window,
            // so this is the fill asked for and not the area covered.
            pixels += static_cast<double>(to.w) * to.h;
        }
        SDL_RenderPresent(renderer_);
        return pixels;
    }

    // Writes what was last drawn, before it is presented again.
    void save(const std::filesystem::path& file) {
        int pw = 1, ph = 1;
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        // If the surface or the read fails, no file is written and nothing is reported. Freeing a
        // null surface does nothing.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32);
        if (s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels,
                                      s->pitch) == 0) {
            IMG_SavePNG(s, file.c_str());
        }
        SDL_FreeSurface(s);
    }

private:
    // Worked out afresh from the renderer's output size in pixels, so the game's drawing and the
    // bare loop place things by the same mapping.
    platform::View view(engine::Stage& stage) const {
        int pw = 1, ph = 1;
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        return platform::viewFor(stage.screen(), pw, ph);
    }
    SDL_Texture* load(const std::string& path, float scale) {
        SDL_Texture* t =
            IMG_LoadTexture(renderer_, platform::pictureFile(assets_, path, scale).c_str());
        if (!t) {
            throw std::runtime_error("no " + path + ": " + SDL_GetError());
        }
        // Blending is set explicitly so that the bare quads pay for alpha too. The caller keeps
        // the texture, and the destructor frees it.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }

    std::filesystem::path assets_;
    SDL_Texture* background_ = nullptr;
    SDL_Texture* sprites_ = nullptr;
    platform::Fonts fonts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<platform::Renderer> draw_;
    std::string name_;
};

// The figures of one frame drawn in the window.
struct Drawn {
    double ms = 0;
    platform::DrawStats stats;
};

// One crowd in the window: the game's frames, each followed by a frame of the bare loop with the
// same number of quads, so that both meet the same load of the machine.
struct Crowd {
    int units = 0;
    // These hold sums while timeCrowd runs and become averages per frame at its end.
    double onScreen = 0, calls = 0, draws = 0, pixels = 0, barePixels = 0;
    Percentiles game, bare;
    double ratio = 0; // the median of the frames' ratios, game / bare loop
};

Crowd timeCrowd(const DriverOptions& options, const BenchOptions& bench, Screen& screen,
                int units) {
    Battle battle(options, bench.level, units);
    auto& stage = battle.game().stage();
    // The pictures and texts are loaded on their first drawing; that is not a frame's work.
    for (int i = 0; i < 60; ++i) {
        battle.faceTheCrowd();
        battle.step();
        screen.show(stage);
        screen.bare(battle.onScreen(), stage);
    }
    Crowd c;
    c.units = units;
    std::vector<double> game, bare, ratios;
    for (int i = 0; i < bench.frames; ++i) {
        battle.faceTheCrowd();
        // The clock covers the whole of step, so replacing fallen units falls inside this figure,
        // unlike the time that step returns. Scrolling to the crowd stays outside it.
        const auto start = Clock::now();
        battle.step();
        const platform::DrawStats stats = screen.show(stage);
        game.push_back(since(start));
        // Gathered before the second clock starts, so the search for visible units is not charged
        // to the bare loop.
        const auto seen = battle.onScreen();
        const auto bareStart = Clock::now();
        c.barePixels += screen.bare(seen, stage);
        bare.push_back(since(bareStart));
        // Each pair is compared on its own. Game times 4, 6, 10 against bare times 2, 2, 5 give
        // ratios 2, 3, 2 and a median of 2, while the ratio of the two medians would be 3.
        ratios.push_back(game.back() / bare.back());
        c.onScreen += static_cast<double>(seen.size());
        c.calls += stats.calls;
        c.draws += stats.draws;
        c.pixels += stats.pixels;
    }
    if (battle.game().errors() > 0) {
        throw std::runtime_error("the battle met an unhandled failure: " +
                                 latestFailure(battle.game()));
    }
    if (!bench.shots.empty()) {
        // The bare loop drew last, so the game's frame is drawn again for the picture.
        screen.show(stage);
        screen.save(bench.shots / ("crowd" + std::to_string(units) + ".png"));
    }
    const double n = bench.frames;
    c.onScreen /= n;
    c.calls /= n;
    c.draws /= n;
    c.pixels /= n;
    c.barePixels /= n;
    c.game = percentiles(std::move(game));
    c.bare = percentiles(std::move(bare));
    c.ratio = percentiles(std::move(ratios)).median;
    return c;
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
    // A text node is matched by its text alone, never by its name; other nodes are matched by
    // name.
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
        // Printed before the tap, so the scene named is the one on which this step is touched. The
        // script gets pixels, while the tap below uses the stage's own coordinates. Complaints go
        // to stderr and stay out of this list.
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
            // Drawing is what remains of the whole after the update. The comparison is strict, so
            // the first of equally long frames is kept.
            if (whole > worst.whole) {
                worst = {whole, update, whole - update, where};
            }
        };
        auto run = [&](double ms, const std::string& where) {
            // The span is game time counted in frames, not time on the clock: the frames run one
            // after another without a pause.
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
            // The touch is sent in two halves with a frame between them, so that this frame is
            // drawn and timed like the others.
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
        // Each size gets a new battle. One that fails is counted and the next size is still tried.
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
        Json crowds = Json::array();
        try {
            Screen screen(options.width, options.height, options.assets);
            std::printf("\ncrowds drawn on %s, %dx%d, %d frames each, alternating with a bare "
                        "loop of as many quads\n",
                        screen.name().c_str(), options.width, options.height, bench.frames);
            std::printf("%6s %9s %7s %7s %10s %8s %8s %8s %8s %10s %7s\n", "units", "onScreen",
                        "calls", "draws", "Mpixels", "median", "p95", "p99", "bare", "bareMpix",
                        "ratio");
            for (int units : {50, 200, 400}) {
                const Crowd c = timeCrowd(options, bench, screen, units);
                std::printf("%6d %9.1f %7.0f %7.0f %10.2f %8.2f %8.2f %8.2f %8.2f %10.2f %7.3f\n",
                            c.units, c.onScreen, c.calls, c.draws, c.pixels / 1e6, c.game.median,
                            c.game.p95, c.game.p99, c.bare.median, c.barePixels / 1e6, c.ratio);
                crowds.push_back({{"units", c.units},
                                  {"onScreen", c.onScreen},
                                  {"calls", c.calls},
                                  {"draws", c.draws},
                                  {"pixels", c.pixels},
                                  {"medianMs", c.game.median},
                                  {"p95Ms", c.game.p95},
                                  {"p99Ms", c.game.p99},
                                  {"bareMedianMs", c.bare.median},
                                  {"barePixels", c.barePixels},
                                  {"ratio", c.ratio}});
            }
        } catch (const std::exception& e) {
            std::printf("\ncrowds drawn: not timed (%s)\n", e.what());
        }
        summary["crowds"] = crowds;
        // The window used for the crowds is already closed, as it lived inside the try block; this
        // call opens its own.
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
    }
    summary["errors"] = errors;
    std::printf("%s\n", summary.dump().c_str());
    // Only the headless sizes that failed make the result 1.
    return errors ? 1 : 0;
}

} // namespace playtest
