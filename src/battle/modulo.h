#pragma once

// The battle module: the one record that holds a battle, made once per run by Juego and used by
// every battle of the run. Each battle begins with inicializar(), which resets what a battle needs
// fresh; every other field keeps its value from the previous battle.
//
// How it is split:
//   modulo.cpp            making the module, set-up, the goals panel, atlas pictures, music
//   estados.cpp           the per-frame update, its end states, rewards, DNA, teardown
//   bases.h/.cpp          the two bases
//   hits.h/.cpp           the hit effects and their budgets
//   hud/botones.cpp       add buttons, cooldowns, both placing gestures
//   lineas.cpp            lanes, depth order, virus entry, scrolling, minimap
//   panels/ (levels)      the pause menu with its options and confirmations, the win and loss
//                         panels: one object behind the face PanelesBatalla below
//   habilidades.* (units) the skills of both sides, called by the units and by the update
//
// The pause menu and the results panels. Modulo keeps a member object `paneles` that implements
// PanelesBatalla; it is written in battle/panels/ and made by crearPanelesBatalla(Modulo&), which
// the panels define. Modulo's pausar(), reanudar(), cancelaReiniciar(), mostrarMensajeGano() and
// mostrarMensajePerdio() hand over to it, so the back key, the suspend handler and the per-frame
// update all reach the panels through Modulo. Juego's `Modulo(shell, tablas)` makes the panels
// with the default factory; a test may hand in a factory of its own. Modulo gives the panels what
// they need of the battle: detenerBatalla()/continuarBatalla() hold and release the DNA timer,
// the delayed spawns, the units' animations and status timers and the cooldowns (steps 5 to 8 of
// a pause, 4 to 6 of a resume); activarBotonPausa() removes and restores the pause button's
// handler; cancelarTimersBlackness() holds the cooldowns for a results panel. The panels keep
// their own display objects and state inside their object; teardown calls their destruir() and
// they drop whatever still stands.
//
// The back key's flags (estadoBack, estadoEspera, the overlay flags and closers) live in
// shell.banderas; the battle sets them there.

#include "battle/bases.h"
#include "battle/hits.h"
#include "battle/hud/boton_agregar.h"
#include "engine/stage.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quenbrill {

class Shell;
struct TablasDeTipos;
struct TipoUnidad;
class Unidad;
class Proyectil;
using UnidadPtr = std::shared_ptr<Unidad>;
using ProyectilPtr = std::shared_ptr<Proyectil>;
class Modulo;

// The battle states; `ninguno` before the first battle of the run.
enum class EstadoBatalla {
    ninguno,
    presentacion,
    jugando,
    pausa,
    esperandoQueDefensasTerminen,
    baseDefensaDestruida,
    terminado,
    mostrandoMensajeFinal,
};

// "presentacion", "jugando", ...; "" for ninguno.
std::string_view nombreEstado(EstadoBatalla estado);

// See the note at the top: the pause menu and the results panels, written in battle/panels/.
class PanelesBatalla {
public:
    virtual ~PanelesBatalla() = default;
    // A pause request (pause button, back key, the application suspended); plays its sound in
    // any state and pauses only in jugando or esperandoQueDefensasTerminen.
    virtual void pausar() = 0;
    // The resume from the open pause menu.
    virtual void reanudar() = 0;
    // Closes the confirmation or the options panel and returns to the pause menu.
    virtual void cancelaReiniciar() = 0;
    // The results panels, opened by the per-frame update on the first frame in terminado.
    virtual void mostrarMensajeGano() = 0;
    virtual void mostrarMensajePerdio() = 0;
    // Teardown: drops whatever of the menu, its panels and the results panels still exists.
    virtual void destruir() = 0;
};

// Defined by the panels.
std::unique_ptr<PanelesBatalla> crearPanelesBatalla(Modulo& modulo);
using FabricaPaneles = std::unique_ptr<PanelesBatalla> (*)(Modulo&);

class Modulo {
public:
    static constexpr float tamanoDelEscenario = 1000; // the field's width
    static constexpr int cdcSkip = 10;                // walking units search on every 10th frame
    static constexpr int cdcSkipProyectiles = 3;      // straight shots test every 3rd frame
    static constexpr int lineas = 4;
    // Lane k spans heights 80 + 45(k - 1) to 80 + 45k in the field layer's frame.
    static constexpr float altoLinea = 45;
    static constexpr float topeLineas = 80;
    static constexpr float fondoLineas = 260;

    Modulo(Shell& shell, TablasDeTipos tablas, FabricaPaneles fabrica = &crearPanelesBatalla);
    ~Modulo();
    Modulo(const Modulo&) = delete;
    Modulo& operator=(const Modulo&) = delete;

    Shell& shell;
    engine::Stage& stage;
    TablasDeTipos& tablas();

    // ---- Lanes (index lane - 1) -------------------------------------------------------------
    std::array<std::vector<UnidadPtr>, 4> _defensas;       // in order of placement
    std::array<std::vector<UnidadPtr>, 4> _virus;          // in order of spawning
    std::array<std::vector<ProyectilPtr>, 4> _proyectiles; // a shot files itself here

    // ---- State -------------------------------------------------------------------------------
    EstadoBatalla estado = EstadoBatalla::ninguno;
    EstadoBatalla estadoAnterior = EstadoBatalla::ninguno; // what a pause interrupted
    bool pauso = false;       // a pause was asked for and its menu has not closed since
    bool jugadorGano = false; // the result, set together with terminado

    float posicionPantalla = 0;      // the field's scroll offset at rest, 0 down to -520
    bool seleccionandoLinea = false; // an add button's kind is selected; the field does not scroll
    bool pasoABarraNo = false;       // a touch landed on the bottom bar's catcher
    std::string defensaQueSeEstaAgregando = "ninguno"; // "D1".."D10" or "ninguno"

    int adn = 0;           // DNA in hand
    int incrementoAdn = 0; // DNA per 500 ms tick, from the upgrade level
    int adnMaximo = 0;     // the DNA cap, from the upgrade level

    // The level's parameters, written by the level scene on create.
    int nivel = 1;
    int mundo = 1;
    long long bono = 0;
    int ganoValorVida = 0;     // second star: percent of the base's life to keep
    int ganoValorSoldados = 0; // third star: most defenders placed
    bool nuevaHabilidad = false;
    bool nuevaUnidad = false;
    // The virus base's life for the next battle; the level writes both before inicializar.
    BaseVirus::Clase claseBaseVirus;

    long long celulasMadreGanadasEnEsteNivel = 0;
    bool sePasoCM = false; // this battle's earnings passed 110 % of bono
    int cuantasUnidades = 0;
    int vidaFinal = 0; // the base's life left in percent, set by the win panel
    bool yaGuardoEstrellas = false;

    // The level's spawn clock (ms of the engine's clock); the resume moves tiempoAnterior on.
    double tiempoAnterior = 0;
    double tiempoActual = 0;
    double tiempoPausaInicial = 0;
    // The level's pending delayed spawns: the level adds a handle when it makes one and drops
    // it when it fires; the battle pauses, resumes and, at teardown, cancels them.
    std::vector<engine::TimerHandle> timersVirus;

    struct Banner {
        bool activo = false;
    } banner;

    // ---- Display -----------------------------------------------------------------------------
    engine::GroupPtr dgSuper;        // the level scene's view; everything of the battle goes here
    engine::NodePtr logo;            // the loading logo, removed by inicializar
    engine::SheetPtr imgSheet;       // the atlas, built once per run
    engine::ShapePtr rectFondo;      // the world's colour behind the background picture
    engine::ImagePtr imgFondo;       // the world's background; scrolls with the field
    engine::ShapePtr lineaSeleccion; // the lane highlight, alpha 0 while hidden
    engine::ImagePtr barraBotones;   // the bottom bar's picture
    engine::ShapePtr no;             // the bottom bar's touch catcher
    engine::GroupPtr dgMaster;       // the field layer: bases' pictures, then the lane layers
    std::array<engine::GroupPtr, 4> dgLinea; // dgLinea1..dgLinea4
    engine::GroupPtr dgHits;                 // hit effects, shots, hearts; scrolls with the field
    engine::GroupPtr dgMiniMapa; // origin at the map's left edge and the screen's top edge
    engine::TextPtr displayAdn;
    engine::TextPtr displayAdnMax;
    engine::TextPtr displayCelulasMadre;
    engine::ImagePtr imgCelulasMadre;
    engine::TextPtr displayNivel;
    engine::ImagePtr botonPausa;
    engine::TimerHandle timerAdn;

    // The running battle's bases (a BaseVirus and a BaseDefensa), held as plain bases so that a
    // unit can keep either one as its target.
    std::shared_ptr<Base> baseVirus;
    std::shared_ptr<Base> baseDefensa;
    Hits hits;
    // botonAgregarD1..D10; null beyond the unlocked kinds.
    std::array<std::shared_ptr<BotonAgregar>, 10> botonesAgregar;
    std::unique_ptr<PanelesBatalla> paneles;

    // ---- Set-up (modulo.cpp) -----------------------------------------------------------------
    // Builds the sheets of the named virus kinds (1..12, 101, 1001, 2001, 3001); other codes
    // are passed over.
    void cargaClases(std::span<const int> codigos);
    void inicializar();
    void presentacion();
    // A picture of an atlas frame at half its stored size (the frame "masa" halved in width
    // only), put into `grupo` when given.
    engine::ImagePtr obtenerImagen(std::string_view frame, engine::Group* grupo = nullptr);
    // The same at a fraction of the frame's stored size in each direction.
    engine::ImagePtr imagenAtlas(std::string_view frame, float escalaX, float escalaY,
                                 engine::Group* grupo = nullptr);
    void fondo();
    void dibujaLineas();
    void ponerMusica();
    void quitarMute();
    // A whole number from lo to hi: floor(lo + (hi + 1 - lo) * u^p) for u uniform in [0, 1).
    int random(int lo, int hi, double p);
    // Loads defender kind n (its sheet and its values) when a first win makes it available.
    void cargarTipoDefensa(int n);
    // The kinds: defender kind 1..10, virus kind by code; null when there is none.
    TipoUnidad* tipoDefensa(int n);
    TipoUnidad* tipoVirus(int codigo);

    // ---- Per-frame update, rewards, teardown (estados.cpp) ------------------------------------
    void actualizarEstados();
    // Adds n stem cells to this battle's earnings and the balance; true on the call that first
    // passes 110 % of bono.
    bool incrementarCelulasMadre(long long n);
    // The reward of a virus killed now: its puntosDeAtaque * (1 + nivel / (mundo * 10)) to the
    // nearest whole number, halves up, in exact arithmetic; its cm once the soft cap is passed.
    long long recompensa(double puntosDeAtaque, double cm) const;
    void incrementarAdn();
    void actualizarDisplayAdn();
    void actualizarDisplayCelulasMadre();
    void quitarListeners();
    void destruir();

    // ---- Bases (bases.cpp) -------------------------------------------------------------------
    void dibujarBases();

    // ---- Add buttons and placement (hud/botones.cpp) ------------------------------------------
    void ponerBotonesAgregarDefensas();
    bool listenerBotonesAgregarDefensas(BotonAgregar& boton, const engine::TouchEvent& evento);
    void switchBoton(BotonAgregar& boton);
    // The lane handler of kind n (agregarNuevoD1..D10), registered only while n is selected.
    bool agregarNuevoD(int n, const engine::TouchEvent& evento);
    void actualizaBloqueoDeBotones();
    // Holds every running cooldown (a pause or a results panel).
    void cancelarTimersBlackness();
    // Restarts every held cooldown over the time it had left (the resume).
    void reanudarTimersBlackness();

    // ---- Lanes, virus entry, scrolling, minimap (lineas.cpp) ---------------------------------
    // Puts the unit's group into its lane's layer by depth: just behind the first group whose
    // depth is at least its own, else in front of all.
    void insertarInstanciaEnLinea(Unidad& unidad, int linea);
    // Makes a virus of the kind `codigo` in lane `linea`, files it and puts it on the field.
    // A lane outside 1..4, an unknown code or a kind whose sheet is not built creates nothing:
    // the failure is reported to the stage and null comes back.
    UnidadPtr agregarNuevoVirus(int linea, int codigo);
    bool moverPantalla(const engine::TouchEvent& evento);
    // Puts the field (with its background and hit layer) at `offset`, held within its bounds,
    // without changing the resting offset.
    void moverCampo(float offset);
    // Completes a unit's fade-out for good: its sprite and its group leave the lane layer.
    void onCompleteDesaparecer(Unidad& unidad);
    void dibujarMinimapa();
    // Where a unit's dot goes in dgMiniMapa: x is a tenth of the field x, y the dot's bottom edge
    // for a unit whose feet stand at `yPies` (rows of 10 for lanes of 45).
    engine::Point puntoMiniMapa(float x, float yPies) const;
    // The lane 1..4 under a touch's content height, 0 when none (80 < h <= 260).
    int lineaEnAltura(float yContenido) const;
    float margen() const { return stage.screen().margin(); }

    // ---- Pause and results (handed to the panels) --------------------------------------------
    void pausar();
    void reanudar();
    void cancelaReiniciar();
    bool ponerPausa(const engine::TouchEvent& evento);
    void mostrarMensajeGano();
    void mostrarMensajePerdio();
    // Hold and release what a pause freezes: the DNA timer, the delayed spawns, every unit's
    // animation and status timer, the cooldowns.
    void detenerBatalla();
    void continuarBatalla();
    // Registers (true) or removes (false) the pause button's touch handler ponerPausa.
    void activarBotonPausa(bool activo);

    // What a battle's callbacks belong to, when no node owns them (skills' hearts and strikes,
    // the end waits): the teardown cancels everything registered with it.
    const engine::Scope& alcance() const { return alcance_; }
    // The end of the battle has begun (the 500 ms wait of a win or a loss): the pause button no
    // longer answers and the back key waits.
    bool finEnCurso() const { return esperaFinal_; }

private:
    void pasoDeJuego();
    void barridoDerrota();
    void decision();
    void verificarVictoria();
    void muerte(std::vector<UnidadPtr>& lista, std::size_t i);
    void terminarEstado(Unidad& unidad, bool alInstante);
    void soltarUnidades();
    void empezarEsperaFinal(bool gano);
    void empezarEnfriamiento(BotonAgregar& boton);
    void finEnfriamiento(BotonAgregar& boton);
    // The cooldown's countdown, lowering its time left by 100 ms every 100 ms.
    void empezarCuentaAtras(BotonAgregar& boton);
    void terminarGesto();
    // Every unit on the field, the viruses' lanes first.
    template <class F> void porCadaUnidad(F&& f) {
        for (auto* lados : {&_virus, &_defensas}) {
            for (const auto& lista : *lados) {
                for (const UnidadPtr& u : lista) {
                    f(*u);
                }
            }
        }
    }

    std::unique_ptr<TablasDeTipos> tablas_;
    engine::Scope alcance_;
    engine::ListenerHandle listenerEstados_;
    engine::ListenerHandle listenerPantalla_;
    engine::TimerHandle timerFinal_; // the 500 ms wait at either end
    bool esperaFinal_ = false;       // the wait has begun

    // The depth of every group put into each lane layer (groups that left the layer are
    // forgotten at the next insertion).
    std::array<std::vector<std::pair<std::weak_ptr<engine::Node>, int>>, 4> profundidad_;

    // The scroll gesture of the touch on show.
    struct Gesto {
        bool arrastrando = false;
        bool pasoUmbral = false;
        bool tomarReferencia = true;
        float xStart = 0;
    } gesto_;
};

} // namespace quenbrill
