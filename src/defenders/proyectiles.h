#pragma once

// The defenders' four shots. Defensa10's is the model straight shot; Defensa5's pops out at full
// size and reaches half a width beyond its picture; Defensa7's spins as it flies; Defensa9 lobs a
// shell that bursts after a fixed flight.

#include "battle/proyectil.h"

#include <optional>

namespace quenbrill {

// clang-format off
inline constexpr TipoProyectil ProyectilD10{
    .bando = Bando::defensa,
    .nombre = "ProyectilD10",
    .cuadro = "proyectilD10",
    .tamano = 1.0f / 3,
    .salto = true,
    .frente = 0.5f,
    .frenteExtra = -5,
    .vuelo = Vuelo::recto,
    .efecto = {.cuadro = "hit10", .dx = 10, .dy = 0, .escalaInicial = 0.3f, .ms = 150,
               .curva = engine::Easing::linear, .escalaX = 3, .escalaY = 3, .rotacion = 180},
};

inline constexpr TipoProyectil ProyectilD5{
    .bando = Bando::defensa,
    .nombre = "ProyectilD5",
    .cuadro = "proyectilD5",
    .tamano = 1.0f / 3,
    .salto = false,
    .frente = 1,
    .vuelo = Vuelo::recto,
    .efecto = {.cuadro = "hit5", .dx = 10, .dy = 0, .ms = 650, .escalaX = 3.5f, .escalaY = 3.5f,
               .rotacion = std::nullopt},
};

inline constexpr TipoProyectil ProyectilD7{
    .bando = Bando::defensa,
    .nombre = "ProyectilD7",
    .cuadro = "proyectilD7",
    .tamano = 1.0f / 3,
    .salto = true,
    .frente = 0.5f,
    .vuelo = Vuelo::recto,
    .giro = 45,
    .efecto = {.cuadro = "hit7", .dx = 10, .dy = 0, .ms = 200, .curva = engine::Easing::linear,
               .escalaX = 3, .escalaY = 3, .rotacion = -50},
};

// The shell's burst stands on the struck unit's middle, 15 below the shell, and grows upwards.
inline constexpr TipoProyectil ProyectilD9{
    .bando = Bando::defensa,
    .nombre = "ProyectilD9",
    .cuadro = "proyectilD9",
    .tamano = 0.5f,
    .salto = true,
    .frente = 0,
    .vuelo = Vuelo::parabola,
    .giro = 20,
    .efecto = {.cuadro = "hit9", .dx = 0, .dy = 15, .anclaAbajo = true, .ms = 400, .escalaX = 2,
               .escalaY = 3, .rotacion = std::nullopt},
    .hasta = 170,
    .hastaBase = 240,
};

// clang-format on

} // namespace quenbrill
