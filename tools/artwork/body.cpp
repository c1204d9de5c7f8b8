/*
 * Paints the parts of a posed figure, from limbs and feet to eyes and mouths, straight onto a
 * cairo context, so a later call covers an earlier one. Solid parts pass an outline to the shared
 * jelly or flat painters, while the face parts clip to their own shape and paint details inside
 * it. Line widths derive from the pose, which keeps parts of one frame consistent. Kit holds the
 * context as a bare pointer and the pose by reference, so both must outlive it.
 */
#include "body.h"

#include <algorithm>
#include <cmath>

namespace quenbrill::artwork {

double Pose::squash() const {
    // An attack ignores the hop: attack -1 gives 0.12 (squashed), 0 gives 0 and 1 gives -0.1
    // (stretched).
    if (attacking) {
        // Gathering before the blow, then stretched into it.
        return attack < 0 ? -attack * 0.12 : -attack * 0.1;
    }
    // Blends from 0.12 on the ground to -0.1 at the top of the hop; halfway, at air 0.5, it is
    // 0.01, almost neutral.
    return 0.12 * (1 - air) - 0.1 * air;
}

void Kit::body(const Outline& o, Rgb colour, double gloss, double shade) const {
    jelly(cr, o, colour, Jelly{.line = pose.line, .gloss = gloss, .shade = shade});
}

void Kit::flatBody(const Outline& o, Rgb colour) const {
    flat(cr, o, colour, pose.line);
}

void Kit::limb(Pt a, Pt b, double radius, Rgb colour) const {
    jelly(cr, capsule(a, b, radius), colour, Jelly{.line = pose.line, .gloss = 0.4, .shade = 0.6});
}

void Kit::cord(const std::vector<Pt>& points, double width, Rgb colour) const {
    // The namespace is needed because the member of the same name hides the free function.
    artwork::cord(cr, points, width, colour, pose.line * 0.8);
}

// The point c is where the foot meets the ground, not its middle: the blob is centred h / 2 above
// it, and a tilt turns the foot about c.
void Kit::foot(Pt c, double w, double h, Rgb colour, double tilt) const {
    Outline o = blob({c.x, c.y - h / 2}, w / 2, h / 2, [](double a) {
        // Flat sole: pull the lower half in a little.
        return std::sin(a) > 0 ? 1 - 0.18 * std::sin(a) : 1.0;
    });
    if (tilt != 0) {
        o = turned(o, tilt, c);
    }
    jelly(cr, o, colour, Jelly{.line = pose.line, .gloss = 0.6, .shade = 0.7});
}

void Kit::eye(Pt c, double r, Pt look, const Eye& s) const {
    const Outline white = ellipse(c, r * 0.82, r, 28);
    jelly(cr, white, s.white, Jelly{.line = pose.line * 0.8, .gloss = 0, .shade = 0.35});
    cairo_save(cr);
    cairo_new_path(cr);
    trace(cr, white);
    // Pupil, highlight and lid may overrun the white; this clip trims them until the restore.
    cairo_clip(cr);
    // With r = 10 and look.x = 1 the pupil shifts 3.2; at the default size its half-width is 4.51,
    // so it reaches 7.71, inside the white's 8.2.
    const Pt pc{c.x + look.x * r * 0.32, c.y + look.y * r * 0.3};
    setColour(cr, s.pupil);
    cairo_new_path(cr);
    if (s.slit) {
        trace(cr, ellipse(pc, r * s.pupilSize * 0.35, r * s.pupilSize * 1.1, 20));
    } else {
        trace(cr, ellipse(pc, r * s.pupilSize * 0.82, r * s.pupilSize, 20));
    }
    cairo_fill(cr);
    setColour(cr, palette::white, 0.95);
    cairo_arc(cr, pc.x - r * 0.18, pc.y - r * 0.22, r * 0.17, 0, 2 * pi);
    cairo_fill(cr);
    if (s.lid > 0) {
        // The upper lid comes down as a band of the eye's outline colour.
        setColour(cr, darker(s.white, 0.25));
        // A lid of 0.5 reaches the eye's centre and 1 covers all of it.
        cairo_rectangle(cr, c.x - r, c.y - r, 2 * r, 2 * r * s.lid);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The brow lies mostly above the white, so it has to wait until the clip is gone. Zero means
    // no brow at all, not a level one. With r = 10, brow 0.45 puts the outer end 10.95 above the
    // centre and the inner end 7.8 above.
    if (s.brow != 0) {
        const double side = s.browSide;
        // The inner end (towards the nose, in the facing direction) is lower for a frown.
        const Pt outer{c.x - side * r * 0.9, c.y - r * 1.05 - s.brow * r * 0.1};
        const Pt inner{c.x + side * r * 0.8, c.y - r * 1.05 + s.brow * r * 0.6};
        stroke({outer, inner}, std::max(r * 0.42, pose.line * 1.2), rgb(25, 20, 40));
    }
}

void Kit::virusEye(Pt c, double r, Pt look, int face, double brow) const {
    eye(c, r, look,
        Eye{.white = palette::virusYellow,
            .pupil = rgb(30, 10, 20),
            .pupilSize = 0.5,
            .brow = brow,
            .browSide = face});
}

void Kit::fangs(Pt c, double w, double h, double open, int teeth) const {
    // Even at open = 0 the mouth keeps 35% of its height, so the teeth still show.
    const double hh = h * (0.35 + 0.65 * open);
    Outline m;
    const int n = 24;
    for (int i = 0; i <= n; ++i) { // upper lip, a gentle curve
        const double t = double(i) / n;
        m.push_back({c.x - w / 2 + w * t, c.y - hh * 0.25 + std::sin(t * pi) * hh * 0.1});
    }
    // Runs back from right to left and skips both ends, which the upper lip already holds, so the
    // outline closes without doubled corners.
    for (int i = n - 1; i > 0; --i) { // lower lip, a deep curve
        const double t = double(i) / n;
        m.push_back({c.x - w / 2 + w * t, c.y - hh * 0.25 + std::sin(t * pi) * hh});
    }
    cairo_save(cr);
    cairo_new_path(cr);
    trace(cr, m);
    setColour(cr, rgb(90, 10, 30));
    // Preserving the path lets the same outline serve as the clip.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // Tongue.
    setColour(cr, rgb(220, 70, 90));
    cairo_new_path(cr);
    trace(cr, ellipse({c.x, c.y + hh * 0.75}, w * 0.28, hh * 0.35));
    cairo_fill(cr);
    // Teeth along the top and two from below.
    setColour(cr, rgb(255, 252, 240));
    for (int i = 0; i < teeth; ++i) {
        const double x = c.x - w / 2 + w * (i + 0.5) / teeth;
        const double tw = w / teeth * 0.48;
        // The roots start above the lip line so that the clip cuts them along its curve. With w =
        // 24 and 6 teeth, each is 3.84 wide on a pitch of 4.
        const double top = c.y - hh * 0.3;
        cairo_move_to(cr, x - tw, top);
        cairo_line_to(cr, x + tw, top);
        cairo_line_to(cr, x, top + std::min(hh * 0.55, h * 0.5));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    for (int i = 0; i < 2; ++i) {
        const double x = c.x + (i == 0 ? -1 : 1) * w * 0.2;
        const double tw = w * 0.07;
        const double bottom = c.y - hh * 0.25 + hh * 0.95;
        cairo_move_to(cr, x - tw, bottom + 1);
        cairo_line_to(cr, x + tw, bottom + 1);
        cairo_line_to(cr, x, bottom - hh * 0.35);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline comes last and unclipped, or the outer half of its width would be lost; clipping
    // consumed the path, so it is traced again.
    cairo_new_path(cr);
    trace(cr, m);
    setColour(cr, rgb(40, 5, 20));
    cairo_set_line_width(cr, pose.line * 0.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Kit::mouth(Pt c, double w, double open, int face) const {
    // Three points make the closed mouth a curve in stroke(). The sign of face swaps which corner
    // rises: with w = 20 and face = 1 the left end sits 1 below c and the right end 1.6 above.
    if (open < 0.15) {
        // A firm, slightly lopsided line: determined.
        stroke({{c.x - w / 2, c.y + w * 0.05 * face},
                {c.x, c.y + w * 0.08},
                {c.x + w / 2, c.y - w * 0.08 * face}},
               pose.line * 0.95, rgb(40, 20, 40));
        return;
    }
    const double h = w * 0.75 * open;
    Outline m = blob({c.x, c.y + h * 0.3}, w / 2, h / 2 + 0.3,
                     [](double a) { return std::sin(a) < 0 ? 0.7 : 1.0; });
    cairo_save(cr);
    cairo_new_path(cr);
    trace(cr, m);
    setColour(cr, rgb(110, 20, 40));
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    setColour(cr, rgb(235, 90, 110));
    cairo_new_path(cr);
    trace(cr, ellipse({c.x, c.y + h * 0.75}, w * 0.3, h * 0.3));
    cairo_fill(cr);
    setColour(cr, palette::white);
    cairo_rectangle(cr, c.x - w / 2, c.y - h * 0.3, w, h * 0.28);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    trace(cr, m);
    setColour(cr, rgb(40, 10, 25));
    cairo_set_line_width(cr, pose.line * 0.75);
    cairo_stroke(cr);
}

void Kit::blush(Pt c, double r) const {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    // Must precede setting the source, since cairo fixes a pattern to the coordinates in force
    // then; circle and gradient flatten together, and the colour fades out exactly at the rim.
    cairo_scale(cr, 1, 0.6);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.35, 0.45, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.35, 0.45, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, r, 0, 2 * pi);
    cairo_fill(cr);
    // The context keeps its own reference, so only ours is dropped here.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void Kit::gloss(Pt c, double r) const {
    setColour(cr, palette::white, 0.75);
    cairo_new_path(cr);
    trace(cr, turned(ellipse(c, r, r * 0.6, 16), -0.5, c));
    cairo_fill(cr);
}

void Kit::stroke(const std::vector<Pt>& pts, double width, Rgb colour, double alpha) const {
    if (pts.size() < 2) {
        return;
    }
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    // Both control points sit on the middle point, so the curve bends towards it without touching:
    // ends at y = 0 and a middle at 8 give a peak of 6. Other counts are joined by straight lines.
    if (pts.size() == 3) {
        cairo_curve_to(cr, pts[1].x, pts[1].y, pts[1].x, pts[1].y, pts[2].x, pts[2].y);
    } else {
        for (std::size_t i = 1; i < pts.size(); ++i) {
            cairo_line_to(cr, pts[i].x, pts[i].y);
        }
    }
    setColour(cr, colour, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace quenbrill::artwork
