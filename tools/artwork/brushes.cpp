/*
 * Builds shapes as rings of points and paints them through cairo. The outline makers only compute
 * points; trace turns a ring into the current path, and jelly hands that step to jellyPath as a
 * callback, so one finish serves both rings and hand-built paths. Derived colours for shade and
 * ink come from mix. Colour, transform and path live in the cairo context, and since cairo's save
 * and restore leave the path alone, the painters take care over when a path is begun and used up.
 */
#include "brushes.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace quenbrill::artwork {

// t is not clamped: 0 gives a, 1 gives b, and values outside that range run past them.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}
Rgb darker(Rgb c, double t) {
    return mix(c, {0, 0, 0}, t);
}
// White goes to 0.65 grey, then a third of the way to violet, ending near (0.52, 0.47, 0.57).
Rgb shadeOf(Rgb c) {
    return mix(darker(c, 0.35), palette::violetShadow, 0.35);
}
// Even a black body gets a faint violet ink, about (0.05, 0.03, 0.08), because the violet is mixed
// in after darkening.
Rgb inkOf(Rgb c) {
    return mix(darker(c, 0.62), palette::violetShadow, 0.18);
}
void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// y0 and y1 are read in the transform in force at this call. Beyond them the end colours carry on,
// which is cairo's default for gradients.
void setVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    // The context holds its own reference to the source.
    cairo_pattern_destroy(g);
}

Pt operator+(Pt a, Pt b) {
    return {a.x + b.x, a.y + b.y};
}
Pt operator-(Pt a, Pt b) {
    return {a.x - b.x, a.y - b.y};
}
Pt operator*(Pt a, double k) {
    return {a.x * k, a.y * k};
}
Pt lerp(Pt a, Pt b, double t) {
    return a + (b - a) * t;
}
// With y growing downwards a positive angle turns clockwise on screen: (1, 0) turned by pi / 2
// about the origin becomes (0, 1), straight below.
Pt rotated(Pt p, double angle, Pt around) {
    const double c = std::cos(angle), s = std::sin(angle);
    const Pt d = p - around;
    return {around.x + d.x * c - d.y * s, around.y + d.x * s + d.y * c};
}

Outline ellipse(Pt centre, double rx, double ry, int points) {
    return blob(
        centre, rx, ry, [](double) { return 1.0; }, points);
}

// Steps evenly through the angles and stops short of 2 pi, so the first point is not repeated;
// trace closes the ring. bump scales both radii, and 1 leaves the ellipse unchanged.
Outline blob(Pt centre, double rx, double ry, const std::function<double(double)>& bump,
             int points) {
    Outline o;
    o.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        const double a = 2 * pi * i / points;
        const double k = bump(a);
        o.push_back({centre.x + std::cos(a) * rx * k, centre.y + std::sin(a) * ry * k});
    }
    return o;
}

// turn counts spike spacings, not radians, so 1 gives the same ring as 0. Twelve points per spike,
// at turn 0, put one right on the tip at u = 0.5.
Outline spiky(Pt centre, double rx, double ry, int count, double length, double turn) {
    // Spikes are narrow bumps, so that the body between them stays round.
    return blob(
        centre, rx, ry,
        [=](double a) {
            // The spike is symmetric about u = 0.5, so dropping the sign of a negative phase
            // leaves its height unchanged.
            const double u = std::fmod(std::fabs(a * count / (2 * pi) + turn), 1.0);
            const double d = std::fabs(u - 0.5) * 2; // 1 at spike tip... 0 between
            // The height peaks at 1 + length where d is 0 and is gone once d reaches 1 / 2.6,
            // about 0.38, so a spike fills some 38% of its spacing. The max matters: pow of a
            // negative base with exponent 1.6 is not a number.
            return 1 + length * std::pow(std::max(0.0, 1 - d * 2.6), 1.6);
        },
        count * 12);
}

// Half a circle around b, then half around a; the long sides arise from joining the two arcs. Both
// ends of each arc are included, so 28 points yield 30. points must be at least 2, or half is zero
// and the angles are undefined.
Outline capsule(Pt a, Pt b, double radius, int points) {
    Outline o;
    const double angle = std::atan2(b.y - a.y, b.x - a.x);
    const int half = points / 2;
    for (int i = 0; i <= half; ++i) {
        const double t = angle - pi / 2 + pi * i / half;
        o.push_back({b.x + std::cos(t) * radius, b.y + std::sin(t) * radius});
    }
    for (int i = 0; i <= half; ++i) {
        const double t = angle + pi / 2 + pi * i / half;
        o.push_back({a.x + std::cos(t) * radius, a.y + std::sin(t) * radius});
    }
    return o;
}

// The corners are ordinary ring points, so they stay sharp only when traced with smooth off.
Outline polygon(std::initializer_list<Pt> points) {
    return Outline(points);
}

Outline transformed(const Outline& o, const std::function<Pt(Pt)>& f) {
    Outline r;
    r.reserve(o.size());
    for (const Pt& p : o) {
        r.push_back(f(p));
    }
    return r;
}

// Points level with the pivot keep their height, so a pivot at the feet holds a figure on the
// ground while it squashes.
Outline squashed(const Outline& o, Pt pivot, double sx, double sy) {
    return transformed(o, [=](Pt p) {
        return Pt{pivot.x + (p.x - pivot.x) * sx, pivot.y + (p.y - pivot.y) * sy};
    });
}

Outline turned(const Outline& o, double angle, Pt around) {
    return transformed(o, [=](Pt p) { return rotated(p, angle, around); });
}

// Adds to the current path without clearing it, which the crescent in jellyPath relies on. Fewer
// than three points add nothing.
void trace(cairo_t* cr, const Outline& o, bool smooth) {
    const std::size_t n = o.size();
    if (n < 3) {
        return;
    }
    if (!smooth) {
        cairo_move_to(cr, o[0].x, o[0].y);
        for (std::size_t i = 1; i < n; ++i) {
            cairo_line_to(cr, o[i].x, o[i].y);
        }
        cairo_close_path(cr);
        return;
    }
    // Catmull-Rom through the ring, written as cubic Bezier pieces.
    cairo_move_to(cr, o[0].x, o[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero. The
        // remainders close the ring: with 40 points the last piece runs from 39 to 0, steered by
        // 38 and 1.
        const Pt& p0 = o[(i + n - 1) % n];
        const Pt& p1 = o[i];
        const Pt& p2 = o[(i + 1) % n];
        const Pt& p3 = o[(i + 2) % n];
        // The tangent at a point is half the span between its neighbours, and a Bezier handle is a
        // third of the tangent, hence one sixth.
        const Pt c1 = p1 + (p2 - p0) * (1.0 / 6);
        const Pt c2 = p2 - (p3 - p1) * (1.0 / 6);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 40 by 10 box asked for radius 8 gets 5 and ends
    // in half circles.
    r = std::min({r, w / 2, h / 2});
    // Without a fresh sub-path the first arc would be joined by a line to any current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

// path may run up to three times, for the fill, the crescent and the outline, so it must append
// the same shape each time and must not start a new path itself. Any path the caller had pending
// is discarded.
void jellyPath(cairo_t* cr, const std::function<void(cairo_t*)>& path, Rgb body,
               const Jelly& style) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // The floor of 0.5 keeps the gradient's radius above zero for an empty or perfectly thin path.
    const double w = std::max(x1 - x0, 0.5), h = std::max(y1 - y0, 0.5);

    // Soft gradient, light from the upper left.
    cairo_pattern_t* fill = cairo_pattern_create_radial(
        x0 + w * 0.32, y0 + h * 0.28, 0, x0 + w * 0.4, y0 + h * 0.4, std::max(w, h) * 0.85);
    const Rgb light = lighter(body, 0.38);
    cairo_pattern_add_color_stop_rgb(fill, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(fill, 0.55, body.r, body.g, body.b);
    const Rgb deep = darker(body, 0.18);
    cairo_pattern_add_color_stop_rgb(fill, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);

    // The fill kept the path, so it can now serve as the clip that holds crescent and gloss inside
    // the body.
    cairo_save(cr);
    cairo_clip(cr);
    // The crescent of shade: everything of the body outside a copy shifted to the upper left.
    if (style.shade > 0) {
        cairo_new_path(cr);
        // Under the even-odd rule the shifted copy cuts a hole in this oversized rectangle, and
        // what is left inside the clip is the crescent.
        cairo_rectangle(cr, x0 - w, y0 - h, w * 3, h * 3);
        cairo_save(cr);
        cairo_translate(cr, x0 + w / 2, y0 + h / 2);
        cairo_scale(cr, 0.96, 0.94);
        // For a body 100 wide the copy's right edge moves in by 11.6 and its left edge moves out
        // by 7.6, so shade shows at the right and not at the left.
        cairo_translate(cr, -(x0 + w / 2) - w * 0.1, -(y0 + h / 2) - h * 0.13);
        path(cr);
        // Undoes the transform but keeps the path already built under it.
        cairo_restore(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColour(cr, shadeOf(body), 0.5 * style.shade);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    // One gloss spot near the upper left.
    if (style.gloss > 0) {
        const double gx = x0 + w * 0.3, gy = y0 + h * 0.24;
        const double gr = std::min(w, h) * 0.2;
        cairo_save(cr);
        cairo_translate(cr, gx, gy);
        cairo_rotate(cr, -0.5);
        cairo_scale(cr, 1.0, 0.62);
        cairo_pattern_t* gloss = cairo_pattern_create_radial(0, 0, 0, 0, 0, gr);
        cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.85 * style.gloss);
        cairo_pattern_add_color_stop_rgba(gloss, 0.55, 1, 1, 1, 0.55 * style.gloss);
        // Fading to nothing at the rim leaves the spot without a hard edge.
        cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
        cairo_set_source(cr, gloss);
        cairo_arc(cr, 0, 0, gr, 0, 2 * pi);
        cairo_fill(cr);
        cairo_pattern_destroy(gloss);
        cairo_restore(cr);
    }
    // Drops the clip before the outline, which straddles the edge and would otherwise lose its
    // outer half.
    cairo_restore(cr);

    if (style.outline && style.line > 0) {
        cairo_new_path(cr);
        path(cr);
        setColour(cr, inkOf(body));
        cairo_set_line_width(cr, style.line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

void jelly(cairo_t* cr, const Outline& o, Rgb body, const Jelly& style) {
    jellyPath(
        cr, [&](cairo_t* c) { trace(c, o, style.smooth); }, body, style);
}

// Zero gloss and shade skip those two steps of jellyPath; the outline and smooth tracing stay at
// their defaults.
void flat(cairo_t* cr, const Outline& o, Rgb body, double line) {
    jelly(cr, o, body, Jelly{.line = line, .gloss = 0, .shade = 0});
}

// Strokes the same line in layers, widest first. Fewer than two points draw nothing.
void cord(cairo_t* cr, const std::vector<Pt>& points, double width, Rgb colour, double line) {
    if (points.size() < 2) {
        return;
    }
    // Each stroke uses up the path, so it is rebuilt every time, the last time under a shifted
    // transform.
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, points[0].x, points[0].y);
        if (points.size() == 2) {
            cairo_line_to(cr, points[1].x, points[1].y);
            return;
        }
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            // An open line has no neighbours past its ends, so the end points stand in for them.
            const Pt p0 = points[i == 0 ? 0 : i - 1];
            const Pt p1 = points[i];
            const Pt p2 = points[i + 1];
            const Pt p3 = points[std::min(i + 2, points.size() - 1)];
            const Pt c1 = p1 + (p2 - p0) * (1.0 / 6);
            const Pt c2 = p2 - (p3 - p1) * (1.0 / 6);
            cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
        }
    };
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path();
    setColour(cr, inkOf(colour));
    cairo_set_line_width(cr, width + 2 * line);
    cairo_stroke(cr);
    path();
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    if (width > 1.6) {
        // The highlight's far edge lies about 0.4 of the width from the centre line, inside the
        // core's half width whatever the direction.
        cairo_translate(cr, -width * 0.18, -width * 0.18);
        path();
        setColour(cr, lighter(colour, 0.45), 0.7);
        cairo_set_line_width(cr, width * 0.3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Draws a unit circle stretched to size, so rx and ry must not be zero: cairo cannot invert such a
// scale and the context would stay in an error state. The current path should be empty on entry,
// as it would be filled too.
void groundShadow(cairo_t* cr, Pt centre, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    const Rgb v = rgb(40, 16, 70);
    cairo_pattern_add_color_stop_rgba(p, 0, v.r, v.g, v.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, v.r, v.g, v.b, alpha * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, v.r, v.g, v.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Outer and inner corners alternate from the top, pi / points apart: 36 degrees for five points.
Outline star(Pt centre, double outer, double inner, int points, double turn) {
    Outline o;
    for (int i = 0; i < points * 2; ++i) {
        const double a = -pi / 2 + turn + pi * i / points;
        const double r = i % 2 == 0 ? outer : inner;
        o.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
    }
    return o;
}

// Every call advances the state, so adding or reordering draws changes all later values from the
// same seed. A zero state would stay zero.
double Dice::unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The upper 24 bits over 2 to the 24th reach at most 16777215 / 16777216, which keeps 1 out of
    // the range.
    return (state_ >> 8) / 16777216.0;
}

void letters(cairo_t* cr, const std::string& text, double x, double y, const Lettering& style) {
    cairo_save(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Unhinted outlines, so that a picture and its double-size twin carry the same lettering.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    // The layout was made before the options were set, so it must be told to drop what it has
    // cached.
    pango_layout_context_changed(layout);
    cairo_font_options_destroy(options);
    PangoFontDescription* font = pango_font_description_from_string(style.font.c_str());
    // An absolute size is taken in the drawing's own units, not in points that depend on
    // resolution.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    if (style.spacing != 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs,
                               pango_attr_letter_spacing_new(int(style.spacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double k = 1;
    // Ink 200 wide with maxWidth 150 gives 0.75, which shrinks outline and shadow as well. The
    // outline is not counted in the width. Empty text has no ink width and so is not scaled.
    if (style.maxWidth > 0 && ink.width > style.maxWidth) {
        k = style.maxWidth / ink.width;
    }
    cairo_translate(cr, x, y);
    cairo_scale(cr, k, k);
    // Applied to the points first: the ink's middle goes to the origin, so scaling leaves it there
    // before the move to (x, y).
    cairo_translate(cr, -(ink.x + ink.width / 2.0), -(ink.y + ink.height / 2.0));
    if (style.shadow > 0) {
        cairo_save(cr);
        cairo_translate(cr, style.shadow * 0.4, style.shadow);
        pango_cairo_layout_path(cr, layout);
        if (style.outlineWidth > 0) {
            cairo_set_line_width(cr, style.outlineWidth * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setColour(cr, rgb(0, 0, 0), 0.45);
            cairo_stroke_preserve(cr);
        }
        setColour(cr, rgb(0, 0, 0), 0.45);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    pango_cairo_layout_path(cr, layout);
    if (style.outlineWidth > 0) {
        // Half the stroke falls inside the letters and is covered by the fill that follows, so
        // doubling leaves outlineWidth visible outside.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColour(cr, style.outline);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, style.colour);
    cairo_fill(cr);
    g_object_unref(layout);
    cairo_restore(cr);
}

} // namespace quenbrill::artwork
