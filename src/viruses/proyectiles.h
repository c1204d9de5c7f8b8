#pragma once

// The viruses' two shots: a straight shot tinted red, and a cyan shell that spins the other way
// and leaves fliers alone.

#include "battle/proyectil.h"

#include <optional>

namespace quenbrill {

// clang-format off
inline constexpr TipoProyectil ProyectilV5{
    .bando = Bando::virus,
    .nombre = "ProyectilV5",
    .cuadro = "proyectilD5",
    .tamano = 1.0f / 3,
    .tinte = {255, 100, 100, 255},
    .salto = false,
    .frente = 1,
    .vuelo = Vuelo::recto,
    .efecto = {.cuadro = "hit5", .dx = -10, .dy = 0},
};

inline constexpr TipoProyectil ProyectilV6{
    .bando = Bando::virus,
    .nombre = "ProyectilV6",
    .cuadro = "proyectilD9",
    .tamano = 0.5f,
    .tinte = {50, 255, 255, 255},
    .salto = true,
    .frente = 0,
    .vuelo = Vuelo::parabola,
    .giro = -20,
    .efecto = {.cuadro = "hit9", .dx = 0, .dy = 15, .anclaAbajo = true, .ms = 400, .escalaX = 2,
               .escalaY = 3, .rotacion = std::nullopt},
    .hasta = 175,
    .hastaBase = 250,
    .perdonaVoladores = true,
};

// clang-format on

} // namespace quenbrill
