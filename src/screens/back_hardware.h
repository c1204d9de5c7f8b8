#pragma once

#include <functional>

namespace quenbrill {

class Shell;

// What the back key can ask of a battle; the game wires these to the battle module.
struct AccionesDeBatalla {
    std::function<void()> pausar;
    std::function<void()> reanudar;
    std::function<void()> cancelaReiniciar;
};

// The back key's one dispatcher for every screen, run when the key is released. While a
// full-screen advert shows it only clears the advert's flag. It does nothing while a screen or
// overlay is moving (estadoEspera) or the key means nothing here ("nada" or empty). Otherwise it
// closes the first open overlay, in a fixed order, and with none open acts on estadoBack: pause,
// resume, leave a battle panel, leave the application, or open the screen it names.
void backHardware(Shell& shell, const AccionesDeBatalla& batalla);

} // namespace quenbrill
