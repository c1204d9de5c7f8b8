/*
 * Runs an engine stage wholly in memory, with fixed text metrics, silent audio and a clock that
 * moves when the test says so. World builds the stage on its own fakes, and a test sets up or
 * inspects those fakes directly through their public fields. Input helpers pass a touch to the
 * stage and then run a frame, so every gesture also moves time on.
 */
#pragma once

// Small stand-ins for the outside world, enough to run a stage in tests.

#include "engine/stage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace enginetest {

// Every character is `charWidth` wide (bytes of one UTF-8 character count once), lines are
// `lineHeight` apart whatever the font.
class FixedTextMeasurer : public engine::TextMeasurer {
public:
    float charWidth = 6;
    float lineSpacing = 10;
    float advance(const std::string&, float, std::string_view text) override {
        int characters = 0;
        for (char c : text) {
            // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: a two-byte "ñ"
            // counts once and is 6 wide.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                ++characters;
            }
        }
        return static_cast<float>(characters) * charWidth;
    }
    float lineHeight(const std::string&, float) override { return lineSpacing; }
};

class FakeAssets : public engine::AssetInfo {
public:
    std::map<std::string, engine::Size> pictures;
    std::optional<engine::Size> imageSize(const std::string& path) override {
        auto it = pictures.find(path);
        if (it == pictures.end()) {
            // Pictures the test did not register in `pictures` have no size.
            return std::nullopt;
        }
        return it->second;
    }
};

class NullAudio : public engine::Audio {
public:
    engine::SoundId load(const std::string&) override { return 0; }
    void reserveChannels(int) override {}
    int play(engine::SoundId, const engine::PlayOptions&) override { return 0; }
    void stop(int) override {}
    void fadeOut(int, double) override {}
    void setVolume(int, float) override {}
    // Nothing is remembered: the volume reads 1 even after setVolume, and no channel ever reports
    // that it is playing.
    float volume(int) const override { return 1; }
    bool isPlaying(int) const override { return false; }
    int findFreeChannel() const override { return 0; }
};

class MemoryStorage : public engine::Storage {
public:
    std::map<std::string, std::string> files;
    bool failReads = false;
    bool failWrites = false;
    std::string documentsPath() const override { return "/memory"; }
    engine::ReadResult read(const std::string& name) override {
        // Checked before the lookup, so a failing read stays distinct from a missing file even
        // when the name is absent.
        if (failReads) {
            return {engine::ReadStatus::failed, {}};
        }
        auto it = files.find(name);
        if (it == files.end()) {
            return {engine::ReadStatus::missing, {}};
        }
        return {engine::ReadStatus::ok, it->second};
    }
    bool write(const std::string& name, std::string_view content) override {
        // A failed write leaves the earlier content in place. The flag acts on write alone; remove
        // and rename still work.
        if (failWrites) {
            return false;
        }
        files[name] = std::string(content);
        return true;
    }
    bool remove(const std::string& name) override { return files.erase(name) != 0; }
    bool rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) {
            return false;
        }
        // Replaces a file already under the new name. Inserting into a std::map leaves `it` valid,
        // so its content can still be read here.
        files[to] = it->second;
        files.erase(from);
        return true;
    }
    std::vector<std::string> list() override {
        std::vector<std::string> names;
        // The map's order makes the names come out sorted.
        for (const auto& [name, content] : files) {
            names.push_back(name);
        }
        return names;
    }
};

class FakeSystem : public engine::System {
public:
    std::vector<std::string> opened;
    int quits = 0;
    std::string deviceId() override { return "device"; }
    std::string language() override { return "en"; }
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    // Counts the request and returns, so the test carries on after it.
    void quit() override { ++quits; }
};

// The fakes and a stage on them, with a clock that steps at 30 frames a second.
struct World {
    FixedTextMeasurer text;
    FakeAssets assets;
    NullAudio audio;
    MemoryStorage storage;
    FakeSystem system;
    // Declared after the fakes, so it is destroyed before them.
    std::unique_ptr<engine::Stage> stage;
    double clock = 0;
    std::vector<std::string> failures;

    World() {
        stage = std::make_unique<engine::Stage>(
            engine::Services{text, assets, audio, storage, system}, engine::ScreenMetrics{});
        // The handler captures `this`, so a World has to stay where it was built.
        stage->setFailureHandler([this](const std::string& m) { failures.push_back(m); });
    }

    static constexpr double frameMs = 1000.0 / 30;

    // Runs frames at 30 a second for `ms` (at least one frame).
    void run(double ms) {
        const double end = clock + ms;
        do {
            clock += frameMs;
            stage->frame(clock);
        } while (clock + frameMs / 2 < end);
    }
    void frame() { run(0); }
    // One frame after a stall of `ms`.
    void stall(double ms) {
        // The stage sees the whole gap as one step, where run would split it into frames.
        clock += ms;
        stage->frame(clock);
    }
    void touch(engine::TouchPhase phase, float x, float y) {
        stage->touch(phase, x, y);
        frame();
    }
    void tap(float x, float y) {
        touch(engine::TouchPhase::began, x, y);
        touch(engine::TouchPhase::ended, x, y);
    }
    void drag(float x0, float y0, float x1, float y1, int steps = 4) {
        touch(engine::TouchPhase::began, x0, y0);
        for (int i = 1; i <= steps; ++i) {
            // The last move lands on the end point itself: from 0 to 200 in 4 steps it passes 50,
            // 100, 150 and 200. With began and ended, that takes 6 frames.
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            touch(engine::TouchPhase::moved, x0 + (x1 - x0) * f, y0 + (y1 - y0) * f);
        }
        touch(engine::TouchPhase::ended, x1, y1);
    }
    engine::Group& layer() { return stage->sceneLayer(); }
};

} // namespace enginetest
