/*
 * Turns sheet plans into pictures and paints single poses of the same characters. poseOf maps a
 * frame number to a pose, and record draws it on a recording surface, which is then measured or
 * painted. A sheet's frames are measured together first, so one Fit serves them all and the
 * character keeps its size and ground line. portrait and bust skip that fit and scale one pose to
 * a box. Outlines scale with the drawing, so their width must be chosen before recording.
 */
#include "sheet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quenbrill::artwork {

namespace {

// Starts inside out, so the first add replaces all four edges.
struct Box {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    void add(double ax, double ay, double bx, double by) {
        x0 = std::min(x0, ax);
        y0 = std::min(y0, ay);
        x1 = std::max(x1, bx);
        y1 = std::max(y1, by);
    }
};

// Takes over the caller's reference and drops it on scope exit, also when fitOnce throws. A copy
// would release the same reference twice.
struct SurfaceRef {
    cairo_surface_t* s;
    explicit SurfaceRef(cairo_surface_t* s) : s(s) {}
    SurfaceRef(const SurfaceRef&) = delete;
    SurfaceRef& operator=(const SurfaceRef&) = delete;
    ~SurfaceRef() { cairo_surface_destroy(s); }
};

// Records one pose in design space, with outlines `line` wide.
cairo_surface_t* record(const SheetPlan& plan, int frame, double line, Drawn& drawn) {
    // Null extents leave the recording unbounded, so ink above or left of the origin is kept.
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    Pose pose = poseOf(plan, frame);
    pose.line = line;
    const Kit kit(cr, pose);
    plan.draw(kit, drawn);
    cairo_destroy(cr);
    return rec;
}

// How the design space lands in a frame: frame = (tx, ty) + s * design.
struct Fit {
    double s = 1, tx = 0, ty = 0;
};

constexpr double sideMargin = 1.2;
constexpr double topMargin = 1.0;
constexpr double groundInset = 0.0;

Fit fitOnce(const SheetPlan& plan, double line) {
    Box all;
    std::optional<Pt> muzzle;
    for (int f = 1; f <= plan.frames; ++f) {
        // Fresh for each frame, so an earlier frame's muzzle can't pass for the strike frame's.
        Drawn drawn;
        SurfaceRef rec(record(plan, f, line, drawn));
        double x, y, w, h;
        cairo_recording_surface_ink_extents(rec.s, &x, &y, &w, &h);
        if (w <= 0 || h <= 0) {
            throw std::runtime_error(plan.file + ": frame " + std::to_string(f) + " is empty");
        }
        all.add(x, y, x + w, y + h);
        if (f == plan.attackFirst + plan.strike - 1 && drawn.muzzle) {
            muzzle = drawn.muzzle;
        }
    }
    const double fw = plan.frameWidth, fh = plan.frameHeight;
    // Ink boxes are rounded outwards, so the ground line is taken from the design itself: the
    // soles' outline reaches half a line below y = 0.
    const double bottom = line * 0.35;
    Fit fit;
    // Height runs down to the ground line, not to the lowest ink: what lies below it is clipped by
    // paintFitted.
    fit.s = std::min((fw - 2 * sideMargin) / (all.x1 - all.x0),
                     (fh - topMargin - groundInset) / (bottom - all.y0));
    // Both offsets depend on the scale, so change it only through here. The ink's front edge goes
    // to its margin and spare width falls behind the character.
    auto place = [&](double s) {
        fit.s = s;
        fit.ty = fh - groundInset - s * bottom;
        fit.tx = plan.facing > 0 ? fw - sideMargin - s * all.x1 : sideMargin - s * all.x0;
    };
    place(fit.s);
    if (plan.launch && muzzle) {
        // Scale so that the drawn muzzle stands at the launch point's height, when that still
        // fits, then slide the unit across so that the muzzle meets it.
        const double target = (plan.launch->y - (fh - groundInset)) / (muzzle->y - bottom);
        // Solved from ty + s * muzzle.y = launch.y; in V5's first pass, (25.5 - 43) / (-17.4 -
        // 0.455), about 0.98. A target above the fitted scale would push ink past the margins, so
        // the fitted scale stays and the check below judges the miss.
        if (target > 0 && target <= fit.s) {
            place(target);
        }
        const double tx = plan.launch->x - fit.s * muzzle->x;
        const double lo = sideMargin - fit.s * all.x0;
        const double hi = fw - sideMargin - fit.s * all.x1;
        // lo puts the leftmost ink on its margin, hi the rightmost. When width sets the scale they
        // differ only by rounding, and std::clamp needs ordered bounds, hence min and max.
        fit.tx = std::clamp(tx, std::min(lo, hi), std::max(lo, hi));
        // The game launches the shot from that point: a muzzle drawn elsewhere would fire from
        // the air beside it.
        const double missX = fit.tx + fit.s * muzzle->x - plan.launch->x;
        const double missY = fit.ty + fit.s * muzzle->y - plan.launch->y;
        if (std::hypot(missX, missY) > 1.25) {
            throw std::logic_error(plan.file + ": the drawn muzzle misses the launch point by " +
                                   std::to_string(std::hypot(missX, missY)) + " units");
        }
    }
    return fit;
}

// Fits twice: the outline width depends on the scale, and the scale on what the outlines cover.
Fit fitSheet(const SheetPlan& plan) {
    const Fit first = fitOnce(plan, 1.3);
    return fitOnce(plan, 1.3 / first.s);
}

// Paints one frame with its top left corner at the origin, as the sheet holds it.
void paintFitted(cairo_t* cr, const SheetPlan& plan, const Fit& fit, int frame) {
    Drawn drawn;
    SurfaceRef rec(record(plan, frame, 1.3 / fit.s, drawn));
    cairo_save(cr);
    // Set before the transform, as the rectangle is in frame units; it keeps stray ink off
    // neighbouring frames.
    cairo_rectangle(cr, 0, 0, plan.frameWidth, plan.frameHeight);
    cairo_clip(cr);
    cairo_translate(cr, fit.tx, fit.ty);
    cairo_scale(cr, fit.s, fit.s);
    cairo_set_source_surface(cr, rec.s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void paintSheet(cairo_t* cr, const SheetPlan& plan) {
    const Fit fit = fitSheet(plan);
    for (int f = 1; f <= plan.frames; ++f) {
        const Cell cell = cellOf(plan, f);
        cairo_save(cr);
        cairo_translate(cr, cell.x, cell.y);
        paintFitted(cr, plan, fit, f);
        cairo_restore(cr);
    }
}

} // namespace

int columnsOf(const SheetPlan& plan) {
    return plan.sheetWidth / (plan.frameWidth + 2);
}

// V1's 57 x 44 frames on a 256 sheet give 256 / 59 = 4 columns, so frame 6 (i = 5) starts at (60,
// 47).
Cell cellOf(const SheetPlan& plan, int frame) {
    const int columns = columnsOf(plan);
    const int i = frame - 1;
    return {double((i % columns) * (plan.frameWidth + 2) + 1),
            double((i / columns) * (plan.frameHeight + 2) + 1)};
}

Pose poseOf(const SheetPlan& plan, int frame) {
    Pose p;
    p.frame = frame;
    p.time = plan.frames > 1 ? double(frame - 1) / (plan.frames - 1) : 0;
    const int walkLast = plan.walkFirst + plan.walkCount - 1;
    const int attackLast = plan.attackFirst + plan.attackCount - 1;
    if (frame >= plan.walkFirst && frame <= walkLast) {
        // Half a stride from one foot ahead to the other, with a hop between: it reads the
        // same played forwards and backwards.
        const double u =
            plan.walkCount > 1 ? double(frame - plan.walkFirst) / (plan.walkCount - 1) : 0.5;
        // step runs from 1 to -1 while air rises from 0 to 1 and back; a one-frame walk shows the
        // top of the hop.
        p.step = std::cos(pi * u);
        p.air = std::sin(pi * u);
    } else if (frame >= plan.attackFirst && frame <= attackLast) {
        p.attacking = true;
        const int j = frame - plan.attackFirst + 1;
        const int k = plan.strike;
        if (j < k) {
            // Wind up, slowly at first, deepest on the frame before the blow.
            const double u = k > 2 ? double(j - 1) / (k - 2) : 1;
            // With strike 9 this goes from -0.25 at j = 1 to -1 at j = 8; with strike 2 the single
            // frame is at -1.
            p.attack = -(0.25 + 0.75 * (1 - std::pow(1 - u, 2)));
        } else if (j == k) {
            p.attack = 1;
            p.striking = true;
        } else {
            const double u = double(j - k) / std::max(1, plan.attackCount - k);
            p.attack = 0.75 * std::pow(1 - u, 1.6);
        }
    } else {
        // Frames that no sequence names: at rest.
        p.air = 0.3;
    }
    return p;
}

void addSheet(Catalogue& out, const SheetPlan& plan) {
    const int rows = (plan.frames + columnsOf(plan) - 1) / columnsOf(plan);
    if (columnsOf(plan) < 1 || rows * (plan.frameHeight + 2) > plan.sheetHeight) {
        throw std::logic_error(plan.file + ": frames do not fit the sheet");
    }
    // The painter runs later, once per size, so it holds its own copy of the plan. Fitting waits
    // until then too: an empty frame or missed launch point throws while rendering, not here.
    out.fixed(plan.file, plan.sheetWidth, plan.sheetHeight,
              [plan](cairo_t* cr) { paintSheet(cr, plan); });
}

// Refits the whole sheet on each call to get paintSheet's scale: 41 recordings for a 20-frame
// plan.
void paintFrame(cairo_t* cr, const SheetPlan& plan, int frame) {
    paintFitted(cr, plan, fitSheet(plan), frame);
}

void standAt(cairo_t* cr, const SheetPlan& plan, int frame, double x, double y, double k) {
    groundShadow(cr, {x, y - 1}, plan.frameWidth * k * 0.36, 4 * k, 0.5);
    cairo_save(cr);
    cairo_translate(cr, x - plan.frameWidth * k / 2, y - plan.frameHeight * k);
    cairo_scale(cr, k, k);
    paintFrame(cr, plan, frame);
    cairo_restore(cr);
}

void portrait(cairo_t* cr, const SheetPlan& plan, int frame, double x, double y, double w,
              double h) {
    Drawn drawn;
    SurfaceRef probe(record(plan, frame, 1.3, drawn));
    double ix, iy, iw, ih;
    cairo_recording_surface_ink_extents(probe.s, &ix, &iy, &iw, &ih);
    // Keeps the ground at y = 0 for a pose in mid-hop, which then hovers above the box's bottom
    // edge.
    const double bottom = std::max(iy + ih, 0.0);
    const double s = std::min(w / iw, h / (bottom - iy));
    // Outlines come out 1.3 units wide up to s = 1.67, then grow with the scale: 2.34 at s = 3.
    SurfaceRef rec(record(plan, frame, 1.3 / s * std::max(1.0, s * 0.6), drawn));
    cairo_save(cr);
    cairo_translate(cr, x + w / 2 - s * (ix + iw / 2), y + h - s * bottom);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, rec.s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void bust(cairo_t* cr, const SheetPlan& plan, int frame, double x, double y, double w, double h) {
    // Height alone sets the scale: a reach of 18 in a box 72 high gives 2.
    const double s = h / (2 * plan.bustReach);
    Drawn drawn;
    SurfaceRef rec(record(plan, frame, 1.3 / s * std::max(1.0, s * 0.55), drawn));
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x + w / 2 - s * plan.bustCentre.x, y + h / 2 - s * plan.bustCentre.y);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, rec.s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void addDefenderSheets(Catalogue& out) {
    for (const SheetPlan& s : defenderSheets()) {
        addSheet(out, s);
    }
}
void addVirusSheets(Catalogue& out) {
    for (const SheetPlan& s : virusSheets()) {
        addSheet(out, s);
    }
}
void addBossSheets(Catalogue& out) {
    for (const SheetPlan& s : bossSheets()) {
        addSheet(out, s);
    }
}

SheetPlan virusPlan(std::string name, std::string file, int w, int h, int frames, int walk,
                    int attackFirst, int attackCount, int strike, Character draw,
                    std::optional<Pt> launch) {
    // Designated initialisers must follow the struct's field order. The bust view keeps its
    // defaults, and without a launch point fitOnce skips the muzzle step.
    return SheetPlan{.name = std::move(name),
                     .file = "images/" + file,
                     .frameWidth = w,
                     .frameHeight = h,
                     .frames = frames,
                     .sheetWidth = 256,
                     .sheetHeight = 256,
                     .walkFirst = 1,
                     .walkCount = walk,
                     .attackFirst = attackFirst,
                     .attackCount = attackCount,
                     .strike = strike,
                     .facing = -1,
                     .launch = launch,
                     .draw = std::move(draw)};
}

} // namespace quenbrill::artwork
