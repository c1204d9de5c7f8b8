#include "platform/audio.h"
#include "platform/error.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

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
    EXPECT_EQ(audio.play(largo, engine::PlayOptions{1, -1, 0}), 1);
    EXPECT_EQ(audio.play(corto, engine::PlayOptions{2, 1, 0}), 2);
    now = 600;
    EXPECT_FALSE(audio.isPlaying(3));
    EXPECT_TRUE(audio.isPlaying(2)); // played twice: 1000 ms
    EXPECT_EQ(audio.findFreeChannel(), 3);
    // A sound on a busy channel replaces the one there.
    EXPECT_EQ(audio.play(corto, engine::PlayOptions{1, 0, 0}), 1);
    EXPECT_EQ(audio.playing(1), "audio/corto.wav");
    now = 1200;
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_FALSE(audio.isPlaying(2));

    audio.play(largo, engine::PlayOptions{1, -1, 0});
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
    EXPECT_EQ(audio->play(largo, engine::PlayOptions{2, 0, 100}), 2);
    EXPECT_EQ(audio->play(largo, {}), 3);
    EXPECT_EQ(audio->findFreeChannel(), 4);
    audio->setVolume(2, 0.25f);
    EXPECT_FLOAT_EQ(audio->volume(2), 0.25f);
    audio->stop(0);
    EXPECT_FALSE(audio->isPlaying(2));
    EXPECT_FALSE(audio->isPlaying(3));
}

} // namespace
