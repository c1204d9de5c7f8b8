/*
 * Runs two audio back ends through the same calls: load a sound, play it on a numbered channel,
 * ask which channels are busy, stop it. The virtual one reads a clock variable that the test moves
 * by hand, so seconds of playback take no time; the mixer one plays through SDL_mixer, and its
 * tests are skipped when its constructor throws. The fixture writes short tones into a temporary
 * folder for each test. The last test streams real music tracks instead and compares what reaches
 * the device with the decoded file.
 */
#include "platform/audio.h"
#include "platform/error.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A second of quiet tone as a WAV file.
void writeTone(const fs::path& file, int ms) {
    const int rate = 22050, samples = rate * ms / 1000;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) {
        // Each step is 1/8 radian, so a wave takes about 50 samples, near 439 Hz at this rate; the
        // peak of 2000 is about 6 % of full scale.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(2000 * std::sin(i / 8.0))));
    }
}

class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "audio-XXXXXX").string();
        root = fs::path(::mkdtemp(pattern.data()));
        fs::create_directories(root / "audio");
        writeTone(root / "audio" / "corto.wav", 500);
        writeTone(root / "audio" / "largo.wav", 2000);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(Sounds, TheVirtualDeviceKeepsChannelsBusyForTheSoundsLength) {
    double now = 0;
    platform::VirtualAudio audio(
        root, [&] { return now; },
        [](const fs::path& f) -> std::optional<double> {
            return f.filename() == "corto.wav" ? 500.0 : 2000.0;
        });
    audio.reserveChannels(2);
    auto corto = audio.load("audio/corto.wav");
    auto largo = audio.load("audio/largo.wav");
    ASSERT_NE(corto, 0);
    EXPECT_EQ(audio.load("audio/nada.wav"), 0);

    // Free channels are found after the reserved ones.
    EXPECT_EQ(audio.play(corto, {}), 3);
    EXPECT_EQ(audio.play(corto, {}), 4);
    // Naming a channel gets past the reservation, which only keeps 1 and 2 from plays that leave
    // the choice open. A loop count of -1 repeats without end.
    EXPECT_EQ(audio.play(largo, engine::PlayOptions{1, -1, 0}), 1);
    EXPECT_EQ(audio.play(corto, engine::PlayOptions{2, 1, 0}), 2);
    now = 600;
    EXPECT_FALSE(audio.isPlaying(3));
    EXPECT_TRUE(audio.isPlaying(2)); // played twice: 1000 ms
    EXPECT_EQ(audio.findFreeChannel(), 3);
    // A sound on a busy channel replaces the one there.
    EXPECT_EQ(audio.play(corto, engine::PlayOptions{1, 0, 0}), 1);
    EXPECT_EQ(audio.playing(1), "audio/corto.wav");
    // The replacement began at 600 and lasts 500 ms, so channel 1 falls silent at 1100 although
    // the loop it replaced had no end.
    now = 1200;
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_FALSE(audio.isPlaying(2));

    audio.play(largo, engine::PlayOptions{1, -1, 0});
    // The fade starts at 1200 and takes 300 ms, so it ends even an endless loop at 1500: busy at
    // 1400, free at 1501.
    audio.fadeOut(1, 300);
    now = 1400;
    EXPECT_TRUE(audio.isPlaying(1));
    now = 1501;
    EXPECT_FALSE(audio.isPlaying(1));

    audio.play(largo, engine::PlayOptions{1, -1, 0});
    audio.play(largo, engine::PlayOptions{5, 0, 0});
    audio.stop(0);
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_FALSE(audio.isPlaying(5));
    EXPECT_EQ(audio.play(corto, engine::PlayOptions{17, 0, 0}), 0);

    audio.setVolume(0, 0.5f);
    audio.setVolume(2, 2.0f);
    EXPECT_FLOAT_EQ(audio.volume(0), 0.5f);
    EXPECT_FLOAT_EQ(audio.volume(2), 1.0f);
    const auto& last = audio.calls().back();
    EXPECT_EQ(last.op, "volume");
    EXPECT_EQ(last.channel, 2);
    EXPECT_DOUBLE_EQ(last.at, 1501);
}

TEST_F(Sounds, WithoutALengthASoundPlaysUntilStopped) {
    double now = 0;
    // No length function is passed, so the device cannot work out an end, and only stop frees the
    // channel.
    platform::VirtualAudio audio(root, [&] { return now; });
    auto s = audio.load("audio/corto.wav");
    int channel = audio.play(s, {});
    now = 1e9;
    EXPECT_TRUE(audio.isPlaying(channel));
    audio.stop(channel);
    EXPECT_FALSE(audio.isPlaying(channel));
    // The record names the sound that was stopped.
    EXPECT_EQ(audio.calls().back().op, "stop");
    EXPECT_EQ(audio.calls().back().sound, "audio/corto.wav");
}

TEST_F(Sounds, TheMixerPlaysOnNumberedChannels) {
    std::unique_ptr<platform::MixerAudio> audio;
    try {
        audio = std::make_unique<platform::MixerAudio>(root);
    } catch (const platform::Error& e) {
        GTEST_SKIP() << e.what();
    }
    EXPECT_NEAR(*platform::mixerLength(root / "audio" / "corto.wav"), 500, 1);
    audio->reserveChannels(2);
    auto largo = audio->load("audio/largo.wav");
    ASSERT_NE(largo, 0);
    EXPECT_EQ(audio->load("audio/largo.wav"), largo);
    EXPECT_EQ(audio->load("audio/nada.wav"), 0);
    EXPECT_EQ(audio->play(largo, engine::PlayOptions{2, 0, 0}), 2);
    EXPECT_TRUE(audio->isPlaying(2));
    // Real time passes here, but the 2000 ms tone outlasts these checks. Playing on busy channel 2
    // replaces its sound and returns the same number.
    EXPECT_EQ(audio->play(largo, engine::PlayOptions{2, 0, 100}), 2);
    EXPECT_EQ(audio->play(largo, {}), 3);
    EXPECT_EQ(audio->findFreeChannel(), 4);
    audio->setVolume(2, 0.25f);
    EXPECT_FLOAT_EQ(audio->volume(2), 0.25f);
    audio->stop(0);
    EXPECT_FALSE(audio->isPlaying(2));
    EXPECT_FALSE(audio->isPlaying(3));
}

// What the mixer sends to the device as 16-bit stereo samples, from the first that is not silent.
struct Capture {
    // The mixer calls take on its audio thread while the test reads samples, so both sides hold
    // this lock.
    std::mutex lock;
    std::vector<std::int16_t> samples;
    static void take(void* self, Uint8* stream, int bytes) {
        auto* c = static_cast<Capture*>(self);
        const auto* s = reinterpret_cast<const std::int16_t*>(stream);
        const auto* end = s + bytes / 2;
        std::lock_guard<std::mutex> hold(c->lock);
        // Zeros are dropped only until something is stored. A wholly silent buffer leaves s at end
        // and adds nothing, so the search goes on in the next one; later silence is kept.
        if (c->samples.empty()) {
            s = std::find_if(s, end, [](std::int16_t v) { return v != 0; });
        }
        c->samples.insert(c->samples.end(), s, end);
    }
    std::size_t size() {
        std::lock_guard<std::mutex> hold(lock);
        return samples.size();
    }
};

// The game's own tracks, streamed as the game streams them, come round from their last frame to
// their first exactly as the whole file decodes: no gap, no repeat, no step where they join.
TEST(StreamedMusic, LoopsWithoutASeam) {
    const fs::path assets = QUENBRILL_ASSETS_DIR;
    // A device that takes the sound as fast as the mixer makes it, into nothing.
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    // Override priority beats a driver chosen in the environment. The hint matters only while the
    // device opens, and both ways on from there reset it, so later tests get their usual driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
    std::unique_ptr<platform::MixerAudio> audio;
    try {
        audio = std::make_unique<platform::MixerAudio>(assets);
    } catch (const platform::Error& e) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        GTEST_SKIP() << e.what();
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);

    for (const char* track :
         {"audio/Tobrena1.mp3", "audio/dos.mp3", "audio/uno.mp3", "audio/tres.mp3"}) {
        SCOPED_TRACE(track);
        if (!fs::exists(assets / track)) {
            GTEST_SKIP() << "the game's music was not made";
        }
        // The track decoded whole: what one lap must sound like.
        std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> whole(
            Mix_LoadWAV((assets / track).c_str()), Mix_FreeChunk);
        ASSERT_NE(whole, nullptr);
        const auto* lap = reinterpret_cast<const std::int16_t*>(whole->abuf);
        // Mix_LoadWAV converts to the device's format, so the lap compares directly with the
        // mixer's output. alen counts bytes, two per sample.
        const std::size_t lapSamples = whole->alen / 2;
        // Capture drops leading silence, so the file's own leading zeros are counted here:
        // heard[0] lines up with lap[first].
        std::size_t first = 0;
        while (first < lapSamples && lap[first] == 0) {
            ++first;
        }

        Capture capture;
        Mix_SetPostMix(&Capture::take, &capture);
        engine::SoundId id = audio->stream(track);
        ASSERT_NE(id, 0);
        ASSERT_EQ(audio->play(id, engine::PlayOptions{1, -1, 0}), 1);
        // At 44100 Hz this is 88200 / 5 * 2 = 35280 samples. Multiplying by 2 last keeps it even,
        // a whole number of stereo frames.
        const std::size_t tail = static_cast<std::size_t>(rate) * 2 / 5 * 2; // 0.4 s, both sides
        const std::size_t wanted = lapSamples + 2 * tail;
        for (int waited = 0; capture.size() < wanted && waited < 60000; ++waited) {
            SDL_Delay(1);
        }
        EXPECT_TRUE(audio->isPlaying(1));
        audio->stop(1);
        // The callback keeps a pointer to capture, which dies with this pass of the loop, so it
        // must be unhooked while capture still exists.
        Mix_SetPostMix(nullptr, nullptr);
        std::vector<std::int16_t> heard;
        {
            std::lock_guard<std::mutex> hold(capture.lock);
            heard = capture.samples;
        }
        ASSERT_GE(heard.size(), wanted);

        // Heard from the track's first sound on, each sample as the file has it, within the
        // rounding of two ways to the same decoder.
        auto worst = [&](std::size_t from, std::size_t to) {
            int most = 0;
            // from must not be below first, because i - first is unsigned. Past the lap's end the
            // modulo starts over: i = lapSamples is compared with lap[0].
            for (std::size_t i = from; i < to; ++i) {
                most = std::max(most, std::abs(heard[i - first] - lap[i % lapSamples]));
            }
            return most;
        };
        EXPECT_LE(worst(first, tail), 2) << "the stream does not start as the file";
        EXPECT_LE(worst(lapSamples - tail, lapSamples + tail), 2)
            << "where the lap joins the next, the stream is not the file";
    }
}

} // namespace
