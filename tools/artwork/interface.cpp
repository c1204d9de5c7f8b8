/*
 * Registers the interface's buttons, panels, stars, flags, masks, icons and worded pictures in a
 * catalogue, each as a file path, a size and a callback that draws it with cairo. addInterface is
 * the one way in; the helpers above it draw a single picture or a part of one, with the origin at
 * the top left and y growing downwards. Most helpers take their size as arguments, so an emblem or
 * a star serves at several scales. Drawing order matters throughout: later shapes cover earlier
 * ones, and clips and matrices are restored before what must lie outside them.
 */
#include "picture.h"
#include "sheet.h"
#include "widgets.h"

#include <array>
#include <cmath>

// Buttons, panels, frames, stars, padlocks, flags, masks, skill icons and the pictures with words,
// in both languages.
namespace quenbrill::artwork {

namespace {

// Shared by the plain, arrow and upgrade buttons, so a change here recolours all of them together.
const Rgb buttonGreen = rgb(120, 190, 30);

// The code goes into file names, while the flag picks between two wordings. A third entry with the
// flag false would get the Spanish words.
struct Language {
    const char* code;
    bool english;
};
// The outermost braces are for the std::array, the next for the plain array inside it and the
// innermost for each Language.
constexpr std::array<Language, 2> languages{{{"en", true}, {"es", false}}};

void starPicture(cairo_t* cr, double w, double h, Rgb colour, bool grey = false) {
    const Rgb c = grey ? rgb(120, 125, 140) : colour;
    const Pt centre{w / 2, h / 2 + h * 0.03};
    const double r = std::min(w, h) / 2 - 1.5;
    jelly(cr, star(centre, r, r * 0.5, 5), c, Jelly{.line = std::max(1.0, r * 0.08), .gloss = 1});
}

// A level button's star: three frames of 47 x 45 stand side by side along the button's lower
// edge, closer than their width, so the star is drawn small in the lower middle of its frame.
void levelStar(cairo_t* cr, Rgb colour, bool grey) {
    const Rgb c = grey ? rgb(120, 125, 140) : colour;
    const double r = 12.5;
    // The centre lies at x 23.5 and y 45 - 12.5 - 2 = 30.5, so the star's circle reaches down to y
    // 43 and the last 2 units are left for its outline.
    jelly(cr, star({47.0 / 2, 45 - r - 2}, r, r * 0.5, 5), c, Jelly{.line = 1.2, .gloss = 1});
}

// The eleven skills and their emblems.
void skillEmblem(cairo_t* cr, const std::string& skill, double s) {
    // Emblems are laid out in fractions of s, so one drawing serves the 40 and the 17 unit icon.
    // The line has a floor: 4% of 40 gives 1.6, but 4% of 17 gives 0.68, which is raised to 0.8 to
    // stay visible.
    const Pt c{s / 2, s / 2};
    const double line = std::max(0.8, s * 0.04);
    // Names are compared exactly with those listed in addInterface. A name that matches no branch
    // raises no error: it ends up as the empty ring at the bottom of the chain.
    if (skill == "sacrificio") {
        heartShape(cr, {c.x, c.y + s * 0.04}, s * 0.6);
        // A shallow arch above the heart: its ends lie 0.2 s from the top edge and its middle 0.1
        // s.
        cord(cr,
             {{c.x - s * 0.25, c.y - s * 0.3},
              {c.x, c.y - s * 0.4},
              {c.x + s * 0.25, c.y - s * 0.3}},
             s * 0.05, rgb(255, 230, 120), line * 0.6);
    } else if (skill == "abono") {
        jelly(cr, ellipse({c.x, c.y + s * 0.05}, s * 0.28, s * 0.28), rgb(120, 230, 240),
              Jelly{.line = line});
        letters(cr, "+", c.x, c.y + s * 0.03,
                Lettering{.font = ubahn, .size = s * 0.45, .outlineWidth = line});
    } else if (skill == "knockback") {
        Outline fist = blob({c.x + s * 0.05, c.y}, s * 0.22, s * 0.2, [](double) { return 1.0; });
        jelly(cr, fist, rgb(240, 90, 60), Jelly{.line = line});
        // Speed lines behind the fist. At s = 40 they run from x 4 to 11.2, 5.6 units apart, and
        // stop short of the fist's left side at about 13.2.
        for (int i = -1; i <= 1; ++i) {
            cord(cr, {{c.x - s * 0.4, c.y + i * s * 0.14}, {c.x - s * 0.22, c.y + i * s * 0.14}},
                 s * 0.04, palette::white, line * 0.5);
        }
    } else if (skill == "ultimoAtaque") {
        // The middle star stands 0.2 s higher than the two beside it. The stars are drawn from
        // left to right, so a later one lies over an earlier one where they touch.
        for (int i = 0; i < 3; ++i) {
            jelly(cr,
                  star({c.x - s * 0.2 + i * s * 0.2, c.y + (i == 1 ? -s * 0.12 : s * 0.08)},
                       s * 0.17, s * 0.07, 5),
                  rgb(255, 190, 40), Jelly{.line = line * 0.8, .smooth = false});
        }
    } else if (skill == "vengador") {
        // A unit circle under an uneven scale gives a flat ellipse. The matrix is restored before
        // the stroke because cairo also scales the pen: stroked inside, the ring would be three
        // times as thick at its sides as at its top and bottom.
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y - s * 0.22);
        cairo_scale(cr, s * 0.3, s * 0.1);
        cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
        cairo_restore(cr);
        setColour(cr, rgb(255, 220, 60));
        cairo_set_line_width(cr, s * 0.07);
        cairo_stroke(cr);
        // Drawn after the ring, so the body covers it where they meet. The radius factor drops to
        // 0.9 for angles between 30 and 150 degrees.
        jelly(cr,
              blob({c.x, c.y + s * 0.15}, s * 0.22, s * 0.24,
                   [](double a) { return std::sin(a) > 0.5 ? 0.9 : 1.0; }),
              rgb(235, 235, 250), Jelly{.line = line});
    } else if (skill == "roids") {
        jelly(cr, ellipse({c.x - s * 0.1, c.y + s * 0.1}, s * 0.2, s * 0.15), rgb(230, 80, 100),
              Jelly{.line = line});
        jelly(cr, ellipse({c.x + s * 0.14, c.y - s * 0.12}, s * 0.16, s * 0.16), rgb(240, 100, 120),
              Jelly{.line = line});
        // The cord comes last so that it lies across both cells and joins them.
        cord(cr, {{c.x - s * 0.05, c.y + s * 0.02}, {c.x + s * 0.08, c.y - s * 0.05}}, s * 0.03,
             rgb(120, 40, 140), line * 0.4);
    } else if (skill == "envenena") {
        Outline drop;
        // A circle of radius 0.26 s pulled out to a tip. The sixth power keeps the pull close to
        // the top: it is 1 straight up (i = 30), about 0.42 at 30 degrees to either side and 0 in
        // the lower half. At the tip the half-width factor is 0.2 and the point rises to 0.38 s
        // above the centre, while the bottom stays 0.34 s below it.
        for (int i = 0; i < 40; ++i) {
            const double a = 2 * pi * i / 40;
            const double up = std::pow(std::max(0.0, -std::sin(a)), 6);
            drop.push_back({c.x + std::cos(a) * s * 0.26 * (1 - up * 0.8),
                            c.y + s * 0.08 + std::sin(a) * s * 0.26 - up * s * 0.2});
        }
        jelly(cr, drop, rgb(100, 220, 50), Jelly{.line = line});
    } else if (skill == "congela") {
        // Three bars through the centre, 60 degrees apart, make the six arms; going on to a full
        // turn would only draw the same bars again.
        for (int i = 0; i < 3; ++i) {
            const double a = i * pi / 3;
            cord(cr,
                 {{c.x - std::cos(a) * s * 0.34, c.y - std::sin(a) * s * 0.34},
                  {c.x + std::cos(a) * s * 0.34, c.y + std::sin(a) * s * 0.34}},
                 s * 0.07, rgb(170, 225, 255), line * 0.7);
        }
        // Covers the crossing, where the outline of the last bar would otherwise cut through the
        // other two.
        jelly(cr, ellipse(c, s * 0.1, s * 0.1), palette::white, Jelly{.line = line * 0.7});
    } else if (skill == "recuperaVida") {
        heartShape(cr, c, s * 0.55);
        letters(cr, "+", c.x, c.y - s * 0.02,
                Lettering{.font = ubahn, .size = s * 0.35, .outlineWidth = line * 0.7});
    } else if (skill == "derretir") {
        // The puddle's edge ripples by 10% in five waves round its outline.
        jelly(cr,
              blob({c.x, c.y + s * 0.18}, s * 0.34, s * 0.12,
                   [](double a) { return 1 + 0.1 * std::sin(a * 5); }),
              rgb(120, 200, 240), Jelly{.line = line});
        // Three drops over the puddle; abs(i) sets the outer two 0.08 s lower than the middle one.
        for (int i = -1; i <= 1; ++i) {
            jelly(cr,
                  ellipse({c.x + i * s * 0.16, c.y - s * 0.12 + std::abs(i) * s * 0.08}, s * 0.05,
                          s * 0.09),
                  rgb(150, 220, 250), Jelly{.line = line * 0.7});
        }
    } else { // ninguna: an empty ring
        // cairo_arc draws a line from the current point, if there is one, to its start. None is
        // left here, because skillIcon's last stroke has emptied the path.
        cairo_arc(cr, c.x, c.y, s * 0.25, 0, 2 * pi);
        setColour(cr, rgb(150, 160, 190));
        cairo_set_line_width(cr, s * 0.06);
        cairo_stroke(cr);
    }
}

void skillIcon(cairo_t* cr, const std::string& skill, double s, bool badge) {
    // A round navy token with a lime edge, the emblem on it.
    const double edge = badge ? std::max(1.0, s * 0.08) : s * 0.05;
    // Half the rim's width is taken off because a stroke straddles its path. At s = 40 the radius
    // is 18.7 and the rim's outer side 19.7, which leaves 0.3 units to the picture's edge for
    // smoothing.
    cairo_arc(cr, s / 2, s / 2, s / 2 - edge / 2 - 0.3, 0, 2 * pi);
    setVerticalGradient(cr, 0, s, palette::slate, palette::navy);
    // Keeps the path, so that the rim below is stroked on the very same circle.
    cairo_fill_preserve(cr);
    setColour(cr, palette::lime);
    cairo_set_line_width(cr, edge);
    cairo_stroke(cr);
    // The emblem is still laid out for a full s by s square; the shift and scale fit that square
    // between 0.1 s and 0.9 s, inside the rim. The two factors belong together: a scale of 0.7
    // would need a shift of 0.15 s to stay centred.
    cairo_save(cr);
    cairo_translate(cr, s * 0.1, s * 0.1);
    cairo_scale(cr, 0.8, 0.8);
    skillEmblem(cr, skill, s);
    cairo_restore(cr);
}

// Keeps 1 unit clear on each side. The corner radius follows the width alone, 9.9 for a tile of
// 55.
void tile(cairo_t* cr, double w, double h, Rgb colour, bool pressed) {
    glossyButton(cr, 1, 1, w - 2, h - 2, colour, pressed, w * 0.18);
}

// The portrait of a defender as its icon: its walk's first frame on a slate tile.
void defenderTile(cairo_t* cr, const SheetPlan& plan, double w, double h, bool locked) {
    cairo_new_path(cr);
    roundedRect(cr, 1, 1, w - 2, h - 2, w * 0.16);
    setVerticalGradient(cr, 0, h, palette::slate, palette::navy);
    cairo_fill_preserve(cr);
    // A locked tile differs in two ways: its rim is dull instead of lime, and a padlock takes the
    // figure's place. The plan is not read for it.
    setColour(cr, locked ? rgb(90, 100, 130) : palette::lime);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    if (!locked) {
        // The upgrades screen writes a bought kind's level on the tile's lower right, so the
        // figure keeps to the tile's upper part, clear of it.
        portrait(cr, plan, 1, w * 0.06, h * 0.05, w * 0.88, h * 0.63);
    } else {
        padlock(cr, {w / 2, h * 0.42}, w * 0.55);
    }
}

// The add button: the kind's head and shoulders filling a slate tile, and its DNA price on a dark
// strip across the chest. The skill badge sits over the top right corner. The battle lays a square
// dark cover over the whole button while it cools down, so the tile fills its frame to the edges:
// a square lime frame round a window with rounded corners.
void addButton(cairo_t* cr, const SheetPlan& plan, int price) {
    // These must agree with the 43 x 53 under which addInterface registers the button. The
    // positions below are worked out from them.
    const double w = 43, h = 53, edge = 1.8, r = 4.5;
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, palette::lime);
    cairo_fill(cr);
    cairo_new_path(cr);
    // Set in by half the pen's width, so the 0.5 unit line falls wholly inside the picture; on the
    // border itself, its outer half would be cut off.
    cairo_rectangle(cr, 0.25, 0.25, w - 0.5, h - 0.5);
    setColour(cr, darker(palette::lime, 0.35));
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // Laid over the solid lime, this leaves a rim 1.8 units wide that is thicker in the corners,
    // where the window is rounded and the frame is square.
    roundedRect(cr, edge, edge, w - 2 * edge, h - 2 * edge, r);
    setVerticalGradient(cr, 0, h, palette::slate, palette::navy);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    // The same outline has to be built again, since cairo_fill used up the path. As a clip it
    // holds the halo and the figure inside the window.
    roundedRect(cr, edge, edge, w - 2 * edge, h - 2 * edge, r);
    cairo_clip(cr);
    // A soft light behind the head so that dark kinds stand off the slate.
    cairo_pattern_t* halo =
        cairo_pattern_create_radial(w * 0.45, h * 0.38, 2, w * 0.45, h * 0.38, w * 0.6);
    // Both stops have the same tint and differ only in opacity, so the light fades out without
    // changing hue. Past the last stop it stays fully transparent.
    cairo_pattern_add_color_stop_rgba(halo, 0, 0.75, 0.82, 1.0, 0.35);
    cairo_pattern_add_color_stop_rgba(halo, 1, 0.75, 0.82, 1.0, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    // The context holds its own reference while the pattern is its source, so ours can be given up
    // here; without this call each button would leak a pattern.
    cairo_pattern_destroy(halo);
    bust(cr, plan, 1, 0, 1, w, h - 13);
    // Lifts the window's clip before the price strip. The strip must follow the figure, because it
    // is meant to cover the chest: it runs from y 37 to 50.5.
    cairo_restore(cr);
    cairo_new_path(cr);
    roundedRect(cr, 3, h - 16, w - 6, 13.5, 4);
    setColour(cr, rgb(8, 12, 26), 0.9);
    cairo_fill(cr);
    // The y of 43.7 is the middle of the strip, and the width limit of 34 keeps a three-figure
    // price within the strip's 37 units.
    letters(cr, std::to_string(price), w / 2, h - 9.3,
            Lettering{.font = ubahn,
                      .size = 12.5,
                      .colour = palette::lime,
                      .outline = rgb(8, 12, 26),
                      .outlineWidth = 1.2,
                      .maxWidth = w - 9});
}

void arrowButton(cairo_t* cr, double s, bool pressed) {
    roundButton(cr, {s / 2, s / 2}, s / 2 - 1.5, buttonGreen, pressed);
    // When pressed, the arrow sinks by 4% of the size, 2.4 units at 60, so that it goes down with
    // the button.
    arrowRight(cr, {s / 2 + s * 0.02, s / 2 - s * 0.02 + (pressed ? s * 0.04 : 0)}, s * 0.5,
               palette::white);
}

void flag(cairo_t* cr, double s, bool spain) {
    cairo_save(cr);
    // The flag's field and its gloss are confined to this circle, so the stripes and diagonals
    // below can run straight to the square's edges.
    cairo_arc(cr, s / 2, s / 2, s / 2 - 3, 0, 2 * pi);
    cairo_clip(cr);
    if (spain) {
        setColour(cr, rgb(200, 16, 46));
        cairo_paint(cr);
        setColour(cr, rgb(255, 196, 0));
        // The band takes the middle half of the height and leaves a quarter of red above and
        // below.
        cairo_rectangle(cr, 0, s * 0.25, s, s * 0.5);
        cairo_fill(cr);
    } else {
        setColour(cr, rgb(1, 33, 105));
        cairo_paint(cr);
        // Four layers, each over the last: white diagonals, narrower red diagonals, white upright
        // cross, narrower red cross. The white cross must follow the red diagonals, or they would
        // run through the middle. The widths 0.2 s and 0.12 s leave a white border of 0.04 s on
        // each side of the red cross, about 2.9 units at 72.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
        setColour(cr, palette::white);
        cairo_set_line_width(cr, s * 0.2);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, s, s);
        cairo_move_to(cr, s, 0);
        cairo_line_to(cr, 0, s);
        cairo_stroke(cr);
        setColour(cr, rgb(200, 16, 46));
        cairo_set_line_width(cr, s * 0.07);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, s, s);
        cairo_move_to(cr, s, 0);
        cairo_line_to(cr, 0, s);
        cairo_stroke(cr);
        setColour(cr, palette::white);
        cairo_rectangle(cr, s * 0.4, 0, s * 0.2, s);
        cairo_rectangle(cr, 0, s * 0.4, s, s * 0.2);
        cairo_fill(cr);
        setColour(cr, rgb(200, 16, 46));
        cairo_rectangle(cr, s * 0.44, 0, s * 0.12, s);
        cairo_rectangle(cr, 0, s * 0.44, s, s * 0.12);
        cairo_fill(cr);
    }
    // Gloss over the round flag.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, s);
    // The white fades from 40% at the top to nothing at half height; below that the last stop
    // carries on, so the lower half is untouched.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.4);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // The clip has to go before the rim is drawn. The rim is centred on the clip's own circle, so
    // its outer half would be cut away; it also hides the clip's edge.
    cairo_restore(cr);
    cairo_arc(cr, s / 2, s / 2, s / 2 - 3, 0, 2 * pi);
    setColour(cr, palette::lime);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Font, outline and shadow follow the height: 43.2, 3 and 3 units for a picture 60 high. The width
// limit leaves 4 units on each side for them.
void titleWord(cairo_t* cr, double w, double h, const std::string& word, Rgb colour) {
    letters(cr, word, w / 2, h / 2,
            Lettering{.font = ubahn,
                      .size = h * 0.72,
                      .colour = colour,
                      .outline = rgb(20, 10, 30),
                      .outlineWidth = h * 0.05,
                      .shadow = h * 0.05,
                      .maxWidth = w - 8});
}

// The number chooses the drawing: 0, 1, and the flask for every other value. addInterface passes
// its loop index, so the order here must match its lists of names.
void upgradeIcon(cairo_t* cr, double s, int which) {
    tile(cr, s, s, palette::slate, false);
    const Pt c{s / 2, s / 2 - 2};
    if (which == 0) { // base life: a small cell fortress with a heart
        jelly(cr, blob(c, s * 0.3, s * 0.28, [](double a) { return 1 + 0.06 * std::sin(a * 7); }),
              rgb(90, 170, 240), Jelly{.line = 1.3});
        heartShape(cr, {c.x, c.y + 1}, s * 0.3);
    } else if (which == 1) { // DNA step: a helix with a clock arrow
        // Two strands of 13 points, each one full sine wave from top to bottom. The second is half
        // a turn out of step, so they cross at the top, the middle and the bottom, and it lies in
        // front at each crossing.
        for (int i = 0; i < 2; ++i) {
            std::vector<Pt> pts;
            for (int j = 0; j <= 12; ++j) {
                const double t = j / 12.0;
                pts.push_back(
                    {c.x + std::sin(t * 2 * pi + i * pi) * s * 0.16, c.y - s * 0.3 + t * s * 0.6});
            }
            cord(cr, pts, s * 0.05, i ? rgb(255, 110, 150) : rgb(120, 230, 240), 0.8);
        }
        letters(
            cr, "+", c.x + s * 0.26, c.y - s * 0.22,
            Lettering{.font = ubahn, .size = s * 0.3, .colour = palette::lime, .outlineWidth = 1});
    } else { // DNA cap: a full flask
        jellyPath(
            cr,
            [&](cairo_t* k) {
                // The callback just lays the path; filling and outlining are left to jellyPath.
                // The neck is 0.14 s wide and the sides then spread to 0.54 s at the base.
                cairo_move_to(k, c.x - s * 0.07, c.y - s * 0.3);
                cairo_line_to(k, c.x + s * 0.07, c.y - s * 0.3);
                cairo_line_to(k, c.x + s * 0.07, c.y - s * 0.08);
                cairo_line_to(k, c.x + s * 0.27, c.y + s * 0.28);
                cairo_line_to(k, c.x - s * 0.27, c.y + s * 0.28);
                cairo_line_to(k, c.x - s * 0.07, c.y - s * 0.08);
                cairo_close_path(k);
            },
            rgb(180, 240, 120), Jelly{.line = 1.3});
        // Has to follow the flask, whose fill would otherwise hide the word.
        letters(cr, "MAX", c.x, c.y + s * 0.14,
                Lettering{.font = ubahn, .size = s * 0.17, .outlineWidth = 0.8});
    }
}

// The ticked picture holds the tick alone: it returns before the box is drawn, so it is not the
// empty box with a tick added.
void checkBox(cairo_t* cr, double s, bool ticked) {
    if (ticked) {
        tick(cr, {s / 2 + 1, s / 2}, s * 0.8, palette::lime);
        return;
    }
    cairo_new_path(cr);
    // With a pen of 2 on a path 2 units in, the border covers units 1 to 3 and leaves 1 unit free
    // at the edge.
    roundedRect(cr, 2, 2, s - 4, s - 4, 4);
    setColour(cr, rgb(10, 14, 30));
    cairo_fill_preserve(cr);
    setColour(cr, palette::white);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void speechBubble(cairo_t* cr, double s) {
    jellyPath(
        cr,
        [&](cairo_t* k) {
            roundedRect(k, s * 0.22, s * 0.25, s * 0.56, s * 0.4, s * 0.12);
            // The tail starts inside the bubble: its upper corners are at 0.6 s and 0.62 s, above
            // the bubble's lower edge at 0.65 s, so there is no gap between them.
            cairo_move_to(k, s * 0.35, s * 0.6);
            cairo_line_to(k, s * 0.3, s * 0.78);
            cairo_line_to(k, s * 0.5, s * 0.62);
            cairo_close_path(k);
        },
        palette::white, Jelly{.line = 1.2, .gloss = 0, .shade = 0.3});
}

void playMark(cairo_t* cr, double s) {
    // The triangle is balanced by weight and not by its extent: it spans 0.38 s to 0.72 s, but the
    // mean of its corners is at about 0.49 s, close to the button's middle.
    jelly(cr, polygon({{s * 0.38, s * 0.28}, {s * 0.72, s * 0.48}, {s * 0.38, s * 0.68}}),
          palette::white, Jelly{.line = 1.2, .gloss = 0, .shade = 0.3});
}

} // namespace

// The numbers inside a callback repeat the size registered beside it, so change both together.
// Callbacks capture by value and so keep their own copies of the loop variables, names and plans,
// with no tie to this function's locals.
void addInterface(Catalogue& out) {
    // Buttons with their pressed states.
    for (bool pressed : {false, true}) {
        // Added to a file name for the pressed picture. Its place in the name varies among the
        // entries below, so it can't be moved to one common spot.
        const std::string over = pressed ? "Over" : "";
        out.fixed("images/boton" + over + ".png", 150, 50, [=](cairo_t* cr) {
            // Ends rounded less than a pill's, so a longer label keeps clear of them.
            glossyButton(cr, 1, 1, 148, 48, buttonGreen, pressed, 17);
        });
        out.fixed("images/imgFlecha" + over + ".png", 60, 60,
                  [=](cairo_t* cr) { arrowButton(cr, 60, pressed); });
        out.fixed("images/fondoNivel" + over + ".png", 80, 80, [=](cairo_t* cr) {
            glossyButton(cr, 2, 2, 76, 76, palette::slate, pressed, 14);
        });
        out.fixed("images/backHabilidadItem" + over + ".png", 378, 44, [=](cairo_t* cr) {
            cairo_new_path(cr);
            roundedRect(cr, 1, 1, 376, 42, 8);
            // The row stays where it is when pressed and changes its fill and border instead.
            setColour(cr, pressed ? rgb(70, 95, 40) : palette::navy, 0.9);
            cairo_fill_preserve(cr);
            setColour(cr, pressed ? palette::lime : palette::slate);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        });
        out.fixed("images/botonCerrarHabilidades" + over + ".png", 35, 35, [=](cairo_t* cr) {
            roundButton(cr, {17.5, 17.5}, 16, rgb(225, 50, 60), pressed);
            // The cross goes down 1 unit with the pressed button. Unpressed, its strokes meet at y
            // 16.5, a unit above the middle of the disc.
            const double d = pressed ? 1 : 0;
            cord(cr, {{12.5, 11.5 + d}, {22.5, 21.5 + d}}, 3, palette::white, 0.8);
            cord(cr, {{22.5, 11.5 + d}, {12.5, 21.5 + d}}, 3, palette::white, 0.8);
        });
        out.fixed("images/botonDesbloquear" + over + ".png", 47, 47, [=](cairo_t* cr) {
            roundButton(cr, {23.5, 23.5}, 22, rgb(240, 170, 30), pressed);
            padlock(cr, {23.5, 20 + (pressed ? 1.5 : 0)}, 22);
        });
        out.fixed("images/desbloquearHabilidad" + over + ".png", 35, 35, [=](cairo_t* cr) {
            roundButton(cr, {17.5, 17.5}, 16, rgb(240, 170, 30), pressed);
            padlock(cr, {17.5, pressed ? 16.0 : 15.0}, 16);
        });
        // The one button here whose pressed picture ends in "Up" and not in "Over".
        out.fixed(std::string("images/botonSalirApp") + (pressed ? "Up" : "") + ".png", 62, 62,
                  [=](cairo_t* cr) {
                      roundButton(cr, {31, 31}, 29, rgb(200, 50, 60), pressed);
                      const double d = pressed ? 2 : 0;
                      cairo_new_path(cr);
                      // Angles grow clockwise because y points down. The arc starts 0.6 radians
                      // past the top and ends 0.6 before it, which leaves a gap of 1.2 radians,
                      // about 69 degrees, for the upright bar.
                      cairo_arc(cr, 31, 31 + d, 12, -pi / 2 + 0.6, 1.5 * pi - 0.6);
                      setColour(cr, palette::white);
                      cairo_set_line_width(cr, 4);
                      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                      cairo_stroke(cr);
                      // The stroke has emptied the path but left colour, width and round caps in
                      // place for the bar. It runs from y 15 to 30, through the gap at y 19, the
                      // top of the arc's circle.
                      cairo_move_to(cr, 31, 15 + d);
                      cairo_line_to(cr, 31, 30 + d);
                      cairo_stroke(cr);
                  });
        out.fixed("images/botonSocial1" + over + ".png", 50, 50, [=](cairo_t* cr) {
            roundButton(cr, {25, 25}, 23, rgb(40, 150, 230), pressed);
            // Comes after the button, so that only the bubble is moved by it. It is not undone
            // here: whatever is added later in this callback would shift too.
            cairo_translate(cr, 0, pressed ? 1.5 : 0);
            speechBubble(cr, 50);
        });
        out.fixed("images/botonSocial2" + over + ".png", 50, 50, [=](cairo_t* cr) {
            roundButton(cr, {25, 25}, 23, rgb(225, 60, 70), pressed);
            cairo_translate(cr, 0, pressed ? 1.5 : 0);
            playMark(cr, 50);
        });
        for (const Language& l : languages) {
            // Here the pressed suffix stands before the language, as in "botonUpgradeOver-en"; the
            // next entry has it after, as in "mejorarHabilidades-enOver".
            out.fixed(
                std::string("images/botonUpgrade") + over + "-" + l.code + ".png", 47, 47,
                [=](cairo_t* cr) {
                    roundButton(cr, {23.5, 23.5}, 22, buttonGreen, pressed);
                    const double d = pressed ? 1.5 : 0;
                    jelly(cr,
                          polygon({{23.5, 6 + d},
                                   {33, 18 + d},
                                   {27, 18 + d},
                                   {27, 24 + d},
                                   {20, 24 + d},
                                   {20, 18 + d},
                                   {14, 18 + d}}),
                          palette::white,
                          Jelly{.line = 1, .gloss = 0, .shade = 0.3, .smooth = false});
                    // The disc is about 40 units wide at y 32, so the limit of 38 keeps either
                    // word on it.
                    letters(cr, l.english ? "UPGRADE" : "MEJORAR", 23.5, 32 + d,
                            Lettering{.font = ubahn, .size = 9, .outlineWidth = 1, .maxWidth = 38});
                });
            out.fixed(
                std::string("images/mejorarHabilidades-") + l.code + over + ".png", 35, 35,
                [=](cairo_t* cr) {
                    roundButton(cr, {17.5, 17.5}, 16, buttonGreen, pressed);
                    const double d = pressed ? 1 : 0;
                    jelly(cr,
                          polygon({{17.5, 5 + d},
                                   {25, 14 + d},
                                   {20.5, 14 + d},
                                   {20.5, 18 + d},
                                   {14.5, 18 + d},
                                   {14.5, 14 + d},
                                   {10, 14 + d}}),
                          palette::white,
                          Jelly{.line = 0.8, .gloss = 0, .shade = 0.3, .smooth = false});
                    // The same reckoning on the smaller disc: about 29 units wide at y 24, with a
                    // limit of 26.
                    letters(
                        cr, l.english ? "UP" : "SUBIR", 17.5, 24 + d,
                        Lettering{.font = ubahn, .size = 8, .outlineWidth = 0.8, .maxWidth = 26});
                });
        }
    }

    // Panels and frames.
    out.fixed("images/marcoPresentacion.png", 199, 195,
              [](cairo_t* cr) { panel(cr, 1, 1, 197, 193, 14, 3); });
    out.fixed("images/marcoDescripcion.png", 200, 250, [](cairo_t* cr) {
        panel(cr, 1, 1, 198, 248, 14, 3);
        // The upper window where the defender stands on a lit floor; the description reads on
        // the plain lower part.
        cairo_new_path(cr);
        // The window spans 12 to 188 across and 12 to 104 down, so the shadow centred at 100, 96
        // with a half-height of 5 lies just above its lower edge.
        roundedRect(cr, 12, 12, 176, 92, 10);
        setVerticalGradient(cr, 12, 104, rgb(70, 92, 140), rgb(30, 40, 72));
        cairo_fill_preserve(cr);
        setColour(cr, palette::lime, 0.55);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        groundShadow(cr, {100, 96}, 46, 5, 0.35);
    });
    out.fixed("images/fondoBotonesHome.png", 160, 204,
              [](cairo_t* cr) { panel(cr, 1, 1, 158, 202, 16, 3); });
    out.fixed("images/fondoBarraInf.png", 600, 75, [](cairo_t* cr) {
        setVerticalGradient(cr, 0, 75, palette::slate, palette::navy);
        cairo_rectangle(cr, 0, 3, 600, 72);
        cairo_fill(cr);
        setColour(cr, palette::lime);
        // Drawn after the bar, the line covers y 1.5 to 4.5 and so hides the bar's upper edge at
        // 3.
        cairo_rectangle(cr, 0, 1.5, 600, 3);
        cairo_fill(cr);
    });
    out.fixed("images/fondoSlot.png", 47, 47, [](cairo_t* cr) {
        cairo_new_path(cr);
        roundedRect(cr, 1.5, 1.5, 44, 44, 9);
        setColour(cr, rgb(8, 12, 26), 0.8);
        cairo_fill_preserve(cr);
        setColour(cr, palette::lime);
        cairo_set_line_width(cr, 2);
        // Dashes of 4 with gaps of 3. The temporary array is enough, because cairo copies the dash
        // lengths during the call.
        cairo_set_dash(cr, std::array<double, 2>{4, 3}.data(), 2, 0);
        cairo_stroke(cr);
    });
    out.fixed("images/presentacionPaloma.png", 45, 40, [](cairo_t* cr) {
        tick(cr, {22.5, 20}, 36, palette::lime);
    });
    out.fixed("images/checkBox.png", 24, 24, [](cairo_t* cr) { checkBox(cr, 24, false); });
    out.fixed("images/checkBoxPaloma.png", 24, 24, [](cairo_t* cr) { checkBox(cr, 24, true); });
    out.fixed("images/bola.png", 12, 12, [](cairo_t* cr) {
        jelly(cr, ellipse({6, 6}, 4.8, 4.8), palette::lime, Jelly{.line = 1});
    });
    out.fixed("images/flechaTutorial.png", 25, 49, [](cairo_t* cr) {
        // Points upwards at rotation 0.
        jelly(cr,
              polygon({{12.5, 2}, {23, 18}, {16.5, 18}, {16.5, 47}, {8.5, 47}, {8.5, 18}, {2, 18}}),
              rgb(255, 210, 40), Jelly{.line = 1.5, .gloss = 0.6, .smooth = false});
    });
    out.fixed("images/candado.png", 40, 48, [](cairo_t* cr) { padlock(cr, {20, 22}, 36); });
    out.fixed("images/habilidades/candado.png", 40, 40, [](cairo_t* cr) {
        // A see-through black disc under the padlock: whatever the picture is laid on is darkened
        // but still shows.
        cairo_arc(cr, 20, 20, 19, 0, 2 * pi);
        setColour(cr, rgb(0, 0, 0), 0.55);
        cairo_fill(cr);
        padlock(cr, {20, 18}, 26);
    });
    out.fixed("images/celulasMadreGrande.png", 25, 25, [](cairo_t* cr) {
        stemCell(cr, {12.5, 12.5}, 11);
    });
    out.fixed("images/imgGanoCelulas.png", 30, 30, [](cairo_t* cr) {
        stemCell(cr, {15, 15}, 13.5);
    });
    out.fixed("images/imgGanoVida.png", 30, 30, [](cairo_t* cr) { heartShape(cr, {15, 16}, 26); });
    // The temporary list of sheets lives until the portrait call is over, so taking its first
    // element in place is sound.
    out.fixed("images/imgGanoSoldados.png", 30, 30,
              [](cairo_t* cr) { portrait(cr, defenderSheets()[0], 1, 1, 2, 28, 27); });

    // Stars.
    const Rgb gold = rgb(255, 200, 40);
    // The three numbers get identical drawings under separate names. The plain name is the grey
    // star and the "b" name the golden one; for the grey, the gold passed along is ignored.
    for (int n = 1; n <= 3; ++n) {
        const std::string i = std::to_string(n);
        out.fixed("images/estrella" + i + ".png", 64, 64,
                  [=](cairo_t* cr) { starPicture(cr, 64, 64, gold, true); });
        out.fixed("images/estrella" + i + "b.png", 64, 64,
                  [=](cairo_t* cr) { starPicture(cr, 64, 64, gold); });
        out.fixed("images/estrella" + i + "Niveles.png", 47, 45,
                  [=](cairo_t* cr) { levelStar(cr, gold, false); });
        // The grey level star exists for the second and third places and not for the first.
        if (n > 1) {
            out.fixed("images/estrella" + i + "NivelesGris.png", 47, 45,
                      [=](cairo_t* cr) { levelStar(cr, gold, true); });
        }
    }
    out.fixed("images/estrellaSola.png", 20, 20,
              [=](cairo_t* cr) { starPicture(cr, 20, 20, gold); });

    // Flags.
    out.fixed("images/spain.png", 72, 72, [](cairo_t* cr) { flag(cr, 72, true); });
    out.fixed("images/britain.png", 72, 72, [](cairo_t* cr) { flag(cr, 72, false); });

    // Masks: white shows, black hides; each is stretched over its clip's rectangle.
    // The minimap's is the map's own 100 x 40, with its corners rounded off.
    out.fixed("images/mascaraMinimapa.jpg", 100, 40, [](cairo_t* cr) {
        setColour(cr, palette::white);
        roundedRect(cr, 0, 0, 100, 40, 6);
        cairo_fill(cr);
    });
    // The skill list's mask spans the list itself: the rows show whole across its width and
    // fade out over a few units at its top and bottom edges as they scroll past.
    out.natural("images/mascaraHabilidades.jpg", 436, 240, [](cairo_t* cr) {
        // Three bands meet without gap or overlap: 0 to 8 fading in, 8 to 232 plain white and 232
        // to 240 fading out. Changing this one value moves all three.
        constexpr double fade = 8;
        const Rgb black = rgb(0, 0, 0);
        setVerticalGradient(cr, 0, fade, black, palette::white);
        cairo_rectangle(cr, 0, 0, 436, fade);
        cairo_fill(cr);
        setColour(cr, palette::white);
        cairo_rectangle(cr, 0, fade, 436, 240 - 2 * fade);
        cairo_fill(cr);
        setVerticalGradient(cr, 240 - fade, 240, palette::white, black);
        cairo_rectangle(cr, 0, 240 - fade, 436, fade);
        cairo_fill(cr);
    });

    // Skills in both sizes.
    for (const char* skill :
         {"sacrificio", "abono", "knockback", "ultimoAtaque", "vengador", "roids", "envenena",
          "congela", "recuperaVida", "derretir", "ninguna"}) {
        // The name serves as file name and as the key that skillEmblem compares, so renaming a
        // skill here without changing its branch there would turn its icon into the empty ring.
        const std::string name = skill;
        out.fixed("images/habilidades/" + name + ".png", 40, 40,
                  [=](cairo_t* cr) { skillIcon(cr, name, 40, false); });
        // The 17 in the file name is the size in units, and the badge flag gives the wider rim.
        out.fixed("images/habilidades/enBotones/" + name + "17.png", 17, 17,
                  [=](cairo_t* cr) { skillIcon(cr, name, 17, true); });
    }

    // Defender portraits: icons, add buttons with their DNA price.
    const std::vector<SheetPlan> cast = defenderSheets();
    // Runs parallel to the cast: D1 shows 15 and D10 shows 150. These numbers are drawn into the
    // pictures here and have no other use in this function.
    const int prices[10] = {15, 30, 45, 60, 75, 85, 100, 120, 135, 150};
    for (int n = 1; n <= 10; ++n) {
        // Names count from 1 and the list from 0. The reference is captured by value below, which
        // copies the whole plan, so the callbacks do not depend on the list.
        const SheetPlan& plan = cast[static_cast<std::size_t>(n - 1)];
        const int price = prices[n - 1];
        out.fixed("images/D" + std::to_string(n) + ".png", 55, 55,
                  [plan](cairo_t* cr) { defenderTile(cr, plan, 55, 55, false); });
        out.fixed("images/D" + std::to_string(n) + "Boton.png", 43, 53,
                  [plan, price](cairo_t* cr) { addButton(cr, plan, price); });
    }
    // A locked tile shows no figure, so the first plan merely fills the parameter.
    out.fixed("images/Dlocked.png", 55, 55,
              [plan = cast[0]](cairo_t* cr) { defenderTile(cr, plan, 55, 55, true); });
    // Both lists must keep the order of upgradeIcon's numbers: base life, DNA step, DNA cap. The
    // same drawing is registered twice, under the button's name and the panel's.
    const char* upgrades[3] = {"base", "adnRegen", "adnMax"};
    const char* buttons[3] = {"btnBase", "btnAdnRegen", "btnAdnMax"};
    for (int i = 0; i < 3; ++i) {
        out.fixed(std::string("images/") + buttons[i] + ".png", 55, 55,
                  [=](cairo_t* cr) { upgradeIcon(cr, 55, i); });
        out.fixed(std::string("images/") + upgrades[i] + "Panel.png", 55, 55,
                  [=](cairo_t* cr) { upgradeIcon(cr, 55, i); });
    }

    // Pictures with words.
    for (const Language& l : languages) {
        const std::string code = l.code;
        out.fixed("images/txtFail-" + code + ".png", 260, 60, [=](cairo_t* cr) {
            titleWord(cr, 260, 60, l.english ? "DEFEATED" : "DERROTA", rgb(255, 90, 90));
        });
        // A fixed golden plate with no pressed state; only the word differs between the languages.
        out.fixed("images/bonus-" + code + ".png", 80, 32, [=](cairo_t* cr) {
            glossyButton(cr, 1, 1, 78, 30, rgb(240, 170, 30), false, 10);
            letters(cr, l.english ? "BONUS" : "BONO", 40, 14,
                    Lettering{.font = ubahn, .size = 17, .outlineWidth = 1.4, .maxWidth = 70});
        });
    }
    // The half-sizes 49 and 12.5 leave 1 unit free at the sides and 0.5 above and below.
    out.fixed("images/sombra.png", 100, 26, [](cairo_t* cr) {
        groundShadow(cr, {50, 13}, 49, 12.5, 0.55);
    });
}

} // namespace quenbrill::artwork
