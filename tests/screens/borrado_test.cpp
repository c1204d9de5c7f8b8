// Erasing all progress: through the options screen on the real documents folder, and with a
// save file that cannot be removed.

#include "screens/partida.h"

#include "engine/json_file.h"
#include "screens/borrado.h"
#include "shell/traducciones.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

using namespace quenbrill;
using engine::Json;
namespace fs = std::filesystem;

namespace {

// Reads the saved file and not the shell's memory, so a test sees what a new start would find.
Json archivo(prueba::Partida& partida, const std::string& nombre) {
    return engine::readJson(partida.stage().storage(), nombre).value;
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// step. It bypasses the game's storage, which lets tests plant files the game never wrote.
void escribir(const fs::path& ruta, const std::string& contenido) {
    std::ofstream(ruta) << contenido;
}

// A documents folder in memory in which some files cannot be removed.
class Documentos : public engine::Storage {
public:
    std::map<std::string, std::string> archivos;
    std::set<std::string> fijos; // removing these fails

    std::string documentsPath() const override { return {}; }
    engine::ReadResult read(const std::string& nombre) override {
        auto it = archivos.find(nombre);
        if (it == archivos.end())
            return {engine::ReadStatus::missing, {}};
        return {engine::ReadStatus::ok, it->second};
    }
    // Fixed names can still be written: `fijos` only blocks removal. The erasing test depends on
    // this, because a file that stays has to be overwritten.
    bool write(const std::string& nombre, std::string_view contenido) override {
        archivos[nombre] = std::string(contenido);
        return true;
    }
    bool remove(const std::string& nombre) override {
        // The fixed name is tested first, so its entry is never erased. A name that is not held
        // also gives false, since `erase` then returns 0.
        return !fijos.count(nombre) && archivos.erase(nombre) > 0;
    }
    bool rename(const std::string& de, const std::string& a) override {
        auto it = archivos.find(de);
        if (it == archivos.end())
            return false;
        // Adding an entry to a `std::map` leaves `it` valid, so the old entry can be erased
        // afterwards. An existing target is replaced.
        archivos[a] = it->second;
        archivos.erase(it);
        return true;
    }
    std::vector<std::string> list() override {
        // The names are copied out, so a caller can remove files while it walks the list.
        std::vector<std::string> nombres;
        for (const auto& [nombre, contenido] : archivos)
            nombres.push_back(nombre);
        return nombres;
    }
};

// Nothing sounds, but loading, playing and looking for a channel answer with fixed non-zero
// numbers, as if they had worked.
struct Silencio : engine::Audio {
    engine::SoundId load(const std::string&) override { return 1; }
    void reserveChannels(int) override {}
    int play(engine::SoundId, const engine::PlayOptions&) override { return 2; }
    void stop(int) override {}
    void fadeOut(int, double) override {}
    void setVolume(int, float) override {}
    float volume(int) const override { return 1; }
    bool isPlaying(int) const override { return false; }
    int findFreeChannel() const override { return 3; }
};
// Text is measured by a plain rule, without fonts: half the size per byte and 1.2 times the size
// per line. Four bytes at size 20 are 40 wide and 24 high. An accented letter in UTF-8 counts as
// two.
struct Letras : engine::TextMeasurer {
    float advance(const std::string&, float size, std::string_view t) override {
        return 0.5f * size * static_cast<float>(t.size());
    }
    float lineHeight(const std::string&, float size) override { return 1.2f * size; }
};
struct SinImagenes : engine::AssetInfo {
    std::optional<engine::Size> imageSize(const std::string&) override { return std::nullopt; }
};
struct Aparato : engine::System {
    std::string deviceId() override { return "aparato-1"; }
    std::string language() override { return "en"; }
    bool openUrl(const std::string&) override { return false; }
    void quit() override {}
};

} // namespace

TEST(Borrado, ASaveFileThatCannotBeRemovedDoesNotBringTheProgressBack) {
    Documentos documentos;
    Silencio audio;
    Letras letras;
    SinImagenes imagenes;
    Aparato aparato;
    // The services are declared before the stage and the shell, so they are destroyed after them.
    engine::Stage stage(engine::Services{letras, imagenes, audio, documentos, aparato},
                        engine::ScreenMetrics{});
    Shell shell(stage, Compi::google, Ajustes{});
    // Loading comes before the assignments below; the other way round it would replace them.
    shell.cargarPreferencias();
    shell.cargarGlobal();
    shell.global.estrellas = 40;
    shell.global.vioTutorial = true;
    shell.global.publicidad = false;
    shell.celulasMadre.valor = 5000;
    // The progress and the balance are saved separately, and both saves are needed for both files
    // to exist.
    shell.guardarGlobal();
    shell.guardarCMGlobal();

    for (const auto& fijo : {std::string("global.json"), std::string("cmglobal.json")}) {
        SCOPED_TRACE(fijo);
        // Assigning replaces the whole set, so the file held in the first round can be removed in
        // the second.
        documentos.fijos = {fijo};
        // A fresh stream for each round keeps the first round's messages from satisfying the
        // second round's checks.
        std::ostringstream consola;
        borrarTodoElProgreso(shell, consola);
        EXPECT_NE(consola.str().find("Error removing file: " + fijo + ": "), std::string::npos)
            << consola.str();
        EXPECT_NE(consola.str().find(" removed\n"), std::string::npos) << "the others went";

        // Whatever survived was written over with first-run values; a new start reads those.
        shell.cargarGlobal();
        shell.cargarCMGlobal();
        EXPECT_EQ(shell.global.estrellas, 0);
        EXPECT_FALSE(shell.global.vioTutorial);
        EXPECT_FALSE(shell.global.publicidad) << "the adverts flag is kept";
        EXPECT_EQ(shell.celulasMadre.valor, 0);

        // Puts progress back for the next round, which would otherwise start with nothing to
        // erase. `vioTutorial` is not set again, so the first round is the one that sees it change
        // from true to false.
        shell.global.estrellas = 40;
        shell.celulasMadre.valor = 5000;
        shell.guardarGlobal();
        shell.guardarCMGlobal();
    }
}

TEST(Borrado, ErasingFromTheOptionsScreenKeepsThePreferencesAndTouchesNothingOutside) {
    // Stands beside the game's folder, not in it, as the target of the link made below.
    const fs::path afuera =
        fs::temp_directory_path() / ("quenbrill-afuera-" + std::to_string(::getpid()));
    fs::create_directories(afuera);
    escribir(afuera / "ajeno.txt", "not the game's");

    prueba::Partida partida;
    auto& shell = partida.shell();
    shell.global.estrellas = 40;
    shell.global.publicidad = false;
    shell.guardarGlobal();
    partida.ponerCelulas(5000);
    shell.preferencias.idioma = "es";
    shell.preferencias.musica = false;
    shell.guardarPreferencias();

    const fs::path documentos = partida.stage().storage().documentsPath();
    // Three kinds of entry go in: a plain file, a folder with a file inside and a link leading
    // out. Each has its own expectation after the erasing.
    escribir(documentos / "otro.txt", "x");
    fs::create_directories(documentos / "carpeta");
    escribir(documentos / "carpeta" / "dentro.txt", "y");
    fs::create_symlink(afuera / "ajeno.txt", documentos / "enlace");

    partida.abrir("escenaOpciones", {{"anterior", "escenaHome"}});
    ASSERT_TRUE(partida.pulsar(texto("borrarTodo", "es")));
    // Sent with no wait after the press. The flag checked 200 ms later is still set, which shows
    // that this call did not cancel the question.
    partida.atras(); // during the opening: nothing
    partida.esperar(200);
    EXPECT_TRUE(shell.banderas.estadoMostrandoMensajeBorrar);
    partida.atras(); // once open: cancels
    partida.esperar(200);
    EXPECT_FALSE(shell.banderas.estadoMostrandoMensajeBorrar);
    EXPECT_EQ(partida.escena(), "escenaOpciones");
    // Read from the file, so cancelling is shown to leave the saved progress alone and not just
    // the screen.
    EXPECT_EQ(archivo(partida, "global.json").at("estrellas"), 40);

    ASSERT_TRUE(partida.pulsar(texto("borrarTodo", "es")));
    partida.esperar(200);
    ASSERT_TRUE(partida.pulsar(texto("Aceptar", "es")));
    ASSERT_TRUE(partida.llegarA("escenaHome"));
    partida.esperar(200);

    // These values are first-run ones except `publicidad`, which was saved as false above and has
    // to survive.
    const Json global = archivo(partida, "global.json");
    EXPECT_EQ(global.at("estrellas"), 0);
    EXPECT_EQ(global.at("vioTutorial"), false);
    EXPECT_EQ(global.at("primeraVez"), true);
    EXPECT_EQ(global.at("publicidad"), false);
    EXPECT_EQ(archivo(partida, "cmglobal.json").at("valor"), 0);
    const Json preferencias = archivo(partida, "preferencias.json");
    // The preferences lie in a file of their own, which the erasing must spare.
    EXPECT_EQ(preferencias.at("idioma"), "es");
    EXPECT_EQ(preferencias.at("musica"), false);
    EXPECT_TRUE(partida.texto("Jugar")) << "home stays Spanish";

    // The game never wrote this file, so the erasing goes by what the folder holds and not by a
    // list of its own saves.
    EXPECT_FALSE(fs::exists(documentos / "otro.txt"));
    EXPECT_TRUE(fs::exists(afuera / "ajeno.txt")) << "a link is never followed out of the folder";
    EXPECT_TRUE(fs::exists(documentos / "carpeta" / "dentro.txt")) << "folders stay";
    EXPECT_FALSE(shell.banderas.estadoMostrandoMensajeBorrar);
    EXPECT_EQ(partida.stage().failures(), 0);

    // The world choice offers the tutorial again.
    ASSERT_TRUE(partida.pulsar("Jugar"));
    ASSERT_TRUE(partida.llegarA("escenaLevels"));
    EXPECT_TRUE(shell.banderas.estadoMostrandoMensajeTutorial);
    fs::remove_all(afuera);
}
