#pragma once

// The one unit model of the battle. Both sides run it: a defender walks right towards the virus
// base, a virus walks left towards the player's base, and everything else that sets a kind apart
// is a value of its kind's row (TipoUnidad). A kind is at once the descriptor that the HUD and the
// upgrades screen read and the prototype of its units: a unit reads its kind's life, attack,
// speed and skill until it writes its own (DeLaClase), so what asignaHabilidad writes on the kind
// reaches every unit that has not changed that value itself, those made earlier included.

#include "engine/display.h"
#include "engine/easing.h"
#include "engine/timers.h"
#include "shell/habilidad.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace quenbrill {

class Modulo;
class Base;
class Unidad;
struct Global;
struct GlobalEstatico;
struct TipoProyectil;
using UnidadPtr = std::shared_ptr<Unidad>;

// The side a unit fights for.
enum class Bando { defensa, virus };

// What a side fights, for its units and its shots alike: the other side's base, and the other
// side's units in a lane (1 to 4).
std::shared_ptr<Base> baseContraria(const Modulo& modulo, Bando bando);
const std::vector<UnidadPtr>& enemigosEnLinea(const Modulo& modulo, Bando bando, int linea);

// How a unit moves (its `tipo`): a flier is never melted nor struck by the lobbed virus shell; a
// boss is never knocked back.
enum class TipoMovimiento { tierra, volador, boss };

// A defender kind's attack type, as the upgrades screen labels it; only `cac` kinds may carry
// knockback. Viruses have none.
enum class TipoAtaque { ninguno, cac, cacSr, sr, mr, sg, lr };

enum class EstadoUnidad { caminando, atacando, atacandoBase, descansando };

// One status at a time.
enum class EstadoAlterado { ninguno, congelado, envenenado, derretido, vengador };

// The two target searches: the first enemy in contact in lane order, or the nearest within reach.
enum class Busqueda { primerContacto, masCercano };

// The two strikes: a blow on the strike frame, or a shot launched on it.
enum class ModoAtaque { cuerpoACuerpo, disparo };

// "cac", "cac/sr", "sr", "mr", "sg", "lr" (the text entries of the upgrades screen); "" for none.
std::string_view nombreTipoAtaque(TipoAtaque tipo);
std::string_view nombreEstado(EstadoUnidad estado);
std::string_view nombreEstadoAlterado(EstadoAlterado estado);
std::string_view nombreTipo(TipoMovimiento tipo);

struct Desplazamiento {
    float x = 0, y = 0;
};

// A hit effect: which atlas frame, where it stands against what it marks, how it starts and how it
// fades. Moves (moverX, moverY) are relative; escalaX, escalaY and rotacion are end values.
struct EfectoGolpe {
    std::string_view cuadro = "hit1";
    float dx = 0;     // from the struck unit's near edge (a melee kind) or its reference point
    float dy = 5;     // added to the struck unit's feet less the striker's height
    float dyBase = 0; // added on a base, beyond the usual 5
    float rotacionInicial = 0;
    float escalaInicial = 1;
    engine::Color tinte{};
    bool anclaAbajo = false; // placed by its bottom centre (the shells' bursts)
    double ms = 500;
    engine::Easing curva = engine::Easing::outExpo;
    float alphaFinal = 0;
    std::optional<float> escalaX = 2, escalaY = 2, rotacion = 45;
    float moverX = 0, moverY = 0;
};

// An image sheet of equal frames, each framed by a 1-unit border.
struct Hoja {
    std::string_view archivo{};
    float ancho = 0, alto = 0; // one frame
    int cuadros = 0;
    float anchoContenido = 256, altoContenido = 256;
};

// A run of sheet frames: `caminar` bounces without end, `atacar` plays once.
struct Secuencia {
    int inicio = 1;
    int cuadros = 1;
    double ms = 500;
};

// Where a shooter's shot leaves: lx in from its front image edge, ly below its middle height;
// `conRoids` moves it with the larger picture (x towards the enemy, y downwards).
struct Lanzamiento {
    float lx = 0, ly = 0;
    Desplazamiento conRoids{};
};

struct Sombra {
    float ancho = 78;
    float dx = -3, dy = -3; // the centre from (the sprite's middle, its feet); x towards the enemy
};

struct PuntoMapa {
    float lado = 3;
    engine::Color color{255, 255, 255, 255};
    float dx = 1.5f; // beyond a tenth of the sprite's x, towards the enemy
};

// The melt puddle laid on a unit of this kind: its width scale is `ancho` (0: the unit's width)
// over the puddle's width + 10, its height scale half of that; centred at (middle + centro.x,
// feet + centro.y); 1.2 times larger on a unit with roids when `conRoids`.
struct Masa {
    float ancho = 0;
    Desplazamiento centro{-3, -7};
    bool conRoids = true;
};

// A kind: its constants, the class values that asignaHabilidad writes, and its image sheet.
struct TipoUnidad {
    // ---- What it is -------------------------------------------------------------------------
    Bando bando = Bando::defensa;
    std::string_view clase{}; // "D1".."D10", "V1".."V12", "VMB1", "VB1".."VB3"
    int numero = 0;           // defender kind 1..10 (its skill slot); virus code 1..12, 101, ...
    TipoMovimiento tipo = TipoMovimiento::tierra;
    double velocidad = 1;    // content units per frame
    int costo = 0;           // DNA price (defenders)
    double enfriamiento = 0; // add button's cooldown in ms (defenders)
    TipoAtaque tipoAtaque = TipoAtaque::ninguno;
    float rango = 0; // reach beyond the front (reach kinds)
    double cm = 0;   // stem cells per kill past the soft cap (viruses)
    Busqueda busqueda = Busqueda::primerContacto;
    ModoAtaque modoAtaque = ModoAtaque::cuerpoACuerpo;
    const TipoProyectil* proyectil = nullptr; // shooters
    Lanzamiento lanzamiento{};
    EfectoGolpe golpe{}; // a melee kind's hit effect

    // ---- Class values: asignaHabilidad writes them; units read them until they write their own
    double vida = 0;
    double puntosDeAtaque = 0;
    Habilidad habilidad = Habilidad::ninguna;
    double habilidadValor = 0;
    int nivel = 0;
    int numeroDeDefensa = 0; // written by the upgrades screen
    // A virus kind's fixed skill, which asignaHabilidad writes each time.
    Habilidad habilidadFija = Habilidad::ninguna;
    double valorFijo = 0;
    // A defender kind's way of reading its values from the saved progress.
    void (*asignar)(TipoUnidad& tipo, const Global& global,
                    const GlobalEstatico& estatico) = nullptr;

    // ---- Picture and placement --------------------------------------------------------------
    Hoja hoja{};
    Secuencia caminar{}, atacar{};
    int cuadroGolpe = 1;      // the frame of `atacar` on which the blow lands or the shot leaves
    float escala = 1;         // drawn larger, and measured larger for placement and contact
    float bordeEntrada = 150; // the x of its front image edge when it enters
    float pies = 15;          // the feet stand this far above the lane's lower edge, then z lower
    int zMin = -1, zMax = 15;
    float insetFrente = 4; // the front lies this far inside the front image edge
    Sombra sombra{};
    PuntoMapa punto{};
    float oscila = 0;       // the flier's bob step
    bool barraVida = false; // bosses
    engine::Color tinteAutoveneno{0, 180, 0};

    // ---- Where skill and status pictures stand on a unit of this kind -------------------------
    Desplazamiento corazon{};               // heart of its own recuperaVida, from its top middle
    Desplazamiento halo{};                  // halo of its own vengador, from above its top middle
    float alturaHalo = 20;                  // how far above its top middle the halo stands
    Desplazamiento corazonSacrificio{};     // heart of its own sacrificio, from its middle
    float ultimoAtaqueDy = 0;               // its own last attack's strikes
    engine::Color tinteMasa{255, 150, 210}; // puddle of its own derretir
    float hieloDx = 0;                      // ice laid on it, from its middle
    float hieloEscala = 1;
    Desplazamiento veneno{};        // poison icon laid on it, from its top middle
    Masa masa{};                    // puddle laid on it
    float golpeRecibidoAdentro = 0; // enemy sparks stand this far inside its front image edge

    // ---- State of the kind for the run ------------------------------------------------------
    bool cargado = false;
    engine::SheetPtr sheet{};

    // Builds the image sheet unless it is built.
    void carga();
    // Releases the image sheet when it is built.
    void descarga();
    // Writes the skill, its value and (defenders) level, life and attack onto the kind.
    void asignaHabilidad(const Global& global, const GlobalEstatico& estatico);
    // A new walking unit in lane 1..4, in no list and no layer yet. The sheet must be built.
    UnidadPtr nuevo(Modulo& modulo, int linea);

    // +1 for defenders (towards the virus base), -1 for viruses.
    float direccion() const { return bando == Bando::defensa ? 1.0f : -1.0f; }
    float ancho() const { return hoja.ancho * escala; }
    float alto() const { return hoja.alto * escala; }
};

// A value that a unit reads from its kind until it writes its own.
template <class T> class DeLaClase {
public:
    explicit DeLaClase(const T& deLaClase) : clase_(&deLaClase) {}
    DeLaClase(const DeLaClase&) = delete;
    DeLaClase& operator=(const DeLaClase&) = delete;

    T get() const { return propio_ ? *propio_ : *clase_; }
    operator T() const { return get(); }
    DeLaClase& operator=(T valor) {
        propio_ = valor;
        return *this;
    }
    DeLaClase& operator+=(T valor) { return *this = get() + valor; }
    DeLaClase& operator-=(T valor) { return *this = get() - valor; }
    bool operator==(const T& otro) const { return get() == otro; }
    // Whether the unit has written its own value.
    bool propio() const { return propio_.has_value(); }

private:
    const T* clase_;
    std::optional<T> propio_;
};

// What a search found: a unit of the other side or the other side's base.
struct Hallazgo {
    bool encontrado = false;
    Unidad* unidad = nullptr;
    Base* base = nullptr;
};

// The target of the current or last attack, kept readable while it is held.
struct Enemigo {
    UnidadPtr unidad;
    std::shared_ptr<Base> base;

    explicit operator bool() const { return unidad || base; }
    bool esBase() const { return base != nullptr; }
    double vida() const;
    void reset() {
        unidad.reset();
        base.reset();
    }
    bool es(const Hallazgo& h) const {
        return h.encontrado && h.unidad == unidad.get() && h.base == base.get();
    }
};

// One unit of either side.
class Unidad : public std::enable_shared_from_this<Unidad> {
public:
    // Use TipoUnidad::nuevo.
    Unidad(Modulo& modulo, TipoUnidad& tipo, int linea);
    ~Unidad();
    Unidad(const Unidad&) = delete;
    Unidad& operator=(const Unidad&) = delete;

    Modulo& modulo;
    TipoUnidad& tipoUnidad; // the kind
    const int id;           // counts the units of the run in order of creation, from 1
    int linea;              // 1..4, top to bottom

    DeLaClase<double> vida;
    DeLaClase<double> puntosDeAtaque;
    DeLaClase<double> velocidad;
    DeLaClase<Habilidad> habilidad;
    DeLaClase<double> habilidadValor;

    EstadoUnidad estado = EstadoUnidad::caminando;
    Enemigo enemigo;
    int cdc = 0;
    bool enColision = false;
    int contadorDesdeUltimoAtaque = 0;
    bool ataco = false;
    bool detectarColision = true;
    bool siendoAventado = false;

    EstadoAlterado estadoAlterado = EstadoAlterado::ninguno;
    engine::TimerHandle timerEstadoAlterado;
    engine::ImagePtr spriteEstadoAlterado;
    bool pausado = false;

    double vidaOriginal = 0; // the kind's life at creation, before roids
    double vidaMaxima = 0;   // recuperaVida's ceiling
    float oscila = 0;        // the flier's bob
    int oscilaContador = 0;

    engine::GroupPtr grupo;   // the shadow, then the sprite, then what is attached later
    engine::SpritePtr sprite; // anchored bottom-left (defenders) or bottom-right (viruses)
    engine::ImagePtr sombra;
    int z = 0; // depth, also the lane layer's order
    engine::ShapePtr miniMe;
    engine::ShapePtr barraVida, barraVidaFondo; // bosses

    // The kind's constants.
    Bando bando() const { return tipoUnidad.bando; }
    std::string_view clase() const { return tipoUnidad.clase; }
    TipoMovimiento tipo() const { return tipoUnidad.tipo; }
    float rango() const { return tipoUnidad.rango; }
    int costo() const { return tipoUnidad.costo; }
    double cm() const { return tipoUnidad.cm; }
    float direccion() const { return tipoUnidad.direccion(); }

    // Geometry in field coordinates: the sprite's x is a defender's left edge and a virus's right
    // edge, its y the feet; width and height are one frame's (the mini-boss's 1.3 times), never
    // changed by the roids growth, which is drawn only.
    float x() const;
    float y() const;
    float ancho() const { return tipoUnidad.ancho(); }
    float alto() const { return tipoUnidad.alto(); }
    float izquierda() const;
    float derecha() const;
    float centroX() const { return (izquierda() + derecha()) / 2; }
    // The image edge that faces the enemy (a defender's right edge, a virus's left edge).
    float bordeDelantero() const { return direccion() > 0 ? derecha() : izquierda(); }
    // The unit's front, against which the other side tests contact, strictly.
    float obtenerLimiteParaColision() const;

    // One frame of a live unit.
    void actuar();
    // Moves the unit `distancia` towards the enemy base unless it is frozen.
    void avanzar(double distancia);
    // The unit's search, which also asks for an attack on what it finds.
    Hallazgo detectarEnemigoEnRangoDeAtaque();
    void modoAtacar(const UnidadPtr& objetivo);
    void modoAtacarBase();
    // The sprite's animation events while an attack listens: the strike frame and the end.
    void terminoAnimacionAtaque(const engine::SpriteEvent& evento);
    // Bosses: the health bar follows vida / vidaOriginal; gone at 0 or less.
    void actualizaBarraVida();

    // The enemy base and lanes of this unit's side.
    Base& baseEnemiga() const;
    std::shared_ptr<Base> baseEnemigaPtr() const;
    const std::vector<UnidadPtr>& enemigosDeLinea() const;

    // True while the strike listener is registered.
    bool escuchandoAtaque() const { return escuchando_; }

private:
    friend struct TipoUnidad;
    void construir();
    bool puedeAtacar() const;
    void empezarAtaque(EstadoUnidad estado);
    void golpear();
    void disparar();
    void autoveneno();
    void efectoDeGolpe();
    bool escuchando_ = false;
};

} // namespace quenbrill
