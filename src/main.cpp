// The game's executable: reads the command line, opens the window and runs the game in it.

#include "platform/assets.h"
#include "platform/error.h"
#include "platform/window.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <random>
#include <regex>
#include <string>

#if __has_include("app/juego.h")
#include "app/juego.h"
#define QUENBRILL_HAS_JUEGO 1
#else
#include "engine/stage.h"
#endif

namespace {

constexpr const char* version = "1.0.0";

int fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "quenbrill: %s\n", message.c_str());
    return code;
}

std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    static const std::regex pattern(R"(([1-9][0-9]{1,4})x([1-9][0-9]{1,4}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) {
        return std::nullopt;
    }
    int w = std::stoi(m[1]), h = std::stoi(m[2]);
    if (w < 120 || h < 80 || w > 16384 || h > 16384) {
        return std::nullopt;
    }
    return std::make_pair(w, h);
}

#ifndef QUENBRILL_HAS_JUEGO
// A plain screen shown until the game itself is built into the executable: a backdrop, a panel
// that changes colour when tapped, and a line of text. The back key leaves.
class Placeholder : public engine::Scene {
public:
    explicit Placeholder(engine::Stage& stage) : stage_(stage) {}
    void create(const engine::SceneParams&) override {
        const auto& s = stage_.screen();
        auto back = stage_.display.newRect(&view(), s.centerX(), s.centerY(), s.actualWidth,
                                           s.actualHeight);
        back->color = {18, 40, 64, 255};
        back->gradientBottom = engine::Color{6, 14, 24, 255};
        auto panel = stage_.display.newRoundedRect(&view(), 240, 190, 200, 80, 12);
        panel->color = {200, 30, 40, 255};
        panel->strokeColor = {120, 230, 120, 255};
        panel->strokeWidth = 3;
        panel->onTap = [panel](const engine::TapEvent&) {
            panel->color = panel->color == engine::Color{200, 30, 40, 255}
                               ? engine::Color{30, 160, 60, 255}
                               : engine::Color{200, 30, 40, 255};
            return true;
        };
        engine::TextOptions title;
        title.text = "Quenbrill";
        title.x = 240;
        title.y = 90;
        title.fontSize = 40;
        stage_.display.newEmbossedText(&view(), title);
        stage_.onKey(*this, [this](const engine::KeyEvent& e) {
            if (e.key == engine::Key::back && e.phase == engine::KeyPhase::up) {
                stage_.system().quit();
            }
            return true;
        });
    }

private:
    engine::Stage& stage_;
};
#endif

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Quenbrill: hold the four lanes of the body against the viruses.", "quenbrill"};
    std::string size = "960x640";
    bool fullscreen = false;
    std::string data;
    cli.add_option("--size", size, "Window size in screen points, WxH")->capture_default_str();
    cli.add_flag("--fullscreen", fullscreen, "Fill the whole screen");
    cli.add_option("--data", data, "Keep the player's data in this folder")->type_name("DIR");
    cli.set_version_flag("--version", std::string("quenbrill ") + version);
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
        options.seed = (std::uint64_t{device()} << 32) | device();
        platform::Window window(options);
#ifdef QUENBRILL_HAS_JUEGO
        quenbrill::OpcionesJuego opciones;
        opciones.carpetaAssets = options.assets.string();
        opciones.semilla = *options.seed;
        quenbrill::Juego juego(window.stage(), opciones);
#else
        window.stage().scenes.add(
            "placeholder", [&window] { return std::make_unique<Placeholder>(window.stage()); });
        window.stage().scenes.gotoScene("placeholder", engine::Transition::none);
#endif
        window.run();
    } catch (const platform::Error& e) {
        return fail(e.what());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return 0;
}
