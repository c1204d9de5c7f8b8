#include "output.h"
#include "sheet.h"
#include "widgets.h"

#include <memory>

namespace quenbrill::artwork {

namespace {

void caption(cairo_t* cr, const std::string& text, double x, double y, double size) {
    letters(cr, text, x, y, Lettering{.font = ubahn, .size = size, .outlineWidth = size * 0.09});
}

// The two armies facing each other on the skin, with the title over them.
void lineUp(cairo_t* cr, const std::vector<SheetPlan>& d, const std::vector<SheetPlan>& v,
            const std::vector<SheetPlan>& b, double width, double height) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    const double k = height / 330.0;
    cairo_save(cr);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -20, -40);
    paintWorld(cr, 1);
    cairo_restore(cr);
    // The defenders in three ranks on the left, the viruses on the right with the bosses behind
    // them; each rank is drawn from the back to the front.
    struct Place {
        const SheetPlan* unit;
        int rank;
        double x, size;
    };
    std::vector<Place> places;
    const double defenderX[] = {70, 130, 175, 210, 270, 330, 350, 420, 470, 490};
    const int defenderRank[] = {2, 1, 0, 2, 1, 0, 2, 1, 0, 2};
    for (std::size_t i = 0; i < d.size(); ++i) {
        places.push_back({&d[i], defenderRank[i], defenderX[i], 2});
    }
    const double bossX[] = {width - 360, width - 110, width - 235};
    for (std::size_t i = 0; i < b.size(); ++i) {
        places.push_back({&b[i], 0, bossX[i], 1.5});
    }
    // Front: V1 V3 V5 V7 V9 V11; behind them V2 V4 V6 V8 V10 V12; the crowned biter among the
    // bosses.
    const double virusX[] = {640, 690, 745, 790, 860, 885, 965, 980, 1055, 1085, 1140, 1150, 560};
    const int virusRank[] = {2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 0};
    for (std::size_t i = 0; i < v.size(); ++i) {
        places.push_back({&v[i], virusRank[i], virusX[i], 2});
    }
    const double ranks[] = {height * 0.6, height * 0.78, height * 0.96};
    for (int rank = 0; rank < 3; ++rank) {
        for (const Place& p : places) {
            if (p.rank == rank) {
                standAt(cr, *p.unit, 1, p.x, ranks[rank], p.size);
            }
        }
    }
    cairo_restore(cr);
    // The title on a dark band of its own.
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, 110);
    cairo_pattern_add_color_stop_rgba(band, 0, 0.086, 0.114, 0.212, 0.92);
    cairo_pattern_add_color_stop_rgba(band, 1, 0.086, 0.114, 0.212, 0);
    cairo_set_source(cr, band);
    cairo_rectangle(cr, 0, 0, width, 110);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    letters(cr, "Quenbrill", width / 2, 52,
            Lettering{.font = ubahn,
                      .size = 72,
                      .colour = palette::lime,
                      .outline = rgb(20, 30, 10),
                      .outlineWidth = 5,
                      .shadow = 4});
}

} // namespace

// The whole cast: the two armies facing each other, then each unit in its walk, wind-up and strike,
// for the documentation.
void writeCast(const std::filesystem::path& file) {
    const std::vector<SheetPlan> d = defenderSheets(), v = virusSheets(), b = bossSheets();
    std::vector<SheetPlan> cast = d;
    cast.insert(cast.end(), v.begin(), v.end());
    cast.insert(cast.end(), b.begin(), b.end());
    const int columns = 4; // walk, walk, wind-up, strike
    const double cellW = 130, cellH = 100, label = 70;
    const int perRow = 2;
    const int rows = (int(cast.size()) + perRow - 1) / perRow;
    const double width = perRow * (label + columns * cellW) + 20;
    const double top = 400;
    const double height = top + rows * cellH + 20;
    const int scale = 2;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width * scale), int(height * scale));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    setVerticalGradient(cr, 0, height, palette::slate, palette::navy);
    cairo_paint(cr);
    lineUp(cr, d, v, b, width, top);
    setColour(cr, palette::lime);
    cairo_rectangle(cr, 0, top - 2, width, 4);
    cairo_fill(cr);
    for (std::size_t i = 0; i < cast.size(); ++i) {
        const SheetPlan& s = cast[i];
        const double x0 = 10 + double(i % perRow) * (label + columns * cellW);
        const double y0 = top + 10 + double(i / perRow) * cellH;
        caption(cr, s.name, x0 + label / 2, y0 + cellH / 2, 18);
        const int frames[columns] = {1, (s.walkCount + 1) / 2, s.attackFirst + s.strike - 2,
                                     s.attackFirst + s.strike - 1};
        // One size for all four frames of a unit, so that the reach of the blow shows.
        const double k = std::min((cellW - 8) / s.frameWidth, (cellH - 12) / s.frameHeight);
        for (int c = 0; c < columns; ++c) {
            standAt(cr, s, frames[c], x0 + label + c * cellW + cellW / 2, y0 + cellH - 6, k);
        }
    }
    cairo_destroy(cr);
    writePng(surface, file);
    cairo_surface_destroy(surface);
}

} // namespace quenbrill::artwork
