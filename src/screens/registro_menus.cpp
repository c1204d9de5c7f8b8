/*
 * Binds the menu scene names to factories, each of which builds a new screen object every time it
 * is called. The factories hold `shell` and `modulo` by reference, so both must outlive them.
 */
#include "screens/registro_menus.h"

#include "screens/comunes.h"
#include "screens/escena_levels.h"
#include "screens/escena_lp.h"
#include "screens/escena_opciones.h"
#include "screens/escena_tutorial.h"
#include "screens/mejoras/escena_mejoras.h"

#include <memory>

namespace quenbrill {

void registrarMenus(engine::Scenes& escenas, Shell& shell, Modulo& modulo) {
    // The factory below copies this shared pointer, which keeps the record alive after this
    // function returns and hands the same one to each EscenaLevels built.
    auto estado = std::make_shared<EstadoMenus>();
    escenas.add("escenaLevels", [&shell, &modulo, estado] {
        return std::make_unique<EscenaLevels>(shell, modulo, *estado);
    });
    for (int mundo = 1; mundo <= 3; ++mundo) {
        // `mundo` is captured by value because the loop variable is gone when the factory runs;
        // the pass with 2 registers "escenaLP2" and builds world 2.
        escenas.add("escenaLP" + std::to_string(mundo), [&shell, &modulo, mundo] {
            return std::make_unique<EscenaLP>(shell, modulo, mundo);
        });
    }
    escenas.add("escenaMejoras",
                [&shell, &modulo] { return std::make_unique<EscenaMejoras>(shell, modulo); });
    escenas.add("escenaOpciones",
                [&shell, &modulo] { return std::make_unique<EscenaOpciones>(shell, modulo); });
    escenas.add("escenaTutorial",
                [&shell, &modulo] { return std::make_unique<EscenaTutorial>(shell, modulo); });
}

} // namespace quenbrill
