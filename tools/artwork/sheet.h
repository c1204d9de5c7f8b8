#pragma once

#include "body.h"
#include "picture.h"

#include <string>

// Animated sheets of equal frames: the geometry the game reads them with, and the painter that
// poses a character on every frame and fits it to the frame.
namespace quenbrill::artwork {

using Character = std::function<void(const Kit&, Drawn&)>;

struct SheetPlan {
    std::string name; // short name of the unit, for the cast picture
    std::string file; // "images/defensa1s.png"
    int frameWidth = 0, frameHeight = 0, frames = 0;
    int sheetWidth = 0, sheetHeight = 0; // content size
    int walkFirst = 1, walkCount = 0;
    int attackFirst = 0, attackCount = 0;
    int strike = 0;           // frame of the attack, from 1, on which the blow lands
    int facing = 1;           // +1 faces right (defenders), -1 left (viruses)
    std::optional<Pt> launch; // frame-local point the shot leaves from, on the strike frame
    Character draw;
    // The head and shoulders in design units, for the buttons that show only those: the middle
    // of the face and the half height of the view around it.
    Pt bustCentre{0, -20};
    double bustReach = 18;
};

// The frame's rectangle in the sheet, in content units: frames in rows, each framed by a border of
// 1 unit, numbered from 1 left to right and top to bottom.
struct Cell {
    double x, y;
};
Cell cellOf(const SheetPlan& plan, int frame);
int columnsOf(const SheetPlan& plan);

Pose poseOf(const SheetPlan& plan, int frame);

// Adds the sheet and its double-resolution twin.
void addSheet(Catalogue& out, const SheetPlan& plan);

// Paints one frame exactly as the sheet holds it, its top left corner at the origin, in frame
// units.
void paintFrame(cairo_t* cr, const SheetPlan& plan, int frame);

// Paints a frame as the sheet holds it, `k` times its size, with the middle of the frame's bottom
// edge at (x, y), over a soft ground shadow.
void standAt(cairo_t* cr, const SheetPlan& plan, int frame, double x, double y, double k);

// Paints one pose of the character fitted into a box (feet on the box's bottom, centred across).
void portrait(cairo_t* cr, const SheetPlan& plan, int frame, double x, double y, double w,
              double h);

// Paints the head and shoulders of a pose filling the box, clipped to it.
void bust(cairo_t* cr, const SheetPlan& plan, int frame, double x, double y, double w, double h);

// A virus's sheet: frames on a 256 square, the walk from frame 1, facing left.
SheetPlan virusPlan(std::string name, std::string file, int w, int h, int frames, int walk,
                    int attackFirst, int attackCount, int strike, Character draw,
                    std::optional<Pt> launch = std::nullopt);

// All sheets of the cast, in the order of the cast picture.
std::vector<SheetPlan> defenderSheets();
std::vector<SheetPlan> virusSheets();
std::vector<SheetPlan> bossSheets();

} // namespace quenbrill::artwork
