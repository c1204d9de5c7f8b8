#include "picture.h"
#include "sheet.h"
#include "widgets.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The three worlds, both bases, the home picture, the world cards, the logos, the icon and the
// house advert.
namespace quenbrill::artwork {

namespace {

// Backgrounds are 1280 x 400 units: the field scrolls over 520 units, so this covers the widest
// phones; the lanes lie from y = 120 to 300 of the picture.
constexpr int worldWidth = 1280, worldHeight = 400;

void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double x0 = 0,
                      double w = worldWidth) {
    setVerticalGradient(cr, y0, y1, top, bottom);
    cairo_rectangle(cr, x0, y0, w, y1 - y0);
    cairo_fill(cr);
}

// A band of soft rolling shapes, the far layers of every world.
void hills(cairo_t* cr, double base, double amplitude, double wavelength, double phase, Rgb colour,
           double alpha = 1) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, worldHeight);
    for (int x = 0; x <= worldWidth; x += 8) {
        const double y = base - amplitude * (0.6 * std::sin(x / wavelength + phase) +
                                             0.4 * std::sin(x / (wavelength * 0.43) + phase * 2));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, worldWidth, worldHeight);
    cairo_close_path(cr);
    setColour(cr, colour, alpha);
    cairo_fill(cr);
}

void hair(cairo_t* cr, double x, double groundY, double height, double bend, Rgb colour) {
    std::vector<Pt> pts;
    for (int i = 0; i <= 10; ++i) {
        const double t = i / 10.0;
        pts.push_back({x + bend * t * t * height * 0.4, groundY - t * height});
    }
    cord(cr, pts, 9 - 0, colour, 2);
    cord(cr, {pts[8], pts[10]}, 6, lighter(colour, 0.1), 1.5);
}

void skin(cairo_t* cr) {
    verticalGradient(cr, 0, 130, rgb(70, 170, 240), rgb(170, 225, 255));
    // A pale sun low over the far end, with a soft ring.
    cairo_pattern_t* sun = cairo_pattern_create_radial(1040, 62, 10, 1040, 62, 70);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 0.97, 0.8, 0.9);
    cairo_pattern_add_color_stop_rgba(sun, 0.35, 1, 0.95, 0.75, 0.55);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.95, 0.75, 0);
    cairo_set_source(cr, sun);
    cairo_arc(cr, 1040, 62, 70, 0, 2 * pi);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);
    jelly(cr, ellipse({1040, 62}, 20, 20), rgb(255, 240, 190),
          Jelly{.line = 0, .gloss = 0.3, .shade = 0.2, .outline = false});
    // Far soft clouds, each its own: a tall heap, long thin streaks, small puffs.
    Dice dice(11);
    struct Cloud {
        double x, y, w, h;
        int puffs;
    };
    for (const Cloud& c :
         {Cloud{120, 62, 90, 26, 5}, Cloud{330, 48, 150, 44, 7}, Cloud{560, 70, 60, 12, 3},
          Cloud{700, 58, 200, 14, 9}, Cloud{880, 76, 46, 16, 3}, Cloud{1190, 52, 110, 34, 6}}) {
        for (int j = 0; j < c.puffs; ++j) {
            const double t = c.puffs > 1 ? double(j) / (c.puffs - 1) : 0.5;
            const double r = c.h * (0.55 + 0.45 * std::sin(t * pi)) * dice.range(0.8, 1.1);
            setColour(cr, palette::white, 0.6);
            cairo_save(cr);
            cairo_translate(cr, c.x - c.w / 2 + t * c.w, c.y - r * 0.4);
            cairo_scale(cr, 1.25, 1);
            cairo_arc(cr, 0, 0, r, 0, 2 * pi);
            cairo_restore(cr);
            cairo_fill(cr);
        }
        setColour(cr, rgb(150, 200, 240), 0.35);
        cairo_rectangle(cr, c.x - c.w / 2 - c.h, c.y - 1, c.w + 2 * c.h, 3);
        cairo_fill(cr);
    }
    // Far hairs on the horizon, pale, in tufts with bare stretches between them.
    for (const double tuft : {60.0, 250.0, 420.0, 640.0, 830.0, 960.0, 1150.0}) {
        const int count = 2 + static_cast<int>(std::fmod(tuft, 5.0));
        for (int i = 0; i < count; ++i) {
            hair(cr, tuft + i * 16 + dice.range(-5, 5), 125, dice.range(45, 85),
                 dice.range(-1.2, 1.2),
                 mix(rgb(190, 150, 140), rgb(160, 175, 200), dice.range(0, 0.5)));
        }
    }
    hills(cr, 120, 8, 60, 0.5, rgb(235, 180, 160));
    // The skin surface: peach cells, calmer than the units.
    verticalGradient(cr, 112, 400, rgb(240, 190, 165), rgb(215, 150, 130));
    cairo_save(cr);
    setColour(cr, rgb(200, 135, 115), 0.55);
    cairo_set_line_width(cr, 2);
    for (int row = 0; row < 10; ++row) {
        const double y = 125 + row * row * 2.6 + row * 14;
        const double cell = 36 + row * 10;
        for (double x = -cell + std::fmod(row * 23.0, cell); x < worldWidth + cell; x += cell) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y + 12 + row * 2, cell * 0.55, pi * 1.1, pi * 1.9);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // Pores.
    for (int i = 0; i < 16; ++i) {
        const double x = dice.range(0, worldWidth), y = dice.range(140, 330);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.45);
        cairo_arc(cr, 0, 0, 6 + y / 60, 0, 2 * pi);
        cairo_restore(cr);
        setColour(cr, rgb(170, 105, 95), 0.6);
        cairo_fill(cr);
    }
    // Follicles on the floor: a pore with a short stubble hair, and freckles, spread along the
    // field.
    for (const double x : {150.0, 470.0, 790.0, 1110.0}) {
        const double y = 200 + std::fmod(x, 110.0);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.42);
        cairo_arc(cr, 0, 0, 13, 0, 2 * pi);
        cairo_restore(cr);
        setColour(cr, rgb(175, 110, 100), 0.75);
        cairo_fill(cr);
        cord(cr, {{x, y}, {x + 5, y - 12}, {x + 12, y - 20}}, 4, rgb(140, 95, 75), 1.2);
    }
    for (int i = 0; i < 7; ++i) {
        const double x = 600 + dice.range(-40, 40), y = 250 + dice.range(-20, 20);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.6);
        cairo_arc(cr, 0, 0, dice.range(3, 6), 0, 2 * pi);
        cairo_restore(cr);
        setColour(cr, rgb(195, 125, 95), 0.55);
        cairo_fill(cr);
    }
    // Landmarks: tall hairs, a plaster, a mole.
    for (const double x : {90.0, 330.0, 700.0, 980.0, 1210.0}) {
        hair(cr, x, 130 + std::fmod(x, 7.0), 125, (std::fmod(x, 3.0) - 1) * 0.8, rgb(120, 80, 60));
    }
    cairo_save(cr);
    cairo_translate(cr, 560, 108);
    cairo_rotate(cr, -0.08);
    jellyPath(
        cr, [](cairo_t* k) { roundedRect(k, -70, -16, 140, 32, 14); }, rgb(235, 200, 150),
        Jelly{.line = 2, .gloss = 0.5});
    jellyPath(
        cr, [](cairo_t* k) { roundedRect(k, -24, -12, 48, 24, 6); }, rgb(250, 240, 225),
        Jelly{.line = 1.5, .gloss = 0.2});
    setColour(cr, rgb(190, 150, 110), 0.7);
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, -55 + i * 5 + (i > 2 ? 82 : 0), -6 + (i % 3) * 6, 1.5, 0, 2 * pi);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    jelly(cr, blob({860, 112}, 28, 12, [](double a) { return 1 + 0.08 * std::sin(a * 3); }),
          rgb(150, 95, 80), Jelly{.line = 2, .gloss = 0.4});
    // Bottom shade so the bar reads.
    verticalGradient(cr, 330, 400, rgb(215, 150, 130), rgb(170, 110, 100));
}

void veins(cairo_t* cr) {
    verticalGradient(cr, 0, 400, rgb(60, 5, 15), rgb(40, 0, 10));
    // Tunnel walls: the far glow in the middle, ribbed walls above.
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, 40, 0, 380);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.6, 0.08, 0.12, 0);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, 0.75, 0.15, 0.18, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.45, 0.05, 0.1, 0.9);
    cairo_set_source(cr, glow);
    cairo_rectangle(cr, 0, 40, worldWidth, 360);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // The tunnel running away into the distance: rings of the vessel wall, one behind the other.
    for (int x = 40; x < worldWidth; x += 300) {
        for (int ring = 0; ring < 4; ring++) {
            const double rx = 120 - ring * 26, ry = 80 - ring * 17;
            cairo_save(cr);
            cairo_translate(cr, x, 100);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, pi, 2 * pi);
            cairo_restore(cr);
            setColour(cr, rgb(150, 35, 50), 0.35 + ring * 0.1);
            cairo_set_line_width(cr, 6 - ring);
            cairo_stroke(cr);
        }
        jelly(cr, ellipse({double(x), 96}, 22, 12), rgb(70, 5, 20),
              Jelly{.line = 0, .gloss = 0, .shade = 0, .outline = false});
    }
    hills(cr, 95, 14, 90, 1, rgb(110, 15, 30));
    hills(cr, 118, 8, 45, 2, rgb(140, 30, 40));
    // Ribs of the vessel wall.
    for (int x = 0; x < worldWidth; x += 70) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_curve_to(cr, x + 20, 40, x + 10, 80, x + 30, 110);
        setColour(cr, rgb(90, 10, 25), 0.7);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
    // The floor of the vessel: a muted, darker red, so that red and pink units stand out on it.
    verticalGradient(cr, 118, 400, rgb(128, 48, 60), rgb(92, 30, 44));
    for (int row = 0; row < 8; ++row) {
        const double y = 130 + row * 30 + row * row * 2;
        cairo_new_path(cr);
        for (int x = 0; x <= worldWidth; x += 10) {
            const double yy = y + 4 * std::sin(x / 40.0 + row);
            x == 0 ? cairo_move_to(cr, x, yy) : cairo_line_to(cr, x, yy);
        }
        setColour(cr, rgb(105, 30, 45), 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Drifting blood cells: discs with a dimple.
    Dice dice(23);
    for (int i = 0; i < 34; ++i) {
        const double x = dice.range(0, worldWidth), y = dice.range(20, 380);
        const double r = y < 120 ? dice.range(7, 12) : dice.range(10, 17);
        const double tilt = dice.range(0.4, 1);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, tilt);
        jelly(cr, ellipse({0, 0}, r, r), y < 120 ? rgb(170, 40, 50) : rgb(165, 60, 70),
              Jelly{.line = 1.5, .gloss = 0.4});
        jelly(cr, ellipse({1, 1}, r * 0.45, r * 0.45), rgb(160, 30, 45),
              Jelly{.line = 0, .gloss = 0, .outline = false});
        cairo_restore(cr);
    }
    // Landmarks: valves (pairs of flaps) and a white cell patrolling.
    struct Valve {
        double x, gap, reach;
    };
    for (const Valve& v : {Valve{260, 14, 110}, Valve{760, 1, 92}, Valve{1160, 8, 104}}) {
        for (int side = -1; side <= 1; side += 2) {
            jelly(
                cr,
                polygon({{v.x + side * 8, 0}, {v.x + side * 60, 0}, {v.x + side * v.gap, v.reach}}),
                rgb(170, 50, 70), Jelly{.line = 2.5, .gloss = 0.6});
        }
    }
    // A clot of fibres and cells caught in the last valve.
    jelly(cr, blob({1160, 92}, 15, 11, [](double a) { return 1 + 0.15 * std::sin(a * 5); }),
          rgb(120, 20, 35), Jelly{.line = 1.6, .gloss = 0.3});
    for (int i = 0; i < 5; ++i) {
        cord(cr, {{1146.0 + i * 7, 84}, {1150.0 + i * 6, 98}}, 1, rgb(230, 200, 190), 0);
    }
    // A side branch opening in the wall, dark and far away.
    jelly(cr, ellipse({1000, 70}, 30, 20), rgb(110, 20, 35), Jelly{.line = 2, .gloss = 0.3});
    jelly(cr, ellipse({1003, 72}, 20, 13), rgb(35, 0, 8),
          Jelly{.line = 0, .gloss = 0, .shade = 0, .outline = false});
    for (int i = 0; i < 3; ++i) {
        jelly(cr, ellipse({992.0 + i * 9, 72.0 - i * 2}, 3, 2), rgb(150, 40, 55),
              Jelly{.line = 0.8, .gloss = 0.3});
    }
    jelly(cr, blob({520, 70}, 24, 20, [](double a) { return 1 + 0.1 * std::sin(a * 6); }),
          rgb(235, 230, 240), Jelly{.line = 2});
    jelly(cr, ellipse({526, 72}, 9, 7), rgb(170, 140, 200), Jelly{.line = 1.5});
    verticalGradient(cr, 330, 400, rgb(110, 20, 35), rgb(60, 5, 15));
}

void stomach(cairo_t* cr) {
    verticalGradient(cr, 0, 400, rgb(90, 45, 25), rgb(60, 30, 15));
    // The folds of the stomach wall.
    for (int layer = 0; layer < 3; ++layer) {
        hills(cr, 60 + layer * 25, 16 - layer * 3, 55 + layer * 10, layer * 1.7,
              mix(rgb(150, 80, 50), rgb(190, 115, 70), layer / 2.0));
    }
    for (int x = 0; x < worldWidth; x += 46) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_curve_to(cr, x - 10, 40, x + 15, 70, x, 115);
        setColour(cr, rgb(120, 60, 35), 0.5);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    verticalGradient(cr, 115, 400, rgb(175, 110, 65), rgb(140, 85, 50));
    Dice dice(37);
    // Acid pools on the floor.
    for (const double x : {180.0, 640.0, 1080.0}) {
        const double y = 150 + std::fmod(x, 90.0);
        jelly(cr, blob({x, y}, 70, 16, [](double a) { return 1 + 0.08 * std::sin(a * 4); }),
              rgb(190, 210, 60), Jelly{.line = 2, .gloss = 0.8});
        for (int i = 0; i < 4; ++i) {
            jelly(cr, ellipse({x - 40 + i * 25, y - 4 - (i % 2) * 3}, 4, 4), rgb(230, 245, 140),
                  Jelly{.line = 1});
        }
    }
    // Bubbles rising from the acid in the field, and a carrot slice and a pea lying on the floor.
    for (const double x : {330.0, 870.0}) {
        const double y = 240 + std::fmod(x, 50.0);
        jelly(cr, blob({x, y}, 44, 11, [](double a) { return 1 + 0.1 * std::sin(a * 5); }),
              rgb(175, 190, 75), Jelly{.line = 1.6, .gloss = 0.6});
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, x - 14 + i * 13, y - 14 - i * 7, 3 + i, 0, 2 * pi);
            setColour(cr, rgb(220, 235, 150), 0.7);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
    }
    jelly(cr, ellipse({560, 300}, 16, 7), rgb(235, 130, 50), Jelly{.line = 1.6, .gloss = 0.5});
    jelly(cr, ellipse({560, 299}, 7, 3), rgb(250, 175, 90),
          Jelly{.line = 0, .gloss = 0, .outline = false});
    jelly(cr, ellipse({1180, 230}, 7, 6), rgb(120, 175, 70), Jelly{.line = 1.5, .gloss = 0.6});
    // Bubbles rising in the dark above.
    for (int i = 0; i < 40; ++i) {
        const double r = dice.range(2, 7);
        cairo_arc(cr, dice.range(0, worldWidth), dice.range(10, 110), r, 0, 2 * pi);
        setColour(cr, rgb(230, 200, 150), 0.5);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Scraps of lunch caught in the folds, dulled by the acid: a noodle, a pea, a lettuce leaf,
    // a bean.
    cord(cr, {{150, 96}, {166, 86}, {186, 95}, {206, 85}, {224, 93}}, 4.5, rgb(200, 175, 115), 1.5);
    jelly(cr, ellipse({860, 104}, 9, 9), rgb(115, 160, 70), Jelly{.line = 1.5, .gloss = 0.4});
    jelly(cr, blob({1000, 100}, 32, 10, [](double a) { return 1 + 0.15 * std::sin(a * 7); }),
          rgb(130, 165, 80), Jelly{.line = 1.5, .gloss = 0.3});
    jelly(cr, ellipse({60, 104}, 13, 7), rgb(140, 75, 55), Jelly{.line = 1.5});
    // Landmarks high in the wall: the puckered exit of the stomach, a fish bone stuck in a fold,
    // and strands of mucus hanging from the roof.
    {
        const Pt exit{470, 70};
        jelly(cr, ellipse(exit, 46, 24), rgb(125, 60, 40),
              Jelly{.line = 2, .gloss = 0.2, .shade = 0.6});
        jelly(cr, ellipse(exit + Pt{0, 2}, 26, 12), rgb(55, 22, 14),
              Jelly{.line = 0, .gloss = 0, .shade = 0, .outline = false});
        for (int i = 0; i < 10; ++i) {
            const double a = 2 * pi * i / 10;
            cord(cr,
                 {exit + Pt{std::cos(a) * 28, std::sin(a) * 13},
                  exit + Pt{std::cos(a) * 43, std::sin(a) * 22}},
                 2.2, rgb(105, 50, 32), 0);
        }
    }
    cairo_save(cr);
    // The fish bone lies right of the middle, so that the level grid, which shows the middle
    // of the wall, keeps its header on the darker folds.
    cairo_translate(cr, 1062, 72);
    cairo_rotate(cr, -0.25);
    cord(cr, {{-38, 0}, {38, 0}}, 3, rgb(225, 215, 190), 1.2);
    for (int i = -3; i <= 3; ++i) {
        cord(cr, {{i * 9.0, 0}, {i * 9.0 - 5, -12.0 + std::abs(i)}}, 2, rgb(225, 215, 190), 1);
        cord(cr, {{i * 9.0, 0}, {i * 9.0 - 5, 12.0 - std::abs(i)}}, 2, rgb(225, 215, 190), 1);
    }
    jelly(cr, polygon({{-38, 0}, {-50, -9}, {-48, 9}}), rgb(225, 215, 190),
          Jelly{.line = 1.2, .gloss = 0});
    jelly(cr, ellipse({44, 0}, 9, 7), rgb(225, 215, 190), Jelly{.line = 1.2, .gloss = 0.3});
    cairo_restore(cr);
    for (const double x : {300.0, 620.0, 1120.0, 1230.0}) {
        const double len = 30 + std::fmod(x, 37.0);
        cord(cr, {{x, 0}, {x + 3, len * 0.5}, {x - 1, len}}, 3.5, rgb(200, 185, 120), 1);
        jelly(cr, ellipse({x - 1, len + 4}, 4, 5), rgb(210, 200, 130),
              Jelly{.line = 1, .gloss = 0.8});
    }
    // Texture of the floor.
    for (int i = 0; i < 60; ++i) {
        const double x = dice.range(0, worldWidth), y = dice.range(180, 360);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.4);
        cairo_arc(cr, 0, 0, dice.range(4, 10), 0, 2 * pi);
        cairo_restore(cr);
        setColour(cr, rgb(120, 70, 40), 0.35);
        cairo_fill(cr);
    }
    verticalGradient(cr, 330, 400, rgb(140, 85, 50), rgb(90, 50, 25));
}

void world(cairo_t* cr, int n) {
    if (n == 1) {
        skin(cr);
    } else if (n == 2) {
        veins(cr);
    } else {
        stomach(cr);
    }
}

// The outline of the cell fortress, shared by its two layers so that they stay in register.
Outline fortressWall() {
    return blob({126, 164}, 106, 80,
                [](double a) { return 1 + 0.04 * std::sin(a * 7) + 0.02 * std::sin(a * 13); });
}

// A membrane edge: a ring of small beads along the outline, the way a cell wall looks up close.
void membraneBeads(cairo_t* cr, const Outline& o, double r, Rgb colour, int every = 2) {
    for (std::size_t i = 0; i < o.size(); i += static_cast<std::size_t>(every)) {
        jelly(cr, ellipse(o[i], r, r, 12), colour, Jelly{.line = 1, .gloss = 0.5, .shade = 0.3});
    }
}

// The player's base: a living cell fortress. The back holds the outer membrane, a soft halo and
// the cilia that wave round it; the front holds the wall, its towers, the gate towards the field
// and the nucleus that keeps watch.
void baseDefenceBack(cairo_t* cr) {
    const Outline wall = fortressWall();
    const Pt c{126, 164};
    // Cilia all round the top and the field side, each a curl that leans with the current.
    Dice dice(19);
    for (int i = 0; i < 26; ++i) {
        const double a = -pi * 1.02 + i * (pi * 1.3 / 25);
        const double len = 18 + dice.range(0, 9);
        const Pt from{c.x + std::cos(a) * 112, c.y + std::sin(a) * 86};
        const Pt out{std::cos(a), std::sin(a)};
        const Pt side{-out.y, out.x};
        const double curl = dice.range(-0.5, 0.5) + 0.35;
        // The base stands with its front edge on the picture's right edge: a cilium that would
        // reach past the canvas is drawn shorter, so that none is cut off on the field side.
        auto cilium = [&](double length) {
            return std::vector<Pt>{from, from + out * (length * 0.5) + side * (curl * 4),
                                   from + out * length + side * (curl * 9)};
        };
        auto inside = [](const std::vector<Pt>& points) {
            constexpr double margin = 4.5; // half the inked stroke, and a little air
            return std::all_of(points.begin(), points.end(), [](Pt p) {
                return p.x >= margin && p.x <= 255 - margin && p.y >= margin && p.y <= 255 - margin;
            });
        };
        double length = len;
        while (!inside(cilium(length)) && length > 4) {
            length *= 0.9;
        }
        cord(cr, cilium(length), 3.4, rgb(100, 185, 250), 1.3);
    }
    // A soft halo of cytoplasm outside the wall, so that the breathing edge reads as living.
    cairo_save(cr);
    cairo_new_path(cr);
    trace(cr, squashed(wall, c, 1.07, 1.08));
    cairo_pattern_t* halo = cairo_pattern_create_radial(c.x, c.y, 60, c.x, c.y, 130);
    cairo_pattern_add_color_stop_rgba(halo, 0, 0.35, 0.65, 0.95, 0.9);
    cairo_pattern_add_color_stop_rgba(halo, 1, 0.55, 0.8, 1.0, 0.35);
    cairo_set_source(cr, halo);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(halo);
    setColour(cr, rgb(40, 90, 170), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    jelly(cr, squashed(wall, c, 1.02, 1.02), rgb(50, 110, 200), Jelly{.line = 3, .gloss = 0.3});
    membraneBeads(cr, squashed(wall, c, 1.07, 1.08), 2.4, rgb(150, 210, 255), 3);
}

void baseDefenceFront(cairo_t* cr) {
    const Rgb wall = rgb(110, 185, 245);
    const Outline outline = fortressWall();
    // Towers behind the top of the wall, with lime flags.
    for (int i = 0; i < 3; ++i) {
        const double x = 82 + i * 50, y = 64 - (i == 1 ? 14 : 0);
        jelly(cr, capsule({x, y + 40}, {x, y}, 13), lighter(wall, 0.12), Jelly{.line = 2.5});
        // Battlements: three teeth on each tower.
        for (int t = -1; t <= 1; ++t) {
            jelly(cr, ellipse({x + t * 8, y - 11}, 4, 4), lighter(wall, 0.2),
                  Jelly{.line = 1.8, .gloss = 0.6});
        }
        cord(cr, {{x, y - 14}, {x, y - 36}}, 2.5, rgb(80, 80, 110), 1);
        jelly(cr, polygon({{x, y - 36}, {x + 20, y - 31 + (i - 1) * 1.5}, {x, y - 24}}),
              palette::lime, Jelly{.line = 1.5, .smooth = false});
    }
    jelly(cr, outline, wall, Jelly{.line = 3});
    membraneBeads(cr, squashed(outline, {126, 164}, 0.97, 0.96), 2, lighter(wall, 0.3), 2);
    // Mitochondria and gold granules, the fortress's stores.
    auto mitochondrion = [&](Pt at, double angle) {
        const Outline bean = turned(capsule(at + Pt{-13, 0}, at + Pt{13, 0}, 7), angle, at);
        jelly(cr, bean, rgb(250, 150, 90), Jelly{.line = 2});
        std::vector<Pt> fold;
        for (int i = 0; i <= 8; ++i) {
            fold.push_back(rotated(at + Pt{-10 + i * 2.5, (i % 2 ? -4.0 : 4.0)}, angle, at));
        }
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, fold[0].x, fold[0].y);
        for (const Pt& f : fold) {
            cairo_line_to(cr, f.x, f.y);
        }
        setColour(cr, rgb(190, 80, 50), 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    mitochondrion({60, 134}, -0.4);
    mitochondrion({78, 214}, 0.2);
    jelly(cr, ellipse({206, 122}, 10, 7), rgb(250, 205, 80), Jelly{.line = 2});
    jelly(cr, ellipse({40, 176}, 7, 5), rgb(250, 205, 80), Jelly{.line = 1.8});
    jelly(cr, ellipse({108, 236}, 8, 5), rgb(250, 205, 80), Jelly{.line = 1.8});
    // The gate towards the field, where the defenders come out.
    const Pt gate{214, 216};
    jelly(cr, blob(gate, 22, 26, [](double a) { return std::sin(a) > 0 ? 0.9 : 1.0; }),
          darker(wall, 0.35), Jelly{.line = 2.5, .gloss = 0.2});
    jelly(cr, blob(gate + Pt{1, 3}, 15, 19, [](double a) { return std::sin(a) > 0 ? 0.9 : 1.0; }),
          rgb(30, 50, 110), Jelly{.line = 2, .gloss = 0, .shade = 0.6});
    for (int i = -1; i <= 1; ++i) {
        cord(cr, {gate + Pt{i * 7.0, -14}, gate + Pt{i * 7.0, 20}}, 2, rgb(160, 210, 250), 1);
    }
    // The nucleus: a pink face keeping watch, looking out over the field.
    const Pt c{142, 164};
    jelly(cr, blob(c, 48, 40, [](double a) { return 1 + 0.06 * std::sin(a * 5); }),
          rgb(250, 150, 190), Jelly{.line = 2.5});
    jelly(cr, ellipse(c + Pt{-22, 16}, 9, 7), rgb(230, 110, 160), Jelly{.line = 1.8, .gloss = 0.4});
    const Pose p;
    const Kit kit(cr, p);
    kit.eye({c.x + 2, c.y - 8}, 9.5, {0.8, 0}, Kit::Eye{.brow = 0.7});
    kit.eye({c.x + 26, c.y - 9}, 9, {0.8, 0}, Kit::Eye{.brow = 0.7});
    kit.blush({c.x + 8, c.y + 10}, 7);
    kit.mouth({c.x + 18, c.y + 18}, 16, 0.35, 1);
}

// The outline of the hive, shared by its two layers.
Outline hiveWall() {
    return spiky({134, 160}, 106, 82, 16, 0.12, 0.1);
}

// The virus base: a pulsing hive of cells with a toothed maw towards the field (to the left).
void baseVirusBack(cairo_t* cr) {
    const Pt c{134, 160};
    // Knobbed stalks all over the top and the far side, like the viruses' own.
    for (int i = 0; i < 13; ++i) {
        const double a = 0.15 - i * 0.27;
        const Pt from{c.x + std::cos(a) * 98, c.y + std::sin(a) * 78};
        const double len = 20 + (i % 3) * 5;
        const Pt to = from + Pt{std::cos(a) * len, std::sin(a) * len};
        cord(cr, {from, lerp(from, to, 0.5) + Pt{std::sin(a) * 3, 0}, to}, 5, rgb(130, 60, 150),
             1.8);
        jelly(cr, ellipse(to, 6, 6), rgb(240, 130, 60), Jelly{.line = 1.5});
    }
    // A sickly glow that the front breathes over.
    cairo_save(cr);
    cairo_new_path(cr);
    trace(cr, squashed(hiveWall(), c, 1.08, 1.08));
    cairo_pattern_t* glow = cairo_pattern_create_radial(c.x, c.y, 50, c.x, c.y, 125);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.35, 0.1, 0.4, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.6, 0.85, 0.2, 0.45);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
    jelly(cr, squashed(hiveWall(), c, 1.03, 1.03), rgb(80, 30, 90), Jelly{.line = 3, .gloss = 0.3});
}

void baseVirusFront(cairo_t* cr) {
    const Rgb hive = rgb(140, 60, 150);
    const Outline wall = hiveWall();
    jelly(cr, wall, hive, Jelly{.line = 3});
    // Brood cells in a honeycomb over the back half, each with a yellow eye of a virus to come.
    cairo_save(cr);
    cairo_new_path(cr);
    trace(cr, squashed(wall, {134, 160}, 0.9, 0.9));
    cairo_clip(cr);
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 5; ++col) {
            const Pt at{142 + col * 22 + (row % 2) * 11.0, 96 + row * 19.0};
            if ((row + col) % 3 == 1) {
                continue;
            }
            Outline hex;
            for (int i = 0; i < 6; ++i) {
                hex.push_back(
                    at + Pt{std::cos(pi / 6 + i * pi / 3) * 10, std::sin(pi / 6 + i * pi / 3) * 9});
            }
            jelly(cr, hex, rgb(75, 25, 80), Jelly{.line = 1.5, .gloss = 0.2, .smooth = false});
            jelly(cr, ellipse(at + Pt{-1, 1}, 4.5, 4), palette::virusYellow,
                  Jelly{.line = 1, .gloss = 0.8, .shade = 0.4});
            setColour(cr, rgb(30, 10, 20));
            cairo_new_path(cr);
            trace(cr, ellipse(at + Pt{-2, 1.2}, 1.2, 2.4, 12));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    const Pose p;
    const Kit kit(cr, p);
    kit.virusEye({58, 116}, 15, {-0.8, 0.2}, -1, 0.9);
    kit.virusEye({100, 110}, 13, {-0.8, 0.2}, -1, 0.9);
    // The maw low on the field side, where the viruses crawl out, drooling.
    kit.fangs({74, 186}, 92, 54, 0.75, 7);
    for (int i = 0; i < 3; ++i) {
        const double x = 46 + i * 26;
        jelly(cr,
              polygon({{x - 3, 200},
                       {x + 3, 200},
                       {x + 2, 212.0 + i * 3},
                       {x, 216.0 + i * 3},
                       {x - 2, 212.0 + i * 3}}),
              rgb(170, 255, 60), Jelly{.line = 1.2, .gloss = 0.7, .shade = 0});
    }
}
void title(cairo_t* cr, double cx, double cy, double size) {
    letters(cr, "Quenbrill", cx, cy,
            Lettering{.font = ubahn,
                      .size = size,
                      .colour = palette::lime,
                      .outline = rgb(20, 30, 10),
                      .outlineWidth = size * 0.07,
                      .shadow = size * 0.06});
    // A gloss over the upper half of the letters.
    letters(cr, "Quenbrill", cx, cy - size * 0.02,
            Lettering{.font = ubahn, .size = size, .colour = rgb(230, 255, 150)});
    letters(cr, "Quenbrill", cx, cy + size * 0.04,
            Lettering{.font = ubahn, .size = size, .colour = palette::lime});
}

void homePicture(cairo_t* cr) {
    // The skin world behind a duel: defenders on the left, viruses on the right.
    cairo_save(cr);
    cairo_scale(cr, 600.0 / 700, 380.0 / 400);
    cairo_translate(cr, -40, 0);
    skin(cr);
    cairo_restore(cr);
    // A 3:2 screen shows x 60 to 540 and y 30 to 350 of this. The menu's buttons stand in the
    // middle (x 220 to 380, y 112 to 316) and round buttons sit in the lower right corner, so the
    // defenders keep to the left, the viruses to the upper right, and the title above the menu.
    const std::vector<SheetPlan> d = defenderSheets();
    const std::vector<SheetPlan> v = virusSheets();
    const std::vector<SheetPlan> b = bossSheets();
    // The menu column casts a shade on the skin under it, where the version text reads.
    groundShadow(cr, {300, 331}, 74, 17, 0.85);
    standAt(cr, d[7], 1, 112, 276, 1.7);
    standAt(cr, d[5], 1, 182, 298, 1.6);
    standAt(cr, d[4], 1, 170, 340, 1.6);
    standAt(cr, d[0], 1, 96, 338, 1.9);
    standAt(cr, v[3], 1, 424, 236, 1.4);
    standAt(cr, b[2], 1, 490, 282, 1.25);
    standAt(cr, v[0], 1, 418, 338, 1.8);
    title(cr, 300, 78, 68);
}

void worldCard(cairo_t* cr, int n) {
    const double w = 295, h = 197;
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, 2, 2, w - 4, h - 4, 16);
    cairo_clip_preserve(cr);
    cairo_save(cr);
    cairo_scale(cr, h / 330.0, h / 330.0);
    cairo_translate(cr, -200 * n, -20);
    world(cr, n);
    cairo_restore(cr);
    // The world choice writes its counts (or the padlock and the stars it needs) over the card's
    // middle, from 72 to 172 down: the world is shaded there in a band with soft edges, and the
    // virus stands over it, whole, at its right.
    {
        const Rgb deep = rgb(14, 18, 36);
        cairo_pattern_t* band = cairo_pattern_create_linear(0, 60, 0, 184);
        cairo_pattern_add_color_stop_rgba(band, 0, deep.r, deep.g, deep.b, 0);
        cairo_pattern_add_color_stop_rgba(band, 0.14, deep.r, deep.g, deep.b, 0.72);
        cairo_pattern_add_color_stop_rgba(band, 0.86, deep.r, deep.g, deep.b, 0.72);
        cairo_pattern_add_color_stop_rgba(band, 1, deep.r, deep.g, deep.b, 0);
        cairo_set_source(cr, band);
        cairo_rectangle(cr, 0, 60, w, 124);
        cairo_fill(cr);
        cairo_pattern_destroy(band);
    }
    // Each card shows one of the world's viruses.
    const std::vector<SheetPlan> v = virusSheets();
    const SheetPlan& s = v[static_cast<std::size_t>(n == 1 ? 0 : (n == 2 ? 1 : 6))];
    groundShadow(cr, {w - 33, h - 46}, 24, 5);
    portrait(cr, s, 1, w - 60, h - 106, 54, 60);
    // A dark band at the top for the title.
    verticalGradient(cr, 0, 50, rgb(10, 14, 30), rgb(22, 29, 54), 0, w);
    cairo_restore(cr);
    cairo_new_path(cr);
    roundedRect(cr, 2, 2, w - 4, h - 4, 16);
    setColour(cr, palette::lime);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void comingSoonCard(cairo_t* cr) {
    const double w = 295, h = 197;
    panel(cr, 2, 2, w - 4, h - 4, 16, 4);
    // The "?" keeps to the upper part; the world choice writes "more levels coming soon", wrapped
    // on up to two lines around 120 down, on the darker field below it.
    cairo_new_path(cr);
    roundedRect(cr, 18, 82, w - 36, 78, 12);
    setColour(cr, rgb(12, 16, 34), 0.45);
    cairo_fill(cr);
    letters(cr, "?", w / 2, 46,
            Lettering{.font = ubahn, .size = 72, .colour = rgb(80, 100, 150), .outlineWidth = 3});
}

void gameLogo(cairo_t* cr) {
    const Rgb cell = rgb(110, 185, 245);
    jelly(cr, blob({100, 52}, 58, 44, [](double a) { return 1 + 0.05 * std::sin(a * 6); }), cell,
          Jelly{.line = 3});
    const Pose p;
    const Kit kit(cr, p);
    kit.eye({88, 46}, 9, {0.5, 0}, Kit::Eye{});
    kit.eye({114, 46}, 8.5, {0.5, 0}, Kit::Eye{});
    kit.mouth({102, 68}, 14, 0.4, 1);
    title(cr, 100, 104, 44);
}

void studioLogo(cairo_t* cr) {
    // Orvandel Games: a round emblem with a leaping flame, and the name.
    jelly(cr, ellipse({40, 40.5}, 34, 34), rgb(240, 120, 40), Jelly{.line = 3});
    jelly(cr, polygon({{40, 14}, {55, 40}, {48, 62}, {32, 62}, {25, 42}, {35, 34}}),
          rgb(255, 220, 90), Jelly{.line = 2});
    letters(cr, "ORVANDEL", 155, 32,
            Lettering{.font = ubahn, .size = 34, .colour = rgb(40, 45, 70), .spacing = 1});
    letters(
        cr, "GAMES", 155, 60,
        Lettering{.font = londonBetween, .size = 18, .colour = rgb(240, 120, 40), .spacing = 6});
}

void appIcon(cairo_t* cr) {
    const double s = 256;
    cairo_new_path(cr);
    roundedRect(cr, 4, 4, s - 8, s - 8, 52);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    verticalGradient(cr, 0, s, rgb(90, 190, 250), rgb(240, 180, 150), 0, s);
    cairo_restore(cr);
    setColour(cr, palette::lime);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    groundShadow(cr, {128, 214}, 80, 14);
    portrait(cr, defenderSheets()[0], 1, 26, 34, 200, 184);
}

void houseAdvert(cairo_t* cr) {
    cairo_save(cr);
    cairo_scale(cr, 600.0 / 800, 380.0 / 400);
    cairo_translate(cr, -300, 0);
    veins(cr);
    cairo_restore(cr);
    setColour(cr, rgb(0, 0, 0), 0.25);
    cairo_paint(cr);
    const std::vector<SheetPlan> d = defenderSheets();
    const std::vector<SheetPlan> b = bossSheets();
    groundShadow(cr, {440, 340}, 110, 16);
    portrait(cr, b[1], 1, 330, 170, 200, 170);
    groundShadow(cr, {170, 342}, 60, 10);
    portrait(cr, d[7], 1, 110, 230, 130, 112);
    portrait(cr, d[9], 1, 220, 190, 80, 100);
    title(cr, 300, 80, 84);
    glossyButton(cr, 220, 128, 160, 44, rgb(120, 190, 30), false);
    arrowRight(cr, {300, 148}, 30, palette::white);
}

} // namespace

void paintWorld(cairo_t* cr, int n) {
    world(cr, n);
}

void addBackgrounds(Catalogue& out) {
    for (int n = 1; n <= 3; ++n) {
        out.natural("images/fondo" + std::to_string(n) + ".png", worldWidth, worldHeight,
                    [n](cairo_t* cr) { world(cr, n); });
        out.fixed("images/mundo" + std::to_string(n) + ".png", 295, 197,
                  [n](cairo_t* cr) { worldCard(cr, n); });
    }
    out.fixed("images/mundoComingSoon.png", 295, 197, comingSoonCard);
    out.fixed("images/baseDefensa.png", 255, 255, baseDefenceFront);
    out.fixed("images/baseDefensaBack.png", 255, 255, baseDefenceBack);
    out.fixed("images/baseVirus.png", 255, 255, baseVirusFront);
    out.fixed("images/baseVirusBack.png", 255, 255, baseVirusBack);
    out.fixed("images/home.jpg", 600, 380, homePicture);
    out.fixed("images/fondoEscenaMejoras.png", 600, 380, [](cairo_t* cr) {
        verticalGradient(cr, 0, 380, palette::slate, palette::navy, 0, 600);
        // Faint cells drifting in the back.
        Dice dice(5);
        for (int i = 0; i < 24; ++i) {
            cairo_arc(cr, dice.range(0, 600), dice.range(0, 380), dice.range(8, 30), 0, 2 * pi);
            setColour(cr, palette::white, 0.04);
            cairo_fill(cr);
        }
    });
    out.fixed("images/logo.png", 200, 129, gameLogo);
    out.fixed("images/logoOrvandel.png", 236, 81, studioLogo);
    out.natural("images/icon.png", 256, 256, appIcon);
    out.fixed("images/publicidad.png", 600, 380, houseAdvert);
}

} // namespace quenbrill::artwork
