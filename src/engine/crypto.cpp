/*
 * Computes the HMAC-MD5 of a message with Nettle and returns it as 32 lowercase hex digits.
 */
#include "engine/crypto.h"

#include <nettle/hmac.h>

namespace engine {

std::string hmacMd5Hex(std::string_view key, std::string_view message) {
    hmac_md5_ctx context;
    hmac_md5_set_key(&context, key.size(), reinterpret_cast<const std::uint8_t*>(key.data()));
    hmac_md5_update(&context, message.size(),
                    reinterpret_cast<const std::uint8_t*>(message.data()));
    std::uint8_t digest[MD5_DIGEST_SIZE];
    hmac_md5_digest(&context, MD5_DIGEST_SIZE, digest);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * MD5_DIGEST_SIZE);
    for (std::uint8_t byte : digest) {
        // The high four bits go first: 0xA7 becomes "a7", and 16 such bytes fill the reserved 32
        // characters.
        out.push_back(hex[byte >> 4]);
        out.push_back(hex[byte & 0x0F]);
    }
    return out;
}

} // namespace engine
