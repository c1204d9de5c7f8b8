// The game's executable: reads the command line, opens the window and runs the game in it.

#include "app/juego.h"
#include "platform/assets.h"
#include "platform/error.h"
#include "platform/window.h"
#include "screens/escena_home.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <random>
#include <regex>
#include <string>

namespace {

// The version the home screen shows, without its "Ver. ".
std::string version() {
    // The constant must hold a digit. "Ver. 1.2" would give "1.2", but with no digit find_first_of
    // returns npos and substr throws, outside the try blocks of main.
    std::string shown = quenbrill::EscenaHome::version;
    return shown.substr(shown.find_first_of("0123456789"));
}

// Hands the code back so that main can report and return in one statement: 2 for a bad command
// line, 1 for a failure while starting or running.
int fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "quenbrill: %s\n", message.c_str());
    return code;
}

std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    // Two to five digits a side with no leading zero, so the stoi calls below see at most 99999
    // and cannot overflow. regex_match wants the whole text, so "960x640 " is refused.
    static const std::regex pattern(R"(([1-9][0-9]{1,4})x([1-9][0-9]{1,4}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) {
        return std::nullopt;
    }
    int w = std::stoi(m[1]), h = std::stoi(m[2]);
    // The pattern alone would let 99x640 or 20000x640 through; the first is too narrow and the
    // second too wide.
    if (w < 120 || h < 80 || w > 16384 || h > 16384) {
        return std::nullopt;
    }
    return std::make_pair(w, h);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Quenbrill: hold the four lanes of the body against the viruses.", "quenbrill"};
    std::string size = "960x640";
    bool fullscreen = false;
    std::string data;
    cli.add_option("--size", size, "Window size in screen points, WxH")->capture_default_str();
    cli.add_flag("--fullscreen", fullscreen, "Fill the whole screen");
    cli.add_option("--data", data, "Keep the player's data in this folder")->type_name("DIR");
    cli.set_version_flag("--version", "quenbrill " + version());
    // Help and version requests are subclasses of ParseError, so they must be caught before it, or
    // asking for help would end as an error with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return fail(std::string(e.what()) + " (see --help)", 2);
    }
    auto dimensions = parseSize(size);
    if (!dimensions) {
        return fail("--size wants WxH, such as 960x640, not '" + size + "'", 2);
    }

    try {
        platform::WindowOptions options;
        options.width = dimensions->first;
        options.height = dimensions->second;
        options.fullscreen = fullscreen;
        options.data = data;
        options.assets = platform::findAssets(argc > 0 ? argv[0] : nullptr);
        // Every run plays differently.
        std::random_device device;
        // The device yields 32 bits a call, so two calls fill the seed. The first is widened
        // before the shift, since shifting a 32-bit value by 32 is undefined.
        options.seed = (std::uint64_t{device()} << 32) | device();
        platform::Window window(options);
        quenbrill::OpcionesJuego opciones;
        opciones.carpetaAssets = options.assets.string();
        opciones.semilla = *options.seed;
        // Built after the window whose stage it uses, and so destroyed before it.
        quenbrill::Juego juego(window.stage(), opciones);
        window.run();
    } catch (const platform::Error& e) {
        return fail(e.what());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return 0;
}
