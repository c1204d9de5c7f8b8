// The add-defender buttons of the bottom bar: selecting a kind, both placing gestures (a tap on
// the button and then on a lane, or a press that slides into a lane and lifts there), the
// cooldowns with their hold and restart, and the affordability pass of every frame of play.

#include "battle/animar.h"
#include "battle/modulo.h"
#include "battle/tablas.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace quenbrill {

namespace {

// With the bottom edge at 320 + margen(), a height of 53 puts the top edge at 267 + margen(), the
// number that the icon and the cooldown cover use: change one and the other must follow.
constexpr float anchoBoton = 43;
constexpr float altoBoton = 53;
constexpr engine::Color blanco{255, 255, 255, 255};

bool enJuego(EstadoBatalla estado) {
    return estado == EstadoBatalla::jugando ||
           estado == EstadoBatalla::esperandoQueDefensasTerminen;
}

// One step of a cooldown's countdown.
void pasoCuentaAtras(BotonAgregar& boton) {
    // A cooldown that is no multiple of 100 would pass below zero on its last step: 250 goes to
    // 150, 50 and then 0, not -50. The count is later used as a tween's duration.
    boton.nuevoEnfriamiento = std::max(0.0, boton.nuevoEnfriamiento - 100);
}

} // namespace

// Kind n goes into slot n - 1. The clamp gives at least one button and at most ten: an unlocked
// value of 0 still makes D1, and 14 stops at D10. Slots above the last unlocked kind stay null, as
// does the slot of a kind that is not found, so every loop over the buttons tests the pointer
// first.
void Modulo::ponerBotonesAgregarDefensas() {
    auto& display = stage.display;
    const float m = margen();
    const int ultimo = std::clamp(shell.global.hastaQueDefensaDesbloqueado, 1, 10);
    for (auto& boton : botonesAgregar) {
        boton.reset();
    }
    for (int n = 1; n <= ultimo; ++n) {
        TipoUnidad* tipo = tipoDefensa(n);
        if (!tipo) {
            stage.reportFailure("no defender kind " + std::to_string(n));
            continue;
        }
        auto boton = std::make_shared<BotonAgregar>();
        boton->n = n;
        boton->nombre = "D" + std::to_string(n);
        boton->costo = tipo->costo;
        boton->enfriamiento = tipo->enfriamiento;

        const float izquierda = boton->izquierda();
        boton->imagen = display.newImageRect(
            dgSuper.get(), "images/D" + std::to_string(n) + "Boton.png", anchoBoton, altoBoton);
        boton->imagen->setAnchor(0, 1);
        boton->imagen->x = izquierda;
        boton->imagen->y = 320 + m;

        const std::string habilidad{nombreHabilidad(tipo->habilidad)};
        boton->imgHabilidad = display.newImageRect(
            dgSuper.get(), "images/habilidades/enBotones/" + habilidad + "17.png", 17, 17);
        boton->imgHabilidad->setAnchor(0, 0);
        // 26 to the right of the button's left edge, so that 17 of width ends flush with its right
        // edge: for n = 2 the button spans 54 to 97 and the icon 80 to 97.
        boton->imgHabilidad->x = 33.0f + 47.0f * static_cast<float>(n - 1);
        boton->imgHabilidad->y = 267 + m;
        boton->imgHabilidad->alpha = 0.7f;

        // The flash swells about the button's middle.
        boton->overlay = display.newRect(dgSuper.get(), izquierda + anchoBoton / 2,
                                         320 + m - altoBoton / 2, anchoBoton, altoBoton);
        boton->overlay->color = blanco;
        boton->overlay->blendMode = engine::BlendMode::add;
        boton->overlay->alpha = 0;

        // A plain pointer, because the button owns the picture that holds this handler: a shared
        // pointer captured here would keep the two alive in a circle. Moving the shared pointer
        // into its slot below does not move the button itself.
        BotonAgregar* b = boton.get();
        boton->imagen->onTouch = [this, b](const engine::TouchEvent& e) {
            return listenerBotonesAgregarDefensas(*b, e);
        };
        botonesAgregar[static_cast<std::size_t>(n - 1)] = std::move(boton);
    }
}

bool Modulo::listenerBotonesAgregarDefensas(BotonAgregar& boton, const engine::TouchEvent& e) {
    if (enJuego(estado) && e.phase == engine::TouchPhase::began && adn >= boton.costo &&
        boton.activo) {
        switchBoton(boton);
    }
    // Every touch on a button stops here, so none reaches the lanes or the scroll.
    return true;
}

// Toggles the selection, keeping one kind selected at most. With D1 selected, a tap on D3 first
// clears D1 and removes its lane handler, since otherwise one lift on a lane would place both; a
// second tap on D3 clears D3.
void Modulo::switchBoton(BotonAgregar& boton) {
    if (defensaQueSeEstaAgregando != "ninguno" && defensaQueSeEstaAgregando != boton.nombre) {
        for (const auto& otro : botonesAgregar) {
            if (otro && otro->nombre == defensaQueSeEstaAgregando) {
                otro->imagen->color = blanco;
                otro->presionado = false;
                otro->agregarNuevo.remove();
            }
        }
    }
    if (!boton.presionado) {
        // While this is true moverPantalla returns at once, so the finger that looks for a lane
        // does not scroll the field.
        seleccionandoLinea = true;
        boton.imagen->color = {0, 255, 0, 255};
        boton.presionado = true;
        const int n = boton.n;
        boton.agregarNuevo = stage.onTouch(
            alcance_, [this, n](const engine::TouchEvent& e) { return agregarNuevoD(n, e); });
        defensaQueSeEstaAgregando = boton.nombre;
    } else {
        seleccionandoLinea = false;
        boton.imagen->color = blanco;
        boton.presionado = false;
        boton.agregarNuevo.remove();
        defensaQueSeEstaAgregando = "ninguno";
    }
}

// Gives the lane under a height, 1 to `lineas`, or 0 outside the lanes. The top edge is outside
// and the bottom edge inside, so a border belongs to the lane above it: exactly one lane height
// down is lane 1, and 1.2 heights down rounds up to lane 2.
int Modulo::lineaEnAltura(float yContenido) const {
    const float h = yContenido - margen();
    if (!(h > topeLineas && h <= fondoLineas)) {
        return 0;
    }
    return std::clamp(static_cast<int>(std::ceil((h - topeLineas) / altoLinea)), 1, lineas);
}

bool Modulo::agregarNuevoD(int n, const engine::TouchEvent& e) {
    // Outside play nothing happens, and the kind stays selected for after the pause.
    if (!enJuego(estado)) {
        return false;
    }
    const int linea = lineaEnAltura(e.y);
    // Lifting outside the lanes places nothing and spends nothing; the kind stays selected for
    // another try.
    if (linea == 0) {
        lineaSeleccion->alpha = 0;
        return false;
    }
    if (e.phase != engine::TouchPhase::ended) {
        lineaSeleccion->alpha = 0.6f;
        // Puts back the margin that lineaEnAltura took off: lane 3 starts two lane heights below
        // the top of the lanes.
        lineaSeleccion->y = topeLineas + altoLinea * static_cast<float>(linea - 1) + margen();
        return false;
    }
    lineaSeleccion->alpha = 0;

    BotonAgregar* boton = botonesAgregar[static_cast<std::size_t>(n - 1)].get();
    TipoUnidad* tipo = tipoDefensa(n);
    if (!boton || !tipo) {
        return false;
    }
    shell.sfx.efecto(Sonido::click);
    UnidadPtr unidad = tipo->nuevo(*this, linea);
    _defensas[static_cast<std::size_t>(linea - 1)].push_back(unidad);
    insertarInstanciaEnLinea(*unidad, linea);
    empezarEnfriamiento(*boton);
    ++cuantasUnidades;
    // The DNA was tested when the kind was selected.
    adn -= boton->costo;
    // The kind is still selected while its own lane handler runs, so this toggle always deselects
    // it here. The next unit needs a new selection.
    switchBoton(*boton);
    actualizarDisplayAdn();
    return false;
}

// ---- Cooldowns ---------------------------------------------------------------------------------

void Modulo::empezarEnfriamiento(BotonAgregar& boton) {
    // Two clocks start together. The tween shrinks the cover, and its end frees the button; the
    // countdown only records the time left, so that a held cooldown can be restarted. The
    // countdown reaching zero ends nothing.
    boton.activo = false;
    // The cover darkens the button, its icon and its flash, and shrinks upwards about its top
    // edge, so that it uncovers the button from the bottom.
    boton.blackness = stage.display.newRect(dgSuper.get(), 0, 0, anchoBoton, altoBoton);
    boton.blackness->setAnchor(0, 0);
    boton.blackness->x = boton.izquierda();
    boton.blackness->y = 267 + margen();
    boton.blackness->color = {0, 0, 0, 200};
    boton.nuevoEnfriamiento = boton.enfriamiento;
    BotonAgregar* b = &boton;
    boton.transitionEnfriamiento =
        stage.tween(boton.blackness, boton.enfriamiento, hacia().yScale(0.0001f),
                    alTerminar([this, b] { finEnfriamiento(*b); }));
    // The countdown is tied to the cover, so the cover must exist before this call.
    empezarCuentaAtras(boton);
    boton.corriendo = true;
}

void Modulo::empezarCuentaAtras(BotonAgregar& boton) {
    BotonAgregar* b = &boton;
    boton.timerEnfriamiento = stage.timer(*boton.blackness, 100, 0, [b] { pasoCuentaAtras(*b); });
}

// Ends the cooldown only. Whether the button looks bright or dim depends on the DNA, which
// actualizaBloqueoDeBotones handles apart from `activo`.
void Modulo::finEnfriamiento(BotonAgregar& boton) {
    boton.activo = true;
    boton.corriendo = false;
    boton.timerEnfriamiento.cancel();
    if (boton.blackness) {
        boton.blackness->removeSelf();
        boton.blackness.reset();
    }
}

void Modulo::cancelarTimersBlackness() {
    for (const auto& boton : botonesAgregar) {
        if (boton && boton->corriendo) {
            // Touches come before the frame's timers, so a pause can fall on the frame on which
            // a step is due before that step has run: it is counted now, and the next step
            // starts afresh, so that the hold keeps less than one step.
            if (boton->blackness && boton->timerEnfriamiento.alive() &&
                !boton->timerEnfriamiento.paused() && boton->timerEnfriamiento.remaining() <= 0) {
                boton->timerEnfriamiento.cancel();
                pasoCuentaAtras(*boton);
                empezarCuentaAtras(*boton);
            }
            // The countdown is paused and keeps its part of a step, but the tween is dropped:
            // reanudarTimersBlackness makes a new one from the time left. `corriendo` stays true,
            // which is how that method finds the buttons to restart.
            boton->timerEnfriamiento.pause();
            boton->transitionEnfriamiento.cancel();
        }
    }
}

void Modulo::reanudarTimersBlackness() {
    for (const auto& boton : botonesAgregar) {
        if (boton && boton->corriendo && boton->blackness) {
            BotonAgregar* b = boton.get();
            boton->timerEnfriamiento.resume();
            boton->transitionEnfriamiento =
                stage.tween(boton->blackness, boton->nuevoEnfriamiento, hacia().yScale(0.0001f),
                            alTerminar([this, b] { finEnfriamiento(*b); }));
        }
    }
}

// ---- Affordability -----------------------------------------------------------------------------

void Modulo::actualizaBloqueoDeBotones() {
    for (const auto& boton : botonesAgregar) {
        if (!boton) {
            continue;
        }
        if (adn >= boton->costo) {
            // `comprable` remembers the last frame, so the flash and the sound come once per
            // crossing: at a price of 50, DNA going 45, 50, 55 rings at 50 only. Falling below the
            // price arms it again.
            if (!boton->comprable) {
                boton->comprable = true;
                boton->imagen->alpha = 1;
                boton->imgHabilidad->alpha = 0.7f;
                shell.sfx.efecto(Sonido::ding);
                // Held weakly, so the tween's ending does nothing if the flash is already gone.
                // Otherwise it returns the flash to hidden and full size, ready for the next
                // crossing.
                std::weak_ptr<engine::Shape> destello = boton->overlay;
                stage.tween(boton->overlay, 100, hacia().escala(1.05f).alpha(0.3f),
                            curva(engine::Easing::outExpo, [destello] {
                                if (auto d = destello.lock()) {
                                    d->alpha = 0;
                                    d->setScale(1);
                                }
                            }));
            }
        } else {
            // Set on every frame without testing for a change, because a new button starts bright
            // with `comprable` already false and must still be dimmed.
            boton->imagen->alpha = 0.5f;
            boton->imgHabilidad->alpha = 0.3f;
            boton->comprable = false;
        }
    }
}

// ---- Holding the battle for a pause ------------------------------------------------------------

void Modulo::detenerBatalla() {
    // Whatever is held here must be released in continuarBatalla, which mirrors these steps; a
    // clock added to one and not the other would run through the pause or never start again.
    timerAdn.pause();
    for (auto& timer : timersVirus) {
        timer.pause();
    }
    porCadaUnidad([](Unidad& u) {
        if (u.sprite) {
            u.sprite->pause();
        }
        if (u.estadoAlterado != EstadoAlterado::ninguno) {
            u.timerEstadoAlterado.pause();
        }
    });
    cancelarTimersBlackness();
}

void Modulo::continuarBatalla() {
    timerAdn.resume();
    for (auto& timer : timersVirus) {
        timer.resume();
    }
    porCadaUnidad([](Unidad& u) {
        if (u.sprite) {
            u.sprite->play();
        }
        // The same test as in detenerBatalla: a unit's altered-state timer is touched only while
        // such a state is on.
        if (u.estadoAlterado != EstadoAlterado::ninguno) {
            u.timerEstadoAlterado.resume();
        }
    });
    reanudarTimersBlackness();
}

} // namespace quenbrill
