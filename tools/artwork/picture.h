#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace quenbrill::artwork {

// One file of the game's pictures. `draw` paints in content units on a surface of
// width x height units; the surface has `scale` pixels per unit.
struct Picture {
    std::string path; // below the output folder, e.g. "images/boton.png"
    double width = 0, height = 0;
    int scale = 1;
    std::function<void(cairo_t*)> draw;
};

using Painter = std::function<void(cairo_t*)>;

// The list of pictures that the tool writes, built by each part of the artwork.
class Catalogue {
public:
    // A picture shown at its own pixel size: one file.
    void natural(std::string path, int width, int height, Painter draw);
    // A picture shown at a fixed content size: the file and its double-resolution "@2x" twin.
    void fixed(std::string path, double width, double height, Painter draw);
    // A picture at an explicit pixel scale (the "@2x" part of the name is the caller's).
    void scaled(std::string path, double width, double height, int scale, Painter draw);

    const std::vector<Picture>& pictures() const { return list_; }

private:
    std::vector<Picture> list_;
};

// "images/boton.png" -> "images/boton@2x.png".
std::string doubleName(const std::string& path);

void addDefenderSheets(Catalogue& out);
void addVirusSheets(Catalogue& out);
void addBossSheets(Catalogue& out);
void addAtlas(Catalogue& out);
void addInterface(Catalogue& out);
void addBackgrounds(Catalogue& out);

// Paints world 1 (skin), 2 (veins) or 3 (stomach) over its whole 1280 x 400 units.
void paintWorld(cairo_t* cr, int n);

} // namespace quenbrill::artwork
