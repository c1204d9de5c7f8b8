/*
 * Finds the game's picture files, measures them and decodes them off the main thread. Sizes come
 * from the PNG or JPEG header where possible, and the answers are remembered. PictureFiles keeps
 * one entry for each path and scale class: prepare queues it, a worker decodes it and bleeds its
 * edges, and take hands the surface to the caller, decoding on the spot if no worker has begun.
 * One lock guards the entries and the queue but is released during decoding, and the decoding
 * state keeps an entry from being erased meanwhile. Regular calls to sweep let go of pictures that
 * nothing wants.
 */
#include "platform/assets.h"

#include "platform/error.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <set>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path executablePath(const char* argv0) {
    std::array<char, 4096> buffer{};
    // readlink adds no terminating zero, so the string is built from the count it returns. If the
    // link cannot be read, the path falls back to argv0, made absolute where that works.
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n > 0) {
        return fs::path(std::string(buffer.data(), static_cast<std::size_t>(n)));
    }
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(argv0 ? argv0 : ""), ec);
    return ec ? fs::path(argv0 ? argv0 : "") : p;
}

// The first byte is the most significant: 0x01 0x02 gives 258. At most four bytes fit the result.
std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | p[i];
    }
    return v;
}

// Must start at the beginning of the stream. A PNG has its 8-byte signature, then the length and
// name of the header chunk, so width lies at byte 16 and height at byte 20.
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

// Walks the segments after the two-byte start marker until a frame header gives the size. A broken
// marker or the end of the file gives nothing.
std::optional<engine::Size> jpegSize(std::ifstream& in) {
    in.seekg(2);
    unsigned char seg[8];
    while (in.read(reinterpret_cast<char*>(seg), 4)) {
        if (seg[0] != 0xff) {
            return std::nullopt;
        }
        unsigned marker = seg[1];
        if (marker == 0xff) { // fill byte: step one on
            // Four bytes were read, so going back three moves on by one, and the next read starts
            // at the following 0xff.
            in.seekg(-3, std::ios::cur);
            continue;
        }
        std::uint32_t length = bigEndian(&seg[2], 2);
        // 0xc4, 0xc8 and 0xcc share the range of the frame headers but are not frames: the first
        // holds Huffman tables, the last arithmetic coding conditions.
        bool frameHeader =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frameHeader) {
            // Precision takes one byte, then height and width two each, which is why width is read
            // from index 3 and height from index 1.
            if (!in.read(reinterpret_cast<char*>(seg), 5)) {
                return std::nullopt;
            }
            return engine::Size{static_cast<float>(bigEndian(&seg[3], 2)),
                                static_cast<float>(bigEndian(&seg[1], 2))};
        }
        // The length counts its own two bytes, so a smaller one is malformed, and subtracting 2
        // from it would wrap round to a huge skip. A length of 16 skips 14 bytes.
        if (length < 2) {
            return std::nullopt;
        }
        in.seekg(length - 2, std::ios::cur);
    }
    return std::nullopt;
}

} // namespace

// Looks beside the executable first, then in the share folder of an installed tree. The error_code
// overload turns an unreadable candidate into "not a directory" instead of an exception, so only
// the lack of both throws.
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
    // Both readers count from the start of the file, so the two bytes peeked at are given back.
    in.seekg(0);
    if (first[0] == 0xff && first[1] == 0xd8) {
        return jpegSize(in);
    }
    return pngSize(in);
}

// Measures the plain file, never the @2x one, so layout does not change with the screen's scale.
// Failures are stored as well, so an unreadable picture is tried only once.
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

void PictureSizes::prepare(const std::string& path, const std::shared_ptr<const void>& keepWhile) {
    if (prepare_) {
        prepare_(path, keepWhile);
    }
}

// Gives clear pixels near a visible one the average colour of their neighbours, so that smooth
// scaling does not mix a stray colour into the edge. Alpha stays 0 and the picture looks the same
// unscaled. The surface must have four bytes a pixel with alpha last, and its pixels are changed
// in place. Two passes reach two pixels out.
void bleedEdges(SDL_Surface* s) {
    auto* pixels = static_cast<Uint8*>(s->pixels);
    const int w = s->w, h = s->h, pitch = s->pitch;
    const auto width = static_cast<std::size_t>(w);
    // Rows of known pixels (visible, or coloured by an earlier pass), with a blank row above and
    // below and a blank column either side, so that neighbours need no bounds.
    const std::size_t stride = width + 2;
    std::vector<Uint8> known(stride * static_cast<std::size_t>(h + 2));
    // Shifts by one row and one column, so y from -1 to h and x from -1 to w all fall inside the
    // vector.
    auto row = [&](std::vector<Uint8>& v, int y) {
        return v.data() + static_cast<std::size_t>(y + 1) * stride + 1;
    };
    std::size_t clear = 0;
    for (int y = 0; y < h; ++y) {
        const Uint8* p = pixels + y * pitch;
        Uint8* k = row(known, y);
        for (int x = 0; x < w; ++x) {
            k[x] = p[x * 4 + 3] != 0;
            clear += k[x] ^ 1;
        }
    }
    if (clear == 0) {
        return; // an opaque picture has no edge to bleed
    }
    // near: whether a pixel or one beside it on its row is known.
    std::vector<Uint8> near(known.size());
    std::vector<std::pair<int, int>> learnt;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            const Uint8* k = row(known, y);
            Uint8* n = row(near, y);
            for (int x = 0; x < w; ++x) {
                // Joins three pixels of a row; joining three such rows below then tests the whole
                // 3 by 3 block with three reads, which skips most clear pixels quickly.
                n[x] = k[x - 1] | k[x] | k[x + 1];
            }
        }
        learnt.clear();
        for (int y = 0; y < h; ++y) {
            const Uint8* k = row(known, y);
            const Uint8 *above = row(near, y - 1), *here = row(near, y), *below = row(near, y + 1);
            for (int x = 0; x < w; ++x) {
                if (k[x] || !(above[x] | here[x] | below[x])) {
                    continue;
                }
                // The test above found a known neighbour, so count ends at 1 or more and the
                // division is defined. Reds of 200 and 101 average to 150.
                int r = 0, g = 0, b = 0, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    const Uint8* kk = row(known, y + dy);
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (!kk[x + dx]) {
                            continue;
                        }
                        const Uint8* p = pixels + (y + dy) * pitch + (x + dx) * 4;
                        r += p[0];
                        g += p[1];
                        b += p[2];
                        ++count;
                    }
                }
                Uint8* p = pixels + y * pitch + x * 4;
                p[0] = static_cast<Uint8>(r / count);
                p[1] = static_cast<Uint8>(g / count);
                p[2] = static_cast<Uint8>(b / count);
                learnt.emplace_back(x, y);
            }
        }
        // What this pass coloured counts as known only in the next.
        for (auto [x, y] : learnt) {
            row(known, y)[x] = 1;
        }
    }
}

namespace {

// Decoders at work at once: enough for the pictures of a new screen to decode side by side,
// few enough to leave the machine to the game.
constexpr int workerCount = 3;
// A picture nothing wants is let go after more sweeps than this in a row: one made ready ahead,
// say while a level's loading screen fades in, is still there when it is shown.
constexpr int idleSweepsKept = 1;

// The file decoded, as RGBA with its transparent edges bled; nothing when it cannot be read.
SDL_Surface* decode(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        return nullptr;
    }
    // Fixes the byte order as red, green, blue, alpha on any machine, which bleedEdges relies on.
    // The caller owns the result.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba) {
        bleedEdges(rgba);
    }
    return rgba;
}

} // namespace

// Adds to the set without clearing it. The views point into strings owned by the nodes and their
// sheets, so use the set before the tree changes or goes away.
void referencedPictures(const engine::Node& node, std::set<std::string_view>& paths) {
    if (node.mask && !node.mask->image.empty()) {
        paths.insert(node.mask->image);
    }
    switch (node.kind()) {
    case engine::NodeKind::group:
        for (const auto& child : static_cast<const engine::Group&>(node).children()) {
            referencedPictures(*child, paths);
        }
        break;
    case engine::NodeKind::image: {
        const auto& image = static_cast<const engine::Image&>(node);
        paths.insert(image.sheet ? std::string_view(image.sheet->path)
                                 : std::string_view(image.path));
        break;
    }
    case engine::NodeKind::sprite: {
        const auto& sprite = static_cast<const engine::Sprite&>(node);
        if (sprite.sheet) {
            paths.insert(sprite.sheet->path);
        }
        break;
    }
    default:
        break;
    }
}

PictureFiles::PictureFiles(fs::path assets) : assets_(std::move(assets)) {}

// The lock is released before the joins, because a worker needs it to see the flag or to store its
// last surface. Surfaces are freed only after the joins, when no worker can add another. Taken
// ones are null here and belong to their callers.
PictureFiles::~PictureFiles() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
        queue_.clear();
    }
    queued_.notify_all();
    for (std::thread& t : workers_) {
        t.join();
    }
    for (auto& [k, e] : entries_) {
        SDL_FreeSurface(e.surface);
    }
}

// Uses the same 1.5 limit as pictureFile, and the two must change together. Scales 2 and 3 share
// the entry "2:" plus the path.
std::string PictureFiles::key(const std::string& path, float contentScale) {
    return (contentScale >= 1.5f ? "2:" : "1:") + path;
}

// Call with the lock held. `made` tells prepare whether the key still has to be queued.
PictureFiles::Entry& PictureFiles::entry(const std::string& key, const std::string& path,
                                         float contentScale, bool& made) {
    auto [it, inserted] = entries_.try_emplace(key);
    made = inserted;
    if (inserted) {
        it->second.path = path;
        it->second.file = pictureFile(assets_, path, contentScale);
    }
    return it->second;
}

void PictureFiles::prepare(const std::string& path, float contentScale,
                           const std::shared_ptr<const void>& keepWhile) {
    if (path.empty()) {
        return;
    }
    const std::string k = key(path, contentScale);
    bool made = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        Entry& e = entry(k, path, contentScale, made);
        // Two pointers are the same keeper when neither owner orders before the other. This
        // compares ownership rather than address, and works even for a weak pointer that has
        // expired.
        const bool known = std::ranges::any_of(e.keepers, [&](const std::weak_ptr<const void>& w) {
            return !w.owner_before(keepWhile) && !keepWhile.owner_before(w);
        });
        if (keepWhile && !known) {
            e.keepers.push_back(keepWhile);
        }
        // An existing entry gains the keeper but is not queued again, whatever its state, so a
        // picture already taken is not decoded a second time here.
        if (!made) {
            return;
        }
        queue_.push_back(k);
        // Threads start with the first picture queued, so an object that prepares nothing has
        // none.
        while (workers_.size() < workerCount) {
            workers_.emplace_back([this] { work(); });
        }
    }
    queued_.notify_one();
}

void PictureFiles::work() {
    std::unique_lock<std::mutex> hold(lock_);
    while (true) {
        queued_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        const std::string k = std::move(queue_.front());
        queue_.pop_front();
        auto it = entries_.find(k);
        // The key may be stale: take may have decoded the picture itself, or forget or sweep may
        // have erased the entry while its key stayed in the queue.
        if (it == entries_.end() || it->second.state != State::queued) {
            decoded_.notify_all(); // the queue is shorter, which `settle` waits for
            continue;
        }
        it->second.state = State::decoding;
        const fs::path file = it->second.file;
        // Decoding is slow, so it runs unlocked, and works on a copy of the file path.
        hold.unlock();
        SDL_Surface* surface = decode(file);
        hold.lock();
        // A decoding entry is never let go, so it is still there.
        Entry& e = entries_.at(k);
        e.surface = surface;
        e.state = surface ? State::decoded : State::failed;
        decoded_.notify_all();
    }
}

// The caller owns the surface returned and must free it. Null means the picture could not be read,
// and a failed entry is not tried again until it is erased. A picture taken before is decoded
// afresh.
SDL_Surface* PictureFiles::take(const std::string& path, float contentScale) {
    const std::string k = key(path, contentScale);
    std::unique_lock<std::mutex> hold(lock_);
    bool made = false;
    Entry& e = entry(k, path, contentScale, made);
    if (e.state == State::queued || e.state == State::taken) {
        // Not begun yet: decoded here, rather than after whatever the workers have before it.
        e.state = State::decoding;
        const fs::path file = e.file;
        // The decoding state set above makes forget and sweep pass the entry by, so `e` stays
        // valid while unlocked, and a worker that meets the key skips it.
        hold.unlock();
        SDL_Surface* surface = decode(file);
        hold.lock();
        e.surface = surface;
        e.state = surface ? State::decoded : State::failed;
    }
    // Waits only when a worker is already on this picture, since decoding it twice would gain
    // nothing.
    decoded_.wait(hold, [&e] { return e.state != State::decoding; });
    SDL_Surface* surface = e.surface;
    e.surface = nullptr;
    e.idleSweeps = 0;
    if (surface) {
        e.state = State::taken;
    }
    return surface;
}

void PictureFiles::forget(const std::string& path, float contentScale) {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = entries_.find(key(path, contentScale));
    // A worker or take still has to store its result in a decoding entry, so that one is left
    // alone.
    if (it != entries_.end() && it->second.state != State::decoding) {
        SDL_FreeSurface(it->second.surface);
        entries_.erase(it);
    }
}

// True while some keeper given to prepare is still alive. Expired keepers are dropped on the way,
// and an unknown picture counts as not kept.
bool PictureFiles::kept(const std::string& path, float contentScale) {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = entries_.find(key(path, contentScale));
    if (it == entries_.end()) {
        return false;
    }
    std::erase_if(it->second.keepers,
                  [](const std::weak_ptr<const void>& w) { return w.expired(); });
    return !it->second.keepers.empty();
}

void PictureFiles::sweep(const std::set<std::string_view>& paths) {
    std::lock_guard<std::mutex> hold(lock_);
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        std::erase_if(e.keepers, [](const std::weak_ptr<const void>& w) { return w.expired(); });
        const bool wanted = !e.keepers.empty() || paths.contains(e.path);
        // With one idle sweep allowed, the first unwanted sweep gives 1 and keeps the entry, and
        // the second gives 2 and frees it. Being wanted, or taken, starts the count again.
        e.idleSweeps = wanted ? 0 : e.idleSweeps + 1;
        // What the caller took is the caller's to let go of.
        if (e.idleSweeps > idleSweepsKept && e.state != State::decoding &&
            e.state != State::taken) {
            SDL_FreeSurface(e.surface);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// An empty queue is not enough, as the last picture may still be decoding, so both are tested.
void PictureFiles::settle() {
    std::unique_lock<std::mutex> hold(lock_);
    decoded_.wait(hold, [this] {
        return queue_.empty() && std::ranges::none_of(entries_, [](const auto& kv) {
                   return kv.second.state == State::decoding;
               });
    });
}

// Counts pictures queued, decoding, or decoded but not yet taken; failed ones are left out, since
// nothing more will come of them.
std::size_t PictureFiles::waiting() const {
    std::lock_guard<std::mutex> hold(lock_);
    return static_cast<std::size_t>(std::ranges::count_if(entries_, [](const auto& kv) {
        return kv.second.state != State::taken && kv.second.state != State::failed;
    }));
}

} // namespace platform
