// The upgrades screen through its own controls: each purchase bought, short and out of order,
// with what reaches the files; the skill window's assignment and exchange.

#include "screens/partida.h"

#include "engine/json_file.h"
#include "screens/mejoras/escena_mejoras.h"
#include "shell/global_estatico.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quenbrill;
using engine::Json;

namespace {

// Each TEST_F gets a fresh fixture and so its own game, but the cases looped over inside one test
// share that game. Those loops therefore put a new Global in place and call abrir again before
// each case.
class Mejoras : public testing::Test {
protected:
    prueba::Partida partida;

    Global& global() { return partida.shell().global; }
    // Prices and top levels are read from these tables, not written into the tests, so retuning a
    // cost does not break them.
    const GlobalEstatico& datos() { return partida.shell().estatico; }

    // Saves the progress and the balance as a start would find them, and opens the screen.
    void abrir(const std::function<void(Global&)>& preparar, long long celulas) {
        // Set before preparar runs, so a case's own preparation has the last word on any field.
        global().primeraVez = false;
        preparar(global());
        // Progress and balance must both be stored before the screen is opened, since entering it
        // reloads the balance.
        partida.shell().guardarGlobal();
        partida.ponerCelulas(celulas);
        // From the second case of a loop on, the game is still standing on this screen.
        if (partida.escena() == "escenaMejoras") {
            partida.abrir("escenaHome"); // a screen is built anew only when entered again
        }
        // The scene named in "anterior" is where the back key leads in the end; the skill
        // assignment test counts on it being escenaLP1.
        engine::SceneParams parametros;
        parametros.set("anterior", "escenaLP1");
        parametros.set("siguiente", "nivel1-1");
        partida.abrir("escenaMejoras", parametros);
    }

    // Reads the stored file anew at each call, not the shell's memory, so a change that was never
    // saved cannot pass for a saved one.
    Json archivo(const std::string& nombre) {
        return engine::readJson(partida.stage().storage(), nombre).value;
    }
    // The balance lives in a file of its own, apart from global.json. A purchase thus has to reach
    // two files, and the tests look at both.
    long long saldoGuardado() { return archivo("cmglobal.json").at("valor").get<long long>(); }

    // Presses each named control in turn, letting every animation end.
    void pulsar(std::initializer_list<const char*> controles) {
        // A failed ASSERT leaves only this helper: the calling test records the failure and runs
        // on.
        for (const char* control : controles) {
            ASSERT_TRUE(partida.pulsar(control)) << control;
            partida.esperar(400);
        }
    }
};

// One row of the purchase table. The balance at the start is precio + sobra, so at a price of 100
// a sobra of -1 gives 99, one short, and 7 gives 107, of which 7 must be left. The price and the
// preparation are functions because they need the loaded tables and the game's Global, which do
// not exist when the row is written.
struct CasoCompra {
    const char* nombre;
    std::function<void(Global&)> preparar;
    std::function<long long(const GlobalEstatico&)> precio;
    long long sobra; // balance beyond the price; negative: short
    std::vector<const char*> controles;
    const char* mensaje; // the dialog's text entry, or null when the purchase is made
    // The saved value that a purchase raises, read from global.json.
    std::function<int(const Json&)> guardado;
};

} // namespace

TEST_F(Mejoras, EachPurchaseBoughtShortAndOutOfOrderWithWhatReachesTheFiles) {
    const auto sinCambio = [](Global&) {};
    // Raises only what is available. The unlocked mark keeps its default, which makes kind 2 the
    // next in order and kind 3 one too far.
    const auto tresDefensas = [](Global& g) { g.hastaQueDefensaDisponible = 3; };
    // With one skill unlocked, sacrificio is owned and can be levelled, abono is the next to
    // unlock and knockback has to wait for it.
    const auto tresHabilidades = [](Global& g) {
        g.hastaQueHabilidadDisponible = 3;
        g.hastaQueHabilidadDesbloqueada = 1;
    };
    // Unlocking is kept as a single mark, not a flag for each kind, so buying the next kind raises
    // it by one just as a level purchase raises a level. That lets one check serve all the rows.
    const auto desbloqueadas = [](const Json& j) {
        return j.at("hastaQueDefensaDesbloqueado").get<int>();
    };
    const auto nivelD1 = [](const Json& j) {
        return j.at("datosDefensas").at("D1").at("nivel").get<int>();
    };
    const auto nivelVida = [](const Json& j) {
        return j.at("datosMisc").at("nivelVida").get<int>();
    };
    const auto habilidades = [](const Json& j) {
        return j.at("hastaQueHabilidadDesbloqueada").get<int>();
    };
    const auto nivelSacrificio = [](const Json& j) {
        return j.at("datosHabilidades").at("sacrificio").at("nivel").get<int>();
    };
    const auto costoD2 = [](const GlobalEstatico& e) -> long long {
        return e.defensa(2).costoDesbloquear;
    };
    const auto costoD3 = [](const GlobalEstatico& e) -> long long {
        return e.defensa(3).costoDesbloquear;
    };
    // The argument is the level being left, not the one reached: costoEn(1) pays for going from
    // level 1 to 2.
    const auto nivelD1Costo = [](const GlobalEstatico& e) -> long long {
        return e.defensa(1).costoEn(1);
    };
    const auto vidaCosto = [](const GlobalEstatico& e) -> long long {
        return enNivel(e.datosMisc.costoVida, 1);
    };
    const auto abonoCosto = [](const GlobalEstatico& e) -> long long {
        return e.habilidad(Habilidad::abono).costoDesbloquear;
    };
    const auto knockbackCosto = [](const GlobalEstatico& e) -> long long {
        return e.habilidad(Habilidad::knockback).costoDesbloquear;
    };
    const auto sacrificioCosto = [](const GlobalEstatico& e) -> long long {
        return e.habilidad(Habilidad::sacrificio).costoEn(1);
    };
    // The rows sit on the edges of each rule. A sobra of 0 with no message shows that the exact
    // price is enough, and -1 that a single unit short is refused. The rows out of order hold the
    // full price, so lack of money cannot be the reason for their refusal.
    const CasoCompra casos[] = {
        {"a defender kind",
         tresDefensas,
         costoD2,
         7,
         {"icono2", "botonDesbloquearDefensa"},
         nullptr,
         desbloqueadas},
        {"a defender kind, short",
         tresDefensas,
         costoD2,
         -1,
         {"icono2", "botonDesbloquearDefensa"},
         "faltaCM",
         desbloqueadas},
        {"a defender kind out of order",
         tresDefensas,
         costoD3,
         0,
         {"icono3", "botonDesbloquearDefensa"},
         "aunNoDefensa",
         desbloqueadas},
        {"a defender level",
         sinCambio,
         nivelD1Costo,
         0,
         {"icono1", "botonMejorarDefensa"},
         nullptr,
         nivelD1},
        {"a defender level, short",
         sinCambio,
         nivelD1Costo,
         -1,
         {"icono1", "botonMejorarDefensa"},
         "faltaCM",
         nivelD1},
        {"the base's life",
         sinCambio,
         vidaCosto,
         3,
         {"mejora:base", "botonMejorarBase"},
         nullptr,
         nivelVida},
        {"the base's life, short",
         sinCambio,
         vidaCosto,
         -1,
         {"mejora:base", "botonMejorarBase"},
         "faltaCM",
         nivelVida},
        {"a skill",
         tresHabilidades,
         abonoCosto,
         0,
         {"icono1", "imgHabilidad", "desbloquear:abono"},
         nullptr,
         habilidades},
        {"a skill, short",
         tresHabilidades,
         abonoCosto,
         -1,
         {"icono1", "imgHabilidad", "desbloquear:abono"},
         "faltaCM",
         habilidades},
        {"a skill out of order",
         tresHabilidades,
         knockbackCosto,
         0,
         {"icono1", "imgHabilidad", "desbloquear:knockback"},
         "aunNoHabilidad",
         habilidades},
        {"a skill level",
         tresHabilidades,
         sacrificioCosto,
         0,
         {"icono1", "imgHabilidad", "mejorar:sacrificio"},
         nullptr,
         nivelSacrificio},
        {"a skill level, short",
         tresHabilidades,
         sacrificioCosto,
         -1,
         {"icono1", "imgHabilidad", "mejorar:sacrificio"},
         "faltaCM",
         nivelSacrificio},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Drops what earlier rows bought. Without it D1 would already be at level 2 when the short
        // row comes, and costoEn(1) would no longer be its price.
        partida.shell().global = Global{};
        const long long precio = caso.precio(datos());
        abrir(caso.preparar, precio + caso.sobra);
        // Taken from the file once the screen is open, so that anything written on entering it is
        // not mistaken for an effect of the purchase.
        const Json antes = archivo("global.json");
        const int nivelAntes = caso.guardado(antes);

        // Written out instead of calling pulsar, which takes an initializer list and not a vector.
        // Here a failed ASSERT also ends the whole test.
        for (const char* control : caso.controles) {
            ASSERT_TRUE(partida.pulsar(control)) << control;
            partida.esperar(400);
        }
        if (caso.mensaje) {
            EXPECT_TRUE(partida.texto(partida.shell().textoMulti(caso.mensaje)))
                << "the dialog shows";
            // Compares the whole progress file, so a refusal that altered some other field would
            // show too.
            EXPECT_EQ(archivo("global.json"), antes) << "nothing is saved";
            EXPECT_EQ(saldoGuardado(), precio + caso.sobra);
            // The balance in memory is checked beside the saved one, as either could be charged
            // without the other.
            EXPECT_EQ(partida.shell().celulasMadre.valor, precio + caso.sobra);
            // The dialog's Accept button closes it.
            ASSERT_TRUE(partida.pulsar(partida.shell().textoMulti("Aceptar")));
            partida.esperar(300);
            EXPECT_FALSE(partida.texto(partida.shell().textoMulti(caso.mensaje)));
        } else {
            // Exactly one step up. A kind bought with 7 to spare moves the mark by one and leaves
            // 7 in the balance file.
            EXPECT_EQ(caso.guardado(archivo("global.json")), nivelAntes + 1);
            EXPECT_EQ(saldoGuardado(), caso.sobra);
            EXPECT_TRUE(partida.texto(std::to_string(caso.sobra))) << "the balance on show follows";
        }
        EXPECT_EQ(partida.stage().failures(), 0);
    }
}

TEST_F(Mejoras, APurchaseThatCannotBeSavedIsNotMadeAndThePlayerIsTold) {
    using Faults = platform::FileStorage::Faults;
    // Each row sets one fault and leaves the other off: a number with the flag false, or no number
    // with the flag true.
    const std::pair<const char*, Faults> casos[] = {
        {"a full disk", Faults{100, false}},
        {"a read-only folder", Faults{std::nullopt, true}},
    };
    auto& almacen = partida.driver().headless().storage();
    for (const auto& [nombre, fallo] : casos) {
        SCOPED_TRACE(nombre);
        partida.shell().global = Global{};
        // Must come before the faults, since abrir itself saves. The 5000 has to cover costoEn(1),
        // or the dialog would be the one for a short balance.
        abrir([](Global&) {}, 5000);
        const Json progresoAntes = archivo("global.json");
        almacen.injectFaults(fallo);

        pulsar({"icono1", "botonMejorarDefensa"});
        EXPECT_TRUE(partida.texto(partida.shell().textoMulti("compraNoGuardada")));
        // The injected faults stop writing, not reading, so the files can still be compared while
        // they are in force.
        EXPECT_EQ(archivo("global.json"), progresoAntes);
        EXPECT_EQ(saldoGuardado(), 5000);
        // Were the level raised in memory alone, the next save that worked would store a level
        // nobody paid for.
        EXPECT_EQ(global().defensa(1).nivel, 1) << "the level stays as it was";
        EXPECT_EQ(partida.shell().celulasMadre.valor, 5000);
        EXPECT_TRUE(partida.texto("5000")) << "the balance on show stays";
        ASSERT_TRUE(partida.pulsar(partida.shell().textoMulti("Aceptar")));
        partida.esperar(300);

        // Leaving the screen saves again, which fails as well and says so.
        partida.abrir("escenaHome");
        // A different text from the failed purchase's, and its button is found by the literal "OK"
        // instead of the translated Aceptar.
        EXPECT_TRUE(partida.texto(partida.shell().textoMulti("noSeGuardo")));
        ASSERT_TRUE(partida.pulsar("OK"));
        partida.esperar(300);

        // Coming back to the screen reloads the balance: it meets nothing held only in memory.
        engine::SceneParams parametros;
        // Opened directly and not through abrir, which would save and set the balance again and so
        // hide what the failed purchase left behind.
        parametros.set("anterior", "escenaHome");
        partida.abrir("escenaMejoras", parametros);
        EXPECT_EQ(partida.shell().celulasMadre.valor, 5000);
        EXPECT_EQ(global().defensa(1).nivel, 1);

        // With room again the same purchase is made and saved.
        almacen.injectFaults({});
        pulsar({"icono1", "botonMejorarDefensa"});
        EXPECT_EQ(archivo("global.json").at("datosDefensas").at("D1").at("nivel"), 2);
        EXPECT_EQ(saldoGuardado(), 5000 - datos().defensa(1).costoEn(1));
        EXPECT_EQ(partida.stage().failures(), 0);
    }
}

TEST_F(Mejoras, NothingIsChargedForABaseUpgradeAtItsTopLevel) {
    const int tope = datos().datosMisc.nivelVidaMaximo;
    // A balance this large keeps lack of money from being what disables the button.
    abrir([tope](Global& g) { g.datosMisc.nivelVida = tope; }, 1000000);
    pulsar({"mejora:base"});
    auto* boton = partida.nodo("botonMejorarBase");
    ASSERT_TRUE(boton);
    EXPECT_FALSE(static_cast<engine::Button*>(boton)->isEnabled());
    // The result is left unchecked on purpose: whether or not the press is reported as made, the
    // balance and the level on file must not move.
    partida.pulsar("botonMejorarBase");
    partida.esperar(300);
    EXPECT_EQ(saldoGuardado(), 1000000);
    EXPECT_EQ(archivo("global.json").at("datosMisc").at("nivelVida").get<int>(), tope);
}

TEST_F(Mejoras, AssigningASkillSavesTheExchangeAndKnockbackStaysWithMeleeKinds) {
    // Kinds 1 and 5 start with one skill each, so the assignment has something to take and
    // something to displace. The balance of 0 shows that assigning costs nothing.
    abrir(
        [](Global& g) {
            g.hastaQueDefensaDisponible = 5;
            g.hastaQueDefensaDesbloqueado = 5;
            g.hastaQueHabilidadDisponible = 3;
            g.hastaQueHabilidadDesbloqueada = 3;
            g.habilidad(1) = Habilidad::knockback;
            g.habilidad(5) = Habilidad::abono;
        },
        0);
    // Kind 1 takes abono from kind 5, which shoots and so gets nothing back.
    pulsar({"icono1", "imgHabilidad", "habilidad:abono"});
    partida.esperar(500);
    // The saved list counts from 0: kind 1 is entry 0 and kind 5 is entry 4.
    const Json guardado = archivo("global.json").at("habilidades");
    EXPECT_EQ(guardado.at(0), "abono");
    // A plain swap would have left knockback here, which a kind that shoots may not carry.
    EXPECT_EQ(guardado.at(4), "ninguna");
    EXPECT_FALSE(partida.shell().banderas.estadoSeleccionarHabilidades) << "the window closed";
    EXPECT_TRUE(partida.nodo("insignia:abono"));

    // Kind 3 may not carry knockback: the refusal changes nothing.
    const Json antes = archivo("global.json");
    pulsar({"icono3", "imgHabilidad", "habilidad:knockback"});
    EXPECT_TRUE(partida.texto(partida.shell().textoMulti("soloCAC")));
    EXPECT_EQ(archivo("global.json"), antes);
    EXPECT_TRUE(partida.shell().banderas.estadoMostrandoMensaje);

    // The back key closes the message first, then the window, then leaves for the grid.
    partida.atras();
    partida.esperar(300);
    EXPECT_FALSE(partida.shell().banderas.estadoMostrandoMensaje);
    // The message lies over the skill window, so one press of the back key must close only the
    // message and leave this flag set.
    EXPECT_TRUE(partida.shell().banderas.estadoSeleccionarHabilidades);
    partida.atras();
    partida.esperar(400);
    EXPECT_FALSE(partida.shell().banderas.estadoSeleccionarHabilidades);
    EXPECT_EQ(partida.escena(), "escenaMejoras");
    partida.atras();
    // The way out is the "anterior" scene that abrir passed in.
    EXPECT_TRUE(partida.llegarA("escenaLP1"));
    EXPECT_EQ(partida.stage().failures(), 0);
}

// The value is written as the skill table has it, with a decimal point in both languages.
TEST(VentanaHabilidades, ShowsAFractionWithADecimalPointInBothLanguages) {
    // Spanish usually writes a decimal comma, so the second row is the one that would catch a
    // number formatted by locale.
    const std::pair<const char*, const char*> casos[] = {{"en", "Value: 0.4%"},
                                                         {"es", "Valor: 0.4%"}};
    for (const auto& [idioma, valor] : casos) {
        SCOPED_TRACE(idioma);
        prueba::OpcionesPartida opciones;
        // The language goes in through the options the game is built with, so each language gets a
        // game of its own and the Mejoras fixture, which builds one with the defaults, is not
        // used.
        opciones.idioma = idioma;
        prueba::Partida partida(opciones);
        Global& g = partida.shell().global;
        g.primeraVez = false;
        g.hastaQueHabilidadDisponible = 2;
        g.hastaQueHabilidadDesbloqueada = 1; // sacrificio, at level 1
        partida.shell().guardarGlobal();
        engine::SceneParams parametros;
        parametros.set("anterior", "escenaHome");
        partida.abrir("escenaMejoras", parametros);
        for (const char* control : {"icono1", "imgHabilidad"}) {
            ASSERT_TRUE(partida.pulsar(control)) << control;
            partida.esperar(400);
        }
        EXPECT_TRUE(partida.texto(valor));
    }
}
