// The tutorial's layout as the display tree holds it: where its picture, boxes and arrows lie,
// in both languages and on the three screen shapes.

#include "screens/partida.h"

#include "screens/escena_tutorial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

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
