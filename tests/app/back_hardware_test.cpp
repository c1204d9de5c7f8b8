/*
 * Presses the back key through backHardware on a shell with no real battle behind it, and records
 * which callback answers. Every closer and battle action writes its name into one list, so a test
 * can compare both the choice and the order. Closers also lower the flag that announced their
 * overlay, which lets the next press move on to the next one. The remaining effects, leaving the
 * app and changing scene, are read from the fake system and the stage.
 */
#include "shell/entorno_prueba.h"

#include "screens/back_hardware.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

using namespace quenbrill;

namespace {

struct Mesa {
    Mesa() : shell(entorno.stage, Compi::google, Ajustes{}) {
        // Registered but not entered, so the current scene's name stays empty until a press really
        // leads here.
        entorno.stage.scenes.add("escenaLevels", [] { return std::make_unique<engine::Scene>(); });
        batalla.pausar = [this] { hecho.push_back("pausar"); };
        batalla.reanudar = [this] { hecho.push_back("reanudar"); };
        batalla.cancelaReiniciar = [this] { hecho.push_back("cancelaReiniciar"); };
        Banderas& b = shell.banderas;
        b.cerrarMensajeBorrarTodo = [this] {
            cerrar("borrar", shell.banderas.estadoMostrandoMensajeBorrar);
        };
        b.cerrarMensajeTutorial = [this] {
            cerrar("tutorial", shell.banderas.estadoMostrandoMensajeTutorial);
        };
        // This one puts itself away while it runs, as a dialog that forgets its closer does.
        b.cerrarMensaje = [this] {
            // The next line still uses the captured this, so the caller has to run a copy of the
            // closer that outlives this assignment.
            shell.banderas.cerrarMensaje = nullptr;
            cerrar("mensaje", shell.banderas.estadoMostrandoMensaje);
        };
        b.cerrarMensajeCM = [this] { cerrar("cm", shell.banderas.estadoMostrandoMensajeCM); };
        b.cerrarVentanaSeleccion = [this] {
            cerrar("seleccion", shell.banderas.estadoSeleccionarHabilidades);
        };
        b.cerrarDescripcion = [this] {
            cerrar("descripcion", shell.banderas.estadoMostrandoDescripcion);
        };
    }
    void cerrar(const char* que, bool& bandera) {
        hecho.push_back(que);
        bandera = false;
    }
    void atras() { backHardware(shell, batalla); }

    // Declared before shell because shell is constructed with entorno.stage.
    prueba::Entorno entorno;
    Shell shell;
    AccionesDeBatalla batalla;
    std::vector<std::string> hecho;
};

} // namespace

TEST(BackKey, ClosesTheOverlaysInTheirOrderBeforeActingOnTheScreen) {
    Mesa m;
    Banderas& b = m.shell.banderas;
    b.estadoBack = "pausarJuego";
    // The flags go up in the reverse of the expected closing order, so the result cannot come from
    // the order in which they were set.
    b.estadoMostrandoDescripcion = true;
    b.estadoSeleccionarHabilidades = true;
    b.estadoMostrandoMensajeCM = true;
    b.estadoMostrandoMensaje = true;
    b.estadoMostrandoMensajeTutorial = true;
    b.estadoMostrandoMensajeBorrar = true;
    // Six presses close one overlay each, and the seventh finds none left and reaches pausarJuego.
    for (int i = 0; i < 7; ++i)
        m.atras();
    EXPECT_EQ(m.hecho, (std::vector<std::string>{"borrar", "tutorial", "mensaje", "cm", "seleccion",
                                                 "descripcion", "pausar"}));
}

TEST(BackKey, ActsOnTheScreensStateOrNotAtAll) {
    struct Caso {
        std::string estadoBack;
        bool espera;
        std::vector<std::string> esperado;
        bool sale;
        std::string escena;
    };
    const Caso casos[] = {
        {"pausarJuego", false, {"pausar"}, false, ""},
        {"reanudarJuego", false, {"reanudar"}, false, ""},
        {"cancelarSalir", false, {"cancelaReiniciar"}, false, ""},
        {"salir", false, {}, true, ""},
        {"escenaLevels", false, {}, false, "escenaLevels"},
        {"escenaLevels", true, {}, false, ""},
        {"nada", false, {}, false, ""},
        {"", false, {}, false, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.estadoBack + (caso.espera ? " while waiting" : ""));
        Mesa m;
        m.shell.banderas.estadoBack = caso.estadoBack;
        m.shell.banderas.estadoEspera = caso.espera;
        m.atras();
        // A scene change takes time to finish, so the name is read only after the wait.
        m.entorno.esperar(400);
        EXPECT_EQ(m.hecho, caso.esperado);
        EXPECT_EQ(m.entorno.sistema.salio, caso.sale);
        EXPECT_EQ(m.entorno.stage.scenes.currentName(), caso.escena);
    }
}

TEST(BackKey, DuringAnAdvertOnlyClearsItsFlag) {
    Mesa m;
    m.shell.publicidad.iniciar("local", "QuenbrillA",
                               [&m](EventoPublicidad evento) { m.shell.adListener(evento); });
    m.shell.banderas.estadoBack = "salir";
    m.shell.publicidad.mostrarInterstitial();
    ASSERT_TRUE(m.shell.banderas.mostrandoPublicidadFullscreen);
    // The first press is used up by the flag even though estadoBack is salir; the second finds the
    // flag down and leaves.
    m.atras();
    EXPECT_FALSE(m.shell.banderas.mostrandoPublicidadFullscreen);
    EXPECT_TRUE(m.shell.publicidad.mostrando()) << "the advert itself stays";
    EXPECT_FALSE(m.entorno.sistema.salio);
    m.atras();
    EXPECT_TRUE(m.entorno.sistema.salio);
}
