/*
 * Gives a skill to one defender kind and hands that kind's old skill to the previous carrier, so a
 * table without duplicates stays without them.
 */
#include "screens/mejoras/intercambio.h"

namespace quenbrill {

Asignacion asignarHabilidad(std::array<Habilidad, 10>& habilidades, int defensa, Habilidad nueva,
                            const std::function<bool(int)>& esCac) {
    Asignacion asignacion;
    if (nueva == Habilidad::knockback && !esCac(defensa)) {
        asignacion.rechazada = true;
        return asignacion;
    }
    auto entrada = [&](int n) -> Habilidad& {
        return habilidades.at(static_cast<std::size_t>(n - 1));
    };
    // Copied before the overwrite. If kind 2 has `sacrificio` and takes `knockback` from kind 5,
    // kind 5 receives `sacrificio`; read later, it would get `knockback` back.
    const Habilidad anterior = entrada(defensa);

    int otra = 0;
    if (nueva != Habilidad::ninguna) {
        for (int k = 1; k <= static_cast<int>(habilidades.size()); ++k) {
            if (k != defensa && entrada(k) == nueva) {
                otra = k;
                break;
            }
        }
    }
    entrada(defensa) = nueva;
    if (otra != 0) {
        // The exchange never puts knockback on a kind that may not carry it.
        Habilidad dada = anterior;
        if (dada == Habilidad::knockback && !esCac(otra)) {
            dada = Habilidad::ninguna;
        }
        entrada(otra) = dada;
        asignacion.otra = otra;
        asignacion.dada = dada;
    }
    return asignacion;
}

} // namespace quenbrill
