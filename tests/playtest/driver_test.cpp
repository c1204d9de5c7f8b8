/*
 * Feeds text commands to a `playtest::Driver` built on the game's assets and checks the JSON that
 * `run` hands back. That state line carries the clock, the scene, the balance, the bases' life,
 * the error count and the units, and gains a `refused` field when a command could not be carried
 * out. Most tests first wait 4000 ms so that the home scene is up and no screen change is under
 * way. Unit commands also need a level opened first. Where the JSON is not enough, the tests reach
 * the live objects through `stage()` and `shell()`.
 */
#include "driver/driver.h"

#include "shell/shell.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Only the saving test passes a folder, because it has to start a second driver on the same files.
playtest::DriverOptions options(fs::path data = {}) {
    playtest::DriverOptions o;
    o.assets = QUENBRILL_ASSETS_DIR;
    o.data = std::move(data);
    return o;
}

TEST(Driver, TheStateLineHasItsFieldsInOrderAndNoBattleOutsideOne) {
    playtest::Driver driver(options());
    auto j = *driver.run("wait 100");
    // The keys are gathered in iteration order, so the comparison also fails if the JSON type
    // sorts them: `adn` would then come before `ms`.
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"ms", "scene", "estado", "adn", "celulasMadre",
                                        "baseDefensa", "baseVirus", "errors", "texts", "units"}));
    // The first frame ran at start; 100 ms are three more frames.
    EXPECT_EQ(j["ms"], 133);
    EXPECT_TRUE(j["estado"].is_null());
    EXPECT_TRUE(j["adn"].is_null());
    EXPECT_TRUE(j["baseVirus"].is_null());
    EXPECT_TRUE(j["units"].empty());
    EXPECT_EQ(j["errors"], 0);
    // A comment or a blank line gives an empty result and not a state line, so callers must test
    // the result before using it.
    EXPECT_FALSE(driver.run("# a comment"));
    EXPECT_FALSE(driver.run("   "));
    // A frame lasts 1000/30 ms: the fifth ends at 166.7, shown as 167. The 1000 ms below are
    // thirty more frames, and 35 frames make 1166.7, shown as 1167.
    EXPECT_EQ((*driver.run("wait 0"))["ms"], 167); // at least one frame
    EXPECT_EQ((*driver.run("wait 1000"))["ms"], 1167);
}

TEST(Driver, CommandsThatCannotBeDoneAreRefusedAndChangeNothing) {
    playtest::Driver driver(options());
    driver.wait(4000);
    // The list mixes an unknown verb, absent or malformed arguments, unknown names and an
    // unwritable path. `spawn 2 V1` and `place 1 D1` are well formed and succeed in the battle
    // test below; here they fail because no level is open.
    const char* commands[] = {"fly 1 2",
                              "wait",
                              "tap 10",
                              "press Nowhere",
                              "open noSuchScene",
                              "set noSuchField 3",
                              "set estrellas x",
                              "spawn 2 V1",
                              "place 1 D1",
                              "life baseVirus 5",
                              "shot /no/such/folder/a.png"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        // Taken as a copy before the command runs, so that a change of scene would show in the
        // comparison.
        std::string scene = driver.stage().scenes.currentName();
        auto j = *driver.run(command);
        // This must stop the test on failure, since the lines below read the field as a string.
        ASSERT_TRUE(j.contains("refused"));
        EXPECT_FALSE(j["refused"].get<std::string>().empty());
        EXPECT_EQ(j.back(), j["refused"]); // the last field
        EXPECT_EQ(j["scene"], scene);
        EXPECT_EQ(j["errors"], 0);
    }
}

TEST(Driver, PressTapsTheFrontMostTextThatCanBeSeen) {
    playtest::Driver driver(options());
    driver.wait(4000); // home, with no screen change under way
    auto& stage = driver.stage();
    std::vector<std::string> hits;
    auto label = [&](engine::Group* parent, const std::string& text, float x, float y,
                     const std::string& who) {
        engine::TextOptions o;
        o.text = text;
        o.x = x;
        o.y = y;
        auto t = stage.display.newText(parent, o);
        // `who` is captured by value because the handler outlives this call. Counting only the
        // ended phase gives one entry per tap, though a tap also has a beginning.
        t->onTouch = [&hits, who](const engine::TouchEvent& e) {
            if (e.phase == engine::TouchPhase::ended) {
                hits.push_back(who);
            }
            return true;
        };
        return t;
    };
    // Both texts read the same but stand 200 apart, so the recorded name tells which one was
    // picked. The later child is the one in front.
    label(&stage.overlay(), "Go", 100, 100, "back");
    label(&stage.overlay(), "Go", 300, 100, "front");
    auto hidden = label(&stage.overlay(), "Gone", 200, 200, "hidden");
    hidden->isVisible = false;
    // A text scrolled out of its window can be neither seen nor touched.
    auto window = stage.display.newGroup(&stage.overlay());
    window->mask = engine::ClipMask{0, 0, 50, 50, {}};
    label(window.get(), "Away", 400, 300, "clipped");

    EXPECT_TRUE(driver.press("Go"));
    EXPECT_EQ(hits, std::vector<std::string>{"front"});
    EXPECT_FALSE(driver.press("Gone"));
    auto refused = driver.press("Away");
    // The result converts to false when the press was refused, and only then is there a reason to
    // dereference.
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.refused->find("not within"), std::string::npos);
    EXPECT_EQ(hits.size(), 1u);
}

TEST(Driver, CountsFailuresThatNoCodeCaught) {
    playtest::Driver driver(options());
    // The timer fires once, 10 ms into the 100 ms wait. The exception must end up in the count and
    // not escape through `run`.
    driver.stage().timer(driver.stage().overlay(), 10, 1, [] { throw std::runtime_error("boom"); });
    EXPECT_EQ((*driver.run("wait 100"))["errors"], 1);
}

TEST(Driver, SetSavesTheProgressAndTheBalance) {
    // `mkdtemp` replaces the X's in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "driver-XXXXXX").string();
    fs::path data(::mkdtemp(pattern.data()));
    {
        // The inner scope destroys this driver before the next one opens the folder, so the values
        // read there can only come from the saved files.
        playtest::Driver driver(options(data));
        driver.wait(4000);
        EXPECT_EQ((*driver.run("set celulasMadre 1234"))["celulasMadre"], 1234);
        EXPECT_FALSE(driver.run("set hastaQueDefensaDisponible 3")->contains("refused"));
    }
    {
        playtest::Driver again(options(data));
        again.wait(4000);
        EXPECT_EQ(again.shell().celulasMadre.valor, 1234);
        EXPECT_EQ(again.shell().global.hastaQueDefensaDisponible, 3);
    }
    fs::remove_all(data);
}

TEST(Driver, PutsUnitsOnTheFieldAndSetsTheBasesLife) {
    playtest::Driver driver(options());
    driver.wait(4000);
    ASSERT_FALSE(driver.run("open nivel1-1")->contains("refused"));
    auto spawned = *driver.run("spawn 2 V1");
    ASSERT_FALSE(spawned.contains("refused")) << spawned.dump();
    auto placed = *driver.run("place 1 D1");
    ASSERT_FALSE(placed.contains("refused")) << placed.dump();
    const auto& units = placed["units"];
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]["clase"], "V1");
    EXPECT_EQ(units[0]["linea"], 2);
    EXPECT_EQ(units[1]["clase"], "D1");
    // Units are listed in the order they were created, the virus first, and ids grow with it.
    EXPECT_LT(units[0]["id"], units[1]["id"]);
    for (const char* field : {"id", "clase", "linea", "x", "vida", "estado", "estadoAlterado"}) {
        EXPECT_TRUE(units[1].contains(field)) << field;
    }
    EXPECT_FALSE(placed["estado"].is_null());
    EXPECT_EQ((*driver.run("life baseVirus 10"))["baseVirus"], 10.0);
    // Lane 2 and kind V1 were accepted above, so each of these is refused for its one changed
    // argument.
    EXPECT_TRUE(driver.run("spawn 5 V1")->contains("refused"));
    EXPECT_TRUE(driver.run("spawn 1 V99")->contains("refused"));
}

TEST(Driver, ShotWritesTheScreen) {
    playtest::Driver driver(options());
    driver.wait(4000);
    // The process id keeps test runs going on at the same time from writing over each other's
    // picture.
    fs::path file =
        fs::temp_directory_path() / ("driver-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_FALSE(driver.run("shot " + file.string())->contains("refused"));
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 960);
    EXPECT_EQ(s->h, 640);

    // A part of the screen, drawn at its own size, as a JPEG: the same pixels as that part of
    // the whole shot, up to the JPEG's loss.
    fs::path part = file;
    part.replace_extension(".jpg");
    // The numbers are x, y, width and height in stage units, then the output size in pixels. The
    // screen has two pixels per unit, so 240 by 160 units come out unscaled at 480 by 320.
    ASSERT_FALSE(
        driver.run("shot " + part.string() + " 120 80 240 160 480 320")->contains("refused"));
    // The first two bytes, FF D8, open every JPEG. They are read raw because `IMG_Load` would also
    // accept another format under this name.
    std::ifstream in(part, std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    EXPECT_EQ(static_cast<unsigned char>(magic[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(magic[1]), 0xD8);
    SDL_Surface* loaded = IMG_Load(part.c_str());
    ASSERT_NE(loaded, nullptr);
    // Both pictures get the same four-byte layout, so they can be compared byte by byte.
    SDL_Surface* p = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    SDL_Surface* whole = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->w, 480);
    EXPECT_EQ(p->h, 320);
    double difference = 0;
    for (int y = 0; y < 320; ++y) {
        const auto* a = static_cast<const Uint8*>(p->pixels) + y * p->pitch;
        // Unit (120, 80) is pixel (240, 160) in the whole shot. Rows advance by `pitch`, which may
        // be wider than the pixels need.
        const auto* b =
            static_cast<const Uint8*>(whole->pixels) + (y + 160) * whole->pitch + 240 * 4;
        for (int x = 0; x < 480 * 4; ++x) {
            difference += std::abs(a[x] - b[x]);
        }
    }
    // The sum is spread over 480 * 320 * 4 = 614400 bytes, alpha included, and may average less
    // than 6 steps out of 255.
    EXPECT_LT(difference / (480 * 320 * 4), 6) << "mean difference per channel";
    // Here the part's width is 0.
    EXPECT_TRUE(driver.run("shot " + part.string() + " 0 0 0 10 5 5")->contains("refused"));
    SDL_FreeSurface(p);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(s);
    fs::remove(file);
    fs::remove(part);
}

} // namespace
