// The spawn director against a stand-in battle on a real stage, at 30 frames a second.

#include "levels/datos_nivel.h"
#include "levels/director.h"

#include "engine/fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace quenbrill::niveles {
namespace {

struct Spawn {
    long long tick; // the director's tick count when it came (-1 for follow-ups)
    double ms;
    int carril;
    int tipo;
};

// The battle as the director sees it: a phase, the spawn clock, the follow-up list and the virus
// base's life. Pause and resume do to the clock what the battle's do.
class CampoDePrueba : public Campo {
public:
    explicit CampoDePrueba(engine::Stage& s, double vida)
        : stage(s), vida(vida), vidaInicial(vida) {}
    FaseBatalla fase() const override { return fase_; }
    double& tiempoAnterior() override { return anterior; }
    double& tiempoActual() override { return actual; }
    std::vector<engine::TimerHandle>& timersVirus() override { return timers; }
    double vidaBaseVirus() const override { return vida; }
    double vidaInicialBaseVirus() const override { return vidaInicial; }
    void agregarNuevoVirus(int carril, int tipo) override {
        spawns.push_back({-1, stage.now(), carril, tipo});
    }
    int random(int lo, int hi, double p) override {
        return static_cast<int>(
            std::floor(lo + (hi + 1 - lo) * std::pow(stage.random.fraction(), p)));
    }

    void jugar() { fase_ = FaseBatalla::jugando; }
    void pausar() {
        fase_ = FaseBatalla::pausa;
        inicioPausa = stage.now();
        for (auto& t : timers)
            t.pause();
    }
    void reanudar() {
        fase_ = FaseBatalla::jugando;
        anterior += stage.now() - inicioPausa;
        for (auto& t : timers)
            t.resume();
    }
    void terminar() { fase_ = FaseBatalla::otra; }
    void destruir() {
        for (auto& t : timers)
            t.cancel();
        timers.clear();
    }

    engine::Stage& stage;
    FaseBatalla fase_ = FaseBatalla::presentacion;
    double anterior = 0, actual = 0, inicioPausa = 0;
    double vida, vidaInicial;
    std::vector<engine::TimerHandle> timers;
    std::vector<Spawn> spawns;
};

constexpr double frameMs = 1000.0 / 30.0;

class DirectorTest : public ::testing::Test {
protected:
    void abrir(int mundo, int nivel, std::uint64_t seed = 1) {
        const DatosNivel* d = buscarNivel(mundo, nivel);
        ASSERT_NE(d, nullptr);
        abrir(*d, seed);
    }
    void abrir(const DatosNivel& d, std::uint64_t seed = 1) {
        escena.clear(); // the last opening's director, listener and follow-ups go
        instantes.clear();
        datos = &d;
        stage.random.seed(seed);
        campo = std::make_unique<CampoDePrueba>(stage, datos->vidaBase);
        director = std::make_unique<Director>(*datos, *campo, stage, escena);
        oyente = stage.onFrame(escena, [this] {
            const int antes = director->contadorIntervalos();
            const auto n = campo->spawns.size();
            director->listenerNivel();
            // Mark what this frame's tick spawned with the tick's number.
            if (director->contadorIntervalos() != antes || campo->spawns.size() != n) {
                ++ticksConSpawn;
                instantes.push_back(stage.now());
                for (auto i = n; i < campo->spawns.size(); ++i)
                    campo->spawns[i].tick = ticksConSpawn;
            }
        });
    }
    void correr(double ms) {
        const long long frames = std::max(1LL, std::llround(ms / frameMs));
        for (long long i = 0; i < frames; ++i) {
            ++frame;
            stage.frame(frame * frameMs);
        }
    }
    // Runs frames until the director has taken `n` ticks in play since the level opened.
    void hastaElTick(long long n) {
        while (ticksConSpawn < n)
            correr(frameMs);
    }
    // The times of the frames on which the director ticked with actions.
    std::vector<double> tiempos() const {
        std::vector<double> t;
        for (const auto& s : campo->spawns)
            if (s.tick >= 0 && (t.empty() || t.back() != s.ms))
                t.push_back(s.ms);
        return t;
    }

    enginetest::World mundo;
    engine::Stage& stage = *mundo.stage;
    engine::Scope escena;
    const DatosNivel* datos = nullptr;
    std::unique_ptr<CampoDePrueba> campo;
    std::unique_ptr<Director> director;
    engine::ListenerHandle oyente;
    long long frame = 0;
    long long ticksConSpawn = 0;
    std::vector<double> instantes; // the frame of every tick in play, in order
};

TEST_F(DirectorTest, TheClockStandsStillWhileTheGoalsPanelIsUp) {
    abrir(1, 1);
    correr(60000);
    EXPECT_TRUE(campo->spawns.empty());
    const double dismissed = stage.now();
    campo->jugar();
    correr(20000);
    ASSERT_FALSE(campo->spawns.empty());
    // 1-1: 8 s with a whole bound of 1, so 7, 8 or 9 s after the panel went, plus one frame.
    const double gap = campo->spawns.front().ms - dismissed;
    EXPECT_GT(gap, 7000 - 1);
    EXPECT_LT(gap, 9000 + frameMs + 1);
}

TEST_F(DirectorTest, APauseCountsNeitherTowardsTheIntervalNorAFollowUp) {
    abrir(1, 10); // 6.8 s with bound 1; each ordinary spawn files a follow-up after 1 s
    campo->jugar();
    correr(20000);
    ASSERT_FALSE(campo->timers.empty() && campo->spawns.empty());
    // Wait for a tick, then pause 0.5 s into its follow-up's second.
    hastaElTick(ticksConSpawn + 1);
    const auto n = campo->spawns.size() - 1; // the tick's own virus is in
    const double tick = stage.now();
    correr(500);
    campo->pausar();
    correr(20000);
    EXPECT_EQ(campo->spawns.size(), n + 1) << "nothing spawns during a pause";
    campo->reanudar();
    correr(600);
    ASSERT_EQ(campo->spawns.size(), n + 2) << "the follow-up comes 0.5 s after the resume";
    EXPECT_EQ(campo->spawns.back().tipo, 1);
    const double next = [&] {
        hastaElTick(ticksConSpawn + 1);
        return stage.now();
    }();
    const double played = next - tick - 20000;
    EXPECT_GT(played, 5800 - frameMs);
    EXPECT_LT(played, 7800 + 2 * frameMs);
}

TEST_F(DirectorTest, ATickIsDueOnlyStrictlyAfterItsInterval) {
    abrir(1, 1);
    campo->jugar();
    correr(frameMs);
    // Put the clock where a frame falls exactly 8 s + jitter after the last tick.
    const double due = *director->variacion() * 1000.0 + 8000.0;
    campo->anterior = stage.now() + frameMs - due;
    correr(frameMs);
    EXPECT_TRUE(campo->spawns.empty()) << "equal is not yet due";
    correr(frameMs);
    EXPECT_EQ(campo->spawns.size(), 1u);
}

TEST_F(DirectorTest, AnIntervalOfWholeFramesEndsOnTheFrameAfterItOverManyStartingFrames) {
    // The frame clock is frames x 1000/30 ms: the difference of two frame times an exact number
    // of frames apart must read as that interval, never a hair over it, wherever it starts.
    DatosNivel d = *buscarNivel(1, 1);
    for (double segundos : {1.5, 2.0, 3.0, 6.8}) {
        SCOPED_TRACE(segundos);
        d.intervalo = segundos;
        d.variacionMaxima = 0;
        abrir(d);
        campo->jugar();
        while (instantes.size() < 300)
            correr(frameMs);
        const long long esperado = std::llround(segundos * 30) + 1;
        for (std::size_t i = 1; i < instantes.size(); ++i) {
            const double hueco = (instantes[i] - instantes[i - 1]) / frameMs;
            ASSERT_EQ(std::llround(hueco), esperado) << "the gap after tick " << i;
        }
    }
}

TEST_F(DirectorTest, AStallOfSeveralIntervalsGivesOneTick) {
    abrir(1, 1);
    campo->jugar();
    correr(frameMs);
    frame += 600; // twenty seconds pass in one frame
    stage.frame(frame * frameMs);
    EXPECT_EQ(campo->spawns.size(), 1u);
}

TEST_F(DirectorTest, FollowUpsTakeOutOnlyTheirOwnHandleAndDieWithTheLevel) {
    abrir(2, 6); // count 20 files eight follow-ups at once
    campo->jugar();
    hastaElTick(20);
    ASSERT_GE(campo->timers.size(), 8u);
    const auto pendientes = campo->timers.size();
    correr(850); // the first (lane 1, kind 1 after 800 ms) has fired
    EXPECT_EQ(campo->timers.size(), pendientes - 1);
    for (const auto& t : campo->timers)
        EXPECT_TRUE(t.alive());
    auto seguimientos = [&] {
        return std::count_if(campo->spawns.begin(), campo->spawns.end(),
                             [](const Spawn& s) { return s.tick < 0; });
    };
    const auto antes = seguimientos();
    campo->destruir();
    campo->terminar(); // and no tick files new ones
    correr(10000);
    EXPECT_EQ(seguimientos(), antes) << "no follow-up fires after the level is left";
}

TEST_F(DirectorTest, SecondCountOf26SendsKindIInLaneITwice) {
    abrir(2, 6);
    campo->jugar();
    hastaElTick(20);
    const double t0 = stage.now();
    const auto n = campo->spawns.size(); // the kind-6 burst is in already
    correr(4100);
    std::multiset<std::tuple<int, int, long long>> got;
    for (auto i = n; i < campo->spawns.size(); ++i) {
        const auto& s = campo->spawns[i];
        if (s.tick >= 0)
            continue;
        got.insert({s.carril, s.tipo, std::llround((s.ms - t0) / 100.0) * 100});
    }
    std::multiset<std::tuple<int, int, long long>> want;
    for (int i = 1; i <= 4; ++i) {
        want.insert({i, i, i * 800LL});
        want.insert({i, i, i * 1000LL});
    }
    // Each delay lands on the first frame after it, which rounds to the delay's hundred.
    EXPECT_EQ(got, want);
}

// Each level's bursts fall on the ticks its cycle gives.
TEST_F(DirectorTest, BurstsComeOnTheirTicks) {
    const std::vector<std::tuple<int, int, std::vector<long long>>> casos = {
        {1, 6, {10, 11, 23, 24, 36, 37}}, {1, 7, {13, 14, 32, 33, 51, 52}},
        {2, 8, {19, 25, 49, 55, 79, 85}}, {2, 10, {18, 22, 40, 44}},
        {3, 8, {13, 30, 35, 53, 70, 75}},
    };
    for (const auto& [mundo, nivel, esperados] : casos) {
        SCOPED_TRACE(std::to_string(mundo) + "-" + std::to_string(nivel));
        ticksConSpawn = 0;
        abrir(mundo, nivel);
        campo->vida = 1e12; // no stage interferes
        campo->vidaInicial = 1e12;
        campo->jugar();
        hastaElTick(esperados.back());
        std::map<long long, std::set<int>> carrilesPorTick;
        for (const auto& s : campo->spawns)
            if (s.tick >= 0)
                carrilesPorTick[s.tick].insert(s.carril);
        std::vector<long long> rafagas;
        for (const auto& [tick, carriles] : carrilesPorTick)
            if (carriles.size() == 4)
                rafagas.push_back(tick);
        EXPECT_EQ(rafagas, esperados);
    }
}

// The gaps between ticks that each level's counts give, its stages kept out of the way: the gap
// to the n-th tick is the nominal interval plus a whole jitter within the bound, plus the wait for
// the frame on which it falls. A bound written with a fraction acts by its whole part.
TEST_F(DirectorTest, EachLevelKeepsItsRhythm) {
    struct Tramo {
        long long desde, hasta; // the gaps to these ticks
        double segundos;
        int cota;
    };
    const std::vector<std::tuple<int, int, std::vector<Tramo>>> casos = {
        {1,
         5,
         {{2, 13, 7.35, 1},
          {14, 19, 3, 0},
          {20, 20, 6.8, 0},
          {21, 32, 6.8, 1},
          {33, 38, 3, 0},
          {39, 39, 6.8, 0}}},
        {1,
         6,
         {{2, 10, 6.3, 2},
          {11, 11, 2, 0},
          {12, 12, 5, 0},
          {13, 23, 5, 3},
          {24, 24, 2, 0},
          {25, 25, 5, 0},
          {26, 36, 5, 3}}},
        {1,
         8,
         {{2, 10, 6.1, 1},
          {11, 11, 2, 0},
          {12, 30, 5, 0},
          {31, 31, 2, 0},
          {32, 50, 5, 0},
          {51, 51, 2, 0}}},
        {1, 10, {{2, 13, 6.8, 1}, {14, 15, 2, 0}, {16, 16, 6.5, 0}, {17, 40, 6.5, 1}}},
        {2, 2, {{2, 40, 5.8, 2}}},
        {3,
         5,
         {{2, 10, 6.2, 1}, {11, 20, 6.1, 1}, {21, 30, 8, 1}, {31, 40, 6.1, 1}, {41, 50, 8, 1}}},
        {3, 8, {{2, 35, 6.1, 1}, {36, 70, 8.15, 1}, {71, 75, 6.1, 1}, {76, 80, 8.15, 1}}},
        {3, 9, {{2, 40, 4.9, 2}, {41, 75, 7.9, 2}, {76, 80, 4.9, 2}}},
        {3, 10, {{2, 99, 1.5, 0}}},
    };
    for (const auto& [mundo, nivel, tramos] : casos) {
        SCOPED_TRACE(std::to_string(mundo) + "-" + std::to_string(nivel));
        ticksConSpawn = 0;
        abrir(mundo, nivel);
        campo->vida = campo->vidaInicial = 1e12; // no stage interferes
        campo->jugar();
        hastaElTick(tramos.back().hasta);
        for (const auto& t : tramos) {
            for (long long n = t.desde; n <= t.hasta; ++n) {
                const double gap = instantes[static_cast<std::size_t>(n - 1)] -
                                   instantes[static_cast<std::size_t>(n - 2)];
                const double resto = gap - t.segundos * 1000;
                const double jitter = std::round((resto - frameMs / 2) / 1000);
                EXPECT_LE(std::abs(jitter), t.cota) << "gap to tick " << n << ": " << gap;
                EXPECT_GT(resto - jitter * 1000, 0) << "gap to tick " << n << ": " << gap;
                EXPECT_LE(resto - jitter * 1000, frameMs + 1e-6) << "gap to tick " << n;
            }
        }
    }
}

// A stage comes after the spawns of its tick, takes that tick's whole check, and the next stage
// waits for a later tick even when the life is already below both fractions.
TEST_F(DirectorTest, StagesComeOneATickAfterTheTicksOwnSpawns) {
    using Esperado = std::vector<std::pair<int, int>>; // lane, kind; 0 is any
    const Esperado ordinario{{0, 0}};
    auto mas = [](Esperado a, const Esperado& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    auto rafagaDe = [](int k) { return Esperado{{1, k}, {2, k}, {3, k}, {4, k}}; };
    struct Caso {
        int mundo, nivel;
        long long tras; // the life drops after this tick
        double fraccion;
        std::vector<Esperado> ticks; // what the ticks after the drop send, in order
    };
    const std::vector<Caso> casos = {
        {1, 10, 0, 0.3, {mas(ordinario, rafagaDe(101)), mas(ordinario, {{0, 1001}}), ordinario}},
        {1, 10, 12, 0.3, {mas(rafagaDe(5), rafagaDe(101)), mas(ordinario, {{0, 1001}})}},
        {2, 5, 3, 0.3, {ordinario, mas(ordinario, {{0, 1001}}), ordinario}},
        {2, 10, 3, 0.3, {mas(ordinario, rafagaDe(1001)), mas(ordinario, {{0, 2001}}), ordinario}},
        {3,
         9,
         2,
         0.1,
         {mas(ordinario, rafagaDe(3)), mas(ordinario, {{1, 9}, {3, 9}}),
          mas(ordinario, {{1, 11}, {3, 11}}), ordinario}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.mundo) + "-" + std::to_string(c.nivel) + " after tick " +
                     std::to_string(c.tras));
        ticksConSpawn = 0;
        abrir(c.mundo, c.nivel);
        campo->jugar();
        hastaElTick(c.tras);
        campo->vida = campo->vidaInicial * c.fraccion;
        hastaElTick(c.tras + static_cast<long long>(c.ticks.size()));
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            const long long tick = c.tras + 1 + static_cast<long long>(i);
            Esperado visto;
            for (const auto& s : campo->spawns)
                if (s.tick == tick)
                    visto.push_back({s.carril, s.tipo});
            ASSERT_EQ(visto.size(), c.ticks[i].size()) << "tick " << tick;
            for (std::size_t j = 0; j < visto.size(); ++j) {
                const auto [carril, tipo] = c.ticks[i][j];
                if (carril != 0) {
                    EXPECT_EQ(visto[j].first, carril) << "tick " << tick << " spawn " << j;
                }
                if (tipo != 0) {
                    EXPECT_EQ(visto[j].second, tipo) << "tick " << tick << " spawn " << j;
                } else {
                    EXPECT_LT(visto[j].second, 100) << "tick " << tick << " spawn " << j;
                }
            }
        }
    }
    // In 1-10 the boss stage on the 14th tick stretches that tick's 2 s to 3.4 s, until the 15th
    // tick sets 6.5 s again.
    ticksConSpawn = 0;
    abrir(1, 10);
    campo->jugar();
    hastaElTick(12);
    campo->vida = campo->vidaInicial * 0.3;
    hastaElTick(16);
    EXPECT_GT(instantes[14] - instantes[13], 3400);
    EXPECT_LE(instantes[14] - instantes[13], 3400 + frameMs + 1e-6);
    EXPECT_GT(instantes[15] - instantes[14], 6500);
    EXPECT_LE(instantes[15] - instantes[14], 6500 + frameMs + 1e-6);
}

// Every level, on three seeds and with its base losing life, runs through all of its stages and
// sends no kind that it did not load.
TEST_F(DirectorTest, EveryLevelRunsAllItsStagesAndSendsOnlyWhatItLoads) {
    for (const auto* d : todosLosNiveles()) {
        for (std::uint64_t seed : {1, 2, 3}) {
            SCOPED_TRACE(d->escena() + " seed " + std::to_string(seed));
            ticksConSpawn = 0;
            abrir(d->mundo, d->nivel, seed);
            campo->jugar();
            for (int minuto = 0; minuto < 12; ++minuto) {
                correr(60000);
                campo->vida -= campo->vidaInicial / 11;
            }
            EXPECT_EQ(director->etapa(), static_cast<int>(d->etapas.size()));
            for (const auto& s : campo->spawns) {
                EXPECT_NE(std::find(d->tipos.begin(), d->tipos.end(), s.tipo), d->tipos.end())
                    << "kind " << s.tipo;
                EXPECT_GE(s.carril, 1);
                EXPECT_LE(s.carril, 4);
            }
        }
    }
}

TEST_F(DirectorTest, TheLastLevelTakesOneStageAFrameAndItsHundredthTickSpawnsNothing) {
    abrir(3, 10);
    campo->jugar();
    correr(frameMs);
    campo->vida = campo->vidaInicial / 6; // below a fifth with etapa 0
    std::vector<int> etapas;
    for (int i = 0; i < 3; ++i) {
        correr(frameMs);
        etapas.push_back(director->etapa());
    }
    EXPECT_EQ(etapas, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(director->modoJefe());
    EXPECT_DOUBLE_EQ(director->intervalo(), 8);

    // Stage 1 sets 13 s before the frame's tick test: a tick due on that frame does not come.
    ticksConSpawn = 0;
    abrir(3, 10);
    campo->jugar();
    hastaElTick(3);
    campo->anterior = stage.now() - 1500; // the next frame is past 1.5 s
    campo->vida = campo->vidaInicial * 0.6;
    correr(frameMs);
    EXPECT_EQ(director->etapa(), 1);
    EXPECT_TRUE(director->modoJefe());
    EXPECT_EQ(director->contadorIntervalos(), 3) << "no tick on the stage's frame";
    EXPECT_EQ(campo->spawns.back().tipo, 4) << "the stage's burst of kind 4 came last";

    // A fresh attempt: the 100th tick sets boss mode and 12 s, and sends nothing.
    ticksConSpawn = 0;
    abrir(3, 10);
    campo->jugar();
    while (director->contadorIntervalos() < 99)
        correr(frameMs);
    const auto n = campo->spawns.size();
    while (director->contadorIntervalos() < 100)
        correr(frameMs);
    EXPECT_EQ(campo->spawns.size(), n);
    EXPECT_TRUE(director->modoJefe());
    EXPECT_DOUBLE_EQ(director->intervalo(), 12);
    while (director->contadorIntervalos() < 101)
        correr(frameMs);
    EXPECT_EQ(campo->spawns.back().tipo, 1001);
}

TEST_F(DirectorTest, NoTickHasActionsOnceTheBattleIsDecided) {
    abrir(1, 10);
    campo->jugar();
    correr(30000);
    campo->terminar();
    campo->destruir(); // drop pending follow-ups so only ticks could spawn
    const auto n = campo->spawns.size();
    const int cuenta = director->contadorIntervalos();
    correr(60000);
    EXPECT_EQ(campo->spawns.size(), n);
    EXPECT_EQ(director->contadorIntervalos(), cuenta);
}

TEST_F(DirectorTest, JitterWithBoundOneIsAQuarterAHalfAndAQuarter) {
    abrir(1, 1);
    std::map<int, int> veces;
    campo->jugar();
    for (int i = 0; i < 4000; ++i) {
        campo->anterior = -1e9; // every frame is a tick
        correr(frameMs);
        ++veces[*director->variacion()];
    }
    EXPECT_EQ(veces.size(), 3u);
    EXPECT_NEAR(veces[0] / 4000.0, 0.5, 0.03);
    EXPECT_NEAR(veces[1] / 4000.0, 0.25, 0.03);
    EXPECT_NEAR(veces[-1] / 4000.0, 0.25, 0.03);
}

} // namespace
} // namespace quenbrill::niveles
