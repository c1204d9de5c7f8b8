#pragma once

#include "shell/habilidad.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quenbrill {

// What a skill is worth and costs at each level. Lists hold level n at index n - 1.
struct DatoHabilidad {
    std::array<double, 10> valor{}; // the skill's value at levels 1 to 10
    std::string valorSufijo;        // shown right after the value ("%", "s", " (x3)")
    std::array<int, 10> costo{};    // costo[n - 1]: the price of raising level n to n + 1
    int costoDesbloquear = 0;       // the price of buying the skill

    double valorEn(int nivel) const;
    int costoEn(int nivel) const;
};

// A defender kind's stats and prices by upgrade level, from level 1 to nivelMaximo.
struct DatoDefensa {
    std::vector<int> valorVida;   // life at each level
    std::vector<int> valorAtaque; // attack points at each level
    std::vector<int> costo;       // costo[n - 1]: stem cells to raise level n to n + 1
    int costoDesbloquear = 0;     // stem cells to buy the kind ("D1" is owned from the start)
    int nivelMaximo = 1;

    int vidaEn(int nivel) const;
    int ataqueEn(int nivel) const;
    int costoEn(int nivel) const;
};

// The three general upgrades, each as values by level, prices by level (the price at level n
// raises it to n + 1) and a top level. The upgrades screen names them by the words "Vida",
// "Incremento" and "Max"; valor(), costo() and nivelMaximo() take that word.
struct DatosMiscEstatico {
    std::vector<int> valorVida, costoVida; // the player's base life at each level of nivelVida
    int nivelVidaMaximo = 1;
    std::vector<int> valorIncremento, costoIncremento; // DNA added on each 500 ms tick
    int nivelIncrementoMaximo = 1;
    std::vector<int> valorMax, costoMax; // the DNA cap
    int nivelMaxMaximo = 1;

    const std::vector<int>& valor(std::string_view palabra) const;
    const std::vector<int>& costo(std::string_view palabra) const;
    int nivelMaximo(std::string_view palabra) const;
};

// The entry of a by-level list at level n (from 1), held to the list's ends.
int enNivel(const std::vector<int>& lista, int nivel);

struct DatoMundoEstatico {
    int cuantasEstrellasParaDesbloquear = 0;
};

// The game's balance tables, built once and never written.
struct GlobalEstatico {
    std::map<Habilidad, DatoHabilidad> datosHabilidades; // all eleven skills
    std::map<std::string, DatoDefensa> datosDefensas;    // "D1" to "D10"
    DatosMiscEstatico datosMisc;
    std::map<std::string, DatoMundoEstatico> datosNiveles; // "M2" and "M3" are read

    const DatoDefensa& defensa(int n) const { return datosDefensas.at("D" + std::to_string(n)); }
    const DatoHabilidad& habilidad(Habilidad h) const { return datosHabilidades.at(h); }
};

// The game's one set of tables.
const GlobalEstatico& globalEstatico();

} // namespace quenbrill
