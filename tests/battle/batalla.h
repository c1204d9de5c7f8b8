#pragma once

// A battle on the headless platform, driven by touches and frames at 30 frames a second, with a
// small kind table of its own and stand-in panels that record what the battle asked of them.

#include "battle/animar.h"
#include "battle/modulo.h"
#include "battle/proyectil.h"
#include "battle/tablas.h"
#include "platform/headless.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace prueba {

using namespace quenbrill;

// The pause does what the battle needs of it; the results panels only count and stop input.
class PanelesDePrueba : public PanelesBatalla {
public:
    explicit PanelesDePrueba(Modulo& modulo) : m_(modulo) {}
    void pausar() override {
        m_.pauso = true;
        if (m_.estado == EstadoBatalla::jugando ||
            m_.estado == EstadoBatalla::esperandoQueDefensasTerminen) {
            m_.estadoAnterior = m_.estado;
            m_.estado = EstadoBatalla::pausa;
            m_.detenerBatalla();
        }
    }
    void reanudar() override {
        if (m_.estado == EstadoBatalla::pausa) {
            m_.estado = m_.estadoAnterior;
            m_.continuarBatalla();
        }
    }
    void cancelaReiniciar() override {}
    void mostrarMensajeGano() override {
        ++ganos;
        m_.quitarListeners();
        m_.cancelarTimersBlackness();
    }
    void mostrarMensajePerdio() override {
        ++perdidas;
        m_.quitarListeners();
        m_.cancelarTimersBlackness();
    }
    void destruir() override { ++destrucciones; }

    int ganos = 0, perdidas = 0, destrucciones = 0;

private:
    Modulo& m_;
};

inline std::unique_ptr<PanelesBatalla> panelesDePrueba(Modulo& modulo) {
    return std::make_unique<PanelesDePrueba>(modulo);
}

inline TipoUnidadPtr tipoDefensa(int n, std::string_view clase, int costo, double enfriamiento) {
    auto t = std::make_shared<TipoUnidad>();
    t->bando = Bando::defensa;
    t->clase = clase;
    t->numero = n;
    t->costo = costo;
    t->enfriamiento = enfriamiento;
    t->tipoAtaque = TipoAtaque::cac;
    t->vida = 90;
    t->puntosDeAtaque = 50;
    t->velocidad = 1;
    t->hoja = {"images/defensa1s.png", 55, 44, 20, 256, 256};
    t->caminar = {1, 6, 550};
    t->atacar = {8, 13, 700};
    t->cuadroGolpe = 9;
    t->bordeEntrada = 150;
    t->sombra = {60, -3, -3};
    t->punto = {3, {255, 255, 255, 255}, 1.5f};
    return t;
}

inline TipoUnidadPtr tipoVirus(int codigo, std::string_view clase, double ataque, double cm,
                               TipoMovimiento movimiento = TipoMovimiento::tierra) {
    auto t = std::make_shared<TipoUnidad>();
    t->bando = Bando::virus;
    t->clase = clase;
    t->numero = codigo;
    t->tipo = movimiento;
    t->vida = 170;
    t->puntosDeAtaque = ataque;
    t->cm = cm;
    t->velocidad = 1;
    t->hoja = {"images/virus1s.png", 50, 44, 20, 256, 256};
    t->caminar = {1, 6, 550};
    t->atacar = {8, 10, 700};
    t->cuadroGolpe = 7;
    t->bordeEntrada = 850;
    t->sombra = {60, -3, -3};
    const bool jefe = movimiento == TipoMovimiento::boss;
    t->punto = {jefe ? 6.0f : 3.0f,
                jefe ? engine::Color{255, 0, 255, 255} : engine::Color{255, 0, 0, 255}, 1.5f};
    return t;
}

// Three defender kinds of prices 15, 30, 45 and cooldowns 2200, 2400, 3000 ms; the virus kinds
// 1 and 2 (attack 8 and 50, 1 and 3 stem cells past the cap) and a boss of code 1001.
inline TablasDeTipos tablasDePrueba() {
    TablasDeTipos tablas;
    tablas.defensas[0] = tipoDefensa(1, "D1", 15, 2200);
    tablas.defensas[1] = tipoDefensa(2, "D2", 30, 2400);
    tablas.defensas[2] = tipoDefensa(3, "D3", 45, 3000);
    tablas.virus.push_back(tipoVirus(1, "V1", 8, 1));
    tablas.virus.push_back(tipoVirus(2, "V2", 50, 3));
    tablas.virus.push_back(tipoVirus(1001, "VB1", 50, 30, TipoMovimiento::boss));
    return tablas;
}

struct Pantalla {
    int ancho, alto;
};
inline constexpr Pantalla pantallas[] = {{960, 640}, {1136, 640}, {1024, 768}};

inline platform::HeadlessOptions opciones(Pantalla p) {
    platform::HeadlessOptions o;
    o.width = p.ancho;
    o.height = p.alto;
    o.assets = QUENBRILL_ASSETS_DIR;
    return o;
}

class Batalla {
public:
    explicit Batalla(Pantalla p = pantallas[0], int desbloqueados = 1)
        : headless(opciones(p)), shell(headless.stage(), Compi::google, Ajustes{}),
          modulo(shell, tablasDePrueba(), &panelesDePrueba) {
        shell.global.hastaQueDefensaDisponible = desbloqueados;
        shell.global.hastaQueDefensaDesbloqueado = desbloqueados;
        for (int n = 2; n <= desbloqueados; ++n) {
            modulo.cargarTipoDefensa(n);
        }
    }

    // A battle still running is left as a level scene leaves it.
    ~Batalla() {
        if (modulo.dgSuper) {
            salir();
        }
    }

    platform::Headless headless;
    Shell shell;
    Modulo modulo;
    engine::GroupPtr vista;
    double reloj = 0;

    engine::Stage& stage() { return headless.stage(); }
    PanelesDePrueba& paneles() { return static_cast<PanelesDePrueba&>(*modulo.paneles); }
    float m() const { return modulo.margen(); }

    // What a level scene does on create and enter.
    void empezar(int mundo = 1, int nivel = 1, double vidaVirus = 9000, long long bono = 100) {
        vista = stage().display.newGroup(&stage().sceneLayer());
        modulo.dgSuper = vista;
        modulo.mundo = mundo;
        modulo.nivel = nivel;
        modulo.bono = bono;
        modulo.ganoValorVida = 50;
        modulo.ganoValorSoldados = 10;
        modulo.claseBaseVirus = {vidaVirus, vidaVirus};
        modulo.tiempoAnterior = modulo.tiempoActual = stage().now();
        const int codigos[] = {1, 2, 1001};
        modulo.cargaClases(codigos);
        modulo.inicializar();
    }

    // The first touch on the goals panel starts play.
    void jugar() {
        tocar(240, 40 + m());
        ASSERT_EQ(modulo.estado, EstadoBatalla::jugando);
    }

    // What a level scene does when it is left.
    void salir() {
        modulo.quitarListeners();
        modulo.destruir();
    }

    void frame() {
        reloj += 1000.0 / 30.0;
        stage().frame(reloj);
    }
    // Frames until `ms` have passed, at least one.
    void esperar(double ms) {
        const double fin = reloj + ms;
        do {
            frame();
        } while (reloj < fin - 1e-6);
    }

    void evento(engine::TouchPhase fase, float x, float y) {
        stage().touch(fase, x, y);
        frame();
    }
    void tocar(float x, float y) {
        evento(engine::TouchPhase::began, x, y);
        evento(engine::TouchPhase::ended, x, y);
    }
    // One touch in parts: down, slides in steps of at most 5 units, up where it stands.
    void bajar(float x, float y) {
        evento(engine::TouchPhase::began, x, y);
        dedo_ = {x, y};
    }
    void deslizar(float x, float y) {
        const engine::Point desde = dedo_;
        const float d = std::max(std::abs(x - desde.x), std::abs(y - desde.y));
        const int pasos = std::max(1, static_cast<int>(std::ceil(d / 5)));
        for (int i = 1; i <= pasos; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(pasos);
            evento(engine::TouchPhase::moved, desde.x + (x - desde.x) * t,
                   desde.y + (y - desde.y) * t);
        }
        dedo_ = {x, y};
    }
    void levantar() { evento(engine::TouchPhase::ended, dedo_.x, dedo_.y); }
    void arrastrar(float x0, float y0, float x1, float y1) {
        bajar(x0, y0);
        deslizar(x1, y1);
        levantar();
    }

    // The content height of a field-layer height h.
    float altura(float h) const { return h + modulo.margen(); }
    // The middle of add button n.
    engine::Point boton(int n) const {
        return {7.0f + 47.0f * static_cast<float>(n - 1) + 21.5f, 320 + modulo.margen() - 26.5f};
    }
    BotonAgregar& botonAgregar(int n) {
        return *modulo.botonesAgregar.at(static_cast<std::size_t>(n - 1));
    }

    std::size_t defensas(int linea) const {
        return modulo._defensas.at(static_cast<std::size_t>(linea - 1)).size();
    }
    std::size_t virus(int linea) const {
        return modulo._virus.at(static_cast<std::size_t>(linea - 1)).size();
    }
    std::size_t totalDefensas() const {
        std::size_t n = 0;
        for (const auto& l : modulo._defensas)
            n += l.size();
        return n;
    }

    // Places a unit of kind n in a lane by tapping its button, then the lane.
    void colocar(int n, int linea) {
        modulo.adn = std::max(modulo.adn, botonAgregar(n).costo);
        tocar(boton(n).x, boton(n).y);
        tocar(240, altura(80 + 45.0f * static_cast<float>(linea) - 20));
    }

private:
    engine::Point dedo_{};
};

} // namespace prueba
