/*
 * Tests how progress, balance and preferences come through saving, loading, tampering and a
 * failing disk. Most tests let partidaGuardada leave the files of a short game in a folder in
 * memory, edit them, and start a second game on the same folder, which has to accept, mend or
 * reject them. The expected progress comes from a new Global put through the same jugarUnPoco.
 * Digests depend on the platform and, on google, on the device's identifier, so both games must
 * share these unless the difference is what is tested.
 */
#include "shell/entorno_prueba.h"

#include "engine/crypto.h"
#include "shell/shell.h"
#include "shell/traducciones.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quenbrill;
using engine::Json;

namespace {

// Nothing is loaded until arrancar, which leaves a test time to change the device or the files
// first. Handing the same folder to a second Juego acts as a restart of the app.
struct Juego {
    explicit Juego(std::shared_ptr<prueba::Almacen> almacen = std::make_shared<prueba::Almacen>(),
                   Compi compi = Compi::google)
        : entorno(std::move(almacen)), shell(entorno.stage, compi, Ajustes{}) {}
    // entorno has to stay above shell: members are built in the order of declaration, and the
    // shell's constructor takes entorno.stage.
    prueba::Entorno entorno;
    Shell shell;

    // Preferences come before the progress, because a damaged progress raises an alert during this
    // call and that alert is shown in the saved language.
    void arrancar() {
        shell.cargarPreferencias();
        shell.cargarTodo({});
    }
};

// A progress that is far from the first run everywhere the tests look.
void jugarUnPoco(Global& g) {
    // Fills the game that is saved and also builds the expected state, so it must set the same
    // values on each call. Some tests repeat these values as literals, such as the 14 stars.
    g.estrellas = 14;
    g.publicidad = false;
    g.hastaQueDefensaDesbloqueado = 3;
    g.hastaQueDefensaDisponible = 4;
    g.hastaQueHabilidadDesbloqueada = 2;
    g.hastaQueHabilidadDisponible = 3;
    g.habilidad(1) = Habilidad::knockback;
    g.habilidad(5) = Habilidad::abono;
    g.datosHabilidades[Habilidad::abono].nivel = 4;
    g.defensa(3).nivel = 6;
    g.datosMisc.nivelVida = 5;
    g.datosMisc.nivelMax = 2;
    g.mundo = 2;
    g.vioTutorial = true;
    g.primeraVez = false;
    g.appAbierta = 6;
    // Six agrees with the marks set in the loop below; loading aligns the marks with this count,
    // so a disagreement would change the loaded state.
    g.mundoGuardado(1).hastaQueNivelPasado = 6;
    g.mundoGuardado(1).totalEstrellas = 14;
    // Levels 1 to 6 are passed and each opens the next, so level 7 ends up unlocked but not
    // passed. The second star goes only to levels 2, 4 and 6.
    for (int i = 1; i <= 6; ++i) {
        g.mundoGuardado(1).nivel(i).yaLoPaso = true;
        g.mundoGuardado(1).nivel(i + 1).desbloqueado = true;
        g.mundoGuardado(1).nivel(i).estrellas[1] = i % 2 == 0;
        g.mundoGuardado(1).nivel(i).estrellas[2] = true;
    }
}

// Leaves global.json and cmglobal.json written by a real save, with digests valid for the default
// device and the given platform. The game that wrote them ends on return; the folder lives on
// through the shared pointer.
std::shared_ptr<prueba::Almacen> partidaGuardada(Compi compi = Compi::google) {
    auto almacen = std::make_shared<prueba::Almacen>();
    Juego juego(almacen, compi);
    juego.arrancar();
    jugarUnPoco(juego.shell.global);
    juego.shell.celulasMadre.valor = 1234;
    // EXPECT and not ASSERT: googletest's fatal checks return without a value, which a function
    // returning a pointer cannot do.
    EXPECT_TRUE(juego.shell.guardarGlobal());
    EXPECT_TRUE(juego.shell.guardarCMGlobal());
    return almacen;
}

} // namespace

TEST(Digest, MatchesThePublishedHmacMd5Vector) {
    // The second test case of the HMAC-MD5 test vectors: key "Jefe".
    const std::string mensaje = "what do ya want for nothing?";
    const std::string esperado = "750c783e6ab0b503eaa86e310a5db738";
    EXPECT_EQ(calculaHash(mensaje, "Jefe"), esperado);

    // On google the key is the device's identifier followed by the label; on apple the label.
    Juego google(std::make_shared<prueba::Almacen>(), Compi::google);
    // "Je" followed by the label "fe" gives the key "Jefe". The identifier changes after the shell
    // was built, so it has to be read when the digest is computed.
    google.entorno.sistema.id = "Je";
    EXPECT_EQ(google.shell.calculaHash(mensaje, "fe"), esperado);
    Juego apple(std::make_shared<prueba::Almacen>(), Compi::apple);
    EXPECT_EQ(apple.shell.calculaHash(mensaje, "Jefe"), esperado);
    EXPECT_FALSE(google.shell.verificarHash(mensaje, "", "fe"));
}

// Digests are taken over text, so this format matters to saved files: true written as "1" would
// give another digest. The negative number does not fit in 32 bits, which catches a narrowing on
// the way.
TEST(Digest, WritesValuesAsPlainText) {
    EXPECT_EQ(valorComoTexto(3), "3");
    EXPECT_EQ(valorComoTexto(-9999999999LL), "-9999999999");
    EXPECT_EQ(valorComoTexto(true), "true");
    EXPECT_EQ(valorComoTexto(false), "false");
}

TEST(SavedState, FirstRunTakesFirstValuesAndWritesNothing) {
    Juego juego;
    juego.entorno.sistema.idioma = "es";
    juego.arrancar();
    const Global& g = juego.shell.global;
    EXPECT_TRUE(juego.entorno.almacen->archivos.empty());
    EXPECT_FALSE(juego.entorno.stage.alertShowing());
    EXPECT_EQ(g.estrellas, 0);
    EXPECT_TRUE(g.publicidad);
    EXPECT_EQ(g.appAbierta, 1);
    EXPECT_EQ(g.hastaQueHabilidadDisponible, 0);
    EXPECT_EQ(g.habilidad(10), Habilidad::ninguna);
    for (int m = 1; m <= 3; ++m) {
        EXPECT_TRUE(g.mundoGuardado(m).nivel(1).desbloqueado) << m;
        EXPECT_FALSE(g.mundoGuardado(m).nivel(2).desbloqueado) << m;
    }
    EXPECT_EQ(juego.shell.celulasMadre.valor, 0);
    EXPECT_EQ(juego.shell.preferencias.idioma, "es");
    EXPECT_TRUE(juego.shell.preferencias.musica);
}

// Keys the game does not know have to pass through a load and a save untouched, at the top and
// inside nested records.
TEST(SavedState, SurvivesASaveAndALoadWithUnknownKeys) {
    auto almacen = partidaGuardada();
    // A key that no part of the game knows, at the top and deep inside.
    Json j = almacen->json("global.json");
    j["deOtraVersion"] = {1, 2, 3};
    j["datosNiveles"]["M1"]["niveles"][0]["nota"] = "hola";
    almacen->ponerJson("global.json", j);

    Juego juego(almacen);
    juego.arrancar();
    Global esperado;
    jugarUnPoco(esperado);
    const Global& g = juego.shell.global;
    EXPECT_FALSE(juego.entorno.stage.alertShowing());
    EXPECT_EQ(g.estrellas, esperado.estrellas);
    EXPECT_EQ(g.publicidad, esperado.publicidad);
    EXPECT_EQ(g.hastaQueDefensaDesbloqueado, 3);
    EXPECT_EQ(g.hastaQueDefensaDisponible, 4);
    EXPECT_EQ(g.hastaQueHabilidadDesbloqueada, 2);
    EXPECT_EQ(g.hastaQueHabilidadDisponible, 3);
    EXPECT_EQ(g.habilidades, esperado.habilidades);
    EXPECT_EQ(g.datosHabilidades.at(Habilidad::abono).nivel, 4);
    EXPECT_EQ(g.defensa(3).nivel, 6);
    EXPECT_EQ(g.datosMisc.nivelVida, 5);
    EXPECT_EQ(g.datosMisc.nivelMax, 2);
    EXPECT_EQ(g.mundo, 2);
    // Six starts were saved and this load adds one. The expected Global never goes through a load,
    // so the number is written out.
    EXPECT_EQ(g.appAbierta, 7);
    for (int i = 1; i <= 10; ++i) {
        const NivelGuardado& a = g.mundoGuardado(1).nivel(i);
        const NivelGuardado& b = esperado.mundoGuardado(1).nivel(i);
        EXPECT_EQ(a.yaLoPaso, b.yaLoPaso) << i;
        EXPECT_EQ(a.desbloqueado, b.desbloqueado) << i;
        EXPECT_EQ(a.estrellas, b.estrellas) << i;
    }
    EXPECT_EQ(juego.shell.celulasMadre.valor, 1234);

    // Only a save from the loaded game proves that the unknown keys were kept in memory; until
    // then they are on disk anyway.
    ASSERT_TRUE(juego.shell.guardarGlobal());
    Json otra = almacen->json("global.json");
    EXPECT_EQ(otra["deOtraVersion"], Json({1, 2, 3}));
    EXPECT_EQ(otra["datosNiveles"]["M1"]["niveles"][0]["nota"], "hola");
    EXPECT_EQ(otra["appAbierta"], 7);
}

TEST(SavedState, PreferencesRoundTripAndBadValuesFallBack) {
    auto almacen = std::make_shared<prueba::Almacen>();
    {
        Juego juego(almacen);
        juego.shell.cargarPreferencias();
        juego.shell.preferencias = {false, false, "es", Json::object()};
        juego.shell.guardarPreferencias();
    }
    Juego juego(almacen);
    juego.shell.cargarPreferencias();
    EXPECT_FALSE(juego.shell.preferencias.musica);
    EXPECT_FALSE(juego.shell.preferencias.fx);
    EXPECT_EQ(juego.shell.preferencias.idioma, "es");

    almacen->ponerJson("preferencias.json", {{"musica", "yes"}, {"fx", false}, {"idioma", "fr"}});
    // "fr" is not accepted, and neither is the device's "de", so the language ends as "en".
    // Loading again into the same shell also shows that a bad "musica" becomes true rather than
    // keeping the false held until now.
    juego.entorno.sistema.idioma = "de";
    juego.shell.cargarPreferencias();
    EXPECT_TRUE(juego.shell.preferencias.musica);
    EXPECT_FALSE(juego.shell.preferencias.fx);
    EXPECT_EQ(juego.shell.preferencias.idioma, "en");
}

namespace {

// manipular edits the saved JSON before loading and gets the shell so that it can compute a valid
// digest. comprobar runs only when desdeCero is false; the other cases pass nullptr, since calling
// an empty std::function throws.
struct CasoDeManipulacion {
    const char* nombre;
    std::function<void(Json&, Shell&)> manipular;
    std::function<void(const Global&)> comprobar;
    // The whole progress goes back to the first run, with the alert, and the file is kept aside
    // as "global.json.damaged".
    bool desdeCero = false;
};

// Compares the loaded progress with the saved one after cambio has been applied to it. A case
// therefore proves both that the bad value was mended and that the other compared values stayed.
// Unlock marks and the count of starts are not compared.
void soloCambia(const Global& g, const std::function<void(Global&)>& cambio) {
    Global esperado;
    jugarUnPoco(esperado);
    cambio(esperado);
    EXPECT_EQ(g.estrellas, esperado.estrellas);
    EXPECT_EQ(g.publicidad, esperado.publicidad);
    EXPECT_EQ(g.hastaQueDefensaDesbloqueado, esperado.hastaQueDefensaDesbloqueado);
    EXPECT_EQ(g.hastaQueDefensaDisponible, esperado.hastaQueDefensaDisponible);
    EXPECT_EQ(g.hastaQueHabilidadDesbloqueada, esperado.hastaQueHabilidadDesbloqueada);
    EXPECT_EQ(g.hastaQueHabilidadDisponible, esperado.hastaQueHabilidadDisponible);
    EXPECT_EQ(g.habilidades, esperado.habilidades);
    for (auto& [h, r] : esperado.datosHabilidades)
        EXPECT_EQ(g.datosHabilidades.at(h).nivel, r.nivel) << nombreHabilidad(h);
    for (auto& [clase, r] : esperado.datosDefensas)
        EXPECT_EQ(g.datosDefensas.at(clase).nivel, r.nivel) << clase;
    EXPECT_EQ(g.datosMisc.nivelVida, esperado.datosMisc.nivelVida);
    EXPECT_EQ(g.datosMisc.nivelMax, esperado.datosMisc.nivelMax);
    EXPECT_EQ(g.datosMisc.nivelIncremento, esperado.datosMisc.nivelIncremento);
    EXPECT_EQ(g.mundo, esperado.mundo);
    for (auto& [clave, mundo] : esperado.datosNiveles) {
        EXPECT_EQ(g.datosNiveles.at(clave).hastaQueNivelPasado, mundo.hastaQueNivelPasado) << clave;
        for (int i = 1; i <= 10; ++i) {
            EXPECT_EQ(g.datosNiveles.at(clave).nivel(i).yaLoPaso, mundo.nivel(i).yaLoPaso)
                << clave << i;
            EXPECT_EQ(g.datosNiveles.at(clave).nivel(i).estrellas, mundo.nivel(i).estrellas)
                << clave << i;
        }
    }
}

} // namespace

// A value that fails its digest goes back alone, while a bad world digest or a broken structure
// resets the whole progress. In the first case the file says 60 stars but keeps the digest of 14,
// so only the stars fall to 0.
TEST(SavedState, TamperedAndDamagedFilesAreMended) {
    const CasoDeManipulacion casos[] = {
        {"stars raised by hand", [](Json& j, Shell&) { j["estrellas"] = 60; },
         [](const Global& g) { soloCambia(g, [](Global& e) { e.estrellas = 0; }); }},
        {"stars written as text", [](Json& j, Shell&) { j["estrellas"] = "14"; },
         [](const Global& g) { soloCambia(g, [](Global& e) { e.estrellas = 0; }); }},
        {"adverts switched off by hand", [](Json& j, Shell&) { j["publicidadHash"] = "0"; },
         [](const Global& g) { soloCambia(g, [](Global& e) { e.publicidad = true; }); }},
        {"available kinds fail while one is bought",
         [](Json& j, Shell&) {
             j["hastaQueDefensaDesbloqueado"] = 1, j["hastaQueDefensaDesbloqueadoHash"] = "x";
             j["hastaQueDefensaDisponible"] = 9;
         },
         [](const Global& g) {
             soloCambia(g, [](Global& e) {
                 e.hastaQueDefensaDesbloqueado = 1;
                 e.hastaQueDefensaDisponible = 1;
             });
         }},
        {"available kinds fail below the bought ones, which raise them",
         [](Json& j, Shell&) { j["hastaQueDefensaDisponible"] = 9; },
         [](const Global& g) {
             // The available count falls back to 1 and is then raised to the 3 bought kinds, whose
             // digest still holds, since a bought kind has to be available.
             soloCambia(g, [](Global& e) { e.hastaQueDefensaDisponible = 3; });
         }},
        {"bought skills fail and take 1, not 0",
         [](Json& j, Shell&) { j.erase("hastaQueHabilidadDesbloqueadaHash"); },
         [](const Global& g) {
             soloCambia(g, [](Global& e) { e.hastaQueHabilidadDesbloqueada = 1; });
         }},
        {"a skill's level raised",
         [](Json& j, Shell&) { j["datosHabilidades"]["abono"]["nivel"] = 10; },
         [](const Global& g) {
             soloCambia(g, [](Global& e) { e.datosHabilidades[Habilidad::abono].nivel = 1; });
         }},
        {"a kind's digest removed", [](Json& j, Shell&) { j["datosDefensas"]["D3"].erase("hash"); },
         [](const Global& g) { soloCambia(g, [](Global& e) { e.defensa(3).nivel = 1; }); }},
        {"a base level above its top with a valid digest",
         [](Json& j, Shell& s) {
             // The digest is computed for "99" with this device's key, so it matches and only the
             // range check can turn the level down. The label has to be the one the loader uses.
             j["datosMisc"]["nivelVida"] = 99;
             j["datosMisc"]["nivelVidaHash"] = s.calculaHash("99", "qb/misc/vida");
         },
         [](const Global& g) { soloCambia(g, [](Global& e) { e.datosMisc.nivelVida = 1; }); }},
        {"unprotected values that make no sense",
         [](Json& j, Shell&) {
             // These fields are judged by range and form alone. Array positions count from 0, so
             // niveles[2] is level 3 and niveles[3] is level 4.
             j["mundo"] = 7;
             j["habilidades"] = {"knockback", "volar", "knockback"};
             j["datosNiveles"]["M1"]["niveles"][2]["estrellas"] = "todas";
             j["datosNiveles"]["M1"]["niveles"][3] = 5;
         },
         [](const Global& g) {
             soloCambia(g, [](Global& e) {
                 e.mundo = 1;
                 // The three-entry list replaces the saved one, so abono in slot 5 is gone. The
                 // unknown "volar" and the second knockback both become ninguna, which leaves only
                 // slot 1.
                 e.habilidades.fill(Habilidad::ninguna);
                 e.habilidad(1) = Habilidad::knockback;
                 e.mundoGuardado(1).nivel(3).estrellas = {false, false, false};
                 e.mundoGuardado(1).nivel(4) = NivelGuardado{};
                 // A passed level is marked passed again by its world's count.
                 e.mundoGuardado(1).nivel(4).yaLoPaso = true;
             });
         }},
        {"passed levels not marked are aligned with the world's count",
         [](Json& j, Shell&) {
             // The count of 6 keeps its valid digest and outranks the marks, so all six come back
             // and nothing differs.
             for (int i = 0; i < 6; ++i)
                 j["datosNiveles"]["M1"]["niveles"][i]["yaLoPaso"] = false;
         },
         [](const Global& g) { soloCambia(g, [](Global&) {}); }},
        {"world 4's passed levels changed",
         [](Json& j, Shell&) { j["datosNiveles"]["M4"]["hastaQueNivelPasado"] = 3; }, nullptr,
         true},
        {"a world's digest removed",
         [](Json& j, Shell&) { j["datosNiveles"]["M1"].erase("hastaQueNivelPasadoHash"); }, nullptr,
         true},
        {"not JSON at all", [](Json& j, Shell&) { j = "{\"estrellas\": 3,"; }, nullptr, true},
        {"a list instead of an object",
         [](Json& j, Shell&) {
             j = Json::array({1, 2});
         },
         nullptr, true},
        {"a world record missing", [](Json& j, Shell&) { j["datosNiveles"].erase("M5"); }, nullptr,
         true},
        {"the general upgrades missing", [](Json& j, Shell&) { j.erase("datosMisc"); }, nullptr,
         true},
        {"nested past reason",
         [](Json& j, Shell&) {
             // Eighty lists, one inside the other, under a key the game does not know. Such a key
             // is otherwise kept, so the depth alone causes the reset.
             Json hondo = 1;
             for (int i = 0; i < 80; ++i)
                 hondo = Json::array({hondo});
             j["hondo"] = hondo;
         },
         nullptr, true},
    };
    for (const CasoDeManipulacion& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto almacen = partidaGuardada();
        // Built before the edit, because manipular may need its digests; the file is read only in
        // arrancar, after the edit.
        Juego juego(almacen);
        Json j = almacen->json("global.json");
        caso.manipular(j, juego.shell);
        // A case that turns j into a string supplies the raw file text. Dumping it would add
        // quotes and escapes and make it valid JSON.
        almacen->archivos["global.json"] = j.is_string() ? j.get<std::string>() : j.dump();
        juego.arrancar();
        const Global& g = juego.shell.global;
        if (caso.desdeCero) {
            EXPECT_TRUE(juego.entorno.stage.alertShowing());
            EXPECT_TRUE(juego.entorno.buscarTexto(texto("corrupcion", "en")));
            EXPECT_EQ(almacen->archivos.count("global.json"), 0u);
            EXPECT_EQ(almacen->archivos.count("global.json.damaged"), 1u);
            EXPECT_EQ(g.estrellas, 0);
            EXPECT_TRUE(g.publicidad);
            EXPECT_EQ(g.appAbierta, 1);
            EXPECT_EQ(g.hastaQueDefensaDisponible, 1);
            EXPECT_FALSE(g.mundoGuardado(1).nivel(1).yaLoPaso);
            EXPECT_EQ(juego.shell.celulasMadre.valor, 1234); // the balance is not touched
        } else {
            EXPECT_FALSE(juego.entorno.stage.alertShowing());
            caso.comprobar(g);
        }
    }
}

TEST(SavedState, TheDamagedProgressAlertSpeaksTheGamesLanguageOnItsButtonToo) {
    const std::pair<const char*, const char*> casos[] = {{"en", "OK"}, {"es", "Aceptar"}};
    for (const auto& [idioma, boton] : casos) {
        SCOPED_TRACE(idioma);
        auto almacen = partidaGuardada();
        Json j = almacen->json("global.json");
        j["datosNiveles"]["M1"]["hastaQueNivelPasadoHash"] = "0";
        almacen->ponerJson("global.json", j);
        // The device's language stays "en" in both cases, so the Spanish text can only come from
        // the preferences file.
        almacen->ponerJson("preferencias.json",
                           Json{{"musica", true}, {"fx", true}, {"idioma", idioma}});
        Juego juego(almacen);
        juego.arrancar();
        ASSERT_TRUE(juego.entorno.stage.alertShowing());
        EXPECT_TRUE(juego.entorno.buscarTexto(texto("corrupcion", idioma)));
        EXPECT_TRUE(juego.entorno.buscarTexto(boton));
    }
}

// On google the key contains the identifier, so after the change progress and balance both fail
// their digests: 0 stars with the alert, and a balance of 0. On apple the key is the label alone
// and the same files hold.
TEST(SavedState, AFileFromAnotherDeviceHoldsOnlyOnApple) {
    for (Compi compi : {Compi::google, Compi::apple}) {
        auto almacen = partidaGuardada(compi);
        Juego juego(almacen, compi);
        juego.entorno.sistema.id = "another-device";
        juego.arrancar();
        const bool apple = compi == Compi::apple;
        EXPECT_EQ(juego.shell.global.estrellas, apple ? 14 : 0);
        EXPECT_EQ(juego.entorno.stage.alertShowing(), !apple);
        EXPECT_EQ(juego.shell.celulasMadre.valor, apple ? 1234 : 0);
    }
}

TEST(SavedState, ABadBalanceIsZero) {
    const std::pair<const char*, std::function<void(prueba::Almacen&)>> casos[] = {
        {"raised",
         [](prueba::Almacen& a) {
             Json j = a.json("cmglobal.json");
             j["valor"] = 99999;
             a.ponerJson("cmglobal.json", j);
         }},
        {"negative",
         [](prueba::Almacen& a) {
             Json j = a.json("cmglobal.json");
             j["valor"] = -5;
             a.ponerJson("cmglobal.json", j);
         }},
        {"digest missing",
         [](prueba::Almacen& a) {
             Json j = a.json("cmglobal.json");
             j.erase("hash");
             a.ponerJson("cmglobal.json", j);
         }},
        {"damaged", [](prueba::Almacen& a) { a.archivos["cmglobal.json"] = "\x01\x02"; }},
    };
    for (auto& [nombre, manipular] : casos) {
        SCOPED_TRACE(nombre);
        auto almacen = partidaGuardada();
        manipular(*almacen);
        Juego juego(almacen);
        juego.arrancar();
        EXPECT_EQ(juego.shell.celulasMadre.valor, 0);
        EXPECT_EQ(juego.shell.global.estrellas, 14);
        // The fresh digest is valid, so that a save then holds.
        EXPECT_TRUE(
            juego.shell.verificarHash("0", juego.shell.celulasMadre.hash, "qb/celulasMadre"));
    }
    auto almacen = partidaGuardada();
    almacen->archivos["cmglobal.json"] = "[";
    Juego juego(almacen);
    juego.arrancar();
    EXPECT_EQ(almacen->archivos.count("cmglobal.json.damaged"), 1u);
}

TEST(SavedState, AFailingDiskKeepsTheOldFilesAndIsReported) {
    auto almacen = partidaGuardada();
    // A copy taken before the start, so the later comparison also covers anything the start itself
    // might write.
    const auto antes = almacen->archivos;
    Juego juego(almacen);
    juego.arrancar();
    juego.shell.global.estrellas = 20;
    juego.shell.celulasMadre.valor = 5;
    juego.shell.preferencias.musica = false;
    almacen->discoRoto = true;

    EXPECT_FALSE(juego.shell.guardarGlobal());
    EXPECT_FALSE(juego.shell.guardarCMGlobal());
    juego.shell.guardarPreferencias();
    EXPECT_EQ(almacen->archivos, antes);
    // A balance that could not be saved is the one on disk again, so that no reload of it meets
    // a change held only in memory.
    EXPECT_EQ(juego.shell.celulasMadre.valor, 1234);
    // The failed save put 1234 back, so the new balance is set again for the save that will
    // succeed. The stars need no such step: they stay at 20 in memory.
    juego.shell.celulasMadre.valor = 5;

    int errores = 0;
    for (const Json& e : juego.shell.analitica.eventos())
        if (e["evento"] == "Error")
            ++errores;
    EXPECT_EQ(errores, 2);

    // Once the disk works again the next save holds, with valid digests.
    almacen->discoRoto = false;
    EXPECT_TRUE(juego.shell.guardarGlobal());
    EXPECT_TRUE(juego.shell.guardarCMGlobal());
    // Another game reads the folder afresh; 20 and 5 survive only if their digests were renewed
    // with them.
    Juego despues(almacen);
    despues.arrancar();
    EXPECT_EQ(despues.shell.global.estrellas, 20);
    EXPECT_EQ(despues.shell.celulasMadre.valor, 5);
}
