/*
 * Supplies a lasting random identifier, the user's language and the opening of links through SDL.
 * The identifier is read from its file, and a new one is generated and written only when that file
 * is missing. SdlSystem takes the identifier at construction, but looks up the language on the
 * first request and keeps the answer.
 */
#include "platform/system.h"

#include "platform/error.h"
#include "platform/storage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <random>

namespace platform {

namespace {

bool isDeviceId(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

} // namespace

std::string randomDeviceId() {
    std::random_device device;
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    // Each draw yields up to eight digits, lowest four bits first, so four 32-bit draws fill the
    // 32 places.
    while (id.size() < 32) {
        unsigned v = device();
        for (int i = 0; i < 8 && id.size() < 32; ++i, v >>= 4) {
            id.push_back(digits[v & 0xf]);
        }
    }
    return id;
}

std::string keepDeviceId(const std::filesystem::path& file) {
    engine::ReadResult r = readFileSafely(file);
    if (r.status == engine::ReadStatus::ok) {
        std::string id = r.content;
        // Drops the newline that was written after the identifier, which would otherwise fail the
        // length test.
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) {
            id.pop_back();
        }
        if (!isDeviceId(id)) {
            throw Error("the device identifier in " + file.string() +
                        " is damaged; it was left as it is");
        }
        return id;
    }
    // Only a missing file falls through to a new identifier; a link or folder in its place throws
    // as well.
    if (r.status != engine::ReadStatus::missing) {
        throw Error("cannot read the device identifier " + file.string());
    }
    std::string id = randomDeviceId();
    if (!writeFileAtomically(file, id + "\n")) {
        throw Error("cannot keep the device identifier in " + file.string());
    }
    return id;
}

std::string preferredLanguage() {
    std::string language = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            std::string first = locales[0].language;
            // Both letters are checked before lowering, so "DE" gives "de" and a one-letter code
            // leaves "en".
            if (first.size() >= 2 && std::isalpha(static_cast<unsigned char>(first[0])) &&
                std::isalpha(static_cast<unsigned char>(first[1]))) {
                language = {static_cast<char>(std::tolower(static_cast<unsigned char>(first[0]))),
                            static_cast<char>(std::tolower(static_cast<unsigned char>(first[1])))};
            }
        }
        SDL_free(locales);
    }
    return language;
}

std::string SdlSystem::language() {
    // Empty means not asked yet, as preferredLanguage always returns two letters.
    if (language_.empty()) {
        language_ = preferredLanguage();
    }
    return language_;
}

bool SdlSystem::openUrl(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace platform
