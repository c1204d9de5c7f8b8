#pragma once

#include "engine/stage.h"

namespace quenbrill {

class Modulo;

// The pause menu: four buttons beside the level's goals box, with a confirmation before a
// restart or a leave and a panel of music and effects switches. Pausing freezes the battle where
// it stands; resuming undoes every part of the freeze and moves the level's spawn clock on by
// the time the pause lasted.
class MenuPausa {
public:
    explicit MenuPausa(Modulo& modulo) : modulo_(modulo) {}

    void pausar();
    void reanudar();
    void cancelaReiniciar();
    void destruir();

    // What the tests and tools look at.
    const engine::GroupPtr& dgMenuPausa() const { return dgMenuPausa_; }
    const engine::GroupPtr& dgConfirmacionReiniciar() const { return dgConfirmacionReiniciar_; }

private:
    enum class Confirmacion { reiniciar, home };
    void mostrarMenu();
    void mostrarMensajeDeConfirmacion(Confirmacion tipo);
    void mostrarOpciones();
    void switchMusica();
    void cajaDeMetas(engine::Group& grupo);
    void activarBotones(bool activos);
    void abrirPanel(const engine::GroupPtr& panel);
    engine::GroupPtr filaInterruptor(engine::Group& panel, float y, bool encendido,
                                     std::string_view entrada, std::function<bool()> alTocar);

    Modulo& modulo_;
    engine::Scope alcance_;
    engine::GroupPtr dgMenuPausa_;
    engine::GroupPtr dgBotonesPausa_;
    engine::ButtonPtr botonContinuar_, botonReiniciar_, botonOpciones_, botonMenu_;
    engine::GroupPtr dgConfirmacionReiniciar_;
    engine::ButtonPtr botonConfirmacionAceptar_, botonConfirmacionCancelar_;
};

} // namespace quenbrill
