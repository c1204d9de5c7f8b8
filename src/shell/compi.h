#pragma once

namespace quenbrill {

// The store the game is built for. It picks the digest key's form, a few fonts, the advert
// chances and name, whether the sound goes quiet under an advert, and small audio timings.
enum class Compi { google, apple };

// "google" or "apple"; anything else is google.
Compi compiDeNombre(const char* nombre);

} // namespace quenbrill
