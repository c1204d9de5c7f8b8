/*
 * Answers the engine's sound calls in two ways: one class drives SDL_mixer, the other works out
 * from a clock what would be playing. In both, a sound is added by path and gets an id one above
 * its place in sounds_, which leaves 0 for failure; play then puts that id on a channel. Channel 0
 * asks play for a free channel and tells stop, fade and volume calls to act on everything. In the
 * mixer class a decoder thread fills in chunks under lock_, while streamed sounds bypass it and
 * share the one music slot that streamChannel_ tracks.
 */
#include "platform/audio.h"

#include "platform/error.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace platform {

namespace {

// Stands both for the end of an endless sound and for a length nobody could tell, since every
// finite clock reading is below it.
constexpr double forever = std::numeric_limits<double>::infinity();

// Channel 0 fails this test, so methods that give 0 a meaning check for it separately.
bool validChannel(int channel) {
    return channel >= 1 && channel <= audioChannels;
}

// Maps 0..1 onto the mixer's 0..128: 0.5 gives 64 and 0.3 gives 38. The clamp also keeps negatives
// out, which the mixer takes as a question about the volume, not a setting.
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 128));
}

std::filesystem::path resolve(const std::filesystem::path& assets, const std::string& path) {
    return std::filesystem::path(path).is_absolute() ? std::filesystem::path(path) : assets / path;
}

} // namespace

MixerAudio::MixerAudio(std::filesystem::path assets) : assets_(std::move(assets)) {
    volumes_.fill(1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw Error(std::string("no sound: ") + SDL_GetError());
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before the subsystem is shut, as later SDL calls may replace it.
        // The shutdown is done here because the destructor does not run when a constructor throws.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw Error("no sound: " + why);
    }
    Mix_AllocateChannels(audioChannels);
    // Started last: the device must be open before anything is decoded, and a throw after this
    // point would destroy a running thread object and end the program.
    decoder_ = std::thread([this] { decode(); });
}

// The decoder is joined before any sound is freed, because it writes into sounds_. It finishes the
// file it is on and leaves the rest of the queue undecoded. Playback is halted before the chunks
// and music it reads are freed.
MixerAudio::~MixerAudio() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    queued_.notify_all();
    decoder_.join();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (const Sound& s : sounds_) {
        if (s.chunk) {
            Mix_FreeChunk(s.chunk);
        }
        if (s.music) {
            Mix_FreeMusic(s.music);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The same path loaded and streamed gets two ids, as the flag is part of the key. Failures return
// 0 and are not remembered, so asking again tries the file again.
engine::SoundId MixerAudio::add(const std::string& path, bool streamed) {
    if (auto it = known_.find({path, streamed}); it != known_.end()) {
        return it->second;
    }
    Sound sound;
    sound.file = resolve(assets_, path).string();
    if (streamed) {
        sound.music = Mix_LoadMUS(sound.file.c_str());
        if (!sound.music) {
            return 0;
        }
    } else {
        std::error_code ec;
        // Only the file's presence is checked here; a file that exists but will not decode still
        // gets an id, and play returns 0 for it.
        if (!std::filesystem::is_regular_file(sound.file, ec)) {
            return 0;
        }
        sound.decoding = true;
    }
    std::lock_guard<std::mutex> hold(lock_);
    // The deque matters: adding at its end leaves references to older sounds valid, and both
    // decode and chunk hold one while the lock is released.
    sounds_.push_back(std::move(sound));
    auto id = static_cast<engine::SoundId>(sounds_.size());
    known_[{path, streamed}] = id;
    if (!streamed) {
        waiting_.push_back(id);
        queued_.notify_one();
    }
    return id;
}

void MixerAudio::decode() {
    std::unique_lock<std::mutex> hold(lock_);
    while (true) {
        queued_.wait(hold, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) {
            return;
        }
        Sound& sound = sounds_[static_cast<std::size_t>(waiting_.front() - 1)];
        waiting_.pop_front();
        const std::string file = sound.file;
        // Decoding runs unlocked so that add can queue more sounds meanwhile.
        hold.unlock();
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        hold.lock();
        sound.chunk = chunk;
        // Cleared even when the chunk is null; otherwise a play waiting for a broken file would
        // never wake.
        sound.decoding = false;
        decoded_.notify_all();
    }
}

// Expects an id already checked for range, as play does. The wait releases lock_, which lets the
// decoder store its result.
Mix_Chunk* MixerAudio::chunk(engine::SoundId id) {
    std::unique_lock<std::mutex> hold(lock_);
    Sound& sound = sounds_[static_cast<std::size_t>(id - 1)];
    decoded_.wait(hold, [&sound] { return !sound.decoding; });
    return sound.chunk;
}

engine::SoundId MixerAudio::load(const std::string& path) {
    return add(path, false);
}

engine::SoundId MixerAudio::stream(const std::string& path) {
    return add(path, true);
}

void MixerAudio::reserveChannels(int count) {
    // Reserving 4 makes the search for a free channel start at 5; reserving all 16 leaves it
    // nothing to find. A reserved channel can still be played on by naming it.
    reserved_ = std::clamp(count, 0, audioChannels);
    Mix_ReserveChannels(reserved_);
}

int MixerAudio::play(engine::SoundId sound, const engine::PlayOptions& options) {
    if (sound < 1 || sound > static_cast<int>(sounds_.size())) {
        return 0;
    }
    int channel = options.channel == 0 ? findFreeChannel() : options.channel;
    if (!validChannel(channel)) {
        return 0;
    }
    if (Mix_Music* music = sounds_[static_cast<std::size_t>(sound - 1)].music) {
        return playStream(music, channel, options);
    }
    Mix_Chunk* whole = chunk(sound);
    if (!whole) {
        return 0;
    }
    // Music does not occupy a mixer channel, so starting a chunk here would not replace it; the
    // stream has to be ended by hand.
    if (channel == streamChannel_) {
        endStream();
    }
    int fadeIn = static_cast<int>(std::lround(options.fadeInMs));
    // Here loops counts repeats, so 2 is heard three times. The mixer answers with its own channel
    // from 0, or -1 on failure.
    int used = fadeIn > 0 ? Mix_FadeInChannel(channel - 1, whole, options.loops, fadeIn)
                          : Mix_PlayChannel(channel - 1, whole, options.loops);
    return used < 0 ? 0 : used + 1;
}

int MixerAudio::playStream(Mix_Music* music, int channel, const engine::PlayOptions& options) {
    // Stops a whole sound on the same channel, since the mixer would let it sound along with the
    // music.
    Mix_HaltChannel(channel - 1);
    // The mixer would hold this thread until an old track's fade-out ends; what is left of it is
    // cut instead.
    if (Mix_FadingMusic() == MIX_FADING_OUT) {
        Mix_HaltMusic();
    }
    // Set before the volume is applied, which looks the channel up, and before the start, so that
    // the track does not begin at the level of the previous stream's channel.
    streamChannel_ = channel;
    applyStreamVolume();
    // The mixer counts plays, not repeats: 1 plays once, -1 without end.
    int plays = options.loops < 0 ? -1 : options.loops + 1;
    int fadeIn = static_cast<int>(std::lround(options.fadeInMs));
    int result = fadeIn > 0 ? Mix_FadeInMusic(music, plays, fadeIn) : Mix_PlayMusic(music, plays);
    if (result != 0) {
        streamChannel_ = 0;
        return 0;
    }
    return channel;
}

void MixerAudio::endStream() {
    Mix_HaltMusic();
    streamChannel_ = 0;
}

// Multiplies the two volumes itself: a channel at 0.5 under a master of 0.5 gives 0.25, or 32 for
// the mixer.
void MixerAudio::applyStreamVolume() {
    if (streamChannel_ != 0) {
        // The mixer's master volume leaves its music alone.
        Mix_VolumeMusic(
            mixVolume(volumes_[static_cast<std::size_t>(streamChannel_ - 1)] * master_));
    }
}

void MixerAudio::stop(int channel) {
    if (channel == 0 || validChannel(channel)) {
        // Channel 0 becomes -1, which the mixer reads as all channels.
        Mix_HaltChannel(channel - 1);
        if (streamChannel_ != 0 && (channel == 0 || channel == streamChannel_)) {
            endStream();
        }
    }
}

void MixerAudio::fadeOut(int channel, double ms) {
    if (channel == 0 || validChannel(channel)) {
        int fade = static_cast<int>(std::lround(std::max(ms, 0.0)));
        Mix_FadeOutChannel(channel - 1, fade);
        if (streamChannel_ != 0 && (channel == 0 || channel == streamChannel_)) {
            // During a timed fade streamChannel_ stays set, so the channel still counts as playing
            // and follows volume changes until the music ends.
            if (fade > 0) {
                Mix_FadeOutMusic(fade);
            } else {
                endStream();
            }
        }
    }
}

void MixerAudio::setVolume(int channel, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (channel == 0) {
        master_ = volume;
        Mix_MasterVolume(mixVolume(volume));
    } else if (validChannel(channel)) {
        // The channel's own volume is stored without the master, so a later master change can be
        // combined with it afresh.
        volumes_[static_cast<std::size_t>(channel - 1)] = volume;
        Mix_Volume(channel - 1, mixVolume(volume));
    } else {
        return;
    }
    if (channel == 0 || channel == streamChannel_) {
        applyStreamVolume();
    }
}

float MixerAudio::volume(int channel) const {
    if (channel == 0) {
        return master_;
    }
    return validChannel(channel) ? volumes_[static_cast<std::size_t>(channel - 1)] : 0;
}

bool MixerAudio::isPlaying(int channel) const {
    if (!validChannel(channel)) {
        return false;
    }
    // streamChannel_ is not cleared when a track ends by itself, so the music's state has to be
    // asked as well.
    return Mix_Playing(channel - 1) != 0 || (channel == streamChannel_ && Mix_PlayingMusic() != 0);
}

int MixerAudio::findFreeChannel() const {
    for (int c = reserved_ + 1; c <= audioChannels; ++c) {
        if (!isPlaying(c)) {
            return c;
        }
    }
    return 0;
}

VirtualAudio::VirtualAudio(std::filesystem::path assets, Clock clock, Length length)
    : assets_(std::move(assets)), clock_(std::move(clock)), length_(std::move(length)) {
    volumes_.fill(1);
}

// Callers that name the playing sound record before they change the channels; afterwards the name
// would be lost.
void VirtualAudio::record(std::string op, int channel, std::string sound, int loops, double ms,
                          float volume) {
    calls_.push_back(AudioCall{std::move(op), channel, std::move(sound), loops, ms, volume, now()});
}

engine::SoundId VirtualAudio::add(const std::string& path, bool streamed) {
    record(streamed ? "stream" : "load", 0, path);
    if (auto it = known_.find({path, streamed}); it != known_.end()) {
        return it->second;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(resolve(assets_, path), ec)) {
        return 0;
    }
    sounds_.push_back({path, streamed, std::nullopt, false});
    auto id = static_cast<engine::SoundId>(sounds_.size());
    known_[{path, streamed}] = id;
    return id;
}

engine::SoundId VirtualAudio::load(const std::string& path) {
    return add(path, false);
}

engine::SoundId VirtualAudio::stream(const std::string& path) {
    return add(path, true);
}

// The measured flag tells a length not yet looked up from one that is unknown, so a failed lookup
// is not repeated. An unknown length keeps the channel busy until something stops or replaces the
// sound.
double VirtualAudio::soundLength(engine::SoundId id) {
    Sound& s = sounds_[static_cast<std::size_t>(id - 1)];
    if (!s.measured) {
        s.measured = true;
        if (length_) {
            s.length = length_(resolve(assets_, s.path));
        }
    }
    return s.length ? *s.length : forever;
}

void VirtualAudio::reserveChannels(int count) {
    reserved_ = std::clamp(count, 0, audioChannels);
    record("reserve", reserved_);
}

int VirtualAudio::play(engine::SoundId sound, const engine::PlayOptions& options) {
    std::string path = sound >= 1 && sound <= static_cast<int>(sounds_.size())
                           ? sounds_[static_cast<std::size_t>(sound - 1)].path
                           : std::string{};
    int channel = options.channel == 0 ? findFreeChannel() : options.channel;
    bool ok = !path.empty() && validChannel(channel);
    // Refused plays are recorded too, with channel 0, and with an empty path when the id is out of
    // range.
    record("play", ok ? channel : 0, path, options.loops, options.fadeInMs);
    if (!ok) {
        return 0;
    }
    if (sounds_[static_cast<std::size_t>(sound - 1)].streamed) {
        // Like the mixer's music, one streamed sound at a time.
        for (Channel& other : channels_) {
            if (other.sound != 0 && sounds_[static_cast<std::size_t>(other.sound - 1)].streamed) {
                other = Channel{};
            }
        }
    }
    Channel& c = channels_[static_cast<std::size_t>(channel - 1)];
    // The end counts every pass: a 2000 ms sound with loops 2, started at 500, ends at 500 + 2000
    // * 3 = 6500.
    c.sound = sound;
    // A sound that loops without end is never measured: that would decode it whole.
    c.end = options.loops < 0 ? forever : now() + soundLength(sound) * (options.loops + 1);
    return channel;
}

void VirtualAudio::stop(int channel) {
    // For channel 0 the recorded name is empty, as playing answers for single channels only.
    record("stop", channel, playing(channel));
    for (int c = 1; c <= audioChannels; ++c) {
        if (channel == 0 || c == channel) {
            channels_[static_cast<std::size_t>(c - 1)] = Channel{};
        }
    }
}

void VirtualAudio::fadeOut(int channel, double ms) {
    record("fadeOut", channel, playing(channel), 0, ms);
    double end = now() + std::max(ms, 0.0);
    for (int c = 1; c <= audioChannels; ++c) {
        if ((channel == 0 || c == channel) && isPlaying(c)) {
            Channel& ch = channels_[static_cast<std::size_t>(c - 1)];
            // A fade can shorten a sound but not lengthen it: with 300 ms left, a 1000 ms fade
            // still ends after 300. An endless sound gets a finite end here.
            ch.end = std::min(ch.end, end);
        }
    }
}

void VirtualAudio::setVolume(int channel, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    record("volume", channel, playing(channel), 0, 0, volume);
    if (channel == 0) {
        master_ = volume;
    } else if (validChannel(channel)) {
        volumes_[static_cast<std::size_t>(channel - 1)] = volume;
    }
}

float VirtualAudio::volume(int channel) const {
    if (channel == 0) {
        return master_;
    }
    return validChannel(channel) ? volumes_[static_cast<std::size_t>(channel - 1)] : 0;
}

bool VirtualAudio::isPlaying(int channel) const {
    if (!validChannel(channel)) {
        return false;
    }
    const Channel& c = channels_[static_cast<std::size_t>(channel - 1)];
    // Nothing clears a channel when its sound runs out; the comparison with the clock alone makes
    // it free, from the very moment of its end.
    return c.sound != 0 && now() < c.end;
}

int VirtualAudio::findFreeChannel() const {
    for (int c = reserved_ + 1; c <= audioChannels; ++c) {
        if (!isPlaying(c)) {
            return c;
        }
    }
    return 0;
}

std::string VirtualAudio::playing(int channel) const {
    if (!isPlaying(channel)) {
        return {};
    }
    return sounds_[static_cast<std::size_t>(channels_[static_cast<std::size_t>(channel - 1)].sound -
                                            1)]
        .path;
}

std::optional<double> mixerLength(const std::filesystem::path& file) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        return std::nullopt;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        return std::nullopt;
    }
    // The mixer converts a loaded file to the device's format, so the byte count is divided by the
    // device's figures. In 16-bit stereo at 44100 a frame is 4 bytes, and 176400 bytes make 1000
    // ms.
    double bytesPerFrame = static_cast<double>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    double ms = static_cast<double>(chunk->alen) / bytesPerFrame * 1000.0 / frequency;
    Mix_FreeChunk(chunk);
    return ms;
}

} // namespace platform
