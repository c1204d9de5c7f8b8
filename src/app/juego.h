#pragma once

#include "engine/stage.h"
#include "shell/compi.h"

#include <cstdint>
#include <memory>
#include <string>

#ifndef QUENBRILL_COMPI_DEFAULT
#define QUENBRILL_COMPI_DEFAULT "google"
#endif

namespace quenbrill {

class Shell;
class Modulo;

struct OpcionesJuego {
    // The store the game is built for; tests choose either.
    Compi compi = compiDeNombre(QUENBRILL_COMPI_DEFAULT);
    // The folder that holds settings.json (the pictures and sounds are the stage's business).
    std::string carpetaAssets;
    // Seeds the game's one source of chance.
    std::uint64_t semilla = 1;
};

// One running game: it owns the application services and the battle module, registers every
// screen, listens for the back key, suspension and failures, and opens the splash screen.
class Juego {
public:
    Juego(engine::Stage& stage, OpcionesJuego opciones = {});
    ~Juego();
    Juego(const Juego&) = delete;
    Juego& operator=(const Juego&) = delete;

    Shell& shell() { return *shell_; }
    // The battle module, made by the start-up loading; null before it.
    Modulo* modulo() { return modulo_.get(); }

private:
    void cargarModulo();
    void atras();
    void suspender();

    engine::Stage& stage_;
    std::unique_ptr<Shell> shell_;
    std::unique_ptr<Modulo> modulo_;
    engine::Scope alcance_;
};

} // namespace quenbrill
