#include "sheet.h"

#include <cmath>

// The twelve viruses and the mini-boss: spiked, lumpy and toothed, with yellow eyes, facing left.
namespace quenbrill::artwork {

// Shared with the bosses.
void virusLegs(const Kit& k, Pt hip, int count, double spread, double height, Rgb colour,
               double step, double air);
void knobs(const Kit& k, Pt c, double rx, double ry, int count, double length, Rgb colour,
           double turn, double ball = 2.2);

void virusLegs(const Kit& k, Pt hip, int count, double spread, double, Rgb colour, double step,
               double air) {
    const Rgb leg = darker(colour, 0.3);
    for (int i = 0; i < count; ++i) {
        const double t = count == 1 ? 0 : double(i) / (count - 1) - 0.5; // -0.5..0.5
        const double phase = (i % 2 == 0 ? 1 : -1) * step;
        const double lift = i % 2 == 0 ? air * 3 : 0; // every other leg stays planted
        const Pt top{hip.x + t * spread * 0.6, hip.y};
        const Pt footP{hip.x + t * spread + phase * 3, -lift};
        const Pt knee{(top.x + footP.x) / 2 + t * 4, (top.y + footP.y) / 2 - 1.5};
        k.cord({top, knee, footP}, 1.6, leg);
        k.foot(footP, 5, 2.6, darker(colour, 0.4));
    }
}

void knobs(const Kit& k, Pt c, double rx, double ry, int count, double length, Rgb colour,
           double turn, double ball) {
    for (int i = 0; i < count; ++i) {
        const double a = turn + 2 * pi * i / count;
        const Pt base{c.x + std::cos(a) * rx * 0.85, c.y + std::sin(a) * ry * 0.85};
        const Pt tip{c.x + std::cos(a) * (rx + length), c.y + std::sin(a) * (ry + length)};
        k.cord({base, tip}, 1.5, darker(colour, 0.1));
        k.body(ellipse(tip, ball, ball), lighter(colour, 0.15), 0.8, 0.5);
    }
}

namespace {

// A common virus stance: body centre raised over the legs, lunging left with the attack.
struct Hold {
    Pt c;
    double rx, ry;
    double lunge; // how far left the body has gone (positive is towards the defenders)
};

Hold hold(const Pose& p, double rx, double ry, double legs, double hop, double lungeReach) {
    const double q = p.squash();
    Hold h;
    h.rx = rx * (1 + q);
    h.ry = ry * (1 - q);
    h.lunge =
        p.attacking ? (p.attack < 0 ? p.attack * lungeReach * 0.35 : p.attack * lungeReach) : 0;
    h.c = {-h.lunge, -legs - h.ry + p.lift(hop)};
    return h;
}

void twoEyes(const Kit& k, const Hold& h, double r, double spacing, double up, double brow = 0.55) {
    k.virusEye({h.c.x - h.rx * 0.35 - spacing / 2, h.c.y - up}, r, {-0.7, 0.1}, -1, brow);
    k.virusEye({h.c.x - h.rx * 0.35 + spacing / 2, h.c.y - up - 0.5}, r * 0.92, {-0.7, 0.1}, -1,
               brow);
}

double biteOpen(const Pose& p) {
    if (!p.attacking) {
        return 0.25;
    }
    return p.attack < 0 ? 0.3 - p.attack * 0.6 : 0.2 + 0.8 * p.attack;
}

// V1: small knobbed biter.
void knobbedBiter(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb red = rgb(226, 52, 70);
    const Hold h = hold(p, 13, 12, 9, 3, 9);
    virusLegs(k, {h.c.x + 2, h.c.y + h.ry * 0.7}, 4, 22, 9, red, p.step, p.air);
    knobs(k, h.c, h.rx, h.ry, 9, 5.5, red, p.time * 0.6 - 0.3);
    k.body(spiky(h.c, h.rx, h.ry, 9, 0.08, 0.25), red);
    twoEyes(k, h, 3.6, 8.5, h.ry * 0.3);
    k.fangs({h.c.x - h.rx * 0.3, h.c.y + h.ry * 0.35}, h.rx * 1.0, h.ry * 0.6, biteOpen(p), 5);
}

// VMB1: V1's scarred, crowned big brother.
void crownedBiter(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb red = rgb(170, 30, 60);
    const Hold h = hold(p, 14, 13, 8, 2.5, 9);
    virusLegs(k, {h.c.x + 2, h.c.y + h.ry * 0.7}, 4, 24, 8, red, p.step, p.air);
    knobs(k, h.c, h.rx, h.ry, 11, 5, red, p.time * 0.6, 2.4);
    k.body(spiky(h.c, h.rx, h.ry, 11, 0.1, 0.1), red);
    // Crown, tipped back.
    const Pt top{h.c.x + 1, h.c.y - h.ry - 1};
    Outline crown = polygon({{top.x - 8, top.y + 2},
                             {top.x - 9, top.y - 6},
                             {top.x - 5, top.y - 2},
                             {top.x - 1, top.y - 8},
                             {top.x + 3, top.y - 2},
                             {top.x + 7, top.y - 6},
                             {top.x + 7, top.y + 2}});
    jelly(k.cr, turned(crown, 0.2, top), palette::gold,
          Jelly{.line = k.pose.line, .gloss = 0.8, .smooth = false});
    k.body(ellipse(top + Pt{-1, -1}, 1.4, 1.4), rgb(80, 200, 255), 0.9);
    twoEyes(k, h, 3.8, 9, h.ry * 0.3, 0.75);
    // The scar across the far eye.
    const Pt e{h.c.x - h.rx * 0.35 + 4.5, h.c.y - h.ry * 0.3};
    k.stroke({{e.x - 3, e.y - 6}, {e.x + 3, e.y + 5}}, 1.1, rgb(255, 190, 190));
    for (int i = -1; i <= 1; ++i) {
        const Pt m = lerp({e.x - 3, e.y - 6}, {e.x + 3, e.y + 5}, 0.5 + i * 0.3);
        k.stroke({{m.x - 1.8, m.y + 0.6}, {m.x + 1.8, m.y - 0.6}}, 0.8, rgb(255, 190, 190));
    }
    k.fangs({h.c.x - h.rx * 0.3, h.c.y + h.ry * 0.38}, h.rx * 1.1, h.ry * 0.62, biteOpen(p), 6);
}

// V2: pink blob with a heart showing inside.
void heartBlob(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb pink = rgb(245, 120, 185);
    const Hold h = hold(p, 15, 12, 3, 3, 8);
    const double wob = std::sin(p.time * 13);
    Outline o = blob(h.c, h.rx, h.ry, [&](double a) {
        return 1 + 0.07 * std::sin(a * 5 + wob) + 0.05 * std::sin(a * 3 - wob);
    });
    // Stubby feet are just lumps of the body.
    k.foot({h.c.x - 6 + p.step * 2, -p.air * 2}, 7, 4, darker(pink, 0.2));
    k.foot({h.c.x + 6 - p.step * 2, 0}, 7, 4, darker(pink, 0.2));
    jelly(k.cr, o, pink, Jelly{.line = k.pose.line, .gloss = 1, .shade = 0.8});
    // The heart inside, beating: bigger on the strike.
    const double beat = 1 + (p.striking ? 0.25 : 0.08 * std::sin(p.time * 20));
    const Pt hc{h.c.x + 4, h.c.y + 3};
    Outline heart;
    for (int i = 0; i < 40; ++i) {
        const double t = 2 * pi * i / 40;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y =
            -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        heart.push_back({hc.x + x * 0.28 * beat, hc.y + y * 0.28 * beat});
    }
    // Seen through the jelly: the heart under a veil of the body's pink.
    k.body(heart, rgb(200, 20, 60), 0.7, 0.5);
    cairo_new_path(k.cr);
    trace(k.cr, heart);
    setColour(k.cr, pink, 0.3);
    cairo_fill(k.cr);
    twoEyes(k, h, 3.5, 8, h.ry * 0.45);
    k.fangs({h.c.x - h.rx * 0.45, h.c.y + h.ry * 0.2}, h.rx * 0.7, h.ry * 0.5, biteOpen(p), 4);
    // The slapping arm, a pseudopod that shoots out to the left.
    const double reach = p.attacking ? (p.attack < 0 ? 6 + p.attack * 3 : 6 + p.attack * 12) : 5;
    const Pt from{h.c.x - h.rx * 0.6, h.c.y + h.ry * 0.3};
    const Pt to{from.x - reach, from.y - (p.attacking && p.attack < 0 ? -p.attack * 8 : 0)};
    k.limb(from, to, 3, pink);
}

// A crab's pincer from `root` along `angle` (0 points right): a round palm with a fixed lower
// finger and a hinged upper one, `open` from 0 (shut) to 1 (wide).
void pincer(const Kit& k, Pt root, double angle, double size, double open, Rgb colour) {
    auto at = [&](double x, double y) {
        return rotated(root + Pt{x * size, y * size}, angle, root);
    };
    const double gape = 0.15 + 0.55 * open;
    // Upper finger: hinged at the palm's top, it swings up as the claw opens.
    Outline upper;
    for (const Pt q : std::initializer_list<Pt>{{0.55, -0.15},
                                                {1.05, -0.55},
                                                {1.65, -0.5},
                                                {2.05, -0.1},
                                                {1.6, -0.2},
                                                {1.05, -0.05}}) {
        upper.push_back(rotated(at(q.x, q.y), -gape * 0.6, at(0.6, -0.2)));
    }
    const Outline lower = {at(0.6, 0.25), at(1.2, 0.5), at(1.85, 0.35),
                           at(2.1, 0.05), at(1.6, 0.1), at(1.05, 0.12)};
    k.body(lower, darker(colour, 0.08), 0.5, 0.6);
    k.body(upper, colour, 0.7, 0.6);
    k.body(ellipse(at(0.55, 0.02), size * 0.62, size * 0.5), colour);
    // Serrated inner edge: small teeth on the lower finger.
    for (int i = 0; i < 3; ++i) {
        const Pt b = at(1.15 + i * 0.28, 0.1);
        k.stroke({b, at(1.22 + i * 0.28, -0.06)}, k.pose.line * 0.8, rgb(255, 245, 225));
    }
}

// V3: armoured crab that rams: a wide low shell on six splayed legs, two heavy pincers in front.
void crab(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb shell = rgb(232, 92, 48);
    const Rgb leg = darker(shell, 0.18);
    const Hold h = hold(p, 19, 12, 6, 2.5, 7);
    const Pt c = h.c;
    // Six legs that bend up and out to a knee and come down to a pointed tip, the pairs in step.
    for (int i = 0; i < 3; ++i) {
        for (int side = -1; side <= 1; side += 2) {
            // Short, stout legs so that the shell and the claws carry the outline.
            const double spread = 5 + i * 3.5;
            const int pair = (i + (side > 0 ? 1 : 0)) % 2;
            const double phase = (pair ? 1 : -1) * (p.attacking ? 0 : p.step);
            const double lift = pair ? p.air * 3 : 0;
            const Pt hip{c.x + side * (4 + i * 4), c.y + h.ry * 0.45};
            const Pt knee{c.x + side * (spread + 4) + phase * 1.5, c.y - 2 + i * 2 - lift};
            const Pt tip{c.x + side * (spread + 5) + phase * 3, -1.6 - lift};
            k.cord({hip, knee, tip}, 3.2 - i * 0.3, leg);
            k.body(polygon({tip + Pt{-1.2, -0.6}, tip + Pt{1.2, -0.6}, tip + Pt{side * 0.6, 1.6}}),
                   darker(shell, 0.35), 0.3, 0.3);
        }
    }
    // The ram: the claws go back and up on the wind-up and snap shut straight ahead on the blow.
    const double wind = p.attacking && p.attack < 0 ? -p.attack : 0;
    const double hit = p.attacking && p.attack > 0 ? p.attack : 0;
    const double open =
        p.attacking ? (p.attack < 0 ? 0.4 + 0.6 * wind : 0.2 * (1 - hit)) : 0.35 + 0.25 * p.air;
    const Pt backArm{c.x - h.rx * 0.35, c.y + 1};
    k.limb(backArm, backArm + Pt{-6 - hit * 2, -3 - wind * 3}, 2.8, leg);
    pincer(k, backArm + Pt{-6 - hit * 2, -3 - wind * 3}, pi + 0.35 - wind * 0.5 - hit * 0.2, 6.8,
           open, darker(shell, 0.1));
    // Shell: wide and domed, with a spiky rim along the top and a paler belly plate.
    Outline o = blob(
        c, h.rx, h.ry,
        [](double a) {
            const double top = std::max(0.0, -std::sin(a));
            const double spikes = std::pow(std::fabs(std::sin(a * 5)), 6);
            return (std::sin(a) > 0 ? 0.82 : 1.0) + 0.16 * top * spikes;
        },
        120);
    k.body(o, shell);
    k.body(blob({c.x + 1, c.y + h.ry * 0.45}, h.rx * 0.75, h.ry * 0.28, [](double) { return 1.0; }),
           rgb(250, 190, 130), 0.2, 0.4);
    // Plates of the armour and a few bumps.
    for (int i = 0; i < 2; ++i) {
        const double x = c.x - 3 + i * 9;
        k.stroke({{x - 2, c.y - h.ry * 0.85}, {x, c.y - h.ry * 0.2}, {x + 1, c.y + h.ry * 0.25}},
                 k.pose.line * 0.8, darker(shell, 0.35), 0.7);
    }
    k.body(ellipse({c.x + h.rx * 0.45, c.y - h.ry * 0.35}, 2.2, 1.6), lighter(shell, 0.2), 0.8,
           0.3);
    k.body(ellipse({c.x + h.rx * 0.2, c.y - h.ry * 0.55}, 1.4, 1.1), lighter(shell, 0.2), 0.8, 0.3);
    // Eyes on stalks over the front.
    for (int i = 0; i < 2; ++i) {
        const Pt base{c.x - h.rx * 0.5 + i * 6, c.y - h.ry * 0.75};
        const Pt eye{base.x - 1.5 - hit * 1.5, base.y - 6 - i * 0.8 + wind * 1.5};
        k.cord({base, eye}, 1.5, leg);
        k.virusEye(eye, 3, {-0.8, 0.1}, -1, 0.8);
    }
    k.fangs({c.x - h.rx * 0.62, c.y + h.ry * 0.22}, 9, 5, p.striking ? 0.9 : 0.25 + wind * 0.3, 4);
    // The front claw, the big one.
    const Pt arm{c.x - h.rx * 0.75, c.y + 3};
    const Pt wrist = arm + Pt{-4 - hit * 3, -2 - wind * 6};
    k.limb(arm, wrist, 3.2, leg);
    pincer(k, wrist, pi + 0.2 - wind * 0.7 + hit * 0.1, 9, open, shell);
    if (p.striking) {
        const Pt tip = wrist + Pt{-16, 0};
        k.stroke({tip + Pt{-2, -6}, tip + Pt{-5, -8}}, 1.2, palette::white);
        k.stroke({tip + Pt{-3, 0}, tip + Pt{-7, 0}}, 1.2, palette::white);
        k.stroke({tip + Pt{-2, 6}, tip + Pt{-5, 8}}, 1.2, palette::white);
    }
}
// V4: horned bull that shoves.
void bull(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb body = rgb(150, 70, 160);
    const Hold h = hold(p, 15, 13, 7, 2.5, 8);
    virusLegs(k, {h.c.x + 2, h.c.y + h.ry * 0.7}, 4, 24, 7, body, p.step, p.air);
    const double dip =
        p.attacking ? std::max(0.0, p.attack) * 0.35 - std::max(0.0, -p.attack) * 0.15 : 0;
    Outline o = spiky(h.c, h.rx, h.ry, 12, 0.12, p.time);
    k.body(turned(o, -dip, h.c), body);
    // Horns from the brow, lowered for the shove.
    for (int i = 0; i < 2; ++i) {
        const double side = i == 0 ? -1 : 1;
        const Pt root = rotated({h.c.x - h.rx * 0.25 + side * 6, h.c.y - h.ry * 0.75}, -dip, h.c);
        std::vector<Pt> horn{root, root + Pt{side * 5 - 3, -5}, root + Pt{side * 4 - 7, -9}};
        for (Pt& q : horn) {
            q = rotated(q, -dip * 1.2, root);
        }
        k.cord(horn, 2.6, rgb(250, 240, 210));
    }
    k.virusEye(rotated({h.c.x - h.rx * 0.55, h.c.y - h.ry * 0.2}, -dip, h.c), 3.2, {-0.8, 0.2}, -1,
               0.9);
    k.virusEye(rotated({h.c.x - h.rx * 0.05, h.c.y - h.ry * 0.22}, -dip, h.c), 3, {-0.8, 0.2}, -1,
               0.9);
    // Snout with a ring and steam.
    const Pt snout = rotated({h.c.x - h.rx * 0.55, h.c.y + h.ry * 0.35}, -dip, h.c);
    k.body(ellipse(snout, 6, 4.2), rgb(230, 150, 190), 0.6);
    k.body(ellipse(snout + Pt{-2, 0}, 1, 1), rgb(90, 30, 60), 0, 0);
    k.body(ellipse(snout + Pt{2, 0}, 1, 1), rgb(90, 30, 60), 0, 0);
    k.cord({snout + Pt{-2, 2.5}, snout + Pt{0, 5}, snout + Pt{2, 2.5}}, 0.8, palette::gold);
    if (p.attacking && p.attack < -0.5) {
        k.body(ellipse(snout + Pt{-8, 2}, 2.5, 1.8), rgb(240, 240, 250), 0.3, 0);
    }
}

// V5: long slug that spits: a fat body that tapers to the tail, a ridge of soft spikes along its
// back, a big toothed mouth and eyes on tall stalks. The head rears before the spit.
void slug(const Kit& k, Drawn& drawn) {
    const Pose& p = k.pose;
    const Rgb slime = rgb(175, 205, 55);
    const Rgb skirt = rgb(120, 150, 40);
    const double crawl = p.attacking ? 0 : p.step;
    const double rear = p.attacking && p.attack < 0 ? -p.attack : 0;
    const double spit = p.striking ? 1 : (p.attacking && p.attack > 0 ? p.attack * 0.6 : 0);
    // The body bunches up and stretches out as it crawls: a wave running from the tail.
    const double length = 28 + crawl * 2.5;
    auto top = [&](double t) { // t = 0 at the tail, 1 at the head
        const double swell = 4 + 17 * std::pow(t, 0.7);
        const double hump = std::sin(t * pi * 2 - crawl * 1.5) * (1 + p.air * 1.5) * (1 - t * 0.5);
        const double lift = std::pow(std::max(0.0, t - 0.55) / 0.45, 2) * (rear * 9 + spit * 9);
        return -(swell + hump + lift);
    };
    const double x0 = length, x1 = -length;
    Outline o;
    const int n = 48;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const double ridge =
            1 + 0.22 * std::pow(std::fabs(std::sin(t * pi * 7)), 5) * (t > 0.12 && t < 0.8);
        o.push_back({x0 + (x1 - x0) * t, top(t) * ridge});
    }
    const double headTop = top(1);
    o.push_back({x1 - 6, headTop * 0.72}); // the round brow of the head
    o.push_back({x1 - 7.5, headTop * 0.35});
    o.push_back({x1 - 5, -1.2});
    for (int i = n; i >= 0; --i) {
        const double t = double(i) / n;
        o.push_back({x0 + (x1 - x0) * t, -0.3});
    }
    // The foot: a darker skirt under the body that ripples with the crawl.
    k.body(capsule({x0 - 2, -2.2}, {x1 - 2, -2.2}, 2.2), skirt, 0.3, 0.5);
    k.body(o, slime);
    for (int i = 0; i < 5; ++i) {
        const double t = 0.18 + i * 0.13;
        const double x = x0 + (x1 - x0) * t;
        k.body(ellipse({x, top(t) * 0.55}, 2.6 - i * 0.15, 1.8), darker(slime, 0.22), 0.3, 0);
    }
    // Eyes on tall stalks from the top of the head.
    const Pt head{x1 + 1, headTop};
    for (int i = 0; i < 2; ++i) {
        const Pt base{head.x + 1 + i * 5, head.y + 2};
        const Pt eye{base.x - 3 + i * 0.5 - spit * 2, base.y - 8 - i * 1.5 + rear * 1.5};
        k.cord({base, lerp(base, eye, 0.5) + Pt{1, 0}, eye}, 1.6, darker(slime, 0.12));
        k.virusEye(eye, 3.5, {-0.8, 0.2}, -1, 0.7);
    }
    // The spitting mouth at the front of the head.
    const Pt mouthP{x1 - 4, headTop * 0.58};
    const double open = p.attacking ? (p.striking ? 1 : 0.25 + rear * 0.5 + spit * 0.5) : 0.3;
    k.fangs(mouthP + Pt{4, 0}, 13, 9, open, 5);
    drawn.muzzle = mouthP;
    if (p.striking) {
        k.body(ellipse(mouthP + Pt{-4.5, 0}, 3.4, 2.8), rgb(210, 255, 80), 0.8);
    }
    // A drip from the chin.
    k.body(ellipse({mouthP.x + 2.5, mouthP.y + 5.5 + std::sin(p.time * 9)}, 1.3, 1.9),
           lighter(slime, 0.3), 0.6, 0);
}
// V6: bladed spinner.
void spinner(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb body = rgb(70, 170, 150);
    const Rgb blade = rgb(220, 230, 240);
    const Hold h = hold(p, 11, 11, 8, 3, 10);
    virusLegs(k, {h.c.x + 1, h.c.y + h.ry * 0.7}, 2, 14, 8, body, p.step, p.air);
    // A ring of curved blades spinning around the body.
    const double spin = p.time * 9 + (p.attacking ? p.attack * 1.5 : 0);
    for (int i = 0; i < 6; ++i) {
        const double a = spin + i * pi / 3;
        const Pt base{h.c.x + std::cos(a) * h.rx * 0.8, h.c.y + std::sin(a) * h.ry * 0.8};
        const Pt tip{h.c.x + std::cos(a + 0.5) * (h.rx + 8),
                     h.c.y + std::sin(a + 0.5) * (h.ry + 8)};
        const Pt back{h.c.x + std::cos(a + 0.9) * h.rx * 0.9,
                      h.c.y + std::sin(a + 0.9) * h.ry * 0.9};
        jelly(
            k.cr,
            polygon({base, lerp(base, tip, 0.5) + Pt{std::cos(a) * 2, std::sin(a) * 2}, tip, back}),
            blade, Jelly{.line = k.pose.line * 0.8, .gloss = 0.5, .shade = 0.3});
    }
    k.body(ellipse(h.c, h.rx, h.ry), body);
    twoEyes(k, h, 3.2, 7.5, h.ry * 0.3, 0.8);
    k.fangs({h.c.x - h.rx * 0.3, h.c.y + h.ry * 0.4}, h.rx * 0.9, h.ry * 0.5, biteOpen(p), 4);
    if (p.striking) {
        cairo_t* cr = k.cr;
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_arc(cr, h.c.x, h.c.y, h.rx + 10, 2.2, 4.1);
        setColour(cr, palette::white, 0.8);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// V7: dripping green stinger with a scorpion tail.
void stinger(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb green = rgb(90, 200, 70);
    const Hold h = hold(p, 13, 11, 8, 2.5, 5);
    virusLegs(k, {h.c.x + 2, h.c.y + h.ry * 0.7}, 4, 22, 8, green, p.step, p.air);
    // The tail: curled over the back, drawn back on the wind-up, stabbing forward past the face.
    double reach = 0;
    if (p.attacking) {
        reach = p.attack;
    }
    std::vector<Pt> tail{{h.c.x + h.rx * 0.7, h.c.y + 2}};
    const int n = 6;
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n;
        const double curl = 2.6 - reach * 1.2 + (reach < 0 ? -reach * 0.4 : 0);
        const double a = -0.2 - curl * t;
        const double len = 14 + reach * 8;
        tail.push_back({h.c.x + h.rx * 0.7 + std::cos(a) * len * t * 1.1 - t * t * reach * 14,
                        h.c.y + 2 + std::sin(a) * len * t});
    }
    k.cord(tail, 3.4, darker(green, 0.1));
    const Pt tip = tail.back();
    const Pt dir = tip - tail[tail.size() - 2];
    const double ang = std::atan2(dir.y, dir.x);
    k.body(polygon({tip + Pt{-std::sin(ang) * 3, std::cos(ang) * 3},
                    tip + Pt{std::cos(ang) * 7, std::sin(ang) * 7},
                    tip - Pt{-std::sin(ang) * 3, std::cos(ang) * 3}}),
           rgb(240, 240, 120), 0.6);
    Outline o = blob(h.c, h.rx, h.ry, [](double a) {
        return 1 + 0.08 * std::sin(a * 6) * (std::sin(a) > 0 ? 1.6 : 0.6);
    });
    k.body(o, green);
    // Drips hanging from the belly.
    for (int i = 0; i < 3; ++i) {
        const double x = h.c.x - 6 + i * 6;
        const double len = 2 + std::fmod(p.time * 7 + i * 0.37, 1.0) * 4;
        k.body(polygon({{x - 1.6, h.c.y + h.ry - 1},
                        {x + 1.6, h.c.y + h.ry - 1},
                        {x + 1.1, h.c.y + h.ry + len},
                        {x, h.c.y + h.ry + len + 1.2},
                        {x - 1.1, h.c.y + h.ry + len}}),
               lighter(green, 0.25), 0.6, 0);
    }
    twoEyes(k, h, 3.4, 8, h.ry * 0.3, 0.7);
    k.fangs({h.c.x - h.rx * 0.3, h.c.y + h.ry * 0.38}, h.rx * 0.9, h.ry * 0.5, biteOpen(p), 4);
}

// V8: rod-shaped cannon.
void rodCannon(const Kit& k, Drawn& drawn) {
    const Pose& p = k.pose;
    const Rgb rod = rgb(230, 150, 40);
    const double kick = p.striking ? 0.5 : (p.attacking && p.attack < 0 ? p.attack * 0.8 : 0);
    const Hold h = hold(p, 22, 9, 7, 2, 0);
    const Pt c{h.c.x + kick, h.c.y};
    virusLegs(k, {c.x + 4, c.y + h.ry * 0.7}, 4, 30, 7, rod, p.step, p.air);
    // Flagella trailing behind.
    const double wave = std::sin(p.time * 12);
    k.cord({{c.x + h.rx - 1, c.y},
            {c.x + h.rx + 5, c.y - 3 + wave * 2},
            {c.x + h.rx + 10, c.y + wave * 3}},
           1.2, darker(rod, 0.2));
    k.body(capsule({c.x - h.rx + h.ry, c.y}, {c.x + h.rx - h.ry, c.y}, h.ry), rod);
    for (int i = 0; i < 3; ++i) {
        k.stroke({{c.x - 4 + i * 7, c.y - h.ry + 1.5}, {c.x - 5 + i * 7, c.y + h.ry - 1.5}}, 0.9,
                 darker(rod, 0.3), 0.6);
    }
    // The barrel: a ringed mouth at the front.
    const Pt mouthP{c.x - h.rx - 5.5, c.y - 3.3};
    k.limb({c.x - h.rx + 4, c.y - 3.3}, mouthP, 4.4, rgb(110, 100, 120));
    k.body(ellipse(mouthP, 2, 4.2), rgb(30, 25, 35), 0, 0);
    drawn.muzzle = mouthP;
    if (p.striking) {
        k.body(star(mouthP + Pt{-2, 0}, 4.6, 2.2, 6), rgb(255, 220, 90), 0.4, 0);
    }
    k.virusEye({c.x - h.rx * 0.3, c.y - h.ry * 0.25}, 3.4, {-0.8, 0}, -1, 0.8);
    k.virusEye({c.x - h.rx * 0.05, c.y - h.ry * 0.3}, 3, {-0.8, 0}, -1, 0.8);
    k.fangs({c.x - h.rx * 0.12, c.y + h.ry * 0.5}, 7, 4, 0.3, 3);
}

// V9: pale two-headed donor.
void twoHeaded(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb pale = rgb(225, 215, 235);
    const Hold h = hold(p, 14, 11, 7, 2.5, 8);
    virusLegs(k, {h.c.x + 2, h.c.y + h.ry * 0.6}, 2, 18, 7, pale, p.step, p.air);
    k.body(spiky(h.c, h.rx, h.ry, 10, 0.08, 0.2), pale);
    // Two heads on short necks: the front one bites, the back one nods.
    const double nod = std::sin(p.time * 10) * 1.5;
    const Pt front{h.c.x - 6 - (p.attacking ? p.attack * 3 : 0), h.c.y - h.ry - 3};
    const Pt back{h.c.x + 6, h.c.y - h.ry - 4 + nod};
    for (const Pt& head : {back, front}) {
        k.limb({head.x * 0.5 + h.c.x * 0.5, h.c.y - h.ry * 0.5}, head, 3, pale);
        k.body(spiky(head, 8, 7, 7, 0.12, 0.1), lighter(pale, 0.05));
        k.virusEye(head + Pt{-3, -1}, 2.5, {-0.8, 0}, -1, 0.7);
        k.virusEye(head + Pt{2, -1.5}, 2.3, {-0.8, 0}, -1, 0.7);
        k.fangs(head + Pt{-1.5, 3.5}, 7, 3.5, head.x == front.x ? biteOpen(p) : 0.2, 3);
    }
    // A donor's plaster on the belly.
    k.flatBody(turned(polygon({{h.c.x - 4, h.c.y + 2},
                               {h.c.x + 4, h.c.y + 2},
                               {h.c.x + 4, h.c.y + 5},
                               {h.c.x - 4, h.c.y + 5}}),
                      0.3, h.c),
               rgb(240, 200, 160));
}

// V10: tall icy phage that lobs.
void icyPhage(const Kit& k, Drawn& drawn) {
    const Pose& p = k.pose;
    const Rgb ice = rgb(150, 215, 250);
    const double tilt = p.attacking ? (p.attack < 0 ? -p.attack * 0.25 : -p.attack * 0.3) : 0;
    const double up = p.lift(2);
    // Spindly legs splayed from the base plate.
    const Pt basePlate{0, -10 + up};
    for (int i = 0; i < 3; ++i) {
        const double side = i - 1;
        const double phase = (i % 2 ? 1 : -1) * (p.attacking ? 0 : p.step);
        k.cord({basePlate,
                {side * 9 + phase * 2, basePlate.y + 2},
                {side * 12 + phase * 3, -p.air * 2 * (i % 2)}},
               1.3, darker(ice, 0.35));
    }
    k.body(capsule({-5, basePlate.y}, {5, basePlate.y}, 1.8), darker(ice, 0.2), 0.4);
    // Tail sheath up to the head.
    const Pt neck = rotated({0, -30 + up}, tilt, basePlate);
    k.limb(basePlate, neck, 3.2, lighter(ice, 0.1));
    for (int i = 1; i < 5; ++i) {
        const Pt m = lerp(basePlate, neck, i / 5.0);
        k.stroke({m + Pt{-3, 0}, m + Pt{3, 0}}, 0.8, darker(ice, 0.3), 0.7);
    }
    // Faceted head, tipped back to lob.
    const Pt hc = rotated({0, -42 + up}, tilt, basePlate);
    Outline head;
    for (int i = 0; i < 6; ++i) {
        const double a = tilt + pi / 6 + i * pi / 3;
        head.push_back(hc + Pt{std::cos(a) * 13, std::sin(a) * 13});
    }
    jelly(k.cr, head, ice, Jelly{.line = k.pose.line, .gloss = 1, .smooth = false});
    k.stroke({hc + Pt{-6, -8}, hc + Pt{0, 0}, hc + Pt{7, -7}}, 0.7, palette::white, 0.6);
    k.virusEye(hc + Pt{-5, -1}, 3.1, {-0.7, -0.3}, -1, 0.6);
    k.virusEye(hc + Pt{2.5, -1.5}, 2.8, {-0.7, -0.3}, -1, 0.6);
    k.fangs(hc + Pt{-1, 6}, 8, 4, p.attacking ? 0.3 + std::fabs(p.attack) * 0.5 : 0.2, 4);
    // The ice ball it lobs from the top of its head.
    const Pt muzzle = rotated(hc + Pt{1.2, -13}, tilt, hc);
    drawn.muzzle = muzzle;
    if (p.attacking && p.attack < 0.99) {
        k.body(ellipse(muzzle + Pt{3, 3}, 3.2 + std::fabs(p.attack), 3.2 + std::fabs(p.attack)),
               rgb(220, 245, 255), 1);
    }
    if (p.striking) {
        k.body(star(muzzle, 5, 2, 6), rgb(235, 250, 255), 0.5, 0);
    }
}

// V11: hooded, skull-faced wraith.
void wraith(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb hood = rgb(90, 60, 130);
    const double lunge = p.attacking ? (p.attack < 0 ? p.attack * 2 : p.attack * 8) : 0;
    const double bob = p.lift(2.5);
    // A cloak that trails into tattered wisps on the ground.
    Outline cloak;
    const int n = 7;
    cloak.push_back({-lunge - 2, -40 + bob});
    cloak.push_back({-lunge + 9, -38 + bob});
    cloak.push_back({-lunge + 15, -22 + bob});
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const double x = 16 - 31 * t - lunge * 0.5;
        const double y = i % 2 == 0 ? -0.3 : -4 - std::sin(p.time * 9 + i) * 1.5;
        cloak.push_back({x + std::sin(p.time * 7 + i) * 1.2, y});
    }
    cloak.push_back({-lunge - 15, -22 + bob});
    cloak.push_back({-lunge - 12, -36 + bob});
    jelly(k.cr, cloak, hood, Jelly{.line = k.pose.line, .gloss = 0.5, .smooth = true});
    // Skull face in the hood's shadow.
    const Pt f{-lunge - 4, -28 + bob};
    k.body(ellipse(f, 7.5, 8), rgb(30, 20, 45), 0, 0);
    k.body(blob(f + Pt{0, 0.5}, 6, 6.5, [](double a) { return std::sin(a) > 0.3 ? 0.85 : 1.0; }),
           rgb(235, 230, 215), 0.6, 0.5);
    cairo_t* cr = k.cr;
    for (int i = 0; i < 2; ++i) {
        const Pt e = f + Pt{-2.5 + i * 4.5, -1.5};
        k.body(ellipse(e, 2, 2.2), rgb(30, 10, 30), 0, 0);
        setColour(cr, palette::virusYellow);
        cairo_arc(cr, e.x - 0.4, e.y, 0.9, 0, 2 * pi);
        cairo_fill(cr);
    }
    k.stroke({f + Pt{-3.5, 3.8}, f + Pt{3, 3.8}}, 0.9, rgb(40, 20, 40));
    for (int i = 0; i < 4; ++i) {
        k.stroke({f + Pt{-2.5 + i * 1.8, 3}, f + Pt{-2.5 + i * 1.8, 4.8}}, 0.5, rgb(40, 20, 40));
    }
    // Bony claw reaching out of the sleeve.
    const double reach = p.attacking ? (p.attack < 0 ? 6 + p.attack * 4 : 6 + p.attack * 10) : 5;
    const Pt sleeve{-lunge - 8, -18 + bob};
    const Pt hand{sleeve.x - reach, sleeve.y - (p.attacking && p.attack < 0 ? -p.attack * 6 : 0)};
    k.limb(sleeve, hand, 2.6, darker(hood, 0.15));
    for (int i = -1; i <= 1; ++i) {
        k.stroke({hand, hand + Pt{-4, i * 2.2}}, 1, rgb(235, 230, 215));
    }
}

// V12: veined bodybuilder.
void bodybuilder(const Kit& k, Drawn&) {
    const Pose& p = k.pose;
    const Rgb flesh = rgb(200, 60, 90);
    const Hold h = hold(p, 12, 12, 8, 2, 5);
    virusLegs(k, {h.c.x + 1, h.c.y + h.ry * 0.7}, 2, 14, 8, flesh, p.step, p.air);
    // Bulging arms: the back one flexed, the front one punching.
    const Pt backShoulder{h.c.x + h.rx * 0.7, h.c.y};
    k.body(ellipse(backShoulder + Pt{4, -4}, 5.5, 4.5), flesh, 0.7);
    k.body(ellipse(backShoulder + Pt{5, -10}, 3.6, 3.6), lighter(flesh, 0.1), 0.7);
    k.body(spiky(h.c, h.rx, h.ry, 8, 0.1, 0.1), flesh);
    // Veins.
    k.stroke({h.c + Pt{2, -8}, h.c + Pt{5, -3}, h.c + Pt{3, 3}}, 0.8, rgb(120, 40, 140), 0.8);
    k.stroke({h.c + Pt{6, -5}, h.c + Pt{9, 0}}, 0.7, rgb(120, 40, 140), 0.8);
    k.virusEye({h.c.x - h.rx * 0.45, h.c.y - h.ry * 0.35}, 2.8, {-0.8, 0}, -1, 0.9);
    k.virusEye({h.c.x - h.rx * 0.05, h.c.y - h.ry * 0.38}, 2.6, {-0.8, 0}, -1, 0.9);
    k.fangs({h.c.x - h.rx * 0.3, h.c.y + h.ry * 0.2}, 9, 4.5, p.attacking ? biteOpen(p) * 0.6 : 0.1,
            5);
    double reach = 4;
    if (p.attacking) {
        reach = p.attack < 0 ? 4 + p.attack * 6 : 4 + p.attack * 12;
    }
    const Pt shoulder{h.c.x - h.rx * 0.5, h.c.y + h.ry * 0.35};
    const Pt fist{shoulder.x - reach - 3, shoulder.y};
    k.body(ellipse(lerp(shoulder, fist, 0.4), 5, 4), flesh, 0.6);
    k.body(ellipse(fist, 4.6, 4.2), lighter(flesh, 0.08), 0.8);
    k.stroke({lerp(shoulder, fist, 0.2) + Pt{0, -2}, lerp(shoulder, fist, 0.6) + Pt{0, -1}}, 0.7,
             rgb(120, 40, 140), 0.8);
}

} // namespace

std::vector<SheetPlan> virusSheets() {
    // Kinds 6, 8 and 10 keep their pictures in each other's file numbers. The launch points are
    // the frame-local form of the shooters' (x - width + lx, y - height / 2 + ly).
    return {
        virusPlan("V1", "virus1s.png", 57, 44, 20, 6, 8, 13, 9, knobbedBiter),
        virusPlan("V2", "virus2s.png", 57, 44, 20, 6, 8, 13, 9, heartBlob),
        virusPlan("V3", "virus3s.png", 68, 48, 15, 5, 7, 9, 7, crab),
        virusPlan("V4", "virus4s.png", 60, 49, 16, 5, 7, 10, 7, bull),
        virusPlan("V5", "virus5s.png", 76, 43, 15, 5, 7, 9, 7, slug, Pt{11, 21.5 + 4}),
        virusPlan("V6", "virus8s.png", 53, 44, 20, 6, 8, 13, 9, spinner),
        virusPlan("V7", "virus7s.png", 62, 48, 20, 5, 8, 13, 9, stinger),
        virusPlan("V8", "virus10s.png", 68, 45, 15, 5, 7, 9, 7, rodCannon, Pt{11, 22.5 + 4}),
        virusPlan("V9", "virus9s.png", 56, 48, 20, 5, 8, 13, 9, twoHeaded),
        virusPlan("V10", "virus6s.png", 51, 62, 16, 5, 7, 9, 6, icyPhage, Pt{17, 31 - 20}),
        virusPlan("V11", "virus11s.png", 57, 46, 20, 6, 8, 13, 9, wraith),
        virusPlan("V12", "virus12s.png", 52, 48, 20, 5, 8, 13, 9, bodybuilder),
        virusPlan("VMB1", "virusMB1.png", 57, 44, 20, 6, 8, 13, 9, crownedBiter),
    };
}

} // namespace quenbrill::artwork
