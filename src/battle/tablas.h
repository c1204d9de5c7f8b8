#pragma once

// The kinds a battle is handed: the ten defender kinds and the sixteen virus kinds. The battle
// never includes the folders that fill these tables; Juego builds them with tiposDefensa() and
// tiposVirus() and gives them to Modulo, which keeps them for the run.

#include "battle/unidad.h"

#include <array>
#include <memory>
#include <vector>

namespace quenbrill {

using TipoUnidadPtr = std::shared_ptr<TipoUnidad>;

struct TablasDeTipos {
    // defensas[n - 1] is Defensa<n>.
    std::array<TipoUnidadPtr, 10> defensas{};
    // In loading order: Virus1..Virus12, VirusMB1, VirusBoss1..VirusBoss3.
    std::vector<TipoUnidadPtr> virus;
    // Counts the units made in the run, so that each unit gets the next id.
    int unidadesCreadas = 0;

    // Defender kind 1..10; null otherwise.
    TipoUnidad* defensa(int n) const;
    // Virus kind by its code: 1..12, 101, 1001, 2001, 3001; null otherwise.
    TipoUnidad* virusDeCodigo(int codigo) const;
    // Any kind by its clase ("D3", "VB2"); null when none.
    TipoUnidad* deClase(std::string_view clase) const;
};

// Built in src/defenders and src/viruses.
std::array<TipoUnidadPtr, 10> tiposDefensa();
std::vector<TipoUnidadPtr> tiposVirus();

} // namespace quenbrill
