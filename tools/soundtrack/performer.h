#pragma once

#include <string>

#include "dsp.h"
#include "score.h"

namespace quenbrill::soundtrack {

// Plays a score on the sound font, offline and faster than real time.
// A loop comes back exactly one loop long, with the notes and the room that ring
// past its end sounding again under its start, so that it repeats without a seam.
// A jingle comes back with its ring-out, cut where it falls silent.
Audio perform(const Score& score, const std::string& soundFont);

} // namespace quenbrill::soundtrack
