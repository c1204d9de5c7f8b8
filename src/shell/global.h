#pragma once

#include "engine/json_file.h"
#include "shell/habilidad.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace quenbrill {

// An upgrade level with its digest (a skill's or a defender kind's).
struct RegistroNivel {
    int nivel = 1;
    std::string hash;
};

// The three general upgrades' levels and their digests.
struct DatosMiscGlobal {
    int nivelIncremento = 1; // DNA step
    int nivelMax = 1;        // DNA cap
    int nivelVida = 1;       // the player's base life
    std::string nivelIncrementoHash, nivelMaxHash, nivelVidaHash;
};

// One level of a world.
struct NivelGuardado {
    // estrellas[0] is never set (passing is yaLoPaso); [1] is the life star, [2] the units star.
    std::array<bool, 3> estrellas{false, false, false};
    bool desbloqueado = false;
    bool yaLoPaso = false;
};

// One world's levels. niveles[i] is level i + 1; use nivel(n) to count from 1.
struct DatosMundo {
    int totalEstrellas = 0;
    int hastaQueNivelPasado = 0; // highest level of the world passed, 0 to 10
    std::string hastaQueNivelPasadoHash;
    std::array<NivelGuardado, 10> niveles{};

    NivelGuardado& nivel(int n) { return niveles.at(static_cast<std::size_t>(n - 1)); }
    const NivelGuardado& nivel(int n) const { return niveles.at(static_cast<std::size_t>(n - 1)); }
};

// The most stars one world's ten levels, and all worlds together, can give; a load takes no more.
inline constexpr int estrellasPorMundo = 30;
inline constexpr int estrellasMaximas = 90;

// The saved progress, mirrored whole by "global.json". A default record holds the first-run
// values. Lists that the game counts from 1 are held from 0 here: use the accessors.
struct Global {
    Global();

    // habilidades[n - 1] is the skill of defender kind n; use habilidad(n).
    std::array<Habilidad, 10> habilidades{};
    int nivel = 1;               // carried in the file; nothing reads it
    int mundo = 1;               // world of the level last entered, 1 to 3
    std::int64_t appAbierta = 0; // starts counted; -9999999999 once the rate prompt is done
    bool primeraVez = true;      // the upgrades screen was never visited
    bool vioTutorial = false;    // the tutorial offer was shown
    int estrellas = 0;           // stars of all worlds
    bool publicidad = true;      // interstitial adverts are on
    bool nuevaHabilidad = false; // a skill became available and the list was not opened since
    int hastaQueDefensaDesbloqueado = 1;   // defender kinds bought: 1 to this
    int hastaQueDefensaDisponible = 1;     // defender kinds available: 1 to this
    int hastaQueHabilidadDesbloqueada = 0; // skills bought, in the skill order
    int hastaQueHabilidadDisponible = 0;   // skills available, in the skill order

    std::map<Habilidad, RegistroNivel> datosHabilidades; // all eleven skills
    std::map<std::string, RegistroNivel> datosDefensas;  // "D1" to "D10"
    DatosMiscGlobal datosMisc;
    std::map<std::string, DatosMundo> datosNiveles; // "M1" to "M5"

    std::string estrellasHash, publicidadHash, hastaQueDefensaDesbloqueadoHash,
        hastaQueDefensaDisponibleHash, hastaQueHabilidadDesbloqueadaHash,
        hastaQueHabilidadDisponibleHash;

    // The file as it was read, so that keys the game does not know survive the next save.
    engine::Json archivo = engine::Json::object();

    // This record as a load that finds no file leaves it: every field the game knows takes its
    // first-run value, and the keys of the file that it does not know stay.
    Global desdeCero() const {
        Global g;
        g.archivo = archivo;
        return g;
    }

    Habilidad& habilidad(int defensa) {
        return habilidades.at(static_cast<std::size_t>(defensa - 1));
    }
    Habilidad habilidad(int defensa) const {
        return habilidades.at(static_cast<std::size_t>(defensa - 1));
    }
    // The level record of defender kind n ("D" + n).
    RegistroNivel& defensa(int n) { return datosDefensas.at("D" + std::to_string(n)); }
    const RegistroNivel& defensa(int n) const { return datosDefensas.at("D" + std::to_string(n)); }
    // One more star won in world n, counted in the world and in all; neither count passes what
    // a load takes.
    void sumarEstrella(int n) {
        DatosMundo& m = mundoGuardado(n);
        m.totalEstrellas = std::min(m.totalEstrellas + 1, estrellasPorMundo);
        estrellas = std::min(estrellas + 1, estrellasMaximas);
    }
    // The world record of world n ("M" + n).
    DatosMundo& mundoGuardado(int n) { return datosNiveles.at("M" + std::to_string(n)); }
    const DatosMundo& mundoGuardado(int n) const {
        return datosNiveles.at("M" + std::to_string(n));
    }
};

// The largest balance that a load takes as the player's own.
inline constexpr long long celulasMaximas = 999'999'999'999LL;

// The stem-cell balance, mirrored by "cmglobal.json".
struct CelulasMadreGlobal {
    long long valor = 0;
    std::string hash;
    engine::Json archivo = engine::Json::object();

    // This record as a load that finds no file leaves it: no stem cells, the unknown keys kept.
    CelulasMadreGlobal desdeCero() const {
        CelulasMadreGlobal cm;
        cm.archivo = archivo;
        return cm;
    }

    // Adds earnings; the balance stops at the largest one that loads back.
    void sumar(long long n) { valor = n >= celulasMaximas - valor ? celulasMaximas : valor + n; }
};

// The player's preferences, mirrored by "preferencias.json"; no digest.
struct Preferencias {
    bool musica = true;
    bool fx = true;
    std::string idioma = "en"; // "en" or "es": the language of every text
    engine::Json archivo = engine::Json::object();
};

// The opening counter's value once the rate prompt was answered for good.
inline constexpr std::int64_t appAbiertaNunca = -9999999999LL;

// The digest of a protected value: HMAC-MD5, in lower-case hexadecimal, of the value as text
// under the key (the device's identifier followed by the field's label; the label alone on the
// apple flavour). Shell::claveHash builds the key.
std::string calculaHash(std::string_view valorComoTexto, std::string_view clave);
// A protected value as its digest sees it: plain digits with a leading minus, true or false.
std::string valorComoTexto(int valor);
std::string valorComoTexto(long long valor);
std::string valorComoTexto(bool valor);

} // namespace quenbrill
