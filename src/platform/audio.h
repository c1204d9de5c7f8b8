#pragma once

#include "engine/services.h"

#include <SDL_mixer.h>

#include <array>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

inline constexpr int audioChannels = 16;

// Sound on SDL_mixer: the game's channels 1..16 are the mixer's 0..15. A sound loaded whole is
// decoded on a thread of its own, in the order asked, so that loading a batch costs the frame
// nothing; playing one waits for its decoding only when that has not finished yet, and one whose
// file would not decode plays nothing. A streamed
// sound plays as the mixer's music, decoded on the sound thread as it goes, on whichever channel
// it was started on: that channel's volume, fades and questions then concern it.
class MixerAudio : public engine::Audio {
public:
    // Opens the sound device; throws Error when there is none.
    explicit MixerAudio(std::filesystem::path assets);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    engine::SoundId load(const std::string& path) override;
    engine::SoundId stream(const std::string& path) override;
    void reserveChannels(int count) override;
    int play(engine::SoundId sound, const engine::PlayOptions& options) override;
    void stop(int channel) override;
    void fadeOut(int channel, double ms) override;
    void setVolume(int channel, float volume) override;
    float volume(int channel) const override;
    bool isPlaying(int channel) const override;
    int findFreeChannel() const override;

private:
    struct Sound {
        std::string file;
        bool decoding = false;      // waits for the decoder
        Mix_Chunk* chunk = nullptr; // decoded whole
        Mix_Music* music = nullptr; // or streamed
    };
    engine::SoundId add(const std::string& path, bool streamed);
    // The sound's chunk, once decoded; nothing when it could not be. Waits for the decoder.
    Mix_Chunk* chunk(engine::SoundId sound);
    void decode(); // the decoder thread
    int playStream(Mix_Music* music, int channel, const engine::PlayOptions& options);
    void endStream(); // the streamed sound stops and leaves its channel
    void applyStreamVolume();

    std::filesystem::path assets_;
    std::deque<Sound> sounds_;                                      // by SoundId - 1
    std::map<std::pair<std::string, bool>, engine::SoundId> known_; // by path and streamed
    std::mutex lock_; // guards the decoding and the chunks of sounds_, and waiting_
    std::condition_variable queued_, decoded_;
    std::deque<engine::SoundId> waiting_; // for the decoder
    bool stopping_ = false;
    std::thread decoder_;
    int reserved_ = 0;
    float master_ = 1;
    std::array<float, audioChannels> volumes_{};
    int streamChannel_ = 0; // the channel the streamed sound was started on; 0 when none
};

// One call made to the sound, as a test or tool sees it.
struct AudioCall {
    std::string op; // load, stream, reserve, play, stop, fadeOut, volume
    int channel = 0;
    std::string sound; // the path loaded or played, or the one playing on the channel
    int loops = 0;
    double ms = 0; // fade-in of play, duration of fadeOut
    float volume = 0;
    double at = 0; // the game clock when it was made
};

// Sound without a device: it plays nothing, records every call, and keeps each channel busy for
// the sound's length (its loops included) or until stopped, so that the game's questions about
// what is playing get the answers they would get with a device. It serves when the computer has
// no sound and in the headless game.
class VirtualAudio : public engine::Audio {
public:
    using Clock = std::function<double()>;
    // The length of a sound file in ms; nothing when it is not known.
    using Length = std::function<std::optional<double>(const std::filesystem::path& file)>;

    VirtualAudio(std::filesystem::path assets, Clock clock, Length length = {});

    engine::SoundId load(const std::string& path) override;
    engine::SoundId stream(const std::string& path) override;
    void reserveChannels(int count) override;
    int play(engine::SoundId sound, const engine::PlayOptions& options) override;
    void stop(int channel) override;
    void fadeOut(int channel, double ms) override;
    void setVolume(int channel, float volume) override;
    float volume(int channel) const override;
    bool isPlaying(int channel) const override;
    int findFreeChannel() const override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The path of the sound last started on the channel, while it plays; else empty.
    std::string playing(int channel) const;
    int reserved() const { return reserved_; }

private:
    struct Sound {
        std::string path;
        bool streamed = false;
        std::optional<double> length;
        bool measured = false;
    };
    struct Channel {
        engine::SoundId sound = 0;
        double end = -1; // the clock at which it falls silent; infinity while it loops
    };
    double now() const { return clock_ ? clock_() : 0; }
    engine::SoundId add(const std::string& path, bool streamed);
    double soundLength(engine::SoundId id);
    void record(std::string op, int channel, std::string sound = {}, int loops = 0, double ms = 0,
                float volume = 0);

    std::filesystem::path assets_;
    Clock clock_;
    Length length_;
    std::vector<Sound> sounds_;
    std::map<std::pair<std::string, bool>, engine::SoundId> known_; // by path and streamed
    std::array<Channel, audioChannels> channels_{};
    std::array<float, audioChannels> volumes_{};
    float master_ = 1;
    int reserved_ = 0;
    std::vector<AudioCall> calls_;
};

// The length of a sound file as the mixer decodes it, in ms; nothing when the mixer is not open
// or cannot read the file.
std::optional<double> mixerLength(const std::filesystem::path& file);

} // namespace platform
