/*
 * Converts skills to and from their names through one table indexed by the enum's value, so the
 * table must keep the order of the enum.
 */
#include "shell/habilidad.h"

#include "shell/compi.h"

#include <cstring>

namespace quenbrill {

namespace {
constexpr std::array<std::string_view, 11> nombres{
    "sacrificio", "abono",   "knockback",    "ultimoAtaque", "vengador", "roids",
    "envenena",   "congela", "recuperaVida", "derretir",     "ninguna",
};
} // namespace

std::string_view nombreHabilidad(Habilidad habilidad) {
    return nombres.at(static_cast<std::size_t>(habilidad));
}

std::optional<Habilidad> habilidadDeNombre(std::string_view nombre) {
    for (std::size_t i = 0; i < nombres.size(); ++i)
        if (nombres[i] == nombre)
            return static_cast<Habilidad>(i);
    return std::nullopt;
}

int posicionHabilidad(Habilidad habilidad) {
    return static_cast<int>(habilidad) + 1;
}

// A null pointer, or any name other than exactly "apple" in lower case, gives google.
Compi compiDeNombre(const char* nombre) {
    return nombre && std::strcmp(nombre, "apple") == 0 ? Compi::apple : Compi::google;
}

} // namespace quenbrill
