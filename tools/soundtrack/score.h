#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quenbrill::soundtrack {

// One instrument of a score, played on its own MIDI channel.
struct Part {
    std::string name;
    int channel = 0;
    int bank = 0;
    int program = 0;
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
};

// A note with its place in beats from the start of the piece.
struct Note {
    double beat = 0;
    double length = 0;
    int channel = 0;
    int key = 60;
    int velocity = 90;
};

// What a section holds, kept so that the composition can be read back.
struct SectionInfo {
    std::string name;
    int bars = 0;
    std::vector<std::string> chords;     // one name per chord change
    std::vector<std::vector<int>> tunes; // the keys of each melodic line, in order
};

struct Score {
    std::string title;
    double tempo = 120; // quarter notes per minute
    int beatsPerBar = 4;
    double swing = 0;       // 0 plays straight; 0.33 delays every off-beat by a third of its step
    double swingStep = 0.5; // the step that is swung, in beats
    bool loops = true;      // a loop wraps its tail into its start; a jingle rings out
    double tailSeconds = 2; // how long a jingle may ring after its last bar
    std::vector<Part> parts;
    std::vector<Note> notes;
    std::vector<std::string> form;
    std::vector<SectionInfo> sections;
    double totalBeats = 0;

    double secondsPerBeat() const { return 60.0 / tempo; }
    double seconds() const { return totalBeats * secondsPerBeat(); }
    // Where a beat falls once the swing is applied.
    double swung(double beat) const;
};

class ScoreError : public std::runtime_error {
public:
    ScoreError(const std::string& name, int line, const std::string& what);
};

// Reads the notation described in scores/README.md.
Score parseScore(std::string_view name, std::string_view text);

} // namespace quenbrill::soundtrack
