#pragma once

// The small vocabulary in which the thirty levels write their schedules: kind draws, lanes,
// bursts, follow-ups, and the changes a scripted count or a stage makes to the director.

#include <array>
#include <variant>
#include <vector>

namespace quenbrill::niveles {

// How a spawn picks its kind.
struct Tipo {
    enum class Forma {
        fijo,     // always `a`
        rango,    // a whole number from a to b, uniformly
        sesgado,  // R(a, b, p) of the battle: favours low kinds when p > 1
        unoDeDos, // `a` or `b`, each with one half
    };
    Forma forma = Forma::fijo;
    int a = 1, b = 1;
    double p = 1;
};

constexpr Tipo fijo(int k) {
    return {Tipo::Forma::fijo, k, k, 1};
}
constexpr Tipo rango(int a, int b) {
    return {Tipo::Forma::rango, a, b, 1};
}
constexpr Tipo sesgado(int lo, int hi, double p) {
    return {Tipo::Forma::sesgado, lo, hi, p};
}
constexpr Tipo unoDeDos(int a, int b) {
    return {Tipo::Forma::unoDeDos, a, b, 1};
}

// Lane 0 is a random lane, drawn when the spawn is made.
constexpr int carrilAleatorio = 0;

// One delayed spawn, counted from the tick (or stage) that files it.
struct Seguimiento {
    int retardo = 0; // ms
    int carril = carrilAleatorio;
    Tipo tipo{};
};

// A run of follow-ups over i = 1..cuantos: the i-th after i x paso ms, in a lane and of a kind
// that may depend on i.
struct Serie {
    enum class Carril { aleatorio, i, cincoMenosI };
    enum class TipoSerie { fijo, iMas }; // kind k, or kind i + k
    int cuantos = 4;
    double paso = 1000;        // ms between follow-ups
    bool mismoRetardo = false; // every one after `paso` ms instead of i x paso
    Carril carril = Carril::aleatorio;
    TipoSerie forma = TipoSerie::fijo;
    int k = 1;
};

// Four viruses in one tick, lane 1 to 4, each of its own kind rule.
struct Rafaga {
    std::array<Tipo, 4> tipos{};
};

// One virus now.
struct Virus {
    int carril = carrilAleatorio;
    Tipo tipo{};
};

struct PonerIntervalo {
    double segundos;
};
struct MultiplicarIntervalo {
    double factor;
};
struct PonerVariacion {
    int segundos;
};
struct PonerVariacionMaxima {
    double valor;
};
struct PonerContador {
    int valor;
};
struct PonerModoJefe {
    bool valor;
};

using Paso = std::variant<Rafaga, Virus, Seguimiento, Serie, PonerIntervalo, MultiplicarIntervalo,
                          PonerVariacion, PonerVariacionMaxima, PonerContador, PonerModoJefe>;
using Acciones = std::vector<Paso>;

// Shorthands that read like the level tables.
inline Paso rafaga(int k) {
    return Rafaga{{fijo(k), fijo(k), fijo(k), fijo(k)}};
}
inline Paso rafaga(Tipo t) {
    return Rafaga{{t, t, t, t}};
}
inline Paso rafaga(int k1, int k2, int k3, int k4) {
    return Rafaga{{fijo(k1), fijo(k2), fijo(k3), fijo(k4)}};
}
inline Paso rafaga(Tipo t1, Tipo t2, Tipo t3, Tipo t4) {
    return Rafaga{{t1, t2, t3, t4}};
}
inline Paso virus(Tipo t, int carril = carrilAleatorio) {
    return Virus{carril, t};
}
inline Paso despues(int ms, Tipo t, int carril = carrilAleatorio) {
    return Seguimiento{ms, carril, t};
}
// Four follow-ups, the i-th after i x paso ms, of kind k in a random lane.
inline Paso cuatro(double paso, int k, Serie::Carril carril = Serie::Carril::aleatorio) {
    return Serie{4, paso, false, carril, Serie::TipoSerie::fijo, k};
}
// Four follow-ups, the i-th after i x paso ms, of kind i + k.
inline Paso cuatroIMas(double paso, int k, Serie::Carril carril = Serie::Carril::aleatorio) {
    return Serie{4, paso, false, carril, Serie::TipoSerie::iMas, k};
}
inline Paso serie(int cuantos, double paso, int k) {
    return Serie{cuantos, paso, false, Serie::Carril::aleatorio, Serie::TipoSerie::fijo, k};
}
// Four follow-ups all after the same delay, kind k in lane i.
inline Paso cuatroJuntos(double ms, int k) {
    return Serie{4, ms, true, Serie::Carril::i, Serie::TipoSerie::fijo, k};
}
inline Paso intervalo(double s) {
    return PonerIntervalo{s};
}
inline Paso multiplicaIntervalo(double f) {
    return MultiplicarIntervalo{f};
}
inline Paso sinVariacion() {
    return PonerVariacion{0};
}
inline Paso variacionMaxima(double v) {
    return PonerVariacionMaxima{v};
}
inline Paso contador(int v) {
    return PonerContador{v};
}
inline Paso modoJefe(bool v) {
    return PonerModoJefe{v};
}

// A scripted count: the actions of the tick at which `contadorIntervalos` reaches `cuenta`.
struct Cuenta {
    int cuenta = 0;
    Acciones acciones{};
};

// A stage: taken when the virus base's life is at or below its start divided by `divisor`.
struct Etapa {
    double divisor = 2;
    Acciones acciones{};
};

} // namespace quenbrill::niveles
