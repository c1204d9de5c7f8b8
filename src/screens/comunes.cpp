/*
 * Builds the background and header pieces that menu screens share, placed against the edges and
 * centre of the visible screen. The two arrow functions differ only in the flag they pass to one
 * builder, and the arrows, the title and the star count take their height from the same margin, so
 * changing it moves the whole header row together. Nothing is remembered between calls: the drawn
 * pieces go into the group the caller gives and are handed back for further changes.
 */
#include "screens/comunes.h"

#include "battle/mensaje_tutorial.h"

namespace quenbrill {

namespace {

constexpr float ladoFlecha = 60;
// The arrows keep this distance from the visible screen's corner to their centre.
constexpr float margenFlecha = 30;
// Room kept on each side of a header title for an arrow and the star count.
constexpr float reservaLateral = 110;

engine::ButtonPtr flecha(engine::Stage& stage, engine::Group& vista, std::function<void()> alSoltar,
                         bool atras) {
    engine::ButtonOptions opciones;
    opciones.defaultFile = "images/imgFlecha.png";
    opciones.overFile = "images/imgFlechaOver.png";
    opciones.width = ladoFlecha;
    opciones.height = ladoFlecha;
    // The arrow fires once per visit: it disables itself first, so a second tap during the
    // change of screen does nothing.
    auto propia = std::make_shared<std::weak_ptr<engine::Button>>();
    // The callback is stored in the button it disables, so it holds that button weakly; a strong
    // pointer would make the button keep itself alive. The weak pointer sits in a shared box
    // because the button does not exist yet here: the box is filled once newButton has returned.
    opciones.onRelease = [propia, alSoltar = std::move(alSoltar)] {
        if (auto b = propia->lock()) {
            b->setEnabled(false);
        }
        if (alSoltar) {
            alSoltar();
        }
    };
    auto boton = stage.display.newButton(&vista, opciones);
    *propia = boton;
    const auto& screen = stage.screen();
    boton->x = atras ? screen.left() + margenFlecha : screen.right() - margenFlecha;
    boton->y = screen.top() + margenFlecha;
    // One picture serves both directions: it points right as drawn and is turned half round for
    // the way back.
    boton->rotation = atras ? 180 : 0;
    boton->name = atras ? "flechaAtras" : "flechaAdelante";
    return boton;
}

} // namespace

engine::TweenProps soloAlfa(float alfa) {
    engine::TweenProps p;
    p.alpha = alfa;
    return p;
}

engine::TweenProps escalaYAlfa(float escala, float alfa) {
    engine::TweenProps p;
    p.xScale = p.yScale = escala;
    p.alpha = alfa;
    return p;
}

engine::ImagePtr fondoMenus(engine::Stage& stage, engine::Group& vista) {
    auto fondo = stage.display.newImageRect(&vista, "images/fondoEscenaMejoras.png", 600, 380);
    fondo->x = stage.screen().centerX();
    fondo->y = stage.screen().centerY();
    return fondo;
}

engine::ButtonPtr flechaAtras(engine::Stage& stage, engine::Group& vista,
                              std::function<void()> alSoltar) {
    return flecha(stage, vista, std::move(alSoltar), true);
}

engine::ButtonPtr flechaAdelante(engine::Stage& stage, engine::Group& vista,
                                 std::function<void()> alSoltar) {
    return flecha(stage, vista, std::move(alSoltar), false);
}

float alturaEncabezado(const engine::Stage& stage) {
    return stage.screen().top() + margenFlecha;
}

engine::TextPtr tituloEncabezado(engine::Stage& stage, engine::Group& vista,
                                 const std::string& contenido, const std::string& fuente,
                                 float tamano) {
    auto titulo = texto(stage, &vista, contenido, stage.screen().centerX(), alturaEncabezado(stage),
                        fuente, tamano);
    // Both sides give up the same 110 units, so the title stays centred: a visible width of 480
    // leaves it 260.
    ajustarAncho(*titulo, stage.screen().actualWidth - 2 * reservaLateral);
    return titulo;
}

engine::GroupPtr contadorEstrellas(engine::Stage& stage, engine::Group& vista,
                                   const std::string& contenido) {
    auto grupo = stage.display.newGroup(&vista);
    grupo->name = "contadorEstrellas";
    const auto& screen = stage.screen();
    const float y = alturaEncabezado(stage);
    auto cuenta = texto(stage, grupo.get(), contenido, screen.right() - 16, y, "Ubahn", 22);
    cuenta->setAnchor(1, 0.5f);
    ajustarAncho(*cuenta, 70);
    auto estrella = stage.display.newImageRect(grupo.get(), "images/estrellaSola.png", 24, 24);
    // The count is anchored at its right end, so its left end is x minus the drawn width, which is
    // width times xScale once it has been narrowed. The further 16 units are half the 24-unit star
    // plus a gap of 4.
    estrella->x = cuenta->x - cuenta->width * cuenta->xScale - 16;
    estrella->y = y;
    return grupo;
}

engine::TextPtr texto(engine::Stage& stage, engine::Group* grupo, const std::string& contenido,
                      float x, float y, const std::string& fuente, float tamano,
                      engine::Color color) {
    engine::TextOptions opciones;
    opciones.text = contenido;
    opciones.x = x;
    opciones.y = y;
    opciones.font = fuente;
    opciones.fontSize = tamano;
    opciones.color = color;
    return stage.display.newText(grupo, opciones);
}

} // namespace quenbrill
