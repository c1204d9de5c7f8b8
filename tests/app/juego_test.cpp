/*
 * Runs the whole game without a window or sound device, from the splash to the home screen, on a
 * clock that the tests move by hand. Each test builds a Partida, advances it frame by frame and
 * then looks at the scene, the shell and what the headless platform recorded. The data folder, the
 * log and the absence of a save are checked on the real file system.
 */
#include "app/juego.h"
#include "platform/error.h"
#include "platform/headless.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quenbrill;

namespace {

struct Partida {
    explicit Partida(std::string idioma = "en", std::filesystem::path datos = {})
        : headless(opciones(std::move(idioma), std::move(datos))),
          juego(headless.stage(),
                {.compi = Compi::google, .carpetaAssets = QUENBRILL_ASSETS_DIR, .semilla = 3}) {}

    // Static because it runs in the initializer list, before any member exists.
    static platform::HeadlessOptions opciones(std::string idioma, std::filesystem::path datos) {
        platform::HeadlessOptions o;
        o.assets = QUENBRILL_ASSETS_DIR;
        o.language = std::move(idioma);
        o.data = std::move(datos);
        return o;
    }

    // Draws frames a thirtieth of a second apart until at least ms have passed. The loop body runs
    // first, so esperar(1) still gives one whole frame, and esperar(50) gives two and moves the
    // clock by about 66.7.
    void esperar(double ms) {
        const double fin = reloj + ms;
        do {
            reloj += 1000.0 / 30.0;
            headless.stage().frame(reloj);
        } while (reloj < fin);
    }
    // A frame follows each phase, so the game sees the key go down and come up in separate frames.
    void atras() {
        headless.stage().key(engine::Key::back, engine::KeyPhase::down);
        esperar(1);
        headless.stage().key(engine::Key::back, engine::KeyPhase::up);
        esperar(1);
    }
    std::string escena() { return headless.stage().scenes.currentName(); }

    // Must stay above juego, which is built on its stage and has to be destroyed before it.
    platform::Headless headless;
    Juego juego;
    double reloj = 0;
};

} // namespace

TEST(Game, GoesFromTheSplashToHomeWithMusicAndWritesNothing) {
    Partida p;
    p.esperar(400);
    EXPECT_EQ(p.escena(), "escenaSplash");
    EXPECT_EQ(p.juego.modulo(), nullptr);
    // Neither the back key nor a suspension does anything on the splash.
    p.atras();
    p.headless.stage().system(engine::SystemEvent::suspend);
    p.esperar(1);
    EXPECT_FALSE(p.headless.system().quitRequested());

    p.esperar(2000);
    EXPECT_EQ(p.escena(), "escenaHome");
    ASSERT_NE(p.juego.modulo(), nullptr);
    EXPECT_EQ(p.juego.shell().banderas.estadoBack, "salir");
    EXPECT_EQ(p.juego.shell().global.appAbierta, 1);
    EXPECT_EQ(p.juego.shell().sfx.musicaActual(), Pista::musica0);
    bool menu = false;
    for (const auto& llamada : p.headless.audio().calls())
        menu = menu || (llamada.op == "play" && llamada.channel == 1 &&
                        llamada.sound.find("Tobrena1") != std::string::npos);
    // The sound device hears of the track only when its file was rendered.
    if (std::filesystem::exists(QUENBRILL_ASSETS_DIR "/audio/Tobrena1.mp3")) {
        EXPECT_TRUE(menu);
    }
    // Storage may or may not have created the folder; either is fine as long as no file is in it.
    const std::filesystem::path documentos = p.headless.storage().documentsPath();
    EXPECT_TRUE(!std::filesystem::exists(documentos) || std::filesystem::is_empty(documentos));
    EXPECT_EQ(p.headless.stage().failures(), 0);

    // The same key that did nothing on the splash now leaves, because home has set estadoBack to
    // salir.
    p.atras();
    EXPECT_TRUE(p.headless.system().quitRequested());
}

TEST(Game, MakesAMissingDataFolderAtStartSoThatTheFirstEventReachesTheLog) {
    namespace fs = std::filesystem;
    // The process id keeps runs at the same time apart, and remove_all clears what an earlier run
    // with the same id left.
    const fs::path raiz =
        fs::temp_directory_path() / ("quenbrill-datos-nuevos-" + std::to_string(::getpid()));
    fs::remove_all(raiz);
    const fs::path datos = raiz / "aun" / "no";
    {
        // Lives in its own block so that the game is gone before its folder is removed. The log is
        // read while it still runs, so the event must already be on disk by then.
        Partida p("en", datos);
        p.esperar(2000);
        ASSERT_EQ(p.escena(), "escenaHome");
        std::ifstream log(datos / "analitica.log");
        std::stringstream texto;
        texto << log.rdbuf();
        EXPECT_NE(texto.str().find("Abrio Quenbrill"), std::string::npos);
        const fs::path documentos = p.headless.storage().documentsPath();
        EXPECT_TRUE(!fs::exists(documentos) || fs::is_empty(documentos)) << "still no save";
    }
    // A file where the folder should be cannot become one: the start says so.
    std::ofstream(raiz / "archivo") << "x";
    EXPECT_THROW(Partida("en", raiz / "archivo"), platform::Error);
    fs::remove_all(raiz);
}

TEST(Game, SpeaksTheDevicesLanguageFromTheFirstScreen) {
    Partida p("es");
    p.esperar(400);
    // The wait so far ends on the splash, so the language is in place before home is reached.
    EXPECT_EQ(p.juego.shell().idioma(), "es");
    p.esperar(2000);
    EXPECT_EQ(p.juego.shell().textoMulti("Jugar"), "Jugar");
    EXPECT_EQ(p.escena(), "escenaHome");
}
