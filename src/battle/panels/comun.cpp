/*
 * Builds the pieces the battle's panels are put together from, and moves them. The builders hang
 * display objects on a group the caller passes and place them relative to its origin, which for a
 * panel is the middle of the screen. The zooms, the falling rows and the count-up then hand their
 * work to the stage's tweens and timers, so they return at once and report the end through a
 * callback. Nothing is stored here between calls; the caller keeps what it is given.
 */
#include "battle/panels/comun.h"

#include "battle/animar.h"
#include "battle/modulo.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace quenbrill::paneles {

engine::GroupPtr grupoCentrado(Modulo& modulo) {
    auto grupo = modulo.stage.display.newGroup(modulo.dgSuper.get());
    grupo->x = modulo.stage.screen().centerX();
    grupo->y = modulo.stage.screen().centerY();
    return grupo;
}

engine::ShapePtr atenuador(Modulo& modulo, engine::Group& grupo, float alpha) {
    const auto& pantalla = modulo.stage.screen();
    // Placed at 0, 0, so it covers the screen only in a group whose origin is the screen's middle;
    // the 2 extra units let it reach slightly past the edges.
    auto velo = modulo.stage.display.newRect(&grupo, 0, 0, pantalla.actualWidth + 2,
                                             pantalla.actualHeight + 2);
    velo->color = {0, 0, 0, 255};
    velo->alpha = alpha;
    velo->onTouch = [](const engine::TouchEvent&) { return true; };
    velo->onTap = [](const engine::TapEvent&) { return true; };
    return velo;
}

engine::ImagePtr marco(Modulo& modulo, engine::Group& grupo) {
    auto imagen = modulo.obtenerImagen("backMenu", &grupo);
    imagen->x = 0;
    imagen->y = 0;
    return imagen;
}

engine::ButtonPtr boton(Modulo& modulo, engine::Group& grupo, std::string_view entrada, float x,
                        float y, std::function<void()> alSoltar) {
    engine::ButtonOptions opciones;
    opciones.defaultFile = "images/boton.png";
    opciones.overFile = "images/botonOver.png";
    opciones.width = 132;
    opciones.height = 44;
    opciones.label = modulo.shell.textoMulti(entrada);
    opciones.font = "Ubahn";
    opciones.fontSize = 17;
    opciones.labelYOffset = -1;
    // The handler captures the shell and not the module, so it needs the shell to outlive the
    // button.
    Shell& shell = modulo.shell;
    opciones.onRelease = [&shell, alSoltar = std::move(alSoltar)] {
        shell.sfx.efecto(Sonido::clickGui);
        if (alSoltar) {
            alSoltar();
        }
    };
    auto b = modulo.stage.display.newButton(&grupo, std::move(opciones));
    b->x = x;
    b->y = y;
    return b;
}

engine::TextPtr texto(Modulo& modulo, engine::Group& grupo, const std::string& cadena, float x,
                      float y, float tamano, float anclaX) {
    engine::TextOptions opciones;
    opciones.text = cadena;
    opciones.font = "Ubahn";
    opciones.fontSize = tamano;
    auto t = modulo.stage.display.newText(&grupo, opciones);
    t->setAnchor(anclaX, 0.5f);
    t->x = x;
    t->y = y;
    return t;
}

engine::TextPtr metaCompletarNivel(Modulo& modulo, engine::Group& grupo, float x, float y) {
    engine::TextOptions opciones;
    opciones.text = modulo.shell.textoMulti("completaEsteNivel");
    // Unlike texto(), this sets a width, which is what makes the text wrap.
    opciones.font = "Ubahn";
    opciones.fontSize = 9.4f; // so that two lines keep within the box's 24
    opciones.width = 56;
    auto t = modulo.stage.display.newText(&grupo, opciones);
    t->setAnchor(0, 0.5f);
    t->x = x;
    t->y = y;
    return t;
}

void entrarConZoom(Modulo& modulo, const engine::GroupPtr& grupo,
                   std::function<void()> alTerminar) {
    // The start values must be set before the tween is made, since it only names the end values.
    grupo->setScale(5);
    grupo->alpha = 0;
    modulo.stage.tween(grupo, tiempoPanel, hacia().escala(1).alpha(1),
                       curva(engine::Easing::outExpo, std::move(alTerminar)));
}

// Only the look changes: the group stays in the display tree at alpha 0, so removing it is left to
// `alTerminar`.
void salirConZoom(Modulo& modulo, const engine::GroupPtr& grupo, std::function<void()> alTerminar) {
    modulo.stage.tween(grupo, tiempoPanel, hacia().escala(5).alpha(0),
                       curva(engine::Easing::outExpo, std::move(alTerminar)));
}

Fila fila(Modulo& modulo, engine::Group& padre, const std::string& icono, std::string_view entrada,
          float y) {
    auto& display = modulo.stage.display;
    Fila f;
    f.grupo = display.newGroup(&padre);
    f.grupo->y = y;
    auto imagen = display.newImageRect(f.grupo.get(), icono, 26, 26);
    // With a strip of 344 the icon's x is -172 + 22 = -150, and the label starts at -130.
    imagen->x = -anchoFranja / 2 + 22;
    texto(modulo, *f.grupo, modulo.shell.textoMulti(entrada), imagen->x + 20, 0, 17, 0);
    f.valor = texto(modulo, *f.grupo, "", 0, 0, 17, 0);
    f.grupo->isVisible = false;
    return f;
}

void caer(Modulo& modulo, const Fila& f) {
    // The current y is taken as the resting place: a row at 30 jumps to 10 and falls back to 30. A
    // second call during the fall would take a height on the way as the resting place.
    const float y = f.grupo->y;
    f.grupo->isVisible = true;
    f.grupo->alpha = 0;
    f.grupo->y = y - 20;
    modulo.stage.tween(f.grupo, tiempoPanel, hacia().y(y).alpha(1), curva(engine::Easing::outExpo));
}

void contar(Modulo& modulo, const engine::Scope& dueno, long long total, long long paso,
            double tickMs, std::function<void(long long)> mostrar,
            std::function<void()> alTerminar) {
    // Rounded up, so a total of 250 in steps of 100 takes 3 ticks, showing 100, 200 and 250. A
    // total of 0 still gets one tick, which shows 0 and runs `alTerminar`. `paso` must be above 0.
    const long long veces = std::max(1LL, (total + paso - 1) / paso);
    // Held by pointer so that the count lasts from tick to tick and is shared by copies of the
    // callback.
    auto valor = std::make_shared<long long>(0);
    modulo.stage.timer(
        dueno, tickMs, static_cast<int>(veces),
        [valor, total, paso, mostrar = std::move(mostrar), alTerminar = std::move(alTerminar)] {
            *valor += paso;
            if (*valor >= total) {
                *valor = total;
                mostrar(*valor);
                if (alTerminar) {
                    alTerminar();
                }
                return;
            }
            mostrar(*valor);
        });
}

// Needs a standing baseDefensa. Rounding up means a base with 1 life of 300 shows 1 %, not 0; life
// below zero gives 0.
int porcentajeVida(const Modulo& modulo) {
    const auto& base = *modulo.baseDefensa;
    if (base.vidaInicial <= 0) {
        return 0;
    }
    // Taken up to the next whole number; the tiny margin keeps an exact 50 % from becoming 51.
    const double porcentaje = std::ceil(base.vida * 100.0 / base.vidaInicial - 1e-9);
    return std::max(0, static_cast<int>(porcentaje));
}

} // namespace quenbrill::paneles
