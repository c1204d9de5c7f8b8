/*
 * Finds frames of the battle atlas in one fixed table and hands them out as a whole, by number or
 * by name. Both name lookups go through getFrameIndex, which turns a row's position into a number
 * from 1 and keeps 0 for an unknown name. Row order therefore matters: moving a row renumbers
 * frames.
 */
#include "shell/spritesheet1.h"

#include <array>

namespace quenbrill::spritesheet1 {

namespace {

// Placement keeps at least 2 pixels between frames, so that no frame bleeds into its neighbour when
// the atlas is drawn scaled.
constexpr std::array<Frame, 36> table{{
    {"backBotonesAgregarDefensas", 2, 650, 980, 134, 0, 6, 980, 140},
    {"backMenu", 2, 2, 758, 498, 1, 1, 760, 500},
    {"boton", 2, 786, 298, 100, 1, 0, 300, 100},
    {"botonCerrarHabilidades", 470, 854, 70, 70, 0, 0, 70, 70},
    {"botonCerrarHabilidadesOver", 470, 926, 70, 70, 0, 0, 70, 70},
    {"botonOver", 2, 888, 298, 100, 1, 0, 300, 100},
    {"celulasMadre", 990, 452, 30, 30, 0, 0, 30, 30},
    {"corazon", 852, 458, 46, 42, 2, 5, 50, 50},
    {"envenenado", 944, 452, 44, 44, 3, 3, 50, 50},
    {"fondoUI", 2, 502, 960, 146, 0, 0, 960, 152},
    {"halo", 912, 246, 100, 40, 0, 0, 100, 40},
    {"hielo", 912, 152, 106, 92, 5, 4, 120, 100},
    {"hit10", 384, 862, 78, 78, 1, 0, 80, 80},
    {"hit1", 302, 786, 80, 78, 0, 1, 80, 80},
    {"hit2", 944, 370, 78, 80, 2, 0, 80, 80},
    {"hit3", 302, 866, 80, 78, 0, 1, 80, 80},
    {"hit4", 470, 786, 80, 66, 0, 10, 80, 80},
    {"hit5", 634, 926, 60, 60, 0, 0, 60, 60},
    {"hit6", 384, 942, 78, 78, 2, 2, 80, 80},
    {"hit7", 912, 92, 80, 46, 0, 20, 80, 80},
    {"hit8", 552, 786, 80, 60, 0, 10, 80, 80},
    {"hit9", 302, 946, 80, 76, 0, 3, 80, 80},
    {"marco", 762, 152, 148, 144, 1, 3, 150, 150},
    {"masa", 762, 298, 236, 70, 6, 6, 250, 80},
    {"mejorarHabilidades-en", 552, 848, 68, 68, 0, 0, 68, 68},
    {"mejorarHabilidades-enOver", 552, 918, 68, 68, 0, 0, 68, 68},
    {"mejorarHabilidades-es", 634, 786, 68, 68, 0, 0, 68, 68},
    {"mejorarHabilidades-esOver", 634, 856, 68, 68, 0, 0, 68, 68},
    {"nivelHabilidad", 1000, 298, 20, 38, 8, 6, 36, 52},
    {"nivelHabilidadVacio", 994, 92, 20, 38, 8, 6, 36, 52},
    {"pause", 762, 2, 148, 148, 1, 1, 150, 150},
    {"proyectilD5", 912, 2, 88, 88, 1, 1, 90, 90},
    {"proyectilD10", 384, 786, 84, 74, 3, 9, 90, 90},
    {"proyectilD7", 852, 370, 90, 86, 0, 1, 90, 90},
    {"proyectilD9", 762, 370, 88, 88, 1, 1, 90, 90},
    {"sombra", 964, 502, 50, 50, 0, 0, 50, 50},
}};

} // namespace

// A view of the static table, not a copy, so it stays valid for the whole run.
std::span<const Frame> frames() {
    return table;
}

// Linear search for an exact, case-sensitive match. Numbers follow the rows, not the names: hit10
// is 13 and hit1 is 14.
int getFrameIndex(std::string_view name) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name) {
            return static_cast<int>(i) + 1;
        }
    }
    // No row can be numbered 0, so callers can test for it.
    return 0;
}

// The zero test must precede the subtraction, since an unsigned 0 - 1 would wrap far past the
// table.
const Frame* frame(std::string_view name) {
    const int index = getFrameIndex(name);
    return index == 0 ? nullptr : &table[static_cast<std::size_t>(index) - 1];
}

} // namespace quenbrill::spritesheet1
