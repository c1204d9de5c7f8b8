#pragma once

// Shots of both sides. One straight shot flies along its lane and strikes the first enemy whose
// front it passes, or the enemy base; one shell flies a fixed distance on an arc and bursts,
// striking every enemy of its lane in its blast. The six shot kinds differ only in the values of
// their rows (TipoProyectil).

#include "battle/unidad.h"

#include <memory>
#include <string_view>
#include <vector>

namespace quenbrill {

class Modulo;
class Proyectil;
using ProyectilPtr = std::shared_ptr<Proyectil>;

enum class Vuelo { recto, parabola };

struct TipoProyectil {
    Bando bando = Bando::defensa;
    std::string_view nombre{}; // "ProyectilD5"
    std::string_view cuadro{}; // its atlas frame
    float tamano = 1.0f / 3;   // of the size obtenerImagen gives
    engine::Color tinte{};
    bool salto = true; // pops from scale 0.5 to 1 over 60 ms at the launch
    // The front: the centre plus frente times the width plus frenteExtra, towards the enemy.
    float frente = 0.5f;
    float frenteExtra = 0;
    Vuelo vuelo = Vuelo::recto;
    float giro = 0;        // degrees clockwise per frame (straight shots: per frame moved)
    EfectoGolpe efecto{};  // dx from the struck unit's near edge (straight) or middle (shell)
    float hasta = 170;     // the shell's flight before its burst
    float hastaBase = 240; // ... when fired at the base
    bool perdonaVoladores = false; // strikes nothing of a flier
};

class Proyectil : public std::enable_shared_from_this<Proyectil> {
public:
    // Makes a shot at the launch point (its centre) and files it at the end of its lane's list
    // in _proyectiles; the shooter keeps nothing of it.
    static void nuevo(Modulo& modulo, const TipoProyectil& tipo, int linea, float x, float y,
                      Habilidad habilidad, double habilidadValor, double puntosDeAtaque, bool aBase,
                      float rango);

    Proyectil(Modulo& modulo, const TipoProyectil& tipo);
    Proyectil(const Proyectil&) = delete;
    Proyectil& operator=(const Proyectil&) = delete;

    Modulo& modulo;
    const TipoProyectil& tipo;

    engine::ImagePtr sprite; // in dgHits
    int linea = 1;
    float velocidad = 12;
    int cdc = 0;
    bool enColision = false;
    bool activo = true;
    double puntosDeAtaque = 0;
    Habilidad habilidad = Habilidad::ninguna;
    double habilidadValor = 0;
    float xOriginal = 0;
    bool aBase = false;
    float rango = 0;
    Enemigo enemigo; // the target struck last
    // The shell.
    float velocidadX = 0, velocidadY = 0, gravedad = 0.5f;
    float hastaDondeQuitarlo = 170;
    float rangoDeExplosion = 20;
    int bounceContador = 0;

    Bando bando() const { return tipo.bando; }
    float direccion() const { return tipo.bando == Bando::defensa ? 1.0f : -1.0f; }
    float obtenerLimiteParaColision() const;

    // One frame of flight; the battle calls it while `activo`.
    void actuar();
    // Straight shots: moves the shot `distancia` towards the enemy.
    void avanzar(float distancia);
    // Straight shots: the contact test, which strikes what it finds.
    Hallazgo detectarEnemigoEnRangoDeAtaque();
    // The shell: what its blast takes, struck by nobody yet.
    std::vector<Enemigo> detectarEnemigosEnExplosion();
    // Strikes one target and spends the shot.
    void modoAtacar(const Enemigo& objetivo);
    // Whether the shot still touches the enemy base or an enemy of its lane; acts on nothing.
    Hallazgo aunColisiona() const;

private:
    void explotar();
    Base& baseEnemiga() const;
    std::shared_ptr<Base> baseEnemigaPtr() const;
    const std::vector<UnidadPtr>& enemigosDeLinea() const;
};

} // namespace quenbrill
