/*
 * Turns a written score into a flat list of timed notes in two passes. The first reads the text
 * line by line, storing settings and parts at once but keeping each section's voices as raw
 * tokens. The second follows the form once all lines are known, works out how long each section
 * is, and plays its voices into the score at a running beat. Length and held notes pass from token
 * to token within a voice, so tokens must be played in written order. Beats are stored straight;
 * swung() bends them for whoever plays the notes.
 */
#include "score.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "chords.h"

namespace quenbrill::soundtrack {

ScoreError::ScoreError(const std::string& name, int line, const std::string& what)
    : std::runtime_error(name + ".score:" + std::to_string(line) + ": " + what) {}

double Score::swung(double beat) const {
    if (swing <= 0) {
        return beat;
    }
    // Each pair of steps keeps its length; the second step starts later.
    double pair = 2 * swingStep;
    double start = std::floor(beat / pair) * pair;
    double offset = beat - start;
    double split = swingStep * (1 + swing);
    if (offset < swingStep) {
        return start + offset * split / swingStep;
    }
    return start + split + (offset - swingStep) * (pair - split) / swingStep;
}

namespace {

// General MIDI percussion keys by row name. The map is a function-local static, so it is built
// once even when several threads parse scores together.
const std::map<std::string, int, std::less<>>& drumKeys() {
    static const std::map<std::string, int, std::less<>> keys = {
        {"kick", 36},    {"kick2", 35},    {"snare", 38},    {"snare2", 40},  {"rim", 37},
        {"clap", 39},    {"hat", 42},      {"pedal", 44},    {"ohat", 46},    {"crash", 49},
        {"ride", 51},    {"bell", 53},     {"tamb", 54},     {"cowbell", 56}, {"tomhi", 50},
        {"tommid", 47},  {"tomlo", 45},    {"tomfloor", 41}, {"bongo", 60},   {"bongolo", 61},
        {"conga", 63},   {"congalo", 64},  {"timbale", 65},  {"agogo", 67},   {"cabasa", 69},
        {"shaker", 70},  {"whistle", 72},  {"guiro", 73},    {"clave", 75},   {"block", 76},
        {"blocklo", 77}, {"triangle", 81}, {"ohtri", 80},    {"snap", 39},
    };
    return keys;
}

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> result;
    std::istringstream in{std::string(line)};
    std::string word;
    while (in >> word) {
        result.push_back(word);
    }
    return result;
}

// The whole text must be a number: "8t" gives nothing rather than 8, which is how misspelt lengths
// and octaves are noticed.
std::optional<double> number(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Splits the words after a line's name into bars at each "|".
std::vector<std::vector<std::string>> bars(const std::vector<std::string>& tokens,
                                           std::size_t from) {
    // Empty bars are dropped, so "| a b | c |" and "| a b | c" both give two bars. A line that
    // ends in a bar line can therefore be joined to one that starts with one without a blank bar
    // between them.
    std::vector<std::vector<std::string>> result;
    std::vector<std::string> bar;
    bool open = false;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        if (tokens[i] == "|") {
            if (open && !bar.empty()) {
                result.push_back(bar);
            }
            bar.clear();
            open = true;
        } else {
            bar.push_back(tokens[i]);
            open = true;
        }
    }
    if (!bar.empty()) {
        result.push_back(bar);
    }
    return result;
}

// One written line of a section, kept until the section's length is known.
struct Line {
    int number = 0;
    std::string name;
    std::vector<std::string> tokens;
    std::size_t first = 1; // index of the first bar token
    int velocity = 90;
    // When set, the tokens are degrees of the section's chords, voiced from this octave, instead
    // of note names.
    std::optional<int> arpOctave;
    int transpose = 0;
};

struct Section {
    std::string name;
    std::vector<std::vector<Chord>> chordBars; // the chord on each beat of each bar
    // Chords as written, without the "." and "-" that repeat them; playForm() copies them into the
    // section's info.
    std::vector<std::string> chordNames;
    std::vector<Line> lines;
};

// Serves for one score: read() fills the members and is meant to be called once. It keeps only a
// view of the text, which must outlive it.
class Reader {
public:
    Reader(std::string_view name, std::string_view text) : name_(name), text_(text) {}

    Score read() {
        score_.title = name_;
        std::istringstream in{std::string(text_)};
        std::string raw;
        int lineNumber = 0;
        while (std::getline(in, raw)) {
            ++lineNumber;
            // A comment starts with a '#' that begins a word; inside a word it is a sharp.
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '#' &&
                    (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
                    raw.erase(i);
                    break;
                }
            }
            std::vector<std::string> tokens = words(raw);
            if (!tokens.empty()) {
                readLine(lineNumber, tokens);
            }
        }
        if (score_.form.empty()) {
            throw ScoreError(name_, lineNumber, "the score has no form");
        }
        // The form is played last, so it may stand above the sections it names. Errors in the form
        // itself carry the number of the text's last line.
        playForm(lineNumber);
        return score_;
    }

private:
    [[noreturn]] void fail(int line, const std::string& what) const {
        throw ScoreError(name_, line, what);
    }

    double needNumber(int line, const std::vector<std::string>& tokens, std::size_t index) const {
        if (index >= tokens.size()) {
            fail(line, "'" + tokens[0] + "' needs a number");
        }
        auto value = number(tokens[index]);
        if (!value) {
            fail(line, "'" + tokens[index] + "' is not a number");
        }
        return *value;
    }

    // Setting words are matched before voices, inside a section too, so a part called "loop" or
    // "tempo" could never have a line of its own. Anything else inside a section is taken as a
    // voice.
    void readLine(int line, const std::vector<std::string>& tokens) {
        const std::string& head = tokens[0];
        if (head == "title") {
            score_.title = tokens.size() > 1 ? tokens[1] : name_;
        } else if (head == "tempo") {
            score_.tempo = needNumber(line, tokens, 1);
        } else if (head == "meter") {
            // Must stand above the chords: readChords() spreads them over the beats of the meter
            // in force at that moment, while the voices are measured with the final one.
            score_.beatsPerBar = static_cast<int>(needNumber(line, tokens, 1));
        } else if (head == "swing") {
            score_.swing = needNumber(line, tokens, 1);
            // The second number is a note value: 16 gives 4 / 16 = 0.25 beats, and without it
            // eighths are swung.
            score_.swingStep = tokens.size() > 2 ? 4.0 / needNumber(line, tokens, 2) : 0.5;
        } else if (head == "loop") {
            score_.loops = true;
        } else if (head == "jingle") {
            score_.loops = false;
            score_.tailSeconds = tokens.size() > 1 ? needNumber(line, tokens, 1) : 2.0;
        } else if (head == "part" || head == "drums") {
            readPart(line, tokens);
        } else if (head == "section") {
            if (tokens.size() < 2) {
                fail(line, "a section needs a name");
            }
            sections_.push_back(Section{tokens[1], {}, {}, {}});
            lastWasChords_ = false;
        } else if (head == "form") {
            score_.form.assign(tokens.begin() + 1, tokens.end());
        } else if (sections_.empty()) {
            fail(line, "'" + head + "' is neither a setting nor inside a section");
        } else if (head == "|") {
            // A line that starts with a bar line carries on the line above it.
            if (lastWasChords_) {
                readChords(line, tokens, 0);
            } else if (!sections_.back().lines.empty()) {
                auto& previous = sections_.back().lines.back().tokens;
                // The added tokens begin with their own bar line, so it does not matter whether
                // the line above was closed. Errors in the joined line are reported at the number
                // of its first line.
                previous.insert(previous.end(), tokens.begin(), tokens.end());
            } else {
                fail(line, "a bar line starts a line with nothing above it to carry on");
            }
        } else if (head == "chords") {
            readChords(line, tokens, 1);
            lastWasChords_ = true;
        } else {
            readVoice(line, tokens);
            lastWasChords_ = false;
        }
    }

    void readPart(int line, const std::vector<std::string>& tokens) {
        Part part;
        std::size_t index = 1;
        if (tokens[0] == "drums") {
            part.name = "drums";
            // Channel 9, counted from 0, is the General MIDI drum channel, and the synthesiser
            // finds drum kits in bank 128.
            part.channel = 9;
            part.bank = 128;
        } else {
            if (tokens.size() < 2) {
                fail(line, "a part needs a name");
            }
            part.name = tokens[1];
            index = 2;
            // Melodic parts are numbered in written order without counting the drums: after two
            // parts and the drums the next gets 3 - 1 = 2. From the tenth on they move up one to
            // step over channel 9.
            int channel = static_cast<int>(score_.parts.size());
            for (const Part& other : score_.parts) {
                if (other.channel == 9) {
                    --channel;
                }
            }
            part.channel = channel >= 9 ? channel + 1 : channel;
        }
        // Settings come in pairs of key and number. The number is read first, so a key left
        // without one fails here before the key itself is checked.
        for (; index < tokens.size(); index += 2) {
            int value = static_cast<int>(needNumber(line, tokens, index + 1));
            const std::string& key = tokens[index];
            if (key == "program") {
                part.program = value;
            } else if (key == "bank") {
                part.bank = value;
            } else if (key == "volume") {
                part.volume = value;
            } else if (key == "pan") {
                part.pan = value;
            } else if (key == "reverb") {
                part.reverb = value;
            } else if (key == "chorus") {
                part.chorus = value;
            } else {
                fail(line, "unknown part setting '" + key + "'");
            }
        }
        // Channels run from 0 to 15, which leaves room for fifteen melodic parts beside the drums.
        if (part.channel > 15) {
            fail(line, "too many parts");
        }
        score_.parts.push_back(part);
    }

    void readChords(int line, const std::vector<std::string>& tokens, std::size_t from) {
        Section& section = sections_.back();
        std::optional<Chord> current;
        if (!section.chordBars.empty()) {
            // A further chord line picks up the last chord of the one before, so it may open with
            // "." to hold it.
            current = section.chordBars.back().back();
        }
        for (const auto& bar : bars(tokens, from)) {
            // In a meter of 4 a bar may hold 1, 2 or 4 chords, each filling 4, 2 or 1 beats; 3 is
            // refused. bars() returns no empty bar, so the remainder never divides by zero.
            if (static_cast<int>(bar.size()) > score_.beatsPerBar ||
                score_.beatsPerBar % bar.size() != 0) {
                fail(line, "a bar of chords must split the bar evenly");
            }
            std::vector<Chord> beats;
            int beatsPerToken = score_.beatsPerBar / static_cast<int>(bar.size());
            for (const std::string& token : bar) {
                if (token != "." && token != "-") {
                    current = parseChord(token);
                    if (!current) {
                        fail(line, "'" + token + "' is not a chord name");
                    }
                    section.chordNames.push_back(token);
                } else if (!current) {
                    fail(line, "a section's chords must start with a chord");
                }
                for (int i = 0; i < beatsPerToken; ++i) {
                    beats.push_back(*current);
                }
            }
            section.chordBars.push_back(beats);
        }
    }

    // Reads only the options in front of the first bar line. The bars stay as raw tokens, because
    // how often they repeat and which chords lie under them is not known until the section is
    // complete.
    void readVoice(int line, const std::vector<std::string>& tokens) {
        Line voice;
        voice.number = line;
        voice.name = tokens[0];
        voice.tokens = tokens;
        std::size_t index = 1;
        while (index < tokens.size() && tokens[index] != "|") {
            const std::string& key = tokens[index];
            if (key == "vel") {
                voice.velocity = static_cast<int>(needNumber(line, tokens, index + 1));
                index += 2;
            } else if (key == "arp") {
                voice.arpOctave = static_cast<int>(needNumber(line, tokens, index + 1));
                index += 2;
            } else if (key == "up" || key == "down") {
                int steps = static_cast<int>(needNumber(line, tokens, index + 1));
                voice.transpose = key == "up" ? steps : -steps;
                index += 2;
            } else {
                fail(line, "unexpected '" + key + "' before the first bar line");
            }
        }
        // Points at the first bar line, or past the end if the line has none yet; bars carried on
        // from the next line then begin at just this index.
        voice.first = index;
        sections_.back().lines.push_back(voice);
    }

    // The pointer leads into score_.parts and holds only while no part is added, which is so once
    // playForm() has begun.
    const Part* findPart(std::string_view name) const {
        for (const Part& part : score_.parts) {
            if (part.name == name) {
                return &part;
            }
        }
        return nullptr;
    }

    // Beats are quarters: "8." is 4 / 8 * 1.5 = 0.75 and "8t" is 0.5 * 2 / 3, a third of a beat.
    // Zero and negative values are refused, as they would give endless or backward notes.
    static std::optional<double> duration(std::string_view text) {
        // "4" is a quarter, "8." a dotted eighth, "8t" an eighth of a triplet.
        bool dotted = !text.empty() && text.back() == '.';
        bool triplet = !text.empty() && text.back() == 't';
        if (dotted || triplet) {
            text.remove_suffix(1);
        }
        auto value = number(text);
        if (!value || *value <= 0) {
            return std::nullopt;
        }
        double beats = 4.0 / *value;
        if (dotted) {
            beats *= 1.5;
        }
        if (triplet) {
            beats *= 2.0 / 3.0;
        }
        return beats;
    }

    static std::optional<int> key(std::string_view text) {
        auto pitch = parsePitchClass(text);
        if (!pitch) {
            return std::nullopt;
        }
        auto octave = number(text.substr(static_cast<std::size_t>(pitch->second)));
        if (!octave) {
            return std::nullopt;
        }
        // MIDI numbering, in which octave 4 starts at 60: pitch class 0 gives 0 + 12 * (4 + 1).
        return pitch->first + 12 * (static_cast<int>(*octave) + 1);
    }

    const Chord& chordAt(const Section& section, int bar, double beatInBar, int line) const {
        if (section.chordBars.empty()) {
            fail(line, "an arpeggio needs the section's chords");
        }
        const auto& beats =
            section.chordBars[static_cast<std::size_t>(bar) % section.chordBars.size()];
        // Summed triplets can end a hair under a whole beat, and without the nudge 0.9999999 would
        // still take the chord of beat 0. The clamp keeps the index inside the bar.
        auto beat = static_cast<std::size_t>(
            std::clamp(std::floor(beatInBar + 1e-6), 0.0, beats.size() - 1.0));
        return beats[beat];
    }

    // Plays one written line over the whole section, repeating it when it is shorter.
    void playLine(const Section& section, const Line& voice, int sectionBars, double startBeat,
                  std::vector<int>& tune) {
        auto written = bars(voice.tokens, voice.first);
        if (written.empty()) {
            fail(voice.number, "the line has no bars");
        }
        // "%" plays the bar before it again.
        for (std::size_t bar = 0; bar < written.size(); ++bar) {
            if (written[bar] == std::vector<std::string>{"%"}) {
                if (bar == 0) {
                    fail(voice.number, "'%' has no bar before it to repeat");
                }
                // Bars are filled in from left to right, so a run of "%" copies the same bar again
                // and again.
                written[bar] = written[bar - 1];
            }
        }
        if (static_cast<int>(written.size()) > sectionBars) {
            fail(voice.number, "the line is longer than its section");
        }
        auto drum = drumKeys().find(voice.name);
        const Part* part = findPart(voice.name);
        // A part of the same name wins over a drum, so a part called "bell" is played with notes
        // and not as a drum row.
        bool isDrum = drum != drumKeys().end() && !part;
        if (!isDrum && !part) {
            fail(voice.number, "no part or drum is called '" + voice.name + "'");
        }
        if (isDrum && !findPart("drums")) {
            fail(voice.number, "the score has drum rows but no 'drums' line");
        }
        double barBeats = score_.beatsPerBar;
        for (int bar = 0; bar < sectionBars; ++bar) {
            // A line of 2 bars in a section of 4 plays bars 0, 1, 0, 1; one of 3 plays 0, 1, 2, 0.
            const auto& tokens = written[static_cast<std::size_t>(bar) % written.size()];
            double barStart = startBeat + bar * barBeats;
            if (isDrum) {
                playDrumBar(voice, drum->second, tokens, barStart);
                continue;
            }
            double position = 0;
            for (const std::string& token : tokens) {
                position += playToken(section, voice, *part, token, bar, barStart, position, tune);
            }
            // Catches a miscounted bar, whose notes would otherwise run into the next or leave a
            // gap. The tolerance lets through thirds of a beat that do not add up exactly.
            if (std::abs(position - barBeats) > 1e-6) {
                std::ostringstream what;
                what << "bar " << (bar % written.size()) + 1 << " of '" << voice.name << "' lasts "
                     << position << " beats, not " << barBeats;
                fail(voice.number, what.str());
            }
        }
    }

    void playDrumBar(const Line& voice, int drumKey, const std::vector<std::string>& tokens,
                     double barStart) {
        // Joined first, so spaces between the steps are only for the eye: "x.x. x.x." is eight
        // steps, each half a beat long in a meter of 4.
        std::string steps;
        for (const std::string& token : tokens) {
            steps += token;
        }
        double step = score_.beatsPerBar / static_cast<double>(steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            int velocity = 0;
            switch (steps[i]) {
            case 'X':
                velocity = voice.velocity + 28;
                break;
            case 'x':
                velocity = voice.velocity;
                break;
            case 'o':
                velocity = voice.velocity - 30;
                break;
            case '.':
            case '-':
                break;
            default:
                fail(voice.number, std::string("'") + steps[i] + "' is not a drum step (X x o .)");
            }
            // Rests leave the velocity at 0 and must be skipped here, since addNote() would raise
            // them to 1 and make them sound.
            if (velocity > 0) {
                addNote(barStart + static_cast<double>(i) * step, std::min(step, 0.25), 9, drumKey,
                        velocity);
            }
        }
    }

    // Plays one token and returns how many beats it lasts.
    double playToken(const Section& section, const Line& voice, const Part& part, std::string token,
                     int bar, double barStart, double position, std::vector<int>& tune) {
        int velocity = voice.velocity;
        // Marks add up: ">>" on a velocity of 90 gives 126. addNote() brings the sum back into
        // range.
        while (!token.empty() && (token[0] == '>' || token[0] == '?')) {
            velocity += token[0] == '>' ? 18 : -25;
            token.erase(0, 1);
        }
        std::string pitchText = token;
        if (auto slash = token.find('/'); slash != std::string::npos) {
            auto beats = duration(std::string_view(token).substr(slash + 1));
            if (!beats) {
                fail(voice.number, "'" + token + "' has no valid length");
            }
            // A length stays in force until another is written: in "c5/8 d5 e5/4 f5" the d is an
            // eighth and the f a quarter. It carries over bar lines too.
            lastLength_ = *beats;
            pitchText = token.substr(0, slash);
        }
        double length = lastLength_;
        double beat = barStart + position;
        if (pitchText == "r") {
            // With nothing held, a "-" after a rest only lets time pass.
            heldNotes_.clear();
            return length;
        }
        if (pitchText == "-") {
            // Holds the notes before it for longer.
            for (std::size_t index : heldNotes_) {
                // Lengthens the notes already in the score, also across a bar line. They are kept
                // as indices because the vector may move as it grows.
                score_.notes[index].length += length;
            }
            return length;
        }
        std::vector<int> keys;
        std::istringstream pitches(pitchText);
        std::string one;
        while (std::getline(pitches, one, '+')) {
            if (voice.arpOctave) {
                // The chord is the one under the token's start; a token that lasts into the next
                // chord does not change with it.
                const Chord& chord = chordAt(section, bar, position, voice.number);
                if (one == "x") {
                    auto voicing = chordVoicing(chord, *voice.arpOctave);
                    keys.insert(keys.end(), voicing.begin(), voicing.end());
                    continue;
                }
                auto degree = number(one);
                if (!degree || *degree < 1) {
                    fail(voice.number, "'" + one + "' is not a chord degree");
                }
                keys.push_back(
                    chordDegree(chord, static_cast<int>(*degree), *voice.arpOctave, true));
            } else {
                auto parsed = key(one);
                if (!parsed) {
                    fail(voice.number, "'" + one + "' is not a note such as c5, f#4 or bb3");
                }
                keys.push_back(*parsed);
            }
        }
        heldNotes_.clear();
        for (int k : keys) {
            heldNotes_.push_back(score_.notes.size());
            addNote(beat, length, part.channel, k + voice.transpose, velocity);
        }
        // The tune keeps one key for each token, the first written of a chord, and leaves
        // arpeggios out.
        if (!voice.arpOctave && !keys.empty()) {
            tune.push_back(keys.front() + voice.transpose);
        }
        return length;
    }

    // The lower bound is 1 because MIDI takes a note-on of velocity 0 as a note-off. Notes are
    // stored voice by voice, not in order of time.
    void addNote(double beat, double length, int channel, int key, int velocity) {
        score_.notes.push_back(Note{beat, length, channel, key, std::clamp(velocity, 1, 127)});
    }

    // A section named twice in the form is played twice, each time at its own beat and with its
    // own entry in the score's sections.
    void playForm(int line) {
        double beat = 0;
        for (const std::string& name : score_.form) {
            auto found = std::find_if(sections_.begin(), sections_.end(),
                                      [&](const Section& section) { return section.name == name; });
            if (found == sections_.end()) {
                fail(line, "the form names an unknown section '" + name + "'");
            }
            // The longest of the chords and the lines sets the section's length, and the shorter
            // ones repeat to fill it.
            int sectionBars = static_cast<int>(found->chordBars.size());
            for (const Line& voice : found->lines) {
                sectionBars =
                    std::max(sectionBars, static_cast<int>(bars(voice.tokens, voice.first).size()));
            }
            SectionInfo info{found->name, sectionBars, found->chordNames, {}};
            for (const Line& voice : found->lines) {
                std::vector<int> tune;
                // Each voice starts afresh with quarters and nothing held, so neither a length nor
                // a "-" reaches over from the voice before.
                lastLength_ = 1;
                heldNotes_.clear();
                playLine(*found, voice, sectionBars, beat, tune);
                if (!tune.empty()) {
                    info.tunes.push_back(tune);
                }
            }
            score_.sections.push_back(info);
            beat += sectionBars * score_.beatsPerBar;
        }
        // Counted in whole bars, not up to the last note's end, so a loop comes round on the bar.
        score_.totalBeats = beat;
    }

    std::string name_;
    std::string_view text_;
    Score score_;
    std::vector<Section> sections_;
    double lastLength_ = 1;
    std::vector<std::size_t> heldNotes_;
    // Tells a line that starts with a bar line whether it carries on the chords or the last voice.
    bool lastWasChords_ = false;
};

} // namespace

Score parseScore(std::string_view name, std::string_view text) {
    return Reader(name, text).read();
}

} // namespace quenbrill::soundtrack
