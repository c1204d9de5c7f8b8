/*
 * Looks up unit kinds by number, code or class name; a miss gives null, and the plain pointers
 * returned leave ownership with the tables.
 */
#include "battle/tablas.h"

namespace quenbrill {

TipoUnidad* TablasDeTipos::defensa(int n) const {
    if (n < 1 || n > static_cast<int>(defensas.size()))
        return nullptr;
    return defensas[static_cast<std::size_t>(n - 1)].get();
}

TipoUnidad* TablasDeTipos::virusDeCodigo(int codigo) const {
    // Codes such as 101 are no positions, hence the scan; empty entries are skipped.
    for (const TipoUnidadPtr& t : virus)
        if (t && t->numero == codigo)
            return t.get();
    return nullptr;
}

TipoUnidad* TablasDeTipos::deClase(std::string_view clase) const {
    for (const TipoUnidadPtr& t : defensas)
        if (t && t->clase == clase)
            return t.get();
    for (const TipoUnidadPtr& t : virus)
        if (t && t->clase == clase)
            return t.get();
    return nullptr;
}

} // namespace quenbrill
