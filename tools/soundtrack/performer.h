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

// The synthesiser fills tables that every synthesiser shares when the first one is made, and
// a second one made meanwhile on another thread may play with them half filled. Call this once,
// before several threads perform at once, so that the same scores give the same bytes.
void prepareSynthesiser();

} // namespace quenbrill::soundtrack
