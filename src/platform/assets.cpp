#include "platform/assets.h"

#include "platform/error.h"

#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path executablePath(const char* argv0) {
    std::array<char, 4096> buffer{};
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n > 0) {
        return fs::path(std::string(buffer.data(), static_cast<std::size_t>(n)));
    }
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(argv0 ? argv0 : ""), ec);
    return ec ? fs::path(argv0 ? argv0 : "") : p;
}

std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | p[i];
    }
    return v;
}

std::optional<engine::Size> pngSize(std::ifstream& in) {
    std::array<unsigned char, 24> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) {
        return std::nullopt;
    }
    static constexpr std::array<unsigned char, 8> magic{0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1a, '\n'};
    for (std::size_t i = 0; i < magic.size(); ++i) {
        if (h[i] != magic[i]) {
            return std::nullopt;
        }
    }
    return engine::Size{static_cast<float>(bigEndian(&h[16], 4)),
                        static_cast<float>(bigEndian(&h[20], 4))};
}

std::optional<engine::Size> jpegSize(std::ifstream& in) {
    in.seekg(2);
    unsigned char seg[8];
    while (in.read(reinterpret_cast<char*>(seg), 4)) {
        if (seg[0] != 0xff) {
            return std::nullopt;
        }
        unsigned marker = seg[1];
        if (marker == 0xff) { // fill byte: step one on
            in.seekg(-3, std::ios::cur);
            continue;
        }
        std::uint32_t length = bigEndian(&seg[2], 2);
        bool frameHeader =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frameHeader) {
            if (!in.read(reinterpret_cast<char*>(seg), 5)) {
                return std::nullopt;
            }
            return engine::Size{static_cast<float>(bigEndian(&seg[3], 2)),
                                static_cast<float>(bigEndian(&seg[1], 2))};
        }
        if (length < 2) {
            return std::nullopt;
        }
        in.seekg(length - 2, std::ios::cur);
    }
    return std::nullopt;
}

} // namespace

fs::path findAssets(const char* argv0) {
    fs::path dir = executablePath(argv0).parent_path();
    std::error_code ec;
    for (const fs::path& candidate :
         {dir / "assets", dir / ".." / "share" / "quenbrill" / "assets"}) {
        if (fs::is_directory(candidate, ec)) {
            return fs::weakly_canonical(candidate, ec);
        }
    }
    throw Error("missing assets folder " + (dir / "assets").string());
}

fs::path pictureFile(const fs::path& assets, const std::string& path, float contentScale) {
    fs::path plain = assets / path;
    if (contentScale >= 1.5f) {
        fs::path doubled = plain;
        doubled.replace_filename(plain.stem().string() + "@2x" + plain.extension().string());
        std::error_code ec;
        if (fs::is_regular_file(doubled, ec)) {
            return doubled;
        }
    }
    return plain;
}

std::optional<engine::Size> pictureHeaderSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    unsigned char first[2] = {0, 0};
    if (!in.read(reinterpret_cast<char*>(first), 2)) {
        return std::nullopt;
    }
    in.seekg(0);
    if (first[0] == 0xff && first[1] == 0xd8) {
        return jpegSize(in);
    }
    return pngSize(in);
}

std::optional<engine::Size> PictureSizes::imageSize(const std::string& path) {
    if (auto it = known_.find(path); it != known_.end()) {
        return it->second;
    }
    fs::path file = assets_ / path;
    std::optional<engine::Size> size = pictureHeaderSize(file);
    if (!size) {
        // Some other kind of picture: let the decoder tell.
        if (SDL_Surface* s = IMG_Load(file.c_str())) {
            size = engine::Size{static_cast<float>(s->w), static_cast<float>(s->h)};
            SDL_FreeSurface(s);
        }
    }
    known_[path] = size;
    return size;
}

} // namespace platform
