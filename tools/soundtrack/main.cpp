// Renders the game's music and sound effects into OUTDIR/audio as MP3 files.
//
//   quenbrill-soundtrack [--soundfont FILE] OUTDIR
//   quenbrill-soundtrack --describe      reads the four tunes' scores back
//
// The music is written as scores (tools/soundtrack/scores) and played on a General
// MIDI sound font; most effects are synthesised here. Every run writes the same bytes.

#include <fluidsynth.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "describe.h"
#include "dsp.h"
#include "effects.h"
#include "encoder.h"
#include "loudness.h"
#include "performer.h"
#include "score.h"
#include "score_texts.h"

namespace quenbrill::soundtrack {
namespace {

// render() branches on this: music is scaled to a loudness and the rest to a peak, only effects
// are cut to effectFrames, and effects are encoded at a lower bit rate.
enum class Kind { music, jingle, effect };

// The music sits a good way under the effects, and all four tracks equally loud.
constexpr double musicLoudness = -21.0;                      // LUFS
constexpr double musicCeiling = -2.0;                        // dBFS, before encoding
// Holds for jingles as well as effects, since render() limits the two alike.
constexpr double effectCeiling = -1.8;                       // dBFS, before encoding
// Whole frames for 1.45 s; multiplying before dividing keeps the sum in integers without dropping
// the fraction.
constexpr std::size_t effectFrames = sampleRate * 145 / 100; // only the jingles are longer

struct Job {
    std::string file;
    Kind kind;
    double level; // loudness for music, peak in dBFS otherwise
    // Called on the worker threads, several at once, so a maker must not change state it shares
    // with another without a lock.
    std::function<Audio(const std::string& soundFont)> make;
};

// Parses the text afresh at each call. An unknown name or a faulty score throws, which run()
// records as that job's failure.
Score findScore(std::string_view name) {
    for (const ScoreText& text : scoreTexts()) {
        if (text.name == name) {
            return parseScore(text.name, text.text);
        }
    }
    throw std::runtime_error("no score is called " + std::string(name));
}

// The lambda keeps its own copy of the name because the job runs after this call has returned, and
// the score is looked up only then.
std::function<Audio(const std::string&)> played(std::string name) {
    return [name](const std::string& soundFont) { return perform(findScore(name), soundFont); };
}

std::function<Audio(const std::string&)> made(Audio (*maker)()) {
    return [maker](const std::string&) { return maker(); };
}

std::vector<Job> jobs() {
    // The longest first, so that the threads finish together.
    return {
        {"Tobrena1", Kind::music, musicLoudness, played("menu")},
        {"dos", Kind::music, musicLoudness, played("skin")},
        {"uno", Kind::music, musicLoudness, played("veins")},
        {"tres", Kind::music, musicLoudness, played("stomach")},
        {"wins", Kind::jingle, -3.0, played("wins")},
        {"gameOver", Kind::jingle, -3.5, played("game_over")},
        {"start", Kind::effect, -4.0, played("start")},
        {"star", Kind::effect, -5.0, played("star")},
        {"tinyBell", Kind::effect, -6.0, played("coin")},
        {"ding", Kind::effect, -8.0, played("pause")},
        {"mensaje", Kind::effect, -7.0, played("message")},
        {"menu", Kind::effect, -7.0, played("select")},
        // The hits are levelled by their body rather than their peak, about 3 dB over the
        // music's loudest moments: many of them start together in a crowded fight, and the
        // heavy ones at full level took the mix into clipping.
        {"hit1", Kind::effect, -8.5, made(hitPunch)},
        {"hit2", Kind::effect, -8.0, made(hitMallet)},
        {"hit3", Kind::effect, -5.0, made(hitWhip)},
        {"hit4", Kind::effect, -5.5, made(hitClaws)},
        {"hit5", Kind::effect, -5.5, made(hitSpit)},
        {"hit6", Kind::effect, -5.5, made(hitSword)},
        {"hit7", Kind::effect, -7.0, made(hitStars)},
        {"hit8", Kind::effect, -8.5, made(hitShield)},
        {"hit9", Kind::effect, -9.0, made(hitMortar)},
        {"hit10", Kind::effect, -5.5, made(hitSniper)},
        {"clickGui", Kind::effect, -7.0, made(clickGui)},
        {"clickBack", Kind::effect, -7.0, made(clickBack)},
        {"clickTiny", Kind::effect, -14.0, made(clickTiny)},
        {"release", Kind::effect, -12.0, made(release)},
        {"woosh", Kind::effect, -8.0, made(whooshDie)},
        {"whoosh_soft", Kind::effect, -9.0, made(whooshSoft)},
    };
}

// Measured after levelling and limiting but before encoding, so the printed figures describe the
// samples handed to the encoder and not the decoded MP3.
struct Result {
    std::vector<std::uint8_t> mp3;
    double seconds = 0;
    double peakDb = 0;
    double rmsDb = 0;
    double lufs = 0;
};

Result render(const Job& job, const std::string& soundFont) {
    Audio audio = job.make(soundFont);
    if (job.kind == Kind::music) {
        // The difference in decibels is the gain: a tune measured at -17 LUFS with a target of -21
        // gets -4 dB. Limiting comes second because its ceiling is absolute, and scaling
        // afterwards would move the peaks again.
        audio.scale(fromDb(job.level - loudness(audio)));
        limit(audio, fromDb(musicCeiling), true);
    } else {
        if (job.kind == Kind::effect && audio.frames() > effectFrames) {
            // Effects stay short; whatever rings past their length fades away.
            audio.resize(effectFrames);
            trimTail(audio, -120, 0.08);
        }
        // Dividing by the present peak brings the loudest sample to the job's level. The peak is
        // taken after the cut, so a louder moment that was cut away does not hold the rest down.
        audio.scale(fromDb(job.level) / peak(audio));
        limit(audio, fromDb(effectCeiling), false);
    }
    Result result;
    result.seconds = audio.seconds();
    result.peakDb = toDb(peak(audio));
    result.rmsDb = toDb(rms(audio));
    result.lufs = loudness(audio);
    result.mp3 = encodeMp3(audio, job.kind == Kind::effect ? 96 : 128);
    return result;
}

// Renders every job before writing anything, so a job that fails leaves the output directory as it
// was. Returns the process's exit code: 0 when all is written, 1 on a failure.
int run(const std::string& soundFont, const std::filesystem::path& outDir) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(soundFont, error)) {
        std::cerr << "quenbrill-soundtrack: sound font not found: " << soundFont
                  << " (install fluid-soundfont-gm or pass --soundfont FILE)\n";
        return 1;
    }
    // The synthesiser's chatter would bury the summary.
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) {
        fluid_set_log_function(level, nullptr, nullptr);
    }

    const std::vector<Job> work = jobs();
    // Sized up front: each worker writes only the slots of the indices it took, so nothing is
    // reallocated and no lock is needed.
    std::vector<Result> results(work.size());
    std::vector<std::string> failures(work.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic increment gives each index to one thread alone. With 28 jobs a thread that
        // draws 28 or more stops, and one with short jobs simply takes more of them.
        for (std::size_t i = next++; i < work.size(); i = next++) {
            try {
                results[i] = render(work[i], soundFont);
            } catch (const std::exception& failure) {
                // An exception that left the thread would end the whole program, so its text is
                // kept for the main thread to report.
                failures[i] = failure.what();
            }
        }
    };
    prepareSynthesiser();
    // hardware_concurrency() may return 0 when the number is unknown, hence the lower bound of one
    // thread.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 12u);
    {
        // The jthreads join when this inner scope closes, so results and failures are complete
        // before they are read below.
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < threads; ++t) {
            pool.emplace_back(worker);
        }
    }
    for (std::size_t i = 0; i < work.size(); ++i) {
        if (!failures[i].empty()) {
            std::cerr << "quenbrill-soundtrack: " << work[i].file << ": " << failures[i] << "\n";
            return 1;
        }
    }

    std::filesystem::path audioDir = outDir / "audio";
    std::filesystem::create_directories(audioDir, error);
    if (error) {
        std::cerr << "quenbrill-soundtrack: cannot make " << audioDir.string() << ": "
                  << error.message() << "\n";
        return 1;
    }
    std::size_t total = 0;
    for (std::size_t i = 0; i < work.size(); ++i) {
        std::filesystem::path file = audioDir / (work[i].file + ".mp3");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(results[i].mp3.data()),
                  static_cast<std::streamsize>(results[i].mp3.size()));
        if (!out) {
            std::cerr << "quenbrill-soundtrack: cannot write " << file.string() << "\n";
            return 1;
        }
        total += results[i].mp3.size();
        std::printf("%-12s %7.3f s  peak %6.2f dBFS  rms %6.2f dBFS  %6.1f LUFS  %7zu bytes\n",
                    work[i].file.c_str(), results[i].seconds, results[i].peakDb, results[i].rmsDb,
                    results[i].lufs, results[i].mp3.size());
    }
    std::printf("%zu files, %zu bytes in %s\n", work.size(), total, audioDir.string().c_str());
    return 0;
}

int describeTunes() {
    for (const char* name : {"menu", "skin", "veins", "stomach"}) {
        describe(findScore(name), std::cout);
    }
    return 0;
}

} // namespace
} // namespace quenbrill::soundtrack

int main(int argc, char** argv) {
    std::string soundFont = QUENBRILL_SOUNDFONT;
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // Accepted only as the sole argument; beside an output directory it falls through to the
        // last branch and ends in the usage message.
        if (argument == "--describe" && argc == 2) {
            return quenbrill::soundtrack::describeTunes();
        }
        if (argument == "--soundfont" && i + 1 < argc) {
            soundFont = argv[++i];
        } else if (outDir.empty() && !argument.starts_with("--")) {
            outDir = argument;
        } else {
            // An emptied outDir stands for a bad command line: a second directory, an unknown
            // option or a --soundfont with no value after it all end in the usage message and exit
            // code 2.
            outDir.clear();
            break;
        }
    }
    if (outDir.empty()) {
        std::cerr << "usage: quenbrill-soundtrack [--soundfont FILE] OUTDIR\n";
        return 2;
    }
    try {
        return quenbrill::soundtrack::run(soundFont, outDir);
    } catch (const std::exception& failure) {
        std::cerr << "quenbrill-soundtrack: " << failure.what() << "\n";
        return 1;
    }
}
