#pragma once

#include "shell/habilidad.h"

#include <array>
#include <functional>

// The rule of assigning skills, apart from any drawing. Assigning is free; a skill other than
// "ninguna" is carried by one defender kind at most, so a skill taken from another kind moves,
// and that kind gets the chosen kind's old skill in exchange. Only melee kinds carry knockback.
namespace quenbrill {

struct Asignacion {
    bool rechazada = false; // knockback for a kind that does not fight in melee only
    int otra = 0;           // the kind (1 to 10) that took the old skill in exchange; 0: none
    Habilidad dada = Habilidad::ninguna; // what that kind took
};

// Gives skill `nueva` to kind `defensa` (1 to 10) in `habilidades` (entry n - 1 for kind n).
// `esCac(n)` tells whether kind n fights in melee only.
Asignacion asignarHabilidad(std::array<Habilidad, 10>& habilidades, int defensa, Habilidad nueva,
                            const std::function<bool(int)>& esCac);

} // namespace quenbrill
