#pragma once

#include <ostream>

#include "score.h"

namespace quenbrill::soundtrack {

// Writes a score back as a composer reads it: its form, each section's chords and
// tune, and where the opening motif comes back.
void describe(const Score& score, std::ostream& out);

} // namespace quenbrill::soundtrack
