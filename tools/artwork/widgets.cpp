/*
 * Draws interface parts with cairo, straight onto the context it is given. The buttons and the
 * panel layer their own fills, gradients and strokes between cairo_save and cairo_restore. The
 * heart, the stem cell, the arrow and the lock's body pass an outline to jelly or jellyPath, and
 * the tick passes its points to cord. Lengths are largely shares of the caller's height, radius or
 * size, with a few minimum line widths.
 */
#include "widgets.h"

#include <algorithm>
#include <cmath>

namespace quenbrill::artwork {

void glossyButton(cairo_t* cr, double x, double y, double w, double h, Rgb colour, bool pressed,
                  double radius) {
    const double r = radius < 0 ? h / 2 : radius;
    const double lip = h * 0.09; // the dark rim the face stands on
    // With h = 100 the lip is 9 and a press lowers the face by 7.2. The face is 90.1 high, so its
    // bottom moves from 90.1 to 97.3 below y and a sliver of rim still shows.
    const double drop = pressed ? lip * 0.8 : 0;
    cairo_save(cr);
    // Rim.
    cairo_new_path(cr);
    roundedRect(cr, x, y + lip, w, h - lip, r);
    setColour(cr, darker(colour, 0.55));
    cairo_fill(cr);
    // Face.
    const double fy = y + drop, fh = h - lip * 1.1;
    const Rgb face = pressed ? darker(colour, 0.18) : colour;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, fy, 0, fy + fh);
    const Rgb top = lighter(face, 0.35), bottom = darker(face, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, face.r, face.g, face.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_new_path(cr);
    roundedRect(cr, x + 1, fy + 1, w - 2, fh - 1, r);
    cairo_set_source(cr, g);
    // The path is kept for the outline stroked below. The context holds its own reference to the
    // gradient, so ours can be dropped straight after the fill.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, darker(colour, 0.6));
    cairo_set_line_width(cr, std::max(1.0, h * 0.035));
    cairo_stroke(cr);
    // Gloss band on the upper half.
    cairo_new_path(cr);
    // The band ends at 0.46 of the face's height, just before its gradient runs out at 0.5.
    roundedRect(cr, x + r * 0.35 + 2, fy + fh * 0.08, w - r * 0.7 - 4, fh * 0.38, r * 0.8);
    cairo_pattern_t* gl = cairo_pattern_create_linear(0, fy, 0, fy + fh * 0.5);
    cairo_pattern_add_color_stop_rgba(gl, 0, 1, 1, 1, pressed ? 0.25 : 0.6);
    cairo_pattern_add_color_stop_rgba(gl, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, gl);
    cairo_fill(cr);
    cairo_pattern_destroy(gl);
    cairo_restore(cr);
}

void roundButton(cairo_t* cr, Pt c, double r, Rgb colour, bool pressed) {
    cairo_save(cr);
    const double lip = r * 0.1;
    const double drop = pressed ? lip * 0.8 : 0;
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y + lip * 0.5, r - 0.5, 0, 2 * pi);
    setColour(cr, darker(colour, 0.55));
    cairo_fill(cr);
    const Rgb face = pressed ? darker(colour, 0.18) : colour;
    const double fr = r - lip;
    // For r = 50 the lip is 5, so the face's centre sits 2 above c when released and 2 below it
    // when pressed, while the rim stays put.
    const Pt fc{c.x, c.y - lip * 0.4 + drop};
    cairo_pattern_t* g =
        cairo_pattern_create_radial(fc.x - fr * 0.35, fc.y - fr * 0.4, 0, fc.x, fc.y, fr);
    const Rgb light = lighter(face, 0.4), deep = darker(face, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, face.r, face.g, face.b);
    cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
    cairo_new_path(cr);
    cairo_arc(cr, fc.x, fc.y, fr, 0, 2 * pi);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, darker(colour, 0.6));
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    cairo_stroke(cr);
    cairo_save(cr);
    // Only the path is built under the squashed scale, which makes the circle an ellipse. cairo
    // keeps the path outside its saved state, so it survives the inner restore.
    cairo_translate(cr, fc.x - fr * 0.2, fc.y - fr * 0.5);
    cairo_scale(cr, 1, 0.55);
    cairo_arc(cr, 0, 0, fr * 0.62, 0, 2 * pi);
    cairo_restore(cr);
    setColour(cr, palette::white, pressed ? 0.2 : 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double radius, double edge) {
    cairo_save(cr);
    cairo_new_path(cr);
    // A stroke lies half on each side of its path, so the inset keeps the border inside the given
    // rectangle. With edge = 3 the border covers 0 to 3 and the highlight below covers 4.05 to
    // 5.55.
    roundedRect(cr, x + edge / 2, y + edge / 2, w - edge, h - edge, radius);
    setVerticalGradient(cr, y, y + h, palette::slate, palette::navy);
    cairo_fill_preserve(cr);
    setColour(cr, palette::lime);
    cairo_set_line_width(cr, edge);
    cairo_stroke(cr);
    // A faint inner highlight under the edge.
    cairo_new_path(cr);
    roundedRect(cr, x + edge * 1.6, y + edge * 1.6, w - edge * 3.2, h - edge * 3.2,
                std::max(0.0, radius - edge));
    setColour(cr, palette::white, 0.1);
    cairo_set_line_width(cr, edge * 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void heartShape(cairo_t* cr, Pt c, double size) {
    Outline heart;
    // The curve is 32 units wide and its tip lies 17 below the origin at t = pi, so dividing by 34
    // puts the tip size / 2 under c. The sum is negated because y grows downwards here.
    for (int i = 0; i < 48; ++i) {
        const double t = 2 * pi * i / 48;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y =
            -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        heart.push_back({c.x + x * size / 34, c.y + y * size / 34});
    }
    jelly(cr, heart, rgb(240, 40, 80), Jelly{.line = size * 0.05});
}

void tick(cairo_t* cr, Pt c, double size, Rgb colour) {
    const std::vector<Pt> pts{{c.x - size * 0.45, c.y},
                              {c.x - size * 0.12, c.y + size * 0.32},
                              {c.x + size * 0.48, c.y - size * 0.4}};
    cord(cr, pts, size * 0.2, colour, size * 0.05);
}

void padlock(cairo_t* cr, Pt c, double size) {
    const Rgb gold = rgb(250, 195, 50);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y - size * 0.12, size * 0.27, pi, 2 * pi);
    cairo_line_to(cr, c.x + size * 0.27, c.y + size * 0.05);
    cairo_move_to(cr, c.x - size * 0.27, c.y + size * 0.05);
    cairo_line_to(cr, c.x - size * 0.27, c.y - size * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, rgb(60, 60, 80));
    cairo_set_line_width(cr, size * 0.15);
    cairo_stroke_preserve(cr);
    setColour(cr, rgb(200, 205, 220));
    cairo_set_line_width(cr, size * 0.09);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The body is drawn after the shackle to cover its feet: the legs reach 0.05 * size below c,
    // and the body starts 0.02 * size above it.
    jellyPath(
        cr,
        [&](cairo_t* k) {
            roundedRect(k, c.x - size * 0.4, c.y - size * 0.02, size * 0.8, size * 0.52,
                        size * 0.1);
        },
        gold, Jelly{.line = size * 0.05});
    setColour(cr, rgb(90, 50, 10));
    cairo_arc(cr, c.x, c.y + size * 0.2, size * 0.07, 0, 2 * pi);
    cairo_fill(cr);
    cairo_rectangle(cr, c.x - size * 0.03, c.y + size * 0.2, size * 0.06, size * 0.16);
    cairo_fill(cr);
}

void stemCell(cairo_t* cr, Pt c, double r) {
    // The factor swings between 0.95 and 1.05 five times round the cell, which gives the edge its
    // waves.
    jelly(cr, blob(c, r, r * 0.94, [](double a) { return 1 + 0.05 * std::sin(a * 5); }),
          rgb(120, 230, 240), Jelly{.line = std::max(0.8, r * 0.09)});
    jelly(cr, ellipse({c.x + r * 0.1, c.y + r * 0.1}, r * 0.42, r * 0.38), rgb(170, 90, 230),
          Jelly{.line = std::max(0.6, r * 0.06), .gloss = 0.7});
    setColour(cr, palette::white, 0.9);
    cairo_arc(cr, c.x - r * 0.42, c.y - r * 0.4, r * 0.14, 0, 2 * pi);
    cairo_fill(cr);
}

void arrowRight(cairo_t* cr, Pt c, double size, Rgb colour) {
    Outline o = polygon({{c.x - size * 0.45, c.y - size * 0.18},
                         {c.x + size * 0.02, c.y - size * 0.18},
                         {c.x + size * 0.02, c.y - size * 0.42},
                         {c.x + size * 0.48, c.y},
                         {c.x + size * 0.02, c.y + size * 0.42},
                         {c.x + size * 0.02, c.y + size * 0.18},
                         {c.x - size * 0.45, c.y + size * 0.18}});
    jelly(cr, o, colour, Jelly{.line = size * 0.06, .gloss = 0.6, .smooth = false});
}

} // namespace quenbrill::artwork
