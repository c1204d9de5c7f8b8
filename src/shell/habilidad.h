#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quenbrill {

// The eleven skills. A defender kind carries one; "ninguna" is the empty skill that every kind
// may carry. In the saved files and the text table they appear under their names.
enum class Habilidad {
    sacrificio,
    abono,
    knockback,
    ultimoAtaque,
    vengador,
    roids,
    envenena,
    congela,
    recuperaVida,
    derretir,
    ninguna,
};

// The order in which skills become available and are bought; "ninguna" comes last.
inline constexpr std::array<Habilidad, 11> ordenHabilidades{
    Habilidad::sacrificio,   Habilidad::abono,    Habilidad::knockback, Habilidad::ultimoAtaque,
    Habilidad::vengador,     Habilidad::roids,    Habilidad::envenena,  Habilidad::congela,
    Habilidad::recuperaVida, Habilidad::derretir, Habilidad::ninguna,
};

// The name of a skill as the files and the text table write it ("ultimoAtaque").
std::string_view nombreHabilidad(Habilidad habilidad);
// The skill of a name; nothing for a name that is no skill.
std::optional<Habilidad> habilidadDeNombre(std::string_view nombre);
// The skill's place in the buying order, from 1 ("sacrificio") to 10 ("derretir"); 11 for
// "ninguna".
int posicionHabilidad(Habilidad habilidad);

} // namespace quenbrill
