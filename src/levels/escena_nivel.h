#pragma once

#include "engine/scenes.h"
#include "levels/datos_nivel.h"
#include "levels/director.h"

#include <memory>

namespace quenbrill {

class Shell;
class Modulo;

// One level scene, for any of the thirty levels: it hands the battle its parameters, loads the
// kinds it will send, starts the battle and runs the spawn director, and tears the battle down
// when it is left.
class EscenaNivel : public engine::Scene {
public:
    EscenaNivel(Shell& shell, Modulo& modulo, const niveles::DatosNivel& datos);
    ~EscenaNivel() override;

    void create(const engine::SceneParams& params) override;
    void enter() override;
    void exit() override;
    void destroy() override;

    const niveles::Director* director() const { return director_.get(); }

private:
    class CampoModulo;
    Shell& shell_;
    Modulo& modulo_;
    const niveles::DatosNivel& datos_;
    // The level's own name for the battle module: set from create to destroy; a follow-up
    // spawns only while it is set.
    Modulo* M = nullptr;
    std::unique_ptr<CampoModulo> campo_;
    std::unique_ptr<niveles::Director> director_;
    engine::ListenerHandle listenerNivel_;
};

// Registers nivel1-1 to nivel3-10.
void registrarNiveles(engine::Scenes& escenas, Shell& shell, Modulo& modulo);

} // namespace quenbrill
