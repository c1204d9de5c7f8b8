// The game started on damaged save files: every start must reach home with no failure and a
// balance of at least 0, and the save that follows must load back on the next start.

#include "monkey/common.h"
#include "monkey/last_words.h"
#include "monkey/monkey.h"
#include "shell/shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <system_error>

namespace playtest {

namespace fs = std::filesystem;

namespace {

// mutate draws positions 0 to 2 here, with those bounds written as plain numbers, so a fourth name
// would need them changed too.
const std::array<std::string, 3> saveFiles{"global.json", "cmglobal.json", "preferencias.json"};

// The three files as a game wrote them: a first run, and progress along the campaign.
struct SaveSet {
    // Keyed by the names in saveFiles. makeBaselines gives each set an entry for all three, which
    // the at() call in mutate relies on.
    std::map<std::string, std::string> files;
};

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps the bytes as
// they are, which the comparison with outside_ needs.
std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces whatever the file held. The stream closes on return, so the content has been handed
// over before the caller starts a game on it.
void writeWhole(const fs::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

// Every value of a JSON tree, as a pointer into it, objects and arrays included.
void everyValue(Json& j, std::vector<Json*>& out) {
    // The value itself goes in before its children, so the list has at least the root: {"a":[1,2]}
    // gives four pointers, to the object, the array, 1 and 2. They point into the tree, so adding
    // or erasing keys can leave them dangling.
    out.push_back(&j);
    if (j.is_object() || j.is_array()) {
        for (auto& child : j) {
            everyValue(child, out);
        }
    }
}

// Every object of the tree with at least one key.
std::vector<Json*> objectsOf(Json& j) {
    // Empty objects are left out because someKey must have a key to draw.
    std::vector<Json*> all, objects;
    everyValue(j, all);
    for (Json* v : all) {
        if (v->is_object() && !v->empty()) {
            objects.push_back(v);
        }
    }
    return objects;
}

// The object must have at least one key: with none, the range drawn from would be 0 to -1.
std::string someKey(const Json& object, Chance& chance) {
    auto it = object.begin();
    std::advance(it, chance.between(0, static_cast<long long>(object.size()) - 1));
    return it.key();
}

// A value that the dump writes as a mark, so that the text can be put in its place afterwards.
constexpr const char* mark = "\x01mutant\x01";

// The search is for the mark as dump writes it, escaped and with its quotes, so the whole string
// value gives way to the raw text. With NaN, {"a":"<mark>"} becomes {"a":NaN}. Text without the
// mark comes back unchanged.
std::string replaceMark(std::string text, const std::string& with) {
    const std::string quoted = Json(mark).dump();
    auto at = text.find(quoted);
    if (at != std::string::npos) {
        text.replace(at, quoted.size(), with);
    }
    return text;
}

// One way of damaging a file's text; `json` is its content parsed, when it parses.
struct Damage {
    // Shown in the failure line and used as the key of tally_.
    const char* name;
    // Takes the file's whole text and returns what to write in its place. Its draws come from the
    // Chance passed in, so the same state of it gives the same damage again.
    std::function<std::string(const std::string& text, Chance& chance)> apply;
};

// Kept as text, not as Json numbers, because several could not survive a parse and a dump: 01 and
// 0x10 are not JSON, and 1e999 does not fit a double. Others sit at the edges of integer types,
// such as 2147483648, one more than a signed 32-bit integer holds.
std::string oddNumber(Chance& chance) {
    static const std::vector<std::string> odd = {"-1",
                                                 "0",
                                                 "-0",
                                                 "2147483648",
                                                 "-2147483649",
                                                 "9223372036854775807",
                                                 "-9223372036854775808",
                                                 "18446744073709551615",
                                                 "123456789012345678901234567890",
                                                 "1e308",
                                                 "-1e308",
                                                 "1e999",
                                                 "0.5",
                                                 "-7.25",
                                                 "1e-320",
                                                 "3.0",
                                                 "1E2",
                                                 "NaN",
                                                 "Infinity",
                                                 "0x10",
                                                 "01",
                                                 "+5",
                                                 ".5",
                                                 "1.",
                                                 "--1"};
    return chance.pick(odd);
}

std::string oddValue(Chance& chance) {
    static const std::vector<std::string> odd = {
        "null", "true",    "false",         "\"\"",        "\"12\"",      "\"D1\"", "[]",
        "{}",   "[1,2,3]", "{\"valor\":5}", "\"\\u0000\"", "\"\\ud800\"", "\"M1\"", "[[[]]]"};
    return chance.pick(odd);
}

// Three sorts of damage share this list: those on raw text, those that change the parsed tree
// (structural), and those that put raw text in place of one value (marked). mutate draws from it
// by position, so adding or moving an entry changes what a given seed and mutant number produce.
std::vector<Damage> damages() {
    // Wraps a change to the tree as a change to the text. The returned function holds its own copy
    // of the change, because it outlives this call.
    auto structural = [](std::function<void(Json&, Chance&)> change) {
        return [change](const std::string& text, Chance& chance) -> std::string {
            Json j;
            try {
                j = Json::parse(text);
            } catch (const std::exception&) {
                // Text that does not parse, such as that of an empty file, has no tree to change
                // and goes back as it came.
                return text;
            }
            change(j, chance);
            // An indent of 2 spreads the text over lines and -1 keeps it on one, so the game meets
            // both layouts.
            return j.dump(chance.odds(0.5) ? 2 : -1);
        };
    };
    // Puts the mark in place of one value, dumps the tree, then swaps the mark for the wanted
    // text. The detour lets in text that no Json value can hold or that dump would throw on.
    auto marked = [](std::function<std::string(Chance&)> what) {
        return [what](const std::string& text, Chance& chance) -> std::string {
            Json j;
            try {
                j = Json::parse(text);
            } catch (const std::exception&) {
                return text;
            }
            // The root is among the candidates, so the whole content of the file may turn into the
            // odd text.
            std::vector<Json*> all;
            everyValue(j, all);
            Json* target = all[static_cast<std::size_t>(
                chance.between(0, static_cast<long long>(all.size()) - 1))];
            *target = mark;
            return replaceMark(j.dump(2), what(chance));
        };
    };
    return {
        {"bit flips",
         [](const std::string& text, Chance& chance) {
             std::string out = text;
             // An empty text has no position to draw.
             if (out.empty()) {
                 return out;
             }
             // Between one and eight flips, each on a byte and a bit drawn afresh. Flipping bit 1
             // of 'A' (0x41) gives 'C' (0x43); the same bit drawn twice returns to what it was.
             for (long long n = chance.between(1, 8); n > 0; --n) {
                 auto& c = out[static_cast<std::size_t>(
                     chance.between(0, static_cast<long long>(out.size()) - 1))];
                 c = static_cast<char>(static_cast<unsigned char>(c) ^
                                       (1u << chance.between(0, 7)));
             }
             return out;
         }},
        {"cut",
         [](const std::string& text, Chance& chance) {
             // The length kept runs from 0 to the full size, so both an empty file and an uncut
             // one can come out.
             return text.substr(0, static_cast<std::size_t>(
                                       chance.between(0, static_cast<long long>(text.size()))));
         }},
        {"empty", [](const std::string&, Chance&) { return std::string(); }},
        {"lost key", structural([](Json& j, Chance& chance) {
             for (long long n = chance.between(1, 3); n > 0; --n) {
                 // Found again each time: a key taken away may take objects with it.
                 auto objects = objectsOf(j);
                 if (objects.empty()) {
                     // Ends early once no key is left: {"a":1} loses its only key on the first
                     // round, whatever number was drawn.
                     break;
                 }
                 Json& o = *chance.pick(objects);
                 o.erase(someKey(o, chance));
             }
         })},
        {"doubled key",
         [](const std::string& text, Chance& chance) -> std::string {
             Json j;
             try {
                 // This parses for itself instead of going through structural, because a Json
                 // object cannot hold one key twice. The copy is stored under the mark, and only
                 // the dumped text gets the repeated name.
                 j = Json::parse(text);
             } catch (const std::exception&) {
                 return text;
             }
             auto objects = objectsOf(j);
             if (objects.empty()) {
                 return text;
             }
             Json& o = *chance.pick(objects);
             const std::string key = someKey(o, chance);
             // The second copy comes after the first, with another value or the same.
             Json other = o[key];
             if (chance.odds(0.5)) {
                 // A value that the parser here takes; a lone surrogate goes in as text elsewhere.
                 other = Json::parse(oddValue(chance), nullptr, false);
                 // With exceptions turned off, a failed parse gives a discarded value, which must
                 // not be stored in the tree; null stands in for it.
                 if (other.is_discarded()) {
                     other = nullptr;
                 }
             }
             o[mark] = other;
             std::string out = j.dump(2);
             const std::string quoted = Json(mark).dump();
             auto at = out.find(quoted);
             if (at != std::string::npos) {
                 // The key is dumped as well, so it carries its quotes and escapes. A key "valor"
                 // then appears twice in the same object.
                 out.replace(at, quoted.size(), Json(key).dump());
             }
             return out;
         }},
        {"mistyped key", structural([](Json& j, Chance& chance) {
             auto objects = objectsOf(j);
             if (objects.empty()) {
                 return;
             }
             Json& o = *chance.pick(objects);
             const std::string key = someKey(o, chance);
             std::string typo = key;
             if (!typo.empty()) {
                 // One character becomes its capital or a random small letter, so "valor" may turn
                 // into "Valor" or "vaqor".
                 auto& c = typo[static_cast<std::size_t>(
                     chance.between(0, static_cast<long long>(typo.size()) - 1))];
                 c = chance.odds(0.5)
                         ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                         : static_cast<char>('a' + chance.between(0, 25));
             }
             // The draw can leave the key as it was, as when the 1 of "D1" is put in capitals. The
             // underscore makes sure that the name differs, and also gives an empty key a new one.
             if (typo == key) {
                 typo += "_";
             }
             // The value is copied before the old key goes. If the object already has a key with
             // the new name, that key's value is overwritten.
             o[typo] = o[key];
             o.erase(key);
         })},
        {"odd number", marked(oddNumber)},
        {"odd value", marked(oddValue)},
        {"deep nesting", marked([](Chance& chance) {
             // The nesting is built as text and put in after the dump, so no tree of that depth is
             // ever made on this side.
             const auto depth = static_cast<std::size_t>(
                 chance.pick(std::vector<long long>{63, 64, 65, 200, 10'000, 200'000}));
             // Arrays close around nothing: a depth of 3 gives [[[]]].
             if (chance.odds(0.5)) {
                 return std::string(depth, '[') + std::string(depth, ']');
             }
             std::string open, close;
             // Objects close around a 1: a depth of 2 gives {"a":{"a":1}}.
             for (std::size_t i = 0; i < depth; ++i) {
                 open += "{\"a\":";
                 close += "}";
             }
             return open + "1" + close;
         })},
        {"not UTF-8", marked([](Chance& chance) {
             // Each entry brings its own quotes, so it stands where a string would. These bytes
             // must go in after the dump, which throws on strings that are not valid UTF-8.
             static const std::vector<std::string> bad = {"\"\xff\xfe\"", "\"\xc3\"",
                                                          "\"abc\xed\xa0\x80\"", "\"\xc0\xaf\"",
                                                          "\"\xf8\x88\x80\x80\x80\""};
             return chance.pick(bad);
         })},
        {"over 1 MB",
         [](const std::string& text, Chance& chance) {
             // Between 1,048,576 and 3,145,728 bytes are added, so the result passes 1 MB however
             // short the text was.
             const auto size = static_cast<std::size_t>(chance.between(1 << 20, 3 << 20));
             // Trailing spaces are allowed in JSON, so this variant changes the size of a valid
             // file and not its meaning.
             if (chance.odds(0.5)) {
                 return text + std::string(size, ' ');
             }
             std::string padded = text;
             // A long string goes in just before the last brace: {"valor":5} becomes
             // {"valor":5,"relleno":"xxx..."}, still valid JSON. Without a brace, the x's simply
             // follow the text.
             auto brace = padded.rfind('}');
             if (brace == std::string::npos) {
                 return text + std::string(size, 'x');
             }
             padded.insert(brace, ",\"relleno\":\"" + std::string(size, 'x') + "\"");
             return padded;
         }},
        {"not JSON",
         [](const std::string&, Chance& chance) {
             // The file's own text is dropped. Some entries are valid JSON of the wrong shape,
             // such as 42 or [], and others do not parse, such as a lone brace.
             static const std::vector<std::string> junk = {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR",
                                                           "null",
                                                           "[]",
                                                           "42",
                                                           "\"texto\"",
                                                           "true",
                                                           "{",
                                                           "}",
                                                           "{\"valor\":}",
                                                           "\xef\xbb\xbf{}",
                                                           "{\"a\":1}{\"a\":2}",
                                                           "/* */{}"};
             return chance.pick(junk);
         }},
    };
}

// How the files of a folder stand in for each other: kinds of damage to the entry itself.
enum class Entry { missing, linkElsewhere, linkDangling, linkToFolder, folder, pipe, otherFile };

// Builds the baselines once, then for each mutant damages a fresh copy, starts the game on it,
// saves, and starts again on what was saved. A mutant's draws depend on the seed and its number,
// not on the mutants before it, which is what lets one be replayed alone. The first failure ends
// the run.
class Mutants {
public:
    Mutants(const DriverOptions& options, int first)
        : base_(options), first_(first), damages_(damages()) {}
    int run(int count);

private:
    [[noreturn]] void fail(const std::string& what);
    void makeBaselines();
    std::string mutate(const fs::path& documents, Chance& chance);
    std::unique_ptr<Driver> start(const fs::path& data, std::uint64_t seed);
    std::optional<std::string> checkStart(Driver& game, const std::string& when);

    // Copied for every game; start replaces the data folder and the seed. Its own seed feeds the
    // draws of baselines and damage, not the games directly.
    DriverOptions base_;
    int first_;
    std::vector<Damage> damages_;
    // Four sets, filled by makeBaselines before the first mutant: the first run, then three with
    // progress.
    std::vector<SaveSet> baselines_;
    // Shared by all mutants of the run and kept apart from their data folders, so a write through
    // a link can be noticed here.
    ScratchFolder elsewhere_{"quenbrill-elsewhere"};
    std::string outside_; // what the file that links point at holds
    // Stays 0 while the baselines are made, then holds the number of the mutant at work. The
    // failure texts read it.
    int current_ = 0;
    std::string description_;
    // Counts damaged files, not mutants: one mutant with three files hit adds three.
    std::map<std::string, long long> tally_;
    int errors_ = 0; // unhandled failures of every game started
};

// Not derived from std::exception, so run can tell a failed check, which carries its replay
// command, from anything else that was thrown.
struct Failure {
    std::string what;
};

// Does not return: the text travels in a Failure up to run, which stops there. The command it
// gives repeats the seed and starts at this mutant with a count of 1.
void Mutants::fail(const std::string& what) {
    std::ostringstream line;
    line << "mutant " << current_ << " (" << description_ << "): " << what
         << "; replay: playtest mutants --seed " << base_.seed << " --first " << current_
         << " --count 1";
    // Only apple needs naming, because google is the tool's default flavour.
    if (base_.compi == quenbrill::Compi::apple) {
        line << " --flavour apple";
    }
    throw Failure{line.str()};
}

// Works on a copy, so base_.seed keeps its value for the draws and the replay command.
std::unique_ptr<Driver> Mutants::start(const fs::path& data, std::uint64_t seed) {
    DriverOptions options = base_;
    options.data = data;
    options.seed = seed;
    return std::make_unique<Driver>(options);
}

void Mutants::makeBaselines() {
    // Derived from the seed alone, so a replay with another --first still draws the baselines in
    // the same way.
    Chance chance(base_.seed * 104729 + 3);
    for (int i = 0; i < 4; ++i) {
        ScratchFolder folder("quenbrill-baseline");
        auto game = start(folder.path(), static_cast<std::uint64_t>(i + 1));
        // Thrown as an ordinary exception and not through fail, because no mutant is at work yet
        // and there is none to replay.
        if (!waitForHome(*game, 15000)) {
            throw std::runtime_error("the game did not reach home on fresh files");
        }
        auto& shell = game->shell();
        if (i == 0) {
            // The first run's records, as the game writes them before any progress.
            shell.guardarPreferencias();
            shell.guardarGlobal();
            shell.guardarCMGlobal();
        } else if (!enrichProgress(shell, chance)) {
            throw std::runtime_error("the baseline progress could not be saved");
        }
        // The game is destroyed before its files are read, so none is taken while it is still
        // running on them.
        game.reset();
        SaveSet set;
        for (const auto& name : saveFiles) {
            set.files[name] = readWhole(documentsOf(folder.path()) / name);
        }
        baselines_.push_back(std::move(set));
    }
    // A file outside the documents folder for the links to point at.
    outside_ = baselines_.back().files["global.json"];
    // The links lead to a real record, the global.json of the last baseline, so following one
    // gives content the game itself wrote.
    writeWhole(elsewhere_.path() / "outside.json", outside_);
    fs::create_directories(elsewhere_.path() / "folder");
}

// Writes a save set into the folder and damages one to three of its files; says how.
std::string Mutants::mutate(const fs::path& documents, Chance& chance) {
    // No game has run in this folder yet, so the documents folder has to be made here.
    fs::create_directories(documents);
    // All three files are written first, so those not hit below stay as one consistent set.
    const SaveSet& set = chance.pick(baselines_);
    for (const auto& [name, text] : set.files) {
        writeWhole(documents / name, text);
    }
    std::string how;
    // Seven mutants in ten have one damaged file; the rest have two or three.
    const long long hits = chance.odds(0.7) ? 1 : chance.between(2, 3);
    std::vector<std::string> names(saveFiles.begin(), saveFiles.end());
    for (long long h = 0; h < hits; ++h) {
        // Each file is damaged once at most: a pipe put in its place is not read again here.
        const auto at = static_cast<std::size_t>(chance.between(h, 2));
        // A partial shuffle: position h takes a name drawn from those at h and after. If the first
        // draw is 2, preferencias.json moves to the front, and the next draw, from 1 to 2, cannot
        // reach it again.
        std::swap(names[static_cast<std::size_t>(h)], names[at]);
        const std::string name = names[static_cast<std::size_t>(h)];
        const fs::path file = documents / name;
        std::string kind;
        std::error_code ec;
        // Three hits in four change the content; the others replace the directory entry itself.
        if (chance.odds(0.75)) {
            const Damage& d = chance.pick(damages_);
            const std::string before = readWhole(file);
            writeWhole(file, d.apply(before, chance));
            kind = d.name;
        } else {
            // The bounds cover the seven values of Entry, so a new one needs a wider range as well
            // as a case.
            const auto entry = static_cast<Entry>(chance.between(0, 6));
            // The name must be free first, since neither a link nor a pipe can be created over an
            // existing entry. Errors land in ec, so they do not stop the run.
            fs::remove(file, ec);
            switch (entry) {
            case Entry::missing:
                kind = "missing";
                break;
            case Entry::linkElsewhere:
                kind = "a link to a file elsewhere";
                fs::create_symlink(elsewhere_.path() / "outside.json", file, ec);
                break;
            case Entry::linkDangling:
                kind = "a link to nothing";
                fs::create_symlink(elsewhere_.path() / "nothing-here", file, ec);
                break;
            case Entry::linkToFolder:
                kind = "a link to a folder";
                fs::create_symlink(elsewhere_.path() / "folder", file, ec);
                break;
            case Entry::folder:
                kind = "a folder";
                // The inner folder keeps this one from being empty, so a plain remove of it fails.
                fs::create_directories(file / "inner", ec);
                break;
            case Entry::pipe:
                kind = "a named pipe";
                ::mkfifo(file.c_str(), 0600);
                break;
            case Entry::otherFile: {
                kind = "another file's content";
                // The name and the baseline are drawn separately, so this can also be the same
                // record from another stage of progress.
                const std::string other = saveFiles[static_cast<std::size_t>(chance.between(0, 2))];
                writeWhole(file, chance.pick(baselines_).files.at(other));
                break;
            }
            }
        }
        ++tally_[kind];
        // Two hits read like "cut in global.json, a folder in preferencias.json".
        how += (how.empty() ? "" : ", ") + kind + " in " + name;
    }
    return how;
}

// Gives nothing when the start is good, or else a sentence that opens with `when`. Reaching home
// comes first, because the balance means little before that.
std::optional<std::string> Mutants::checkStart(Driver& game, const std::string& when) {
    if (!waitForHome(game, 15000)) {
        return when + " did not reach home within 15 s; it stands at " + whereAbouts(game);
    }
    if (game.errors() > 0) {
        // Added here only on the way to a failure; run adds the count itself when the checks pass,
        // so the same errors are not counted twice.
        errors_ += game.errors();
        return when + " met an unhandled failure: " + latestFailure(game);
    }
    // A balance of 0 passes.
    if (game.shell().celulasMadre.valor < 0) {
        return when + " has a negative balance " + std::to_string(game.shell().celulasMadre.valor);
    }
    return std::nullopt;
}

int Mutants::run(int count) {
    // The lambda captures this, so its text is made from current_ and description_ as they stand
    // when it is called, not as they are now.
    LastWords lastWords([this] {
        return "the run stopped at mutant " + std::to_string(current_) + " (" + description_ +
               "); replay: playtest mutants --seed " + std::to_string(base_.seed) + " --first " +
               std::to_string(current_) + " --count 1";
    });
    std::string failure;
    int done = 0;
    // The baselines are made inside the try as well, so a failure there still ends in the table
    // and the JSON line.
    try {
        makeBaselines();
        // The counter is a member so that fail and the last words can name the mutant. A count of
        // 0 makes only the baselines and the summary.
        for (current_ = first_; current_ < first_ + count; ++current_) {
            // Mixes the seed with the number: seed 2 and mutant 5 give 2,000,011, whether the run
            // began at 0 or at 5.
            Chance chance(base_.seed * 1'000'003ULL + static_cast<std::uint64_t>(current_));
            ScratchFolder folder("quenbrill-mutant");
            const fs::path documents = documentsOf(folder.path());
            description_ = mutate(documents, chance);

            // Gives the game a seed from 1 to 1000, drawn after the damage. The order matters: an
            // extra draw before this one would change the game that a replay starts.
            auto game = start(folder.path(), chance.next() % 1000 + 1);
            if (auto why = checkStart(*game, "the start")) {
                fail(*why);
            }
            // The game's next save, of every record, as a purchase and a change of the options
            // would make it.
            auto& shell = game->shell();
            shell.guardarPreferencias();
            if (!shell.guardarGlobal() || !shell.guardarCMGlobal()) {
                fail("its next save could not be written");
            }
            // Read from the disk and not from the running game, so it is what the next start has
            // to load.
            const SavedFiles saved = readSaved(documents);
            if (!saved.progress || !saved.balance || !saved.preferences) {
                fail("its next save left a record unreadable");
            }
            // Taken before the reset, since the count goes away with the game. It includes
            // failures met during the saves.
            errors_ += game->errors();
            game.reset();
            // Files with ".damaged" in their name are counted between the two starts. The first
            // start may leave some, as it was given damaged files; the second reads a proper save
            // and must not add to them.
            std::size_t setAside = 0;
            std::error_code ec;
            for (fs::directory_iterator it(documents, ec), end; !ec && it != end;
                 it.increment(ec)) {
                setAside += it->path().filename().string().find(".damaged") != std::string::npos;
            }
            auto again = start(folder.path(), chance.next() % 1000 + 1);
            if (auto why = checkStart(*again, "the start after its save")) {
                fail(*why);
            }
            if (auto differences = loadedDifferently(saved, *again)) {
                fail("its next save did not load back: " + *differences);
            }
            std::size_t setAsideAfter = 0;
            for (fs::directory_iterator it(documents, ec), end; !ec && it != end;
                 it.increment(ec)) {
                setAsideAfter +=
                    it->path().filename().string().find(".damaged") != std::string::npos;
            }
            // One such file before and one after passes; one before and two after means that the
            // save just written was rejected.
            if (setAsideAfter != setAside) {
                fail("its next save was found damaged on the start after it");
            }
            errors_ += again->errors();
            // Checked after every mutant, with or without a link, because the folder is shared and
            // a change would carry over to those that follow.
            if (readWhole(elsewhere_.path() / "outside.json") != outside_ ||
                !fs::is_directory(elsewhere_.path() / "folder")) {
                fail("a link in a save file's place led the game to change what it points at");
            }
            // Reached only when every check has passed, so a failing mutant is not counted.
            ++done;
        }
    } catch (const Failure& f) {
        failure = f.what;
    } catch (const std::exception& e) {
        // Takes what was thrown outside the checks, such as an error from makeBaselines, when the
        // description is still empty.
        failure = "mutant " + std::to_string(current_) + " (" + description_ +
                  "): the run threw: " + e.what();
    }
    std::printf("%-28s %8s\n", "damage", "files");
    for (const auto& [kind, times] : tally_) {
        std::printf("%-28s %8lld\n", kind.c_str(), times);
    }
    // After a full run current_ is one past the last mutant; after a failure it is still on the
    // failing one, which needs the extra 1. From 10, a failure at 12 gives 3 started and 2 passed.
    std::printf("\nmutants started %d, passed %d\n", current_ - first_ + (failure.empty() ? 0 : 1),
                done);
    Json summary;
    summary["mutants"] = done;
    summary["seed"] = base_.seed;
    summary["flavour"] = base_.compi == quenbrill::Compi::apple ? "apple" : "google";
    summary["errors"] = errors_;
    // Null marks a run that passed.
    summary["failure"] = failure.empty() ? Json(nullptr) : Json(failure);
    std::printf("%s\n", summary.dump().c_str());
    // Puts the table and the JSON out before the line on stderr, even when stdout is a buffered
    // pipe.
    std::fflush(stdout);
    if (!failure.empty()) {
        std::fprintf(stderr, "mutants: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int mutants(const DriverOptions& options, int count, int first) {
    Mutants m(options, first);
    return m.run(count);
}

} // namespace playtest
