/*
 * Turns a stereo sound into a complete MP3 in memory with LAME, at a constant bit rate. The order
 * is fixed: settings, then lame_init_params, the samples in chunks, the flush, and last the
 * information frame written over the start of the output. A failure at any of these checked steps
 * throws, so a partial result is not returned.
 */
#include "encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace quenbrill::soundtrack {

std::vector<std::uint8_t> encodeMp3(const Audio& audio, int kilobitsPerSecond) {
    // The smart pointer closes the encoder on every way out, including the throws below.
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
    if (!lame) {
        throw std::runtime_error("the MP3 encoder could not start");
    }
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_num_channels(lame.get(), 2);
    lame_set_mode(lame.get(), JOINT_STEREO);
    lame_set_brate(lame.get(), kilobitsPerSecond);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_quality(lame.get(), 2);
    // This reserves the first frame, which the end of the function fills in.
    lame_set_bWriteVbrTag(lame.get(), 1);
    // An automatic ID3v2 tag would come before the reserved frame, and the final copy to the start
    // of the output would then overwrite the wrong bytes.
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) {
        throw std::runtime_error("the MP3 encoder refused its settings");
    }

    std::vector<std::uint8_t> out;
    const int chunk = 8192;
    // LAME's worst case for one call is 1.25 times the samples plus 7200 bytes, here 17440.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(chunk * 5 / 4 + 7200));
    std::vector<float> left(chunk), right(chunk);
    for (std::size_t start = 0; start < audio.frames(); start += chunk) {
        // The last chunk may be short: 20000 frames go in as 8192, 8192 and 3616.
        int count = static_cast<int>(std::min<std::size_t>(chunk, audio.frames() - start));
        // LAME's float interface expects samples scaled like 16-bit integers.
        for (int i = 0; i < count; ++i) {
            left[static_cast<std::size_t>(i)] =
                audio.left[start + static_cast<std::size_t>(i)] * 32767.0f;
            right[static_cast<std::size_t>(i)] =
                audio.right[start + static_cast<std::size_t>(i)] * 32767.0f;
        }
        int written = lame_encode_buffer_float(lame.get(), left.data(), right.data(), count,
                                               buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) {
            throw std::runtime_error("the MP3 encoder failed");
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    // The encoder holds samples back between calls, so without the flush the end of the sound
    // would be lost.
    int written = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (written < 0) {
        throw std::runtime_error("the MP3 encoder failed to finish");
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + written);

    // The first frame was kept free for the information frame; fill it in now that
    // the encoder knows the length and the padding.
    std::size_t tagSize = lame_get_lametag_frame(lame.get(), buffer.data(), buffer.size());
    // The size is checked against the output because the copy below overwrites existing bytes and
    // must not run past them.
    if (tagSize == 0 || tagSize > out.size()) {
        throw std::runtime_error("the MP3 encoder wrote no information frame");
    }
    std::copy(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(tagSize), out.begin());
    return out;
}

} // namespace quenbrill::soundtrack
