// The saved records on real files in a temporary folder: a save of both files that the end of
// the game cuts at any step, files set aside in turn, numbers at their top, and the analytics log
// after a line cut short.

#include "shell/entorno_prueba.h"

#include "platform/storage.h"
#include "screens/borrado.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include <unistd.h>

using namespace quenbrill;
using engine::Json;
namespace fs = std::filesystem;

namespace {

// The documents folder on disk, as the game ends after `vida` changes to it: from then on
// nothing more reaches the disk.
class DiscoQueSeApaga : public engine::Storage {
public:
    explicit DiscoQueSeApaga(const fs::path& carpeta) : disco_(carpeta) {}
    int vida = -1; // changes still allowed; below 0 without end
    int cambios = 0;
    platform::FileStorage& disco() { return disco_; }

    std::string documentsPath() const override { return disco_.documentsPath(); }
    engine::ReadResult read(const std::string& n) override { return disco_.read(n); }
    bool write(const std::string& n, std::string_view c) override {
        return cambiar([&] { return disco_.write(n, c); });
    }
    bool remove(const std::string& n) override {
        return cambiar([&] { return disco_.remove(n); });
    }
    bool rename(const std::string& a, const std::string& b) override {
        return cambiar([&] { return disco_.rename(a, b); });
    }
    std::vector<std::string> list() override { return disco_.list(); }

private:
    bool cambiar(const std::function<bool()>& hacer) {
        if (vida == 0)
            return false;
        if (vida > 0)
            --vida;
        ++cambios;
        return hacer();
    }
    platform::FileStorage disco_;
};

// One run of the game on the folder, with the shell's stand-ins for everything but the disk.
struct Partida {
    explicit Partida(const fs::path& carpeta, int vida = -1,
                     std::string dispositivo = "device-7c1f",
                     platform::FileStorage::Faults fallos = {})
        : disco(carpeta), stage(engine::Services{medidor, imagenes, audio, disco, sistema},
                                engine::ScreenMetrics{}),
          shell(stage, Compi::google, Ajustes{}) {
        sistema.id = std::move(dispositivo);
        disco.disco().injectFaults(std::move(fallos));
        shell.cargarPreferencias();
        shell.cargarTodo({});
        disco.vida = vida;
    }
    DiscoQueSeApaga disco;
    prueba::Sistema sistema;
    prueba::Audio audio;
    prueba::Medidor medidor;
    prueba::Imagenes imagenes;
    engine::Stage stage;
    Shell shell;
};

// Whether the alert on show says `texto`.
bool alertaDice(engine::Stage& stage, const std::string& texto) {
    std::function<bool(const engine::Group&)> buscar = [&](const engine::Group& grupo) {
        for (const auto& n : grupo.children()) {
            if (n->kind() == engine::NodeKind::group &&
                buscar(static_cast<const engine::Group&>(*n)))
                return true;
            if (n->kind() == engine::NodeKind::text &&
                static_cast<const engine::Text&>(*n).text() == texto)
                return true;
        }
        return false;
    };
    return stage.alertShowing() && buscar(stage.alertLayer());
}

class Disco : public testing::Test {
protected:
    void SetUp() override {
        std::string patron = (fs::temp_directory_path() / "quenbrill-disco-XXXXXX").string();
        raiz = fs::path(::mkdtemp(patron.data()));
        documentos = raiz / "documents";
        fs::create_directories(documentos);
    }
    void TearDown() override { fs::remove_all(raiz); }

    // Saves a game of so many stars, levels passed in world 1 and stem cells.
    void guardarPartida(int estrellas, int pasados, long long celulas) {
        Partida p(documentos);
        p.shell.global.estrellas = estrellas;
        p.shell.global.mundoGuardado(1).hastaQueNivelPasado = pasados;
        p.shell.celulasMadre.valor = celulas;
        ASSERT_TRUE(p.shell.guardarProgresoYBalance());
    }
    // The balance and the stars as a new start loads them.
    std::pair<long long, int> alArrancar() {
        Partida p(documentos);
        return {p.shell.celulasMadre.valor, p.shell.global.estrellas};
    }
    std::string leer(const std::string& nombre) {
        std::ifstream in(documentos / nombre, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> apartados(const std::string& archivo) {
        std::vector<std::string> nombres;
        for (const auto& e : fs::directory_iterator(documentos))
            if (e.path().filename().string().rfind(archivo + ".damaged", 0) == 0)
                nombres.push_back(e.path().filename().string());
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }

    fs::path raiz, documentos;
};

struct CasoUnidad {
    const char* nombre;
    std::function<void(Shell&)> guardar;
    std::pair<long long, int> despues;
};

TEST_F(Disco, ASaveOfBothFilesEndedAtAnyStepLeavesBothBeforeOrBothAfterAndThePreferences) {
    const CasoUnidad casos[] = {
        {"a purchase or a win",
         [](Shell& s) {
             s.celulasMadre.valor = 200;
             s.global.estrellas = 7;
             s.guardarProgresoYBalance();
         },
         {200, 7}},
        {"the erase-all",
         [](Shell& s) {
             std::ostringstream consola;
             borrarTodoElProgreso(s, consola);
         },
         {0, 0}},
    };
    for (const CasoUnidad& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        bool antes = false, despues = false;
        for (int vida = 0;; ++vida) {
            SCOPED_TRACE(vida);
            fs::remove_all(documentos);
            {
                Partida p(documentos);
                p.shell.celulasMadre.valor = 100;
                p.shell.global.estrellas = 5;
                ASSERT_TRUE(p.shell.guardarProgresoYBalance());
                p.shell.preferencias.idioma = "es";
                p.shell.preferencias.musica = false;
                p.shell.guardarPreferencias();
            }
            int cambios = 0;
            {
                Partida p(documentos, vida);
                caso.guardar(p.shell);
                cambios = p.disco.cambios;
            }
            // The preferences are never off the disk, nor changed.
            const Json preferencias = Json::parse(leer("preferencias.json"), nullptr, false);
            EXPECT_EQ(preferencias, (Json{{"musica", false}, {"fx", true}, {"idioma", "es"}}))
                << leer("preferencias.json");
            const auto hallado = alArrancar();
            const bool esAntes = hallado == std::pair<long long, int>{100, 5};
            const bool esDespues = hallado == caso.despues;
            EXPECT_TRUE(esAntes || esDespues) << hallado.first << ", " << hallado.second;
            antes = antes || esAntes;
            despues = despues || esDespues;
            // Whatever was cut short, the start after it leaves only the save files.
            for (const auto& e : fs::directory_iterator(documentos))
                EXPECT_FALSE(Shell::esArchivoDeUnidad(e.path().filename().string()));
            if (cambios < vida)
                break; // the save ran to its end
        }
        EXPECT_TRUE(antes && despues);
    }
}

TEST_F(Disco, ErasingAllKeepsTheKeysTheGameDoesNotKnowAndErasesTheRest) {
    auto borrar = [&] {
        Partida p(documentos);
        std::ostringstream consola;
        ASSERT_TRUE(borrarTodoElProgreso(p.shell, consola));
    };
    auto archivo = [&](const std::string& nombre) { return Json::parse(leer(nombre)); };
    borrar();
    const Json progresoBorrado = archivo("global.json"), balanceBorrado = archivo("cmglobal.json");

    guardarPartida(40, 9, 5000);
    // Keys a later version of the game might write, at the top and inside the records.
    const std::pair<Json::json_pointer, Json> ajenas[] = {
        {Json::json_pointer("/logros"), Json::array({"primeraSangre"})},
        {Json::json_pointer("/datosMisc/nivelEscudo"), 3},
        {Json::json_pointer("/datosNiveles/M1/niveles/4/mejorTiempo"), 52.5},
        {Json::json_pointer("/datosNiveles/M6"), Json{{"hastaQueNivelPasado", 2}}},
    };
    Json progreso = archivo("global.json");
    for (const auto& [donde, valor] : ajenas)
        progreso[donde] = valor;
    std::ofstream(documentos / "global.json") << progreso.dump(2);
    Json balance = archivo("cmglobal.json");
    balance["gemas"] = 12;
    std::ofstream(documentos / "cmglobal.json") << balance.dump(2);

    borrar();
    progreso = archivo("global.json");
    balance = archivo("cmglobal.json");
    for (const auto& [donde, valor] : ajenas) {
        EXPECT_EQ(progreso.value(donde, Json()), valor) << donde;
        progreso[donde.parent_pointer()].erase(donde.back());
    }
    EXPECT_EQ(balance.value("gemas", Json()), 12);
    balance.erase("gemas");
    // What the game knows is written as the erase of a folder holding nothing else writes it.
    EXPECT_EQ(progreso, progresoBorrado);
    EXPECT_EQ(balance, balanceBorrado);
}

TEST_F(Disco, ASaveFileThatCannotBeReadStaysAsItIsAndNoSaveOfThatRunReplacesIt) {
    const std::set<std::string> casos[] = {
        {"cmglobal.json"}, {"global.json"}, {"global.json", "cmglobal.json"}};
    for (const auto& ilegibles : casos) {
        SCOPED_TRACE(*ilegibles.begin() + (ilegibles.size() > 1 ? " and more" : ""));
        fs::remove_all(documentos);
        guardarPartida(14, 4, 99500);
        const std::string progreso = leer("global.json"), balance = leer("cmglobal.json");
        const bool sinProgreso = ilegibles.count("global.json") > 0;
        const bool sinBalance = ilegibles.count("cmglobal.json") > 0;
        {
            Partida p(documentos, -1, "device-7c1f", {std::nullopt, false, ilegibles});
            // Told once, and not as a damaged game; what could be read is there.
            EXPECT_TRUE(alertaDice(p.stage, p.shell.textoMulti("partidaIlegible")));
            EXPECT_FALSE(alertaDice(p.stage, p.shell.textoMulti("corrupcion")));
            EXPECT_EQ(p.shell.global.estrellas, sinProgreso ? 0 : 14);
            EXPECT_EQ(p.shell.celulasMadre.valor, sinBalance ? 0 : 99500);
            // A purchase or a win fails, and so do the loss panel's and the tutorial offer's saves
            // of the file that could not be read, and the erase-all.
            p.shell.celulasMadre.valor = 400;
            p.shell.global.estrellas = 1;
            EXPECT_FALSE(p.shell.guardarProgresoYBalance());
            EXPECT_EQ(p.shell.celulasMadre.valor, sinBalance ? 0 : 99500);
            EXPECT_TRUE(!sinBalance || !p.shell.guardarCMGlobal());
            EXPECT_TRUE(!sinProgreso || !p.shell.guardarGlobal());
            std::ostringstream consola;
            EXPECT_FALSE(borrarTodoElProgreso(p.shell, consola));
            p.shell.cargarCMGlobal(); // as every battle start and upgrades screen do
        }
        EXPECT_EQ(leer("global.json"), progreso);
        EXPECT_EQ(leer("cmglobal.json"), balance);
        EXPECT_TRUE(apartados("global.json").empty());
        EXPECT_TRUE(apartados("cmglobal.json").empty());

        // The next start that can read them goes on from them.
        Partida p(documentos);
        EXPECT_FALSE(p.stage.alertShowing());
        EXPECT_EQ(p.shell.celulasMadre.valor, 99500);
        EXPECT_EQ(p.shell.global.estrellas, 14);
        EXPECT_TRUE(p.shell.global.mundoGuardado(1).nivel(4).yaLoPaso);
    }
}

struct CasoPendiente {
    const char* nombre;
    std::function<void(Shell&)> hacer; // once the folder takes changes again
    long long balance;                 // what the next start finds with the level bought
    bool vioTutorial;
};

TEST_F(Disco, ASaveThatAReadOnlyStartCouldNotPutInPlaceIsWhatThatRunHoldsAndKeeps) {
    const CasoPendiente casos[] = {
        {"the upgrades screen reloads the balance and is left",
         [](Shell& s) {
             s.cargarCMGlobal();
             EXPECT_TRUE(s.guardarProgresoYBalance());
         },
         800, false},
        {"a lost battle saves the balance",
         [](Shell& s) {
             s.cargarCMGlobal();
             s.celulasMadre.sumar(40);
             EXPECT_TRUE(s.guardarCMGlobal());
         },
         840, false},
        {"the tutorial offer saves the progress",
         [](Shell& s) {
             s.global.vioTutorial = true;
             EXPECT_TRUE(s.guardarGlobal());
         },
         800, true},
    };
    for (const CasoPendiente& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        fs::remove_all(documentos);
        guardarPartida(0, 0, 1000);
        {
            // A purchase whose save the end of the game cuts once it is committed: both staged
            // files and the record are written, neither took its place.
            Partida p(documentos, 3);
            p.shell.celulasMadre.valor = 800;
            p.shell.global.defensa(1).nivel = 2;
            p.shell.guardarProgresoYBalance();
        }
        ASSERT_TRUE(fs::exists(documentos / ".unidad-en-curso.json"));
        {
            Partida p(documentos, -1, "device-7c1f", {std::nullopt, true, {}});
            EXPECT_EQ(p.shell.global.defensa(1).nivel, 2);
            EXPECT_EQ(p.shell.celulasMadre.valor, 800);
            p.disco.disco().injectFaults({});
            caso.hacer(p.shell);
        }
        Partida p(documentos);
        EXPECT_EQ(p.shell.global.defensa(1).nivel, 2) << "the level paid for";
        EXPECT_EQ(p.shell.celulasMadre.valor, caso.balance);
        EXPECT_EQ(p.shell.global.vioTutorial, caso.vioTutorial);
    }
}

TEST_F(Disco, WhatFailsItsChecksIsKeptAsideInTurnAndWhatCannotBeIsSaidSo) {
    auto guardarConEstrellas = [&](int estrellas) {
        Partida p(documentos);
        p.shell.global.estrellas = estrellas;
        p.shell.celulasMadre.valor = 1000 + estrellas;
        ASSERT_TRUE(p.shell.guardarProgresoYBalance());
    };
    // Six damaged progress files one after the other: the last five are kept, newest first.
    for (int i = 1; i <= 6; ++i) {
        guardarConEstrellas(i);
        std::ofstream(documentos / "global.json") << "{\"estrellas\": " << i << ", cut short";
        alArrancar();
    }
    ASSERT_EQ(apartados("global.json"),
              (std::vector<std::string>{"global.json.damaged", "global.json.damaged.1",
                                        "global.json.damaged.2", "global.json.damaged.3",
                                        "global.json.damaged.4"}));
    EXPECT_NE(leer("global.json.damaged").find("\"estrellas\": 6"), std::string::npos);
    EXPECT_NE(leer("global.json.damaged.4").find("\"estrellas\": 2"), std::string::npos);

    // A balance whose digest fails is 0 until the next save; a copy is kept, once however many
    // starts meet it.
    std::ofstream(documentos / "cmglobal.json") << "{\"valor\": 99999, \"hash\": \"0\"}";
    EXPECT_EQ(alArrancar().first, 0);
    EXPECT_EQ(alArrancar().first, 0);
    EXPECT_EQ(apartados("cmglobal.json"), std::vector<std::string>{"cmglobal.json.damaged"});
    EXPECT_EQ(leer("cmglobal.json.damaged"), "{\"valor\": 99999, \"hash\": \"0\"}");

    // On a folder that takes no change the line on standard error does not claim a copy.
    std::ofstream(documentos / "cmglobal.json") << "{\"valor\": 5, \"hash\": \"1\"}";
    testing::internal::CaptureStderr();
    {
        Partida p(documentos);
        (void)p;
    }
    const std::string dicho = testing::internal::GetCapturedStderr();
    EXPECT_NE(dicho.find("it was kept as cmglobal.json.damaged"), std::string::npos) << dicho;
    std::ofstream(documentos / "cmglobal.json") << "{\"valor\": 6, \"hash\": \"1\"}";
    platform::FileStorage soloLectura(documentos);
    soloLectura.injectFaults({std::nullopt, true});
    prueba::Sistema sistema;
    prueba::Audio audio;
    prueba::Medidor medidor;
    prueba::Imagenes imagenes;
    engine::Stage stage(engine::Services{medidor, imagenes, audio, soloLectura, sistema},
                        engine::ScreenMetrics{});
    Shell shell(stage, Compi::google, Ajustes{});
    testing::internal::CaptureStderr();
    shell.cargarCMGlobal();
    const std::string sinCopia = testing::internal::GetCapturedStderr();
    EXPECT_NE(sinCopia.find("no copy of it could be kept"), std::string::npos) << sinCopia;
    EXPECT_EQ(sinCopia.find("it was kept"), std::string::npos) << sinCopia;
}

TEST_F(Disco, ALostDeviceIdentifierSetsTheFilesAsideWhole) {
    guardarPartida(14, 4, 7777);
    const std::string progreso = leer("global.json"), balance = leer("cmglobal.json");
    {
        // Every digest fails under a new identifier: the first run and the alert, and a save of
        // it, with both old files kept aside.
        Partida p(documentos, -1, "a-new-identifier");
        EXPECT_TRUE(p.stage.alertShowing());
        EXPECT_EQ(p.shell.global.estrellas, 0);
        EXPECT_EQ(p.shell.celulasMadre.valor, 0);
        ASSERT_TRUE(p.shell.guardarProgresoYBalance());
    }
    EXPECT_EQ(leer("global.json.damaged"), progreso);
    EXPECT_EQ(leer("cmglobal.json.damaged"), balance);

    // With the old identifier back, the files set aside load whole.
    fs::rename(documentos / "global.json.damaged", documentos / "global.json");
    fs::rename(documentos / "cmglobal.json.damaged", documentos / "cmglobal.json");
    EXPECT_EQ(alArrancar(), (std::pair<long long, int>{7777, 14}));
}

TEST_F(Disco, NumbersAtTheirTopStayThereAndLoadBack) {
    {
        Partida p(documentos);
        p.shell.celulasMadre.valor = celulasMaximas - 10;
        p.shell.celulasMadre.sumar(500);
        EXPECT_EQ(p.shell.celulasMadre.valor, celulasMaximas);
        p.shell.celulasMadre.sumar(std::numeric_limits<long long>::max());
        EXPECT_EQ(p.shell.celulasMadre.valor, celulasMaximas);
        // Star flags are not protected, so a file changed by hand can win stars again.
        p.shell.global.estrellas = estrellasMaximas;
        p.shell.global.mundoGuardado(2).totalEstrellas = estrellasPorMundo;
        p.shell.global.sumarEstrella(2);
        ASSERT_TRUE(p.shell.guardarProgresoYBalance());
    }
    Partida p(documentos);
    EXPECT_EQ(p.shell.celulasMadre.valor, celulasMaximas);
    EXPECT_EQ(p.shell.global.estrellas, estrellasMaximas);
    EXPECT_EQ(p.shell.global.mundoGuardado(2).totalEstrellas, estrellasPorMundo);
}

TEST_F(Disco, ALogLineCutShortIsNotJoinedToTheNextStartsFirst) {
    {
        Partida p(documentos);
        p.shell.analitica.evento("Gano", Json{{"nivel", "1 - 1"}});
    }
    const fs::path log = raiz / "analitica.log";
    ASSERT_TRUE(fs::exists(log));
    // The disk filled in the middle of the next line.
    std::ofstream(log, std::ios::app) << "{\"evento\":\"Perd";
    { Partida p(documentos); }
    std::ifstream in(log);
    std::vector<std::string> lineas;
    for (std::string l; std::getline(in, l);)
        lineas.push_back(l);
    ASSERT_EQ(lineas.size(), 4u);
    EXPECT_EQ(lineas[2], "{\"evento\":\"Perd");
    EXPECT_EQ(Json::parse(lineas[3]).at("evento"), "Abrio Quenbrill");
}

} // namespace
