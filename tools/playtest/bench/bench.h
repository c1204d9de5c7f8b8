#pragma once

#include "driver/driver.h"

#include <string>

namespace playtest {

struct BenchOptions {
    int frames = 300; // frames timed for each figure
    bool draw = true; // also time drawing through a real window, when one can open
    std::string level = "nivel2-5";
    bool points = false; // print where the way into a battle lies on screen, and stop
};

// Times the battle's update with 100, 200, 400 and 800 units, then update and drawing of a
// battle of 200 units in a real window of the options' size. Prints a table and a JSON line;
// asserts nothing about the figures.
int bench(const DriverOptions& options, const BenchOptions& bench);

} // namespace playtest
