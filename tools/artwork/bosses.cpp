#include "sheet.h"

#include <cmath>

// The three bosses: big, slow and each with a silhouette of its own.
namespace quenbrill::artwork {

void virusLegs(const Kit& k, Pt hip, int count, double spread, double height, Rgb colour,
               double step, double air);
void knobs(const Kit& k, Pt c, double rx, double ry, int count, double length, Rgb colour,
           double turn, double ball);

namespace {

double slam(const Pose& p, double back, double reach) {
    if (!p.attacking) {
        return 0;
    }
    return p.attack < 0 ? p.attack * back : p.attack * reach;
}

// VB1: bloated toxic toad-king.
void toadKing(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb toad = rgb(150, 190, 40);
    const Rgb belly = rgb(230, 220, 120);
    const double q = p.squash();
    const double rx = 40 * (1 + q), ry = 30 * (1 - q);
    const double lunge = slam(p, 4, 10);
    const Pt c{-lunge, -10 - ry + p.lift(3)};
    // Thick legs.
    for (int i = 0; i < 2; ++i) {
        const double side = i == 0 ? -1 : 1;
        const double ph = (i == 0 ? 1 : -1) * (p.attacking ? 0 : p.step);
        const Pt footP{c.x + side * 20 + ph * 5, -p.air * 3 * (i == 0)};
        k.limb({c.x + side * 16, c.y + ry * 0.6}, footP + Pt{0, -4}, 7, darker(toad, 0.1));
        k.foot(footP, 20, 8, darker(toad, 0.25));
    }
    Outline o = blob(c, rx, ry, [&](double a) {
        return 1 + 0.04 * std::sin(a * 7 + p.time * 3) + 0.05 * std::sin(a * 3);
    });
    k.body(o, toad);
    // Belly.
    cairo_t* cr = k.cr;
    cairo_save(cr);
    cairo_new_path(cr);
    trace(cr, o);
    cairo_clip(cr);
    k.body(ellipse({c.x - 6, c.y + ry * 0.55}, rx * 0.7, ry * 0.55), belly, 0.3, 0.6);
    cairo_restore(cr);
    // Toxic warts.
    Dice dice(7);
    for (int i = 0; i < 9; ++i) {
        const double a = -pi * 0.1 - dice.unit() * pi * 0.85;
        const double r = 0.55 + dice.unit() * 0.35;
        k.body(ellipse({c.x + std::cos(a) * rx * r, c.y + std::sin(a) * ry * r},
                       3 + dice.unit() * 2, 2.5 + dice.unit() * 1.5),
               rgb(190, 90, 200), 0.6, 0.4);
    }
    // Crown.
    const Pt top{c.x + 4, c.y - ry - 2};
    Outline crown = polygon({{top.x - 14, top.y + 4},
                             {top.x - 16, top.y - 10},
                             {top.x - 8, top.y - 3},
                             {top.x, top.y - 14},
                             {top.x + 8, top.y - 3},
                             {top.x + 15, top.y - 10},
                             {top.x + 13, top.y + 4}});
    jelly(cr, crown, palette::gold, Jelly{.line = p.line, .gloss = 0.9, .smooth = false});
    k.body(ellipse({top.x, top.y - 2}, 2.4, 2.4), rgb(220, 30, 80), 1);
    // Bulging eyes on top of the head.
    for (int i = 0; i < 2; ++i) {
        const Pt e{c.x - rx * 0.45 + i * 18, c.y - ry * 0.78};
        k.body(ellipse(e, 9, 8), toad, 0.6);
        k.virusEye(e + Pt{-0.5, 0.5}, 6.5, {-0.8, 0.2}, -1, 0.8);
    }
    // The wide maw, thrown open for the belly slam, dripping venom.
    const double open = p.attacking ? (p.attack < 0 ? 0.2 : 0.3 + p.attack * 0.7) : 0.15;
    k.fangs({c.x - rx * 0.4, c.y + ry * 0.05}, rx * 1.0, ry * 0.7, open, 8);
    for (int i = 0; i < 3; ++i) {
        const double x = c.x - rx * 0.75 + i * 12;
        const double len = 3 + std::fmod(p.time * 5 + i * 0.3, 1.0) * 6;
        k.body(
            polygon(
                {{x - 2, c.y + ry * 0.25}, {x + 2, c.y + ry * 0.25}, {x, c.y + ry * 0.25 + len}}),
            rgb(170, 255, 60), 0.6, 0);
    }
    if (p.attacking && p.attack > 0) {
        k.body(ellipse({c.x - rx - 6, c.y + 6}, 6 * p.attack, 5 * p.attack), rgb(170, 255, 60),
               0.8);
    }
}

// VB2: crystal frost giant.
void frostGiant(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb ice = rgb(140, 200, 245);
    const Rgb deep = rgb(80, 130, 210);
    const double q = p.squash() * 0.6;
    const double lunge = slam(p, 3, 6);
    const Pt c{-lunge + 4, -22 - 28 * (1 - q) + p.lift(2)};
    // Legs: two blocky pillars.
    for (int i = 0; i < 2; ++i) {
        const double side = i == 0 ? -1 : 1;
        const double ph = (i == 0 ? 1 : -1) * (p.attacking ? 0 : p.step);
        const Pt footP{c.x + side * 20 + ph * 5, -p.air * 3 * (i == 0)};
        k.limb({c.x + side * 16, c.y + 20}, footP + Pt{0, -5}, 8, deep);
        k.foot(footP, 19, 8, darker(deep, 0.2));
    }
    // Back arm.
    k.limb({c.x + 28, c.y - 10}, {c.x + 38, c.y + 14}, 7, deep);
    // Faceted torso with crystals jutting from the shoulders.
    const double sx = 1.35 * (1 + q), sy = 1 - q;
    Outline torso = polygon({{c.x - 26 * sx, c.y - 16 * sy},
                             {c.x - 12 * sx, c.y - 30 * sy},
                             {c.x + 14 * sx, c.y - 30 * sy},
                             {c.x + 28 * sx, c.y - 12 * sy},
                             {c.x + 22 * sx, c.y + 24 * sy},
                             {c.x - 20 * sx, c.y + 24 * sy}});
    for (int i = 0; i < 5; ++i) {
        const double x = c.x - 20 + i * 10;
        const double hgt = 10 + (i % 2) * 8 + (i == 2 ? 6 : 0);
        jelly(
            k.cr,
            polygon({{x - 4, c.y - 26 * sy}, {x + 1, c.y - 26 * sy - hgt}, {x + 4, c.y - 26 * sy}}),
            lighter(ice, 0.3), Jelly{.line = p.line, .gloss = 0.8, .smooth = false});
    }
    jelly(k.cr, torso, ice, Jelly{.line = p.line, .gloss = 1, .smooth = false});
    k.stroke({{c.x - 12 * sx, c.y - 30 * sy}, {c.x - 2, c.y - 4}, {c.x + 14 * sx, c.y - 30 * sy}},
             0.9, palette::white, 0.55);
    k.stroke({{c.x - 2, c.y - 4}, {c.x - 4, c.y + 24 * sy}}, 0.9, palette::white, 0.4);
    // Face: frowning brow ridge, cold yellow eyes, icicle teeth.
    k.virusEye({c.x - 18, c.y - 12}, 5, {-0.8, 0.1}, -1, 1);
    k.virusEye({c.x - 3, c.y - 13}, 4.6, {-0.8, 0.1}, -1, 1);
    k.fangs({c.x - 10, c.y + 4}, 24, 9, p.attacking ? 0.3 + std::fabs(p.attack) * 0.5 : 0.2, 6);
    // Front arm with a crystal club fist: raised over the head early in the wind-up, then swung
    // down through two frames of its arc so that the blow lands in front on the strike frame.
    // Angles in radians, 0 pointing right; the arm hangs down and forward at rest.
    double angle = 1.9;
    double before = angle; // where the club was a frame earlier, for the smear
    if (p.attacking) {
        // Attack frames 8 to 13 lead up to the strike on frame 14.
        constexpr double swing[] = {2.3, 3.0, 3.7, 4.3, 4.75, 3.8};
        const int j = p.frame - 8;
        if (j >= 0 && j < 6) {
            angle = swing[j];
            before = j > 0 ? swing[j - 1] : 1.9;
        } else {
            angle = 1.9 + std::max(0.0, p.attack) * 0.9;
            before = p.striking ? swing[5] : angle;
        }
    }
    const Pt shoulder{c.x - 26, c.y - 12};
    const double len = 22;
    const Pt hand{shoulder.x + std::cos(angle) * len, shoulder.y + std::sin(angle) * len};
    if (before - angle > 0.3) {
        // The downswing leaves a frosty smear over the club's arc, fading towards where it was.
        const int steps = 6;
        for (int i = 0; i < steps; ++i) {
            const double a0 = angle + (before - angle) * i / steps;
            const double a1 = angle + (before - angle) * (i + 1) / steps;
            cairo_new_path(k.cr);
            cairo_arc(k.cr, shoulder.x, shoulder.y, len + 12, a0, a1);
            cairo_arc_negative(k.cr, shoulder.x, shoulder.y, len - 6, a1, a0);
            cairo_close_path(k.cr);
            setColour(k.cr, rgb(225, 245, 255), 0.7 * (1 - double(i) / steps));
            cairo_fill(k.cr);
        }
    }
    k.limb(shoulder, hand, 7, deep);
    Outline club = turned(polygon({{hand.x - 9, hand.y - 6},
                                   {hand.x, hand.y - 11},
                                   {hand.x + 8, hand.y - 4},
                                   {hand.x + 6, hand.y + 8},
                                   {hand.x - 6, hand.y + 9}}),
                          angle, hand);
    jelly(k.cr, club, lighter(ice, 0.2), Jelly{.line = p.line, .gloss = 1, .smooth = false});
    if (p.striking) {
        for (int i = 0; i < 5; ++i) {
            const double a = pi + 0.3 + i * 0.35;
            k.stroke({hand + Pt{std::cos(a) * 12, std::sin(a) * 12 + 6},
                      hand + Pt{std::cos(a) * 18, std::sin(a) * 18 + 6}},
                     1.4, palette::white, 0.9);
        }
    }
}

// VB3: many-eyed, many-armed overlord. Cobalt with golden claws, so that it stands apart from
// the violet hive it marches out of, from the stomach's browns and from the red biters.
void overlord(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb cobalt = rgb(45, 85, 205);
    const double q = p.squash();
    const double rx = 34 * (1 + q), ry = 32 * (1 - q);
    const double lunge = slam(p, 4, 8);
    const Pt c{-lunge + 2, -14 - ry + p.lift(3)};
    // Six arms around the body, writhing; the front pair slams down on the blow.
    for (int i = 0; i < 6; ++i) {
        const double side = i < 3 ? -1 : 1;
        const double a0 = (i % 3) * 0.55 - 0.5;
        const double writhe = std::sin(p.time * 8 + i * 1.3) * 0.25;
        double a = side < 0 ? pi + a0 + writhe : -a0 - writhe;
        double len = 26;
        if (side < 0 && p.attacking) {
            a += p.attack < 0 ? p.attack * 0.9 : p.attack * 0.55;
            len += p.attack > 0 ? p.attack * 10 : 0;
        }
        const Pt root{c.x + side * rx * 0.6, c.y + (i % 3) * 8 - 6};
        const Pt mid = root + Pt{std::cos(a) * len * 0.55, std::sin(a) * len * 0.55 - 5};
        const Pt tip = root + Pt{std::cos(a) * len, std::sin(a) * len + 2};
        k.cord({root, mid, tip}, 4.5, darker(cobalt, 0.12));
        k.body(spiky(tip, 4, 4, 5, 0.35, i * 0.2), rgb(255, 205, 50), 0.6);
    }
    // Stumpy legs.
    virusLegs(k, {c.x + 2, c.y + ry * 0.8}, 4, 44, 14, cobalt, p.step, p.air);
    k.body(spiky(c, rx, ry, 14, 0.16, p.time * 0.3), cobalt);
    // Many eyes: a big central one and a crown of small ones.
    const double look = -0.8;
    k.virusEye({c.x - 8, c.y - 6}, 9, {look, 0.2}, -1, 0.9);
    Dice dice(31);
    const Pt spots[] = {{-24, -14}, {-18, -24}, {-6, -26}, {6, -22}, {14, -12}, {10, 2}, {-26, 0}};
    for (const Pt& s : spots) {
        k.virusEye(c + s, 3 + dice.unit() * 1.6, {look, 0}, -1, 0.4);
    }
    k.fangs({c.x - 8, c.y + 14}, 26, 12, p.attacking ? 0.3 + std::fabs(p.attack) * 0.6 : 0.3, 8);
}

// A boss's sheet is laid out as a virus's, on a square twice as wide and tall.
SheetPlan plan(std::string name, std::string file, int w, int h, int frames, int walk,
               int attackFirst, int attackCount, int strike, Character draw) {
    SheetPlan p = virusPlan(std::move(name), std::move(file), w, h, frames, walk, attackFirst,
                            attackCount, strike, std::move(draw));
    p.sheetWidth = p.sheetHeight = 512;
    return p;
}

} // namespace

std::vector<SheetPlan> bossSheets() {
    // The frost giant's attack runs over frames 8 to 17, so its sheet holds a 17th frame.
    return {
        plan("VB1", "virusBoss1.png", 114, 88, 20, 6, 8, 13, 9, toadKing),
        plan("VB2", "virusBoss2.png", 120, 96, 17, 6, 8, 10, 7, frostGiant),
        plan("VB3", "virusBoss3.png", 113, 98, 20, 5, 7, 14, 9, overlord),
    };
}

} // namespace quenbrill::artwork
