#pragma once

// The real game through the playtest driver: headless, driven by touch and the back key on a
// clock of exactly 30 frames a second, with ways to find what is on show.

#include "battle/modulo.h"
#include "driver/driver.h"
#include "engine/stage.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace prueba {

// The three shapes of screen that the menus are looked at on.
struct Pantalla {
    int ancho, alto;
    const char* nombre;
};
inline constexpr Pantalla pantallas[] = {
    {960, 640, "3x2"}, {1136, 640, "16x9"}, {1024, 768, "4x3"}};

struct OpcionesPartida {
    int ancho = 960, alto = 640;
    std::filesystem::path datos; // empty: a fresh folder
    std::string idioma = "en";

    // A fresh game on that screen, with the device in that language.
    static OpcionesPartida en(const Pantalla& pantalla, std::string idioma = "en") {
        OpcionesPartida o;
        o.ancho = pantalla.ancho;
        o.alto = pantalla.alto;
        o.idioma = std::move(idioma);
        return o;
    }
};

class Partida {
public:
    explicit Partida(OpcionesPartida opciones = {});

    engine::Stage& stage() { return driver_.stage(); }
    quenbrill::Shell& shell() { return driver_.shell(); }
    quenbrill::Modulo& modulo() { return *driver_.modulo(); }
    playtest::Driver& driver() { return driver_; }
    std::string escena() { return stage().scenes.currentName(); }

    // Runs frames until `ms` have passed (at least one frame).
    void esperar(double ms);
    // Waits until the screen is `nombre` and its transition is over; false after `limite` ms.
    bool llegarA(const std::string& nombre, double limite = 3000);

    void abajo(float x, float y);
    void mover(float x, float y);
    void arriba(float x, float y);
    void tocar(float x, float y);
    void atras();

    // The front-most visible node named `nombre` (a picture's path, a button's name), or null.
    engine::Node* nodo(const std::string& nombre);
    // The front-most visible text equal to `texto`, or null.
    engine::Text* texto(const std::string& texto);
    // Taps the middle of that node or text; false when there is none.
    bool pulsar(const std::string& nombreOTexto);
    // Every visible text on show.
    std::vector<engine::Text*> textos();

    // Opens a screen at once, as the back key would, with parameters.
    void abrir(const std::string& escena, engine::SceneParams parametros = {});
    // Sets the balance and saves it, as a fresh start would find it.
    void ponerCelulas(long long valor);

    bool captura(const std::filesystem::path& archivo) {
        return static_cast<bool>(driver_.shot(archivo));
    }

private:
    playtest::Driver driver_;
};

// Whether a node and all its ancestors are shown.
bool visible(const engine::Node& nodo);

// The texts of a screen that are clipped, leave the visible screen, or overlap another text.
std::vector<std::string> faltasDeTexto(Partida& partida);

} // namespace prueba
