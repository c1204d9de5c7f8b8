#pragma once

#include "engine/core.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the engine needs of the outside world. The platform layer implements these on SDL2; the
// headless platform implements them for tests and tools.
namespace engine {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width in content units of one line of UTF-8 text in the named font at `size` points.
    virtual float advance(const std::string& font, float size, std::string_view text) = 0;
    // Distance between the baselines of two lines.
    virtual float lineHeight(const std::string& font, float size) = 0;
};

class AssetInfo {
public:
    virtual ~AssetInfo() = default;
    // The size in content units of a picture at 1x (`path` relative to the assets, such as
    // "images/boton.png"); nothing when there is no such picture.
    virtual std::optional<Size> imageSize(const std::string& path) = 0;
    // The game will draw this picture soon: the platform may begin to make it ready. While
    // `keepWhile` lives (a sheet cut from the picture, say), it may keep the picture ready even
    // where nothing shows it.
    virtual void prepare(const std::string& path, const std::shared_ptr<const void>& keepWhile) {
        (void)path;
        (void)keepWhile;
    }
};

using SoundId = int; // 0 is no sound

struct PlayOptions {
    int channel = 0; // 0: any free channel that is not reserved
    int loops = 0;   // extra repeats; -1 repeats until stopped
    double fadeInMs = 0;
};

// Sound on numbered channels from 1. Reserved channels are taken only when asked for by number.
// A sound played on a busy channel replaces the one playing there.
class Audio {
public:
    virtual ~Audio() = default;
    // Loads a whole file into memory; 0 when it cannot be read.
    virtual SoundId load(const std::string& path) = 0;
    // Opens a long sound, such as music, to be decoded a little at a time as it plays instead of
    // whole into memory; 0 when it cannot be read. One streamed sound plays at a time: starting
    // another ends it. A device that cannot stream loads the file whole.
    virtual SoundId stream(const std::string& path) { return load(path); }
    virtual void reserveChannels(int count) = 0;
    // The channel it plays on, or 0 when it could not be played.
    virtual int play(SoundId sound, const PlayOptions& options) = 0;
    virtual void stop(int channel) = 0; // 0 stops every channel
    virtual void fadeOut(int channel, double ms) = 0;
    virtual void setVolume(int channel, float volume) = 0; // channel 0 is the master volume
    virtual float volume(int channel) const = 0;
    virtual bool isPlaying(int channel) const = 0;
    virtual int findFreeChannel() const = 0; // 0 when none is free
};

// `failed`: what stands under the name is not a file the game can take (a folder, a pipe, a link,
// a name that is not plain, a file far too large). `readError`: a file is there, but the system
// would not open it or give its content whole (no permission, an error of the disk); what it holds
// is unknown, not damaged.
enum class ReadStatus { ok, missing, failed, readError };

struct ReadResult {
    ReadStatus status = ReadStatus::missing;
    std::string content{};
};

// The application's documents folder. Names are plain file names inside it: a name with a path
// separator, "." or ".." is refused. Writes are whole or not at all, and no link is followed.
class Storage {
public:
    virtual ~Storage() = default;
    virtual std::string documentsPath() const = 0;
    virtual ReadResult read(const std::string& name) = 0;
    virtual bool write(const std::string& name, std::string_view content) = 0;
    virtual bool remove(const std::string& name) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual std::vector<std::string> list() = 0;
};

class System {
public:
    virtual ~System() = default;
    // A random identifier made once per installation and kept.
    virtual std::string deviceId() = 0;
    // The interface language as a two-letter code ("en", "es", ...).
    virtual std::string language() = 0;
    // Opens an address in another application; false when nothing could open it.
    virtual bool openUrl(const std::string& url) = 0;
    // Asks the application to end after the current frame.
    virtual void quit() = 0;
};

struct Services {
    TextMeasurer& text;
    AssetInfo& assets;
    Audio& audio;
    Storage& storage;
    System& system;
};

} // namespace engine
