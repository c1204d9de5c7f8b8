#pragma once

#include "driver/driver.h"

namespace playtest {

// Random touches, drags, back keys, suspends, stalls, long waits, jumps to any screen or level
// and restarts on the same files, over `frames` frames of play, from first runs and from rich
// progress. Prints a table and a JSON line; non-zero with one line naming the failure, the seed
// and the frame to replay it from. `trace` writes each action, where it was done, to stderr.
int monkey(const DriverOptions& options, long long frames, bool trace = false);

// Starts the game on `count` damaged save files. Each must reach home with no failure and a
// balance of at least 0, and its next save must load back. Mutants are numbered from `first`,
// so that one of them can be started again alone.
int mutants(const DriverOptions& options, int count, int first = 0);

} // namespace playtest
