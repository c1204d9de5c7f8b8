#pragma once

#include "engine/scenes.h"
#include "engine/stage.h"
#include "shell/ajustes.h"
#include "shell/analitica.h"
#include "shell/banderas.h"
#include "shell/compi.h"
#include "shell/global.h"
#include "shell/global_estatico.h"
#include "shell/publicidad.h"
#include "shell/sfx.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quenbrill {

// What the start-up loading needs from the layers above the shell.
struct GanchosDeCarga {
    // Loads the battle module (with the defender kinds up to hastaQueDefensaDisponible).
    std::function<void()> cargarModulo;
    // The back-key dispatcher, run when the back key is released.
    std::function<void()> backHardware;
};

// The application services of one running game: the saved records, the static data, texts,
// sounds, screen changes, the input cover, the back key's flags, adverts and analytics. Everything
// above the shell reaches them through this one object.
class Shell {
public:
    Shell(engine::Stage& stage, Compi compi, Ajustes ajustes,
          const GlobalEstatico& estatico = globalEstatico());
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    engine::Stage& stage;
    const Compi compi;
    const GlobalEstatico& estatico;
    Global global;
    CelulasMadreGlobal celulasMadre;
    Preferencias preferencias;
    Sfx sfx;
    Banderas banderas;
    Publicidad publicidad;
    Analitica analitica;
    const Ajustes ajustes;

    // The entry's text in the player's language, read at each call.
    std::string textoMulti(std::string_view entrada) const;
    // The player's language, "en" or "es" (the one in the preferences).
    const std::string& idioma() const { return preferencias.idioma; }

    // Discards every other screen and opens the named one over 200 ms.
    void cambiarEscena(const std::string& escena,
                       engine::Transition efecto = engine::Transition::fade,
                       engine::SceneParams parametros = {});

    // The input cover: a clear area above every screen that swallows every touch while screens
    // change. Raising it sets estadoEspera, lowering it clears it; lowering it before it was
    // first raised does nothing at all.
    void desactivaTouch();
    void activaTouch();
    bool coberturaLevantada() const;

    // Puts "Loading..." and the logo on a level screen's view; returns the logo, which the battle
    // removes when it starts.
    engine::ImagePtr mensajeCargando(engine::Group& vista);
    // The font of the loading texts and of some screens' titles.
    std::string fuenteTitulos() const { return compi == Compi::apple ? "LondonBetween" : "Ubahn"; }

    // Asks for an advert of a kind; nothing happens while adverts are off.
    void mostrarPublicidad(TipoPublicidad tipo);
    void ocultarPublicidad() {}
    // Every advert kind asked for this run, in order, whether adverts were on or not.
    const std::vector<TipoPublicidad>& publicidadPedida() const { return publicidadPedida_; }
    // What the advert service reports.
    void adListener(EventoPublicidad evento);

    // The saved records. The savers return false when the file could not be written, or when it
    // was there and could not be read in this run (what it holds is not known, so nothing is
    // written over it until the next start): the failure is reported, the old file stays whole
    // (the balance in memory goes back to it) and the caller goes on.
    bool guardarGlobal();
    // Tells the player that their progress could not be saved (an alert), and why when the saved
    // game could not be read at the start.
    void avisarNoGuardado();
    // The progress and the balance written together as one unit, as a purchase, a win and the
    // erase-all need: whenever the game ends, the next start finds both files as they were before
    // or both as they are now. When the unit cannot be written neither file changes, the balance
    // in memory goes back to the one on disk (what was earned or paid since is not kept), the
    // failure is reported and false is returned; the caller puts back what it changed in the
    // progress.
    bool guardarProgresoYBalance();
    // Writes `progreso` and `balance` as such a unit and makes them the records in memory.
    // `entretanto` runs once the unit is committed and before its files take their places (the
    // erase-all removes the other files there). When the unit cannot be written nothing changes,
    // on disk or in memory, the failure is reported and false is returned.
    bool reemplazarProgresoYBalance(Global progreso, CelulasMadreGlobal balance,
                                    const std::function<void()>& entretanto = {});
    // Whether a file of the documents folder belongs to a unit under way.
    static bool esArchivoDeUnidad(const std::string& nombre);
    // The preferences' file.
    static constexpr const char* archivoPreferencias = "preferencias.json";
    void cargarGlobal();
    void verificarCorrespondenciaMundos(const std::string& mundo);
    bool guardarCMGlobal();
    void cargarCMGlobal();
    void guardarPreferencias();
    void cargarPreferencias();

    // The key of the digests for a field's label, and a value's digest under it.
    std::string claveHash(std::string_view etiqueta) const;
    std::string calculaHash(std::string_view valorComoTexto, std::string_view etiqueta) const;
    bool verificarHash(std::string_view valorComoTexto, std::string_view guardado,
                       std::string_view etiqueta) const;

    // The start-up loading that the splash runs once: progress, the battle module, the failure
    // handler, balance, analytics, adverts, the opening counter with its rate prompt, the key
    // handler. It saves nothing.
    void cargarTodo(GanchosDeCarga ganchos);
    // Logs a failure that no code caught as the "Error" event; play goes on.
    void myUnhandledErrorListener(const std::string& mensaje);

private:
    void abrirEvaluacion();
    void reportarEscritura(const std::string& archivo);
    // Sets a save file that failed its checks aside (see guardado.cpp); `mover` takes it away,
    // otherwise a copy is kept and the file stays until the next save replaces it.
    void apartarArchivo(const std::string& archivo, std::string_view motivo, bool mover);
    bool prepararUnidad(Global& progreso, CelulasMadreGlobal& balance);
    std::set<std::string> completarUnidadPendiente();
    // A save file as a load reads it (see completarUnidadPendiente).
    engine::JsonRead leerGuardado(const char* archivo);
    void volverAlBalanceGuardado();
    engine::Json componerGlobal(Global& g) const;
    engine::Json componerCelulas(CelulasMadreGlobal& cm) const;
    void avisarCorrupcion();
    void noSePudoLeer(const std::string& archivo);
    // Whether a save may write these files: false, and said on standard error, when one was found
    // unreadable in this run, or a unit under way that they belong to cannot be finished.
    bool sePuedeEscribir(std::initializer_list<const char*> archivos);
    mutable std::optional<std::string> idDispositivo_;
    long long celulasEnDisco_ = 0; // the balance as last loaded or saved
    // The save files that were there and could not be read in this run: nothing replaces them.
    std::set<std::string> ilegibles_;
    bool avisoIlegible_ = false; // the player was told that the saved game could not be read
    engine::Scope alcance_;      // owns the run-wide listeners
    engine::ShapePtr blacknessTouch_;
    GanchosDeCarga ganchos_;
    std::vector<TipoPublicidad> publicidadPedida_;
};

} // namespace quenbrill
