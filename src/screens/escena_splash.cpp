/*
 * Shows a logo and a loading text, then loads everything from a one-shot timer and moves on to
 * home. The work waits for the timer so that the screen has time to appear before cargarTodo keeps
 * the callback busy.
 */
#include "screens/escena_splash.h"

#include "shell/traducciones.h"

namespace quenbrill {

namespace {
constexpr double esperaAntesDeCargar = 500;
} // namespace

void EscenaSplash::create(const engine::SceneParams&) {
    engine::Stage& stage = shell_.stage;
    const engine::ScreenMetrics& pantalla = stage.screen();
    const float cx = pantalla.centerX(), cy = pantalla.centerY();

    // White to the edges of any screen, letterbox included.
    auto fondo = stage.display.newRect(&view(), cx, cy, 800, 800);
    fondo->color = {255, 255, 255, 255};

    auto logo = stage.display.newImageRect(&view(), "images/logoOrvandel.png", 236, 81);
    logo->x = cx;
    logo->y = cy;

    engine::TextOptions opciones;
    opciones.text = txtCargando(shell_.idioma());
    opciones.font = shell_.fuenteTitulos();
    opciones.fontSize = 16;
    opciones.color = {53, 71, 110, 255};
    auto cargando = stage.display.newText(&view(), opciones);
    cargando->setAnchor(0.5f, 0);
    cargando->x = cx;
    // The text is anchored at its top edge, so it begins 14 below the logo: half of 81 plus 14
    // puts it at cy + 54.5.
    cargando->y = logo->y + 81.0f / 2 + 14;
}

void EscenaSplash::enter() {
    shell_.stage.timer(*this, esperaAntesDeCargar, 1, [this] {
        Shell& shell = shell_;
        shell.cargarTodo(ganchos_);
        // The calls run in sequence inside one callback, so home is requested only after both
        // loading calls have returned.
        shell.sfx.cargar();
        // The back key means nothing until home has entered.
        shell.banderas.estadoBack = "nada";
        shell.stage.scenes.removeOthers();
        shell.stage.scenes.gotoScene("escenaHome", engine::Transition::crossFade);
    });
}

} // namespace quenbrill
