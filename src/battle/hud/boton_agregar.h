#pragma once

#include "engine/display.h"
#include "engine/timers.h"
#include "engine/tweens.h"

#include <string>

namespace quenbrill {

// One add-defender button of the bottom bar: kind n's picture, its skill icon, its flash and,
// while it cools down, the dark cover that shrinks away.
struct BotonAgregar {
    int n = 1;
    std::string nombre;      // "D<n>", compared with the kind being added
    int costo = 0;           // DNA price, copied from the kind
    double enfriamiento = 0; // cooldown in ms, copied from the kind

    bool presionado = false; // the kind is selected
    bool activo = true;      // not cooling down
    bool comprable = false;  // the DNA covered the price on the last frame of play

    // The cooldown's 100 ms countdown. `corriendo` is true from the start of a cooldown to its
    // end, also while a pause or a results panel holds it.
    engine::TimerHandle timerEnfriamiento;
    bool corriendo = false;
    double nuevoEnfriamiento = 0; // the cooldown's time left, as counted by the countdown

    engine::ImagePtr imagen;       // the button itself
    engine::ImagePtr imgHabilidad; // the skill icon in its top-right corner
    engine::ShapePtr overlay;      // the white flash, additive
    engine::ShapePtr blackness;    // the cooldown cover, only while cooling
    engine::TweenHandle transitionEnfriamiento;
    engine::ListenerHandle agregarNuevo; // the lane handler, only while the kind is selected

    float izquierda() const { return 7.0f + 47.0f * static_cast<float>(n - 1); }
};

} // namespace quenbrill
