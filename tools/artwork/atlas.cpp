#include "picture.h"
#include "shell/spritesheet1.h"
#include "widgets.h"

#include <cmath>
#include <map>
#include <stdexcept>

// The battle's atlas, painted from the game's own frame table: each frame is drawn at its full
// size and only its stored rectangle is kept.
namespace quenbrill::artwork {

namespace {

using FramePainter = void (*)(cairo_t*, double w, double h);

void addButtonBack(cairo_t* cr, double w, double h) {
    // The bottom bar behind the add buttons; its top rows stay clear. It runs on past the
    // frame's ends and bottom, so that the lime edge along its top is all that shows of its rim
    // wherever the screen's edges cut it.
    panel(cr, -40, 8, w + 80, h + 40, 26, 5);
}

void menuBack(cairo_t* cr, double w, double h) {
    // A margin all round: the skill window shows this frame 25 units below the screen's centre at
    // 1.1 times its size, and its lower edge must stay on a screen 320 units high.
    panel(cr, 8, 8, w - 16, h - 16, 34, 6);
}

void wideButton(cairo_t* cr, double w, double h, bool pressed) {
    glossyButton(cr, 2, 2, w - 4, h - 4, rgb(120, 190, 30), pressed);
}
void buttonUp(cairo_t* cr, double w, double h) {
    wideButton(cr, w, h, false);
}
void buttonDown(cairo_t* cr, double w, double h) {
    wideButton(cr, w, h, true);
}

void closeButton(cairo_t* cr, double w, double h, bool pressed) {
    roundButton(cr, {w / 2, h / 2}, w / 2 - 2, rgb(225, 50, 60), pressed);
    const double d = pressed ? h * 0.03 : 0;
    const double s = w * 0.17;
    cord(cr, {{w / 2 - s, h / 2 - s + d - 2}, {w / 2 + s, h / 2 + s + d - 2}}, w * 0.09,
         palette::white, 1.5);
    cord(cr, {{w / 2 + s, h / 2 - s + d - 2}, {w / 2 - s, h / 2 + s + d - 2}}, w * 0.09,
         palette::white, 1.5);
}
void closeUp(cairo_t* cr, double w, double h) {
    closeButton(cr, w, h, false);
}
void closeDown(cairo_t* cr, double w, double h) {
    closeButton(cr, w, h, true);
}

void stemCellIcon(cairo_t* cr, double w, double h) {
    stemCell(cr, {w / 2, h / 2}, w / 2 - 1.5);
}

void heartIcon(cairo_t* cr, double w, double h) {
    heartShape(cr, {w / 2, h / 2 + 1}, w * 0.84);
}

void poisonIcon(cairo_t* cr, double w, double h) {
    // A green drop with a skull, and two bubbles.
    const Pt c{w / 2, h / 2 + 3};
    Outline drop;
    for (int i = 0; i < 48; ++i) {
        const double a = 2 * pi * i / 48;
        const double r = 15 * (1 - 0.45 * std::pow(std::max(0.0, -std::sin(a)), 4));
        drop.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r * 1.05 -
                                                   std::pow(std::max(0.0, -std::sin(a)), 6) * 12});
    }
    jelly(cr, drop, rgb(90, 210, 50), Jelly{.line = 2});
    setColour(cr, rgb(20, 60, 20));
    cairo_arc(cr, c.x - 4.5, c.y + 1, 3.2, 0, 2 * pi);
    cairo_arc(cr, c.x + 4.5, c.y + 1, 3.2, 0, 2 * pi);
    cairo_fill(cr);
    cairo_rectangle(cr, c.x - 4, c.y + 6, 8, 2);
    cairo_fill(cr);
    jelly(cr, ellipse({w - 9, 11}, 4, 4), rgb(140, 240, 90), Jelly{.line = 1.2});
    jelly(cr, ellipse({9, 14}, 3, 3), rgb(140, 240, 90), Jelly{.line = 1.2});
}

void hudTop(cairo_t* cr, double w, double h) {
    // Two dark wings for the life bars with the lime edge, a dip in the middle for the minimap.
    cairo_save(cr);
    cairo_new_path(cr);
    // The outline runs on past the frame's ends, so that only the lower edge is drawn lime.
    cairo_move_to(cr, -10, -10);
    cairo_line_to(cr, w + 10, -10);
    cairo_line_to(cr, w + 10, 96);
    // The dip reaches as low as the frame allows, so that the level's number under the minimap
    // stands on the dark panel; so does the tab at the left, behind the DNA counter's ring.
    cairo_curve_to(cr, w - 40, 96, w - 320, 96, w - 340, 110);
    cairo_curve_to(cr, w - 356, 143, w - 376, 143, w - 396, 143);
    cairo_line_to(cr, 396, 143);
    cairo_curve_to(cr, 376, 143, 356, 143, 340, 110);
    cairo_curve_to(cr, 320, 96, 260, 96, 230, 96);
    cairo_curve_to(cr, 195, 96, 180, 143, 140, 143);
    cairo_line_to(cr, -10, 143);
    cairo_close_path(cr);
    setVerticalGradient(cr, 0, 143, palette::navy, palette::slate);
    cairo_fill_preserve(cr);
    setColour(cr, palette::lime);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    (void)h;
}

void haloIcon(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, (w - 8) / 2, (h - 10) / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_restore(cr);
    setColour(cr, rgb(150, 100, 0));
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    setColour(cr, rgb(255, 220, 60));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    setColour(cr, rgb(255, 250, 200));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void iceBlock(cairo_t* cr, double w, double h) {
    const Rgb ice = rgb(170, 225, 255);
    Outline o = polygon(
        {{8, 30}, {30, 6}, {70, 5}, {100, 18}, {113, 50}, {104, 92}, {60, 96}, {14, 90}, {6, 60}});
    cairo_save(cr);
    jelly(cr, o, ice, Jelly{.line = 3, .gloss = 1, .smooth = false});
    setColour(cr, palette::white, 0.7);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, 30, 6);
    cairo_line_to(cr, 48, 48);
    cairo_line_to(cr, 100, 18);
    cairo_move_to(cr, 48, 48);
    cairo_line_to(cr, 60, 96);
    cairo_stroke(cr);
    cairo_restore(cr);
    (void)w;
    (void)h;
}

// Hit effects are drawn with additive blending, so they are bright on clear.
void burst(cairo_t* cr, Pt c, int points, double outer, double inner, Rgb core, Rgb rim,
           double turn = 0) {
    jelly(cr, star(c, outer, inner, points, turn), rim,
          Jelly{.line = 0, .gloss = 0, .shade = 0, .outline = false, .smooth = false});
    jelly(cr, star(c, outer * 0.62, inner * 0.6, points, turn), core,
          Jelly{.line = 0, .gloss = 0, .shade = 0, .outline = false, .smooth = false});
    cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, inner);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, c.x, c.y, inner, 0, 2 * pi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void rays(cairo_t* cr, Pt c, int count, double r0, double r1, double width, Rgb colour,
          double turn = 0) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    for (int i = 0; i < count; ++i) {
        const double a = turn + 2 * pi * i / count;
        cairo_move_to(cr, c.x + std::cos(a) * r0, c.y + std::sin(a) * r0);
        cairo_line_to(cr, c.x + std::cos(a) * r1, c.y + std::sin(a) * r1);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void hit1(cairo_t* cr, double, double) { // the boxer's punch: a white-gold star burst
    burst(cr, {40, 40}, 8, 38, 15, rgb(255, 250, 200), rgb(255, 190, 40));
}
void hit2(cairo_t* cr, double, double) { // the mallet: a round orange thump
    burst(cr, {40, 40}, 12, 38, 24, rgb(255, 230, 150), rgb(255, 120, 40), 0.1);
}
void hit3(cairo_t* cr, double, double) { // the whip's crack: thin bright rays
    rays(cr, {40, 40}, 10, 8, 38, 3, rgb(255, 240, 120), 0.2);
    burst(cr, {40, 40}, 4, 22, 6, rgb(255, 255, 230), rgb(255, 200, 60));
}
void hit4(cairo_t* cr, double, double) { // claws: three scratches
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        const double x = 18 + i * 18;
        setColour(cr, rgb(255, 120, 40));
        cairo_set_line_width(cr, 9);
        cairo_move_to(cr, x - 10, 16);
        cairo_line_to(cr, x + 12, 64);
        cairo_stroke(cr);
        setColour(cr, rgb(255, 240, 200));
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, x - 10, 16);
        cairo_line_to(cr, x + 12, 64);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}
void hit5(cairo_t* cr, double, double) { // the spit: a green splash
    Dice d(5);
    for (int i = 0; i < 7; ++i) {
        const double a = 2 * pi * i / 7 + d.unit() * 0.4;
        const double r = 18 + d.unit() * 8;
        jelly(cr, ellipse({30 + std::cos(a) * r, 30 + std::sin(a) * r}, 4, 4), rgb(150, 255, 80),
              Jelly{.outline = false});
    }
    jelly(cr, blob({30, 30}, 16, 16, [](double a) { return 1 + 0.15 * std::sin(a * 6); }),
          rgb(130, 240, 60), Jelly{.outline = false});
}
void hit6(cairo_t* cr, double, double) { // the sword: a crescent slash
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 30, 46, 34, -1.3, 0.9);
    cairo_arc_negative(cr, 22, 40, 26, 0.9, -1.3);
    cairo_close_path(cr);
    setColour(cr, rgb(120, 200, 255));
    cairo_fill_preserve(cr);
    setColour(cr, rgb(240, 250, 255));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    rays(cr, {56, 40}, 6, 4, 14, 2.5, rgb(255, 255, 255));
}
void hit7(cairo_t* cr, double, double) { // a sting: a flat streak of sparks
    cairo_save(cr);
    cairo_translate(cr, 40, 40);
    cairo_scale(cr, 1, 0.5);
    burst(cr, {0, 0}, 6, 40, 12, rgb(255, 255, 210), rgb(220, 255, 80));
    cairo_restore(cr);
}
void hit8(cairo_t* cr, double, double) { // the shield: a wide violet shock
    cairo_save(cr);
    cairo_translate(cr, 40, 40);
    cairo_scale(cr, 1, 0.72);
    burst(cr, {0, 0}, 10, 40, 20, rgb(240, 230, 255), rgb(170, 130, 255), 0.15);
    cairo_restore(cr);
}
void hit9(cairo_t* cr, double, double) { // rings and bubbles
    cairo_save(cr);
    cairo_arc(cr, 40, 40, 30, 0, 2 * pi);
    setColour(cr, rgb(255, 120, 220));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_arc(cr, 40, 40, 18, 0, 2 * pi);
    setColour(cr, rgb(255, 220, 250));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    burst(cr, {40, 40}, 6, 14, 6, rgb(255, 255, 255), rgb(255, 150, 230));
}
void hit10(cairo_t* cr, double, double) { // the sharpshooter: a ring with a cross of light
    rays(cr, {40, 40}, 4, 4, 38, 4, rgb(230, 150, 255), 0.785);
    cairo_arc(cr, 40, 40, 22, 0, 2 * pi);
    setColour(cr, rgb(210, 120, 255));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    burst(cr, {40, 40}, 4, 20, 7, rgb(255, 255, 255), rgb(240, 190, 255));
}

void dnaFrame(cairo_t* cr, double, double) {
    // A lime ring around the DNA counter, its middle open: the counters are drawn behind it and
    // show through, on the top bar's dark tab. The frame's box reaches 3.5 past the screen's left
    // edge and 13.5 above its top edge, so the ring keeps to the part that shows; its lower rim
    // is broader and hides the tab's edge.
    auto ring = [](cairo_t* c) {
        roundedRect(c, 10, 29, 132, 111, 18);
        roundedRect(c, 17, 36, 118, 93, 11);
    };
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(cr);
    ring(cr);
    setVerticalGradient(cr, 29, 140, lighter(palette::lime, 0.25), darker(palette::lime, 0.2));
    cairo_fill_preserve(cr);
    setColour(cr, darker(palette::lime, 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The gloss along the top rim.
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 32.5);
    cairo_line_to(cr, 122, 32.5);
    setColour(cr, palette::white, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void meltPuddle(cairo_t* cr, double w, double h) {
    // Nearly white, so that the battle's tint gives each kind its own colour.
    Outline o = blob({w / 2, h / 2}, w / 2 - 8, h / 2 - 8, [](double a) {
        return 1 + 0.08 * std::sin(a * 5) + 0.05 * std::sin(a * 9 + 1);
    });
    jelly(cr, o, rgb(235, 235, 235), Jelly{.line = 3, .gloss = 1.2});
}

void levelUp(cairo_t* cr, double w, double h, const char* word, bool pressed) {
    roundButton(cr, {w / 2, h / 2}, w / 2 - 2, rgb(120, 190, 30), pressed);
    const double d = pressed ? h * 0.05 : 0;
    Outline arrow = polygon({{w / 2, 9 + d},
                             {w / 2 + 14, 26 + d},
                             {w / 2 + 6, 26 + d},
                             {w / 2 + 6, 36 + d},
                             {w / 2 - 6, 36 + d},
                             {w / 2 - 6, 26 + d},
                             {w / 2 - 14, 26 + d}});
    jelly(cr, arrow, palette::white, Jelly{.line = 1.5, .gloss = 0, .shade = 0.3, .smooth = false});
    letters(cr, word, w / 2, 48 + d,
            Lettering{.font = ubahn, .size = 15, .outlineWidth = 1.6, .maxWidth = w - 14});
}
void levelUpEn(cairo_t* cr, double w, double h) {
    levelUp(cr, w, h, "UP", false);
}
void levelUpEnDown(cairo_t* cr, double w, double h) {
    levelUp(cr, w, h, "UP", true);
}
void levelUpEs(cairo_t* cr, double w, double h) {
    levelUp(cr, w, h, "SUBIR", false);
}
void levelUpEsDown(cairo_t* cr, double w, double h) {
    levelUp(cr, w, h, "SUBIR", true);
}

void levelMark(cairo_t* cr, double, double, bool full) {
    cairo_new_path(cr);
    roundedRect(cr, 9, 7, 18, 36, 6);
    if (full) {
        jellyPath(
            cr, [](cairo_t* c) { roundedRect(c, 9, 7, 18, 36, 6); }, palette::lime,
            Jelly{.line = 2});
    } else {
        setColour(cr, rgb(10, 14, 30), 0.8);
        cairo_fill_preserve(cr);
        setColour(cr, palette::slate);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}
void levelFull(cairo_t* cr, double w, double h) {
    levelMark(cr, w, h, true);
}
void levelEmpty(cairo_t* cr, double w, double h) {
    levelMark(cr, w, h, false);
}

void pauseButton(cairo_t* cr, double w, double) {
    // The frame's box reaches 3.5 past the screen's right edge and 13.5 above its top edge: the
    // button sits lower in it, level with the DNA counter's ring, and shows whole, its lower
    // rim included.
    const Pt c{w / 2, 84};
    const double r = 54;
    roundButton(cr, c, r, rgb(140, 200, 30), false);
    for (int i = 0; i < 2; ++i) {
        jellyPath(
            cr, [&](cairo_t* k) { roundedRect(k, c.x - 21 + i * 27, c.y - 26, 15, 46, 4.5); },
            palette::white, Jelly{.line = 2, .gloss = 0, .shade = 0.3});
    }
}

void spitShot(cairo_t* cr, double w, double h) {
    const Pt c{w / 2, h / 2};
    jelly(cr, blob(c, 40, 38, [](double a) { return 1 + 0.05 * std::sin(a * 4); }),
          rgb(130, 235, 60), Jelly{.line = 4});
}
void dartShot(cairo_t* cr, double, double) {
    // A purple energy dart flying right.
    Outline o = polygon({{6, 48}, {30, 30}, {84, 46}, {30, 62}});
    jelly(cr, o, rgb(200, 110, 255), Jelly{.line = 3.5, .gloss = 0.9});
    jelly(cr, ellipse({62, 46}, 16, 8), rgb(250, 220, 255), Jelly{.line = 0, .outline = false});
    jelly(cr, polygon({{4, 20}, {26, 34}, {20, 46}}), rgb(170, 80, 230),
          Jelly{.line = 2.5, .smooth = false});
    jelly(cr, polygon({{4, 78}, {26, 62}, {20, 50}}), rgb(170, 80, 230),
          Jelly{.line = 2.5, .smooth = false});
}
void starShot(cairo_t* cr, double w, double h) {
    const Pt c{w / 2, h / 2};
    Outline o;
    for (int i = 0; i < 4; ++i) {
        const double a = 0.3 + i * pi / 2;
        o.push_back(c + Pt{std::cos(a) * 43, std::sin(a) * 41});
        o.push_back(c + Pt{std::cos(a + pi / 4) * 13, std::sin(a + pi / 4) * 13});
    }
    jelly(cr, o, rgb(200, 230, 255), Jelly{.line = 3.5, .gloss = 1, .smooth = false});
    jelly(cr, ellipse(c, 9, 9), rgb(120, 140, 170), Jelly{.line = 2.5});
}
void shellShot(cairo_t* cr, double w, double h) {
    const Pt c{w / 2, h / 2 + 4};
    jelly(cr, ellipse(c, 36, 36), rgb(225, 85, 105), Jelly{.line = 4});
    // A broad pale band of shine: the shell is also thrown tinted by other kinds, and the band
    // keeps it bright under any tint.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, 31, pi * 1.05, pi * 1.55);
    cairo_arc_negative(cr, c.x + 4, c.y + 4, 27, pi * 1.55, pi * 1.05);
    cairo_close_path(cr);
    setColour(cr, palette::white, 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
    jelly(cr, blob({c.x + 12, c.y - 34}, 9, 6, [](double) { return 1.0; }), rgb(110, 115, 130),
          Jelly{.line = 3});
    cord(cr, {{c.x + 16, c.y - 38}, {c.x + 22, c.y - 42}}, 3, rgb(240, 200, 60), 1.5);
    jelly(cr, star({c.x + 24, c.y - 43}, 7, 3, 6), rgb(255, 230, 90),
          Jelly{.line = 0, .outline = false, .smooth = false});
}
void shadowBlot(cairo_t* cr, double w, double h) {
    groundShadow(cr, {w / 2, h / 2}, w / 2, h / 2 * 0.5, 0.5);
}

const std::map<std::string_view, FramePainter>& painters() {
    static const std::map<std::string_view, FramePainter> table{
        {"backBotonesAgregarDefensas", addButtonBack},
        {"backMenu", menuBack},
        {"boton", buttonUp},
        {"botonCerrarHabilidades", closeUp},
        {"botonCerrarHabilidadesOver", closeDown},
        {"botonOver", buttonDown},
        {"celulasMadre", stemCellIcon},
        {"corazon", heartIcon},
        {"envenenado", poisonIcon},
        {"fondoUI", hudTop},
        {"halo", haloIcon},
        {"hielo", iceBlock},
        {"hit10", hit10},
        {"hit1", hit1},
        {"hit2", hit2},
        {"hit3", hit3},
        {"hit4", hit4},
        {"hit5", hit5},
        {"hit6", hit6},
        {"hit7", hit7},
        {"hit8", hit8},
        {"hit9", hit9},
        {"marco", dnaFrame},
        {"masa", meltPuddle},
        {"mejorarHabilidades-en", levelUpEn},
        {"mejorarHabilidades-enOver", levelUpEnDown},
        {"mejorarHabilidades-es", levelUpEs},
        {"mejorarHabilidades-esOver", levelUpEsDown},
        {"nivelHabilidad", levelFull},
        {"nivelHabilidadVacio", levelEmpty},
        {"pause", pauseButton},
        {"proyectilD5", spitShot},
        {"proyectilD10", dartShot},
        {"proyectilD7", starShot},
        {"proyectilD9", shellShot},
        {"sombra", shadowBlot},
    };
    return table;
}

void paintAtlas(cairo_t* cr) {
    for (const spritesheet1::Frame& f : spritesheet1::frames()) {
        const auto found = painters().find(f.name);
        if (found == painters().end()) {
            throw std::runtime_error("no painter for atlas frame " + std::string(f.name));
        }
        cairo_save(cr);
        cairo_rectangle(cr, f.x, f.y, f.width, f.height);
        cairo_clip(cr);
        cairo_translate(cr, f.x - f.sourceX, f.y - f.sourceY);
        found->second(cr, f.sourceWidth, f.sourceHeight);
        cairo_restore(cr);
    }
}

} // namespace

void addAtlas(Catalogue& out) {
    // The atlas is in pixels and shown at half size: one file, no double twin.
    out.natural("images/spritesheet1.png", spritesheet1::sheetContentWidth,
                spritesheet1::sheetContentHeight, paintAtlas);
}

} // namespace quenbrill::artwork
