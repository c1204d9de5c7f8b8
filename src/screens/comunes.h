#pragma once

#include "engine/stage.h"

#include <functional>
#include <string>

// Pieces that several menu screens draw alike: the back arrow, the background, the header's star
// count, and small functions for tweens and texts.
namespace quenbrill {

class Shell;

// Run-wide values of the menus that outlive every visit and are not saved.
enum class Direccion { ninguna, derecha, izquierda };
struct EstadoMenus {
    // The direction of the world choice's last long swipe.
    Direccion direccion = Direccion::ninguna;
};

// Tween targets, named.
engine::TweenProps soloAlfa(float alfa);
engine::TweenProps escalaYAlfa(float escala, float alfa);

// The menus' background "images/fondoEscenaMejoras.png", 600 x 380, centred.
engine::ImagePtr fondoMenus(engine::Stage& stage, engine::Group& vista);

// The arrow in the top left corner of the visible screen, pointing left. It fires once: it
// disables itself before running `alSoltar`.
engine::ButtonPtr flechaAtras(engine::Stage& stage, engine::Group& vista,
                              std::function<void()> alSoltar);
// The same arrow in the top right corner, pointing right.
engine::ButtonPtr flechaAdelante(engine::Stage& stage, engine::Group& vista,
                                 std::function<void()> alSoltar);

// The height of the header row's centre: level with the arrows.
float alturaEncabezado(const engine::Stage& stage);

// A title centred in the header row, shrunk to leave room for the arrows and the star count.
engine::TextPtr tituloEncabezado(engine::Stage& stage, engine::Group& vista,
                                 const std::string& texto, const std::string& fuente, float tamano);

// The star icon and a count, right-aligned in the header row.
engine::GroupPtr contadorEstrellas(engine::Stage& stage, engine::Group& vista,
                                   const std::string& texto);

// A single-line text.
engine::TextPtr texto(engine::Stage& stage, engine::Group* grupo, const std::string& contenido,
                      float x, float y, const std::string& fuente, float tamano,
                      engine::Color color = {255, 255, 255, 255});

} // namespace quenbrill
