#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace quenbrill::soundtrack {

// A chord named the way a lead sheet names it: "C", "Am7", "F#dim", "G7sus4", "C/E".
struct Chord {
    int root = 0;               // pitch class, C = 0
    int bass = 0;               // pitch class of the lowest note (the root unless written "/X")
    std::vector<int> intervals; // semitones above the root, the root (0) first
};

std::optional<Chord> parseChord(std::string_view name);

// Reads a note name such as "c", "f#", "bb" at the start of text; returns the pitch
// class and how many characters it used, or nothing.
std::optional<std::pair<int, int>> parsePitchClass(std::string_view text);

// The key of a degree of the chord counted up from its root in the given octave:
// 1 root, 3 its third, 5 its fifth, 7 its seventh, 2/4/6 the steps between, 8 and
// up the next octave. The root of octave 4 is in MIDI's octave of middle C.
int chordDegree(const Chord& chord, int degree, int octave, bool useBass);

// The chord's notes placed closely around the middle of the given octave, so that
// a row of chords moves smoothly.
std::vector<int> chordVoicing(const Chord& chord, int octave);

} // namespace quenbrill::soundtrack
