#pragma once

// The real game, headless, on a simulated clock of exactly 30 frames a second: the game's own
// screens and battle driven by touches, the back key and a few shortcuts, with its state read
// back as one line of JSON.

#include "app/juego.h"
#include "engine/stage.h"
#include "platform/headless.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quenbrill {
class Shell;
class Modulo;
} // namespace quenbrill

namespace playtest {

using Json = nlohmann::ordered_json;

struct DriverOptions {
    std::uint64_t seed = 1;
    int width = 960, height = 640; // the pretended screen, in pixels
    quenbrill::Compi compi = quenbrill::Compi::google;
    std::filesystem::path assets;
    // The player's data (the save files lie in `data`/documents); empty for a fresh temporary
    // folder, removed at the end.
    std::filesystem::path data;
    std::string language = "en";
};

// What a command did: nothing to say, or why it could not be done.
struct Outcome {
    std::optional<std::string> refused;
    static Outcome ok() { return {}; }
    static Outcome refuse(std::string why) { return {std::move(why)}; }
    explicit operator bool() const { return !refused; }
};

class Driver {
public:
    static constexpr double msPerFrame = 1000.0 / 30.0;

    // Starts the game and runs its first frame.
    explicit Driver(DriverOptions options);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    platform::Headless& headless() { return *headless_; }
    engine::Stage& stage() { return headless_->stage(); }
    quenbrill::Juego& juego() { return *juego_; }
    quenbrill::Shell& shell();
    quenbrill::Modulo* modulo();

    // The game clock: frames run times 1000/30 ms, and any stalls.
    double ms() const { return static_cast<double>(frames_) * msPerFrame + late_; }
    long long frames() const { return frames_; }
    void frame();
    // One frame that comes `ms` late, as after a hitch of the device.
    void stall(double ms);
    // Runs `ms` worth of frames, at least one.
    void wait(double ms);
    // Runs frames until `done` holds or `limitMs` has passed; false when it never held.
    bool waitUntil(const std::function<bool()>& done, double limitMs);

    // A touch, one frame for each event.
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void tap(float x, float y);
    // Taps the middle of the front-most visible text equal to `what`, or of the front-most
    // visible picture with that path, sheet or name (an atlas frame's name).
    Outcome press(const std::string& what);
    // The back key, pressed and released.
    void back();
    // The application goes to the background and comes back.
    void suspend();
    // Writes the screen, or the part of it that `crop` names, as a JPEG for a ".jpg" name and a
    // PNG otherwise; after `hide words`, without any text that holds a letter (for pictures that
    // serve both languages), until `show words`.
    Outcome shot(const std::filesystem::path& file,
                 const std::optional<platform::Headless::Crop>& crop = {});
    // Changes to the scene, whether the player could reach it or not, and waits for it to show.
    Outcome open(const std::string& scene);
    // Sets a top-level number of the progress (or `celulasMadre`, the balance) and saves it.
    Outcome set(const std::string& field, long long value);
    // Sets the balance to `value` and the stars to `value` mod 91, and saves both as one unit,
    // as a purchase or a win does.
    Outcome saveBoth(long long value);
    // A virus (by code, 1 or "V1") or a defender at no cost (by kind, 3 or "D3") in a lane.
    Outcome spawn(int lane, const std::string& code);
    Outcome place(int lane, const std::string& kind);
    // The present life of "baseVirus" or "baseDefensa".
    Outcome life(const std::string& base, double value);

    // Unhandled failures so far: those the stage caught, and those a command threw.
    int errors() const;
    // The texts on show, back to front, an alert's included.
    std::vector<std::string> texts();
    // The state line: ms, scene, battle fields, errors, texts, units.
    Json state();
    // Runs one line of a script and answers with the state line (with "refused" when the
    // command could not be done). Nothing for a blank line or a comment.
    std::optional<Json> run(const std::string& line);

    // The front-most visible node the predicate accepts, or null.
    engine::Node* find(const std::function<bool(const engine::Node&)>& accept);

private:
    bool inBattle();
    Outcome guard(const std::function<Outcome()>& command);

    DriverOptions options_;
    std::unique_ptr<platform::Headless> headless_;
    std::unique_ptr<quenbrill::Juego> juego_;
    long long frames_ = 0;
    double late_ = 0;
    int thrown_ = 0;
    bool hideWords_ = false;
};

// The part of the screen where a node can be seen and touched: the visible area, cut by every
// clipping ancestor.
engine::Bounds visibleArea(const engine::Node& node, const engine::ScreenMetrics& screen);
bool overlaps(const engine::Bounds& a, const engine::Bounds& b);
// Whether a node and every one of its ancestors are shown.
bool onShow(const engine::Node& node);

} // namespace playtest
