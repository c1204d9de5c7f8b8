#include "sheet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quenbrill::artwork {

namespace {

struct Box {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    void add(double ax, double ay, double bx, double by) {
        x0 = std::min(x0, ax);
        y0 = std::min(y0, ay);
        x1 = std::max(x1, bx);
        y1 = std::max(y1, by);
    }
};

struct SurfaceRef {
    cairo_surface_t* s;
    explicit SurfaceRef(cairo_surface_t* s) : s(s) {}
    SurfaceRef(const SurfaceRef&) = delete;
    SurfaceRef& operator=(const SurfaceRef&) = delete;
    ~SurfaceRef() { cairo_surface_destroy(s); }
};

// Records one pose in design space, with outlines `line` wide.
cairo_surface_t* record(const SheetSpec& spec, int frame, double line, Drawn& drawn) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    Pose pose = poseOf(spec, frame);
    pose.line = line;
    const Kit kit(cr, pose);
    spec.draw(kit, drawn);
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

Fit fitOnce(const SheetSpec& spec, double line) {
    Box all;
    std::optional<Pt> muzzle;
    for (int f = 1; f <= spec.frames; ++f) {
        Drawn drawn;
        SurfaceRef rec(record(spec, f, line, drawn));
        double x, y, w, h;
        cairo_recording_surface_ink_extents(rec.s, &x, &y, &w, &h);
        if (w <= 0 || h <= 0) {
            throw std::runtime_error(spec.file + ": frame " + std::to_string(f) + " is empty");
        }
        all.add(x, y, x + w, y + h);
        if (f == spec.attackFirst + spec.strike - 1 && drawn.muzzle) {
            muzzle = drawn.muzzle;
        }
    }
    const double fw = spec.frameWidth, fh = spec.frameHeight;
    // Ink boxes are rounded outwards, so the ground line is taken from the design itself: the
    // soles' outline reaches half a line below y = 0.
    const double bottom = line * 0.35;
    Fit fit;
    fit.s = std::min((fw - 2 * sideMargin) / (all.x1 - all.x0),
                     (fh - topMargin - groundInset) / (bottom - all.y0));
    auto place = [&](double s) {
        fit.s = s;
        fit.ty = fh - groundInset - s * bottom;
        fit.tx = spec.facing > 0 ? fw - sideMargin - s * all.x1 : sideMargin - s * all.x0;
    };
    place(fit.s);
    if (spec.launch && muzzle) {
        // Scale so that the drawn muzzle stands at the launch point's height, when that still
        // fits, then slide the unit across so that the muzzle meets it.
        const double target = (spec.launch->y - (fh - groundInset)) / (muzzle->y - bottom);
        if (target > 0 && target <= fit.s) {
            place(target);
        }
        const double tx = spec.launch->x - fit.s * muzzle->x;
        const double lo = sideMargin - fit.s * all.x0;
        const double hi = fw - sideMargin - fit.s * all.x1;
        fit.tx = std::clamp(tx, std::min(lo, hi), std::max(lo, hi));
    }
    return fit;
}

// Fits twice: the outline width depends on the scale, and the scale on what the outlines cover.
Fit fitSheet(const SheetSpec& spec) {
    const Fit first = fitOnce(spec, 1.3);
    return fitOnce(spec, 1.3 / first.s);
}

void paintSheet(cairo_t* cr, const SheetSpec& spec) {
    const Fit fit = fitSheet(spec);
    for (int f = 1; f <= spec.frames; ++f) {
        Drawn drawn;
        SurfaceRef rec(record(spec, f, 1.3 / fit.s, drawn));
        const Cell cell = cellOf(spec, f);
        cairo_save(cr);
        cairo_rectangle(cr, cell.x, cell.y, spec.frameWidth, spec.frameHeight);
        cairo_clip(cr);
        cairo_translate(cr, cell.x + fit.tx, cell.y + fit.ty);
        cairo_scale(cr, fit.s, fit.s);
        cairo_set_source_surface(cr, rec.s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

} // namespace

int columnsOf(const SheetSpec& spec) { return spec.sheetWidth / (spec.frameWidth + 2); }

Cell cellOf(const SheetSpec& spec, int frame) {
    const int columns = columnsOf(spec);
    const int i = frame - 1;
    return {double((i % columns) * (spec.frameWidth + 2) + 1),
            double((i / columns) * (spec.frameHeight + 2) + 1)};
}

Pose poseOf(const SheetSpec& spec, int frame) {
    Pose p;
    p.frame = frame;
    p.time = spec.frames > 1 ? double(frame - 1) / (spec.frames - 1) : 0;
    const int walkLast = spec.walkFirst + spec.walkCount - 1;
    const int attackLast = spec.attackFirst + spec.attackCount - 1;
    if (frame >= spec.walkFirst && frame <= walkLast) {
        // Half a stride from one foot ahead to the other, with a hop between: it reads the
        // same played forwards and backwards.
        const double u = spec.walkCount > 1 ? double(frame - spec.walkFirst) / (spec.walkCount - 1)
                                            : 0.5;
        p.step = std::cos(pi * u);
        p.air = std::sin(pi * u);
    } else if (frame >= spec.attackFirst && frame <= attackLast) {
        p.attacking = true;
        const int j = frame - spec.attackFirst + 1;
        const int k = spec.strike;
        if (j < k) {
            // Wind up, slowly at first, deepest on the frame before the blow.
            const double u = k > 2 ? double(j - 1) / (k - 2) : 1;
            p.attack = -(0.25 + 0.75 * (1 - std::pow(1 - u, 2)));
        } else if (j == k) {
            p.attack = 1;
            p.striking = true;
        } else {
            const double u = double(j - k) / std::max(1, spec.attackCount - k);
            p.attack = 0.75 * std::pow(1 - u, 1.6);
        }
    } else {
        // Frames that no sequence names: at rest.
        p.air = 0.3;
    }
    return p;
}

void addSheet(Catalogue& out, const SheetSpec& spec) {
    const int rows = (spec.frames + columnsOf(spec) - 1) / columnsOf(spec);
    if (columnsOf(spec) < 1 || rows * (spec.frameHeight + 2) > spec.sheetHeight) {
        throw std::logic_error(spec.file + ": frames do not fit the sheet");
    }
    out.fixed(spec.file, spec.sheetWidth, spec.sheetHeight,
              [spec](cairo_t* cr) { paintSheet(cr, spec); });
}

void portrait(cairo_t* cr, const SheetSpec& spec, int frame, double x, double y, double w,
              double h) {
    Drawn drawn;
    SurfaceRef probe(record(spec, frame, 1.3, drawn));
    double ix, iy, iw, ih;
    cairo_recording_surface_ink_extents(probe.s, &ix, &iy, &iw, &ih);
    const double bottom = std::max(iy + ih, 0.0);
    const double s = std::min(w / iw, h / (bottom - iy));
    SurfaceRef rec(record(spec, frame, 1.3 / s * std::max(1.0, s * 0.6), drawn));
    cairo_save(cr);
    cairo_translate(cr, x + w / 2 - s * (ix + iw / 2), y + h - s * bottom);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, rec.s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void addDefenderSheets(Catalogue& out) {
    for (const SheetSpec& s : defenderSheets()) {
        addSheet(out, s);
    }
}
void addVirusSheets(Catalogue& out) {
    for (const SheetSpec& s : virusSheets()) {
        addSheet(out, s);
    }
}
void addBossSheets(Catalogue& out) {
    for (const SheetSpec& s : bossSheets()) {
        addSheet(out, s);
    }
}

} // namespace quenbrill::artwork
