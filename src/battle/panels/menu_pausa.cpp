/*
 * Freezes a battle under a pause menu and brings it back. pausar() keeps the battle's state, stops
 * it and builds the menu; reanudar() restores the state, zooms the menu out and adds the paused
 * time to the battle's clock. The confirmations and the options panel share one slot,
 * dgConfirmacionReiniciar_, and close through cancelaReiniciar(). banderas.estadoBack names the
 * back action for the current stage and estadoEspera is raised while something closes, so a change
 * to either path has to keep both flags in step.
 */
#include "battle/panels/menu_pausa.h"

#include "battle/animar.h"
#include "battle/modulo.h"
#include "battle/panels/comun.h"
#include "shell/shell.h"

namespace quenbrill {

using namespace paneles;

void MenuPausa::pausar() {
    auto& shell = modulo_.shell;
    modulo_.pauso = true;
    shell.sfx.efecto(Sonido::ui);
    // Only a battle in play, or one waiting for its defences to finish, can be paused. A request
    // made while already paused stops here, so estadoAnterior never takes the value pausa and no
    // second menu is built over the first.
    if (modulo_.estado != EstadoBatalla::jugando &&
        modulo_.estado != EstadoBatalla::esperandoQueDefensasTerminen) {
        return;
    }
    // Once the end of the battle has begun a results panel is on its way: no menu opens under it.
    if (modulo_.finEnCurso()) {
        return;
    }
    // Two states can lead here, so the one found is kept: a battle paused in
    // esperandoQueDefensasTerminen goes back to waiting, not to jugando.
    modulo_.estadoAnterior = modulo_.estado;
    modulo_.estado = EstadoBatalla::pausa;
    if (shell.global.publicidad) {
        shell.mostrarPublicidad(TipoPublicidad::bannerArriba);
    }
    modulo_.detenerBatalla();
    mostrarMenu();
    modulo_.tiempoPausaInicial = modulo_.stage.now();
}

void MenuPausa::mostrarMenu() {
    auto& shell = modulo_.shell;
    modulo_.activarBotonPausa(false);

    dgMenuPausa_ = grupoCentrado(modulo_);
    atenuador(modulo_, *dgMenuPausa_, 200.0f / 255.0f);
    marco(modulo_, *dgMenuPausa_);
    dgBotonesPausa_ = modulo_.stage.display.newGroup(dgMenuPausa_.get());

    // The buttons keep to the left, 50 apart from -76 to 74. The goals box begins at x -10, so a
    // wider button or a larger x would run into it.
    constexpr float x = -88;
    botonContinuar_ = boton(modulo_, *dgBotonesPausa_, "Continuar", x, -76, [this] { reanudar(); });
    botonReiniciar_ = boton(modulo_, *dgBotonesPausa_, "Reiniciar", x, -26,
                            [this] { mostrarMensajeDeConfirmacion(Confirmacion::reiniciar); });
    botonOpciones_ =
        boton(modulo_, *dgBotonesPausa_, "Opciones", x, 24, [this] { mostrarOpciones(); });
    botonMenu_ = boton(modulo_, *dgBotonesPausa_, "Menú", x, 74,
                       [this] { mostrarMensajeDeConfirmacion(Confirmacion::home); });
    // The buttons stay dead until the zoom ends, so a touch on the half-open menu can neither
    // resume the battle nor bring a panel over it.
    activarBotones(false);
    cajaDeMetas(*dgBotonesPausa_);

    // The opening is guarded by estadoBack, which stays pausarJuego until the zoom ends: a back
    // press meanwhile asks for a pause again, which only sounds. The end of the zoom still
    // clears estadoEspera, for a pause taken while an earlier menu was closing.
    auto menu = dgMenuPausa_;
    // The callback holds its own copy of the group. If this menu was closed or replaced before its
    // zoom ended, the copy no longer matches dgMenuPausa_, and the buttons and flags are left to
    // whichever menu is current.
    entrarConZoom(modulo_, menu, [this, &shell, menu] {
        if (menu != dgMenuPausa_) {
            return;
        }
        activarBotones(true);
        shell.banderas.estadoEspera = false;
        shell.banderas.estadoBack = "reanudarJuego";
    });
}

// The level's three star goals, and how the battle stands against each: a tick where the star is
// already held, else the goal against the present value.
void MenuPausa::cajaDeMetas(engine::Group& grupo) {
    auto& shell = modulo_.shell;
    auto& display = modulo_.stage.display;
    const auto& registro = shell.global.mundoGuardado(modulo_.mundo).nivel(modulo_.nivel);

    // The box runs from x -10 to 166 and from y -104 to 92. Rectangles are placed by their middle,
    // hence arriba + alto / 2, which gives -6.
    constexpr float cx = 78, ancho = 176, arriba = -104, alto = 196;
    auto fondo = display.newRect(&grupo, cx, arriba + alto / 2, ancho, alto);
    fondo->color = {0, 0, 0, 255};
    fondo->alpha = 150.0f / 255.0f;

    engine::TextOptions titulo;
    titulo.text = shell.textoMulti("Nivel") + " " + std::to_string(modulo_.mundo) + " - " +
                  std::to_string(modulo_.nivel);
    titulo.font = "Ubahn";
    titulo.fontSize = 19;
    auto t = display.newEmbossedText(&grupo, titulo);
    t->x = cx;
    t->y = arriba + 20;

    const std::string vida = std::to_string(porcentajeVida(modulo_)) + "% / " +
                             std::to_string(modulo_.ganoValorVida) + "%";
    const std::string unidades = std::to_string(modulo_.cuantasUnidades) + " / " +
                                 std::to_string(modulo_.ganoValorSoldados) + " " +
                                 shell.textoMulti("unidades");
    // The first star is the win itself, so it is read from yaLoPaso and not from estrellas. It has
    // no numeric goal: its empty meta is what sends the loop below to metaCompletarNivel().
    const struct {
        const char* estrella;
        bool tiene;
        std::string meta;
    } filas[] = {
        {"images/estrella1Niveles.png", registro.yaLoPaso, {}},
        {"images/estrella2Niveles.png", registro.estrellas[1], vida},
        {"images/estrella3Niveles.png", registro.estrellas[2], unidades},
    };
    // The three rows land at y -42, 4 and 50.
    float y = arriba + 62;
    for (const auto& f : filas) {
        // The star pictures hold a star small enough for the level grids' buttons; drawn at
        // their own size, as on the goals panel, it stands beside the tick at a like size.
        auto estrella = display.newImageRect(&grupo, f.estrella, 47, 45);
        estrella->x = cx - ancho / 2 + 26;
        estrella->y = y;
        if (f.tiene) {
            auto paloma = display.newImageRect(&grupo, "images/presentacionPaloma.png", 34, 30);
            paloma->x = cx + 22;
            paloma->y = y;
        } else if (f.meta.empty()) {
            metaCompletarNivel(modulo_, grupo, cx - ancho / 2 + 50, y);
        } else {
            engine::TextOptions meta;
            meta.text = f.meta;
            meta.font = "Ubahn";
            meta.fontSize = 14;
            // The text starts at x 40 and may take 114, so it ends at 154, 12 short of the box's
            // right edge.
            meta.width = ancho - 62;
            meta.align = engine::TextAlign::left;
            auto texto = display.newText(&grupo, meta);
            texto->setAnchor(0, 0.5f);
            texto->x = cx - ancho / 2 + 50;
            texto->y = y;
        }
        y += 46;
    }
}

// Switches the four menu buttons together. Each pointer is tested because destruir() leaves them
// empty.
void MenuPausa::activarBotones(bool activos) {
    for (auto* b : {&botonContinuar_, &botonReiniciar_, &botonOpciones_, &botonMenu_}) {
        if (*b) {
            (*b)->setEnabled(activos);
        }
    }
}

// A confirmation or the options panel comes in over the menu, whose buttons and goals fade out.
void MenuPausa::abrirPanel(const engine::GroupPtr& panel) {
    // Starting from 0 lets the panel fade in. Only dgBotonesPausa_ fades out: the dimmer and the
    // frame belong to dgMenuPausa_ itself and stay as the background of the new panel.
    panel->alpha = 0;
    modulo_.stage.tween(panel, tiempoPanel, hacia().alpha(1), curva(engine::Easing::outExpo));
    modulo_.stage.tween(dgBotonesPausa_, tiempoPanel, hacia().alpha(0),
                        curva(engine::Easing::outExpo));
}

// Asks before a restart or a leave. The menu buttons go off first, as they remain in place beneath
// the panel while their group fades.
void MenuPausa::mostrarMensajeDeConfirmacion(Confirmacion tipo) {
    auto& shell = modulo_.shell;
    shell.banderas.estadoBack = "cancelarSalir";
    activarBotones(false);

    dgConfirmacionReiniciar_ = grupoCentrado(modulo_);
    auto& panel = *dgConfirmacionReiniciar_;
    engine::TextOptions mensaje;
    mensaje.text =
        shell.textoMulti(tipo == Confirmacion::reiniciar ? "ConfirmaReiniciar" : "ConfirmaIrAMenu");
    mensaje.font = "Ubahn";
    mensaje.fontSize = 19;
    mensaje.width = 350;
    mensaje.align = engine::TextAlign::center;
    auto texto = modulo_.stage.display.newText(&panel, mensaje);
    texto->y = -30;

    botonConfirmacionAceptar_ = boton(modulo_, panel, "Aceptar", -78, 72, [this, tipo] {
        auto& shell = modulo_.shell;
        // Both answers are switched off before the scene changes, so a second touch cannot ask for
        // another change or cancel the one under way.
        botonConfirmacionAceptar_->setEnabled(false);
        botonConfirmacionCancelar_->setEnabled(false);
        const std::string mundo = std::to_string(shell.global.mundo);
        if (tipo == Confirmacion::reiniciar) {
            // With global.mundo 2 and level 7, "anterior" becomes "escenaLP2" and "siguiente"
            // becomes "nivel2-7".
            engine::SceneParams params;
            params.set("anterior", "escenaLP" + mundo);
            params.set("siguiente", "nivel" + mundo + "-" + std::to_string(modulo_.nivel));
            params.set("vinoDeModulo", "true");
            shell.cambiarEscena("escenaMejoras", engine::Transition::fade, params);
        } else {
            if (shell.global.publicidad) {
                shell.ocultarPublicidad();
            }
            shell.cambiarEscena("escenaHome");
        }
    });
    botonConfirmacionCancelar_ =
        boton(modulo_, panel, "Cancelar", 78, 72, [this] { cancelaReiniciar(); });
    abrirPanel(dgConfirmacionReiniciar_);
}

// Builds one switch: a bar to touch, a box and a tick over it. alTocar flips the setting and
// returns its new value, so the tick shows what the setting became and the row keeps no state of
// its own.
engine::GroupPtr MenuPausa::filaInterruptor(engine::Group& panel, float y, bool encendido,
                                            std::string_view entrada,
                                            std::function<bool()> alTocar) {
    auto& display = modulo_.stage.display;
    auto fila = display.newGroup(&panel);
    fila->y = y;
    auto barra = display.newRect(fila.get(), 0, 0, 200, 30);
    barra->color = {0, 0, 0, 255};
    barra->alpha = 100.0f / 255.0f;
    auto caja = display.newImageRect(fila.get(), "images/checkBox.png", 24, 24);
    // The bar is 200 wide, so its left edge is at -100; the 24-wide box covers -97 to -73.
    caja->x = -100 + 15;
    auto paloma = display.newImageRect(fila.get(), "images/checkBoxPaloma.png", 24, 24);
    paloma->x = caja->x;
    paloma->alpha = encendido ? 1 : 0;
    texto(modulo_, *fila, modulo_.shell.textoMulti(entrada), 0, 0, 17);
    barra->onTouch = [paloma, alTocar = std::move(alTocar)](const engine::TouchEvent& e) {
        // Only the start of a touch flips the setting; reacting to the later phases too would flip
        // it again within the same press.
        if (e.phase == engine::TouchPhase::began) {
            paloma->alpha = alTocar() ? 1 : 0;
        }
        return true;
    };
    return fila;
}

void MenuPausa::mostrarOpciones() {
    auto& shell = modulo_.shell;
    shell.banderas.estadoBack = "cancelarSalir";
    dgConfirmacionReiniciar_ = grupoCentrado(modulo_);
    auto& panel = *dgConfirmacionReiniciar_;

    filaInterruptor(panel, -24, shell.preferencias.musica, "musica", [this, &shell] {
        // The preference is flipped first because switchMusica() reads it to decide what to do.
        shell.preferencias.musica = !shell.preferencias.musica;
        switchMusica();
        shell.guardarPreferencias();
        shell.sfx.efecto(Sonido::clickGui);
        return shell.preferencias.musica;
    });
    filaInterruptor(panel, 18, shell.preferencias.fx, "fx", [&shell] {
        shell.preferencias.fx = !shell.preferencias.fx;
        shell.guardarPreferencias();
        // Played under the new setting: switching effects off makes no click.
        shell.sfx.efecto(Sonido::clickGui);
        return shell.preferencias.fx;
    });

    activarBotones(false);
    engine::TextOptions titulo;
    titulo.text = shell.textoMulti("Opciones");
    titulo.font = shell.fuenteTitulos();
    titulo.fontSize = 24;
    auto t = modulo_.stage.display.newEmbossedText(&panel, titulo);
    t->y = -74;
    // Each switch has already applied and saved its change, so "Aceptar" merely closes. There is
    // no cancel button, and the pointer is emptied to keep one from an earlier confirmation out of
    // cancelaReiniciar().
    botonConfirmacionAceptar_ =
        boton(modulo_, panel, "Aceptar", 0, 72, [this] { cancelaReiniciar(); });
    botonConfirmacionCancelar_.reset();
    abrirPanel(dgConfirmacionReiniciar_);
}

void MenuPausa::switchMusica() {
    if (modulo_.shell.preferencias.musica) {
        modulo_.quitarMute();
    } else {
        modulo_.shell.sfx.quitarMusica();
    }
}

// Closes whichever panel is in the shared slot, confirmation or options, and fades the menu back
// in. Without an open panel it does nothing.
void MenuPausa::cancelaReiniciar() {
    auto& shell = modulo_.shell;
    if (!dgConfirmacionReiniciar_) {
        return;
    }
    shell.banderas.estadoBack = "reanudarJuego";
    shell.banderas.estadoEspera = true;
    if (botonConfirmacionAceptar_) {
        botonConfirmacionAceptar_->setEnabled(false);
    }
    if (botonConfirmacionCancelar_) {
        botonConfirmacionCancelar_->setEnabled(false);
    }
    // The slot is emptied at once, so a second call during the fade returns early. The local copy
    // keeps the group for the animation, whose end removes it.
    auto panel = dgConfirmacionReiniciar_;
    dgConfirmacionReiniciar_.reset();
    botonConfirmacionAceptar_.reset();
    botonConfirmacionCancelar_.reset();
    if (dgBotonesPausa_) {
        modulo_.stage.tween(dgBotonesPausa_, tiempoPanel, hacia().alpha(1),
                            curva(engine::Easing::outExpo));
    }
    modulo_.stage.tween(panel, tiempoPanel, hacia().alpha(0),
                        curva(engine::Easing::outExpo, [this, &shell, panel] {
                            // The menu takes touches again only when the panel has gone; until
                            // then estadoEspera stays raised.
                            activarBotones(true);
                            shell.banderas.estadoEspera = false;
                            panel->removeSelf();
                        }));
}

// Does nothing unless the battle is paused with a menu in place, so a repeated call during the
// closing zoom cannot restart the battle or count the pause twice.
void MenuPausa::reanudar() {
    auto& shell = modulo_.shell;
    if (modulo_.estado != EstadoBatalla::pausa || !dgMenuPausa_) {
        return;
    }
    shell.banderas.estadoBack = "pausarJuego";
    shell.banderas.estadoEspera = true;
    if (shell.global.publicidad) {
        shell.ocultarPublicidad();
    }
    // The battle runs on at once, while the menu is still zooming out. That is why another pause
    // can be taken before the closing ends.
    modulo_.estado = modulo_.estadoAnterior;
    modulo_.continuarBatalla();

    // The closing removes only the menu it closes: a pause taken during it opens a fresh one.
    auto menu = dgMenuPausa_;
    salirConZoom(modulo_, menu, [this, &shell, menu] {
        menu->removeSelf();
        // If a new menu has taken the slot, pauso, the pause button and estadoEspera are its
        // concern: clearing them here would undo part of the new pause.
        if (menu == dgMenuPausa_) {
            dgMenuPausa_.reset();
            dgBotonesPausa_.reset();
            modulo_.pauso = false;
            modulo_.activarBotonPausa(true);
            shell.banderas.estadoEspera = false;
        }
    });
    activarBotones(false);
    // Moves the clock on by the length of the pause: paused at 12000 and resumed at 15000,
    // tiempoAnterior grows by 3000.
    modulo_.tiempoAnterior += modulo_.stage.now() - modulo_.tiempoPausaInicial;
}

// Takes down whatever is open, without animation. Pointers are tested and then emptied, so it can
// run with no menu built, or twice.
void MenuPausa::destruir() {
    for (auto* g : {&dgConfirmacionReiniciar_, &dgMenuPausa_}) {
        if (*g) {
            (*g)->removeSelf();
            g->reset();
        }
    }
    dgBotonesPausa_.reset();
    botonContinuar_.reset();
    botonReiniciar_.reset();
    botonOpciones_.reset();
    botonMenu_.reset();
    botonConfirmacionAceptar_.reset();
    botonConfirmacionCancelar_.reset();
    alcance_.clear();
}

} // namespace quenbrill
