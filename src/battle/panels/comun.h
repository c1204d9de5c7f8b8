#pragma once

// What the battle's panels share: one look (dimmer, framed picture, push buttons, rows of
// results) and one way in and out (a zoom or a fade of 400 ms, easing out exponentially).

#include "engine/stage.h"

#include <functional>
#include <string>
#include <string_view>

namespace quenbrill {
class Modulo;
}

namespace quenbrill::paneles {

constexpr double tiempoPanel = 400; // ms of every opening and closing

// A group whose origin is the middle of the screen, so that it zooms about it, in front of
// everything in the battle.
engine::GroupPtr grupoCentrado(Modulo& modulo);

// A black cover of the whole visible screen that swallows every touch and tap.
engine::ShapePtr atenuador(Modulo& modulo, engine::Group& grupo, float alpha);

// The framed panel picture (atlas frame backMenu) at the middle.
engine::ImagePtr marco(Modulo& modulo, engine::Group& grupo);

// A push button with the panels' pictures and a label from the text table; `alSoltar` runs after
// the click sound when a touch is released on it.
engine::ButtonPtr boton(Modulo& modulo, engine::Group& grupo, std::string_view entrada, float x,
                        float y, std::function<void()> alSoltar);

// A line of white text in the panels' font.
engine::TextPtr texto(Modulo& modulo, engine::Group& grupo, const std::string& cadena, float x,
                      float y, float tamano, float anclaX = 0.5f);

// The first star's goal, the text entry completaEsteNivel, wrapped in its box 56 wide and 24
// high, from its left edge at x and centred on y; the goals panel and the pause menu show it so.
engine::TextPtr metaCompletarNivel(Modulo& modulo, engine::Group& grupo, float x, float y);

// Zooms a centred group in from scale 5 and alpha 0, or out to them.
void entrarConZoom(Modulo& modulo, const engine::GroupPtr& grupo,
                   std::function<void()> alTerminar = {});
void salirConZoom(Modulo& modulo, const engine::GroupPtr& grupo,
                  std::function<void()> alTerminar = {});

// One row of results: an icon, a label and a value, hidden until it drops in. The rows stand on a
// dark strip as wide as the panel's inner field allows, and the value starts at the middle, so
// that a first win's five-digit earnings with the bonus badge and its amount after them keep
// within the strip in both languages.
constexpr float anchoFranja = 344;
struct Fila {
    engine::GroupPtr grupo;
    engine::TextPtr valor;
};
Fila fila(Modulo& modulo, engine::Group& padre, const std::string& icono, std::string_view entrada,
          float y);
// The row becomes visible and falls 20 units into place from alpha 0.
void caer(Modulo& modulo, const Fila& f);

// A count-up: a repeating timer that adds `paso` at each tick until the total is reached (the
// repeat count never below 1), showing each value and running `alTerminar` with the total.
void contar(Modulo& modulo, const engine::Scope& dueno, long long total, long long paso,
            double tickMs, std::function<void(long long)> mostrar,
            std::function<void()> alTerminar);

// The player base's life left in percent, taken up to the next whole number.
int porcentajeVida(const Modulo& modulo);

} // namespace quenbrill::paneles
