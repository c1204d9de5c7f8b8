// The pause menu and the results panels in real battles of the real game, driven headless.

#include "battle/modulo.h"
#include "battle/unidad.h"
#include "driver/driver.h"
#include "platform/headless.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using quenbrill::EstadoBatalla;

class Paneles : public ::testing::Test {
protected:
    Paneles() { arrancar(); }
    ~Paneles() override {
        driver.reset();
        fs::remove_all(datos);
    }

    void arrancar() {
        playtest::DriverOptions opciones;
        opciones.assets = QUENBRILL_ASSETS_DIR;
        opciones.data = datos;
        driver = std::make_unique<playtest::Driver>(opciones);
        ASSERT_TRUE(driver->waitUntil([&] { return escena() == "escenaHome"; }, 5000));
    }
    std::string escena() { return driver->stage().scenes.currentName(); }
    quenbrill::Modulo& m() { return *driver->modulo(); }
    quenbrill::Shell& shell() { return driver->shell(); }

    // Opens a level, starts play and leaves the field clear.
    void jugar(const std::string& nivel) {
        ASSERT_TRUE(driver->open(nivel));
        driver->wait(300);
        driver->tap(240, 160);
        driver->wait(100);
        ASSERT_EQ(m().estado, EstadoBatalla::jugando);
    }
    // Ends the battle with the player's base at `vida` of 500 and `unidades` placed.
    void ganar(double vida, int unidades) {
        m().cuantasUnidades = unidades;
        ASSERT_TRUE(driver->life("baseDefensa", vida));
        ASSERT_TRUE(driver->life("baseVirus", 0));
        ASSERT_TRUE(driver->waitUntil(
            [&] { return m().estado == EstadoBatalla::mostrandoMensajeFinal; }, 3000));
    }
    // Waits for the panel's buttons to be enabled (the results are stored by then).
    bool hastaLosBotones() {
        return driver->waitUntil([&] { return boton("Menu") && boton("Menu")->isEnabled(); },
                                 15000);
    }
    engine::Button* boton(const std::string& etiqueta) {
        auto* n = driver->find([&](const engine::Node& nodo) {
            auto* b = dynamic_cast<const engine::Button*>(&nodo);
            return b && b->label() == etiqueta;
        });
        return dynamic_cast<engine::Button*>(n);
    }
    bool seVe(const std::string& texto) {
        const auto textos = driver->texts();
        return std::find(textos.begin(), textos.end(), texto) != textos.end();
    }
    const engine::Node* texto(const std::string& cadena) {
        return driver->find([&](const engine::Node& n) {
            auto* t = dynamic_cast<const engine::Text*>(&n);
            return t && t->text() == cadena;
        });
    }
    // The smallest rectangle on show whose box holds the node's box: what it stands on.
    const engine::Node* detras(const engine::Node& nodo) {
        const auto c = nodo.contentBounds();
        const engine::Node* mejor = nullptr;
        auto ancho = [](const engine::Node& n) {
            return n.contentBounds().xMax - n.contentBounds().xMin;
        };
        std::function<void(const engine::Node&)> recorrer = [&](const engine::Node& n) {
            if (n.removed() || !n.isVisible)
                return;
            const auto b = n.contentBounds();
            const bool cubre =
                b.xMin <= c.xMin && b.xMax >= c.xMax && b.yMin <= c.yMin && b.yMax >= c.yMax;
            if (n.kind() == engine::NodeKind::rect && cubre && (!mejor || ancho(n) < ancho(*mejor)))
                mejor = &n;
            if (auto* g = dynamic_cast<const engine::Group*>(&n))
                for (const auto& hijo : g->children())
                    recorrer(*hijo);
        };
        recorrer(*driver->stage().root());
        return mejor;
    }
    nlohmann::json leer(const std::string& archivo) {
        std::ifstream in(datos / "documents" / archivo);
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }

    fs::path datos = fs::temp_directory_path() /
                     ("quenbrill-paneles-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<playtest::Driver> driver;
};

TEST_F(Paneles, AFirstWinStoresThreeStarsTheBonusAndItsGrantsAndAReplayAddsNothing) {
    jugar("nivel1-4"); // goals 35 % and 35 units, bonus 1200, grants a skill
    const int habilidades = shell().global.hastaQueHabilidadDisponible;
    ganar(200, 20); // 40 % of the base left
    ASSERT_TRUE(hastaLosBotones());
    EXPECT_TRUE(seVe(shell().textoMulti("nuevaHabilidad")));
    EXPECT_FALSE(seVe(shell().textoMulti("nuevaUnidad")));
    EXPECT_TRUE(seVe("+1200"));
    EXPECT_TRUE(seVe("40% (35%)"));
    EXPECT_TRUE(seVe("20 / 35"));

    // What reaches the files, read back by a second start on the same folder.
    driver->wait(1000);
    driver.reset();
    arrancar();
    auto& g = shell().global;
    const auto& mundo = g.mundoGuardado(1);
    EXPECT_EQ(mundo.totalEstrellas, 3);
    EXPECT_EQ(g.estrellas, 3);
    EXPECT_EQ(mundo.hastaQueNivelPasado, 4);
    EXPECT_TRUE(mundo.nivel(4).yaLoPaso);
    EXPECT_TRUE(mundo.nivel(4).estrellas[1]);
    EXPECT_TRUE(mundo.nivel(4).estrellas[2]);
    EXPECT_TRUE(mundo.nivel(5).desbloqueado);
    EXPECT_EQ(g.hastaQueHabilidadDisponible, habilidades + 1);
    EXPECT_TRUE(g.nuevaHabilidad);
    EXPECT_EQ(shell().celulasMadre.valor, 1200)
        << "the bonus; a win's count of 0 shown as +1 adds nothing";

    // A replay with 30 % and 40 units: nothing is added, both files are written again.
    const auto antes = fs::last_write_time(datos / "documents" / "global.json");
    jugar("nivel1-4");
    ganar(150, 40);
    ASSERT_TRUE(hastaLosBotones());
    EXPECT_FALSE(seVe("+1200"));
    EXPECT_EQ(shell().global.estrellas, 3);
    EXPECT_EQ(shell().global.mundoGuardado(1).totalEstrellas, 3);
    EXPECT_GT(fs::last_write_time(datos / "documents" / "global.json"), antes);
}

// A first win of the last level with five-digit earnings, more than any battle of it gives that
// is not drawn out far past its soft cap, and the campaign's largest bonus: the value, the bonus
// badge and its amount stand one after the other inside the results' strip, in both languages.
TEST_F(Paneles, TheLargestFirstWinFiguresStandInsideTheWinPanel) {
    for (const char* idioma : {"en", "es"}) {
        SCOPED_TRACE(idioma);
        shell().preferencias.idioma = idioma;
        shell().global.mundoGuardado(3).nivel(10) = {}; // not passed: a first win again
        jugar("nivel3-10");
        m().celulasMadreGanadasEnEsteNivel = 99999;
        ganar(500, 1);
        ASSERT_TRUE(driver->waitUntil(
            [&] {
                auto* b = boton(shell().textoMulti("Menú"));
                return b && b->isEnabled();
            },
            15000));
        driver->wait(500); // the badge's pop has ended
        const engine::Node* etiqueta = texto(shell().textoMulti("txtGanoCelulas"));
        const engine::Node* valor = texto("+99999");
        const engine::Node* cantidad = texto("+" + std::to_string(m().bono));
        const engine::Node* insignia = driver->find([&](const engine::Node& n) {
            auto* i = dynamic_cast<const engine::Image*>(&n);
            return i && i->path == "images/bonus-" + std::string(idioma) + ".png";
        });
        ASSERT_TRUE(etiqueta && valor && cantidad && insignia);
        const auto e = etiqueta->contentBounds();
        // The strip: the smallest rectangle behind the label.
        const engine::Node* franja = detras(*etiqueta);
        ASSERT_TRUE(franja);
        const auto f = franja->contentBounds();
        EXPECT_LT(f.xMax - f.xMin, driver->stage().screen().contentWidth) << "not the dimmer";
        const auto v = valor->contentBounds(), i = insignia->contentBounds(),
                   c = cantidad->contentBounds();
        EXPECT_LE(e.xMax, v.xMin);
        EXPECT_LE(v.xMax, i.xMin);
        EXPECT_LE(i.xMin, c.xMin);
        for (const auto& b : {v, i, c}) {
            EXPECT_GE(b.xMin, f.xMin);
            EXPECT_LE(b.xMax, f.xMax);
            EXPECT_GE(b.yMin, f.yMin);
            EXPECT_LE(b.yMax, f.yMax);
        }
        ASSERT_TRUE(driver->open("escenaHome"));
        driver->wait(600);
    }
}

TEST_F(Paneles, TheLossPanelCountsInStepsOf200AndSavesOnlyTheBalance) {
    jugar("nivel1-1");
    m().celulasMadreGanadasEnEsteNivel = 740;
    shell().celulasMadre.valor = 740;
    ASSERT_TRUE(driver->life("baseDefensa", 0));
    // The row may still be on its way in while it counts, so read its value wherever it stands.
    std::vector<std::string> vistos;
    driver->waitUntil(
        [&] {
            std::function<void(const engine::Node&)> recorrer = [&](const engine::Node& n) {
                auto* t = dynamic_cast<const engine::Text*>(&n);
                if (t && t->text().size() > 1 && t->text()[0] == '+' &&
                    (vistos.empty() || vistos.back() != t->text()))
                    vistos.push_back(t->text());
                if (auto* g = dynamic_cast<const engine::Group*>(&n))
                    for (const auto& hijo : g->children())
                        recorrer(*hijo);
            };
            recorrer(*driver->stage().root());
            return boton("Retry") && boton("Retry")->isEnabled();
        },
        10000);
    EXPECT_EQ(vistos, (std::vector<std::string>{"+0", "+200", "+400", "+600", "+740"}));
    EXPECT_TRUE(leer("global.json").is_null()) << "a loss writes no progress";
    EXPECT_EQ(leer("cmglobal.json").value("valor", -1), 740);

    // Retry goes back through the upgrades screen towards the same level.
    ASSERT_TRUE(driver->press("Retry"));
    ASSERT_TRUE(driver->waitUntil([&] { return escena() == "escenaMejoras"; }, 3000));
    EXPECT_EQ(shell().banderas.escenaSiguiente, "nivel1-1");
}

TEST_F(Paneles, APauseHoldsTheBattleAndTheResumeMovesTheSpawnClockOn) {
    jugar("nivel1-1");
    driver->wait(2000);
    const int adn = m().adn;
    const double anterior = m().tiempoAnterior;
    driver->back(); // pausarJuego
    ASSERT_EQ(m().estado, EstadoBatalla::pausa);
    driver->wait(10000);
    EXPECT_EQ(m().adn, adn) << "no DNA grows while paused";
    EXPECT_TRUE(seVe("Resume"));
    EXPECT_TRUE(seVe("Pass the level"));
    EXPECT_EQ(shell().banderas.estadoBack, "reanudarJuego");
    ASSERT_TRUE(driver->press("Resume"));
    driver->wait(600);
    EXPECT_EQ(m().estado, EstadoBatalla::jugando);
    EXPECT_FALSE(m().pauso);
    EXPECT_NEAR(m().tiempoAnterior - anterior, 10000, 200)
        << "the paused time counts towards no interval";
    driver->wait(600);
    EXPECT_GT(m().adn, adn);
}

TEST_F(Paneles, TheBackKeyDuringThePauseMenusOpeningOnlySoundsAndAfterItResumes) {
    jugar("nivel1-1");
    driver->back(); // pausarJuego
    ASSERT_EQ(m().estado, EstadoBatalla::pausa);
    auto& audio = driver->headless().audio();
    audio.clearCalls();
    driver->back(); // well inside the 400 ms opening
    EXPECT_EQ(m().estado, EstadoBatalla::pausa);
    EXPECT_EQ(shell().banderas.estadoBack, "pausarJuego");
    const auto& llamadas = audio.calls();
    EXPECT_TRUE(std::any_of(llamadas.begin(), llamadas.end(), [](const auto& c) {
        return c.op == "play" && c.sound == "audio/ding.mp3";
    })) << "the press is heard: the sound ui";
    driver->wait(400);
    EXPECT_TRUE(seVe("Resume")) << "the menu stays open";
    EXPECT_EQ(shell().banderas.estadoBack, "reanudarJuego");
    driver->back();
    driver->wait(600);
    EXPECT_EQ(m().estado, EstadoBatalla::jugando);
}

// The pause menu's goals box shows the first goal in the same small box as the goals panel,
// beside its star.
TEST_F(Paneles, ThePauseMenuWrapsTheFirstGoalInItsSmallBox) {
    for (const char* idioma : {"en", "es"}) {
        SCOPED_TRACE(idioma);
        shell().preferencias.idioma = idioma;
        jugar("nivel1-2");
        driver->back();
        driver->wait(600);
        const std::string meta = shell().textoMulti("completaEsteNivel");
        auto* texto = dynamic_cast<engine::Text*>(driver->find([&](const engine::Node& n) {
            auto* t = dynamic_cast<const engine::Text*>(&n);
            return t && t->text() == meta;
        }));
        ASSERT_TRUE(texto);
        EXPECT_FLOAT_EQ(texto->wrapWidth(), 56);
        EXPECT_LE(texto->height, 24);
        // Its star stands beside it, not under it.
        const engine::Node* estrella = driver->find([](const engine::Node& n) {
            auto* i = dynamic_cast<const engine::Image*>(&n);
            return i && i->path == "images/estrella1Niveles.png";
        });
        ASSERT_TRUE(estrella);
        EXPECT_LE(estrella->contentBounds().xMax, texto->contentBounds().xMin);
        ASSERT_TRUE(driver->press(shell().textoMulti("Continuar")));
        driver->wait(600);
        ASSERT_TRUE(driver->open("escenaHome"));
        driver->wait(600);
    }
}

// A pause holds the units where they stand and the level's delayed spawns where they were; the
// resume lets both go on with the time they had left.
TEST_F(Paneles, APauseHoldsTheUnitsAndTheDelayedSpawns) {
    jugar("nivel1-10"); // every ordinary tick files a kind-1 virus 1 s later
    ASSERT_TRUE(driver->waitUntil([&] { return !m().timersVirus.empty(); }, 10000));
    driver->wait(400);
    auto contar = [&] {
        int n = 0;
        for (const auto& carril : m()._virus)
            n += static_cast<int>(carril.size());
        return n;
    };
    const int antes = contar();
    ASSERT_GT(antes, 0);
    driver->back();
    ASSERT_EQ(m().estado, EstadoBatalla::pausa);
    std::vector<std::pair<quenbrill::UnidadPtr, float>> donde;
    for (const auto& carril : m()._virus)
        for (const auto& u : carril)
            donde.push_back({u, u->sprite->x});
    driver->wait(8000);
    EXPECT_EQ(contar(), antes) << "the pending spawn waits";
    EXPECT_FALSE(m().timersVirus.empty());
    for (const auto& [u, x] : donde) {
        EXPECT_FALSE(u->sprite->isPlaying());
        EXPECT_EQ(u->sprite->x, x);
    }
    ASSERT_TRUE(driver->press("Resume"));
    driver->wait(300);
    EXPECT_EQ(contar(), antes) << "not yet: 0.6 s of its second were left";
    driver->wait(500);
    EXPECT_EQ(contar(), antes + 1);
    for (const auto& [u, x] : donde)
        EXPECT_TRUE(u->sprite->isPlaying());
}

// The battle options' switch labels stand in the middle of their bars, clear of the boxes.
TEST_F(Paneles, TheOptionsLabelsAreCentredOnTheirBars) {
    for (const char* idioma : {"en", "es"}) {
        SCOPED_TRACE(idioma);
        shell().preferencias.idioma = idioma;
        jugar("nivel1-1");
        driver->back();
        driver->wait(500);
        ASSERT_TRUE(driver->press(shell().textoMulti("Opciones")));
        driver->wait(500);
        for (const char* entrada : {"musica", "fx"}) {
            SCOPED_TRACE(entrada);
            const engine::Node* etiqueta = texto(shell().textoMulti(entrada));
            ASSERT_TRUE(etiqueta);
            const engine::Node* barra = detras(*etiqueta);
            ASSERT_TRUE(barra);
            const auto e = etiqueta->contentBounds(), b = barra->contentBounds();
            EXPECT_NEAR((e.xMin + e.xMax) / 2, (b.xMin + b.xMax) / 2, 0.01);
            EXPECT_LT(b.xMax - b.xMin, driver->stage().screen().contentWidth) << "not the dimmer";
            const engine::Node* caja = driver->find([&](const engine::Node& n) {
                auto* i = dynamic_cast<const engine::Image*>(&n);
                return i && i->path == "images/checkBox.png" && i->contentBounds().yMin < e.yMax &&
                       i->contentBounds().yMax > e.yMin;
            });
            ASSERT_TRUE(caja);
            EXPECT_LT(caja->contentBounds().xMax, e.xMin);
        }
        ASSERT_TRUE(driver->open("escenaHome"));
        driver->wait(600);
    }
}

// The goals panel's title and its call to touch are white, with the plain emboss: a light edge
// below, and no dark one.
TEST_F(Paneles, TheGoalsPanelsTitleAndCallToTouchAreEmbossedWhite) {
    ASSERT_TRUE(driver->open("nivel1-2"));
    driver->wait(600);
    for (const std::string& cadena :
         {shell().textoMulti("Nivel") + " 1 - 2", shell().textoMulti("toqueParaContinuar")}) {
        SCOPED_TRACE(cadena);
        auto* t = dynamic_cast<const engine::Text*>(texto(cadena));
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->embossed);
        EXPECT_EQ(t->color, (engine::Color{255, 255, 255, 255}));
        EXPECT_EQ(t->highlight, (engine::Color{255, 255, 255, t->highlight.a}));
    }
}

TEST_F(Paneles, TheOptionsPanelSavesAtOnceAndTheBackKeyClosesItAndAConfirmation) {
    jugar("nivel1-1");
    driver->back();
    driver->wait(500);
    ASSERT_TRUE(driver->press("Options"));
    driver->wait(500);
    EXPECT_EQ(shell().banderas.estadoBack, "cancelarSalir");
    ASSERT_TRUE(driver->press("Music"));
    EXPECT_FALSE(shell().preferencias.musica);
    EXPECT_EQ(leer("preferencias.json").value("musica", true), false);
    driver->back();
    driver->wait(500);
    EXPECT_EQ(shell().banderas.estadoBack, "reanudarJuego");
    EXPECT_FALSE(seVe("Music"));

    // Restart asks first; the back key cancels; accepting opens the upgrades screen.
    ASSERT_TRUE(driver->press("Restart"));
    driver->wait(500);
    EXPECT_TRUE(seVe(shell().textoMulti("ConfirmaReiniciar")));
    driver->back();
    driver->wait(500);
    EXPECT_FALSE(seVe(shell().textoMulti("ConfirmaReiniciar")));
    ASSERT_TRUE(driver->press("Restart"));
    driver->wait(500);
    ASSERT_TRUE(driver->press("Accept"));
    ASSERT_TRUE(driver->waitUntil([&] { return escena() == "escenaMejoras"; }, 3000));
    EXPECT_EQ(shell().banderas.escenaSiguiente, "nivel1-1");
}

TEST_F(Paneles, NoPauseOpensOnceTheEndHasBegun) {
    jugar("nivel1-1");
    ASSERT_TRUE(driver->life("baseVirus", 0));
    driver->frame(); // the fall and the empty field begin the 500 ms wait
    driver->back();
    driver->suspend();
    EXPECT_NE(m().estado, EstadoBatalla::pausa);
    ASSERT_TRUE(driver->waitUntil(
        [&] { return m().estado == EstadoBatalla::mostrandoMensajeFinal; }, 2000));
    EXPECT_FALSE(seVe("Resume"));
}

TEST_F(Paneles, AWinWhoseSaveFailsStillLetsThePlayerLeave) {
    jugar("nivel1-1");
    // Folders stand where the two save files go: the disk refuses both saves.
    for (const char* archivo : {"global.json", "cmglobal.json"}) {
        fs::remove_all(datos / "documents" / archivo);
        fs::create_directories(datos / "documents" / archivo);
    }
    ganar(500, 1);
    ASSERT_TRUE(hastaLosBotones());
    EXPECT_TRUE(boton("Next")->isEnabled());
    ASSERT_TRUE(driver->press("Next"));
    EXPECT_TRUE(driver->waitUntil([&] { return escena() == "escenaLP1"; }, 3000));
}

TEST_F(Paneles, ALossWhoseBalanceCannotBeSavedSaysSoAndKeepsTheBalanceOnDisk) {
    driver->set("celulasMadre", 300);
    jugar("nivel1-1");
    driver->headless().storage().injectFaults({std::nullopt, true});
    m().incrementarCelulasMadre(40);
    ASSERT_TRUE(driver->life("baseDefensa", 0));
    ASSERT_TRUE(driver->waitUntil(
        [&] { return m().estado == EstadoBatalla::mostrandoMensajeFinal; }, 3000));
    EXPECT_TRUE(driver->stage().alertShowing());
    EXPECT_TRUE(seVe(shell().textoMulti("noSeGuardo")));
    EXPECT_EQ(leer("cmglobal.json").at("valor"), 300);
    EXPECT_EQ(shell().celulasMadre.valor, 300);
}

TEST_F(Paneles, AWinThatCannotBeSavedIsNotStoredAndThePlayerIsTold) {
    using Faults = platform::FileStorage::Faults;
    const std::pair<const char*, Faults> casos[] = {
        {"a full disk", Faults{64, false}},
        {"a read-only folder", Faults{std::nullopt, true}},
    };
    for (const auto& [nombre, fallo] : casos) {
        SCOPED_TRACE(nombre);
        driver.reset();
        fs::remove_all(datos);
        arrancar();
        driver->set("celulasMadre", 300);
        const auto progresoAntes = leer("global.json");
        jugar("nivel1-1");
        driver->headless().storage().injectFaults(fallo);
        m().incrementarCelulasMadre(40);
        ganar(500, 1);
        ASSERT_TRUE(hastaLosBotones());

        // The panel keeps its results; the alert says that none of it was kept.
        EXPECT_TRUE(driver->stage().alertShowing());
        EXPECT_TRUE(seVe(shell().textoMulti("noSeGuardo")));
        EXPECT_EQ(leer("global.json"), progresoAntes);
        EXPECT_EQ(leer("cmglobal.json").at("valor"), 300);
        EXPECT_FALSE(shell().global.mundoGuardado(1).nivel(1).yaLoPaso);
        EXPECT_FALSE(shell().global.mundoGuardado(1).nivel(2).desbloqueado);
        EXPECT_EQ(shell().celulasMadre.valor, 300) << "the balance in memory is the one on disk";

        // Once the disk takes writes again, the next battle start finds the same balance.
        driver->headless().storage().injectFaults({});
        ASSERT_TRUE(driver->press("OK"));
        ASSERT_TRUE(driver->press("Next"));
        ASSERT_TRUE(driver->waitUntil([&] { return escena() == "escenaLP1"; }, 3000));
        jugar("nivel1-1");
        EXPECT_EQ(shell().celulasMadre.valor, 300);
    }
}

} // namespace
