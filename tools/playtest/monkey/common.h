#pragma once

// What the robustness runs share: their own source of chance, the way home, the saved records
// as they lie on disk and whether a game loaded them back, and the parts of the screen that
// answer touches.

#include "driver/driver.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace playtest {

// The tool's own chance, apart from the game's, so that one seed replays the same run.
class Chance {
public:
    explicit Chance(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // A whole number from lo to hi, both included.
    long long between(long long lo, long long hi);
    double real(double lo, double hi);
    bool odds(double p) { return real(0, 1) < p; }
    template <typename T> const T& pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(between(0, static_cast<long long>(from.size()) - 1))];
    }

private:
    std::uint64_t state_;
};

// A folder of its own under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Home is on show and no screen change is under way.
bool atHome(Driver& driver);
// Runs frames until home shows; false when it did not within `limitMs`.
bool waitForHome(Driver& driver, double limitMs);

// Leads the game home the ways a player can: the back key (which also answers alerts), the pause
// menu's and the panels' "Menu" buttons and the confirmation after them. Nothing when home was
// reached within `maxSteps` steps, else what was tried and where the game stood.
std::optional<std::string> leadHome(Driver& driver, int maxSteps = 30);

// What a touch at `p` reaches first, in words, for a failure line.
std::string touchTakerAt(Driver& driver, engine::Point p);

// Where the game stands, for a failure line: scene, battle state, the back key's flags.
std::string whereAbouts(Driver& driver);

// The records as they lie in the documents folder; nothing for a file that is missing or holds
// no JSON object.
struct SavedFiles {
    std::optional<Json> progress, balance, preferences;
};
SavedFiles readSaved(const std::filesystem::path& documents);

// How the records a game holds differ from the files it was started on; nothing when it loaded
// every value back.
std::optional<std::string> loadedDifferently(const SavedFiles& files, Driver& driver);

// A visible object that answers touches, and the part of the screen where it can be touched.
struct TouchTarget {
    engine::Node* node;
    engine::Bounds area;
};
std::vector<TouchTarget> touchTargets(Driver& driver);

// Progress somewhere along the campaign, with upgrades and a balance to spend, saved; false when
// it could not be saved.
bool enrichProgress(quenbrill::Shell& shell, Chance& chance);

// The latest unhandled failure the game logged, or an empty text.
std::string latestFailure(Driver& driver);

// The documents folder of a player's data folder.
inline std::filesystem::path documentsOf(const std::filesystem::path& data) {
    return data / "documents";
}

} // namespace playtest
