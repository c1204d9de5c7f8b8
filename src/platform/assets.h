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
#include <string>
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

// A picture as the renderer draws it: a texture and its size in pixels.
struct PictureTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

// The pictures of one renderer, made into textures on first use. A picture the game said it will
// draw is decoded ahead on worker threads, so that the frame that first draws it finds it ready
// or waits only for what is left of it; one nobody said so about is decoded when first drawn.
// A texture goes again once nothing refers to it any more: no object in the display tree, and no
// sheet or other owner it was prepared for is still alive.
class Pictures {
public:
    Pictures(SDL_Renderer* renderer, std::filesystem::path assets);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // Starts decoding the file drawn for `path` at `contentScale`, unless it is known already.
    // While `keepWhile` lives, the picture is kept even where no object shows it.
    void prepare(const std::string& path, float contentScale,
                 const std::shared_ptr<const void>& keepWhile = {});
    // The texture for `path`, once its file is decoded; nothing when it cannot be read. Valid
    // until the next call of sweep.
    const PictureTexture* get(const std::string& path, float contentScale);
    // Turns pictures decoded ahead into textures, and every so many frames lets go of those
    // that nothing has referred to for a while. Call it once a frame, after drawing `root`.
    void endFrame(const engine::Node& root);

    // How many pictures are held, decoded or as textures.
    std::size_t held() const;

private:
    enum class State { queued, decoding, decoded, ready, failed };
    struct Entry {
        std::string path;
        std::filesystem::path file;
        State state = State::queued;
        SDL_Surface* surface = nullptr; // decoded, not yet a texture
        PictureTexture texture;
        std::vector<std::weak_ptr<const void>> keepers;
        int idleSweeps = 0; // sweeps in a row that found nothing referring to it
    };
    static std::string key(const std::string& path, float contentScale);
    // Finds or makes the entry for a picture, under lock_.
    Entry& entry(const std::string& key, const std::string& path, float contentScale, bool& made);
    void work();
    void upload(Entry& entry);
    void release(Entry& entry);
    void sweep(const engine::Node& root);

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    mutable std::mutex lock_;
    std::condition_variable queued_, decoded_;
    std::map<std::string, Entry> entries_; // by key
    std::deque<std::string> queue_;        // keys waiting for a worker
    std::vector<std::thread> workers_;     // started with the first picture prepared
    bool stopping_ = false;
    long long frames_ = 0;
};

} // namespace platform
