// A developer's tool: the real game, headless, on a simulated clock of 30 frames a second.
//   playtest script < commands      one command a line, one line of JSON for each
//   playtest campaign --player P    a whole campaign played by touches, a line a battle

#include "driver/campaign.h"
#include "driver/driver.h"
#include "monkey/commands.h"

#include "platform/assets.h"
#include "platform/error.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <regex>
#include <string>

namespace {

// Hands the code back so that callers can return it directly. Wrong usage passes 2; failures while
// running keep the default of 1.
int fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "playtest: %s\n", message.c_str());
    return code;
}

// Runs until the input ends. A line for which the driver returns nothing prints nothing, and the
// flush after each answer lets a program at the other end of a pipe wait for it before sending the
// next command.
int script(playtest::Driver& driver) {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (auto answer = driver.run(line)) {
            std::cout << answer->dump() << '\n' << std::flush;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The game never plays aloud here; the silent driver still lets the mixer tell how long
    // each sound lasts.
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    CLI::App cli{"The real game, headless, on a simulated clock.", "playtest"};
    cli.require_subcommand(1);
    playtest::DriverOptions options;
    std::string size = "960x640";
    std::string flavour = "google";
    std::string data;
    cli.add_option("--seed", options.seed, "Seed of the game's chance")->capture_default_str();
    cli.add_option("--size", size, "Pretended screen in pixels, WxH")->capture_default_str();
    cli.add_option("--flavour", flavour, "The store the game is built for")
        ->check(CLI::IsMember({"google", "apple"}))
        ->capture_default_str();
    cli.add_option("--data", data, "The player's data (default: a fresh temporary folder)")
        ->type_name("DIR");
    cli.add_subcommand("script", "Read commands from standard input, answer each with JSON");
    std::string player = "steady";
    auto* campaign = cli.add_subcommand("campaign", "Play the whole campaign by touches");
    campaign->add_option("--player", player, "steady, idle, thrifty or maxed")
        ->check(CLI::IsMember({"steady", "idle", "thrifty", "maxed"}))
        ->capture_default_str();
    bool trace = false;
    campaign->add_flag("--trace", trace,
                       "Every placement, and the lanes every ten seconds, on stderr");
    // Lets the general options follow the subcommand too, as in "campaign --seed 3".
    campaign->fallthrough();
    // Must come before the parse, which only recognises what has been registered by then.
    playtest::ToolCommands tools(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // A call for help is itself a kind of ParseError in CLI11, so it has to be caught first;
        // otherwise --help would end as wrong usage with code 2.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return fail(std::string(e.what()) + " (see --help)", 2);
    }
    std::smatch m;
    // Two to five digits a side with no leading zero, so 10 to 99999: the conversions below can
    // neither fail nor overflow. The whole text must match, so "960x640px" is refused.
    static const std::regex pattern(R"(([1-9][0-9]{1,4})x([1-9][0-9]{1,4}))");
    if (!std::regex_match(size, m, pattern)) {
        return fail("--size wants WxH, such as 960x640, not '" + size + "'", 2);
    }
    options.width = std::stoi(m[1]);
    options.height = std::stoi(m[2]);
    options.compi = flavour == "apple" ? quenbrill::Compi::apple : quenbrill::Compi::google;
    options.data = data;

    try {
        options.assets = platform::findAssets(argv[0]);
        // The player's name is dereferenced without a test, which relies on the IsMember list
        // above holding only names that playerNamed knows.
        if (cli.got_subcommand("campaign")) {
            return playtest::campaign(
                {*playtest::playerNamed(player), options, trace ? &std::cerr : nullptr}, std::cout);
        }
        // An empty result means that no tool command was given, and control goes on to the script.
        // Tools therefore return before the driver below is built.
        if (auto code = tools.run(options)) {
            return *code;
        }
        playtest::Driver driver(options);
        if (cli.got_subcommand("script")) {
            return script(driver);
        }
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return 0;
}
