#pragma once

#include "battle/dialogo.h"

#include <memory>

// The tutorial offer that the world choice makes with the menus' dialog.
namespace quenbrill {

class Shell;
class Modulo;

// The offer to see the tutorial, made by the world choice on its first visit: the offer counts as
// seen and the progress is saved at once, before the player answers. Its yes button opens the
// tutorial, which then returns to the world choice; its no button and the back key close it.
// It stands in the stage's overlay, above every screen, so its fade outlives a change of screen.
std::shared_ptr<Dialogo> mensajeTutorial(Shell& shell, Modulo& modulo);

} // namespace quenbrill
