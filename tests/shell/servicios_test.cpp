/*
 * Runs the shell on a test stage with a test store and sound device, and checks the rating
 * question, adverts, touch cover, back key, error log, texts and settings. Juego ties the pieces
 * together: it builds the environment from a store, builds the shell on that environment's stage,
 * and arrancar() then takes it through one start of the game. The store is shared, so tests that
 * follow several starts build one Juego after another on the same Almacen, and what
 * guardarGlobal() wrote is what the next one finds. Results that depend on the clock are read
 * after esperar().
 */
#include "shell/entorno_prueba.h"

#include "shell/shell.h"
#include "shell/traducciones.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

using namespace quenbrill;
using engine::Json;

namespace {

// One run of the game. Members are built in the order they are declared, so entorno must stay
// above shell, whose constructor takes entorno.stage. Destruction goes the other way round, and
// the shell is gone before its environment.
struct Juego {
    // Without an almacen the run gets an empty store of its own, like a first start. Passing the
    // same pointer to a second Juego makes that one a later start of the same game.
    explicit Juego(std::shared_ptr<prueba::Almacen> almacen = std::make_shared<prueba::Almacen>(),
                   Compi compi = Compi::google, Ajustes ajustes = {})
        : entorno(std::move(almacen)), shell(entorno.stage, compi, std::move(ajustes)) {}
    prueba::Entorno entorno;
    Shell shell;
    // Counts the calls of the backHardware callback that arrancar() hands over.
    int atras = 0;

    // The callback holds this, so a Juego must stay where it is once started; a copy would have
    // the shell still counting into the old object. The short wait at the end lets the stage move
    // on before a test looks at it.
    void arrancar() {
        shell.cargarPreferencias();
        shell.cargarTodo({.cargarModulo = {}, .backHardware = [this] { ++atras; }});
        entorno.esperar(1);
    }
};

// The local provider puts its advert on the stage itself, so a test can see it up and close it
// with a touch.
Ajustes conAnunciosLocales() {
    Ajustes a;
    a.proveedorPublicidad = "local";
    return a;
}

} // namespace

TEST(RatePrompt, ComesEveryFourthStartUntilAnsweredForGood) {
    struct Caso {
        const char* respuesta; // English label of the button pressed at the 4th start
        bool vuelveEnLaOctava;
        bool abreLaTienda;
    };
    const Caso casos[] = {
        {"Later", true, false},
        {"Rate it now", false, true},
        {"No, thanks", false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.respuesta);
        auto almacen = std::make_shared<prueba::Almacen>();
        // Each turn is a whole start on the same store. "Later" brings the question at starts 4, 8
        // and 12, while the two final answers bring it at 4 and not again.
        for (int inicio = 1; inicio <= 12; ++inicio) {
            Juego juego(almacen);
            juego.arrancar();
            // The 12th start goes by the same flag as the 8th: putting the question off must keep
            // it coming every fourth time, not just once more.
            const bool esperado = inicio == 4 || (inicio == 8 && caso.vuelveEnLaOctava) ||
                                  (inicio == 12 && caso.vuelveEnLaOctava);
            EXPECT_EQ(juego.entorno.stage.alertShowing(), esperado) << "start " << inicio;
            if (juego.entorno.stage.alertShowing()) {
                EXPECT_TRUE(juego.entorno.buscarTexto(texto("MensajeRate", "en")));
                // If no such button is found the test ends here, because the checks after it mean
                // nothing with the question still open.
                ASSERT_TRUE(juego.entorno.pulsar(caso.respuesta));
                EXPECT_FALSE(juego.entorno.stage.alertShowing());
                const bool tienda = !juego.entorno.sistema.abiertas.empty();
                EXPECT_EQ(tienda, caso.abreLaTienda);
                if (tienda) {
                    EXPECT_EQ(juego.entorno.sistema.abiertas[0], Ajustes{}.tienda);
                }
            }
            // Every start was saved by some later screen.
            juego.shell.guardarGlobal();
        }
    }
}

TEST(RatePrompt, AnUnsavedStartIsNotCounted) {
    auto almacen = std::make_shared<prueba::Almacen>();
    // Five turns go one past the fourth start, so a count written during loading would show twice:
    // as a number above 1 and as the question itself.
    for (int inicio = 1; inicio <= 5; ++inicio) {
        Juego juego(almacen);
        juego.arrancar();
        EXPECT_EQ(juego.shell.global.appAbierta, 1);
        EXPECT_FALSE(juego.entorno.stage.alertShowing());
    }
}

TEST(RatePrompt, TheSavedCounterDecidesAndNeverWrapsRound) {
    struct Caso {
        // guardado is what the earlier run leaves in the store, and despues is what the counter
        // reads after one more start.
        std::int64_t guardado, despues;
        bool pregunta;
    };
    // A stored 3 becomes 4, a multiple of four, and asks; 6 becomes 7 and does not. From
    // appAbiertaNunca the counter still goes up by one but nothing is asked. At the maximum, one
    // more would overflow a signed integer, so the value has to stay where it is.
    const Caso casos[] = {
        {3, 4, true},
        {6, 7, false},
        {appAbiertaNunca, appAbiertaNunca + 1, false},
        // Only a file changed by hand holds the top of the range; it must not turn negative.
        {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(), false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.guardado);
        auto almacen = std::make_shared<prueba::Almacen>();
        {
            // The earlier run sits in its own block so that it is destroyed before the next one
            // opens the store. The counter is set after arrancar(), since a start changes it.
            Juego antes(almacen);
            antes.arrancar();
            antes.shell.global.appAbierta = caso.guardado;
            ASSERT_TRUE(antes.shell.guardarGlobal());
        }
        Juego juego(almacen);
        juego.arrancar();
        EXPECT_EQ(juego.shell.global.appAbierta, caso.despues);
        EXPECT_EQ(juego.entorno.stage.alertShowing(), caso.pregunta);
    }
}

TEST(Adverts, NothingIsAskedOfTheServiceWhileAdvertsAreOff) {
    auto almacen = std::make_shared<prueba::Almacen>();
    {
        // The provider is the local one so that an advert could really appear; the player's switch
        // alone has to prevent it.
        Juego juego(almacen, Compi::google, conAnunciosLocales());
        juego.arrancar();
        // This run has already loaded with adverts on, so the effect is looked for in the next
        // run, where the saved switch keeps the service from being started at all.
        juego.shell.global.publicidad = false;
        juego.shell.guardarGlobal();
    }
    Juego juego(almacen, Compi::google, conAnunciosLocales());
    juego.arrancar();
    EXPECT_FALSE(juego.shell.publicidad.iniciada());
    // Set to true because a fullProbabilidad draw that fails writes false. Finding it still true
    // at the end shows that the call gave up before it touched the flag.
    juego.shell.banderas.mostroPubli = true;
    for (TipoPublicidad t : {TipoPublicidad::full, TipoPublicidad::fullProbabilidad,
                             TipoPublicidad::fullProbabilidadAlta})
        juego.shell.mostrarPublicidad(t);
    EXPECT_EQ(juego.shell.publicidad.pedidas(), 0);
    EXPECT_TRUE(juego.shell.banderas.mostroPubli);
}

TEST(Adverts, ChanceAdvertsFollowTheirThresholds) {
    // Over many draws the chance adverts show about as often as their flavour says, and only
    // fullProbabilidad records whether it showed.
    for (Compi compi : {Compi::google, Compi::apple}) {
        Juego juego(std::make_shared<prueba::Almacen>(), compi);
        juego.arrancar();
        // For 2000 independent draws at p = 0.5 the share has a standard deviation of about 0.011.
        // The 0.05 allowed below is more than four times that, so bad luck alone will hardly ever
        // fail the test.
        const int veces = 2000;
        int normal = 0, alta = 0;
        for (int i = 0; i < veces; ++i) {
            // pedidas() counts requests, so a rise across one call tells that the draw succeeded,
            // even with a provider that shows nothing.
            const int antes = juego.shell.publicidad.pedidas();
            juego.shell.mostrarPublicidad(TipoPublicidad::fullProbabilidad);
            const bool mostro = juego.shell.publicidad.pedidas() > antes;
            EXPECT_EQ(juego.shell.banderas.mostroPubli, mostro);
            normal += mostro;
            // Turned to the opposite of the last result, so that both values come up over the loop
            // and a fullProbabilidadAlta call that recorded its own result would be noticed.
            juego.shell.banderas.mostroPubli = !mostro;
            const int antesAlta = juego.shell.publicidad.pedidas();
            juego.shell.mostrarPublicidad(TipoPublicidad::fullProbabilidadAlta);
            alta += juego.shell.publicidad.pedidas() > antesAlta;
            EXPECT_EQ(juego.shell.banderas.mostroPubli, !mostro);
        }
        // Both chances are higher for Compi::apple. A share of 0.6 means about 1200 requests in
        // 2000 draws, and the tolerance accepts roughly 1100 to 1300.
        const double p = compi == Compi::apple ? 0.6 : 0.5;
        const double pAlta = compi == Compi::apple ? 0.8 : 0.7;
        EXPECT_NEAR(normal / double(veces), p, 0.05);
        EXPECT_NEAR(alta / double(veces), pAlta, 0.05);
        // Banners must leave the request count alone, so the total is still the sum of the two
        // chance tallies.
        juego.shell.mostrarPublicidad(TipoPublicidad::bannerArriba);
        juego.shell.mostrarPublicidad(TipoPublicidad::bannerAbajo);
        EXPECT_EQ(juego.shell.publicidad.pedidas(), normal + alta);
    }
}

TEST(Adverts, TheLocalAdvertShowsUntilTouchedAndQuietsApple) {
    for (Compi compi : {Compi::google, Compi::apple}) {
        Juego juego(std::make_shared<prueba::Almacen>(), compi, conAnunciosLocales());
        juego.arrancar();
        EXPECT_EQ(juego.shell.publicidad.nombreApp(),
                  compi == Compi::apple ? "Quenbrill" : "QuenbrillA");
        // Something on the screen beneath that answers taps.
        int toquesDebajo = 0;
        // Centred on 240, 160 and 480 by 320 in size, it spans 0 to 480 across and 0 to 320 down,
        // so the touches at 100, 100 fall on it.
        auto debajo = juego.entorno.stage.display.newRect(&juego.entorno.stage.sceneLayer(), 240,
                                                          160, 480, 320);
        // Counts the tap and returns true in one expression, as the raised count is above zero.
        debajo->onTap = [&](const engine::TapEvent&) { return ++toquesDebajo > 0; };
        juego.shell.mostrarPublicidad(TipoPublicidad::full);
        EXPECT_TRUE(juego.shell.publicidad.mostrando());
        EXPECT_TRUE(juego.shell.banderas.mostrandoPublicidadFullscreen);
        // For Compi::apple the sound goes to 0 while the advert is up; for the other it stays at
        // 1. Either way it must read 1 after closing.
        EXPECT_FLOAT_EQ(juego.entorno.audio.volume(0), compi == Compi::apple ? 0.f : 1.f);
        juego.entorno.tocar(100, 100);
        EXPECT_FALSE(juego.shell.publicidad.mostrando());
        EXPECT_FALSE(juego.shell.banderas.mostrandoPublicidadFullscreen);
        EXPECT_FLOAT_EQ(juego.entorno.audio.volume(0), 1.f);
        // The touch that closed the advert was the advert's alone.
        EXPECT_EQ(toquesDebajo, 0);
        // The same point again with nothing in the way. It proves that the rectangle does answer
        // there, so the zero before it came from the advert taking the touch.
        juego.entorno.tocar(100, 100);
        EXPECT_EQ(toquesDebajo, 1);

        // cerrar() ends an advert without a touch, and it has to lower the full-screen flag just
        // as a touch does.
        juego.shell.mostrarPublicidad(TipoPublicidad::full);
        juego.shell.publicidad.cerrar();
        EXPECT_FALSE(juego.shell.banderas.mostrandoPublicidadFullscreen);
    }
}

TEST(Adverts, TheNoneProviderShowsNothing) {
    Juego juego;
    juego.arrancar();
    ASSERT_TRUE(juego.shell.publicidad.iniciada());
    juego.shell.mostrarPublicidad(TipoPublicidad::full);
    // The request counts although nothing appears. The full-screen flag must stay down, because
    // there is no advert whose closing would lower it.
    EXPECT_EQ(juego.shell.publicidad.pedidas(), 1);
    EXPECT_FALSE(juego.shell.publicidad.mostrando());
    EXPECT_FALSE(juego.shell.banderas.mostrandoPublicidadFullscreen);
}

TEST(InputCover, SwallowsTouchesAndHoldsTheBackKey) {
    Juego juego;
    juego.arrancar();
    bool tocado = false;
    auto debajo =
        juego.entorno.stage.display.newRect(&juego.entorno.stage.sceneLayer(), 240, 160, 480, 320);
    debajo->onTouch = [&](const engine::TouchEvent&) { return tocado = true; };

    // Lowering the cover before it was ever raised leaves the flags alone.
    juego.shell.banderas.estadoEspera = true;
    juego.shell.activaTouch();
    EXPECT_TRUE(juego.shell.banderas.estadoEspera);

    juego.shell.desactivaTouch();
    EXPECT_TRUE(juego.shell.banderas.estadoEspera);
    // An x of -40 is left of the content, which runs from 0 to 480, so the cover has to reach past
    // its edges. The next touch is at the centre, right over the rectangle.
    juego.entorno.tocar(-40, 300); // in the letterbox bar, too
    juego.entorno.tocar(240, 160);
    EXPECT_FALSE(tocado);
    juego.shell.activaTouch();
    EXPECT_FALSE(juego.shell.banderas.estadoEspera);
    juego.entorno.tocar(240, 160);
    EXPECT_TRUE(tocado);

    // A second round shows that the cover can be raised again after it was lowered. tocado is
    // reset first, because the touch before left it true.
    juego.shell.desactivaTouch();
    tocado = false;
    juego.entorno.tocar(240, 160);
    EXPECT_FALSE(tocado);
}

TEST(KeyListener, OnlyTheBackKeysReleaseReachesTheDispatcher) {
    Juego juego;
    juego.arrancar();
    // Each of these two events meets half of the condition, the right key in the wrong phase and
    // the wrong key in the right phase, so key and phase must both be checked.
    juego.entorno.stage.key(engine::Key::back, engine::KeyPhase::down);
    juego.entorno.stage.key(engine::Key::other, engine::KeyPhase::up);
    juego.entorno.esperar(1);
    EXPECT_EQ(juego.atras, 0);
    juego.entorno.atras();
    EXPECT_EQ(juego.atras, 1);
}

TEST(Failures, AreLoggedAsErrorsAndPlayGoesOn) {
    Juego juego;
    juego.arrancar();
    // Declared after juego, so the owner of the timer is destroyed first, while the stage still
    // exists.
    engine::Scope dueno;
    int vueltas = 0;
    // Fires every 10 ms and throws on its second turn only. The 300 ms below have room for about
    // thirty turns, so a count above three proves that the timer outlived its own exception.
    juego.entorno.stage.timer(dueno, 10, 0, [&] {
        if (++vueltas == 2)
            throw std::runtime_error("a lane with no lanes");
    });
    juego.entorno.esperar(300);
    EXPECT_GT(vueltas, 3);
    const auto& eventos = juego.shell.analitica.eventos();
    // front() and back() need a list that is not empty, and asking for two entries makes sure that
    // the opening event and the error are separate ones.
    ASSERT_GE(eventos.size(), 2u);
    EXPECT_EQ(eventos.front()["evento"], "Abrio Quenbrill");
    EXPECT_EQ(eventos.back()["evento"], "Error");
    EXPECT_EQ(eventos.back()["texto"], "a lane with no lanes");
}

TEST(Analytics, TheLogStaysBesideTheDocumentsBoundedAndWithoutTheKey) {
    // The process id keeps runs at the same time apart. The directory is still cleared first, as
    // an earlier process may have had the same id and left files behind.
    const auto carpeta = std::filesystem::temp_directory_path() /
                         ("quenbrill-analitica-prueba-" + std::to_string(::getpid()));
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta / "documents");
    auto almacen = std::make_shared<prueba::Almacen>();
    // The store lives in the documents directory, so the log is expected one level up, directly in
    // carpeta.
    almacen->ruta = (carpeta / "documents").string();
    Ajustes ajustes;
    ajustes.claveAnalitica = "secret-key-1234";
    Juego juego(almacen, Compi::google, ajustes);
    juego.arrancar();
    const std::string largo(1000, 'x');
    // 600 events of 1000 characters each make more than 600,000 bytes, which the size checks below
    // are measured against.
    for (int i = 0; i < 600; ++i)
        juego.shell.analitica.evento("Jugar nivel", Json{{"escenaSiguiente", largo}});

    const auto log = carpeta / "analitica.log";
    // Ends the test when there is no log, since file_size() would throw on a missing file.
    ASSERT_TRUE(std::filesystem::exists(log));
    EXPECT_LE(std::filesystem::file_size(log), Analitica::tamanoMaximo);
    std::uintmax_t total = 0;
    // Looks at carpeta itself and not into its subdirectories, so it adds up the log and whatever
    // lies next to it. Twice the maximum leaves room for one more full file.
    for (auto& f : std::filesystem::directory_iterator(carpeta))
        if (f.is_regular_file())
            total += f.file_size();
    EXPECT_LE(total, 2 * Analitica::tamanoMaximo);
    std::ifstream entrada(log);
    std::string linea;
    int lineas = 0;
    // Each line must be a whole JSON value, so a log cut in the middle of an event would fail.
    // parse() is told not to throw and returns a discarded value instead. The search uses just the
    // front of the key, which also finds a shortened copy.
    while (std::getline(entrada, linea)) {
        ++lineas;
        EXPECT_EQ(linea.find("secret-key"), std::string::npos);
        EXPECT_FALSE(Json::parse(linea, nullptr, false).is_discarded());
    }
    // An empty log would pass the loop without a single check, so a fair number of lines is asked
    // for too.
    EXPECT_GT(lineas, 100);
    std::filesystem::remove_all(carpeta);
}

TEST(Texts, EveryEntryHasBothWordingsAndFollowsTheLanguage) {
    for (auto& [entrada, t] : traducciones()) {
        EXPECT_FALSE(t.en.empty()) << entrada;
        EXPECT_FALSE(t.es.empty()) << entrada;
    }
    Juego juego;
    // This run is never started: textoMulti() works from the language in preferencias at the time
    // of the call, so a change shows at once. The entry name keeps its accent in both languages.
    juego.shell.preferencias.idioma = "en";
    EXPECT_EQ(juego.shell.textoMulti("Menú"), "Menu");
    juego.shell.preferencias.idioma = "es";
    EXPECT_EQ(juego.shell.textoMulti("Menú"), "Menú");
    EXPECT_EQ(juego.shell.textoMulti("abono"),
              "Al morir, regresa un porcentaje de su costo al contador de ADN");
}

TEST(Texts, NumbersAreWrittenInTheirShortestDecimalForm) {
    // Whole numbers carry no decimal point and negative zero loses its sign. 1999.9999999999998,
    // the kind of value that floating-point sums leave behind, becomes 2000, so the number is
    // rounded and not written with all its digits.
    const std::pair<double, const char*> casos[] = {
        {0.4, "0.4"},
        {2.5, "2.5"},
        {1.2, "1.2"},
        {4499.75, "4499.75"},
        {20, "20"},
        {-0.0, "0"},
        {1999.9999999999998, "2000"},
    };
    // Inside this loop texto is the expected string and hides the function of the same name.
    for (const auto& [valor, texto] : casos) {
        EXPECT_EQ(textoNumero(valor), texto);
    }
}

TEST(Texts, EveryEntryTheScreensNameIsInTheTable) {
    // A missing entry would show its bare name on screen, so each one the game asks for is here.
    const char* nombres[] = {"Jugar",
                             "Mejoras",
                             "Continuar",
                             "Reiniciar",
                             "Opciones",
                             "Menú",
                             "Aceptar",
                             "Cancelar",
                             "ConfirmaReiniciar",
                             "ConfirmaIrAMenu",
                             "Volumen",
                             "txtGanoCelulas",
                             "txtGanoVida",
                             "txtGanoSoldados",
                             "Siguiente",
                             "Reintentar",
                             "Ataque",
                             "Velocidad",
                             "Costo",
                             "Vida",
                             "Nivel",
                             "Valor",
                             "Nv.",
                             "sacrificio",
                             "abono",
                             "knockback",
                             "ultimoAtaque",
                             "vengador",
                             "roids",
                             "envenena",
                             "congela",
                             "recuperaVida",
                             "derretir",
                             "ninguna",
                             "corrupcion",
                             "mensajeCorrupcion",
                             "Evalua",
                             "MensajeRate",
                             "AceptarRate",
                             "Luego",
                             "Nunca",
                             "completaEsteNivel",
                             "unidades",
                             "toqueParaContinuar",
                             "nuevaUnidad",
                             "nuevaHabilidad",
                             "musica",
                             "fx",
                             "quieresTutorial",
                             "siTutorial",
                             "noTutorial",
                             "ayuda",
                             "seleccionaMundo",
                             "piel",
                             "venas",
                             "estomago",
                             "paraDesbloquear",
                             "masNiveles",
                             "nivelesPiel",
                             "nivelesVenas",
                             "nivelesEstomago",
                             "tipo",
                             "cac",
                             "cac/sr",
                             "sr",
                             "mr",
                             "sg",
                             "lr",
                             "basedesc",
                             "adnRegendesc",
                             "adnMaxdesc",
                             "puntos",
                             "/seg",
                             "nueva",
                             "faltaCM",
                             "aunNoDefensa",
                             "aunNoHabilidad",
                             "soloCAC",
                             "MenuHabilidades",
                             "sonido",
                             "lenguaje",
                             "borrarTodo",
                             "seguroBorrar",
                             "tocaParaContinuar",
                             "tutBase",
                             "tutAdn",
                             "tutTuVida",
                             "tutMinimapa",
                             "tutSuVida",
                             "tutPausa",
                             "tutUnidades",
                             "tut1.3",
                             "tut1.4",
                             "tut2",
                             "tut2.1",
                             "tut3",
                             "tut4",
                             "tut5",
                             "tut6",
                             "tut6.1",
                             "tut7",
                             "tut7.1",
                             "tut8",
                             "tut8.1",
                             "tut8.2",
                             "tut8.3",
                             "tut9",
                             "tut9.1",
                             "tut9.2",
                             "tut10",
                             "tut10.1"};
    // A missing entry is reported by name and the loop goes on, so one run lists all the gaps.
    for (const char* nombre : nombres)
        EXPECT_TRUE(traducciones().count(nombre)) << nombre;
    // These names are put together from a number, D1Descripcion to D10Descripcion.
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(traducciones().count("D" + std::to_string(n) + "Descripcion")) << n;
    // The wordings that are fixed keep their marks, down to a missing accent and a final space.
    EXPECT_EQ(texto("ConfirmaIrAMenu", "es"),
              "¿Estás seguro de querer ir al menu principal? Todo tu progreso se perderá");
    EXPECT_EQ(texto("abono", "en"),
              "When dies, it gives back a percentage of its cost to the DNA counter ");
    EXPECT_EQ(texto("txtGanoCelulas", "es"), "Células madre");
}

TEST(Settings, AMissingOrBadFileGivesTheDefaults) {
    const auto carpeta = std::filesystem::temp_directory_path() /
                         ("quenbrill-ajustes-prueba-" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    const Ajustes porDefecto;
    // The stream is a temporary that closes at the end of its statement, so the text is in the
    // file before cargar() opens it.
    auto escribir = [&](const std::string& contenido) {
        std::ofstream(carpeta / "settings.json") << contenido;
        return Ajustes::cargar(carpeta.string());
    };
    std::filesystem::remove(carpeta / "settings.json");
    EXPECT_EQ(Ajustes::cargar(carpeta.string()).tienda, porDefecto.tienda);
    // Two kinds of bad content: text that is not JSON, and well-formed JSON that names an unknown
    // provider. Both fall back to "none".
    EXPECT_EQ(escribir("{ not json").proveedorPublicidad, "none");
    EXPECT_EQ(escribir(R"({"adverts": {"provider": "faraway"}})").proveedorPublicidad, "none");
    // The settings file of the game reads whole.
    const Ajustes delJuego = Ajustes::cargar(QUENBRILL_SOURCE_DIR "/assets");
    EXPECT_EQ(delJuego.proveedorPublicidad, "none");
    // With position 0, rfind() can match at the start only, so a result of 0 means that the
    // address begins with this prefix.
    EXPECT_EQ(delJuego.social[1].web.rfind("https://example.com/", 0), 0u);
    std::filesystem::remove_all(carpeta);
}
