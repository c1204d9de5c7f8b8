// The menus' texts that stand straight on a picture, with no plate of their own: the world cards'
// titles, counts and notes, and the home screen's version. Under each text's letters the picture
// must be dark enough for white letters and calm, with no drawing of its own under them, in both
// languages and on the three screen shapes.

#include "screens/partida.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

using namespace quenbrill;

namespace {

using prueba::pantallas;

// The light of the picture under a text's letters: the mean of the relative luminance, 0 to 1,
// and the share of the pixels that stand out from the ground's own light (its median) by more
// than a twentieth: a drawing under the letters.
struct Fondo {
    std::string texto;
    double media = 0, destacados = 0;
};

double lineal(Uint8 c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

void textosDe(engine::Node& nodo, std::vector<engine::Text*>& salida) {
    if (!nodo.isVisible) {
        return;
    }
    if (nodo.kind() == engine::NodeKind::text) {
        salida.push_back(static_cast<engine::Text*>(&nodo));
    } else if (nodo.kind() == engine::NodeKind::group) {
        for (const auto& hijo : static_cast<engine::Group&>(nodo).children()) {
            textosDe(*hijo, salida);
        }
    }
}

// Takes the screen without any text and measures the picture under each of `textos`.
std::vector<Fondo> fondos(prueba::Partida& partida, const std::vector<engine::Text*>& textos) {
    std::vector<engine::Text*> todos;
    textosDe(*partida.stage().root(), todos);
    std::vector<engine::Bounds> letras;
    for (auto* t : textos) {
        auto b = t->contentBounds();
        // The letters lie within the font size; the rest of the line is leading.
        const float hueco = (t->lineHeight() - t->fontSize()) / 2 * (b.yMax - b.yMin) / t->height;
        b.yMin += hueco;
        b.yMax -= hueco;
        letras.push_back(b);
    }
    for (auto* t : todos) {
        t->isVisible = false;
    }
    const auto archivo = std::filesystem::temp_directory_path() /
                         ("quenbrill-fondos-" + std::to_string(::getpid()) + ".png");
    const bool hecha = partida.captura(archivo);
    for (auto* t : todos) {
        t->isVisible = true;
    }
    EXPECT_TRUE(hecha);
    SDL_Surface* cargada = IMG_Load(archivo.c_str());
    std::filesystem::remove(archivo);
    if (!cargada) {
        ADD_FAILURE() << "no screenshot";
        return {};
    }
    SDL_Surface* imagen = SDL_ConvertSurfaceFormat(cargada, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(cargada);
    const auto& screen = partida.stage().screen();
    const double escala = imagen->w / screen.actualWidth;
    std::vector<Fondo> salida;
    for (std::size_t i = 0; i < textos.size(); ++i) {
        const auto& b = letras[i];
        std::vector<double> luces;
        for (int y = static_cast<int>((b.yMin - screen.top()) * escala);
             y < static_cast<int>((b.yMax - screen.top()) * escala); ++y) {
            for (int x = static_cast<int>((b.xMin - screen.left()) * escala);
                 x < static_cast<int>((b.xMax - screen.left()) * escala); ++x) {
                if (x < 0 || y < 0 || x >= imagen->w || y >= imagen->h) {
                    continue;
                }
                const auto* p =
                    static_cast<const Uint8*>(imagen->pixels) + y * imagen->pitch + x * 4;
                luces.push_back(0.2126 * lineal(p[0]) + 0.7152 * lineal(p[1]) +
                                0.0722 * lineal(p[2]));
            }
        }
        Fondo f;
        f.texto = textos[i]->text();
        if (!luces.empty()) {
            double suma = 0;
            for (double l : luces) {
                suma += l;
            }
            f.media = suma / static_cast<double>(luces.size());
            auto medio = luces.begin() + static_cast<std::ptrdiff_t>(luces.size() / 2);
            std::nth_element(luces.begin(), medio, luces.end());
            const double mediana = *medio;
            f.destacados = static_cast<double>(std::count_if(
                               luces.begin(), luces.end(),
                               [mediana](double l) { return std::abs(l - mediana) > 0.05; })) /
                           static_cast<double>(luces.size());
        }
        salida.push_back(f);
    }
    SDL_FreeSurface(imagen);
    return salida;
}

void deslizarALaSiguiente(prueba::Partida& partida) {
    partida.abajo(400, 160);
    partida.mover(300, 160);
    partida.mover(100, 160);
    partida.arriba(100, 160);
    partida.esperar(700);
}

// White letters on it read at a contrast of at least 3 to 1, and nothing is drawn under them.
void revisar(const std::vector<Fondo>& medidos) {
    for (const auto& f : medidos) {
        EXPECT_GE(1.05 / (f.media + 0.05), 3.0) << "'" << f.texto << "' on too light a ground";
        EXPECT_LE(f.destacados, 0.02) << "'" << f.texto << "' over a drawing";
    }
}

} // namespace

TEST(Legibilidad, TheWorldCardsAndTheVersionReadOnTheirOwnPictures) {
    for (const auto& pantalla : pantallas) {
        for (const char* idioma : {"en", "es"}) {
            for (int estrellas : {0, 60}) {
                SCOPED_TRACE(std::to_string(pantalla.ancho) + " " + idioma + " " +
                             std::to_string(estrellas));
                prueba::Partida partida(prueba::OpcionesPartida::en(pantalla, idioma));
                partida.shell().preferencias.idioma = idioma;
                partida.shell().global.vioTutorial = true;
                partida.shell().global.estrellas = estrellas;
                partida.shell().guardarGlobal();

                partida.abrir("escenaHome");
                partida.esperar(300);
                auto* version = partida.nodo("version");
                ASSERT_NE(version, nullptr);
                revisar(fondos(partida, {static_cast<engine::Text*>(version)}));

                partida.abrir("escenaLevels");
                partida.esperar(300);
                for (int n = 1; n <= 4; ++n) {
                    auto* tarjeta = partida.nodo("tarjeta" + std::to_string(n));
                    ASSERT_NE(tarjeta, nullptr);
                    std::vector<engine::Text*> textos;
                    textosDe(*tarjeta, textos);
                    ASSERT_FALSE(textos.empty());
                    revisar(fondos(partida, textos));
                    deslizarALaSiguiente(partida);
                }
            }
        }
    }
}

TEST(Legibilidad, NoPlateOrTintStandsInForThePictures) {
    prueba::Partida partida;
    partida.shell().global.vioTutorial = true;
    partida.shell().guardarGlobal();
    auto formasEn = [](engine::Node& nodo,
                       const std::function<bool(const engine::Bounds&)>& cuenta) {
        int n = 0;
        std::function<void(engine::Node&)> ver = [&](engine::Node& x) {
            if (!x.isVisible) {
                return;
            }
            if ((x.kind() == engine::NodeKind::rect || x.kind() == engine::NodeKind::roundedRect) &&
                cuenta(x.contentBounds())) {
                ++n;
            }
            if (x.kind() == engine::NodeKind::group) {
                for (const auto& hijo : static_cast<engine::Group&>(x).children()) {
                    ver(*hijo);
                }
            }
        };
        ver(nodo);
        return n;
    };

    // Nothing under the version but the home picture (a cover over the whole screen aside).
    partida.abrir("escenaHome");
    auto* version = partida.nodo("version");
    ASSERT_NE(version, nullptr);
    const auto v = version->contentBounds();
    const auto& screen = partida.stage().screen();
    EXPECT_EQ(formasEn(*partida.stage().root(),
                       [&](const engine::Bounds& b) {
                           return b.xMin <= v.xMin && b.xMax >= v.xMax && b.yMin <= v.yMin &&
                                  b.yMax >= v.yMax && b.xMax - b.xMin < screen.actualWidth;
                       }),
              0);

    // The world cards are their picture and their words.
    partida.abrir("escenaLevels");
    for (int n = 1; n <= 4; ++n) {
        auto* tarjeta = partida.nodo("tarjeta" + std::to_string(n));
        ASSERT_NE(tarjeta, nullptr);
        EXPECT_EQ(formasEn(*tarjeta, [](const engine::Bounds&) { return true; }), 0) << n;
    }

    // A locked level's button keeps its own colours under its padlock.
    partida.abrir("escenaLP1");
    auto* bloqueado = dynamic_cast<engine::Group*>(partida.nodo("nivel2"));
    ASSERT_NE(bloqueado, nullptr);
    ASSERT_NE(partida.nodo("images/candado.png"), nullptr);
    for (int i = 0; i < bloqueado->numChildren(); ++i) {
        EXPECT_EQ(bloqueado->child(i)->color, (engine::Color{255, 255, 255, 255}));
    }
}
