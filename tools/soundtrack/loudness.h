#pragma once

#include "dsp.h"

namespace quenbrill::soundtrack {

// Integrated loudness in LUFS: K-weighted, in 400 ms blocks, with the absolute
// (-70) and relative (-10) gates, so tracks of different make-up can be matched.
double loudness(const Audio& audio);

} // namespace quenbrill::soundtrack
