// Decodes every sound of the game through SDL_mixer, as the game does, and checks
// what a player would hear: lengths, levels, prompt starts and seamless music loops.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The mixer is opened at this rate, so decoded samples come out at it whatever rate a file was
// encoded at, and frame counts turn into seconds by dividing by it.
constexpr int rate = 44100;

enum class Use { music, jingle, quick, effect }; // quick: clicks and hits

struct Expected {
    const char* file;
    Use use;
};

// Every file the game loads from audio/.
const std::vector<Expected> expected = {
    {"Tobrena1", Use::music},  {"dos", Use::music},          {"uno", Use::music},
    {"tres", Use::music},      {"wins", Use::jingle},        {"gameOver", Use::jingle},
    {"hit1", Use::quick},      {"hit2", Use::quick},         {"hit3", Use::quick},
    {"hit4", Use::quick},      {"hit5", Use::quick},         {"hit6", Use::quick},
    {"hit7", Use::quick},      {"hit8", Use::quick},         {"hit9", Use::quick},
    {"hit10", Use::quick},     {"clickGui", Use::quick},     {"clickBack", Use::quick},
    {"clickTiny", Use::quick}, {"ding", Use::effect},        {"menu", Use::effect},
    {"tinyBell", Use::effect}, {"mensaje", Use::effect},     {"release", Use::effect},
    {"woosh", Use::effect},    {"whoosh_soft", Use::effect}, {"star", Use::effect},
    {"start", Use::effect},
};

// Both channels must be filled together, because frames() looks at the left one only and every
// reader indexes the right one with the same number.
struct Sound {
    std::vector<float> left;
    std::vector<float> right;
    std::size_t frames() const { return left.size(); }
    double seconds() const { return static_cast<double>(frames()) / rate; }
};

// Full scale, 1.0, is 0 dB and an amplitude of 0.5 is about -6 dB. The floor of 1e-9 turns digital
// silence into -180 dB instead of minus infinity.
double db(double amplitude) {
    return 20 * std::log10(std::max(amplitude, 1e-9));
}

double peakOf(const Sound& sound) {
    double peak = 0;
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        peak = std::max({peak, std::abs(double(sound.left[i])), std::abs(double(sound.right[i]))});
    }
    return peak;
}

// RMS of frames [from, to), the index taken around the sound as a loop would.
double rmsOf(const Sound& sound, std::ptrdiff_t from, std::ptrdiff_t to) {
    double sum = 0;
    auto n = static_cast<std::ptrdiff_t>(sound.frames());
    for (std::ptrdiff_t i = from; i < to; ++i) {
        // In C++ the remainder keeps the sign of i, so n is added before the second remainder.
        // With n = 1000, frame -1 becomes 999 and frame 1000 becomes 0. The sound must not be
        // empty.
        auto k = static_cast<std::size_t>(((i % n) + n) % n);
        sum += double(sound.left[k]) * sound.left[k] + double(sound.right[k]) * sound.right[k];
    }
    return std::sqrt(sum / (2.0 * static_cast<double>(to - from)));
}

// Takes the highest RMS of windows that overlap by three quarters, so a short burst is not split
// between two of them: 0.4 s is 17640 frames, moved on by 4410. A sound shorter than one window
// yields 0, and a window must hold at least four frames or the start would not advance.
double loudestWindow(const Sound& sound, double seconds) {
    auto window = static_cast<std::ptrdiff_t>(seconds * rate);
    double loudest = 0;
    for (std::ptrdiff_t start = 0; start + window <= static_cast<std::ptrdiff_t>(sound.frames());
         start += window / 4) {
        loudest = std::max(loudest, rmsOf(sound, start, start + window));
    }
    return loudest;
}

int runTool(const std::string& arguments, const fs::path& errors) {
    // The shell opens the redirected log before it starts the tool, so the log's directory has to
    // exist by then.
    fs::create_directories(errors.parent_path());
    std::string command = std::string("\"") + QUENBRILL_SOUNDTRACK_EXE + "\" " + arguments +
                          " >/dev/null 2>\"" + errors.string() + "\"";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself; -1 stands for a shell that did
    // not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Decoding happens once for the whole suite, and the tests share the result through the static
// members, which they only read.
class Soundtrack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Both objects are created before the first ASSERT, which returns from this function when
        // it fails, so sound() and the teardown still find valid pointers.
        audioDir_ = new fs::path(folder());
        sounds_ = new std::map<std::string, Sound>();
        // The driver is chosen during SDL_Init, so the hint must come first; the dummy driver
        // needs no sound device.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        // Mix_LoadWAV converts each file to the format opened here. The loop below relies on that
        // when it reads the buffer as interleaved pairs of floats, so format and channel count
        // must change together with it.
        ASSERT_EQ(Mix_OpenAudio(rate, AUDIO_F32SYS, 2, 1024), 0) << Mix_GetError();
        for (const Expected& file : expected) {
            fs::path path = *audioDir_ / (std::string(file.file) + ".mp3");
            Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
            if (!chunk) {
                continue; // reported by the test that every file is there
            }
            Sound sound;
            const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
            // alen counts bytes and a stereo float frame takes 8, so 352800 bytes are 44100
            // frames, one second.
            std::size_t frames = chunk->alen / (2 * sizeof(float));
            for (std::size_t i = 0; i < frames; ++i) {
                sound.left.push_back(samples[2 * i]);
                sound.right.push_back(samples[2 * i + 1]);
            }
            Mix_FreeChunk(chunk);
            (*sounds_)[file.file] = std::move(sound);
        }
    }

    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
        delete sounds_;
        delete audioDir_;
    }

    static fs::path folder() { return fs::path(QUENBRILL_AUDIO_DIR) / "audio"; }

    // A name that did not decode gives an empty sound rather than a failed lookup, so the other
    // tests can carry on with the remaining files.
    static const Sound& sound(const std::string& name) {
        static const Sound none;
        auto found = sounds_->find(name);
        return found == sounds_->end() ? none : found->second;
    }

    static fs::path* audioDir_;
    static std::map<std::string, Sound>* sounds_;
};

fs::path* Soundtrack::audioDir_ = nullptr;
std::map<std::string, Sound>* Soundtrack::sounds_ = nullptr;

TEST_F(Soundtrack, WritesEveryFileTheGameLoadsAndNothingElse) {
    std::set<std::string> wanted;
    for (const Expected& file : expected) {
        wanted.insert(std::string(file.file) + ".mp3");
        EXPECT_TRUE(sounds_->count(file.file)) << file.file << ".mp3 is missing or does not decode";
    }
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(*audioDir_)) {
        found.insert(entry.path().filename().string());
    }
    // Comparing whole sets catches a stray file in the folder as well as a missing one.
    EXPECT_EQ(found, wanted);
    if (!std::string(QUENBRILL_SOUNDTRACK_EXE).empty()) {
        std::set<std::string> top;
        for (const auto& entry : fs::directory_iterator(audioDir_->parent_path())) {
            top.insert(entry.path().filename().string());
        }
        EXPECT_EQ(top, std::set<std::string>{"audio"});
    }
}

TEST_F(Soundtrack, LengthsSuitWhereEachSoundIsUsed) {
    for (const Expected& file : expected) {
        // A sound that failed to decode has length 0 and so falls below the lower bound of every
        // case.
        double seconds = sound(file.file).seconds();
        switch (file.use) {
        case Use::music:
            EXPECT_GE(seconds, 40) << file.file;
            EXPECT_LE(seconds, 70) << file.file;
            break;
        case Use::jingle:
            EXPECT_GT(seconds, 1.5) << file.file;
            EXPECT_LE(seconds, 6) << file.file;
            break;
        case Use::quick:
            EXPECT_GT(seconds, 0.05) << file.file;
            EXPECT_LT(seconds, 0.4) << file.file;
            break;
        case Use::effect:
            EXPECT_GT(seconds, 0.05) << file.file;
            EXPECT_LE(seconds, 1.5) << file.file;
            break;
        }
    }
}

TEST_F(Soundtrack, NothingPeaksAboveMinusOneDecibel) {
    for (const Expected& file : expected) {
        // -1 dB is an amplitude of about 0.891, and the louder channel decides.
        EXPECT_LT(db(peakOf(sound(file.file))), -1.0) << file.file;
    }
}

// An effect must sound on its first frames, and a track must not open with the
// encoder's priming silence: either would mean a decoder that does not trim it.
TEST_F(Soundtrack, EverySoundStartsWithinTenMilliseconds) {
    const std::size_t tenMs = rate / 100;
    for (const Expected& file : expected) {
        const Sound& s = sound(file.file);
        std::size_t first = 0;
        // The count stops at the first frame where either channel reaches 0.01, which is -40 dB.
        // At 44100 Hz the limit is 441 frames.
        while (first < s.frames() && std::abs(s.left[first]) < 0.01 &&
               std::abs(s.right[first]) < 0.01) {
            ++first;
        }
        EXPECT_LT(first, tenMs) << file.file << " is silent for its first " << first << " frames";
    }
}

// Played as a loop, the last frame runs into the first. A click there is a step
// far larger than the steps just around it; music makes such steps only at rare
// attacks, so the seam's step, measured against its neighbours, must be no rarer
// than one in a thousand of the track's own.
TEST_F(Soundtrack, EachTrackJoinsItsEndToItsStart) {
    for (const Expected& file : expected) {
        if (file.use != Use::music) {
            continue;
        }
        const Sound& s = sound(file.file);
        // More than a second of sound keeps n above zero for the wrapping index and leaves room
        // for all the windows below.
        ASSERT_GT(s.frames(), std::size_t{rate}) << file.file;
        for (const std::vector<float>* side : {&s.left, &s.right}) {
            auto n = static_cast<std::ptrdiff_t>(side->size());
            auto x = [&](std::ptrdiff_t i) {
                return double((*side)[static_cast<std::size_t>(((i % n) + n) % n)]);
            };
            // Divides the step into frame `at` by the mean of the 64 steps around it, 32 on each
            // side, leaving the step itself out. A step of 0.05 among steps of 0.01 scores about
            // 4.95. The added 1e-4 prevents division by zero in silence.
            auto standsOut = [&](std::ptrdiff_t at) {
                const int around = 32;
                double usual = 0;
                for (int k = 1; k <= around; ++k) {
                    usual +=
                        std::abs(x(at + k) - x(at + k - 1)) + std::abs(x(at - k) - x(at - k - 1));
                }
                return std::abs(x(at) - x(at - 1)) / (usual / (2 * around) + 1e-4);
            };
            std::vector<double> elsewhere;
            // standsOut reaches 33 frames back and 32 ahead, so the margin of 64 keeps the seam
            // out of its own yardstick. Every seventh frame is enough of a sample.
            for (std::ptrdiff_t at = 64; at < n - 64; at += 7) {
                elsewhere.push_back(standsOut(at));
            }
            // A 60 s track gives 377982 samples, so this is index 377604 and 377 samples lie above
            // it. nth_element puts there the value a full sort would, without sorting the rest.
            auto rare =
                elsewhere.begin() + static_cast<std::ptrdiff_t>(elsewhere.size() * 999 / 1000);
            std::nth_element(elsewhere.begin(), rare, elsewhere.end());
            // Frame 0 wraps back to frame n - 1, so this measures the very step heard when the
            // loop restarts.
            EXPECT_LE(standsOut(0), *rare) << file.file << ": a click where the loop joins";
        }
        // The change of level across the seam is one the music makes elsewhere too,
        // and nothing near it falls silent, as a gap of padding would.
        const auto window = static_cast<std::ptrdiff_t>(rate / 50);
        auto n = static_cast<std::ptrdiff_t>(s.frames());
        // The second lap makes a window that crosses the seam one continuous range, and each level
        // is then a single subtraction however long the window is.
        std::vector<double> energy(s.frames() * 2 + 1, 0.0); // running sums over two laps
        for (std::size_t i = 0; i + 1 < energy.size(); ++i) {
            std::size_t k = i % s.frames();
            energy[i + 1] =
                energy[i] + double(s.left[k]) * s.left[k] + double(s.right[k]) * s.right[k];
        }
        auto level = [&](std::ptrdiff_t from) {
            auto at = static_cast<std::size_t>(from);
            return db(std::sqrt((energy[at + static_cast<std::size_t>(window)] - energy[at]) /
                                (2.0 * window)));
        };
        auto change = [&](std::ptrdiff_t at) { return std::abs(level(at - window) - level(at)); };
        double largest = 0;
        // These windows stay inside one lap, so the largest change found is the music's own;
        // change(n) then sets the last 20 ms against the first 20 ms.
        for (std::ptrdiff_t at = window; at + window < n; at += 8) {
            largest = std::max(largest, change(at));
        }
        EXPECT_LE(change(n), largest)
            << file.file << ": the level changes where the loop joins as nowhere else";
        const auto gap = static_cast<std::ptrdiff_t>(rate / 200);
        // Windows of 220 frames, about 5 ms, advance by half their length from 2200 frames before
        // the seam to 2200 after it. rmsOf wraps the indices past n.
        for (std::ptrdiff_t at = n - 10 * gap; at < n + 10 * gap; at += gap / 2) {
            EXPECT_GT(db(rmsOf(s, at, at + gap)), -50)
                << file.file << ": a gap near the seam, at frame " << at % n;
        }
    }
}

TEST_F(Soundtrack, TracksAreEquallyLoudAndSitUnderTheEffects) {
    std::vector<double> tracks;
    double loudestTrack = 0;
    for (const Expected& file : expected) {
        if (file.use == Use::music) {
            tracks.push_back(db(rmsOf(sound(file.file), 0,
                                      static_cast<std::ptrdiff_t>(sound(file.file).frames()))));
            // This stays a linear amplitude, unlike the values in tracks, and is converted only
            // where the hits are compared.
            loudestTrack = std::max(loudestTrack, loudestWindow(sound(file.file), 0.4));
        }
    }
    ASSERT_EQ(tracks.size(), 4u);
    auto [quietest, loudest] = std::minmax_element(tracks.begin(), tracks.end());
    EXPECT_LE(*loudest - *quietest, 2.0) << "the tracks differ in loudness";

    // The body of a hit is louder than the music's loudest moments.
    for (const Expected& file : expected) {
        // Chosen by name because Use::quick also covers the clicks, which need not rise above the
        // music.
        if (std::string(file.file).starts_with("hit")) {
            EXPECT_GT(db(loudestWindow(sound(file.file), 0.05)), db(loudestTrack))
                << file.file << " drowns in the music";
        }
    }
}

TEST_F(Soundtrack, AllTogetherStaysUnderEightMegabytes) {
    std::uintmax_t total = 0;
    for (const Expected& file : expected) {
        std::error_code error;
        total += fs::file_size(*audioDir_ / (std::string(file.file) + ".mp3"), error);
    }
    EXPECT_LT(total, 8u * 1024 * 1024);
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(Soundtrack, WritesTheSameBytesEveryRun) {
    if (std::string(QUENBRILL_SOUNDTRACK_EXE).empty()) {
        GTEST_SKIP() << "needs the soundtrack tool";
    }
    fs::path again = fs::path(QUENBRILL_TEST_WORK_DIR) / "again";
    // Output left by an earlier run could otherwise be compared in place of what this run writes.
    fs::remove_all(again);
    ASSERT_EQ(
        runTool("\"" + again.string() + "\"", fs::path(QUENBRILL_TEST_WORK_DIR) / "again.log"), 0);
    for (const Expected& file : expected) {
        std::string name = std::string(file.file) + ".mp3";
        // Compared inside EXPECT_TRUE so that a mismatch does not print whole MP3 files, as
        // EXPECT_EQ would.
        EXPECT_TRUE(contents(*audioDir_ / name) == contents(again / "audio" / name))
            << name << " differs between runs";
    }
}

TEST_F(Soundtrack, WithoutItsSoundFontFailsWithOneClearLine) {
    if (std::string(QUENBRILL_SOUNDTRACK_EXE).empty()) {
        GTEST_SKIP() << "needs the soundtrack tool";
    }
    fs::path out = fs::path(QUENBRILL_TEST_WORK_DIR) / "nofont";
    // The log sits beside the output folder, not in it: runTool creates the log's directory, which
    // would make the last check fail.
    fs::path log = fs::path(QUENBRILL_TEST_WORK_DIR) / "nofont.log";
    fs::remove_all(out);
    EXPECT_NE(runTool("--soundfont /nonexistent/none.sf2 \"" + out.string() + "\"", log), 0);
    std::string message = contents(log);
    // Counting line ends rejects an empty log as well as a message of several lines.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find("sound font"), std::string::npos) << message;
    // The folder was removed beforehand, so finding it now would mean the failed run had created
    // it.
    EXPECT_FALSE(fs::exists(out));
}

} // namespace
