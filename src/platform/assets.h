#pragma once

#include "engine/display.h"
#include "engine/services.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

// The assets folder of the installed or built game, found from the executable's own place
// whatever the working folder: `<exe dir>/assets` in the build tree and
// `<exe dir>/../share/quenbrill/assets` once installed. Throws Error when there is neither.
std::filesystem::path findAssets(const char* argv0);

// The file to load for a picture: its "@2x" variant ("a/b@2x.png" for "a/b.png") when the screen
// has 1.5 device pixels or more per content unit and that file exists, else the picture itself.
std::filesystem::path pictureFile(const std::filesystem::path& assets, const std::string& path,
                                  float contentScale);

// The width and height of a PNG or JPEG file read from its header; nothing when it is neither
// or cannot be read.
std::optional<engine::Size> pictureHeaderSize(const std::filesystem::path& file);

// Gives the fully transparent pixels next to visible ones the colour of their neighbours, so that
// smooth filtering blends an edge with its own colour instead of with black. The surface must be
// SDL_PIXELFORMAT_RGBA32.
void bleedEdges(SDL_Surface* surface);

// Picture sizes at 1x, read once per file. The game's word that it will draw a picture soon goes
// to whoever makes pictures ready, once there is one.
class PictureSizes : public engine::AssetInfo {
public:
    using Prepare =
        std::function<void(const std::string& path, const std::shared_ptr<const void>& keepWhile)>;

    explicit PictureSizes(std::filesystem::path assets) : assets_(std::move(assets)) {}
    std::optional<engine::Size> imageSize(const std::string& path) override;
    void prepare(const std::string& path, const std::shared_ptr<const void>& keepWhile) override;
    void onPrepare(Prepare prepare) { prepare_ = std::move(prepare); }

private:
    std::filesystem::path assets_;
    std::map<std::string, std::optional<engine::Size>> known_;
    Prepare prepare_;
};

// Every picture the tree refers to, shown or hidden.
void referencedPictures(const engine::Node& root, std::set<std::string_view>& paths);

// The picture files of one renderer, decoded as RGBA with their edges bled. A picture the game
// said it will draw is decoded ahead on worker threads, so that the frame that first draws it
// finds it ready or waits only for what is left of it; one nobody said so about is decoded when
// first asked for.
class PictureFiles {
public:
    explicit PictureFiles(std::filesystem::path assets);
    ~PictureFiles();
    PictureFiles(const PictureFiles&) = delete;
    PictureFiles& operator=(const PictureFiles&) = delete;

    // Starts decoding the file drawn for `path` at `contentScale`, unless it is known already.
    // While `keepWhile` lives, the picture counts as wanted even where no object shows it.
    void prepare(const std::string& path, float contentScale,
                 const std::shared_ptr<const void>& keepWhile = {});
    // The decoded picture, for the caller to keep and free; nothing when it cannot be read.
    // Waits for its decoding. From then on the caller holds the picture, and preparing it again
    // does nothing, until `forget`.
    SDL_Surface* take(const std::string& path, float contentScale);
    // The caller let go of the picture: asked for again, it is decoded again.
    void forget(const std::string& path, float contentScale);
    // Whether a sheet or other owner the picture was prepared for still lives.
    bool kept(const std::string& path, float contentScale);
    // Lets go of the pictures decoded ahead that neither the tree (`paths`) nor an owner has
    // wanted for a while. Call it every so often.
    void sweep(const std::set<std::string_view>& paths);

    // How many pictures are decoded and waiting to be taken, or decoding.
    std::size_t waiting() const;
    // Waits until the workers have decoded everything asked for ahead so far.
    void settle();

private:
    enum class State { queued, decoding, decoded, taken, failed };
    struct Entry {
        std::string path;
        std::filesystem::path file;
        State state = State::queued;
        SDL_Surface* surface = nullptr; // decoded, not yet taken
        std::vector<std::weak_ptr<const void>> keepers;
        int idleSweeps = 0; // sweeps in a row that found nothing wanting it
    };
    static std::string key(const std::string& path, float contentScale);
    // Finds or makes the entry for a picture, under lock_.
    Entry& entry(const std::string& key, const std::string& path, float contentScale, bool& made);
    void work();

    std::filesystem::path assets_;
    mutable std::mutex lock_;
    std::condition_variable queued_, decoded_;
    std::map<std::string, Entry> entries_; // by key
    std::deque<std::string> queue_;        // keys waiting for a worker
    std::vector<std::thread> workers_;     // started with the first picture prepared
    bool stopping_ = false;
};

} // namespace platform
