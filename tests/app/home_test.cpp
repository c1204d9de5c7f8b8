/*
 * Opens the real home screen on a test shell and checks which adverts it asks for, where its
 * buttons lead and what its links open. The screens around it are empty scenes, so only their
 * names matter. Tests move by changing scene and then waiting for the transition, because names,
 * flags and touches are checked against the screen that has settled. What the shell was asked for
 * and what reached the advert service are counted separately.
 */
#include "shell/entorno_prueba.h"

#include "screens/escena_home.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

using namespace quenbrill;
using T = TipoPublicidad;

namespace {

// A screen that stands for any other one the home screen leads to.
class Otra : public engine::Scene {};

struct Inicio {
    explicit Inicio(Compi compi = Compi::google) : shell(entorno.stage, compi, Ajustes{}) {
        // Preferences and the rest of the data are loaded before any scene is registered or
        // opened, since EscenaHome works on this shell.
        shell.cargarPreferencias();
        shell.cargarTodo({});
        entorno.stage.scenes.add("escenaHome",
                                 [this] { return std::make_unique<EscenaHome>(shell); });
        for (const char* nombre :
             {"escenaLevels", "escenaMejoras", "escenaOpciones", "escenaTutorial"})
            entorno.stage.scenes.add(nombre, [] { return std::make_unique<Otra>(); });
    }
    prueba::Entorno entorno;
    Shell shell;

    void abrirHome(engine::SceneParams parametros = {}) {
        shell.cambiarEscena("escenaHome", engine::Transition::fade, std::move(parametros));
        entorno.esperar(400);
    }
    // Returns the requests from position desde onwards, so pedidas(1) leaves out the one made by
    // the first entry. desde must not exceed the number of requests made so far.
    std::vector<T> pedidas(std::size_t desde) const {
        const auto& todas = shell.publicidadPedida();
        return {todas.begin() + static_cast<long>(desde), todas.end()};
    }
};

} // namespace

TEST(Home, AsksForTheAdvertThatFitsHowThePlayerArrived) {
    struct Caso {
        const char* como;
        bool vinoDeModulo;
        bool mostroPubli; // the end panel's chance advert showed
        std::vector<T> esperadas;
    };
    const Caso casos[] = {
        {"from the world choice", false, false, {T::fullProbabilidadAlta}},
        {"from the pause menu, which says nothing", false, true, {T::fullProbabilidadAlta}},
        {"from an end panel whose advert did not show", true, false, {T::full}},
        {"from an end panel whose advert showed", true, true, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.como);
        Inicio inicio;
        // The first entry of a run always asks for a full advert, once.
        inicio.abrirHome();
        EXPECT_EQ(inicio.pedidas(0), std::vector<T>{T::full});
        EXPECT_FALSE(inicio.shell.banderas.firstRun);
        // Home has to be left first, so that the second abrirHome is a new arrival.
        inicio.shell.cambiarEscena("escenaLevels");
        inicio.entorno.esperar(400);

        // Set after the first entry, so that only the second arrival is judged by it.
        inicio.shell.banderas.mostroPubli = caso.mostroPubli;
        // The parameter is left out altogether when false, which is how the world choice and the
        // pause menu arrive.
        engine::SceneParams p;
        if (caso.vinoDeModulo)
            p.set("vinoDeModulo", "true");
        inicio.abrirHome(p);
        EXPECT_EQ(inicio.pedidas(1), caso.esperadas);
        EXPECT_EQ(inicio.shell.banderas.estadoBack, "salir");
        EXPECT_FALSE(inicio.shell.banderas.estadoEspera);
        EXPECT_FALSE(inicio.shell.coberturaLevantada());
    }
}

TEST(Home, WithAdvertsOffNothingReachesTheService) {
    Inicio inicio;
    inicio.shell.global.publicidad = false;
    inicio.abrirHome();
    inicio.shell.cambiarEscena("escenaLevels");
    inicio.entorno.esperar(400);
    inicio.shell.banderas.mostroPubli = false;
    inicio.abrirHome({{"vinoDeModulo", "true"}});
    // Both entries are still recorded by the shell, the first-run request and the one for an end
    // panel without an advert, yet the service counts none.
    EXPECT_EQ(inicio.shell.publicidadPedida().size(), 2u);
    EXPECT_EQ(inicio.shell.publicidad.pedidas(), 0);
}

TEST(Home, ButtonsLeadOnAndTheLinksFallBackToTheWeb) {
    Inicio inicio;
    inicio.abrirHome();
    EXPECT_TRUE(inicio.entorno.buscarTexto("Ver. 1.1.4"));
    ASSERT_TRUE(inicio.entorno.pulsar("Upgrades"));
    inicio.entorno.esperar(400);
    EXPECT_EQ(inicio.entorno.stage.scenes.currentName(), "escenaMejoras");

    // The language changes while another screen is up, and the next entry shows the new texts.
    inicio.shell.preferencias.idioma = "es";
    inicio.abrirHome();
    EXPECT_TRUE(inicio.entorno.buscarTexto("Cómo jugar"));
    ASSERT_TRUE(inicio.entorno.pulsar("Jugar"));
    inicio.entorno.esperar(400);
    EXPECT_EQ(inicio.entorno.stage.scenes.currentName(), "escenaLevels");

    inicio.abrirHome();
    ASSERT_EQ(inicio.entorno.stage.scenes.currentName(), "escenaHome");
    auto& sistema = inicio.entorno.sistema;
    const Ajustes& ajustes = inicio.shell.ajustes;
    // Only the first application link can be opened, so the second button has to try its own and
    // then go to the web address. The failed try is recorded too, which makes three entries for
    // two touches.
    sistema.abribles = {ajustes.social[0].aplicacion};
    // Social buttons stand in the bottom right corner: the first one, then the second.
    const engine::ScreenMetrics& s = inicio.entorno.stage.screen();
    // This touch lands 89 units in from the right edge and 33 up from the bottom; the next one is
    // 56 further right.
    inicio.entorno.tocar(s.right() - 8 - 25 - 56, s.bottom() - 8 - 25);
    inicio.entorno.tocar(s.right() - 8 - 25, s.bottom() - 8 - 25);
    EXPECT_EQ(sistema.abiertas,
              (std::vector<std::string>{ajustes.social[0].aplicacion, ajustes.social[1].aplicacion,
                                        ajustes.social[1].web}));
}

TEST(Home, OnlyGoogleOffersToLeave) {
    for (Compi compi : {Compi::google, Compi::apple}) {
        Inicio inicio(compi);
        inicio.abrirHome();
        const engine::ScreenMetrics& s = inicio.entorno.stage.screen();
        // The same corner is touched for both stores, 35 units in from the top and the right, and
        // only google may leave.
        inicio.entorno.tocar(s.right() - 8 - 27, s.top() + 8 + 27);
        EXPECT_EQ(inicio.entorno.sistema.salio, compi == Compi::google);
    }
}
