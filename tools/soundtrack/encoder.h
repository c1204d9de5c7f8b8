#pragma once

#include <cstdint>
#include <vector>

#include "dsp.h"

namespace quenbrill::soundtrack {

// Encodes to MP3 with the information frame at its head that tells a decoder
// how many samples of padding to drop, so the sound decodes to its exact length.
std::vector<std::uint8_t> encodeMp3(const Audio& audio, int kilobitsPerSecond);

} // namespace quenbrill::soundtrack
