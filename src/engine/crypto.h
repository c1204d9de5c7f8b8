#pragma once

#include <string>
#include <string_view>

namespace engine {

// HMAC-MD5 of `message` under `key`, as 32 lower-case hexadecimal digits.
std::string hmacMd5Hex(std::string_view key, std::string_view message);

} // namespace engine
