#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The shared brushes of the game's look: colours, smooth outlines, the jelly body, soft shadows,
// glossy panels and lettering.
namespace quenbrill::artwork {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb rgb(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t); // towards white
Rgb darker(Rgb c, double t);  // towards black
Rgb shadeOf(Rgb c);           // the crescent's colour: darker, leaning to violet
Rgb inkOf(Rgb c);             // the outline's colour: a dark shade of the body
void setColour(cairo_t* cr, Rgb c, double alpha = 1);
// Paints what comes next from `top` at y0 down to `bottom` at y1.
void setVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);

namespace palette {
inline constexpr Rgb navy = rgb(22, 29, 54);
inline constexpr Rgb slate = rgb(53, 71, 110);
inline constexpr Rgb lime = rgb(166, 209, 32);
inline constexpr Rgb white = rgb(255, 255, 255);
inline constexpr Rgb violetShadow = rgb(70, 36, 110);
inline constexpr Rgb virusYellow = rgb(255, 226, 40);
inline constexpr Rgb gold = rgb(255, 196, 40);
} // namespace palette

struct Pt {
    double x = 0, y = 0;
};
Pt operator+(Pt a, Pt b);
Pt operator-(Pt a, Pt b);
Pt operator*(Pt a, double k);
Pt lerp(Pt a, Pt b, double t);
Pt rotated(Pt p, double angle, Pt around = {});

// A closed outline as a ring of points, traced as a smooth curve through them.
using Outline = std::vector<Pt>;

Outline ellipse(Pt centre, double rx, double ry, int points = 40);
// An ellipse whose radius is multiplied by bump(angle); angle 0 points right, y grows downwards.
Outline blob(Pt centre, double rx, double ry, const std::function<double(double)>& bump,
             int points = 72);
// A ring of spikes: `count` spikes of relative length `length` around an ellipse.
Outline spiky(Pt centre, double rx, double ry, int count, double length, double turn = 0);
Outline capsule(Pt a, Pt b, double radius, int points = 28);
Outline polygon(std::initializer_list<Pt> points);
Outline transformed(const Outline& o, const std::function<Pt(Pt)>& f);
// Squash about a pivot: sx across, sy up and down.
Outline squashed(const Outline& o, Pt pivot, double sx, double sy);
Outline turned(const Outline& o, double angle, Pt around);

// Appends the outline to the current path as a smooth closed curve (sharp when `smooth` is false).
void trace(cairo_t* cr, const Outline& o, bool smooth = true);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// How a jelly body is finished. `line` is the outline's width in the current units.
struct Jelly {
    double line = 1.3;
    double gloss = 1; // strength of the gloss spot
    double shade = 1; // strength of the crescent of shade
    bool outline = true;
    bool smooth = true;
};

// Fills the outline as a jelly body lit from the upper left: a soft gradient, a crescent of shade
// at the lower right, one gloss spot, and an outline in a dark shade of the body's colour.
void jelly(cairo_t* cr, const Outline& o, Rgb body, const Jelly& style = {});
// The same finish for any path the caller builds (the builder is called several times).
void jellyPath(cairo_t* cr, const std::function<void(cairo_t*)>& path, Rgb body,
               const Jelly& style = {});
// Fills without gloss or crescent, just a soft gradient and the outline.
void flat(cairo_t* cr, const Outline& o, Rgb body, double line = 1.3);
// A stroke in two inks: a dark outline with a coloured core (for whips, rods, limbs, strings).
void cord(cairo_t* cr, const std::vector<Pt>& points, double width, Rgb colour, double line = 1.3);

// The soft violet shadow on the ground.
void groundShadow(cairo_t* cr, Pt centre, double rx, double ry, double alpha = 0.45);

// Five- or many-pointed star outline.
Outline star(Pt centre, double outer, double inner, int points = 5, double turn = 0);

// A small deterministic random source for scattering details.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    double unit(); // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint32_t state_;
};

// Lettering. `font` is a Pango family and style such as "Dosis ExtraBold"; `size` is in the
// current units.
struct Lettering {
    std::string font;
    double size = 12;
    Rgb colour = palette::white;
    Rgb outline = rgb(10, 14, 30);
    double outlineWidth = 0; // 0: none
    double shadow = 0;       // drop shadow offset, 0: none
    double maxWidth = 0;     // shrink the text to fit when wider; 0: never
    double spacing = 0;
};
// Draws text centred at (x, y) (the middle of its ink box).
void letters(cairo_t* cr, const std::string& text, double x, double y, const Lettering& style);
inline constexpr const char* ubahn = "Dosis ExtraBold";
inline constexpr const char* londonBetween = "Cabin SemiBold";

constexpr double pi = 3.14159265358979323846;

} // namespace quenbrill::artwork
