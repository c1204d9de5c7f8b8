/*
 * Checks when music and effects start, on which channel and how loud, by reading the orders that
 * the test sound device records. Sonidos holds an Sfx with its sounds loaded; a test calls it,
 * lets time pass with esperar() and then looks at the orders and their times. A change of track
 * silences the old one at once and starts the new one after a delay, and several tests act within
 * that gap. Sfx follows later changes to the preferences, so a test can flip a switch between two
 * calls.
 */
#include "shell/entorno_prueba.h"

#include "shell/sfx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace quenbrill;

namespace {

// sfx is built from entorno.stage and preferencias, so it must stay declared after both.
struct Sonidos {
    explicit Sonidos(Compi compi = Compi::google) : sfx(entorno.stage, preferencias, compi) {
        sfx.cargar();
        sfx.cargarMusica(1);
        sfx.cargarDemas();
    }
    prueba::Entorno entorno;
    Preferencias preferencias;
    Sfx sfx;

    // Returns the music channel's orders in the order they were given. Volume changes are left out
    // so that tests can find starts and stops by index.
    std::vector<prueba::Audio::Orden> musica() const {
        std::vector<prueba::Audio::Orden> r;
        for (auto& o : entorno.audio.ordenes)
            if (o.canal == Sfx::canalMusica && o.que != "volume")
                r.push_back(o);
        return r;
    }
};

} // namespace

TEST(Sfx, ReservesTheMusicAndEffectChannels) {
    Sonidos s;
    EXPECT_EQ(s.entorno.audio.reservados, 2);
    s.sfx.hit(3);
    auto plays = s.entorno.audio.de("play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_GT(plays[0].canal, 2);
    EXPECT_EQ(plays[0].sonido, "audio/hit3.mp3");
}

TEST(Sfx, MenuMusicStartsOnceAcrossScreensAfterItsDelay) {
    Sonidos s;
    // Home, the world choice and a level grid each ask for the menu music.
    EXPECT_TRUE(s.sfx.play(Pista::musica0));
    s.entorno.esperar(100);
    // A repeated request returns false and leaves the waiting start alone. Had it begun the delay
    // anew at 100 ms, the play would come at 410 ms or later, outside the window checked below.
    EXPECT_FALSE(s.sfx.play(Pista::musica0));
    s.entorno.esperar(1000);
    EXPECT_FALSE(s.sfx.play(Pista::musica0));
    s.entorno.esperar(1000);
    auto m = s.musica();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].que, "play");
    EXPECT_EQ(m[0].sonido, "audio/Tobrena1.mp3");
    EXPECT_EQ(m[0].loops, -1);
    EXPECT_DOUBLE_EQ(m[0].ms, 300);
    EXPECT_GE(m[0].cuando, 310);
    EXPECT_LT(m[0].cuando, 310 + 40);

    // A battle's track replaces it: the old one fades out at once, the new one comes in later.
    EXPECT_TRUE(s.sfx.play(Pista::musica1));
    s.entorno.esperar(500);
    m = s.musica();
    // Both tracks use the same channel, so the new one must wait until the 300 ms fade is over;
    // the delay of 310 ms is just longer.
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[1].que, "fadeOut");
    EXPECT_DOUBLE_EQ(m[1].ms, 300);
    EXPECT_EQ(m[2].sonido, "audio/dos.mp3");
    EXPECT_GE(m[2].cuando - m[1].cuando, 310);
}

TEST(Sfx, AppleStopsAtOnceAndStartsLater) {
    Sonidos s(Compi::apple);
    s.sfx.play(Pista::musica0);
    s.entorno.esperar(500);
    s.sfx.play(Pista::musica1);
    s.entorno.esperar(600);
    // Here the old track is cut off without a fade, and the new one follows after 400 ms. The 600
    // ms waited above cover the latest start accepted, at 440.
    auto m = s.musica();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[1].que, "stop");
    EXPECT_EQ(m[2].que, "play");
    EXPECT_DOUBLE_EQ(m[2].ms, 100);
    EXPECT_GE(m[2].cuando - m[1].cuando, 400);
    EXPECT_LT(m[2].cuando - m[1].cuando, 400 + 40);
}

TEST(Sfx, MusicOffStartsNothingUntilSwitchedOn) {
    Sonidos s;
    s.sfx.play(Pista::musica0);
    s.entorno.esperar(500);
    s.preferencias.musica = false;
    s.sfx.quitarMusica();
    EXPECT_FALSE(s.sfx.play(Pista::musica1));
    EXPECT_FALSE(s.sfx.musicaActual());
    s.entorno.esperar(1000);
    auto m = s.musica();
    // The first play and the stop: the refused musica1 left no order behind.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].que, "stop");

    // Switching music on in the options starts the menu track at once.
    s.preferencias.musica = true;
    // No time passes between this reading and the order, so equal times mean that ponerMusica()
    // skips the delay.
    const double antes = s.entorno.stage.now();
    s.sfx.ponerMusica(Pista::musica0);
    m = s.musica();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[2].que, "play");
    EXPECT_DOUBLE_EQ(m[2].cuando, antes);
    EXPECT_DOUBLE_EQ(m[2].ms, 300);
    EXPECT_EQ(s.sfx.musicaActual(), Pista::musica0);
}

TEST(Sfx, APendingStartIsCancelledByWhatComesAfterIt) {
    // Each case acts 100 ms after musica1 was asked for, while its start is still waiting. The
    // third one shows that play() cancels the waiting start even when music is off and it begins
    // nothing itself.
    const std::pair<const char*, std::function<void(Sonidos&)>> casos[] = {
        {"stop", [](Sonidos& s) { s.sfx.stop(); }},
        {"quitarMusica", [](Sonidos& s) { s.sfx.quitarMusica(); }},
        {"music switched off, then a screen asks for music",
         [](Sonidos& s) {
             s.preferencias.musica = false;
             s.sfx.play(Pista::musica0);
         }},
        {"another track", [](Sonidos& s) { s.sfx.play(Pista::musica0); }},
        {"ponerMusica", [](Sonidos& s) { s.sfx.ponerMusica(Pista::musica0); }},
    };
    for (auto& [nombre, despues] : casos) {
        SCOPED_TRACE(nombre);
        Sonidos s;
        s.sfx.play(Pista::musica1);
        s.entorno.esperar(100);
        despues(s);
        s.entorno.esperar(2000);
        for (auto& o : s.musica()) {
            // Some cases start musica0 instead, so a play is allowed as long as it is not the file
            // of musica1.
            if (o.que == "play") {
                EXPECT_NE(o.sonido, "audio/dos.mp3");
            }
        }
    }
}

TEST(Sfx, EffectsHonourTheirSwitchAndAlwaysTakeChannelTwo) {
    Sonidos s;
    // None of these options may take effect: channel 5 gives way to channel 2, and loops and
    // fade-in both end up as 0.
    s.sfx.efecto(Sonido::clickGui, {.channel = 5, .loops = 2, .fadeInMs = 400});
    auto plays = s.entorno.audio.de("play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].canal, Sfx::canalEfectos);
    EXPECT_EQ(plays[0].sonido, "audio/clickGui.mp3");
    EXPECT_DOUBLE_EQ(plays[0].ms, 0);
    EXPECT_EQ(plays[0].loops, 0);

    s.preferencias.fx = false;
    s.sfx.efecto(Sonido::start);
    s.sfx.hit(1);
    EXPECT_EQ(s.entorno.audio.de("play").size(), 1u);
    EXPECT_TRUE(s.sfx.play(Pista::musica1));
}

TEST(Sfx, TheSameHitInOneFrameStartsOnce) {
    Sonidos s;
    // Five fighters strike in one frame, three with the punch and two with the mallet.
    for (int numero : {1, 1, 2, 1, 2})
        s.sfx.hit(numero);
    auto plays = s.entorno.audio.de("play");
    // Repeats are dropped for each sound separately, so 1, 1, 2, 1, 2 leaves one play of each, in
    // order of first appearance.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].sonido, "audio/hit1.mp3");
    EXPECT_EQ(plays[1].sonido, "audio/hit2.mp3");
    // A frame later the punch is a strike of its own and is heard again.
    s.entorno.esperar(1);
    s.sfx.hit(1);
    plays = s.entorno.audio.de("play");
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[2].sonido, "audio/hit1.mp3");
}

TEST(Sfx, ACrowdOfHitsComesInSofterAndTheNextLullAtFull) {
    Sonidos s;
    // The volume each hit's channel is given just before it starts, as the crowd grows.
    auto volumenes = [&] {
        std::vector<float> v;
        for (auto& o : s.entorno.audio.de("volume"))
            v.push_back(o.volumen);
        // Empties the record, so the next call returns only the volumes set after this one.
        s.entorno.audio.ordenes.clear();
        return v;
    };
    // Six different numbers, because a repeat within the frame would not start.
    for (int numero = 1; numero <= 6; ++numero)
        s.sfx.hit(numero);
    const std::vector<float> crowd = volumenes();
    // The first three hits are full; from then on hit n gets sqrt(3 / n), which is about 0.87,
    // 0.77 and 0.71 here.
    const std::vector<float> expected = {
        1, 1, 1, std::sqrt(3.0f / 4), std::sqrt(3.0f / 5), std::sqrt(3.0f / 6)};
    ASSERT_EQ(crowd.size(), expected.size());
    for (std::size_t i = 0; i < crowd.size(); ++i)
        EXPECT_NEAR(crowd[i], expected[i], 1e-6) << "hit " << i + 1;
    // Still within the crowd's time a seventh is softer yet; once it has passed, a hit is full.
    s.entorno.esperar(100);
    s.sfx.hit(7);
    EXPECT_NEAR(volumenes().at(0), std::sqrt(3.0f / 7), 1e-6);
    // Counted from the seventh hit, the latest one, so the whole crowd has run out by then.
    s.entorno.esperar(Sfx::hitSuenaMs);
    s.sfx.hit(1);
    EXPECT_EQ(volumenes(), std::vector<float>{1});
}

TEST(Sfx, BatchesLoadOnceAndBattleSoundsWaitForTheirs) {
    // Built by hand, because Sonidos would load all the batches at once.
    prueba::Entorno entorno;
    Preferencias preferencias;
    Sfx sfx(entorno.stage, preferencias, Compi::google);
    sfx.cargar();
    // Before the first battle the upgrades screen's "die" and "click" play nothing.
    sfx.efecto(Sonido::die);
    EXPECT_TRUE(entorno.audio.de("play").empty());
    EXPECT_EQ(entorno.audio.cargados.size(), 7u);
    // The result tells whether the batch was already loaded: false the first time, true on a
    // repeat.
    EXPECT_FALSE(sfx.cargarMusica(2));
    EXPECT_TRUE(sfx.cargarMusica(2));
    EXPECT_FALSE(sfx.cargarMusica(7));
    EXPECT_FALSE(sfx.cargarDemas());
    EXPECT_TRUE(sfx.cargarDemas());
    // The three cargarMusica() calls add one file between them and the two cargarDemas() calls add
    // 18, so repeats load nothing.
    EXPECT_EQ(entorno.audio.cargados.size(), 7u + 1u + 18u);
    sfx.efecto(Sonido::die);
    EXPECT_EQ(entorno.audio.de("play").at(0).sonido, "audio/woosh.mp3");
    // The two tracks are streamed as they play; every effect is decoded whole.
    std::vector<std::string> abiertos;
    // cargados and abiertos run side by side, with one entry in each for every file.
    for (std::size_t i = 0; i < entorno.audio.cargados.size(); ++i)
        if (entorno.audio.abiertos[i])
            abiertos.push_back(entorno.audio.cargados[i]);
    EXPECT_EQ(abiertos, (std::vector<std::string>{"audio/Tobrena1.mp3", "audio/uno.mp3"}));
}
