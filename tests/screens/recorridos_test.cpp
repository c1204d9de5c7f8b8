// Journeys through the real menu screens by touch and the back key.

#include "screens/partida.h"

#include "engine/json_file.h"
#include "screens/escena_levels.h"
#include "screens/escena_tutorial.h"
#include "shell/traducciones.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quenbrill;
using engine::Json;

namespace {

// Reads the file back from the stage's storage, so the tests check what was saved and not what the
// shell holds in memory.
Json archivo(prueba::Partida& partida, const std::string& nombre) {
    return engine::readJson(partida.stage().storage(), nombre).value;
}

// The strip brings its chosen card to the middle of the screen, so this opens whichever world is
// centred.
void tocarTarjeta(prueba::Partida& partida) {
    partida.tocar(partida.stage().screen().centerX(), partida.stage().screen().centerY());
}

} // namespace

// Follows one new game through two visits to the upgrades screen, because the tutorial offer and
// the description must each appear on the first visit and not on the second.
TEST(Recorridos, ANewPlayerReachesALevelAndTheBackKeyClosesOverlaysFirst) {
    prueba::Partida partida;
    // The flags belong to the shell and not to a screen, so this reference holds across the
    // changes below.
    auto& banderas = partida.shell().banderas;

    ASSERT_TRUE(partida.pulsar("Play"));
    ASSERT_TRUE(partida.llegarA("escenaLevels"));
    EXPECT_TRUE(partida.texto(partida.shell().textoMulti("quieresTutorial")));
    EXPECT_TRUE(banderas.estadoMostrandoMensajeTutorial);
    EXPECT_EQ(archivo(partida, "global.json").at("vioTutorial"), true) << "saved before any answer";
    // The first press closes the offer and must leave the screen as it is; the wait gives the
    // closing time to finish. Only the next press goes home.
    partida.atras();
    partida.esperar(200);
    EXPECT_FALSE(partida.texto(partida.shell().textoMulti("quieresTutorial")));
    EXPECT_EQ(partida.escena(), "escenaLevels");

    partida.atras();
    ASSERT_TRUE(partida.llegarA("escenaHome"));
    ASSERT_TRUE(partida.pulsar("Play"));
    ASSERT_TRUE(partida.llegarA("escenaLevels"));
    EXPECT_FALSE(banderas.estadoMostrandoMensajeTutorial) << "the offer comes once";

    tocarTarjeta(partida);
    ASSERT_TRUE(partida.llegarA("escenaLP1"));
    ASSERT_TRUE(partida.pulsar("nivel1"));
    ASSERT_TRUE(partida.llegarA("escenaMejoras"));
    EXPECT_EQ(banderas.escenaSiguiente, "nivel1-1");
    EXPECT_TRUE(banderas.estadoMostrandoDescripcion) << "the first visit describes kind 1";
    EXPECT_EQ(archivo(partida, "global.json").at("primeraVez"), false);

    // The same order again: one press closes the description, the next leaves for the level grid.
    partida.atras();
    partida.esperar(200);
    EXPECT_FALSE(banderas.estadoMostrandoDescripcion);
    partida.atras();
    ASSERT_TRUE(partida.llegarA("escenaLP1"));
    partida.atras();
    ASSERT_TRUE(partida.llegarA("escenaLevels"));

    tocarTarjeta(partida);
    ASSERT_TRUE(partida.llegarA("escenaLP1"));
    ASSERT_TRUE(partida.pulsar("nivel1"));
    ASSERT_TRUE(partida.llegarA("escenaMejoras"));
    EXPECT_FALSE(banderas.estadoMostrandoDescripcion) << "and only the first";
    ASSERT_TRUE(partida.pulsar("flechaAdelante"));
    ASSERT_TRUE(partida.llegarA("nivel1-1"));
    // Only the last event is checked, so events logged earlier on the way do not matter.
    const auto& eventos = partida.shell().analitica.eventos();
    ASSERT_FALSE(eventos.empty());
    EXPECT_EQ(eventos.back().at("evento"), "Jugar nivel");
    EXPECT_EQ(eventos.back().at("valores").at("escenaSiguiente"), "nivel1-1");
    EXPECT_EQ(partida.stage().failures(), 0);
}

TEST(Recorridos, TheBackKeyDeclinesTheTutorialOfferOnceItHasOpenedThoughTheScreenStillEnters) {
    prueba::Partida partida;
    auto& banderas = partida.shell().banderas;
    ASSERT_TRUE(partida.pulsar("Play"));
    // Goes frame by frame, for at most 30 frames or one second, and stops as soon as the offer is
    // up. llegarA would wait for the transition to end and so miss the moment this test is about.
    for (int frame = 0; frame < 30 && !banderas.estadoMostrandoMensajeTutorial; ++frame)
        partida.esperar(1);
    ASSERT_TRUE(banderas.estadoMostrandoMensajeTutorial);
    // The offer's 100 ms opening is over; the world choice's entrance is not.
    ASSERT_TRUE(partida.shell().coberturaLevantada());
    // The press below must find the game no longer waiting, or it would test the waiting state
    // instead of the offer.
    EXPECT_FALSE(banderas.estadoEspera);
    partida.atras();
    partida.esperar(200);
    EXPECT_FALSE(banderas.estadoMostrandoMensajeTutorial);
    EXPECT_FALSE(partida.texto(partida.shell().textoMulti("quieresTutorial")));
    EXPECT_EQ(partida.escena(), "escenaLevels");
}

TEST(Recorridos, TheWorldChoiceAndTheGridsAskForTheBottomBanner) {
    prueba::Partida partida;
    // With the tutorial marked as seen no offer opens, so the tap in the middle reaches the card.
    partida.shell().global.vioTutorial = true;
    // Counts all requests since the start, so the figure grows: 1 after the world choice, 2 once
    // the grid has asked as well.
    const auto banners = [&] {
        const auto& pedidas = partida.shell().publicidadPedida();
        return std::count(pedidas.begin(), pedidas.end(), TipoPublicidad::bannerAbajo);
    };
    ASSERT_TRUE(partida.pulsar("Play"));
    ASSERT_TRUE(partida.llegarA("escenaLevels"));
    EXPECT_EQ(banners(), 1);
    tocarTarjeta(partida);
    ASSERT_TRUE(partida.llegarA("escenaLP1"));
    EXPECT_EQ(banners(), 2);
}

TEST(Recorridos, TheTutorialRunsToItsEndAndReturnsWhereItCameFrom) {
    prueba::Partida partida;
    ASSERT_TRUE(partida.pulsar(partida.shell().textoMulti("ayuda")));
    ASSERT_TRUE(partida.llegarA("escenaTutorial"));
    // The cast relies on the assertion above that this screen is the current one. The pointer is
    // good only until the screen changes, so it is not used after the last tap.
    auto* tutorial = static_cast<EscenaTutorial*>(partida.stage().scenes.current());
    EXPECT_EQ(tutorial->contador()->text(), "1 / 20");
    int imagenAnterior = tutorial->imagen();
    // The counter starts at 1, so 19 taps bring it to 20, one step for each tap.
    for (int paso = 2; paso <= 20; ++paso) {
        partida.tocar(240, 40);
        partida.esperar(100);
        EXPECT_EQ(tutorial->contador()->text(), std::to_string(paso) + " / 20");
        EXPECT_FALSE(tutorial->cajas().empty()) << "step " << paso;
        for (const auto& caja : tutorial->cajas()) {
            EXPECT_NE(caja.texto->text(), "") << "step " << paso;
        }
        // Several steps may share a picture, so the number may stay the same but must not fall; it
        // has to end at 9.
        EXPECT_GE(tutorial->imagen(), imagenAnterior);
        imagenAnterior = tutorial->imagen();
    }
    EXPECT_EQ(tutorial->imagen(), 9);
    // The tap after step 20 shows a closing page without counter or picture, and one more tap
    // leaves the tutorial.
    partida.tocar(240, 40);
    partida.esperar(600);
    EXPECT_FALSE(tutorial->contador()->isVisible);
    EXPECT_EQ(tutorial->cajas().size(), 2u);
    EXPECT_TRUE(tutorial->imagenes().empty()) << "no picture is left after the last step";
    partida.tocar(240, 40);
    EXPECT_TRUE(partida.llegarA("escenaHome"));

    // From the world choice's offer it returns to the world choice, which offers nothing more.
    partida.shell().global.vioTutorial = false;
    ASSERT_TRUE(partida.pulsar("Play"));
    ASSERT_TRUE(partida.llegarA("escenaLevels"));
    // Accepting the offer opens the tutorial from the world choice, so the back key has to lead
    // there and not home as in the first half.
    ASSERT_TRUE(partida.pulsar(partida.shell().textoMulti("siTutorial")));
    ASSERT_TRUE(partida.llegarA("escenaTutorial"));
    partida.esperar(200);
    partida.atras();
    ASSERT_TRUE(partida.llegarA("escenaLevels"));
    EXPECT_FALSE(partida.shell().banderas.estadoMostrandoMensajeTutorial);
    EXPECT_EQ(partida.stage().failures(), 0);
}

TEST(Recorridos, TheWorldStripSnapsToOneCardAndOnlyTheCentredOpenWorldOpens) {
    prueba::Partida partida;
    partida.shell().global.vioTutorial = true;
    // Exactly world 2's threshold of stars opens it.
    partida.shell().global.estrellas =
        partida.shell().estatico.datosNiveles.at("M2").cuantasEstrellasParaDesbloquear;
    ASSERT_TRUE(partida.pulsar("Play"));
    ASSERT_TRUE(partida.llegarA("escenaLevels"));
    auto* mundos = static_cast<EscenaLevels*>(partida.stage().scenes.current());
    // The stars just meet world 2's threshold, which shows that the comparison includes equality,
    // while world 3 stays shut.
    EXPECT_TRUE(mundos->abierto(2));
    EXPECT_FALSE(mundos->abierto(3));

    // Spreads the movement over five steps, as a finger would: 400 to 360 passes 392, 384, 376 and
    // 368. The wait after the release lets the strip come to rest before its position is read.
    auto arrastrar = [&](float desde, float hasta) {
        partida.abajo(desde, 160);
        for (int i = 1; i <= 5; ++i) {
            partida.mover(desde + (hasta - desde) * static_cast<float>(i) / 5, 160);
        }
        partida.arriba(hasta, 160);
        partida.esperar(500);
    };
    arrastrar(400, 360); // a short touch goes back
    EXPECT_EQ(mundos->centrado(), 1);
    EXPECT_NEAR(mundos->tira().contentPosition().x, 0, 0.5);
    // A drag of 100 passes the limit of 50 and moves on one card, which puts the strip at -320,
    // one card's width to the left.
    arrastrar(400, 300);
    EXPECT_EQ(mundos->centrado(), 2);
    EXPECT_NEAR(mundos->tira().contentPosition().x, -320, 0.5);
    // Back to card 1 and on to card 2 again. Had the first drag been ignored, the second would
    // have started from card 2 instead.
    arrastrar(300, 400);
    arrastrar(400, 300);
    EXPECT_EQ(mundos->centrado(), 2);
    tocarTarjeta(partida);
    EXPECT_TRUE(partida.llegarA("escenaLP2"));
    EXPECT_EQ(partida.stage().failures(), 0);
}

TEST(Recorridos, AChangeOfLanguageRelabelsTheScreenAtOnceAndEveryScreenAfterIt) {
    prueba::Partida partida;
    ASSERT_TRUE(partida.pulsar("Options"));
    ASSERT_TRUE(partida.llegarA("escenaOpciones"));
    // The flag is a picture, found by its path as the node's name.
    ASSERT_TRUE(partida.pulsar("images/spain.png"));
    EXPECT_EQ(partida.shell().preferencias.idioma, "es");
    EXPECT_EQ(archivo(partida, "preferencias.json").at("idioma"), "es");
    // No change of screen lies between the tap and these checks. The free function texto gives the
    // wording for a key and a language; partida.texto looks for that wording on show.
    EXPECT_TRUE(partida.texto(texto("sonido", "es")));
    EXPECT_TRUE(partida.texto(texto("borrarTodo", "es")));
    EXPECT_FALSE(partida.texto(texto("sonido", "en")));
    EXPECT_TRUE(partida.texto("English")) << "the flags' names never change";
    partida.atras();
    ASSERT_TRUE(partida.llegarA("escenaHome"));
    EXPECT_TRUE(partida.texto("Jugar"));
    ASSERT_TRUE(partida.pulsar("Jugar"));
    ASSERT_TRUE(partida.llegarA("escenaLevels"));
    EXPECT_TRUE(partida.texto(texto("seleccionaMundo", "es")));
}

TEST(Recorridos, DoubleTapsAndTheBackKeyDuringChangesBreakNothing) {
    prueba::Partida partida;
    // Both flags are set so that neither the offer nor the first description opens and takes the
    // taps and presses meant for the screens.
    partida.shell().global.vioTutorial = true;
    partida.shell().global.primeraVez = false;
    // The back key pressed on every frame of a change of screen.
    ASSERT_TRUE(partida.pulsar("Play"));
    for (int i = 0; i < 8; ++i) {
        partida.atras();
    }
    partida.esperar(500);
    const std::string trasPrimera = partida.escena();
    // Either screen is a valid end, since the presses may be ignored or may lead back. The branch
    // below brings both cases to the world choice before the test goes on.
    EXPECT_TRUE(trasPrimera == "escenaLevels" || trasPrimera == "escenaHome") << trasPrimera;
    if (trasPrimera == "escenaHome") {
        ASSERT_TRUE(partida.pulsar("Play"));
        ASSERT_TRUE(partida.llegarA("escenaLevels"));
    }

    // Two taps on a card, on a level, on the forward arrow: each change happens once.
    const float cx = partida.stage().screen().centerX();
    partida.tocar(cx, 160);
    partida.tocar(cx, 160);
    ASSERT_TRUE(partida.llegarA("escenaLP1"));
    auto* boton = partida.nodo("nivel1");
    ASSERT_TRUE(boton);
    // The bounds are read once, before the first tap. A second lookup by name could fail when the
    // change has already begun, and then the second tap would not be sent at all.
    const auto b = boton->contentBounds();
    partida.tocar((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    partida.tocar((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    partida.atras();
    ASSERT_TRUE(partida.llegarA("escenaMejoras"));
    // Leaves time for a second change, had the extra tap or the back key queued one, to show
    // itself.
    partida.esperar(500);
    EXPECT_EQ(partida.escena(), "escenaMejoras");

    // The skill window and a dialog: the back key during their openings does nothing.
    ASSERT_TRUE(partida.pulsar("icono1"));
    ASSERT_TRUE(partida.pulsar("imgHabilidad"));
    partida.atras();
    // Right after the press the window may still be opening or may be open already; both are
    // accepted, and the check after the wait settles it.
    EXPECT_TRUE(partida.shell().banderas.estadoEspera ||
                partida.shell().banderas.estadoSeleccionarHabilidades);
    partida.esperar(400);
    EXPECT_TRUE(partida.shell().banderas.estadoSeleccionarHabilidades)
        << "the window opened all the same";
    partida.atras();
    partida.atras();
    partida.esperar(400);
    EXPECT_FALSE(partida.shell().banderas.estadoSeleccionarHabilidades);
    EXPECT_EQ(partida.escena(), "escenaMejoras") << "the second press came while the window closed";

    auto* adelante = partida.nodo("flechaAdelante");
    ASSERT_TRUE(adelante);
    const auto a = adelante->contentBounds();
    // The journey so far may have logged events, so the test compares with this count: two taps
    // must add exactly one.
    const std::size_t eventosAntes = partida.shell().analitica.eventos().size();
    partida.tocar((a.xMin + a.xMax) / 2, (a.yMin + a.yMax) / 2);
    partida.tocar((a.xMin + a.xMax) / 2, (a.yMin + a.yMax) / 2);
    partida.atras();
    ASSERT_TRUE(partida.llegarA("nivel1-1"));
    EXPECT_EQ(partida.shell().analitica.eventos().size(), eventosAntes + 1)
        << "one level asked for";
    EXPECT_EQ(partida.stage().failures(), 0);
}
