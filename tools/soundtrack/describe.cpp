/*
 * Prints a score as plain text: a header line with the form, then one block per distinct section
 * name, then a closing line that marks where the opening motif is heard. Tunes are compared as
 * steps between neighbouring keys, not as keys, so a transposed return of the motif still counts.
 */
#include "describe.h"

#include <algorithm>
#include <array>
#include <iomanip>
#include <set>

namespace quenbrill::soundtrack {

namespace {

// Key 60 gives 60 % 12 = 0 and 60 / 12 - 1 = 4, so "c4". The key must not be negative, since the
// remainder indexes the table.
std::string keyName(int key) {
    static constexpr std::array<const char*, 12> names = {"c",  "c#", "d",  "eb", "e",  "f",
                                                          "f#", "g",  "ab", "a",  "bb", "b"};
    return names[static_cast<std::size_t>(key % 12)] + std::to_string(key / 12 - 1);
}

// The steps between a tune's notes; a motif is the same wherever it is played.
std::vector<int> steps(const std::vector<int>& tune, std::size_t count) {
    // Keys 60, 64, 62 give +4, -2. A tune of fewer than two notes gives no steps.
    std::vector<int> result;
    for (std::size_t i = 1; i < tune.size() && result.size() < count; ++i) {
        result.push_back(tune[i] - tune[i - 1]);
    }
    return result;
}

bool contains(const std::vector<int>& tune, const std::vector<int>& motif) {
    std::vector<int> all = steps(tune, tune.size());
    // std::search finds an empty pattern at once, so an empty motif is ruled out first.
    return !motif.empty() &&
           std::search(all.begin(), all.end(), motif.begin(), motif.end()) != all.end();
}

} // namespace

void describe(const Score& score, std::ostream& out) {
    out << score.title << ": " << score.tempo << " bpm, " << score.beatsPerBar << " beats a bar, "
        << std::fixed << std::setprecision(1) << score.seconds() << " s, form";
    for (const std::string& name : score.form) {
        out << ' ' << name;
    }
    out << "\n";
    std::set<std::string> shown;
    std::vector<int> motif;
    for (const SectionInfo& section : score.sections) {
        // Six steps span seven notes. A first tune too short to have a step leaves the motif
        // empty, so the next section gets its turn.
        if (motif.empty() && !section.tunes.empty()) {
            motif = steps(section.tunes.front(), 6);
        }
        // A name seen before is not printed again.
        if (!shown.insert(section.name).second) {
            continue;
        }
        out << "  " << section.name << " (" << section.bars << " bars) chords:";
        for (const std::string& chord : section.chords) {
            out << ' ' << chord;
        }
        out << "\n";
        for (const auto& tune : section.tunes) {
            out << "    tune:";
            for (std::size_t i = 0; i < tune.size() && i < 16; ++i) {
                out << ' ' << keyName(tune[i]);
            }
            out << (tune.size() > 16 ? " ..." : "") << " (" << tune.size() << " notes, "
                << keyName(*std::min_element(tune.begin(), tune.end())) << " to "
                << keyName(*std::max_element(tune.begin(), tune.end())) << ")\n";
        }
    }
    out << "  opening motif (steps";
    for (int step : motif) {
        out << ' ' << (step > 0 ? "+" : "") << step;
    }
    out << ") heard in:";
    // Repeats are skipped above but not here, so each occurrence in the score gets its own mark.
    for (std::size_t i = 0; i < score.sections.size(); ++i) {
        bool heard =
            std::any_of(score.sections[i].tunes.begin(), score.sections[i].tunes.end(),
                        [&](const std::vector<int>& tune) { return contains(tune, motif); });
        out << ' ' << score.sections[i].name << (heard ? "+" : "-");
    }
    out << "\n";
}

} // namespace quenbrill::soundtrack
