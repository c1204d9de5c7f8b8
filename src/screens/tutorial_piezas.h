#pragma once

#include "engine/stage.h"

#include <string>

// The two small pieces of the tutorial screen: an arrow, and a text on a boxed panel.
namespace quenbrill {

// The tutorial's arrow picture, 25 x 49, centred on a point and turned by an angle in degrees
// (at 0 it points up).
struct Flecha {
    engine::ImagePtr imagen;

    static Flecha nuevo(engine::Stage& stage, float rotacion, float x, float y,
                        engine::Group* grupo);
};

// A white text, centred on a point, on a panel that runs from dark grey at the top to black at
// the bottom. With a wrap width the text is a centred block of that width.
struct Texto {
    engine::TextPtr texto;
    engine::ShapePtr fondo;
    engine::GroupPtr dg;

    static Texto nuevo(engine::Stage& stage, const std::string& contenido, float x, float y,
                       float tamano, float ajuste, engine::Group& grupo);
};

} // namespace quenbrill
