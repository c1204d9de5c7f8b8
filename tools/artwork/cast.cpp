#include "output.h"
#include "sheet.h"

#include <memory>

namespace quenbrill::artwork {

// The whole cast side by side, each unit in its walk, wind-up and strike, for the documentation.
void writeCast(const std::filesystem::path& file) {
    std::vector<SheetPlan> cast = defenderSheets();
    for (auto& list : {virusSheets(), bossSheets()}) {
        cast.insert(cast.end(), list.begin(), list.end());
    }
    const int columns = 4; // walk, rest, wind-up, strike
    const double cellW = 130, cellH = 100, label = 70;
    const int perRow = 2;
    const int rows = (int(cast.size()) + perRow - 1) / perRow;
    const double width = perRow * (label + columns * cellW) + 20;
    const double height = rows * cellH + 20;
    const int scale = 2;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width * scale),
                                                          int(height * scale));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    cairo_pattern_t* back = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(back, 0, 53 / 255.0, 71 / 255.0, 110 / 255.0);
    cairo_pattern_add_color_stop_rgb(back, 1, 22 / 255.0, 29 / 255.0, 54 / 255.0);
    cairo_set_source(cr, back);
    cairo_paint(cr);
    cairo_pattern_destroy(back);
    for (std::size_t i = 0; i < cast.size(); ++i) {
        const SheetPlan& s = cast[i];
        const double x0 = 10 + double(i % perRow) * (label + columns * cellW);
        const double y0 = 10 + double(i / perRow) * cellH;
        letters(cr, s.name, x0 + label / 2, y0 + cellH / 2,
                Lettering{.font = ubahn, .size = 18, .outlineWidth = 1.5});
        const int frames[columns] = {1, s.walkCount, s.attackFirst + s.strike - 2,
                                     s.attackFirst + s.strike - 1};
        for (int c = 0; c < columns; ++c) {
            const double x = x0 + label + c * cellW;
            groundShadow(cr, {x + cellW / 2, y0 + cellH - 8}, cellW * 0.32, 5);
            const double scaleUp = std::min((cellW - 10) / s.frameWidth, (cellH - 10) / s.frameHeight);
            const double w = s.frameWidth * scaleUp, h = s.frameHeight * scaleUp;
            portrait(cr, s, frames[c], x + (cellW - w) / 2, y0 + cellH - 8 - h, w, h);
        }
    }
    cairo_destroy(cr);
    writePng(surface, file);
    cairo_surface_destroy(surface);
}

} // namespace quenbrill::artwork
