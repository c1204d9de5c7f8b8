/*
 * Plays battles frame by frame with scripted touches, and checks the rules, the layout and the
 * outcome. Tests build the Batalla fixture and, apart from the one on the goal rows, call empezar
 * to bring up the view with its goals panel; those that need play then call jugar, and time
 * advances through frame and esperar. Touches go in through tocar, arrastrar or the bajar,
 * deslizar, levantar trio, with heights passed through altura to suit each screen shape. Many
 * tests also write straight into b.modulo, for instance a life or the DNA, so the effect shows
 * only after the next frame or tick. Where the count from stage().failures() is compared with 0,
 * the run must have reported nothing.
 */
#include "batalla.h"

#include "battle/unidad.h"
#include "shell/traducciones.h"

#include <algorithm>
#include <cmath>

namespace prueba {
namespace {

// ---- Goals panel, HUD and DNA ------------------------------------------------------------------

TEST(Batalla, ElPanelDeMetasRetieneElAdnHastaElPrimerToque) {
    Batalla b;
    b.empezar();
    EXPECT_EQ(b.modulo.estado, EstadoBatalla::presentacion);
    EXPECT_EQ(b.modulo.displayAdnMax->text(), "/" + std::to_string(b.modulo.adnMaximo));
    // Three seconds would be six DNA ticks in play; the counter must still read 0 because the
    // presentation holds them back.
    b.esperar(3000);
    EXPECT_EQ(b.modulo.adn, 0);
    EXPECT_EQ(b.modulo.displayAdn->text(), "0");

    // DNA starts to count from here, one increment every 500 ms, so the 1000 ms below give exactly
    // two.
    b.jugar();
    b.esperar(1000);
    EXPECT_EQ(b.modulo.adn, 2 * b.modulo.incrementoAdn);
    EXPECT_EQ(b.modulo.displayAdn->text(), std::to_string(b.modulo.adn));

    // The DNA stops at its cap, and a refund above the cap is cut back at the next tick.
    b.esperar(500.0 * b.modulo.adnMaximo / b.modulo.incrementoAdn + 500);
    // The wait above covers adnMaximo / incrementoAdn ticks of 500 ms plus one spare tick, so the
    // cap has been reached and then tested once more.
    EXPECT_EQ(b.modulo.adn, b.modulo.adnMaximo);
    b.modulo.adn = b.modulo.adnMaximo + 7;
    b.esperar(500);
    EXPECT_EQ(b.modulo.adn, b.modulo.adnMaximo);
    EXPECT_EQ(b.stage().failures(), 0);
}

// The goals panel's rows: a tick for a goal already won, else its text; the life to keep is
// taken up to the next whole number.
TEST(Batalla, ElPanelDeMetasMuestraLoQueFaltaPorGanar) {
    // Both outcomes run the same setup, so each row is checked as a tick in one pass and as a text
    // in the other.
    for (const bool ganadas : {false, true}) {
        Batalla b;
        // The saved record has to be filled in before inicializar, which builds the panel from it.
        // One flag and two of the stars stand for the three goals.
        auto& registro = b.shell.global.mundoGuardado(2).nivel(4);
        registro.yaLoPaso = registro.estrellas[1] = registro.estrellas[2] = ganadas;
        // empezar is bypassed here: the view, the world, the level and the two goal values are set
        // by hand, and inicializar comes last because it reads them.
        b.vista = b.stage().display.newGroup(&b.stage().sceneLayer());
        b.modulo.dgSuper = b.vista;
        b.modulo.mundo = 2;
        b.modulo.nivel = 4;
        b.modulo.ganoValorVida = 33;
        b.modulo.ganoValorSoldados = 12;
        b.modulo.inicializar();

        // The panel is the view's last child, so this lookup holds only while nothing is added to
        // the view after it.
        const auto& panel = static_cast<const engine::Group&>(*b.vista->children().back());
        int palomas = 0;
        std::vector<std::string> textos;
        for (const auto& hijo : panel.children()) {
            if (hijo->kind() == engine::NodeKind::image &&
                static_cast<const engine::Image&>(*hijo).path == "images/presentacionPaloma.png") {
                ++palomas;
            }
            if (hijo->kind() == engine::NodeKind::text) {
                textos.push_back(static_cast<const engine::Text&>(*hijo).text());
            }
        }
        const auto tiene = [&](const std::string& t) {
            return std::find(textos.begin(), textos.end(), t) != textos.end();
        };
        const long long vida = std::llround(b.modulo.baseDefensa->vidaInicial);
        // Adding 99 before the integer division by 100 rounds up: a life of 510 gives 16830, then
        // 16929, then 169 for the exact 168.3, while a life of 500 stays at 165.
        const std::string meta = "33% (" + std::to_string((vida * 33 + 99) / 100) + ")";
        // Each goal won shows one tick picture and drops its text, so ticks and goal texts exclude
        // each other row by row.
        EXPECT_EQ(palomas, ganadas ? 3 : 0);
        EXPECT_EQ(tiene(meta), !ganadas) << meta;
        EXPECT_EQ(tiene("12 " + b.shell.textoMulti("unidades")), !ganadas);
        EXPECT_EQ(tiene(b.shell.textoMulti("completaEsteNivel")), !ganadas);
        EXPECT_TRUE(tiene(b.shell.textoMulti("Nivel") + " 2 - 4"));
        EXPECT_EQ(b.modulo.displayNivel->text(), "2 - 4");
    }
}

namespace {

// The comparisons are strict, so boxes that merely share an edge do not count as crossing: one
// ending at y 100 and another starting at y 100 give false.
bool seCruzan(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// Every visible text of the tree outside `fuera`.
void textosVisibles(const engine::Node& nodo, const engine::Node* fuera,
                    std::vector<const engine::Text*>& textos) {
    // Stopping at a hidden or fully transparent node skips its whole subtree, since children
    // inside it cannot be seen even if their own flags say visible.
    if (&nodo == fuera || !nodo.isVisible || nodo.alpha <= 0) {
        return;
    }
    if (nodo.kind() == engine::NodeKind::text) {
        // The list holds plain pointers into the tree, good only as long as the nodes stay alive.
        textos.push_back(static_cast<const engine::Text*>(&nodo));
    } else if (nodo.kind() == engine::NodeKind::group) {
        for (const auto& hijo : static_cast<const engine::Group&>(nodo).children()) {
            textosVisibles(*hijo, fuera, textos);
        }
    }
}

} // namespace

// The goals panel stands title, frame and call to touch one under the other, the title and the
// call centred on the frame, between the level text and the bottom bar, and covers none of the
// HUD's texts nor an add button, on every screen shape and in both languages.
TEST(Batalla, ElPanelDeMetasApilaTituloMarcoYToqueSinTaparElHud) {
    for (const Pantalla p : pantallas) {
        for (const char* idioma : {"en", "es"}) {
            SCOPED_TRACE(std::to_string(p.ancho) + "x" + std::to_string(p.alto) + " " + idioma);
            Batalla b(p);
            // Set before empezar, so that the panel's texts and the strings looked up with
            // textoMulti below come from the same language.
            b.shell.preferencias.idioma = idioma;
            b.empezar();
            b.esperar(500); // the panel has come in
            const auto& panel = static_cast<const engine::Group&>(*b.vista->children().back());
            const engine::Node *titulo = nullptr, *marco = nullptr, *toque = nullptr,
                               *meta = nullptr;
            // The parts are recognised by picture path or by translated text, so a changed picture
            // or key leaves a pointer null and the assertion after the loop stops the test before
            // it is followed.
            for (const auto& hijo : panel.children()) {
                if (hijo->kind() == engine::NodeKind::image &&
                    static_cast<const engine::Image&>(*hijo).path ==
                        "images/marcoPresentacion.png") {
                    marco = hijo.get();
                } else if (hijo->kind() == engine::NodeKind::text) {
                    const auto& t = static_cast<const engine::Text&>(*hijo);
                    if (t.text() == b.shell.textoMulti("Nivel") + " 1 - 1") {
                        titulo = hijo.get();
                        EXPECT_TRUE(t.embossed);
                    } else if (t.text() == b.shell.textoMulti("toqueParaContinuar")) {
                        toque = hijo.get();
                    } else if (t.text() == b.shell.textoMulti("completaEsteNivel")) {
                        meta = hijo.get();
                    }
                }
            }
            ASSERT_TRUE(titulo && marco && toque && meta);
            const engine::Bounds cTitulo = titulo->contentBounds(), cMarco = marco->contentBounds(),
                                 cToque = toque->contentBounds();
            EXPECT_FLOAT_EQ(cMarco.xMax - cMarco.xMin, 199);
            // The frame is never taller than its picture, and never so short that the three
            // rows of stars, 40 apart, leave it.
            EXPECT_LE(cMarco.yMax - cMarco.yMin, 195.01f);
            EXPECT_GE(cMarco.yMax - cMarco.yMin, 150);
            // The 0.01 of slack here and below lets stacked parts touch edge to edge in spite of
            // float rounding.
            EXPECT_LE(cTitulo.yMax, cMarco.yMin + 0.01f);
            EXPECT_GE(cToque.yMin, cMarco.yMax - 0.01f);
            // The whole stack stands above the bottom bar, so that it covers no add button.
            EXPECT_LE(cToque.yMax, b.modulo.barraBotones->contentBounds().yMin);
            for (const auto& boton : b.modulo.botonesAgregar) {
                if (boton) {
                    EXPECT_FALSE(seCruzan(boton->imagen->contentBounds(), cToque));
                }
            }
            // Comparing midpoints keeps the check independent of how wide each language's text
            // comes out.
            for (const engine::Bounds& c : {cTitulo, cToque}) {
                EXPECT_NEAR((c.xMin + c.xMax) / 2, (cMarco.xMin + cMarco.xMax) / 2, 0.01f);
            }
            // The first goal wraps in its box of 56 by 24.
            const auto& cajaMeta = static_cast<const engine::Text&>(*meta);
            EXPECT_FLOAT_EQ(cajaMeta.wrapWidth(), 56);
            EXPECT_LE(cajaMeta.height, 24);

            ASSERT_TRUE(b.modulo.displayNivel->isVisible);
            std::vector<const engine::Text*> hud;
            // The panel is passed as the branch to leave out; otherwise its title and call would
            // be compared with themselves and cross.
            textosVisibles(*b.vista, &panel, hud);
            EXPECT_GE(hud.size(), 6u); // DNA, cap, stem cells, level, both bases' life
            for (const engine::Text* t : hud) {
                for (const engine::Node* n : {titulo, marco, toque}) {
                    const engine::Bounds c = t->contentBounds(), d = n->contentBounds();
                    EXPECT_FALSE(seCruzan(c, d)) << t->text() << " " << c.yMin << ".." << c.yMax
                                                 << " vs " << d.yMin << ".." << d.yMax;
                }
            }
        }
    }
}

// On a 3:2 screen the top bar's top-left corner stands at (0, -19) and the bottom bar's
// bottom-left corner at (-5, 322); on other shapes both reach the screen's sides.
TEST(Batalla, LasBarrasEstanEnSuSitioYCubrenElAncho) {
    for (const Pantalla p : pantallas) {
        SCOPED_TRACE(std::to_string(p.ancho) + "x" + std::to_string(p.alto));
        Batalla b(p);
        b.empezar();
        const engine::Node* arriba = nullptr;
        // The top bar is looked up by name among the view's direct children, whereas the bottom
        // bar is reached through the module.
        for (const auto& hijo : b.vista->children()) {
            if (hijo->name == "fondoUI") {
                arriba = hijo.get();
            }
        }
        ASSERT_TRUE(arriba && b.modulo.barraBotones);
        const engine::Bounds a = arriba->contentBounds();
        const engine::Bounds c = b.modulo.barraBotones->contentBounds();
        const auto& pantalla = b.stage().screen();
        // Cross-multiplying tests for 3:2 without a division: 480 by 320 gives 960 on both sides.
        if (p.ancho * 2 == p.alto * 3) {
            EXPECT_FLOAT_EQ(a.xMin, 0);
            EXPECT_FLOAT_EQ(a.yMin, -19);
            EXPECT_FLOAT_EQ(c.xMin, -5);
            EXPECT_FLOAT_EQ(c.yMax, 322);
        }
        EXPECT_LE(a.xMin, pantalla.left());
        EXPECT_GE(a.xMax, pantalla.right());
        EXPECT_LE(c.xMin, pantalla.left());
        EXPECT_GE(c.xMax, pantalla.right());
        // These two hold on every shape and agree with the fixed numbers above: on the 3:2 screen
        // top is 0 and bottom is 320, hence -19 and 322.
        EXPECT_FLOAT_EQ(a.yMin, pantalla.top() - 19);
        EXPECT_FLOAT_EQ(c.yMax, pantalla.bottom() + 2);
    }
}

// The DNA counter's ring is drawn in front of the counters, the icon and the level text, and
// holds the DNA counter and its cap in its middle; the minimap and the pause button come after.
TEST(Batalla, ElMarcoDelAdnVaDelanteDeLosContadores) {
    for (const Pantalla p : pantallas) {
        SCOPED_TRACE(std::to_string(p.ancho) + "x" + std::to_string(p.alto));
        Batalla b(p);
        b.empezar();
        const engine::Group& vista = *b.vista;
        const engine::Node* marco = nullptr;
        for (const auto& hijo : vista.children()) {
            if (hijo->name == "marco") {
                // Going on after a second match would measure whichever ring came last, so a
                // duplicate ends the test.
                ASSERT_FALSE(marco) << "one ring only";
                marco = hijo.get();
            }
        }
        ASSERT_TRUE(marco);
        const int enMarco = vista.indexOf(marco);
        const Modulo& m = b.modulo;
        // Starting at -1 lets the first node stand at index 0; after that each index must be
        // higher than the one before, which fixes the drawing order as well as the nodes' presence
        // behind the ring.
        int anterior = -1;
        for (const engine::Node* n : std::initializer_list<const engine::Node*>{
                 m.displayAdn.get(), m.displayAdnMax.get(), m.displayCelulasMadre.get(),
                 m.displayNivel.get(), m.imgCelulasMadre.get()}) {
            const int i = vista.indexOf(n);
            EXPECT_GT(i, anterior);
            anterior = i;
        }
        // After the loop anterior holds the highest of the five indexes, so one comparison puts
        // the ring in front of them all.
        EXPECT_GT(enMarco, anterior);
        EXPECT_GT(vista.indexOf(m.dgMiniMapa.get()), enMarco);
        EXPECT_GT(vista.indexOf(m.botonPausa.get()), vista.indexOf(m.dgMiniMapa.get()));
        const engine::Bounds anillo = marco->contentBounds();
        for (const engine::Node* n : {m.displayAdn.get(), m.displayAdnMax.get()}) {
            const engine::Bounds c = n->contentBounds();
            // Strict comparisons on all four sides: a text that touches the ring's outer box
            // already fails.
            EXPECT_TRUE(c.xMin > anillo.xMin && c.xMax < anillo.xMax && c.yMin > anillo.yMin &&
                        c.yMax < anillo.yMax);
        }
    }
}

// The three kinds are unlocked through the fixture's second argument. Thirty DNA lies between the
// prices of buttons 2 and 3, so one write to adn and one frame must light the first two and leave
// the third dim.
TEST(Batalla, LosBotonesSeEncendienConElAdnYSeApaganSinEl) {
    Batalla b(pantallas[0], 3);
    b.empezar();
    b.jugar();
    // The first frames of play dim every button whose price is above the DNA.
    EXPECT_FLOAT_EQ(b.botonAgregar(1).imagen->alpha, 0.5f);
    b.modulo.adn = 30;
    b.frame();
    EXPECT_TRUE(b.botonAgregar(1).comprable);
    EXPECT_TRUE(b.botonAgregar(2).comprable);
    EXPECT_FALSE(b.botonAgregar(3).comprable);
    EXPECT_FLOAT_EQ(b.botonAgregar(2).imagen->alpha, 1.0f);
    EXPECT_FLOAT_EQ(b.botonAgregar(3).imagen->alpha, 0.5f);
    // The ability icon dims further than its button, to 0.3 instead of 0.5.
    EXPECT_FLOAT_EQ(b.botonAgregar(3).imgHabilidad->alpha, 0.3f);
}

// ---- Placing -----------------------------------------------------------------------------------

TEST(Batalla, AmbosGestosColocanUnaUnidadEnLaLineaBajoElDedo) {
    for (const Pantalla p : pantallas) {
        SCOPED_TRACE(std::to_string(p.ancho) + "x" + std::to_string(p.alto));
        Batalla b(p, 3);
        b.empezar();
        b.jugar();
        b.modulo.adn = 100;

        // A tap on the button, then a tap on lane 2.
        b.tocar(b.boton(1).x, b.boton(1).y);
        // The first tap only picks the kind; DNA is spent when the second tap names a lane.
        EXPECT_EQ(b.modulo.defensaQueSeEstaAgregando, "D1");
        EXPECT_TRUE(b.modulo.seleccionandoLinea);
        b.tocar(400, b.altura(150));
        EXPECT_EQ(b.defensas(2), 1u);
        // D1 costs 15: 100 - 15 = 85.
        EXPECT_EQ(b.modulo.adn, 85);
        EXPECT_EQ(b.modulo.cuantasUnidades, 1);
        EXPECT_EQ(b.modulo.defensaQueSeEstaAgregando, "ninguno");
        EXPECT_FALSE(b.botonAgregar(1).activo);

        // A press on button 3 that slides into lane 4 shows the highlight there and places on
        // lifting; the button loses its tint and starts cooling.
        b.evento(engine::TouchPhase::began, b.boton(3).x, b.boton(3).y);
        // The tint marks the pressed button for as long as its kind is selected, and has to be
        // back to white after the placing below.
        EXPECT_EQ(b.botonAgregar(3).imagen->color, (engine::Color{0, 255, 0, 255}));
        b.evento(engine::TouchPhase::moved, b.boton(3).x, b.altura(230));
        EXPECT_FLOAT_EQ(b.modulo.lineaSeleccion->alpha, 0.6f);
        // The finger is at 230, yet the highlight stands at lane 4's own 215: it snaps to the lane
        // and does not follow the touch.
        EXPECT_FLOAT_EQ(b.modulo.lineaSeleccion->y, b.altura(215));
        b.evento(engine::TouchPhase::ended, b.boton(3).x, b.altura(230));
        EXPECT_EQ(b.defensas(4), 1u);
        // D3 costs 45: 85 - 45 = 40.
        EXPECT_EQ(b.modulo.adn, 40);
        EXPECT_EQ(b.modulo.cuantasUnidades, 2);
        EXPECT_FLOAT_EQ(b.modulo.lineaSeleccion->alpha, 0.0f);
        EXPECT_EQ(b.botonAgregar(3).imagen->color, (engine::Color{255, 255, 255, 255}));
        // The cover exists only during a cooldown, so it is asserted to be there as proof that
        // cooling has begun.
        ASSERT_TRUE(b.botonAgregar(3).blackness);
        EXPECT_EQ(b.stage().failures(), 0);
    }
}

// The table probes both sides of the lane borders. Its hits fit lanes 45 high that begin just
// under 80: 125 is (125 - 80) / 45 = 1, lane 1, and 126 is already lane 2; 215 is exactly 3 and
// 216 falls into lane 4. By 255 the lanes no longer answer.
TEST(Batalla, LaAlturaDelToqueEligeLaLinea) {
    struct Caso {
        float h;
        int linea; // 0: nothing placed, the kind stays selected
    };
    const Caso casos[] = {{80, 0},  {81, 1},  {125, 1}, {126, 2}, {215, 3},
                          {216, 4}, {255, 0}, {258, 0}, {300, 0}};
    for (const Pantalla p : {pantallas[0], pantallas[2]}) {
        Batalla b(p);
        b.empezar();
        b.jugar();
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::to_string(p.alto) + " at " + std::to_string(c.h));
            // Refilled for each row, so that a refusal can come from the height alone and not from
            // the price.
            b.modulo.adn = 100;
            // A miss leaves the kind selected, and tapping the same button again would release it,
            // so the button is tapped only when nothing is selected.
            if (b.modulo.defensaQueSeEstaAgregando == "ninguno") {
                b.tocar(b.boton(1).x, b.boton(1).y);
            }
            ASSERT_EQ(b.modulo.defensaQueSeEstaAgregando, "D1");
            const std::size_t antes = b.totalDefensas();
            b.tocar(300, b.altura(c.h));
            if (c.linea == 0) {
                EXPECT_EQ(b.totalDefensas(), antes);
                EXPECT_EQ(b.modulo.defensaQueSeEstaAgregando, "D1");
            } else {
                // Lane 1 is hit twice, at 81 and then at 125, so the second hit must find two
                // defenders there; the other lanes are hit once each.
                EXPECT_EQ(b.defensas(c.linea), 1u + (c.linea == 1 && c.h == 125 ? 1u : 0u));
                b.esperar(2300); // the cooldown
            }
        }
    }
}

// With 40 DNA, D2 is affordable and D3, at 45, is not. That lets one selection be refused and
// another accepted without touching the DNA in between.
TEST(Batalla, LaSeleccionSeMueveSoloAUnBotonListo) {
    Batalla b(pantallas[0], 3);
    b.empezar();
    b.jugar();
    b.modulo.adn = 40;
    b.tocar(b.boton(2).x, b.boton(2).y);
    EXPECT_EQ(b.modulo.defensaQueSeEstaAgregando, "D2");
    // Too dear: the selection stays.
    b.tocar(b.boton(3).x, b.boton(3).y);
    EXPECT_EQ(b.modulo.defensaQueSeEstaAgregando, "D2");
    // Ready and affordable: the selection moves, and only one lane handler places.
    b.tocar(b.boton(1).x, b.boton(1).y);
    EXPECT_EQ(b.modulo.defensaQueSeEstaAgregando, "D1");
    // Moving the selection has to clean up the old button completely: its pressed flag, its tint
    // and its wait for a lane.
    EXPECT_FALSE(b.botonAgregar(2).presionado);
    EXPECT_EQ(b.botonAgregar(2).imagen->color, (engine::Color{255, 255, 255, 255}));
    b.tocar(300, b.altura(100));
    // One tap on a lane, one defender: had D2's lane handler stayed behind, the same tap would
    // have placed two. The DNA confirms it with 40 - 15 = 25.
    EXPECT_EQ(b.totalDefensas(), 1u);
    EXPECT_EQ(b.modulo.adn, 25);
    // A second tap on the selected button releases it.
    b.tocar(b.boton(2).x, b.boton(2).y);
    b.tocar(b.boton(2).x, b.boton(2).y);
    EXPECT_EQ(b.modulo.defensaQueSeEstaAgregando, "ninguno");
    EXPECT_FALSE(b.modulo.seleccionandoLinea);
}

// Freezes a cooldown midway, waits longer than the whole of it, and then measures that only the
// part still owed runs after the pause.
TEST(Batalla, ElEnfriamientoSeDetieneConLaPausaYSigueConLoQueLeQuedaba) {
    Batalla b;
    b.empezar();
    b.jugar();
    b.colocar(1, 1);
    BotonAgregar& boton = b.botonAgregar(1);
    ASSERT_FALSE(boton.activo);
    // A cooling button cannot be selected.
    b.modulo.adn = 100;
    // With 100 DNA the price cannot be the reason for the refusal, which leaves the cooldown.
    b.tocar(b.boton(1).x, b.boton(1).y);
    EXPECT_EQ(b.modulo.defensaQueSeEstaAgregando, "ninguno");

    // Two frames of 1000 / 30 ms are taken off, so the wait is about 1183 ms; the countdown must
    // then read 1000 at the pause.
    b.esperar(1250 - 2000.0 / 30);
    b.modulo.pausar();
    const float altoCubierta = boton.blackness->yScale;
    // Longer than a full cooldown, so a timer that kept running would have made the button ready
    // by now.
    b.esperar(4000);
    EXPECT_FALSE(boton.activo);
    EXPECT_FLOAT_EQ(boton.blackness->yScale, altoCubierta);
    EXPECT_DOUBLE_EQ(boton.nuevoEnfriamiento, 1000);

    b.modulo.reanudar();
    // With 1000 ms owed, 950 must be too short and 1050 enough.
    b.esperar(950);
    EXPECT_FALSE(boton.activo);
    b.esperar(100);
    EXPECT_TRUE(boton.activo);
    EXPECT_FALSE(boton.corriendo);
    // The cover goes away with the cooldown's end; a leftover one would hide a button that is
    // ready again.
    EXPECT_FALSE(boton.blackness);
}

TEST(Batalla, UnaPausaAlargaElEnfriamientoMenosDeUnPasoAunqueCaigaEnElFrameDelPaso) {
    // The pause button's touch comes before the frame's timers: on the frames on which the
    // countdown is due, the pause must not keep a step that has run.
    for (int frames = 1; frames <= 10; ++frames) {
        // The pause moves one frame later each round, so that it falls before, on and after the
        // frames where a countdown step is due.
        SCOPED_TRACE(frames);
        Batalla b;
        b.empezar();
        b.jugar();
        b.colocar(1, 1);
        const double inicio = b.reloj;
        BotonAgregar& boton = b.botonAgregar(1);
        for (int i = 1; i < frames; ++i)
            b.frame();
        // The button's own origin in content coordinates, so the touch hits it wherever the screen
        // shape puts it.
        const engine::Point pausa = b.modulo.botonPausa->localToContent({0, 0});
        b.evento(engine::TouchPhase::began, pausa.x, pausa.y);
        ASSERT_EQ(b.modulo.estado, EstadoBatalla::pausa);
        const double corrido = b.reloj - inicio;
        // Time the cooldown has already given credit for: the full length less what would still
        // have to run after resuming.
        const double contado = boton.enfriamiento - boton.nuevoEnfriamiento;
        // Elapsed time less credited time is what the pause adds to the cooldown. If 233 ms had
        // passed and 200 were credited, the pause would cost 33 ms. The tiny negative bound
        // absorbs rounding in the clock's sums.
        EXPECT_GT(corrido - contado, -1e-6) << "a pause never shortens a cooldown";
        // Only the unfinished part of the current step may be lost, which keeps the cost under 100
        // ms.
        EXPECT_LT(corrido - contado, 100);
    }
}

// Wins a battle in the middle of a cooldown, so the results panel, not a pause, is what stops the
// cover.
TEST(Batalla, UnPanelDeResultadosDejaLaCubiertaDondeEstaba) {
    Batalla b;
    b.empezar();
    b.jugar();
    b.colocar(1, 1);
    b.esperar(1000);
    b.modulo.baseVirus->vida = 0;
    // 700 ms outlasts the half second between the fall of the virus base and the panel.
    b.esperar(700);
    ASSERT_EQ(b.paneles().ganos, 1);
    BotonAgregar& boton = b.botonAgregar(1);
    const float altoCubierta = boton.blackness->yScale;
    b.esperar(3000);
    // Still marked as running, since nothing has completed it, although the cover has not moved
    // for three seconds.
    EXPECT_TRUE(boton.corriendo);
    EXPECT_FLOAT_EQ(boton.blackness->yScale, altoCubierta);
    // Leaving with a cooldown half done must not report a failure from a timer or cover that is no
    // longer there.
    b.salir();
    EXPECT_EQ(b.stage().failures(), 0);
}

// ---- Scrolling ---------------------------------------------------------------------------------

TEST(Batalla, ElCampoSeArrastraPasadoElUmbralYEntreSusLimites) {
    Batalla b(pantallas[2]);
    b.empezar();
    b.jugar();
    // Outside play nothing scrolls.
    b.modulo.pausar();
    b.arrastrar(400, b.altura(150), 200, b.altura(150));
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, 0);
    b.modulo.reanudar();

    // 300 to 276 is 24 units, one short of the 25 that a touch must travel before the field moves.
    b.arrastrar(300, b.altura(150), 276, b.altura(150));
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, 0) << "24 units do not scroll";
    b.arrastrar(300, b.altura(150), 200, b.altura(150));
    // Of the 100 units dragged, the first 25 are spent on the threshold, so the field moves 75 and
    // does not jump by the full distance.
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, -75) << "the drag starts where the threshold is passed";
    EXPECT_FLOAT_EQ(b.modulo.posicionPantalla, -75);
    // The hit layer travels with the field, or effects would slide off the units they belong to.
    // The background moves by the same amount from the screen's left edge.
    EXPECT_FLOAT_EQ(b.modulo.dgHits->x, -75);
    EXPECT_FLOAT_EQ(b.modulo.imgFondo->x, -75 + b.stage().screen().left());

    // The bounds hold, and every touch meets its own threshold.
    b.arrastrar(450, b.altura(150), -400, b.altura(150));
    // The drag asks for 850 - 25 = 825 more, which would be -900; the field stops at its bound of
    // -520.
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, -520);
    // Twenty units to the right stay under the threshold, which starts afresh although the
    // previous touch had passed it.
    b.arrastrar(100, b.altura(150), 120, b.altura(150));
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, -520);
    b.arrastrar(0, b.altura(150), 480, b.altura(150));
    // 480 - 25 = 455, and -520 + 455 = -65.
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, -65);
    b.arrastrar(0, b.altura(150), 480, b.altura(150));
    // Another 455 would end at 390, so the other bound, 0, cuts it.
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, 0);
    EXPECT_FLOAT_EQ(b.modulo.posicionPantalla, 0);

    // A drag keeps going when the finger rises above the lanes, and ends when it lifts there.
    b.bajar(300, b.altura(150));
    // From 300 to 200 moves the field to -75; the purely vertical step adds nothing, and the last
    // 50 units, above the lanes, bring it to -125.
    b.deslizar(200, b.altura(150));
    b.deslizar(200, b.altura(40));
    b.deslizar(150, b.altura(40));
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, -125);
    b.levantar();
    EXPECT_FLOAT_EQ(b.modulo.posicionPantalla, -125);

    // A touch that begins above the lanes starts dragging where it enters them.
    b.bajar(300, b.altura(40));
    // Fifty units of travel above the lanes are more than the threshold and still count for
    // nothing.
    b.deslizar(250, b.altura(40));
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, -125);
    b.deslizar(250, b.altura(120));
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, -125);
    // The 30 units from 250 to 220 count in full, -125 - 30 = -155: no threshold is taken off
    // after the entry into the lanes.
    b.deslizar(220, b.altura(120));
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, -155);
    b.levantar();
}

// Shows the two cases in which a moving finger must leave the field alone: when it is choosing a
// lane, and when it is over the bottom bar.
TEST(Batalla, ConUnTipoElegidoOSobreLaBarraElCampoNoSeMueve) {
    Batalla b;
    b.empezar();
    b.jugar();
    b.modulo.adn = 100;
    b.tocar(b.boton(1).x, b.boton(1).y);
    b.bajar(400, b.altura(100));
    b.deslizar(100, b.altura(100));
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, 0);
    // The finger leaves the lanes before lifting, because lifting over one of them would place the
    // unit.
    b.deslizar(100, b.altura(20));
    b.levantar(); // above the lanes: nothing is placed
    EXPECT_EQ(b.totalDefensas(), 0u);
    // The miss has left D1 selected, and a tap on its own button releases it. Without this the
    // drags below would choose a lane and not scroll.
    b.tocar(b.boton(1).x, b.boton(1).y);
    ASSERT_EQ(b.modulo.defensaQueSeEstaAgregando, "ninguno");

    // Down onto the bar's catcher the field waits; back over the lanes the drag goes on from
    // the finger's new position, without a jump.
    b.bajar(400, b.altura(200));
    b.deslizar(300, b.altura(200));
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, -75);
    b.deslizar(300, b.altura(280));
    b.deslizar(200, b.altura(280));
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, -75);
    // The 100 units travelled over the bar are forgotten: on return the drag only takes a new
    // reference at x 200, and the next 50 units give -75 - 50 = -125.
    b.deslizar(200, b.altura(200));
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, -75);
    b.deslizar(150, b.altura(200));
    EXPECT_FLOAT_EQ(b.modulo.dgMaster->x, -125);
    b.levantar();
}

// ---- Lanes and minimap -------------------------------------------------------------------------

TEST(Batalla, CadaPuntoDelMinimapaEstaEnLaFilaDeSuLinea) {
    for (const Pantalla p : pantallas) {
        SCOPED_TRACE(std::to_string(p.ancho) + "x" + std::to_string(p.alto));
        Batalla b(p);
        b.empezar();
        b.jugar();
        // Fills each lane with six viruses of two alternating kinds and three defenders, so that
        // dots of different heights share a row.
        for (int linea = 1; linea <= 4; ++linea) {
            for (int i = 0; i < 6; ++i) {
                ASSERT_TRUE(b.modulo.agregarNuevoVirus(linea, i % 2 ? 1001 : 1));
            }
            for (int i = 0; i < 3; ++i) {
                b.colocar(1, linea);
                // Outlasts the cooldown, so that the same button can place the next defender.
                b.esperar(2300);
            }
        }
        // The map hangs 1 below the screen's top edge, centred on the content's width, and is
        // clipped by its mask picture stretched over exactly its own rectangle.
        const engine::Group& mapa = *b.modulo.dgMiniMapa;
        const engine::Bounds panel = mapa.child(0)->contentBounds();
        EXPECT_FLOAT_EQ(panel.yMin, b.stage().screen().top() + 1);
        EXPECT_FLOAT_EQ((panel.xMin + panel.xMax) / 2, 240);
        ASSERT_TRUE(mapa.mask);
        EXPECT_EQ(mapa.mask->image, "images/mascaraMinimapa.jpg");
        // The mask's x and y are its centre inside the map's group; taking off half the size gives
        // its top left corner, which is then converted to content coordinates to compare with the
        // panel.
        const engine::Point esquina = mapa.localToContent(
            {mapa.mask->x - mapa.mask->width / 2, mapa.mask->y - mapa.mask->height / 2});
        EXPECT_FLOAT_EQ(esquina.x, panel.xMin);
        EXPECT_FLOAT_EQ(esquina.y, panel.yMin);
        EXPECT_FLOAT_EQ(mapa.mask->width, panel.xMax - panel.xMin);
        EXPECT_FLOAT_EQ(mapa.mask->height, panel.yMax - panel.yMin);

        // Every dot stands on its lane's row, a boss's 6-high one with its bottom edge.
        for (int linea = 1; linea <= 4; ++linea) {
            // Rows are 10 high from the panel's top: lane 3 starts at panel.yMin + 20.
            const float arriba = panel.yMin + 10.0f * static_cast<float>(linea - 1);
            for (const auto* lado : {&b.modulo._virus, &b.modulo._defensas}) {
                for (const UnidadPtr& u : (*lado)[static_cast<std::size_t>(linea - 1)]) {
                    ASSERT_TRUE(u->miniMe);
                    const engine::Bounds caja = u->miniMe->contentBounds();
                    // Only dots lower than 4 must keep their top edge inside the row; a taller one
                    // may reach above it, so it is judged by its bottom edge alone.
                    if (caja.yMax - caja.yMin < 4) {
                        EXPECT_GE(caja.yMin, arriba - 0.01f) << u->clase();
                    }
                    EXPECT_GT(caja.yMax, arriba + 3) << u->clase();
                    EXPECT_LE(caja.yMax, arriba + 10.01f) << u->clase();
                    EXPECT_GE(caja.xMin, panel.xMin - 0.01f);
                    EXPECT_LE(caja.xMax, panel.xMax + 0.01f);
                }
            }
        }
    }
}

TEST(Batalla, LaProfundidadOrdenaLasUnidadesDeUnaLinea) {
    Batalla b;
    b.empezar();
    b.jugar();
    // The units are built straight from the type, without buttons, DNA or cooldown, because the
    // test needs to choose their depth.
    TipoUnidad& tipo = *b.modulo.tipoDefensa(1);
    auto entrar = [&](int z) {
        UnidadPtr u = tipo.nuevo(b.modulo, 2);
        // Depth is written before the insertion, which uses it to find the unit's place in the
        // layer.
        u->z = z;
        b.modulo._defensas[1].push_back(u);
        b.modulo.insertarInstanciaEnLinea(*u, 2);
        return u;
    };
    const engine::Group& capa = *b.modulo.dgLinea[1];
    auto tres = entrar(3);
    EXPECT_EQ(capa.numChildren(), 1);
    auto cinco = entrar(5);
    auto ocho = entrar(8);
    auto otroCinco = entrar(5);
    auto nueve = entrar(9);
    EXPECT_EQ(capa.indexOf(tres->grupo.get()), 0);
    // Equal depths put the newcomer behind: from 3, 5, 8 the second 5 goes in at index 1, before
    // the first 5, and pushes that one to index 2. A 9 has nothing beyond it and goes last.
    EXPECT_EQ(capa.indexOf(otroCinco->grupo.get()), 1);
    EXPECT_EQ(capa.indexOf(cinco->grupo.get()), 2);
    EXPECT_EQ(capa.indexOf(ocho->grupo.get()), 3);
    EXPECT_EQ(capa.indexOf(nueve->grupo.get()), 4);
}

TEST(Batalla, UnaLineaOUnTipoMaloNoCreaNadaYSeReporta) {
    Batalla b;
    b.empezar();
    b.jugar();
    struct Caso {
        int linea, codigo;
    };
    // Two lanes outside 1 to 4 with a good code, then three bad codes in good lanes, so each
    // argument is refused on its own account.
    for (const Caso c : {Caso{0, 1}, Caso{5, 1}, Caso{2, 13}, Caso{2, 102}, Caso{1, 3001}}) {
        const int antes = b.stage().failures();
        EXPECT_EQ(b.modulo.agregarNuevoVirus(c.linea, c.codigo), nullptr);
        // Exactly one report per refused call; the count is taken anew each round because it keeps
        // growing.
        EXPECT_EQ(b.stage().failures(), antes + 1);
    }
    for (int linea = 1; linea <= 4; ++linea) {
        EXPECT_EQ(b.virus(linea), 0u);
        // A refusal must leave neither a list entry nor a drawn node, since either one alone would
        // be an invisible virus or a picture nobody moves.
        EXPECT_EQ(b.modulo.dgLinea[static_cast<std::size_t>(linea - 1)]->numChildren(), 0);
    }
    // A good one enters its lane's list and layer.
    EXPECT_TRUE(b.modulo.agregarNuevoVirus(3, 2));
    EXPECT_EQ(b.virus(3), 1u);
}

// ---- Rewards -----------------------------------------------------------------------------------

TEST(Batalla, LaRecompensaRedondeaComoLaAritmeticaExacta) {
    struct Caso {
        double ataque;
        int mundo, nivel;
        long long paga;
    };
    const Caso casos[] = {
        {8, 1, 1, 9}, {8, 1, 10, 16}, {8, 3, 10, 11}, {50, 1, 10, 100}, {50, 2, 3, 58},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.ataque) + " in " + std::to_string(c.mundo) + "-" +
                     std::to_string(c.nivel));
        Batalla b;
        // The last argument is the level's bonus: at 1000 the earnings limit of 110 % lies far
        // above these single payments and cannot distort them.
        b.empezar(c.mundo, c.nivel, 9000, 1000);
        b.jugar();
        // The attack is changed on the type, and before the virus is made from it.
        b.modulo.tipoVirus(1)->puntosDeAtaque = c.ataque;
        UnidadPtr v = b.modulo.agregarNuevoVirus(1, 1);
        const long long antes = b.shell.celulasMadre.valor;
        v->vida = 0.0;
        b.frame();
        EXPECT_EQ(b.virus(1), 0u);
        EXPECT_EQ(b.shell.celulasMadre.valor - antes, c.paga);
        // The wallet, the level's own tally and the text on screen are three separate records of
        // one payment and have to agree.
        EXPECT_EQ(b.modulo.celulasMadreGanadasEnEsteNivel, c.paga);
        EXPECT_EQ(b.modulo.displayCelulasMadre->text(), std::to_string(b.shell.celulasMadre.valor));
    }
}

TEST(Batalla, PasadoElTopeCadaMuertePagaSuCm) {
    struct Caso {
        long long bono;
        std::vector<long long> pagos;
    };
    // Kills of attack 8 in level 1-1 pay 9 until the earnings pass 110 % of bono; that kill
    // still pays 9, every later one its 1 stem cell.
    const Caso casos[] = {{20, {9, 9, 9, 1, 1}}, {0, {9, 1, 1}}, {100, {9, 9, 9, 9}}};
    // A bonus of 20 sets the limit at 22: after two kills 18 is still within it, the third brings
    // 27, and from the fourth on 1 is paid. With 0 the first kill pays in full, as earnings of 0
    // have not passed 0. With 100 the four kills reach 36 of 110.
    for (const Caso& c : casos) {
        SCOPED_TRACE("bono " + std::to_string(c.bono));
        Batalla b;
        b.empezar(1, 1, 9000, c.bono);
        b.jugar();
        for (const long long pago : c.pagos) {
            UnidadPtr v = b.modulo.agregarNuevoVirus(2, 1);
            // Read again for each kill, so that the difference is that kill's payment and not the
            // running total.
            const long long antes = b.shell.celulasMadre.valor;
            v->vida = -3.0;
            b.frame();
            EXPECT_EQ(b.shell.celulasMadre.valor - antes, pago);
        }
    }
}

// A virus with this ability passes through two deaths; the wallet is checked after each to show
// that only the second one pays.
TEST(Batalla, UnVirusVengadorPagaSoloEnSuMuerteDefinitiva) {
    Batalla b;
    b.empezar(1, 1, 9000, 1000);
    b.jugar();
    UnidadPtr v = b.modulo.agregarNuevoVirus(1, 1);
    v->habilidad = Habilidad::vengador;
    v->habilidadValor = 1.0;
    const long long antes = b.shell.celulasMadre.valor;
    v->vida = 0.0;
    b.frame();
    // Life has reached 0, but the virus stays in its lane's list in an altered state, so it still
    // counts as present.
    EXPECT_EQ(b.virus(1), 1u);
    EXPECT_EQ(v->estadoAlterado, EstadoAlterado::vengador);
    EXPECT_EQ(b.shell.celulasMadre.valor, antes);
    // The virus base falls meanwhile: the win waits for the afterlife's end.
    b.modulo.baseVirus->vida = 0;
    b.esperar(1100);
    EXPECT_EQ(b.virus(1), 0u);
    EXPECT_EQ(b.shell.celulasMadre.valor - antes, 9);
    // The half second before the win starts only when this last virus is gone, so no panel may be
    // open yet; 600 ms more are enough for it.
    EXPECT_EQ(b.paneles().ganos, 0);
    b.esperar(600);
    EXPECT_EQ(b.paneles().ganos, 1);
}

// Two viruses ahead of the survivor in the list die in the same frame. Removing entries while
// walking the list could shift the survivor under the walk, and its step counter would then miss
// that frame or advance twice.
TEST(Batalla, DosMuertesEnUnaLineaNoHacenPerderSuPasoAlSiguiente) {
    Batalla b;
    b.empezar();
    b.jugar();
    UnidadPtr a = b.modulo.agregarNuevoVirus(1, 1);
    UnidadPtr c = b.modulo.agregarNuevoVirus(1, 1);
    UnidadPtr vivo = b.modulo.agregarNuevoVirus(1, 1);
    b.frame();
    const int cdc = vivo->cdc;
    a->vida = 0.0;
    c->vida = 0.0;
    b.frame();
    EXPECT_EQ(b.virus(1), 1u);
    EXPECT_EQ(vivo->cdc, cdc + 1);
}

TEST(Batalla, UnaDefensaQueSaleDelCampoSeVaSinRecompensa) {
    Batalla b;
    b.empezar();
    b.jugar();
    b.colocar(1, 3);
    // Its own copy of the pointer, so that the unit can still be examined once the lane's list has
    // dropped it.
    const UnidadPtr u = b.modulo._defensas[2].front();
    const long long balance = b.shell.celulasMadre.valor;

    // Half a unit beyond the field's length plus the unit's own width, so that no part of it is
    // left on the field.
    u->sprite->x = Modulo::tamanoDelEscenario + u->ancho() + 0.5f;
    b.frame();
    EXPECT_EQ(b.defensas(3), 0u);
    // Leaving the field must clear the unit's node and its minimap dot alike; the lane's list
    // alone is not enough.
    EXPECT_TRUE(u->grupo->removed());
    EXPECT_TRUE(u->miniMe->removed());
    EXPECT_EQ(b.shell.celulasMadre.valor, balance);
}

// ---- The ends of a battle ----------------------------------------------------------------------

TEST(Batalla, LaVictoriaLlegaMedioSegundoDespuesDelUltimoVirus) {
    Batalla b;
    b.empezar();
    b.jugar();
    b.colocar(1, 2);
    UnidadPtr v = b.modulo.agregarNuevoVirus(3, 1);
    b.esperar(500);
    // Overshoots zero on purpose: the base must count as destroyed and its text must read 0, not
    // -10.
    b.modulo.baseVirus->vida = -10;
    b.frame();
    // The fall of the base does not end the battle by itself; this state waits until no virus is
    // left.
    EXPECT_EQ(b.modulo.estado, EstadoBatalla::esperandoQueDefensasTerminen);
    EXPECT_EQ(b.modulo.baseVirus->estado, EstadoBase::destruido);
    EXPECT_EQ(b.modulo.baseVirus->texto->text(), "0 / 9000");
    // Play goes on while a virus is left.
    b.esperar(1000);
    EXPECT_EQ(b.paneles().ganos, 0);
    EXPECT_FALSE(b.modulo.finEnCurso());

    // The last virus dies, and the ending starts in that same frame: defenders halt, the wait flag
    // goes up and the pause button loses its handler, so that no pause can cut in.
    v->vida = 0.0;
    b.frame();
    const UnidadPtr defensa = b.modulo._defensas[1].front();
    EXPECT_DOUBLE_EQ(defensa->velocidad.get(), 0.0);
    EXPECT_FALSE(defensa->sprite->isPlaying());
    EXPECT_TRUE(b.shell.banderas.estadoEspera);
    EXPECT_FALSE(b.modulo.botonPausa->onTouch);
    // 450 ms fall short of the half second and 550 pass it, which brackets the moment the panel
    // opens.
    b.esperar(450);
    EXPECT_EQ(b.paneles().ganos, 0);
    b.esperar(100);
    EXPECT_EQ(b.paneles().ganos, 1);
    EXPECT_EQ(b.paneles().perdidas, 0);
    EXPECT_TRUE(b.modulo.jugadorGano);
    EXPECT_EQ(b.modulo.estado, EstadoBatalla::mostrandoMensajeFinal);
    // The win's record must be the most recent analytics event.
    const auto& ultimo = b.shell.analitica.eventos().back();
    EXPECT_EQ(ultimo.dump().find("Gano") != std::string::npos, true);
}

TEST(Batalla, LaDerrotaBarreElCampoYAbreSuPanel) {
    Batalla b;
    b.empezar();
    b.jugar();
    b.colocar(1, 1);
    b.esperar(2300);
    b.colocar(1, 4);
    UnidadPtr v = b.modulo.agregarNuevoVirus(2, 1);
    b.esperar(300);
    // The height and the pointer are taken now, because the sweep empties the lists of defenders.
    const float yDefensa = b.modulo._defensas[0].front()->sprite->y;
    const UnidadPtr defensa = b.modulo._defensas[0].front();
    b.modulo.baseDefensa->vida = -1;
    // The defeat takes two frames: this one marks the base as destroyed, the next sweeps the
    // field. The virus's position is read between them, after its last possible step.
    b.frame();
    EXPECT_EQ(b.modulo.estado, EstadoBatalla::baseDefensaDestruida);
    const float xVirus = v->sprite->x;
    b.frame();
    EXPECT_EQ(b.totalDefensas(), 0u);
    EXPECT_EQ(b.virus(2), 0u);
    // Hiding the whole layer removes the effects in progress at once.
    EXPECT_FALSE(b.modulo.dgHits->isVisible);
    EXPECT_TRUE(b.shell.banderas.estadoEspera);
    b.esperar(250);
    // The defenders rise and fade; the viruses stand frozen where they were.
    EXPECT_LT(defensa->sprite->y, yDefensa);
    EXPECT_FLOAT_EQ(v->sprite->x, xVirus);
    EXPECT_FALSE(v->sprite->isPlaying());
    // With the 250 ms before it this makes 550, past the sweep's end.
    b.esperar(300);
    EXPECT_EQ(b.paneles().perdidas, 1);
    EXPECT_FALSE(b.modulo.jugadorGano);
    EXPECT_EQ(b.modulo.estado, EstadoBatalla::mostrandoMensajeFinal);
}

TEST(Batalla, UnaBatallaTieneUnSoloResultado) {
    // Moments at which something can disturb a win already under way: three hits on the defence
    // base and one late virus.
    enum class Golpe { mismoFrame, duranteLaEspera, justoAlAcabarLaEspera, virusEntra };
    struct Caso {
        Golpe golpe;
        bool gana;
    };
    for (const Caso c :
         {Caso{Golpe::mismoFrame, false}, Caso{Golpe::duranteLaEspera, false},
          Caso{Golpe::justoAlAcabarLaEspera, false}, Caso{Golpe::virusEntra, true}}) {
        SCOPED_TRACE(static_cast<int>(c.golpe));
        Batalla b;
        b.empezar();
        b.jugar();
        b.modulo.baseVirus->vida = 0;
        if (c.golpe == Golpe::mismoFrame) {
            // Both bases fall before the same frame, and the defeat must take precedence.
            b.modulo.baseDefensa->vida = 0;
        }
        b.frame();
        const double inicio = b.reloj; // the wait began in this frame
        switch (c.golpe) {
        case Golpe::duranteLaEspera:
            b.esperar(300);
            b.modulo.baseDefensa->vida = -20;
            break;
        // The loop stops when one more frame would reach the 500 ms, leaving the strike as late as
        // it can be and still ahead of the timers.
        case Golpe::justoAlAcabarLaEspera:
            // The strike lands in the last frame before the one whose timers end the wait.
            while (b.reloj + 1000.0 / 30 < inicio + 500) {
                b.frame();
            }
            b.modulo.baseDefensa->vida = 0;
            break;
        case Golpe::virusEntra:
            // A virus that enters during the wait does not take the win back, and this is the one
            // case that expects a victory.
            b.esperar(200);
            ASSERT_TRUE(b.modulo.agregarNuevoVirus(2, 1));
            break;
        case Golpe::mismoFrame:
            break;
        }
        // Long enough for either ending to finish, so a second panel would show up in the counts;
        // checking both of them proves there is a single result.
        b.esperar(1500);
        EXPECT_EQ(b.paneles().ganos, c.gana ? 1 : 0);
        EXPECT_EQ(b.paneles().perdidas, c.gana ? 0 : 1);
        EXPECT_EQ(b.modulo.jugadorGano, c.gana);
        EXPECT_EQ(b.modulo.estado, EstadoBatalla::mostrandoMensajeFinal);
    }
}

// ---- Teardown ----------------------------------------------------------------------------------

TEST(Batalla, UnaSegundaBatallaEmpiezaLimpiaTrasDesmontarLaPrimeraAMedias) {
    Batalla b(pantallas[0], 2);
    b.empezar();
    b.jugar();
    b.colocar(1, 1);
    b.colocar(2, 3);
    for (int linea = 1; linea <= 4; ++linea) {
        b.modulo.agregarNuevoVirus(linea, linea % 2 ? 1 : 2);
    }
    b.esperar(400);
    // Effects still fading, a delayed spawn pending, a cooldown running, a dying unit fading.
    for (int i = 0; i < 4; ++i) {
        auto efecto = b.modulo.hits.nuevo("hit1", i % 2 ? TipoHit::bases : TipoHit::general);
        ASSERT_TRUE(efecto);
        // Two fades per budget, each of 600 ms, are still running when salir is called.
        b.modulo.hits.desvanecer(efecto, i % 2 ? TipoHit::bases : TipoHit::general, 600,
                                 hacia().alpha(0));
    }
    bool disparo = false;
    // Stored in timersVirus, the list of pending spawns, so the teardown is what must cancel it;
    // the flag tells whether it ran.
    b.modulo.timersVirus.push_back(b.stage().timer(*b.vista, 300, 1, [&] { disparo = true; }));
    b.modulo._virus[0].front()->vida = 0.0;
    b.frame();
    b.salir();
    EXPECT_EQ(b.paneles().destrucciones, 1);
    // The counts must return to 0 even though the fades that would have given the slots back were
    // cut short.
    EXPECT_EQ(b.modulo.hits.general(), 0);
    EXPECT_EQ(b.modulo.hits.bases(), 0);
    b.esperar(1500); // the screen change's fade
    // 1500 ms is well beyond the timer's 300, so a false flag means it was cancelled, not merely
    // late.
    EXPECT_FALSE(disparo);
    // The old view is taken away by the test before empezar builds the next one on the same
    // module.
    b.vista->removeSelf();

    b.empezar(1, 2);
    EXPECT_EQ(b.modulo.estado, EstadoBatalla::presentacion);
    EXPECT_EQ(b.shell.banderas.estadoBack, "pausarJuego");
    EXPECT_EQ(b.totalDefensas(), 0u);
    EXPECT_EQ(b.modulo.cuantasUnidades, 0);
    EXPECT_EQ(b.modulo.adn, 0);
    EXPECT_TRUE(b.botonAgregar(1).activo);
    EXPECT_DOUBLE_EQ(b.modulo.baseDefensa->vida, b.modulo.baseDefensa->vidaInicial);
    b.jugar();
    auto efecto = b.modulo.hits.nuevo("hit2", TipoHit::general);
    b.modulo.hits.desvanecer(efecto, TipoHit::general, 1000, hacia().alpha(0));
    b.esperar(700);
    // At 700 ms the 1000 ms fade still holds its slot, and at 1100 it has given it back; a
    // leftover from the first battle would upset one of the two counts.
    EXPECT_EQ(b.modulo.hits.general(), 1);
    b.esperar(400);
    EXPECT_EQ(b.modulo.hits.general(), 0);
    b.esperar(1000);
    // 700 + 400 + 1000 = 2100 ms since jugar, hence four ticks of 500. A DNA timer left over from
    // the first battle would add more.
    EXPECT_EQ(b.modulo.adn, 4 * b.modulo.incrementoAdn);
    b.colocar(1, 2);
    EXPECT_EQ(b.defensas(2), 1u);
    EXPECT_EQ(b.stage().failures(), 0);
}

// ---- Bases -------------------------------------------------------------------------------------

TEST(Batalla, LasBarrasDeVidaGuardanSuExtremoYNoBajanDeCero) {
    for (const Pantalla p : pantallas) {
        SCOPED_TRACE(std::to_string(p.ancho) + "x" + std::to_string(p.alto));
        Batalla b(p);
        b.empezar();
        b.jugar();
        Base& defensa = *b.modulo.baseDefensa;
        Base& virus = *b.modulo.baseVirus;
        // A full base shows the full bar, whatever its life.
        b.frame();
        // Full bars end 50 units either side of the content's middle, 240.
        EXPECT_NEAR(defensa.barraVida->contentBounds().xMax, 190, 0.01);
        EXPECT_NEAR(virus.barraVida->contentBounds().xMin, 290, 0.01);

        // At half life each bar keeps its outer end; both hang from the screen's top edge.
        defensa.vida = defensa.vidaInicial / 2;
        virus.vida = virus.vidaInicial / 2;
        b.frame();
        const engine::Bounds azul = defensa.barraVida->contentBounds();
        const engine::Bounds roja = virus.barraVida->contentBounds();
        // A full bar is 119 wide, so half is 59.5. The blue one keeps its left end: 71 + 59.5 =
        // 130.5. The red one keeps its right end: 409 - 59.5 = 349.5.
        EXPECT_NEAR(azul.xMin, 71, 0.01);
        EXPECT_NEAR(azul.xMax, 130.5, 0.01);
        EXPECT_NEAR(roja.xMin, 349.5, 0.01);
        EXPECT_NEAR(roja.xMax, 409, 0.01);
        EXPECT_NEAR(azul.yMin, b.stage().screen().top() + 11, 0.01);
        EXPECT_NEAR(defensa.fondoBarraVida->contentBounds().yMin, b.stage().screen().top() + 1,
                    0.01);
        EXPECT_EQ(virus.texto->text(), "4500 / 9000");
        // The sum of both edges is twice the centre, so 698 means the text is centred on 349.
        EXPECT_NEAR(virus.texto->contentBounds().xMin + virus.texto->contentBounds().xMax, 698,
                    0.01);

        // An overkill strike shows a hidden bar and 0, never a negative number.
        defensa.vida = -37;
        b.frame();
        EXPECT_FALSE(defensa.barraVida->isVisible);
        EXPECT_EQ(defensa.texto->text(), "0 / " + textoNumero(defensa.vidaInicial));
    }
}

// A fractional life reads with a decimal point in both languages.
TEST(Batalla, LaVidaDeLaBaseLlevaPuntoDecimalEnAmbosIdiomas) {
    for (const char* idioma : {"en", "es"}) {
        SCOPED_TRACE(idioma);
        Batalla b;
        b.shell.preferencias.idioma = idioma;
        b.empezar();
        b.jugar();
        Base& defensa = *b.modulo.baseDefensa;
        // A quarter is exact in binary, so the expected text has no rounding in it; the separator
        // must not follow the language, although Spanish usually writes a comma.
        defensa.vida = 437.25;
        b.frame();
        EXPECT_EQ(defensa.texto->text(), "437.25 / 500");
    }
}

TEST(Batalla, LosPresupuestosDeEfectosSonIndependientes) {
    Batalla b;
    b.empezar();
    b.jugar();
    std::vector<engine::ImagePtr> generales;
    // Takes every general slot; creating an effect occupies one, and here only desvanecer gives it
    // back.
    for (int i = 0; i < Hits::limiteGeneral; ++i) {
        generales.push_back(b.modulo.hits.nuevo("hit3", TipoHit::general));
        ASSERT_TRUE(generales.back());
    }
    // A refusal is a null pointer, so callers have to test the result before using it.
    EXPECT_FALSE(b.modulo.hits.nuevo("hit3", TipoHit::general));
    for (int i = 0; i < Hits::limiteBases; ++i) {
        // The general budget is already full at this point, so success here shows that the bases
        // draw on their own.
        EXPECT_TRUE(b.modulo.hits.nuevo("hit3", TipoHit::bases));
    }
    EXPECT_FALSE(b.modulo.hits.nuevo("hit3", TipoHit::bases));
    // The last attack's strikes are never refused nor counted.
    EXPECT_TRUE(b.modulo.hits.nuevo("hit1", TipoHit::ultimoAtaque));
    // Neither the refused effect nor the last attack's strike may have raised the count.
    EXPECT_EQ(b.modulo.hits.general(), Hits::limiteGeneral);
    b.modulo.hits.desvanecer(generales.front(), TipoHit::general, 100, hacia().alpha(0));
    b.esperar(200);
    EXPECT_TRUE(generales.front()->removed());
    // The finished fade has freed exactly the slot this effect takes.
    EXPECT_TRUE(b.modulo.hits.nuevo("hit3", TipoHit::general));
    // A third of the stored frame, centred, additive, in the hit layer.
    const auto efecto = b.modulo.hits.nuevo("hit1", TipoHit::ultimoAtaque);
    // The stored frame is 80 wide, so a third of it is about 26.67.
    EXPECT_NEAR(efecto->width, 80.0f / 3, 0.01);
    EXPECT_EQ(efecto->blendMode, engine::BlendMode::add);
    EXPECT_EQ(efecto->parent(), b.modulo.dgHits.get());
}

} // namespace
} // namespace prueba
