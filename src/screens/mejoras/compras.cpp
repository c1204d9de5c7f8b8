/*
 * Turns each kind of purchase into one common form and applies it in a single place. describir
 * works out price, limit and order, and points at the counter to raise; precioCompra only reads
 * that result, while comprar checks it, takes the cells and raises the counter. Nothing here saves
 * the state to disk.
 */
#include "screens/mejoras/compras.h"

#include <algorithm>
#include <array>

namespace quenbrill {

namespace {

// Serves two limits: the highest level of a skill and, in mostradas, the highest number of skills
// on offer.
constexpr int nivelMaximoHabilidad = 10;

constexpr std::array<DatosMejoraBase, 3> mejorasBase{{
    {MejoraBase::base, "base", "Vida"},
    {MejoraBase::adnRegen, "adnRegen", "Incremento"},
    {MejoraBase::adnMax, "adnMax", "Max"},
}};

// What one purchase is, whatever its kind: what it costs, whether it can be bought at all now,
// and how it raises the saved state.
struct Compra {
    long long precio = 0;
    bool enTope = false;     // nothing left to buy here
    bool enOrden = true;     // every earlier kind or skill is owned
    int* contador = nullptr; // the counter or level that rises by one
};

int mostradas(const Global& global) {
    // Keeps the saved number within 0 to 10, so 12 counts as 10 and -1 as 0.
    return std::clamp(global.hastaQueHabilidadDisponible, 0, nivelMaximoHabilidad);
}

Compra describir(Global& global, const GlobalEstatico& estatico, const PedidoCompra& pedido) {
    Compra compra;
    switch (pedido.tipo) {
    case TipoCompra::desbloquearDefensa: {
        const int n = pedido.defensa;
        compra.precio = estatico.defensa(n).costoDesbloquear;
        // Unlocks go one at a time. With 3 unlocked and 5 available, defence 3 is already owned, 4
        // can be bought and 5 is out of order.
        compra.enTope = n <= global.hastaQueDefensaDesbloqueado;
        compra.enOrden =
            n == global.hastaQueDefensaDesbloqueado + 1 && n <= global.hastaQueDefensaDisponible;
        compra.contador = &global.hastaQueDefensaDesbloqueado;
        break;
    }
    case TipoCompra::nivelDefensa: {
        const int n = pedido.defensa;
        const auto& dato = estatico.defensa(n);
        auto& nivel = global.defensa(n).nivel;
        compra.enTope = nivel >= dato.nivelMaximo;
        // The price depends on the present level. At the top there is no next level, so costoEn is
        // not asked and the price stays 0.
        compra.precio = compra.enTope ? 0 : dato.costoEn(nivel);
        compra.enOrden = n <= global.hastaQueDefensaDesbloqueado;
        compra.contador = &nivel;
        break;
    }
    case TipoCompra::mejoraBase: {
        const auto tipo = datosMejoraBase(pedido.mejora).tipo;
        auto& nivel = nivelMejoraBase(global, pedido.mejora);
        compra.enTope = nivel >= estatico.datosMisc.nivelMaximo(tipo);
        compra.precio = compra.enTope ? 0 : enNivel(estatico.datosMisc.costo(tipo), nivel);
        // enOrden keeps its default of true, since base upgrades can be bought in any order.
        compra.contador = &nivel;
        break;
    }
    case TipoCompra::desbloquearHabilidad: {
        const int lugar = posicionHabilidad(pedido.habilidad);
        compra.precio = estatico.habilidad(pedido.habilidad).costoDesbloquear;
        // ninguna counts as having nothing left to buy, so it gets no price and cannot be bought,
        // whatever its place.
        compra.enTope =
            pedido.habilidad == Habilidad::ninguna || lugar <= global.hastaQueHabilidadDesbloqueada;
        compra.enOrden =
            lugar == global.hastaQueHabilidadDesbloqueada + 1 && lugar <= mostradas(global);
        compra.contador = &global.hastaQueHabilidadDesbloqueada;
        break;
    }
    case TipoCompra::nivelHabilidad: {
        const int lugar = posicionHabilidad(pedido.habilidad);
        auto& nivel = global.datosHabilidades[pedido.habilidad].nivel;
        compra.enTope = pedido.habilidad == Habilidad::ninguna || nivel >= nivelMaximoHabilidad;
        compra.precio = compra.enTope ? 0 : estatico.habilidad(pedido.habilidad).costoEn(nivel);
        compra.enOrden = lugar <= global.hastaQueHabilidadDesbloqueada;
        compra.contador = &nivel;
        break;
    }
    }
    return compra;
}

} // namespace

const DatosMejoraBase& datosMejoraBase(MejoraBase mejora) {
    // The enum's value is the index, so the rows of mejorasBase must stand in the enum's order.
    return mejorasBase[static_cast<std::size_t>(mejora)];
}

int& nivelMejoraBase(Global& global, MejoraBase mejora) {
    switch (mejora) {
    case MejoraBase::base:
        return global.datosMisc.nivelVida;
    case MejoraBase::adnRegen:
        return global.datosMisc.nivelIncremento;
    case MejoraBase::adnMax:
        break;
    }
    return global.datosMisc.nivelMax;
}

int nivelMejoraBase(const Global& global, MejoraBase mejora) {
    // The cast selects the other overload, without which this one would call itself; the level is
    // only read and returned as a copy.
    return nivelMejoraBase(const_cast<Global&>(global), mejora);
}

bool esCompraDeNivel(TipoCompra tipo) {
    return tipo == TipoCompra::nivelDefensa || tipo == TipoCompra::mejoraBase ||
           tipo == TipoCompra::nivelHabilidad;
}

std::optional<long long> precioCompra(const Global& global, const GlobalEstatico& estatico,
                                      const PedidoCompra& pedido) {
    // describir only takes the counter's address; nothing is written through it here.
    const auto compra = describir(const_cast<Global&>(global), estatico, pedido);
    // No price means there is nothing left to buy. A purchase that is merely out of order still
    // gets its price.
    if (compra.enTope) {
        return std::nullopt;
    }
    return compra.precio;
}

ResultadoCompra comprar(Global& global, CelulasMadreGlobal& celulas, const GlobalEstatico& estatico,
                        const PedidoCompra& pedido) {
    const auto compra = describir(global, estatico, pedido);
    if (compra.enTope) {
        return ResultadoCompra::enTope;
    }
    // The order of the checks decides which refusal is reported: with 50 cells, a price of 80 and
    // an earlier item missing, the answer is faltaCM and not fueraDeOrden. Having exactly the
    // price is enough.
    if (celulas.valor < compra.precio) {
        return ResultadoCompra::faltaCM;
    }
    if (!compra.enOrden) {
        return ResultadoCompra::fueraDeOrden;
    }
    // Reached only when every check has passed, so a refused purchase changes neither the cells
    // nor the counter.
    celulas.valor -= compra.precio;
    ++*compra.contador;
    return ResultadoCompra::hecha;
}

} // namespace quenbrill
