// The tutorial's layout as the display tree holds it: where its picture, boxes and arrows lie,
// in both languages and on the three screen shapes; and, through the script that takes its
// pictures from the game, what each picture shows under its steps' arrows and boxes.

#include "screens/partida.h"

#include "battle/bases.h"
#include "battle/hud/boton_agregar.h"
#include "battle/unidad.h"
#include "screens/escena_tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>

using namespace quenbrill;

namespace {

struct Caja {
    float x, y, tamano;
};

engine::Point centro(const engine::Bounds& b) {
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// The point an arrow's head reaches: its picture points up before it is turned.
engine::Point punta(const engine::Image& flecha) {
    const float a = flecha.rotation * std::numbers::pi_v<float> / 180;
    const float largo = flecha.height / 2;
    return {flecha.x + largo * std::sin(a), flecha.y - largo * std::cos(a)};
}

struct Tutorial {
    prueba::Partida partida;
    EscenaTutorial* escena = nullptr;

    Tutorial(int ancho, int alto, const char* idioma)
        : partida([&] {
              prueba::OpcionesPartida o;
              o.ancho = ancho;
              o.alto = alto;
              o.idioma = idioma;
              return o;
          }()) {
        partida.shell().preferencias.idioma = idioma;
        partida.esperar(400);
        partida.abrir("escenaTutorial", {{"anterior", "escenaHome"}});
        escena = static_cast<EscenaTutorial*>(partida.stage().scenes.current());
        partida.esperar(600);
    }
    void siguiente() {
        partida.tocar(240, 40);
        partida.esperar(600);
    }
};

} // namespace

TEST(Tutorial, EveryBoxKeepsItsPlaceAndSizeAndItsPanelFitsItsText) {
    // Step and entry to the box's centre and size on the first screen seen; every other screen
    // shape and language must give the same, whatever the wording's length.
    std::map<std::string, Caja> primeras;
    for (auto [ancho, alto] : {std::pair{960, 640}, {1136, 640}, {1024, 768}}) {
        for (const char* idioma : {"en", "es"}) {
            Tutorial t(ancho, alto, idioma);
            for (int paso = 1; paso < EscenaTutorial::pasos; ++paso) {
                for (const auto& caja : t.escena->cajas()) {
                    const std::string clave = std::to_string(paso) + " " + caja.dg->name;
                    const auto& texto = *caja.texto;
                    const auto& fondo = *caja.fondo;
                    const Caja vista{fondo.x, fondo.y, texto.fontSize()};
                    auto [it, nueva] = primeras.emplace(clave, vista);
                    EXPECT_FLOAT_EQ(vista.x, it->second.x) << clave << " " << idioma;
                    EXPECT_FLOAT_EQ(vista.y, it->second.y) << clave << " " << idioma;
                    EXPECT_FLOAT_EQ(vista.tamano, it->second.tamano) << clave << " " << idioma;
                    EXPECT_FLOAT_EQ(texto.x, fondo.x) << clave;
                    EXPECT_FLOAT_EQ(texto.y, fondo.y) << clave;
                    EXPECT_FLOAT_EQ(fondo.width - texto.width, texto.fontSize() / 4) << clave;
                    EXPECT_FLOAT_EQ(fondo.height - texto.height, texto.fontSize() / 4) << clave;
                }
                t.siguiente();
            }
        }
    }
    EXPECT_EQ(primeras.size(), 25u) << "one box a step, and six on the second";
}

TEST(Tutorial, ThePictureIsCentredUnderItsStepsAndTheHintAndCounterStandBelowIt) {
    for (auto [ancho, alto] : {std::pair{960, 640}, {1136, 640}, {1024, 768}}) {
        Tutorial t(ancho, alto, "es");
        const auto& screen = t.partida.stage().screen();
        for (int paso = 1; paso < EscenaTutorial::pasos; ++paso) {
            const auto& imagenes = t.escena->imagenes();
            ASSERT_EQ(imagenes.count(t.escena->imagen()), 1u) << paso;
            const auto foto = imagenes.at(t.escena->imagen())->contentBounds();
            const auto medio = centro(foto);
            EXPECT_NEAR(medio.x, screen.centerX(), 0.01) << paso;
            EXPECT_NEAR(medio.y, screen.centerY(), 0.01) << paso;
            // The step's layer is not shifted off the picture, and every arrow's head lands on
            // the picture, where the thing it points at is.
            const auto& capa = *t.escena->capaPaso();
            EXPECT_EQ(capa.x, 0) << paso;
            EXPECT_EQ(capa.y, 0) << paso;
            for (const auto& flecha : t.escena->flechas()) {
                const auto p = punta(*flecha.imagen);
                EXPECT_TRUE(foto.contains(p)) << "step " << paso << " arrow at " << flecha.imagen->x
                                              << ", " << flecha.imagen->y;
            }
            // The hint's letters lie below the picture, the counter below the hint, and the
            // counter's letters on the screen.
            const auto* pista = t.partida.texto(t.partida.shell().textoMulti("tocaParaContinuar"));
            ASSERT_NE(pista, nullptr);
            const auto& contador = *t.escena->contador();
            EXPECT_GE(pista->y - pista->fontSize() / 2, foto.yMax) << paso;
            EXPECT_GT(contador.y, pista->y + pista->fontSize() / 2);
            EXPECT_LE(contador.y + contador.fontSize() / 2, screen.bottom());
            EXPECT_NEAR(contador.x, screen.centerX(), 0.01);
            t.siguiente();
        }
    }
}

TEST(Tutorial, TheClosingPairStandsOneUnderTheOtherCentredOnTheScreen) {
    for (const char* idioma : {"en", "es"}) {
        Tutorial t(960, 640, idioma);
        for (int paso = 1; paso < EscenaTutorial::pasos; ++paso) {
            t.siguiente();
        }
        const auto& cajas = t.escena->cajas();
        ASSERT_EQ(cajas.size(), 2u);
        const auto& primera = cajas[0];
        const auto& segunda = cajas[1];
        // The second box's text is not hidden behind the first, nor the first's behind it.
        const auto textoPrimera = primera.texto->contentBounds();
        const auto fondoSegunda = segunda.fondo->contentBounds();
        EXPECT_GE(fondoSegunda.yMin, textoPrimera.yMax) << idioma;
        EXPECT_GT(segunda.fondo->y, primera.fondo->y);
        EXPECT_FLOAT_EQ(segunda.texto->y, segunda.fondo->y);
        const auto par = centro(t.escena->capaPaso()->contentBounds());
        const auto& screen = t.partida.stage().screen();
        EXPECT_NEAR(par.x, screen.centerX(), 0.01) << idioma;
        EXPECT_NEAR(par.y, screen.centerY(), 0.01) << idioma;
        EXPECT_TRUE(t.escena->imagenes().empty());
    }
}

namespace {

// How much of `cosa` lies under `caja`, from 0 to 1.
float cubierto(const engine::Bounds& cosa, const engine::Bounds& caja) {
    const float ancho = std::min(cosa.xMax, caja.xMax) - std::max(cosa.xMin, caja.xMin);
    const float alto = std::min(cosa.yMax, caja.yMax) - std::max(cosa.yMin, caja.yMin);
    if (ancho <= 0 || alto <= 0) {
        return 0;
    }
    return ancho * alto / ((cosa.xMax - cosa.xMin) * (cosa.yMax - cosa.yMin));
}

// A step as the tutorial shows it: its picture, where its arrows point and where its boxes lie.
struct PasoVisto {
    int foto = 0;
    engine::Bounds marco; // the picture on the tutorial screen
    std::vector<engine::Point> puntas;
    std::vector<std::pair<std::string, engine::Bounds>> cajas;
};

std::map<int, PasoVisto> pasosVistos(const char* idioma) {
    Tutorial t(960, 640, idioma);
    std::map<int, PasoVisto> pasos;
    for (int paso = 1; paso < EscenaTutorial::pasos; ++paso) {
        auto& visto = pasos[paso];
        visto.foto = t.escena->imagen();
        visto.marco = t.escena->imagenes().at(visto.foto)->contentBounds();
        for (const auto& flecha : t.escena->flechas()) {
            visto.puntas.push_back(punta(*flecha.imagen));
        }
        for (const auto& caja : t.escena->cajas()) {
            visto.cajas.emplace_back(caja.dg->name, caja.fondo->contentBounds());
        }
        t.siguiente();
    }
    return pasos;
}

// What a step's text speaks of, found in the game at the moment its picture is taken.
using Buscar = std::function<std::vector<engine::Bounds>(prueba::Partida&)>;

std::vector<engine::Bounds> limites(const std::vector<const engine::Node*>& nodos) {
    std::vector<engine::Bounds> salida;
    for (const auto* nodo : nodos) {
        if (nodo && prueba::visible(*nodo)) {
            salida.push_back(nodo->contentBounds());
        }
    }
    return salida;
}

Buscar unidades(bool defensas, int linea, std::optional<EstadoAlterado> estado = {},
                bool suHielo = false) {
    return [=](prueba::Partida& p) {
        auto& m = p.modulo();
        std::vector<const engine::Node*> nodos;
        for (int l = 1; l <= 4; ++l) {
            if (linea != 0 && l != linea) {
                continue;
            }
            const auto& lista = defensas ? m._defensas[l - 1] : m._virus[l - 1];
            for (const auto& u : lista) {
                if (!estado || u->estadoAlterado == *estado) {
                    const engine::Node* nodo = u->sprite.get();
                    if (suHielo) {
                        nodo = u->spriteEstadoAlterado.get();
                    }
                    nodos.push_back(nodo);
                }
            }
        }
        return limites(nodos);
    };
}

Buscar llamados(std::initializer_list<std::string> nombres, bool suPadre = false) {
    const std::vector<std::string> lista(nombres);
    return [=](prueba::Partida& p) {
        std::vector<const engine::Node*> nodos;
        std::function<void(const engine::Node&)> recorrer = [&](const engine::Node& n) {
            if (std::find(lista.begin(), lista.end(), n.name) != lista.end()) {
                nodos.push_back(suPadre ? n.parent() : &n);
            }
            if (n.kind() == engine::NodeKind::group) {
                for (const auto& hijo : static_cast<const engine::Group&>(n).children()) {
                    recorrer(*hijo);
                }
            }
        };
        recorrer(*p.stage().root());
        return limites(nodos);
    };
}

// The battle's controls, which no box may lie over.
std::vector<engine::Bounds> controles(prueba::Partida& p) {
    if (p.escena().rfind("nivel", 0) != 0) {
        return {};
    }
    auto& m = p.modulo();
    std::vector<const engine::Node*> nodos{m.botonPausa.get(), m.displayAdn.get(),
                                           m.dgMiniMapa.get()};
    for (const auto& boton : m.botonesAgregar) {
        if (boton) {
            nodos.push_back(boton->imagen.get());
        }
    }
    return limites(nodos);
}

} // namespace

// The pictures' script is played as the build plays it; at each picture the game is asked where
// the things that its steps' texts speak of lie, and these are carried onto the tutorial's screen
// through the part of the screen that the picture takes.
TEST(Tutorial, EachStepsArrowLandsOnWhatItsTextSpeaksOfAndItsBoxesLeaveThatAndTheControlsInView) {
    const auto en = pasosVistos("en");
    const auto es = pasosVistos("es");
    using E = EstadoAlterado;
    const Buscar base = [](prueba::Partida& p) {
        return limites({p.modulo().baseDefensa->sprite.get()});
    };
    const Buscar primerBoton = [](prueba::Partida& p) {
        return limites({p.modulo().botonesAgregar[0]->imagen.get()});
    };
    const std::map<int, std::pair<const char*, Buscar>> nombrados{
        {1, {"the player's base", base}},
        {3, {"the DNA counter", llamados({"marco"})}},
        {4, {"the first defender's button", primerBoton}},
        {5, {"the first defender's button", primerBoton}},
        {6,
         {"the minimap",
          [](prueba::Partida& p) { return limites({p.modulo().dgMiniMapa.get()}); }}},
        {7, {"the defender walking out", unidades(true, 0)}},
        {8, {"the defender along its lane", unidades(true, 2)}},
        {10,
         {"the stars of the levels won",
          llamados({"images/estrella1Niveles.png", "images/estrella2Niveles.png",
                    "images/estrella3Niveles.png"})}},
        {11, {"a locked level", llamados({"images/candado.png"}, true)}},
        {12, {"the defender and the virus that meet", unidades(true, 4)}},
        {16, {"the poisoned virus", unidades(false, 2, E::envenenado)}},
        {17, {"the frozen virus's ice", unidades(false, 3, E::congelado, true)}},
        {20, {"the player's base", base}},
    };

    prueba::Partida partida;
    std::ifstream guion(std::string(QUENBRILL_SOURCE_DIR) + "/assets/tutorial/fotos.playtest");
    ASSERT_TRUE(guion);
    const auto& screen = partida.stage().screen();
    int fotos = 0;
    for (std::string linea; std::getline(guion, linea);) {
        std::istringstream in(linea);
        std::string orden, archivo;
        in >> orden;
        if (orden != "shot") {
            partida.driver().run(linea);
            continue;
        }
        // The picture is that part of the screen (all of it when none is given), shown over the
        // tutorial's picture frame.
        engine::Bounds recorte{
            screen.centerX() - screen.actualWidth / 2, screen.centerY() - screen.actualHeight / 2,
            screen.centerX() + screen.actualWidth / 2, screen.centerY() + screen.actualHeight / 2};
        float x, y, w, h;
        in >> archivo;
        if (in >> x >> y >> w >> h) {
            recorte = {x, y, x + w, y + h};
        }
        const int foto = std::stoi(archivo);
        ++fotos;
        const auto botones = controles(partida);
        for (const auto* pasos : {&en, &es}) {
            for (const auto& [paso, visto] : *pasos) {
                if (visto.foto != foto) {
                    continue;
                }
                auto aMarco = [&](const engine::Bounds& b) {
                    const float ex =
                        (visto.marco.xMax - visto.marco.xMin) / (recorte.xMax - recorte.xMin);
                    const float ey =
                        (visto.marco.yMax - visto.marco.yMin) / (recorte.yMax - recorte.yMin);
                    return engine::Bounds{visto.marco.xMin + (b.xMin - recorte.xMin) * ex,
                                          visto.marco.yMin + (b.yMin - recorte.yMin) * ey,
                                          visto.marco.xMin + (b.xMax - recorte.xMin) * ex,
                                          visto.marco.yMin + (b.yMax - recorte.yMin) * ey};
                };
                for (const auto& boton : botones) {
                    for (const auto& [caja, lugar] : visto.cajas) {
                        const auto b = aMarco(boton);
                        // Touching its edge is not lying over it.
                        EXPECT_LT(cubierto(b, lugar), 0.1f) << "step " << paso << ": " << caja
                                                            << " lies over a control of the battle";
                    }
                }
                auto it = nombrados.find(paso);
                if (it == nombrados.end()) {
                    continue;
                }
                const auto& [que, buscar] = it->second;
                std::vector<engine::Bounds> cosas;
                for (const auto& b : buscar(partida)) {
                    cosas.push_back(aMarco(b));
                }
                EXPECT_FALSE(cosas.empty()) << "picture " << foto << " does not show " << que;
                for (const auto& p : visto.puntas) {
                    EXPECT_TRUE(std::any_of(cosas.begin(), cosas.end(),
                                            [&](const auto& b) { return b.contains(p); }))
                        << "step " << paso << "'s arrow misses " << que;
                }
                for (const auto& [caja, lugar] : visto.cajas) {
                    for (const auto& b : cosas) {
                        // A picture's frame takes in some room around what it shows.
                        EXPECT_LT(cubierto(b, lugar), 0.5f)
                            << "step " << paso << ": " << caja << " hides " << que;
                    }
                }
            }
        }
    }
    EXPECT_EQ(fotos, 9);
}
