#include "screens/tutorial_piezas.h"

#include <algorithm>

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

    // A wrapped block is as wide as its wrap width; the panel fits the longest line instead.
    float anchoTexto = caja.texto->width;
    if (ajuste > 0) {
        anchoTexto = 0;
        for (const auto& linea : caja.texto->lines()) {
            anchoTexto =
                std::max(anchoTexto, stage.textMeasurer().advance(opciones.font, tamano, linea));
        }
    }
    // Half a font size of room on every side keeps the letters off the panel's edge.
    caja.fondo = stage.display.newRect(caja.dg.get(), x, y, anchoTexto + tamano,
                                       caja.texto->height + tamano / 2);
    caja.fondo->color = {80, 80, 80, 255};
    caja.fondo->gradientBottom = engine::Color{0, 0, 0, 255};
    caja.fondo->strokeColor = {80, 80, 80, 80};
    caja.fondo->strokeWidth = 3;
    caja.dg->insert(caja.texto);
    return caja;
}

} // namespace quenbrill
