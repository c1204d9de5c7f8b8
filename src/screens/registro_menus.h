#pragma once

#include "engine/scenes.h"

namespace quenbrill {

class Shell;
class Modulo;

// Registers the menu screens by their scene names: escenaLevels, escenaLP1 to escenaLP3,
// escenaMejoras, escenaOpciones and escenaTutorial. What the menus keep for the whole run (the
// world strip's last swipe direction) lives as long as `escenas`.
void registrarMenus(engine::Scenes& escenas, Shell& shell, Modulo& modulo);

} // namespace quenbrill
