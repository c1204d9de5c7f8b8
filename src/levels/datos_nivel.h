#pragma once

#include "levels/vocabulario.h"

#include <span>
#include <string>
#include <vector>

namespace quenbrill::niveles {

// One level: its parameters for the battle and its whole schedule.
struct DatosNivel {
    int mundo = 1;
    int nivel = 1;
    int vidaBase = 9000; // the virus base's life
    int bono = 0;
    int ganoValorVida = 0;     // percent of the player base's life to keep for the second star
    int ganoValorSoldados = 0; // most units placed for the third star
    bool nuevaUnidad = false;
    bool nuevaHabilidad = false;
    std::vector<int> tipos{}; // the kinds handed to cargaClases, in order
    double intervalo = 6;     // s
    double variacionMaxima = 1;

    Tipo ordinario = fijo(1);
    std::vector<Seguimiento> seguimientos{}; // the ordinary spawn's follow-ups, in order
    std::vector<Cuenta> guion{};             // scripted counts
    std::vector<Etapa> etapas{};             // stage s leads from etapa s to s + 1

    // The last level's own form: stages checked on every frame of play, and the kind sent on
    // every tick while boss mode is on.
    bool etapasCadaFrame = false;
    Tipo tipoModoJefe = fijo(1001);

    std::string escena() const {
        return "nivel" + std::to_string(mundo) + "-" + std::to_string(nivel);
    }
};

// The thirty levels, world by world.
std::span<const DatosNivel> nivelesMundo1();
std::span<const DatosNivel> nivelesMundo2();
std::span<const DatosNivel> nivelesMundo3();
std::vector<const DatosNivel*> todosLosNiveles();
// The level of a scene name such as "nivel2-7"; null when there is none.
const DatosNivel* buscarNivel(int mundo, int nivel);

} // namespace quenbrill::niveles
