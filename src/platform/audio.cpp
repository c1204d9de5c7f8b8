#include "platform/audio.h"

#include "platform/error.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace platform {

namespace {

constexpr double forever = std::numeric_limits<double>::infinity();

bool validChannel(int channel) {
    return channel >= 1 && channel <= audioChannels;
}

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
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw Error("no sound: " + why);
    }
    Mix_AllocateChannels(audioChannels);
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_) {
        if (c) {
            Mix_FreeChunk(c);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

engine::SoundId MixerAudio::load(const std::string& path) {
    if (auto it = loaded_.find(path); it != loaded_.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(resolve(assets_, path).c_str());
    if (!chunk) {
        return 0;
    }
    chunks_.push_back(chunk);
    auto id = static_cast<engine::SoundId>(chunks_.size());
    loaded_[path] = id;
    return id;
}

void MixerAudio::reserveChannels(int count) {
    reserved_ = std::clamp(count, 0, audioChannels);
    Mix_ReserveChannels(reserved_);
}

int MixerAudio::play(engine::SoundId sound, const engine::PlayOptions& options) {
    if (sound < 1 || sound > static_cast<int>(chunks_.size())) {
        return 0;
    }
    if (options.channel != 0 && !validChannel(options.channel)) {
        return 0;
    }
    Mix_Chunk* chunk = chunks_[static_cast<std::size_t>(sound - 1)];
    int channel = options.channel == 0 ? -1 : options.channel - 1;
    int used = options.fadeInMs > 0
                   ? Mix_FadeInChannel(channel, chunk, options.loops,
                                       static_cast<int>(std::lround(options.fadeInMs)))
                   : Mix_PlayChannel(channel, chunk, options.loops);
    return used < 0 ? 0 : used + 1;
}

void MixerAudio::stop(int channel) {
    if (channel == 0 || validChannel(channel)) {
        Mix_HaltChannel(channel - 1);
    }
}

void MixerAudio::fadeOut(int channel, double ms) {
    if (channel == 0 || validChannel(channel)) {
        Mix_FadeOutChannel(channel - 1, static_cast<int>(std::lround(std::max(ms, 0.0))));
    }
}

void MixerAudio::setVolume(int channel, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (channel == 0) {
        master_ = volume;
        Mix_MasterVolume(mixVolume(volume));
    } else if (validChannel(channel)) {
        volumes_[static_cast<std::size_t>(channel - 1)] = volume;
        Mix_Volume(channel - 1, mixVolume(volume));
    }
}

float MixerAudio::volume(int channel) const {
    if (channel == 0) {
        return master_;
    }
    return validChannel(channel) ? volumes_[static_cast<std::size_t>(channel - 1)] : 0;
}

bool MixerAudio::isPlaying(int channel) const {
    return validChannel(channel) && Mix_Playing(channel - 1) != 0;
}

int MixerAudio::findFreeChannel() const {
    for (int c = reserved_; c < audioChannels; ++c) {
        if (Mix_Playing(c) == 0) {
            return c + 1;
        }
    }
    return 0;
}

VirtualAudio::VirtualAudio(std::filesystem::path assets, Clock clock, Length length)
    : assets_(std::move(assets)), clock_(std::move(clock)), length_(std::move(length)) {
    volumes_.fill(1);
}

void VirtualAudio::record(std::string op, int channel, std::string sound, int loops, double ms,
                          float volume) {
    calls_.push_back(AudioCall{std::move(op), channel, std::move(sound), loops, ms, volume, now()});
}

engine::SoundId VirtualAudio::load(const std::string& path) {
    record("load", 0, path);
    if (auto it = loaded_.find(path); it != loaded_.end()) {
        return it->second;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(resolve(assets_, path), ec)) {
        return 0;
    }
    sounds_.push_back({path, std::nullopt, false});
    auto id = static_cast<engine::SoundId>(sounds_.size());
    loaded_[path] = id;
    return id;
}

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
    record("play", ok ? channel : 0, path, options.loops, options.fadeInMs);
    if (!ok) {
        return 0;
    }
    double length = soundLength(sound);
    Channel& c = channels_[static_cast<std::size_t>(channel - 1)];
    c.sound = sound;
    c.end = options.loops < 0 ? forever : now() + length * (options.loops + 1);
    return channel;
}

void VirtualAudio::stop(int channel) {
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
    double bytesPerFrame = static_cast<double>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    double ms = static_cast<double>(chunk->alen) / bytesPerFrame * 1000.0 / frequency;
    Mix_FreeChunk(chunk);
    return ms;
}

} // namespace platform
