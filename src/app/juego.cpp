#include "app/juego.h"

#include "battle/modulo.h"
#include "battle/tablas.h"
#include "levels/escena_nivel.h"
#include "screens/back_hardware.h"
#include "screens/escena_home.h"
#include "screens/escena_splash.h"
#include "screens/registro_menus.h"
#include "shell/shell.h"

namespace quenbrill {

Juego::Juego(engine::Stage& stage, OpcionesJuego opciones) : stage_(stage) {
    // The flavour, the texts and the static data come first; then the preferences, so that the
    // splash speaks the player's language.
    stage_.random.seed(opciones.semilla);
    shell_ =
        std::make_unique<Shell>(stage_, opciones.compi, Ajustes::cargar(opciones.carpetaAssets));
    stage_.onSystem(alcance_, [this](engine::SystemEvent evento) {
        if (evento == engine::SystemEvent::suspend)
            suspender();
    });
    shell_->cargarPreferencias();

    GanchosDeCarga ganchos{.cargarModulo = [this] { cargarModulo(); },
                           .backHardware = [this] { atras(); }};
    stage_.scenes.add("escenaSplash",
                      [this, ganchos] { return std::make_unique<EscenaSplash>(*shell_, ganchos); });
    stage_.scenes.add("escenaHome", [this] { return std::make_unique<EscenaHome>(*shell_); });
    stage_.scenes.gotoScene("escenaSplash", engine::Transition::fade, 200,
                            {{"anterior", "escenaHome"}});
}

Juego::~Juego() {
    // The screens and listeners hold references into the shell and the battle: let them go first.
    stage_.scenes.shutdown();
    alcance_.clear();
}

void Juego::cargarModulo() {
    TablasDeTipos tablas;
    tablas.defensas = tiposDefensa();
    tablas.virus = tiposVirus();
    modulo_ = std::make_unique<Modulo>(*shell_, std::move(tablas));
    Shell& shell = *shell_;
    Modulo& modulo = *modulo_;
    engine::Scenes& escenas = stage_.scenes;
    // The screens beyond home all reach the battle module, so they are known from now on.
    registrarMenus(escenas, shell, modulo);
    registrarNiveles(escenas, shell, modulo);
}

void Juego::atras() {
    AccionesDeBatalla batalla;
    if (modulo_) {
        batalla.pausar = [this] { modulo_->pausar(); };
        batalla.reanudar = [this] { modulo_->reanudar(); };
        batalla.cancelaReiniciar = [this] { modulo_->cancelaReiniciar(); };
    }
    backHardware(*shell_, batalla);
}

void Juego::suspender() {
    // Only a battle in play pauses; before the start-up loading there is no battle at all.
    if (!modulo_)
        return;
    if (modulo_->estado == EstadoBatalla::jugando ||
        modulo_->estado == EstadoBatalla::esperandoQueDefensasTerminen)
        modulo_->pausar();
}

} // namespace quenbrill
