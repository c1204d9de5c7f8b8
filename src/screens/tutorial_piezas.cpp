/*
 * Builds the tutorial's arrow and boxed text from stage display objects, and returns them in small
 * structs of handles through which the caller can go on changing them.
 */
#include "screens/tutorial_piezas.h"

namespace quenbrill {

Flecha Flecha::nuevo(engine::Stage& stage, float rotacion, float x, float y, engine::Group* grupo) {
    Flecha flecha;
    flecha.imagen = stage.display.newImageRect(grupo, "images/flechaTutorial.png", 25, 49);
    flecha.imagen->x = x;
    flecha.imagen->y = y;
    flecha.imagen->rotation = rotacion;
    flecha.imagen->name = "images/flechaTutorial.png";
    return flecha;
}

// The panel takes its size from the finished text, so the text is made first, outside any group,
// and joins `dg` only after the panel is in it.
Texto Texto::nuevo(engine::Stage& stage, const std::string& contenido, float x, float y,
                   float tamano, float ajuste, engine::Group& grupo) {
    Texto caja;
    caja.dg = stage.display.newGroup(&grupo);
    engine::TextOptions opciones;
    opciones.text = contenido;
    opciones.x = x;
    opciones.y = y;
    opciones.font = "LondonBetween";
    opciones.fontSize = tamano;
    opciones.width = ajuste;
    opciones.align = engine::TextAlign::center;
    caja.texto = stage.display.newText(nullptr, opciones);

    // A quarter of the font size of room around the text, wrapped or not.
    const float margen = tamano / 4;
    // The measured width and height already include wrapping. At font size 20 the margin is 5, so
    // the panel is 5 wider and 5 taller than the text, about 2.5 on each side.
    caja.fondo = stage.display.newRect(caja.dg.get(), x, y, caja.texto->width + margen,
                                       caja.texto->height + margen);
    caja.fondo->color = {80, 80, 80, 255};
    caja.fondo->gradientBottom = engine::Color{0, 0, 0, 255};
    caja.fondo->strokeColor = {80, 80, 80, 80};
    caja.fondo->strokeWidth = 3;
    caja.dg->insert(caja.texto);
    return caja;
}

} // namespace quenbrill
