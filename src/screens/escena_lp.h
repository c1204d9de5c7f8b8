#pragma once

#include "engine/scenes.h"
#include "engine/widgets.h"

#include <array>

namespace quenbrill {

class Shell;
class Modulo;

// The level grid of one world (1 to 3): ten level buttons that show which levels are locked,
// open or passed and the stars won; an open level leads to the upgrades screen before it.
class EscenaLP : public engine::Scene {
public:
    EscenaLP(Shell& shell, Modulo& modulo, int mundo);

    void create(const engine::SceneParams& parametros) override;
    void enter() override;
    void destroy() override;

    int mundo() const { return mundo_; }
    const engine::ButtonPtr& boton(int nivel) const {
        return botones_.at(static_cast<std::size_t>(nivel - 1));
    }

private:
    void cargaNiveles();
    void jugarNivel(int nivel);
    void irAtras();

    Shell& shell_;
    Modulo& modulo_;
    int mundo_;
    engine::ImagePtr fondo_;
    engine::ButtonPtr flecha_;
    std::array<engine::ButtonPtr, 10> botones_;
    bool saliendo_ = false;
};

} // namespace quenbrill
