#include "app/juego.h"

#include "screens/back_hardware.h"
#include "screens/escena_home.h"
#include "screens/escena_splash.h"
#include "shell/shell.h"

#if __has_include("battle/modulo.h") && __has_include("battle/tablas.h")
#include "battle/modulo.h"
#include "battle/tablas.h"
#define QUENBRILL_CON_BATALLA 1
#endif
#if __has_include("levels/escena_nivel.h")
#include "levels/escena_nivel.h"
#define QUENBRILL_CON_NIVELES 1
#endif
#if __has_include("screens/escena_levels.h")
#include "screens/escena_levels.h"
#define QUENBRILL_CON_MUNDOS 1
#endif
#if __has_include("screens/escena_lp.h")
#include "screens/escena_lp.h"
#define QUENBRILL_CON_GRILLAS 1
#endif
#if __has_include("screens/mejoras/escena_mejoras.h")
#include "screens/mejoras/escena_mejoras.h"
#define QUENBRILL_CON_MEJORAS 1
#endif
#if __has_include("screens/escena_opciones.h")
#include "screens/escena_opciones.h"
#define QUENBRILL_CON_OPCIONES 1
#endif
#if __has_include("screens/escena_tutorial.h")
#include "screens/escena_tutorial.h"
#define QUENBRILL_CON_TUTORIAL 1
#endif
#include "screens/comunes.h"

namespace quenbrill {

Juego::Juego(engine::Stage& stage, OpcionesJuego opciones)
    : stage_(stage), estadoMenus_(std::make_unique<EstadoMenus>()) {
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
#ifdef QUENBRILL_CON_BATALLA
    TablasDeTipos tablas;
    tablas.defensas = tiposDefensa();
    tablas.virus = tiposVirus();
    modulo_ = std::make_unique<Modulo>(*shell_, std::move(tablas));
    Shell& shell = *shell_;
    Modulo& modulo = *modulo_;
    engine::Scenes& escenas = stage_.scenes;
    // The screens beyond home all reach the battle module, so they are known from now on.
#ifdef QUENBRILL_CON_MUNDOS
    escenas.add("escenaLevels", [&shell, &modulo, this] {
        return std::make_unique<EscenaLevels>(shell, modulo, *estadoMenus_);
    });
#endif
#ifdef QUENBRILL_CON_GRILLAS
    for (int mundo = 1; mundo <= 3; ++mundo) {
        escenas.add("escenaLP" + std::to_string(mundo), [&shell, &modulo, mundo] {
            return std::make_unique<EscenaLP>(shell, modulo, mundo);
        });
    }
#endif
#ifdef QUENBRILL_CON_MEJORAS
    escenas.add("escenaMejoras",
                [&shell, &modulo] { return std::make_unique<EscenaMejoras>(shell, modulo); });
#endif
#ifdef QUENBRILL_CON_OPCIONES
    escenas.add("escenaOpciones",
                [&shell, &modulo] { return std::make_unique<EscenaOpciones>(shell, modulo); });
#endif
#ifdef QUENBRILL_CON_TUTORIAL
    escenas.add("escenaTutorial",
                [&shell, &modulo] { return std::make_unique<EscenaTutorial>(shell, modulo); });
#endif
#ifdef QUENBRILL_CON_NIVELES
    registrarNiveles(escenas, shell, modulo);
#endif
#endif
}

void Juego::atras() {
    AccionesDeBatalla batalla;
#ifdef QUENBRILL_CON_BATALLA
    if (modulo_) {
        batalla.pausar = [this] { modulo_->pausar(); };
        batalla.reanudar = [this] { modulo_->reanudar(); };
        batalla.cancelaReiniciar = [this] { modulo_->cancelaReiniciar(); };
    }
#endif
    backHardware(*shell_, batalla);
}

void Juego::suspender() {
#ifdef QUENBRILL_CON_BATALLA
    // Only a battle in play pauses; before the start-up loading there is no battle at all.
    if (!modulo_)
        return;
    if (modulo_->estado == EstadoBatalla::jugando ||
        modulo_->estado == EstadoBatalla::esperandoQueDefensasTerminen)
        modulo_->pausar();
#endif
}

} // namespace quenbrill
