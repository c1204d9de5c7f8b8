// Where the menus put things, read from the display tree: the dialogs' panels, the level grids'
// stars, the skill list and the walking preview, on the three screen shapes.

#include "screens/partida.h"

#include "engine/widgets.h"
#include "shell/spritesheet1.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>

using namespace quenbrill;

namespace {

using prueba::pantallas;

float ancho(const engine::Bounds& b) {
    return b.xMax - b.xMin;
}
float alto(const engine::Bounds& b) {
    return b.yMax - b.yMin;
}
// The comparisons are strict, so boxes that only share an edge do not count as crossing: 0 to 10
// and 10 to 20 are apart.
bool seCruzan(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// Looks at direct children only and keeps their order, which is also back to front. The pointers
// are borrowed from the group and are good only while it holds those children.
template <typename T> std::vector<T*> hijos(engine::Group& g) {
    std::vector<T*> salida;
    for (int i = 0; i < g.numChildren(); ++i) {
        if (auto* n = dynamic_cast<T*>(g.child(i).get())) {
            salida.push_back(n);
        }
    }
    return salida;
}

// The node of that name anywhere in the tree, shown or not.
engine::Node* conNombre(engine::Node& nodo, const std::string& nombre) {
    // A node is tested before its children, so when a name occurs twice the outer or earlier node
    // is returned.
    if (nodo.name == nombre) {
        return &nodo;
    }
    // The kind check is what makes the `static_cast` below valid.
    if (nodo.kind() == engine::NodeKind::group) {
        for (const auto& hijo : static_cast<engine::Group&>(nodo).children()) {
            if (auto* n = conNombre(*hijo, nombre)) {
                return n;
            }
        }
    }
    return nullptr;
}

// Puts the shell past its first run, with ten defenders on offer and three unlocked, and ten
// skills on offer and four unlocked. Call it before opening a scene. A test that needs other
// values sets them afterwards and saves again, still before the scene opens.
void prepararMejoras(prueba::Partida& partida) {
    auto& g = partida.shell().global;
    g.primeraVez = false;
    g.vioTutorial = true;
    g.hastaQueDefensaDisponible = 10;
    g.hastaQueDefensaDesbloqueado = 3;
    g.hastaQueHabilidadDisponible = 10;
    g.hastaQueHabilidadDesbloqueada = 4;
    partida.shell().guardarGlobal();
}

void abrirMejoras(prueba::Partida& partida) {
    partida.abrir("escenaMejoras", {{"anterior", "escenaLP1"}, {"siguiente", "nivel1-1"}});
}

} // namespace

TEST(Disposicion, EveryMenuDialogStandsOnTheBlackPanelSizedByItsText) {
    struct Caso {
        const char* nombre;
        std::function<void(prueba::Partida&)> abrir;
        float anchoFijo; // 0: the message's width plus 20
        bool envuelto;   // the panel is its text's height plus 70, else 105 high
        int botones;
    };
    const Caso casos[] = {
        {"message",
         [](prueba::Partida& p) {
             // Kind 6 lies beyond the three unlocked ones. The large balance keeps the shortage
             // dialog, which has its own fixed width, out of this case.
             prepararMejoras(p);
             p.ponerCelulas(9999999);
             abrirMejoras(p);
             p.pulsar("icono6");
             p.esperar(300);
             p.pulsar("botonDesbloquearDefensa");
         },
         0, false, 1},
        {"shortage",
         [](prueba::Partida& p) {
             // Kind 1 is already unlocked, so with a balance of 0 it is the cost of improving it
             // that raises the dialog.
             prepararMejoras(p);
             p.ponerCelulas(0);
             abrirMejoras(p);
             p.pulsar("icono1");
             p.esperar(300);
             p.pulsar("botonMejorarDefensa");
         },
         350, false, 1},
        {"erase-all",
         [](prueba::Partida& p) {
             p.abrir("escenaOpciones", {{"anterior", "escenaHome"}});
             p.pulsar("botonBorrarTodo");
         },
         350, true, 2},
        {"tutorial offer", [](prueba::Partida& p) { p.abrir("escenaLevels"); }, 350, true, 2},
    };
    // Both languages run because two of the four panels take their height from the wrapped text
    // and one takes its width from the message. Each pair gets a game of its own, so no dialog is
    // left over from the case before.
    for (const char* idioma : {"en", "es"}) {
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(caso.nombre) + " " + idioma);
            prueba::OpcionesPartida opciones;
            opciones.idioma = idioma;
            prueba::Partida partida(opciones);
            partida.shell().preferencias.idioma = idioma;
            caso.abrir(partida);
            // Gives the dialog time to finish opening, so that its final bounds are measured.
            partida.esperar(400);
            auto* dialogo = dynamic_cast<engine::Group*>(partida.nodo("dialogo"));
            ASSERT_NE(dialogo, nullptr);

            engine::Shape* panel = nullptr;
            for (auto* forma : hijos<engine::Shape>(*dialogo)) {
                // The panel has no name to search for; it is recognised as the shape with an
                // outline.
                if (forma->strokeWidth > 0) {
                    panel = forma;
                }
            }
            const auto textos = hijos<engine::Text>(*dialogo);
            ASSERT_NE(panel, nullptr);
            // Only direct children are counted, so a caption held inside a button does not add to
            // the one expected text.
            ASSERT_EQ(textos.size(), 1u);
            EXPECT_EQ(panel->color, (engine::Color{0, 0, 0, 155}));
            EXPECT_FALSE(panel->gradientBottom.has_value());
            EXPECT_EQ(panel->strokeColor, (engine::Color{166, 209, 32, 255}));
            EXPECT_EQ(panel->strokeWidth, 3);

            const auto caja = panel->contentBounds();
            const auto texto = textos[0]->contentBounds();
            // A message 200 wide needs a panel 220 wide where no fixed width is given. In the line
            // below, a wrapped text 60 high needs a panel 130 high.
            EXPECT_NEAR(ancho(caja), caso.anchoFijo > 0 ? caso.anchoFijo : ancho(texto) + 20, 0.5f);
            EXPECT_NEAR(alto(caja), caso.envuelto ? alto(texto) + 70 : 105, 0.5f);

            // The question and every button stand inside the panel, apart from each other.
            EXPECT_GE(texto.xMin, caja.xMin);
            EXPECT_LE(texto.xMax, caja.xMax);
            const auto botones = hijos<engine::Button>(*dialogo);
            ASSERT_EQ(static_cast<int>(botones.size()), caso.botones);
            // Buttons are compared with the panel at the top and bottom only, and with the
            // question on both axes.
            for (auto* boton : botones) {
                const auto b = boton->contentBounds();
                EXPECT_GE(b.yMin, caja.yMin);
                EXPECT_LE(b.yMax, caja.yMax);
                EXPECT_FALSE(seCruzan(b, texto));
            }
        }
    }
}

TEST(Disposicion, ALevelGridIsCentredAndItsStarsStandAlongEachButtonsLowerEdge) {
    for (const auto& pantalla : pantallas) {
        SCOPED_TRACE(std::to_string(pantalla.ancho) + "x" + std::to_string(pantalla.alto));
        prueba::Partida partida(prueba::OpcionesPartida::en(pantalla));
        // A reference into the shell's own progress, so the levels changed below are what the
        // scene reads when it opens.
        auto& mundo = partida.shell().global.mundoGuardado(2);
        for (int n = 1; n <= 10; ++n) {
            auto& nivel = mundo.nivel(n);
            nivel.desbloqueado = nivel.yaLoPaso = true;
            // The remainders give a mix of won and unwon stars: level 1 has only the first, level
            // 2 the first two, level 3 the first and third, and level 6 all three.
            nivel.estrellas = {true, n % 2 == 0, n % 3 == 0};
        }
        partida.abrir("escenaLP2");

        std::vector<engine::Bounds> botones;
        // Starts inside out, so the first button sets all four edges and the later ones can only
        // widen the box.
        engine::Bounds grid{1e9f, 1e9f, -1e9f, -1e9f};
        for (int n = 1; n <= 10; ++n) {
            auto* boton = partida.nodo("nivel" + std::to_string(n));
            ASSERT_NE(boton, nullptr);
            const auto b = boton->contentBounds();
            botones.push_back(b);
            grid = {std::min(grid.xMin, b.xMin), std::min(grid.yMin, b.yMin),
                    std::max(grid.xMax, b.xMax), std::max(grid.yMax, b.yMax)};
        }
        const auto& screen = partida.stage().screen();
        // The middle of the box round all ten buttons is compared, so the grid may be of any size
        // as long as its margins match on both sides.
        EXPECT_NEAR((grid.xMin + grid.xMax) / 2, screen.centerX(), 0.5f);
        EXPECT_NEAR((grid.yMin + grid.yMax) / 2, screen.centerY(), 0.5f);

        for (int n = 1; n <= 10; ++n) {
            auto* boton = dynamic_cast<engine::Group*>(partida.nodo("nivel" + std::to_string(n)));
            const auto estrellas = hijos<engine::Image>(*boton);
            std::vector<engine::Image*> deEstrella;
            for (auto* i : estrellas) {
                // The button may hold other pictures too; its stars are told apart by their path.
                // The won and the grey picture both contain this word.
                if (i->path.find("estrella") != std::string::npos) {
                    deEstrella.push_back(i);
                }
            }
            ASSERT_EQ(deEstrella.size(), 3u) << n;
            // Levels count from 1 and the vector from 0.
            const auto& propio = botones[static_cast<std::size_t>(n - 1)];
            float xAnterior = -1e9f;
            for (auto* estrella : deEstrella) {
                const auto e = estrella->contentBounds();
                EXPECT_NEAR(ancho(e), 47, 0.01f);
                EXPECT_NEAR(alto(e), 45, 0.01f);
                EXPECT_NEAR(e.yMax, propio.yMax, 0.5f) << n;
                // The stars are taken in child order, so this also fixes that the first, second
                // and third star run from left to right.
                EXPECT_GT(e.xMin, xAnterior) << n; // left to right
                xAnterior = e.xMin;
                for (std::size_t otro = 0; otro < botones.size(); ++otro) {
                    // A star may reach past its own button, which it stands on, but not onto a
                    // neighbour.
                    if (otro != static_cast<std::size_t>(n - 1)) {
                        EXPECT_FALSE(seCruzan(e, botones[otro])) << n << " over " << otro + 1;
                    }
                }
            }
            // The third star was won where n divides by 3, so levels 3, 6 and 9 show the coloured
            // picture and the other seven the grey one.
            EXPECT_EQ(deEstrella[2]->path, n % 3 == 0 ? "images/estrella3Niveles.png"
                                                      : "images/estrella3NivelesGris.png");
        }
    }
}

TEST(Disposicion, TheSkillListIsItsOwnWidthWithFullRowsAndItsMaskPicture) {
    prueba::Partida partida;
    prepararMejoras(partida);
    abrirMejoras(partida);
    // The skill window is reached through a defender: choose one, then press its skill slot. The
    // 600 ms cover the slide, which the window's own test follows for 500 ms.
    partida.pulsar("icono2");
    partida.esperar(300);
    partida.pulsar("imgHabilidad");
    partida.esperar(600);

    auto* lista = dynamic_cast<engine::ScrollView*>(partida.nodo("listaHabilidades"));
    ASSERT_NE(lista, nullptr);
    // Stops here when there is no mask, since the next lines read through it.
    ASSERT_TRUE(lista->mask.has_value());
    EXPECT_EQ(lista->mask->image, "images/mascaraHabilidades.jpg");
    EXPECT_NEAR(lista->mask->width, 436, 0.01f);
    const auto vista = lista->contentBounds();
    EXPECT_NEAR(ancho(vista), 436, 0.5f);
    EXPECT_NEAR(alto(vista), 240, 0.5f);

    int filas = 0;
    float abajoAnterior = -1e9f;
    for (auto* fila : hijos<engine::Group>(lista->content())) {
        // `rfind` with position 0 can only match at the very start, so this skips groups whose
        // name does not begin with the prefix.
        if (fila->name.rfind("fila:", 0) != 0) {
            continue;
        }
        ++filas;
        int fondos = 0;
        for (auto* imagen : hijos<engine::Image>(*fila)) {
            if (imagen->path.find("backHabilidadItem") == std::string::npos) {
                continue;
            }
            ++fondos;
            const auto b = imagen->contentBounds();
            EXPECT_NEAR(ancho(b), 378, 0.01f) << fila->name;
            EXPECT_NEAR(alto(b), 44, 0.01f) << fila->name;
            // Centring is checked against the list as it stands on screen, so the list itself may
            // move without breaking this.
            EXPECT_NEAR((b.xMin + b.xMax) / 2, (vista.xMin + vista.xMax) / 2, 0.5f);
            EXPECT_GE(b.yMin, abajoAnterior) << fila->name; // rows one under the other
        }
        // Each row is built on two background pictures, and both have to pass the checks above.
        EXPECT_EQ(fondos, 2) << fila->name;
        // Taken from the whole row and not from its background, so anything hanging below the
        // background would also push the next row down.
        abajoAnterior = fila->contentBounds().yMax;
    }
    EXPECT_EQ(filas, 11);
}

TEST(Disposicion, ThePreviewWalksAtItsFrameSizeOnItsShadowAndTheDescriptionShowsItWhole) {
    struct Caso {
        // The sizes are those seen on screen, in the order of the fields: kind 3 walks in a frame
        // 91 wide and 73 high on a shadow 78 wide.
        int n;
        float ancho, alto, sombra;
    };
    // The biggest frames and each shadow width.
    const Caso casos[] = {{1, 55, 44, 78}, {3, 91, 73, 78}, {9, 72, 55, 98}, {10, 49, 62, 94}};
    for (const auto& pantalla : pantallas) {
        prueba::Partida partida(prueba::OpcionesPartida::en(pantalla));
        prepararMejoras(partida);
        abrirMejoras(partida);
        const auto& screen = partida.stage().screen();
        // The kinds follow each other in one game, so choosing the next must also replace the
        // preview left by the last.
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::to_string(pantalla.ancho) + " D" + std::to_string(caso.n));
            partida.pulsar("icono" + std::to_string(caso.n));
            partida.esperar(300);
            auto* grupo = dynamic_cast<engine::Group*>(partida.nodo("vista"));
            // The name carries the kind, so finding this node already shows that the preview
            // changed to the chosen defender.
            auto* sprite = partida.nodo("vista:D" + std::to_string(caso.n));
            auto* sombra = partida.nodo("sombra");
            ASSERT_TRUE(grupo && sprite && sombra);
            const auto s = sprite->contentBounds();
            const auto b = sombra->contentBounds();
            EXPECT_NEAR(ancho(s), caso.ancho, 0.01f);
            EXPECT_NEAR(alto(s), caso.alto, 0.01f);
            EXPECT_NEAR(ancho(b), caso.sombra, 0.01f);
            EXPECT_NEAR(alto(b), 20, 0.01f);
            EXPECT_GE(s.xMin, screen.left());
            EXPECT_LE(s.yMax, screen.bottom());
            // The shadow's lower edge may end up to 10 above the bottom of the frame, or anywhere
            // below it.
            EXPECT_GT(b.yMax, s.yMax - 10); // under its feet
            // Behind the sprite.
            int lugarSombra = -1, lugarSprite = -1;
            // One pass finds both places. A lower index is drawn earlier and so lies behind.
            for (int i = 0; i < grupo->numChildren(); ++i) {
                lugarSombra = grupo->child(i).get() == sombra ? i : lugarSombra;
                lugarSprite = grupo->child(i).get() == sprite ? i : lugarSprite;
            }
            EXPECT_LT(lugarSombra, lugarSprite);

            // The description's picture is the same frame at the same size, inside its frame.
            partida.tocar((s.xMin + s.xMax) / 2, (s.yMin + s.yMax) / 2);
            // The tap above uses the bounds measured a moment ago with no frame run in between, so
            // the walking sprite is still under it. The wait then lets the description open.
            partida.esperar(300);
            auto* foto = partida.nodo("descripcion:D" + std::to_string(caso.n));
            auto* dialogo = dynamic_cast<engine::Group*>(partida.nodo("dialogo"));
            ASSERT_TRUE(foto && dialogo);
            engine::Image* marco = nullptr;
            for (auto* imagen : hijos<engine::Image>(*dialogo)) {
                marco = imagen->path == "images/marcoDescripcion.png" ? imagen : marco;
            }
            ASSERT_NE(marco, nullptr);
            const auto f = foto->contentBounds();
            const auto m = marco->contentBounds();
            EXPECT_NEAR(ancho(f), caso.ancho, 0.01f);
            EXPECT_NEAR(alto(f), caso.alto, 0.01f);
            // Strict on all four sides: a picture that only touches the border fails.
            EXPECT_TRUE(f.xMin > m.xMin && f.xMax < m.xMax && f.yMin > m.yMin && f.yMax < m.yMax);
            // Closes the description before the next turn presses another icon behind it.
            partida.atras();
            partida.esperar(300);
        }
    }
}

TEST(Disposicion, TheDescriptionShowsTheDefenderAboveAndItsWordsBelowFromOnePlace) {
    for (const char* idioma : {"en", "es"}) {
        prueba::OpcionesPartida opciones;
        opciones.idioma = idioma;
        prueba::Partida partida(opciones);
        partida.shell().preferencias.idioma = idioma;
        prepararMejoras(partida);
        abrirMejoras(partida);
        // Holds the description's top for the first defender, the measure for the other nine. The
        // loop has to begin at 1 for that.
        float arribaComun = 0;
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(std::string(idioma) + " D" + std::to_string(n));
            partida.pulsar("icono" + std::to_string(n));
            partida.esperar(300);
            const auto s = partida.nodo("vista:D" + std::to_string(n))->contentBounds();
            // Taps the middle of the walking defender, which opens its description.
            partida.tocar((s.xMin + s.xMax) / 2, (s.yMin + s.yMax) / 2);
            partida.esperar(300);
            auto* dialogo = dynamic_cast<engine::Group*>(partida.nodo("dialogo"));
            ASSERT_NE(dialogo, nullptr);
            engine::Image* marco = nullptr;
            for (auto* imagen : hijos<engine::Image>(*dialogo)) {
                marco = imagen->path == "images/marcoDescripcion.png" ? imagen : marco;
            }
            auto* foto = partida.nodo("descripcion:D" + std::to_string(n));
            auto* tipo = partida.nodo("tipoDescripcion");
            auto* descripcion = partida.nodo("descripcion");
            // The dialog's first button. `at` throws if there is none, which fails the test before
            // the pointer is used.
            auto* cerrar = hijos<engine::Button>(*dialogo).at(0);
            ASSERT_TRUE(marco && foto && tipo && descripcion);
            const auto m = marco->contentBounds();
            const auto f = foto->contentBounds();
            const auto t = tipo->contentBounds();
            const auto d = descripcion->contentBounds();

            // The defender in the frame's upper part, the attack type under it and the
            // description filling the lower part, from the same top for every kind.
            EXPECT_GT(f.yMin, m.yMin);
            // The picture's middle has to lie in the top third: in a frame from 0 to 300 it must
            // be above 100.
            EXPECT_LT((f.yMin + f.yMax) / 2, m.yMin + alto(m) / 3);
            EXPECT_LE(f.yMax, t.yMin);
            // Half a unit of overlap is let through, and the line below caps the gap at 10, so the
            // type sits directly over the description.
            EXPECT_LE(t.yMax, d.yMin + 0.5f);
            EXPECT_LT(d.yMin - t.yMax, 10); // on the line just above
            // The words begin below the frame's middle, however tall the defender's picture is.
            EXPECT_GT(d.yMin, (m.yMin + m.yMax) / 2);
            if (n == 1) {
                arribaComun = d.yMin;
            }
            EXPECT_NEAR(d.yMin, arribaComun, 0.5f);
            // The wrap width is 176; the extra hundredth absorbs rounding.
            EXPECT_LE(ancho(d), 176.01f);
            EXPECT_NEAR((d.xMin + d.xMax) / 2, (m.xMin + m.xMax) / 2, 0.5f);
            // The longest descriptions in either language must still end above the button that
            // closes the dialog.
            EXPECT_LE(d.yMax, cerrar->contentBounds().yMin);
            partida.atras();
            partida.esperar(300);
        }
    }
}

TEST(Disposicion, TheBarShowsTheBalanceOnOneLineAfterItsLabel) {
    for (const auto& pantalla : pantallas) {
        for (const char* idioma : {"en", "es"}) {
            // One digit and six digits, so the layout is tried with a short and a long number
            // after the label.
            for (long long balance : {0LL, 999999LL}) {
                SCOPED_TRACE(std::to_string(pantalla.ancho) + " " + idioma + " " +
                             std::to_string(balance));
                prueba::Partida partida(prueba::OpcionesPartida::en(pantalla, idioma));
                // Set before the label is looked up, since `textoMulti` is asked for the words the
                // bar is showing.
                partida.shell().preferencias.idioma = idioma;
                prepararMejoras(partida);
                partida.ponerCelulas(balance);
                abrirMejoras(partida);
                auto* barra = partida.nodo("images/fondoBarraInf.png");
                auto* icono = partida.nodo("images/celulasMadreGrande.png");
                auto* etiqueta = partida.texto(partida.shell().textoMulti("txtGanoCelulas"));
                auto* valor = partida.nodo("valCelulasMadre");
                ASSERT_TRUE(barra && icono && etiqueta && valor);
                const auto b = barra->contentBounds();
                const auto i = icono->contentBounds();
                const auto e = etiqueta->contentBounds();
                const auto v = valor->contentBounds();
                // Icon, label and value follow from left to right. Two neighbours may touch but
                // not overlap.
                EXPECT_LE(i.xMax, e.xMin);
                EXPECT_LE(e.xMax, v.xMin);
                // The middles are compared and not the edges, because the label and the number may
                // differ in height.
                EXPECT_NEAR((e.yMin + e.yMax) / 2, (v.yMin + v.yMax) / 2, 1);
                EXPECT_NEAR((i.yMin + i.yMax) / 2, (v.yMin + v.yMax) / 2, 1);
                EXPECT_LE(v.xMax, partida.stage().screen().right());
                // Staying within the bar's height also catches a number that wraps onto a second
                // line and grows out of it.
                EXPECT_GE(v.yMin, b.yMin);
                EXPECT_LE(v.yMax, b.yMax);
            }
        }
    }
}

TEST(Disposicion, TheGridHoldsTheKindsOnOfferAndNothingAfterThem) {
    // One kind, a part of the ten and all of them.
    for (int disponibles : {1, 4, 10}) {
        SCOPED_TRACE(disponibles);
        prueba::Partida partida;
        prepararMejoras(partida);
        auto& g = partida.shell().global;
        g.hastaQueDefensaDisponible = disponibles;
        // Keeps the unlocked count from passing the number on offer: 1 gives 1, while 4 and 10
        // give 3.
        g.hastaQueDefensaDesbloqueado = std::min(disponibles, 3);
        partida.shell().guardarGlobal();
        abrirMejoras(partida);
        // The grid is reached through the first icon, which is there in every case because at
        // least one kind is on offer.
        auto* grid = partida.nodo("icono1")->parent();
        ASSERT_NE(grid, nullptr);
        int iconos = 0, otros = 0;
        for (const auto& hijo : static_cast<const engine::Group*>(grid)->children()) {
            // Hidden children are passed over, so the count is of what the player sees.
            if (!prueba::visible(*hijo)) {
                continue;
            }
            const bool esIcono = hijo->name.rfind("icono", 0) == 0;
            iconos += esIcono ? 1 : 0;
            // Everything visible that is not an icon lands here, so a placeholder drawn after the
            // last kind would raise the count above 1.
            otros += esIcono ? 0 : 1;
        }
        EXPECT_EQ(iconos, disponibles);
        EXPECT_EQ(otros, 1); // the backdrop
    }
}

TEST(Disposicion, TheNewSkillMarkerStandsBesideTheSkillSlot) {
    for (const auto& pantalla : pantallas) {
        for (const char* idioma : {"en", "es"}) {
            SCOPED_TRACE(std::to_string(pantalla.ancho) + " " + idioma);
            prueba::Partida partida(prueba::OpcionesPartida::en(pantalla, idioma));
            partida.shell().preferencias.idioma = idioma;
            prepararMejoras(partida);
            // Set and saved after the common preparation and before the scene opens.
            partida.shell().global.nuevaHabilidad = true;
            partida.shell().guardarGlobal();
            partida.ponerCelulas(999999);
            abrirMejoras(partida);
            partida.pulsar("icono2");
            partida.esperar(300);
            auto* marca = partida.texto(partida.shell().textoMulti("nueva"));
            auto* slot = partida.nodo("images/fondoSlot.png");
            auto* balance = partida.nodo("images/celulasMadreGrande.png");
            ASSERT_TRUE(marca && slot && balance);
            const auto m = marca->contentBounds();
            const auto s = slot->contentBounds();
            // Only the marker's middle has to lie within the slot's height, so text taller than
            // the slot would still pass.
            const float medio = (m.yMin + m.yMax) / 2;
            EXPECT_GT(medio, s.yMin);
            EXPECT_LT(medio, s.yMax);
            EXPECT_FALSE(seCruzan(m, s));
            // The marker stands to the right of the slot and ends before the balance icon begins,
            // so it has room between the two in both languages.
            EXPECT_GE(m.xMin, s.xMax);
            EXPECT_LE(m.xMax, balance->contentBounds().xMin);
        }
    }
}

TEST(Disposicion, TheSkillWindowSlidesUpToRestJustBelowTheCentreAndBackDown) {
    for (const auto& pantalla : pantallas) {
        SCOPED_TRACE(std::to_string(pantalla.ancho) + "x" + std::to_string(pantalla.alto));
        prueba::Partida partida(prueba::OpcionesPartida::en(pantalla));
        prepararMejoras(partida);
        abrirMejoras(partida);
        // Uses the search that also finds hidden nodes, because the window is not shown yet. The
        // pointer is kept and read through the whole slide.
        auto* ventana = conNombre(*partida.stage().root(), "ventanaHabilidades");
        ASSERT_NE(ventana, nullptr);
        // Read before anything opens. The window is parked at its place of rest while unseen, and
        // the end of the test checks that it returns there.
        const float reposo = ventana->y;

        // Each frame of the slide in lies between the start below and the place of rest, and
        // the slide ends at rest; the way out goes down to the start again.
        auto deslizar = [&](const std::function<void()>& empezar) {
            std::vector<float> ys;
            // The first sample follows the trigger with no wait of its own, so it can catch the
            // start of the slide. Fifteen samples, 1000/30 ms apart, cover half a second.
            empezar();
            for (int i = 0; i < 15; ++i) {
                ys.push_back(ventana->y);
                partida.esperar(1000.0 / 30);
            }
            return ys;
        };
        partida.pulsar("icono1");
        partida.esperar(300);
        const auto slot = partida.nodo("imgHabilidad")->contentBounds();
        // A press without a release starts the slide, so its first position is sampled before any
        // frame goes by. The release comes after the sampling, and the window has to be at rest by
        // then.
        const auto entrada = deslizar(
            [&] { partida.abajo((slot.xMin + slot.xMax) / 2, (slot.yMin + slot.yMax) / 2); });
        partida.arriba((slot.xMin + slot.xMax) / 2, (slot.yMin + slot.yMax) / 2);
        EXPECT_NEAR(ventana->y, 25, 0.01f);
        for (std::size_t i = 1; i < entrada.size(); ++i) {
            // y grows downwards, so sliding up means values that never increase, from 300 towards
            // 25.
            EXPECT_LE(entrada[i], entrada[i - 1]);
            EXPECT_GE(entrada[i], 25);
            EXPECT_LE(entrada[i], 300);
        }
        EXPECT_GT(entrada.front(), 275); // from 300, under the old start

        // At rest the frame, centred on the screen inside the window, stands 25 lower, and its
        // picture's lowest drawn row stays on the screen.
        engine::Image* marco = nullptr;
        for (auto* imagen : hijos<engine::Image>(*static_cast<engine::Group*>(ventana))) {
            // Keeps the first picture in the window, which is its frame; later ones are ignored.
            marco = marco ? marco : imagen;
        }
        ASSERT_NE(marco, nullptr);
        const auto m = marco->contentBounds();
        const auto& screen = partida.stage().screen();
        // The 25 here is the window's own y at rest, handed on to a frame centred inside it.
        EXPECT_NEAR((m.yMin + m.yMax) / 2, screen.centerY() + 25, 0.01f);
        const auto* cuadro = spritesheet1::frame("backMenu");
        ASSERT_NE(cuadro, nullptr);
        SDL_Surface* cargada =
            IMG_Load((std::string(QUENBRILL_ASSETS_DIR) + "/images/spritesheet1.png").c_str());
        ASSERT_NE(cargada, nullptr);
        // RGBA32 puts alpha in the fourth byte of each pixel, which the scan below reads as
        // `p[3]`.
        SDL_Surface* atlas = SDL_ConvertSurfaceFormat(cargada, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(cargada);
        int ultima = -1;
        for (int y = 0; y < cuadro->height; ++y) {
            // Once a pixel of row y counts as drawn, `ultima` equals y and the condition ends that
            // row. After the last row it holds the lowest drawn one.
            for (int x = 0; x < cuadro->width && ultima < y; ++x) {
                const auto* p = static_cast<const Uint8*>(atlas->pixels) +
                                (cuadro->y + y) * atlas->pitch + (cuadro->x + x) * 4;
                ultima = p[3] > 128 ? y : ultima;
            }
        }
        SDL_FreeSurface(atlas);
        // Turns that row into a screen height. The 1 takes its lower edge, and `sourceY` adds the
        // offset within the full picture. With an offset of 10, row 199, a source height of 400
        // and a drawn height of 200, the edge is 210 * 200 / 400 = 105 below the frame's top.
        const float abajoDibujado = m.yMin + static_cast<float>(cuadro->sourceY + ultima + 1) *
                                                 alto(m) / static_cast<float>(cuadro->sourceHeight);
        EXPECT_LE(abajoDibujado, screen.bottom());

        const auto salida = deslizar([&] { partida.pulsar("botonSeleccionarCerrar"); });
        // The window jumps back to rest once it is out of sight, and that jump must not count as
        // moving up. With samples 25, 60, 290, 25 the loop checks 60 against 25 and stops, because
        // the sample after 290 is the place of rest.
        for (std::size_t i = 1; i + 1 < salida.size() && salida[i + 1] != reposo; ++i) {
            EXPECT_GE(salida[i], salida[i - 1]);
        }
        // The loop above may stop early, so this makes sure the window really went down near its
        // starting place.
        EXPECT_GT(*std::max_element(salida.begin(), salida.end()), 275);
        EXPECT_EQ(ventana->y, reposo); // back at rest, unseen
        EXPECT_FALSE(prueba::visible(*ventana) && ventana->alpha > 0);
        EXPECT_NEAR(reposo, 25, 0.01f);
    }
}
