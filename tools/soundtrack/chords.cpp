/*
 * Turns chord names such as "Am7/G" into a root, a bass and a list of semitone intervals, and
 * those into key numbers. Pitch classes run from 0 for C to 11 for B, and octave 4 puts C at key
 * 60. parseChord uses parsePitchClass for both root and bass; the Chord it returns then feeds
 * chordDegree, which gives one key for a scale degree, and chordVoicing, which gives all the notes
 * close together.
 */
#include "chords.h"

#include <algorithm>
#include <array>
#include <string>

namespace quenbrill::soundtrack {

// Returns the class and how many characters it took, leaving the rest to the caller. Either case
// is accepted: "bb" is B flat, 11 - 1 = 10, with two characters used.
std::optional<std::pair<int, int>> parsePitchClass(std::string_view text) {
    static constexpr std::array<int, 7> classes = {9, 11, 0, 2, 4, 5, 7}; // a to g
    if (text.empty()) {
        return std::nullopt;
    }
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    if (letter < 'a' || letter > 'g') {
        return std::nullopt;
    }
    int pitch = classes[static_cast<std::size_t>(letter - 'a')];
    int used = 1;
    if (used < static_cast<int>(text.size()) && text[static_cast<std::size_t>(used)] == '#') {
        ++pitch;
        ++used;
    } else if (used < static_cast<int>(text.size()) &&
               text[static_cast<std::size_t>(used)] == 'b') {
        --pitch;
        ++used;
    }
    // Adding 12 keeps the result in range below zero: "Cb" gives -1, then 11.
    return std::pair{(pitch + 12) % 12, used};
}

std::optional<Chord> parseChord(std::string_view name) {
    Chord chord;
    auto root = parsePitchClass(name);
    // The test of root comes first, so name[0] is not read when the name is empty. The root must
    // be a capital, though a bass after the slash need not be.
    if (!root || !std::isupper(static_cast<unsigned char>(name[0]))) {
        return std::nullopt;
    }
    chord.root = root->first;
    // For "Am7/G" this leaves "m7/G"; the bass becomes 7 and the quality "m7".
    std::string_view rest = name.substr(static_cast<std::size_t>(root->second));
    chord.bass = chord.root;
    if (auto slash = rest.find('/'); slash != std::string_view::npos) {
        auto bass = parsePitchClass(rest.substr(slash + 1));
        if (!bass) {
            return std::nullopt;
        }
        chord.bass = bass->first;
        rest = rest.substr(0, slash);
    }

    // Qualities, longest first so that "m7b5" is not read as "m".
    struct Quality {
        std::string_view name;
        std::vector<int> intervals;
    };
    static const std::vector<Quality> qualities = {
        {"m7b5", {0, 3, 6, 10}}, {"maj7", {0, 4, 7, 11}}, {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},     {"dim7", {0, 3, 6, 9}},  {"7sus4", {0, 5, 7, 10}},
        {"dim", {0, 3, 6}},      {"aug", {0, 4, 8}},      {"m9", {0, 3, 7, 10, 14}},
        {"m7", {0, 3, 7, 10}},   {"m6", {0, 3, 7, 9}},    {"9", {0, 4, 7, 10, 14}},
        {"7", {0, 4, 7, 10}},    {"6", {0, 4, 7, 9}},     {"m", {0, 3, 7}},
        {"", {0, 4, 7}},
    };
    // The whole remainder has to match, so an unknown suffix gives no chord instead of a near one.
    // The empty name is the major triad.
    for (const Quality& quality : qualities) {
        if (rest == quality.name) {
            chord.intervals = quality.intervals;
            return chord;
        }
    }
    return std::nullopt;
}

namespace {

// In a suspended chord this finds the 2 or the 5 that replaces the third.
int third(const Chord& chord) {
    for (int interval : chord.intervals) {
        if (interval >= 2 && interval <= 5) {
            return interval;
        }
    }
    return 4;
}

// Gives 6 for diminished chords and 8 for augmented ones; 7 is also the answer when the chord has
// no fifth.
int fifth(const Chord& chord) {
    for (int interval : chord.intervals) {
        if (interval >= 6 && interval <= 8) {
            return interval;
        }
    }
    return 7;
}

// Sixths fall in this range too, so "6" and "dim7" both give 9.
int seventh(const Chord& chord) {
    for (int interval : chord.intervals) {
        if (interval >= 9 && interval <= 11) {
            return interval;
        }
    }
    return 10; // a triad borrows the flat seventh
}

} // namespace

// Degrees count from 1, and past 7 they climb into the next octave: degree 10 of C in octave 4 is
// a third one octave up, 60 + 4 + 12 = 76.
int chordDegree(const Chord& chord, int degree, int octave, bool useBass) {
    int base = 12 * (octave + 1) + (useBass && degree == 1 ? chord.bass : chord.root);
    // For C/G in octave 4 the bass would be 67, above the root at 60; this brings it down to 55.
    if (useBass && degree == 1 && chord.bass > chord.root) {
        base -= 12; // a slash bass sits below the root
    }
    int octaves = (degree - 1) / 7;
    int step = (degree - 1) % 7 + 1;
    int interval = 0;
    switch (step) {
    case 1:
        interval = 0;
        break;
    case 2:
        interval = 2;
        break;
    case 3:
        interval = third(chord);
        break;
    case 4:
        interval = 5;
        break;
    case 5:
        interval = fifth(chord);
        break;
    case 6:
        interval = 9;
        break;
    default:
        interval = seventh(chord);
        break;
    }
    return base + interval + 12 * octaves;
}

std::vector<int> chordVoicing(const Chord& chord, int octave) {
    // The middle of a window of twelve keys, from centre - 6 to centre + 5, so each pitch class
    // has exactly one place in it. In octave 4 that is 61 to 72, and C major comes out as 64, 67,
    // 72.
    int centre = 12 * (octave + 1) + 7;
    std::vector<int> keys;
    for (int interval : chord.intervals) {
        int pitchClass = (chord.root + interval) % 12;
        // The remainder of a negative number is negative in C++, so 12 is added and the remainder
        // taken again. For C in octave 4, 0 - 61 leaves -1, then 11, and the key is 72.
        int key = centre - 6 + ((pitchClass - (centre - 6)) % 12 + 12) % 12;
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    // unique only drops neighbours, so the sort must come first. Intervals an octave apart would
    // land on the same key.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

} // namespace quenbrill::soundtrack
