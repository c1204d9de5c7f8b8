#include "shell/global_estatico.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

std::string DatoHabilidad::textoValor(int nivel) const {
    // The shortest text that reads back as the same double is the decimal the table was written
    // with: 1.2 stays "1.2", never "1.2000000000000002".
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, valorEn(nivel));
    (void)ec;
    return std::string(buffer, end);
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

// Defender kinds. Level 1 is the kind at first run; each kind is worth more as it comes later,
// so that buying the next kind is worth as much as a few levels of the last one.
constexpr FilaDefensa filasDefensas[] = {
    //  kind  life  +/lv  atk  +/lv  price  +/lv  buy    top
    {"D1", 100, 12, 14, 2, 60, 30, 0, 10},      {"D2", 160, 18, 10, 2, 90, 40, 250, 10},
    {"D3", 340, 40, 12, 2, 120, 50, 500, 10},   {"D4", 130, 15, 26, 4, 150, 60, 800, 10},
    {"D5", 110, 12, 20, 3, 180, 70, 1200, 10},  {"D6", 260, 30, 30, 4, 220, 80, 1700, 10},
    {"D7", 140, 16, 34, 5, 260, 90, 2300, 10},  {"D8", 520, 60, 24, 3, 300, 100, 3000, 10},
    {"D9", 170, 20, 46, 6, 350, 110, 3800, 10}, {"D10", 420, 48, 60, 8, 400, 120, 4800, 10},
};

// The general upgrades: the player's base life, the DNA added every 500 ms and the DNA cap.
constexpr int nivelesMisc = 10;
constexpr int vidaBase = 500, vidaBasePorNivel = 150;
constexpr int costoVida = 150, costoVidaPorNivel = 100;
constexpr int incrementoAdn = 1, incrementoAdnPorNivel = 1;
constexpr int costoIncremento = 200, costoIncrementoPorNivel = 150;
constexpr int adnMaximo = 100, adnMaximoPorNivel = 25;
constexpr int costoMax = 150, costoMaxPorNivel = 100;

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
    m.valorVida = serie(nivelesMisc, vidaBase, vidaBasePorNivel);
    m.costoVida = serie(nivelesMisc, costoVida, costoVidaPorNivel);
    m.nivelVidaMaximo = nivelesMisc;
    m.valorIncremento = serie(nivelesMisc, incrementoAdn, incrementoAdnPorNivel);
    m.costoIncremento = serie(nivelesMisc, costoIncremento, costoIncrementoPorNivel);
    m.nivelIncrementoMaximo = nivelesMisc;
    m.valorMax = serie(nivelesMisc, adnMaximo, adnMaximoPorNivel);
    m.costoMax = serie(nivelesMisc, costoMax, costoMaxPorNivel);
    m.nivelMaxMaximo = nivelesMisc;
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
