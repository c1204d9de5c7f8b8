// The menus' texts that stand straight on a picture, with no plate of their own: the world cards'
// titles, counts and notes, and the home screen's version. Under each text's letters the picture
// must be dark enough for white letters and calm, with no drawing of its own under them, in both
// languages and on the three screen shapes.

#include "screens/partida.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

using namespace quenbrill;

namespace {

struct Pantalla {
    int ancho, alto;
};
constexpr Pantalla pantallas[] = {{960, 640}, {1136, 640}, {1024, 768}};

// The light of the picture under a text's letters: the mean of the relative luminance, 0 to 1,
// and how far it strays from it.
struct Fondo {
    std::string texto;
    double media = 0, desviacion = 0;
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
        double suma = 0, cuadrados = 0;
        int n = 0;
        for (int y = static_cast<int>((b.yMin - screen.top()) * escala);
             y < static_cast<int>((b.yMax - screen.top()) * escala); ++y) {
            for (int x = static_cast<int>((b.xMin - screen.left()) * escala);
                 x < static_cast<int>((b.xMax - screen.left()) * escala); ++x) {
                if (x < 0 || y < 0 || x >= imagen->w || y >= imagen->h) {
                    continue;
                }
                const auto* p = static_cast<const Uint8*>(imagen->pixels) + y * imagen->pitch + x * 4;
                const double l = 0.2126 * lineal(p[0]) + 0.7152 * lineal(p[1]) + 0.0722 * lineal(p[2]);
                suma += l;
                cuadrados += l * l;
                ++n;
            }
        }
        Fondo f;
        f.texto = textos[i]->text();
        if (n > 0) {
            f.media = suma / n;
            f.desviacion = std::sqrt(std::max(0.0, cuadrados / n - f.media * f.media));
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
        std::printf("%-30s media %.3f desviacion %.3f\n", f.texto.c_str(), f.media, f.desviacion);
        EXPECT_GE(1.05 / (f.media + 0.05), 3.0) << "'" << f.texto << "' on too light a ground";
        EXPECT_LE(f.desviacion, 0.05) << "'" << f.texto << "' over a busy ground";
    }
}

} // namespace

TEST(Legibilidad, TheWorldCardsAndTheVersionReadOnTheirOwnPictures) {
    for (const auto& pantalla : pantallas) {
        for (const char* idioma : {"en", "es"}) {
            for (int estrellas : {0, 60}) {
                SCOPED_TRACE(std::to_string(pantalla.ancho) + " " + idioma + " " +
                             std::to_string(estrellas));
                prueba::OpcionesPartida opciones;
                opciones.ancho = pantalla.ancho;
                opciones.alto = pantalla.alto;
                opciones.idioma = idioma;
                prueba::Partida partida(opciones);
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
