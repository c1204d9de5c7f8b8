#pragma once

#include "shell/global.h"
#include "shell/global_estatico.h"
#include "shell/habilidad.h"

#include <optional>
#include <string_view>

// The rules of buying on the upgrades screen, apart from any drawing: one procedure for the five
// purchases (a defender kind, a defender level, a base upgrade, a skill, a skill level).
namespace quenbrill {

enum class TipoCompra {
    desbloquearDefensa,
    nivelDefensa,
    mejoraBase,
    desbloquearHabilidad,
    nivelHabilidad
};

// The three general upgrades, by the word that names their saved and static fields.
enum class MejoraBase { base, adnRegen, adnMax };

struct DatosMejoraBase {
    MejoraBase mejora;
    std::string_view id;   // "base", "adnRegen", "adnMax": picture and text names
    std::string_view tipo; // "Vida", "Incremento", "Max": the saved and static fields' word
};
const DatosMejoraBase& datosMejoraBase(MejoraBase mejora);
// The saved level of a general upgrade.
int& nivelMejoraBase(Global& global, MejoraBase mejora);
int nivelMejoraBase(const Global& global, MejoraBase mejora);

// What the player asks to buy: a defender kind 1 to 10, a general upgrade or a skill.
struct PedidoCompra {
    TipoCompra tipo = TipoCompra::nivelDefensa;
    int defensa = 1;
    MejoraBase mejora = MejoraBase::base;
    Habilidad habilidad = Habilidad::sacrificio;
};

enum class ResultadoCompra {
    hecha,        // paid and raised: both files are to be saved
    faltaCM,      // the balance does not cover the price
    fueraDeOrden, // an earlier kind or skill must be bought first (or this one is not offered)
    enTope,       // already at its top level, or already bought: nothing is charged
    noGuardada,   // could not be saved, and so was not made (the screen's outcome)
};

// The price that the purchase would charge now; nothing at a top level or for what is owned.
std::optional<long long> precioCompra(const Global& global, const GlobalEstatico& estatico,
                                      const PedidoCompra& pedido);

// Whether a purchase is a level purchase (those sound their bell before the balance is tested).
bool esCompraDeNivel(TipoCompra tipo);

// Runs a purchase: the price at the saved level (or the unlock price); nothing at the top level;
// a short balance refuses it; an unlock out of order is refused, the balance being tested first;
// else the price leaves the balance and the saved counter or level rises by one.
ResultadoCompra comprar(Global& global, CelulasMadreGlobal& celulas, const GlobalEstatico& estatico,
                        const PedidoCompra& pedido);

} // namespace quenbrill
