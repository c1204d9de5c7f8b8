#include "sheet.h"

#include <cmath>

// The ten defenders: round, clean and determined, facing right. Each body has the colour of the
// kind's melt puddle.
namespace quenbrill::artwork {

namespace {

struct Stance {
    Pt centre;      // body centre
    double rx, ry;  // body radii
    Pt back, front; // feet, on the ground
    double backLift, frontLift;
};

// The body of radius r standing on two feet, hopping and squashing with the pose.
Stance stand(const Pose& p, double r, double footGap, double stride, double hop, double lean = 0) {
    const double q = p.squash();
    Stance s;
    s.rx = r * (1 + q);
    s.ry = r * (1 - q);
    const double footHeight = r * 0.28;
    s.centre = {lean, -footHeight - s.ry * 0.92 + p.lift(hop)};
    s.back = {-footGap + (p.attacking ? -stride * 0.4 : -stride * p.step), 0};
    s.front = {footGap + (p.attacking ? stride * 0.6 : stride * p.step), 0};
    // The foot swinging forward lifts; the other stays planted and slides back with the ground.
    s.backLift = p.air * hop * 0.9;
    s.frontLift = 0;
    return s;
}

void feet(const Kit& k, const Stance& s, double r, Rgb colour) {
    const Rgb shoe = darker(colour, 0.25);
    k.foot({s.back.x, s.back.y - s.backLift}, r * 0.62, r * 0.34, shoe, -0.1 * s.backLift);
    k.foot({s.front.x, s.front.y - s.frontLift}, r * 0.66, r * 0.36, shoe, 0.1 * s.frontLift);
}

// A round defender's body with its face looking right.
void roundBody(const Kit& k, const Stance& s, Rgb colour) {
    k.body(ellipse(s.centre, s.rx, s.ry, 48), colour);
}

void face(const Kit& k, const Stance& s, double open, double look = 0.5) {
    const Pt c = s.centre;
    const double e = s.rx * 0.2;
    k.eye({c.x + s.rx * 0.12, c.y - s.ry * 0.2}, e, {look, 0.1}, Kit::Eye{});
    k.eye({c.x + s.rx * 0.55, c.y - s.ry * 0.22}, e * 0.92, {look, 0.1}, Kit::Eye{});
    k.mouth({c.x + s.rx * 0.42, c.y + s.ry * 0.3}, s.rx * 0.32, open, 1);
}

// D1: aqua rookie boxer with a red headband.
void rookieBoxer(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb aqua = rgb(104, 213, 223);
    const Rgb red = rgb(230, 45, 55);
    const double lean = p.attacking ? p.attack * 3 : 0;
    const Stance s = stand(p, 14, 5, 3, 3, lean);
    const Pt c = s.centre;
    // Headband tails stream back, more in the hop.
    const double flap = std::sin(p.time * 9) * 2 + p.air * 2;
    k.cord({{c.x - s.rx * 0.7, c.y - s.ry * 0.62},
            {c.x - s.rx - 2, c.y - s.ry * 0.5 + flap},
            {c.x - s.rx - 5, c.y - s.ry * 0.25 - flap}},
           2.2, red);
    // Back glove, the guard.
    const Pt guard{c.x - s.rx * 0.1 - lean * 0.3, c.y + s.ry * 0.6};
    feet(k, s, 14, aqua);
    roundBody(k, s, aqua);
    k.blush({c.x + s.rx * 0.2, c.y + s.ry * 0.18}, 3);
    // The headband across the brow, knot at the back.
    cairo_t* cr = k.cr;
    cairo_save(cr);
    cairo_new_path(cr);
    trace(cr, ellipse(c, s.rx, s.ry, 48));
    cairo_clip(cr);
    k.body(blob({c.x, c.y - s.ry * 0.55}, s.rx * 1.1, s.ry * 0.16, [](double) { return 1.0; }), red,
           0.5, 0.3);
    cairo_restore(cr);
    k.body(ellipse({c.x - s.rx * 0.78, c.y - s.ry * 0.55}, 2.6, 2.2), red, 0.3);
    face(k, s, p.striking ? 0.9 : (p.attack < -0.5 ? 0.3 : 0), 0.7);
    // Punching glove: pulled in on the wind-up, full reach on the strike.
    double reach = s.rx + 3;
    double up = 0.35;
    if (p.attacking) {
        reach = p.attack < 0 ? s.rx + 3 + p.attack * 7 : s.rx + 3 + p.attack * 15;
        up = p.attack < 0 ? 0.35 + p.attack * 0.15 : 0.2;
    } else {
        reach += p.step * 1.5;
    }
    const Pt glove{c.x + reach, c.y + s.ry * up};
    k.body(ellipse(guard, 5, 4.4), red, 0.8);
    if (reach > s.rx + 4) {
        k.limb({c.x + s.rx * 0.6, c.y + s.ry * 0.3}, glove, 2.6, darker(aqua, 0.05));
    }
    k.body(blob(glove, 6.2, 5.4, [](double a) { return 1 + 0.08 * std::cos(a * 2); }), red);
}

// D2: sky-blue brawler with a mallet.
void malletBrawler(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb sky = rgb(115, 230, 255);
    const Rgb wood = rgb(190, 120, 60);
    const Rgb head = rgb(245, 120, 160);
    const double lean = p.attacking ? p.attack * 3.5 : 0;
    const Stance s = stand(p, 15, 5, 3, 3, lean);
    const Pt c = s.centre;
    // Mallet angle: over the shoulder at rest, far back on the wind-up, down in front on the blow.
    // It is carried upright behind the back, so that the face stays clear, and the hand comes
    // round to the front for the blow.
    double angle = -1.75 + p.step * 0.08; // radians from pointing right, negative is up
    double round = 0;                     // 0: hand at the back, 1: hand in front
    if (p.attacking) {
        angle = p.attack < 0 ? -1.75 + p.attack * 0.7 : -1.75 + p.attack * 2.0;
        round = std::max(0.0, p.attack);
    }
    const Pt hand =
        lerp({c.x - s.rx * 0.8, c.y + s.ry * 0.15}, {c.x + s.rx * 0.5, c.y + s.ry * 0.2}, round);
    const double handle = 19;
    const Pt tip{hand.x + std::cos(angle) * handle, hand.y + std::sin(angle) * handle};
    auto drawMallet = [&] {
        k.limb(hand, tip, 1.6, wood);
        const Pt a = rotated({tip.x, tip.y - 6}, angle + pi / 2, tip);
        const Pt b = rotated({tip.x, tip.y + 6}, angle + pi / 2, tip);
        k.body(capsule(a, b, 5.2), head);
        k.stroke({lerp(a, b, 0.2), lerp(a, b, 0.8)}, 0.8, darker(head, 0.3), 0.6);
    };
    const bool behind = round < 0.5;
    if (behind) {
        drawMallet();
    }
    feet(k, s, 15, sky);
    roundBody(k, s, sky);
    // A stubby tuft of hair: a brawler.
    k.body(polygon({{c.x - 6, c.y - s.ry + 1},
                    {c.x - 3, c.y - s.ry - 5},
                    {c.x, c.y - s.ry + 0.5},
                    {c.x + 3, c.y - s.ry - 4},
                    {c.x + 5, c.y - s.ry + 1.5}}),
           darker(sky, 0.2), 0.3);
    face(k, s, p.striking ? 1 : 0.2, 0.6);
    k.stroke({{c.x - s.rx * 0.1, c.y + s.ry * 0.05}, {c.x + s.rx * 0.05, c.y + s.ry * 0.12}}, 0.9,
             darker(sky, 0.4));
    if (!behind) {
        drawMallet();
    }
    k.body(ellipse(hand, 3.6, 3.3), lighter(sky, 0.1), 0.6);
}

// D3: yellow cell with a long whip, which reaches far beyond its body.
void whipCell(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb yellow = rgb(253, 238, 50);
    const Rgb lash = rgb(150, 90, 40);
    const double lean = p.attacking ? p.attack * 2.5 : 0;
    const Stance s = stand(p, 17, 6, 3, 3, lean);
    const Pt c = s.centre;
    const Pt hand{c.x + s.rx * 0.75, c.y + s.ry * 0.05};
    // The whip as a chain of points from the hand.
    std::vector<Pt> whip{hand};
    const int n = p.attacking ? 9 : 24;
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n;
        Pt q;
        if (!p.attacking) {
            // Coiled one and a half turns under the hand, the end hanging from the bottom of the
            // coil and swinging with the walk.
            const double sway = p.step * 1.5;
            if (t <= 0.75) {
                const double u = t / 0.75;
                const double a = -pi / 2 + u * 3 * pi;
                const double r = 7.5 - 1.5 * u;
                q = {hand.x + 3 + std::cos(a) * r + sway * u * 0.5,
                     hand.y + 7.5 + std::sin(a) * r * 1.05};
            } else {
                const double u = (t - 0.75) / 0.25;
                q = {hand.x + 3 + 9 * u + sway, hand.y + 13.8 + 6 * u};
            }
        } else if (p.attack < 0) {
            // Drawn back over the head: the higher the deeper the wind-up.
            const double w = -p.attack;
            const double a = -pi / 2 - w * 1.9 * t;
            q = {hand.x + std::cos(a) * 40 * t * (0.6 + 0.4 * w) + 6 * t,
                 hand.y + std::sin(a) * 44 * t * (0.6 + 0.4 * w) - 4};
        } else if (p.striking) {
            // Lashed out straight ahead: the crack at the very tip.
            q = {hand.x + 50 * t, hand.y - 6 * std::sin(t * pi) + 6 * t};
        } else {
            // Falling back to rest.
            const double w = p.attack;
            q = {hand.x + (14 + 36 * w) * t, hand.y + (20 - 16 * w) * t - std::sin(t * pi) * 6};
        }
        whip.push_back(q);
    }
    feet(k, s, 17, yellow);
    roundBody(k, s, yellow);
    // Nucleus dots on the cell body.
    k.body(ellipse({c.x - s.rx * 0.4, c.y + s.ry * 0.35}, 3.2, 2.6), rgb(240, 180, 40), 0.4);
    k.body(ellipse({c.x - s.rx * 0.62, c.y - s.ry * 0.05}, 1.8, 1.5), rgb(240, 180, 40), 0.4);
    face(k, s, p.striking ? 0.8 : 0, 0.7);
    k.cord(whip, 2.5, lash);
    if (p.attacking) {
        k.stroke(std::vector<Pt>(whip.begin(), whip.end() - 2), 0.8, lighter(lash, 0.45), 0.8);
    }
    // A red popper at the tip, so that the lash reads even when small.
    k.body(ellipse(whip.back(), 2.2, 1.8), rgb(230, 60, 50), 0.6, 0.3);
    if (p.striking) {
        const Pt t = whip.back();
        k.stroke({{t.x + 1, t.y - 4}, {t.x + 4, t.y - 6}}, 1, palette::white);
        k.stroke({{t.x + 2, t.y}, {t.x + 5, t.y}}, 1, palette::white);
        k.stroke({{t.x + 1, t.y + 4}, {t.x + 4, t.y + 6}}, 1, palette::white);
    }
    k.body(capsule({hand.x - 2, hand.y + 1}, {hand.x + 2, hand.y - 1}, 2.6), lash, 0.4);
    k.body(ellipse(hand, 3.4, 3.2), lighter(yellow, 0.1), 0.6);
}

// D4: orange sprinter with claws, long legged and leaning into the run.
void clawSprinter(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb orange = rgb(255, 133, 50);
    const Rgb claw = rgb(250, 250, 240);
    const double lean = p.attacking ? 2 + p.attack * 5 : 2;
    Stance s = stand(p, 14, 4, 6, 4, lean);
    s.centre.y -= 6; // the long legs
    const Pt c = s.centre;
    const Rgb leg = darker(orange, 0.15);
    const Pt hipB{c.x - 4, c.y + s.ry * 0.7}, hipF{c.x + 4, c.y + s.ry * 0.7};
    const Pt backFoot{s.back.x - 2, -s.backLift}, frontFoot{s.front.x + 2, 0};
    k.limb(hipB, backFoot + Pt{0, -2}, 2.2, leg);
    k.foot(backFoot, 8, 4, darker(orange, 0.3));
    // Back arm swings opposite to the front.
    double swing = p.attacking ? -p.attack : p.step;
    const Pt shoulder{c.x - 2, c.y + 2};
    k.limb(shoulder, {shoulder.x - 7 * swing - 3, shoulder.y + 6}, 2.2, leg);
    k.body(blob(c, s.rx * 1.05, s.ry * 0.95,
                [](double a) {
                    return 1 + 0.12 * std::pow(std::max(0.0, -std::sin(a)), 3); // a swept crest
                }),
           orange);
    // Swept-back crest of hair: speed.
    k.body(polygon({{c.x - 2, c.y - s.ry * 0.95},
                    {c.x - 16, c.y - s.ry * 1.1},
                    {c.x - 5, c.y - s.ry * 0.6},
                    {c.x - 15, c.y - s.ry * 0.55},
                    {c.x - 6, c.y - s.ry * 0.2}}),
           darker(orange, 0.1), 0.4);
    face(k, s, p.striking ? 0.9 : 0.1, 0.8);
    k.limb(hipF, frontFoot + Pt{0, -2}, 2.2, leg);
    k.foot(frontFoot, 8.5, 4.2, darker(orange, 0.3));
    // Claw hand: the slash arcs from up and back to far forward and down.
    double angle = -0.3 + p.step * 0.15;
    double reach = 12;
    if (p.attacking) {
        angle = p.attack < 0 ? -0.3 + p.attack * 1.3 : -0.3 + p.attack * 0.75;
        reach = p.attack < 0 ? 11 : 12 + p.attack * 10;
    }
    const Pt hand{c.x + s.rx * 0.4 + std::cos(angle) * reach, c.y + 3 + std::sin(angle) * reach};
    k.limb({c.x + s.rx * 0.3, c.y + 3}, hand, 2.4, leg);
    for (int i = -1; i <= 1; ++i) {
        const double a = angle + i * 0.35;
        const Pt base = hand + Pt{std::cos(a) * 2.5, std::sin(a) * 2.5};
        const Pt tipP = hand + Pt{std::cos(a) * 10, std::sin(a) * 10};
        const Pt side = Pt{-std::sin(a) * 1.5, std::cos(a) * 1.5};
        k.flatBody(polygon({base + side, tipP, base - side}), claw);
    }
    k.body(ellipse(hand, 3.4, 3.2), orange, 0.5);
    if (p.striking) {
        k.stroke({{c.x + 16, c.y - 14}, {c.x + 30, c.y - 2}, {c.x + 28, c.y + 12}}, 1.2,
                 palette::white, 0.8);
    }
}

// D5: green spitter with a trumpet mouth.
void trumpetSpitter(const Kit& k, Drawn& drawn) {
    const Pose& p = k.pose;
    const Rgb green = rgb(125, 240, 56);
    const double lean = p.attacking ? p.attack * 3 : 0;
    Stance s = stand(p, 15, 5, 3, 3, lean);
    if (p.attacking && p.attack < 0) {
        // Breathing in: the body swells.
        s.rx *= 1 - p.attack * 0.08;
        s.ry *= 1 - p.attack * 0.08;
    }
    const Pt c = s.centre;
    feet(k, s, 15, green);
    // Sprout on top.
    k.cord({{c.x - 2, c.y - s.ry + 1}, {c.x - 3, c.y - s.ry - 4}, {c.x - 1, c.y - s.ry - 7}}, 1.4,
           rgb(80, 170, 40));
    k.body(turned(ellipse({c.x + 3, c.y - s.ry - 7}, 4.5, 2.2), -0.4, {c.x + 3, c.y - s.ry - 7}),
           rgb(110, 220, 50), 0.6);
    roundBody(k, s, green);
    // Trumpet: a tube out of the face ending in a bell.
    const double flare = p.striking ? 1.3 : (p.attacking && p.attack < 0 ? 0.85 : 1.0);
    const double length = p.striking ? 9 : 7 + (p.attacking ? p.attack * 1.5 : 0);
    const Pt root{c.x + s.rx * 0.6, c.y - s.ry * 0.1};
    const Pt mouthEnd{root.x + length, root.y - 1};
    k.limb(root, mouthEnd, 3.4, darker(green, 0.08));
    Outline bell = polygon({{mouthEnd.x - 2, mouthEnd.y - 3.5},
                            {mouthEnd.x + 4, mouthEnd.y - 6.5 * flare},
                            {mouthEnd.x + 5, mouthEnd.y},
                            {mouthEnd.x + 4, mouthEnd.y + 6.5 * flare},
                            {mouthEnd.x - 2, mouthEnd.y + 3.5}});
    k.body(bell, darker(green, 0.05), 0.6);
    k.body(ellipse({mouthEnd.x + 4.2, mouthEnd.y}, 1.6, 5.2 * flare), rgb(40, 90, 20), 0, 0);
    drawn.muzzle = Pt{mouthEnd.x + 4.5, mouthEnd.y};
    if (p.striking) {
        k.body(ellipse({mouthEnd.x + 8, mouthEnd.y}, 3.4, 3), rgb(150, 255, 80), 0.8);
    }
    // Puffed cheeks before the shot.
    const double e = s.rx * 0.2;
    k.eye({c.x + s.rx * 0.05, c.y - s.ry * 0.3}, e, {0.6, 0}, Kit::Eye{});
    k.eye({c.x + s.rx * 0.5, c.y - s.ry * 0.32}, e * 0.92, {0.6, 0}, Kit::Eye{});
    if (p.attacking && p.attack < 0) {
        k.blush({c.x + s.rx * 0.3, c.y + s.ry * 0.2}, 5);
    }
}

// D6: steel-blue swordsman with a downward slash.
void swordsman(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb steel = rgb(107, 180, 230);
    const Rgb blade = rgb(225, 235, 245);
    const double lean = p.attacking ? p.attack * 3 : 0;
    const Stance s = stand(p, 14.5, 5, 3, 3, lean);
    const Pt c = s.centre;
    // Sword angle: held up and forward at rest, raised high behind on the wind-up, slashed down in
    // front on the blow.
    double angle = -1.1 + p.step * 0.06;
    if (p.attacking) {
        angle = p.attack < 0 ? -1.1 + p.attack * 1.1 : -1.1 + p.attack * 1.55;
    }
    const Pt hand{c.x + s.rx * 0.55, c.y + s.ry * 0.15};
    const Pt guard = hand + Pt{std::cos(angle) * 3, std::sin(angle) * 3};
    const Pt tip = hand + Pt{std::cos(angle) * 23, std::sin(angle) * 23};
    auto sword = [&] {
        const Pt side{-std::sin(angle) * 1.9, std::cos(angle) * 1.9};
        k.body(polygon({guard + side, tip - Pt{std::cos(angle), std::sin(angle)} * 3 + side, tip,
                        tip - Pt{std::cos(angle), std::sin(angle)} * 3 - side, guard - side}),
               blade, 1, 0.5);
        k.limb(guard + side * 2.2, guard - side * 2.2, 1.2, rgb(240, 190, 60));
    };
    const bool behind = angle < -1.9;
    if (behind) {
        sword();
    }
    feet(k, s, 14.5, steel);
    roundBody(k, s, steel);
    // A tied topknot.
    k.body(ellipse({c.x - s.rx * 0.35, c.y - s.ry - 2}, 3.4, 3), darker(steel, 0.45), 0.5);
    k.stroke({{c.x - s.rx * 0.55, c.y - s.ry * 0.9}, {c.x - s.rx * 0.15, c.y - s.ry * 0.95}}, 1.2,
             rgb(240, 190, 60));
    face(k, s, p.striking ? 0.8 : 0, 0.6);
    if (!behind) {
        sword();
    }
    k.body(ellipse(hand, 3.3, 3.1), lighter(steel, 0.1), 0.5);
    if (p.striking) {
        // The arc of the slash.
        cairo_t* cr = k.cr;
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_arc(cr, hand.x, hand.y, 24, -1.6, 0.4);
        setColour(cr, palette::white, 0.7);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// An antibody star: a Y on each of its three arms.
void antibodyStar(const Kit& k, Pt c, double r, double spin) {
    Outline o;
    for (int i = 0; i < 4; ++i) {
        const double a = spin + i * pi / 2;
        o.push_back(c + Pt{std::cos(a) * r, std::sin(a) * r});
        o.push_back(c + Pt{std::cos(a + pi / 4) * r * 0.32, std::sin(a + pi / 4) * r * 0.32});
    }
    jelly(k.cr, o, rgb(200, 230, 255),
          Jelly{.line = k.pose.line * 0.8, .gloss = 0.6, .smooth = false});
    k.body(ellipse(c, r * 0.22, r * 0.22), rgb(120, 140, 170), 0.3);
}

// D7: grey ninja who throws spinning antibody stars.
void ninja(const Kit& k, Drawn& drawn) {
    const Pose& p = k.pose;
    const Rgb grey = rgb(180, 180, 180);
    const Rgb mask = rgb(60, 62, 80);
    const double lean = p.attacking ? p.attack * 3 : 1;
    Stance s = stand(p, 15, 6, 5, 5, lean);
    const Pt c = s.centre;
    // Scarf tails.
    const double flap = std::sin(p.time * 11) * 2;
    k.cord({{c.x - s.rx * 0.6, c.y - s.ry * 0.3},
            {c.x - s.rx - 7, c.y - s.ry * 0.2 + flap},
            {c.x - s.rx - 14, c.y - s.ry * 0.45 - flap}},
           2.6, mask);
    feet(k, s, 15, grey);
    // Back hand holds the next star.
    k.body(ellipse({c.x - s.rx * 0.55, c.y + s.ry * 0.45}, 3.2, 3), grey, 0.5);
    roundBody(k, s, grey);
    // Hood band across the eyes.
    cairo_t* cr = k.cr;
    cairo_save(cr);
    cairo_new_path(cr);
    trace(cr, ellipse(c, s.rx, s.ry, 48));
    cairo_clip(cr);
    k.body(blob({c.x + 2, c.y - s.ry * 0.22}, s.rx * 1.2, s.ry * 0.3, [](double) { return 1.0; }),
           mask, 0.3, 0.2);
    cairo_restore(cr);
    const double e = s.rx * 0.17;
    k.eye({c.x + s.rx * 0.2, c.y - s.ry * 0.22}, e, {0.8, 0}, Kit::Eye{.lid = 0.3});
    k.eye({c.x + s.rx * 0.6, c.y - s.ry * 0.24}, e * 0.9, {0.8, 0}, Kit::Eye{.lid = 0.3});
    // Throwing arm: back and high on the wind-up, thrown out straight on the release.
    Pt hand;
    if (p.attacking) {
        if (p.attack < 0) {
            hand = {c.x - 4 + p.attack * 6, c.y - s.ry * 0.6 + p.attack * 6};
        } else {
            hand = {c.x + s.rx + 4 + p.attack * 8, c.y + 1 - p.attack * 1};
        }
    } else {
        hand = {c.x + s.rx * 0.7, c.y + s.ry * 0.35};
    }
    k.limb({c.x + s.rx * 0.3, c.y + s.ry * 0.1}, hand, 2.3, darker(grey, 0.05));
    k.body(ellipse(hand, 3.3, 3.1), grey, 0.5);
    if (!p.attacking || p.attack < 0.99) {
        antibodyStar(k, hand + Pt{0, -3.5}, 5, p.time * 7);
    }
    if (p.striking) {
        // The star leaves from the back of the open hand.
        drawn.muzzle = hand - Pt{1.4, 0};
        antibodyStar(k, hand + Pt{2, 0}, 5.5, 0.4);
        k.stroke({{hand.x - 10, hand.y - 3}, {hand.x - 4, hand.y - 3}}, 0.9, palette::white, 0.8);
        k.stroke({{hand.x - 12, hand.y + 2}, {hand.x - 5, hand.y + 2}}, 0.9, palette::white, 0.8);
    }
}

// D8: violet knight charging behind a shield.
void knight(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb violet = rgb(150, 125, 250);
    const Rgb steel = rgb(200, 205, 220);
    const Rgb gold = rgb(250, 190, 50);
    const double lean = p.attacking ? (p.attack < 0 ? p.attack * 3 : p.attack * 9) : 0;
    const Stance s = stand(p, 15, 5, 3, 3, lean);
    const Pt c = s.centre;
    feet(k, s, 15, violet);
    roundBody(k, s, violet);
    // Helmet: a dome over the top of the head with a plume.
    cairo_t* cr = k.cr;
    k.cord({{c.x - 2, c.y - s.ry - 1}, {c.x - 7, c.y - s.ry - 8}, {c.x - 14, c.y - s.ry - 5}}, 3,
           gold);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, c.x - 40, c.y - 60, 80, 60 - s.ry * 0.15);
    cairo_clip(cr);
    k.body(ellipse({c.x, c.y - 1}, s.rx * 1.06, s.ry * 1.02), steel);
    cairo_restore(cr);
    k.stroke({{c.x - s.rx * 1.02, c.y - s.ry * 0.15}, {c.x + s.rx * 1.02, c.y - s.ry * 0.15}},
             k.pose.line, inkOf(steel));
    k.eye({c.x + s.rx * 0.15, c.y + s.ry * 0.05}, s.rx * 0.17, {0.7, 0}, Kit::Eye{});
    k.eye({c.x + s.rx * 0.55, c.y + s.ry * 0.03}, s.rx * 0.16, {0.7, 0}, Kit::Eye{});
    k.mouth({c.x + s.rx * 0.4, c.y + s.ry * 0.5}, s.rx * 0.28, p.striking ? 0.8 : 0, 1);
    // Shield: held at the side, pulled in on the wind-up, rammed forward on the charge.
    double push = 8;
    if (p.attacking) {
        push = p.attack < 0 ? 8 + p.attack * 4 : 8 + p.attack * 10;
    }
    const Pt sc{c.x + s.rx * 0.5 + push, c.y + s.ry * 0.25};
    Outline shield = polygon({{sc.x - 6, sc.y - 11},
                              {sc.x + 6, sc.y - 11},
                              {sc.x + 6.5, sc.y},
                              {sc.x, sc.y + 12},
                              {sc.x - 6.5, sc.y}});
    k.body(shield, gold);
    k.body(star(sc + Pt{0, -0.5}, 5, 2.2, 5), lighter(violet, 0.1), 0.5, 0.3);
    if (p.striking) {
        k.stroke({{sc.x + 10, sc.y - 10}, {sc.x + 13, sc.y - 12}}, 1.2, palette::white);
        k.stroke({{sc.x + 11, sc.y}, {sc.x + 15, sc.y}}, 1.2, palette::white);
        k.stroke({{sc.x + 10, sc.y + 10}, {sc.x + 13, sc.y + 12}}, 1.2, palette::white);
    }
}

// D9: crimson mortar carrier with the tube on its shoulder, mouth up.
void mortarCarrier(const Kit& k, Drawn& drawn) {
    const Pose& p = k.pose;
    const Rgb crimson = rgb(230, 80, 100);
    const Rgb metal = rgb(110, 115, 130);
    double recoil = 0;
    if (p.attacking) {
        recoil = p.attack < 0 ? p.attack * 0.6 : p.attack * 2.5;
    }
    Stance s = stand(p, 16, 6, 2.5, 2, -recoil);
    const Pt c = s.centre;
    // The tube on the back, pointing up and forward.
    const double tilt = -1.15 - (p.attacking && p.attack < 0 ? p.attack * 0.08 : 0);
    const Pt base{c.x - s.rx * 0.5, c.y - s.ry * 0.1 + recoil * 0.3};
    const double len = 39;
    const Pt mouthP = base + Pt{std::cos(tilt) * len, std::sin(tilt) * len};
    k.limb(base, mouthP, 5.2, metal);
    const Pt ring = lerp(base, mouthP, 0.94);
    k.limb(ring - Pt{std::cos(tilt), std::sin(tilt)} * 1.2,
           ring + Pt{std::cos(tilt), std::sin(tilt)} * 1.2, 6.6, darker(metal, 0.2));
    k.body(ellipse(mouthP, 4.4, 2.4), rgb(30, 30, 40), 0, 0);
    drawn.muzzle = mouthP;
    if (p.striking) {
        k.body(star(mouthP + Pt{0.8, -1.2}, 6, 2.8, 7, 0.2), rgb(255, 220, 80), 0.5, 0);
    } else if (p.attacking && p.attack > 0.3) {
        k.body(ellipse(mouthP + Pt{2.5, -3 - 3 * (1 - p.attack)}, 2.6, 2.2), rgb(220, 220, 230),
               0.5);
    }
    feet(k, s, 16, crimson);
    roundBody(k, s, crimson);
    // Straps and a little helmet brim.
    k.stroke({{c.x - s.rx * 0.6, c.y - s.ry * 0.5}, {c.x + s.rx * 0.1, c.y + s.ry * 0.9}}, 2,
             rgb(120, 70, 40));
    k.body(blob({c.x + 1, c.y - s.ry * 0.8}, s.rx * 0.75, s.ry * 0.35,
                [](double a) { return std::sin(a) > 0 ? 0.45 : 1.0; }),
           rgb(120, 140, 80), 0.5);
    face(k, s, p.striking ? 0.8 : 0, 0.4);
    // The hand that steadies the tube.
    k.body(ellipse(lerp(base, mouthP, 0.35) + Pt{2, 2}, 3.4, 3.2), lighter(crimson, 0.1), 0.5);
}

// D10: purple winged sharpshooter, hovering.
void wingedShooter(const Kit& k, Drawn& drawn) {
    const Pose& p = k.pose;
    const Rgb purple = rgb(190, 95, 230);
    const Rgb wing = rgb(235, 220, 255);
    // Wings beat through the walk; they hold still and high while aiming.
    const double beat = p.attacking ? 0.6 + p.attack * 0.2 : p.step;
    const double r = 13;
    const Pt c{-3 + (p.attacking && p.attack > 0 ? -p.attack * 1.5 : 0), -20 - r + p.lift(2)};
    auto wingShape = [&](double side, double shift) {
        const Pt root{c.x - 4 + shift, c.y - r * 0.5};
        const double a = -pi / 2 - 0.6 - beat * 0.55 * side;
        Outline o;
        for (int i = 0; i <= 12; ++i) {
            const double t = double(i) / 12;
            const double ang = a - 0.7 + 1.4 * t;
            const double len = 21 * (0.55 + 0.45 * std::sin(t * pi)) * (1 - 0.15 * t);
            o.push_back(root + Pt{std::cos(ang) * len - 6 * t, std::sin(ang) * len});
        }
        o.push_back(root);
        k.body(o, wing, 0.7, 0.5);
    };
    wingShape(1, -3);
    // Dangling feet.
    k.foot({c.x - 5, -2}, 6.5, 4, darker(purple, 0.25), -0.3);
    k.foot({c.x + 3, 0}, 7, 4.2, darker(purple, 0.25), -0.2);
    k.limb({c.x - 4, c.y + r * 0.6}, {c.x - 5, -4}, 1.8, darker(purple, 0.1));
    k.limb({c.x + 3, c.y + r * 0.6}, {c.x + 3, -3}, 1.8, darker(purple, 0.1));
    k.body(ellipse(c, r * 1.02, r * 0.98), purple);
    // Antennae with sight lens.
    k.cord({{c.x + 3, c.y - r + 1}, {c.x + 6, c.y - r - 5}, {c.x + 9, c.y - r - 7}}, 1.1,
           darker(purple, 0.2));
    k.body(ellipse({c.x + 9.5, c.y - r - 7.5}, 2, 2), rgb(255, 230, 90), 0.8);
    // One eye squints along the barrel.
    k.eye({c.x + 4, c.y - r * 0.25}, 3, {0.9, 0}, Kit::Eye{.lid = p.attacking ? 0.45 : 0.15});
    k.eye({c.x + 9, c.y - r * 0.28}, 2.6, {0.9, 0}, Kit::Eye{.lid = p.attacking ? 0.7 : 0.15});
    k.mouth({c.x + 7, c.y + r * 0.3}, 4, 0, 1);
    wingShape(-1, 4);
    // The rifle: a long barrel with a stock against the body.
    const double kick = p.striking ? -1.5 : 0;
    const Pt stock{c.x + 1 + kick, c.y + r * 0.1};
    const Pt muzzle{c.x + 13 + kick, c.y - r * 0.05};
    k.limb(stock, lerp(stock, muzzle, 0.45), 2.8, rgb(120, 70, 40));
    k.limb(lerp(stock, muzzle, 0.3), muzzle, 1.5, rgb(90, 95, 120));
    k.body(ellipse(lerp(stock, muzzle, 0.5) + Pt{0, -3}, 2.6, 1.4), rgb(90, 95, 120), 0.5);
    k.body(ellipse(stock + Pt{3, 1}, 3, 2.8), lighter(purple, 0.1), 0.5);
    drawn.muzzle = muzzle;
    if (p.striking) {
        k.body(star(muzzle + Pt{2.5, 0}, 5, 2, 6), rgb(255, 230, 120), 0.4, 0);
    }
}

SheetPlan plan(std::string name, int n, int w, int h, int frames, int sw, int sh, int walk,
               int attackFirst, int attackLast, int strike, Character draw,
               std::optional<Pt> launch = std::nullopt) {
    return SheetPlan{.name = std::move(name),
                     .file = "images/defensa" + std::to_string(n) + "s.png",
                     .frameWidth = w,
                     .frameHeight = h,
                     .frames = frames,
                     .sheetWidth = sw,
                     .sheetHeight = sh,
                     .walkFirst = 1,
                     .walkCount = walk,
                     .attackFirst = attackFirst,
                     .attackCount = attackLast - attackFirst + 1,
                     .strike = strike,
                     .facing = 1,
                     .launch = launch,
                     .draw = std::move(draw)};
}

SheetPlan withBust(SheetPlan p, Pt centre, double reach) {
    p.bustCentre = centre;
    p.bustReach = reach;
    return p;
}

} // namespace

std::vector<SheetPlan> defenderSheets() {
    // Launch points are the frame-local form of the shooters' (x + w - lx, y - h/2 + ly).
    return {
        withBust(plan("D1", 1, 55, 44, 20, 256, 256, 6, 8, 20, 9, rookieBoxer), Pt{3.5, -21}, 15),
        withBust(plan("D2", 2, 59, 46, 16, 256, 256, 5, 7, 16, 8, malletBrawler), Pt{3.5, -24}, 17),
        withBust(plan("D3", 3, 91, 73, 15, 512, 256, 5, 7, 15, 6, whipCell), Pt{4, -25.5}, 17.5),
        withBust(plan("D4", 4, 62, 52, 16, 256, 256, 5, 7, 16, 8, clawSprinter), Pt{5, -31}, 17),
        withBust(
            plan("D5", 5, 62, 49, 16, 256, 256, 5, 7, 16, 7, trumpetSpitter, Pt{62 - 17, 24.5 + 3}),
            Pt{5, -24}, 17),
        withBust(plan("D6", 6, 62, 49, 20, 256, 256, 6, 9, 20, 9, swordsman), Pt{4, -23.5}, 17),
        withBust(plan("D7", 7, 77, 55, 12, 256, 256, 4, 6, 12, 4, ninja, Pt{77 - 13, 27.5 + 8}),
                 Pt{4, -22.5}, 16),
        withBust(plan("D8", 8, 62, 58, 16, 256, 256, 5, 7, 16, 7, knight), Pt{5, -25}, 18),
        withBust(plan("D9", 9, 72, 55, 23, 512, 256, 8, 10, 23, 9, mortarCarrier,
                      Pt{72 - 28, 27.5 - 19}),
                 Pt{3, -25}, 18),
        withBust(
            plan("D10", 10, 49, 62, 20, 256, 256, 6, 9, 20, 8, wingedShooter, Pt{49 - 13, 31 + 1}),
            Pt{1, -38}, 16),
    };
}

} // namespace quenbrill::artwork
