#pragma once

#include "engine/scenes.h"
#include "engine/widgets.h"
#include "shell/shell.h"

#include <array>

namespace quenbrill {

// The hub of the menus: play, upgrades, options and the tutorial, two links to the maker's
// pages, the button that leaves the application, and the place where adverts are asked for when
// the player arrives.
class EscenaHome : public engine::Scene {
public:
    static constexpr const char* version = "Ver. 1.1.4";

    explicit EscenaHome(Shell& shell) : shell_(shell) {}

    void create(const engine::SceneParams& parametros) override;
    void enter() override;
    void exit() override;

    // The four menu buttons, top to bottom, while the screen is on show.
    const std::array<engine::ButtonPtr, 4>& botones() const { return botones_; }

private:
    void jugarNivel();
    void mostrarEscenaMejoras();
    void mostrarOpciones();
    void mostrarTutorial();
    void abrirEnlace(int cual);

    Shell& shell_;
    bool vinoDeModulo_ = false;
    std::array<engine::ButtonPtr, 4> botones_{};
};

} // namespace quenbrill
