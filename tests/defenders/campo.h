#pragma once

// A battle in play on a headless stage: the real Modulo with all 26 kinds loaded, its per-frame
// update driving the units at 30 frames a second. Units are put on the field the way placement
// and virus entry do, and can be moved to a given spot before the frames run.

#include "battle/bases.h"
#include "battle/habilidades.h"
#include "battle/modulo.h"
#include "battle/proyectil.h"
#include "battle/tablas.h"
#include "battle/unidad.h"
#include "platform/headless.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace prueba {

using namespace quenbrill;

inline constexpr double msPorCuadro = 1000.0 / 30;

// The time from one blow to the next in steady contact: the attack's run, to the first frame at
// or after its end, and one frame more, since the next attack starts on the first frame of rest.
inline double cadencia(double msAtaque) {
    return (std::ceil(msAtaque / msPorCuadro - 1e-9) + 1) * msPorCuadro;
}
inline constexpr std::array<int, 16> codigosVirus{1, 2,  3,  4,  5,   6,    7,    8,
                                                  9, 10, 11, 12, 101, 1001, 2001, 3001};

inline TablasDeTipos tablasCompletas() {
    TablasDeTipos tablas;
    tablas.defensas = tiposDefensa();
    tablas.virus = tiposVirus();
    return tablas;
}

inline platform::HeadlessOptions opcionesCampo(std::uint64_t semilla) {
    platform::HeadlessOptions o;
    o.assets = QUENBRILL_ASSETS_DIR;
    o.seed = semilla;
    return o;
}

class Campo {
public:
    explicit Campo(std::uint64_t semilla = 7)
        : headless(opcionesCampo(semilla)), stage(headless.stage()),
          shell(stage, Compi::google, Ajustes{}), modulo(shell, tablasCompletas(), nullptr) {
        stage.setFailureHandler([this](const std::string& m) { fallos.push_back(m); });
        shell.global.hastaQueDefensaDisponible = 10;
        shell.global.hastaQueDefensaDesbloqueado = 10;
        for (int n = 1; n <= 10; ++n)
            modulo.cargarTipoDefensa(n);
        modulo.cargaClases(codigosVirus);
        vista = stage.display.newGroup(&stage.sceneLayer());
        modulo.dgSuper = vista;
        modulo.claseBaseVirus = {100000, 100000};
        modulo.inicializar();
        modulo.estado = EstadoBatalla::jugando;
        modulo.timerAdn.resume();
    }

    // The kind's skill, at the given level, as the upgrades screen would save it.
    void darHabilidad(int defensa, Habilidad h, int nivel = 1) {
        shell.global.habilidad(defensa) = h;
        shell.global.datosHabilidades[h].nivel = nivel;
        modulo.tipoDefensa(defensa)->asignaHabilidad(shell.global, shell.estatico);
    }
    double valorHabilidad(Habilidad h, int nivel = 1) const {
        return shell.estatico.habilidad(h).valorEn(nivel);
    }

    // A defender put into a lane as placement does.
    UnidadPtr defensa(int n, int linea) {
        UnidadPtr u = modulo.tipoDefensa(n)->nuevo(modulo, linea);
        modulo._defensas[static_cast<std::size_t>(linea - 1)].push_back(u);
        modulo.insertarInstanciaEnLinea(*u, linea);
        return u;
    }
    UnidadPtr virus(int codigo, int linea) { return modulo.agregarNuevoVirus(linea, codigo); }

    // A unit that stays where it is put, its front image edge at x; a harmless one neither
    // searches nor strikes.
    static UnidadPtr quieta(UnidadPtr u, float x, bool inofensiva) {
        u->velocidad = 0;
        if (inofensiva) {
            u->puntosDeAtaque = 0;
            u->detectarColision = false;
        }
        frenteEn(*u, x);
        return u;
    }
    UnidadPtr virusQuieto(int codigo, int linea, float izquierda, bool inofensivo = true) {
        return quieta(virus(codigo, linea), izquierda, inofensivo);
    }
    UnidadPtr defensaQuieta(int n, int linea, float derecha, bool inofensiva = false) {
        return quieta(defensa(n, linea), derecha, inofensiva);
    }
    // Runs frames until `u` is attacking something.
    bool atacando(const UnidadPtr& u, int maximo = 30) {
        return hasta(
            [&] {
                return u->estado == EstadoUnidad::atacando ||
                       u->estado == EstadoUnidad::atacandoBase;
            },
            maximo);
    }
    // Runs frames until `u`'s running attack has struck.
    bool golpeo(const UnidadPtr& u, int maximo = 60) {
        return hasta([&] { return u->ataco; }, maximo);
    }

    // Moves a unit's front image edge (a defender's right edge, a virus's left edge) to x.
    static void frenteEn(Unidad& u, float x) {
        const double d = u.direccion() * (x - u.bordeDelantero());
        const auto guardado = u.estadoAlterado;
        u.estadoAlterado = EstadoAlterado::ninguno;
        const int contador = u.oscilaContador;
        const float oscila = u.oscila;
        u.avanzar(d);
        // Undo the flier's bob step, so that only x changes.
        if (oscila != 0) {
            u.sprite->y -= oscila;
            u.oscila = oscila;
            u.oscilaContador = contador;
        }
        u.estadoAlterado = guardado;
    }

    void cuadros(int n) {
        for (int i = 0; i < n; ++i) {
            t += msPorCuadro;
            stage.frame(t);
        }
    }
    void ms(double duracion) { cuadros(static_cast<int>(duracion / msPorCuadro + 0.999)); }

    // Runs frames until the condition holds or the frames run out; true when it held.
    template <class F> bool hasta(F condicion, int maximo = 900) {
        for (int i = 0; i < maximo; ++i) {
            if (condicion())
                return true;
            cuadros(1);
        }
        return condicion();
    }

    // Runs n frames and gives `nueva` each image of an atlas frame that appears in the hit layer
    // at an x not seen before, as it first stands there; returns those x in order.
    template <class F> std::vector<float> apariciones(const std::string& cuadro, int n, F nueva) {
        std::vector<float> xs;
        for (int i = 0; i < n; ++i) {
            cuadros(1);
            for (const auto& img : modulo.dgHits->children()) {
                if (img->name != cuadro || std::find(xs.begin(), xs.end(), img->x) != xs.end())
                    continue;
                xs.push_back(img->x);
                nueva(*img);
            }
        }
        return xs;
    }

    std::vector<ProyectilPtr> disparos(int linea) const {
        return modulo._proyectiles[static_cast<std::size_t>(linea - 1)];
    }

    // Images of an atlas frame now standing in a group (the names that obtenerImagen gives).
    static int contar(const engine::Group& g, const std::string& nombre) {
        int n = 0;
        for (const auto& c : g.children())
            if (c->name == nombre && !c->removed())
                ++n;
        return n;
    }

    platform::Headless headless;
    engine::Stage& stage;
    Shell shell;
    Modulo modulo;
    engine::GroupPtr vista;
    std::vector<std::string> fallos;
    double t = 0;
};

// Nothing failed in a callback: no throw, no missing atlas frame.
inline void sinFallos(const Campo& c) {
    for (const std::string& f : c.fallos)
        ADD_FAILURE() << f;
}

} // namespace prueba
