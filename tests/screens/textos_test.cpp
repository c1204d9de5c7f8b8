// Every menu screen, dialog and tutorial step, in both languages and on the three screen shapes,
// with a six-digit balance and top levels: no text leaves the screen or overlaps another. With
// QUENBRILL_CAPTURAS set to a folder, each state is also written there as a picture.

#include "screens/partida.h"

#include "screens/escena_tutorial.h"
#include "shell/global_estatico.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace quenbrill;

namespace {

using prueba::pantallas;

// Everything bought and at its top level, with a balance of six digits.
void alTope(prueba::Partida& partida) {
    auto& g = partida.shell().global;
    const auto& e = partida.shell().estatico;
    g.primeraVez = false;
    g.vioTutorial = true;
    // Available runs one past unlocked, so defence 10 is still to be unlocked when the test opens
    // icono10 and presses botonDesbloquearDefensa.
    g.hastaQueDefensaDisponible = 10;
    g.hastaQueDefensaDesbloqueado = 9;
    for (int n = 1; n <= 10; ++n) {
        g.defensa(n).nivel = e.defensa(n).nivelMaximo;
    }
    g.datosMisc.nivelVida = e.datosMisc.nivelVidaMaximo;
    g.datosMisc.nivelIncremento = e.datosMisc.nivelIncrementoMaximo;
    g.datosMisc.nivelMax = e.datosMisc.nivelMaxMaximo;
    g.hastaQueHabilidadDisponible = 10;
    g.hastaQueHabilidadDesbloqueada = 8;
    for (auto& [habilidad, registro] : g.datosHabilidades) {
        registro.nivel = 10;
    }
    // Has to come after the loop, which has just given every skill in the map level 10: this one
    // alone ends at 9.
    g.datosHabilidades[Habilidad::sacrificio].nivel = 9;
    g.nuevaHabilidad = true;
    g.estrellas = 60;
    for (int m = 1; m <= 3; ++m) {
        auto& mundo = g.mundoGuardado(m);
        mundo.hastaQueNivelPasado = 10;
        mundo.totalEstrellas = 30;
        for (int n = 1; n <= 10; ++n) {
            auto& nivel = mundo.nivel(n);
            // Levels 1 to 8 are passed, 9 is open but not passed and 10 stays locked, so one grid
            // shows all three states. The star flags vary with the number too: level 1 has none, 2
            // only the second, 3 only the third and 6 both.
            nivel.desbloqueado = n <= 9;
            nivel.yaLoPaso = n <= 8;
            nivel.estrellas = {false, n % 2 == 0, n % 3 == 0};
        }
    }
    // Saved only once every record above is filled in; the balance is set apart from them, through
    // the game helper.
    partida.shell().guardarGlobal();
    partida.ponerCelulas(999999);
}

// Checks one state at a time and names it in each failure. Faults are added without stopping the
// test, so the picture is still written and the walk goes on to the next state.
class Revision {
public:
    Revision(prueba::Partida& partida, std::string prefijo)
        : partida_(partida), prefijo_(std::move(prefijo)) {
        // Without the variable carpeta_ stays empty, which is how mirar knows to write no picture.
        if (const char* carpeta = std::getenv("QUENBRILL_CAPTURAS")) {
            carpeta_ = carpeta;
            std::filesystem::create_directories(carpeta_);
        }
    }
    void mirar(const std::string& estado) {
        // The wait comes first, so that what the last press or scene change set moving has time to
        // run before the texts are measured.
        partida_.esperar(600);
        for (const auto& falta : prueba::faltasDeTexto(partida_)) {
            ADD_FAILURE() << prefijo_ << " " << estado << ": " << falta;
        }
        if (!carpeta_.empty()) {
            partida_.captura(carpeta_ / (prefijo_ + "-" + estado + ".png"));
        }
    }

private:
    // Held by reference: the game must outlive this object, as it does in the test, where it is
    // declared first.
    prueba::Partida& partida_;
    std::string prefijo_;
    std::filesystem::path carpeta_;
};

} // namespace

TEST(Textos, NoTextLeavesTheScreenOrOverlapsAnotherOnAnyMenuState) {
    for (const auto& pantalla : pantallas) {
        for (const char* idioma : {"en", "es"}) {
            prueba::Partida partida(prueba::OpcionesPartida::en(pantalla, idioma));
            partida.shell().preferencias.idioma = idioma;
            Revision revision(partida, std::string(pantalla.nombre) + "-" + idioma);
            auto& s = partida.shell();

            // A new player's world choice with the tutorial offer, then everything at its top.
            partida.abrir("escenaLevels");
            revision.mirar("oferta");
            partida.atras();
            alTope(partida);
            partida.abrir("escenaHome");
            partida.abrir("escenaLevels");
            revision.mirar("mundos");
            // Changed in memory only. The world choice is left for escenaHome and opened again to
            // be seen with no stars, and the 60 are put back before the grids.
            s.global.estrellas = 0;
            partida.abrir("escenaHome");
            partida.abrir("escenaLevels");
            revision.mirar("mundosCerrados");
            s.global.estrellas = 60;
            for (int m = 1; m <= 3; ++m) {
                partida.abrir("escenaLP" + std::to_string(m));
                revision.mirar("grid" + std::to_string(m));
            }

            // alTope cleared this flag; it is raised again before the screen opens, to see it as
            // on a first visit.
            s.global.primeraVez = true;
            partida.abrir("escenaMejoras", {{"anterior", "escenaLP1"}, {"siguiente", "nivel1-1"}});
            revision.mirar("mejorasPrimeraVez");
            partida.atras();
            partida.esperar(200);
            // The order counts: 10 comes last because the unlock button pressed next belongs to
            // the defence left open.
            for (int n : {1, 7, 10}) {
                partida.pulsar("icono" + std::to_string(n));
                revision.mirar("defensa" + std::to_string(n));
            }
            partida.pulsar("botonDesbloquearDefensa");
            revision.mirar("desbloqueada");
            partida.atras(); // its description
            partida.esperar(200);
            partida.pulsar("icono1");
            for (const char* mejora : {"mejora:base", "mejora:adnRegen", "mejora:adnMax"}) {
                partida.pulsar(mejora);
                // Skips the seven characters of "mejora:", so "mejora:base" is reported as "base".
                // Each entry of the list needs that prefix.
                revision.mirar(mejora + 7);
            }
            partida.pulsar("icono2");
            partida.pulsar("imgHabilidad");
            revision.mirar("habilidades");
            auto* lista = partida.nodo("listaHabilidades");
            // Ends the whole test when the list is absent, since the next line uses the pointer,
            // and its cast checks nothing.
            ASSERT_TRUE(lista);
            static_cast<engine::ScrollView*>(lista)->scrollToPosition(0, -1000, 0);
            revision.mirar("habilidadesAbajo");
            partida.pulsar("desbloquear:derretir");
            revision.mirar("aunNoHabilidad");
            partida.atras();
            partida.esperar(200);
            partida.atras();
            partida.esperar(400);
            s.celulasMadre.valor = 0;
            partida.pulsar("icono1");
            // At its top level the defence would have no upgrade left to ask for. With level 1 and
            // a balance of 0, pressing the upgrade button brings up the lack of cells.
            s.global.defensa(1).nivel = 1;
            partida.abrir("escenaHome");
            partida.abrir("escenaMejoras", {{"anterior", "escenaHome"}});
            partida.pulsar("icono1");
            partida.pulsar("botonMejorarDefensa");
            revision.mirar("faltaCM");
            partida.atras();

            partida.abrir("escenaOpciones", {{"anterior", "escenaHome"}});
            revision.mirar("opciones");
            partida.pulsar("botonBorrarTodo");
            revision.mirar("borrar");
            partida.atras();

            partida.abrir("escenaTutorial", {{"anterior", "escenaHome"}});
            // Runs through the last step as well, and each step is checked before the tap that
            // leaves it.
            for (int paso = 1; paso <= EscenaTutorial::pasos; ++paso) {
                revision.mirar("tutorial" + std::to_string(paso));
                partida.tocar(240, 40);
            }
            EXPECT_EQ(partida.stage().failures(), 0);
        }
    }
}
