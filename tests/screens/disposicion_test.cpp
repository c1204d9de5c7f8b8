// Where the menus put things, read from the display tree: the dialogs' panels, the level grids'
// stars, the skill list and the walking preview, on the three screen shapes.

#include "screens/partida.h"

#include "engine/widgets.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quenbrill;

namespace {

struct Pantalla {
    int ancho, alto;
};
constexpr Pantalla pantallas[] = {{960, 640}, {1136, 640}, {1024, 768}};

float ancho(const engine::Bounds& b) {
    return b.xMax - b.xMin;
}
float alto(const engine::Bounds& b) {
    return b.yMax - b.yMin;
}
bool seCruzan(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

template <typename T> std::vector<T*> hijos(engine::Group& g) {
    std::vector<T*> salida;
    for (int i = 0; i < g.numChildren(); ++i) {
        if (auto* n = dynamic_cast<T*>(g.child(i).get())) {
            salida.push_back(n);
        }
    }
    return salida;
}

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
    for (const char* idioma : {"en", "es"}) {
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(caso.nombre) + " " + idioma);
            prueba::OpcionesPartida opciones;
            opciones.idioma = idioma;
            prueba::Partida partida(opciones);
            partida.shell().preferencias.idioma = idioma;
            caso.abrir(partida);
            partida.esperar(400);
            auto* dialogo = dynamic_cast<engine::Group*>(partida.nodo("dialogo"));
            ASSERT_NE(dialogo, nullptr);

            engine::Shape* panel = nullptr;
            for (auto* forma : hijos<engine::Shape>(*dialogo)) {
                if (forma->strokeWidth > 0) {
                    panel = forma;
                }
            }
            const auto textos = hijos<engine::Text>(*dialogo);
            ASSERT_NE(panel, nullptr);
            ASSERT_EQ(textos.size(), 1u);
            EXPECT_EQ(panel->color, (engine::Color{0, 0, 0, 155}));
            EXPECT_FALSE(panel->gradientBottom.has_value());
            EXPECT_EQ(panel->strokeColor, (engine::Color{166, 209, 32, 255}));
            EXPECT_EQ(panel->strokeWidth, 3);

            const auto caja = panel->contentBounds();
            const auto texto = textos[0]->contentBounds();
            EXPECT_NEAR(ancho(caja), caso.anchoFijo > 0 ? caso.anchoFijo : ancho(texto) + 20, 0.5f);
            EXPECT_NEAR(alto(caja), caso.envuelto ? alto(texto) + 70 : 105, 0.5f);

            // The question and every button stand inside the panel, apart from each other.
            EXPECT_GE(texto.xMin, caja.xMin);
            EXPECT_LE(texto.xMax, caja.xMax);
            const auto botones = hijos<engine::Button>(*dialogo);
            ASSERT_EQ(static_cast<int>(botones.size()), caso.botones);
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
        prueba::OpcionesPartida opciones;
        opciones.ancho = pantalla.ancho;
        opciones.alto = pantalla.alto;
        prueba::Partida partida(opciones);
        auto& mundo = partida.shell().global.mundoGuardado(2);
        for (int n = 1; n <= 10; ++n) {
            auto& nivel = mundo.nivel(n);
            nivel.desbloqueado = nivel.yaLoPaso = true;
            nivel.estrellas = {true, n % 2 == 0, n % 3 == 0};
        }
        partida.abrir("escenaLP2");

        std::vector<engine::Bounds> botones;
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
        EXPECT_NEAR((grid.xMin + grid.xMax) / 2, screen.centerX(), 0.5f);
        EXPECT_NEAR((grid.yMin + grid.yMax) / 2, screen.centerY(), 0.5f);

        for (int n = 1; n <= 10; ++n) {
            auto* boton = dynamic_cast<engine::Group*>(partida.nodo("nivel" + std::to_string(n)));
            const auto estrellas = hijos<engine::Image>(*boton);
            std::vector<engine::Image*> deEstrella;
            for (auto* i : estrellas) {
                if (i->path.find("estrella") != std::string::npos) {
                    deEstrella.push_back(i);
                }
            }
            ASSERT_EQ(deEstrella.size(), 3u) << n;
            const auto& propio = botones[static_cast<std::size_t>(n - 1)];
            float xAnterior = -1e9f;
            for (auto* estrella : deEstrella) {
                const auto e = estrella->contentBounds();
                EXPECT_NEAR(ancho(e), 47, 0.01f);
                EXPECT_NEAR(alto(e), 45, 0.01f);
                EXPECT_NEAR(e.yMax, propio.yMax, 0.5f) << n;
                EXPECT_GT(e.xMin, xAnterior) << n; // left to right
                xAnterior = e.xMin;
                for (std::size_t otro = 0; otro < botones.size(); ++otro) {
                    if (otro != static_cast<std::size_t>(n - 1)) {
                        EXPECT_FALSE(seCruzan(e, botones[otro])) << n << " over " << otro + 1;
                    }
                }
            }
            EXPECT_EQ(deEstrella[2]->path, n % 3 == 0 ? "images/estrella3Niveles.png"
                                                      : "images/estrella3NivelesGris.png");
        }
    }
}

TEST(Disposicion, TheSkillListIsItsOwnWidthWithFullRowsAndItsMaskPicture) {
    prueba::Partida partida;
    prepararMejoras(partida);
    abrirMejoras(partida);
    partida.pulsar("icono2");
    partida.esperar(300);
    partida.pulsar("imgHabilidad");
    partida.esperar(600);

    auto* lista = dynamic_cast<engine::ScrollView*>(partida.nodo("listaHabilidades"));
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->mask.has_value());
    EXPECT_EQ(lista->mask->image, "images/mascaraHabilidades.jpg");
    EXPECT_NEAR(lista->mask->width, 436, 0.01f);
    const auto vista = lista->contentBounds();
    EXPECT_NEAR(ancho(vista), 436, 0.5f);
    EXPECT_NEAR(alto(vista), 240, 0.5f);

    int filas = 0;
    float abajoAnterior = -1e9f;
    for (auto* fila : hijos<engine::Group>(lista->content())) {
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
            EXPECT_NEAR((b.xMin + b.xMax) / 2, (vista.xMin + vista.xMax) / 2, 0.5f);
            EXPECT_GE(b.yMin, abajoAnterior) << fila->name; // rows one under the other
        }
        EXPECT_EQ(fondos, 2) << fila->name;
        abajoAnterior = fila->contentBounds().yMax;
    }
    EXPECT_EQ(filas, 11);
}

TEST(Disposicion, ThePreviewWalksAtItsFrameSizeOnItsShadowAndTheDescriptionShowsItWhole) {
    struct Caso {
        int n;
        float ancho, alto, sombra;
    };
    // The biggest frames and each shadow width.
    const Caso casos[] = {{1, 55, 44, 78}, {3, 91, 73, 78}, {9, 72, 55, 98}, {10, 49, 62, 94}};
    for (const auto& pantalla : pantallas) {
        prueba::OpcionesPartida opciones;
        opciones.ancho = pantalla.ancho;
        opciones.alto = pantalla.alto;
        prueba::Partida partida(opciones);
        prepararMejoras(partida);
        abrirMejoras(partida);
        const auto& screen = partida.stage().screen();
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::to_string(pantalla.ancho) + " D" + std::to_string(caso.n));
            partida.pulsar("icono" + std::to_string(caso.n));
            partida.esperar(300);
            auto* grupo = dynamic_cast<engine::Group*>(partida.nodo("vista"));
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
            EXPECT_GT(b.yMax, s.yMax - 10); // under its feet
            // Behind the sprite.
            int lugarSombra = -1, lugarSprite = -1;
            for (int i = 0; i < grupo->numChildren(); ++i) {
                lugarSombra = grupo->child(i).get() == sombra ? i : lugarSombra;
                lugarSprite = grupo->child(i).get() == sprite ? i : lugarSprite;
            }
            EXPECT_LT(lugarSombra, lugarSprite);

            // The description's picture is the same frame at the same size, inside its frame.
            partida.tocar((s.xMin + s.xMax) / 2, (s.yMin + s.yMax) / 2);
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
            EXPECT_TRUE(f.xMin > m.xMin && f.xMax < m.xMax && f.yMin > m.yMin && f.yMax < m.yMax);
            partida.atras();
            partida.esperar(300);
        }
    }
}
