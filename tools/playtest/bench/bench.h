#pragma once

#include "driver/driver.h"

#include <filesystem>
#include <string>

namespace playtest {

struct BenchOptions {
    int frames = 300; // frames timed for each figure
    bool draw = true; // also time drawing through a real window, when one can open
    std::string level = "nivel2-5";
    bool points = false;         // print where the way into a battle lies on screen, and stop
    std::filesystem::path shots; // when set, a screenshot of each crowd drawn goes there
};

// Times the battle's update with 100, 200, 400 and 800 units; then, in a real window of the
// options' size, crowds of 50, 200 and 400 units with the field scrolled to them, each frame
// followed by a frame of a bare loop that draws a background and as many quads from one
// texture; then the way from home into a battle and back. Prints a table and a JSON line;
// asserts nothing about the figures.
int bench(const DriverOptions& options, const BenchOptions& bench);

} // namespace playtest
