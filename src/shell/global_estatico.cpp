#include "shell/global_estatico.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace quenbrill {

int enNivel(const std::vector<int>& lista, int nivel) {
    if (lista.empty())
        return 0;
    const int i = std::clamp(nivel, 1, static_cast<int>(lista.size())) - 1;
    return lista[static_cast<std::size_t>(i)];
}

double DatoHabilidad::valorEn(int nivel) const {
    return valor[static_cast<std::size_t>(std::clamp(nivel, 1, 10) - 1)];
}

int DatoHabilidad::costoEn(int nivel) const {
    return costo[static_cast<std::size_t>(std::clamp(nivel, 1, 10) - 1)];
}

int DatoDefensa::vidaEn(int nivel) const {
    return enNivel(valorVida, nivel);
}
int DatoDefensa::ataqueEn(int nivel) const {
    return enNivel(valorAtaque, nivel);
}
int DatoDefensa::costoEn(int nivel) const {
    return enNivel(costo, nivel);
}

const std::vector<int>& DatosMiscEstatico::valor(std::string_view palabra) const {
    if (palabra == "Vida")
        return valorVida;
    if (palabra == "Incremento")
        return valorIncremento;
    if (palabra == "Max")
        return valorMax;
    throw std::out_of_range("no general upgrade named " + std::string(palabra));
}

const std::vector<int>& DatosMiscEstatico::costo(std::string_view palabra) const {
    if (palabra == "Vida")
        return costoVida;
    if (palabra == "Incremento")
        return costoIncremento;
    if (palabra == "Max")
        return costoMax;
    throw std::out_of_range("no general upgrade named " + std::string(palabra));
}

int DatosMiscEstatico::nivelMaximo(std::string_view palabra) const {
    if (palabra == "Vida")
        return nivelVidaMaximo;
    if (palabra == "Incremento")
        return nivelIncrementoMaximo;
    if (palabra == "Max")
        return nivelMaxMaximo;
    throw std::out_of_range("no general upgrade named " + std::string(palabra));
}

namespace {

// A skill row: its values, suffix, the price of buying it and the step by which each level's
// price grows (the price of raising level n is costoDesbloquear + n x step).
DatoHabilidad habilidad(std::array<double, 10> valor, std::string sufijo, int desbloquear,
                        int paso) {
    DatoHabilidad dato{valor, std::move(sufijo), {}, desbloquear};
    for (int n = 1; n <= 10; ++n)
        dato.costo[static_cast<std::size_t>(n - 1)] = desbloquear + n * paso;
    return dato;
}

// A row that grows from `primero` by `paso` at each level, `niveles` levels long.
std::vector<int> serie(int niveles, int primero, int paso) {
    std::vector<int> v;
    for (int n = 0; n < niveles; ++n)
        v.push_back(primero + n * paso);
    return v;
}

// A defender kind: life and attack at level 1 and what each level adds; the first level's
// price and what each level adds to it.
struct FilaDefensa {
    const char* clase;
    int vida, vidaPorNivel;
    int ataque, ataquePorNivel;
    int costo, costoPorNivel;
    int costoDesbloquear;
    int nivelMaximo;
};

// Defender kinds. Level 1 is the kind at first run. Each kind gives about a sixth more strength
// for its DNA than the one before, and each of its five levels adds a twenty-fifth of the first
// level's life and attack, so a kind at its top level is about as good as the next kind bought
// new: a new kind is always worth fielding, and levels are what a player buys while saving for
// it. The reasons and the whole curve are in docs/balance.md.
constexpr FilaDefensa filasDefensas[] = {
    //  kind  life  +/lv  atk  +/lv  price  +/lv   buy  top
    {"D1", 125, 5, 20, 1, 170, 60, 0, 6},
    {"D2", 375, 15, 32, 1, 230, 80, 900, 6},
    {"D3", 560, 22, 78, 3, 310, 110, 2900, 6},
    {"D4", 790, 32, 128, 5, 420, 150, 6500, 6},
    {"D5", 920, 37, 258, 10, 570, 200, 10500, 6},
    {"D6", 1740, 70, 244, 10, 770, 270, 13400, 6},
    {"D7", 1870, 75, 455, 18, 1040, 365, 17000, 6},
    {"D8", 3745, 150, 449, 18, 1410, 490, 22000, 6},
    {"D9", 3210, 128, 1310, 52, 1900, 665, 29000, 6},
    {"D10", 4610, 184, 953, 38, 2560, 900, 37000, 6},
};

// The general upgrades by level: the player's base life, the DNA added every 500 ms and the
// DNA cap, with the price of raising each level to the next (the top level's price is shown
// nowhere). The DNA step is the dear one, since everything placed grows with it; the base's
// life is cheap insurance; the cap is cheap up to the dearest kind's price and dear beyond it.
constexpr int valoresVida[] = {500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000};
constexpr int preciosVida[] = {200, 400, 700, 1100, 1600, 2200, 2900, 3700, 4600, 5600};
constexpr int valoresIncremento[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int preciosIncremento[] = {800,   3400,  7800,  11800, 17500,
                                     25000, 34000, 45000, 58000, 73000};
constexpr int valoresMax[] = {100, 125, 150, 175, 200, 225, 250, 275, 300, 325};
constexpr int preciosMax[] = {300, 800, 1600, 2800, 4400, 6500, 9000, 12000, 15500, 19500};

// Stars that open worlds 2 and 3 (world 1 holds 30 stars, worlds 1 and 2 together 60).
constexpr int estrellasMundo2 = 18;
constexpr int estrellasMundo3 = 40;

GlobalEstatico construir() {
    GlobalEstatico e;
    using H = Habilidad;
    e.datosHabilidades = {
        {H::sacrificio, habilidad({0.4, 0.6, 0.8, 1, 1.2, 1.4, 1.6, 1.8, 2, 2.2}, "%", 500, 100)},
        {H::abono, habilidad({5, 7, 9, 11, 13, 15, 17, 19, 21, 23}, "%", 620, 120)},
        {H::knockback, habilidad({5, 10, 15, 20, 25, 30, 35, 40, 45, 50}, "", 760, 140)},
        {H::ultimoAtaque, habilidad({10, 15, 20, 25, 30, 35, 40, 45, 50, 55}, " (x3)", 920, 160)},
        {H::vengador, habilidad({1, 1.2, 1.4, 1.6, 1.8, 2, 2.2, 2.4, 2.6, 2.8}, "s", 1100, 180)},
        {H::roids, habilidad({5, 8, 11, 14, 17, 20, 23, 26, 29, 32}, "%", 1300, 200)},
        {H::envenena, habilidad({5, 10, 15, 20, 25, 30, 35, 40, 45, 50}, "%", 1520, 220)},
        {H::congela, habilidad({5, 10, 15, 20, 25, 30, 35, 40, 45, 50}, "%", 1760, 240)},
        {H::recuperaVida, habilidad({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "%", 2020, 260)},
        {H::derretir, habilidad({1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5}, "s", 2300, 280)},
        {H::ninguna, habilidad({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "", 50, 100)},
    };
    // "ninguna" is never bought or raised; its prices, shown only, run from 100 to 1000.
    for (int n = 1; n <= 10; ++n)
        e.datosHabilidades[H::ninguna].costo[static_cast<std::size_t>(n - 1)] = 100 * n;
    for (const FilaDefensa& f : filasDefensas) {
        DatoDefensa d;
        d.valorVida = serie(f.nivelMaximo, f.vida, f.vidaPorNivel);
        d.valorAtaque = serie(f.nivelMaximo, f.ataque, f.ataquePorNivel);
        d.costo = serie(f.nivelMaximo, f.costo, f.costoPorNivel);
        d.costoDesbloquear = f.costoDesbloquear;
        d.nivelMaximo = f.nivelMaximo;
        e.datosDefensas[f.clase] = std::move(d);
    }
    auto& m = e.datosMisc;
    auto lista = [](const auto& fila) {
        return std::vector<int>(std::begin(fila), std::end(fila));
    };
    m.valorVida = lista(valoresVida);
    m.costoVida = lista(preciosVida);
    m.nivelVidaMaximo = static_cast<int>(std::size(valoresVida));
    m.valorIncremento = lista(valoresIncremento);
    m.costoIncremento = lista(preciosIncremento);
    m.nivelIncrementoMaximo = static_cast<int>(std::size(valoresIncremento));
    m.valorMax = lista(valoresMax);
    m.costoMax = lista(preciosMax);
    m.nivelMaxMaximo = static_cast<int>(std::size(valoresMax));
    e.datosNiveles["M2"].cuantasEstrellasParaDesbloquear = estrellasMundo2;
    e.datosNiveles["M3"].cuantasEstrellasParaDesbloquear = estrellasMundo3;
    return e;
}

} // namespace

const GlobalEstatico& globalEstatico() {
    static const GlobalEstatico tablas = construir();
    return tablas;
}

} // namespace quenbrill
