// The rules of the upgrades screen apart from the drawing: the one purchase procedure, the
// skill exchange, and the world strip's snap.

#include "screens/escena_levels.h"
#include "screens/mejoras/compras.h"
#include "screens/mejoras/intercambio.h"
#include "shell/global.h"
#include "shell/global_estatico.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quenbrill;

namespace {

// Prices and top levels are read from the game's own tables, so a change of balance there needs no
// new numbers in the cases.
const GlobalEstatico& datos() {
    return globalEstatico();
}

// One row of the purchase table. preparar turns a default Global into the starting state, the
// balance is then set to the price plus sobra, and contador is read before and after the purchase
// to see whether it rose.
struct CasoCompra {
    const char* nombre;
    std::function<void(Global&)> preparar;
    PedidoCompra pedido;
    // The balance before, as an offset from the price (negative: short of it).
    long long sobra;
    ResultadoCompra esperado;
    // The counter or level that a purchase raises.
    std::function<int(const Global&)> contador;
};

// Fills every field, but a row only needs to name those its kind of purchase reads; the others
// keep their defaults.
PedidoCompra pedido(TipoCompra tipo, int defensa = 1, MejoraBase mejora = MejoraBase::base,
                    Habilidad habilidad = Habilidad::sacrificio) {
    PedidoCompra p;
    p.tipo = tipo;
    p.defensa = defensa;
    p.mejora = mejora;
    p.habilidad = habilidad;
    return p;
}

// The price the purchase names, also where it would be refused (its unlock or level price).
long long precioNominal(const Global& global, const PedidoCompra& p) {
    // Takes no account of order or top level, so the refused cases have a price to set their
    // balance by as well.
    const auto& e = datos();
    switch (p.tipo) {
    case TipoCompra::desbloquearDefensa:
        return e.defensa(p.defensa).costoDesbloquear;
    case TipoCompra::nivelDefensa:
        // Priced by the level held now, so it must be worked out before the purchase raises that
        // level.
        return e.defensa(p.defensa).costoEn(global.defensa(p.defensa).nivel);
    case TipoCompra::mejoraBase: {
        const auto tipo = datosMejoraBase(p.mejora).tipo;
        return enNivel(e.datosMisc.costo(tipo), nivelMejoraBase(global, p.mejora));
    }
    case TipoCompra::desbloquearHabilidad:
        return e.habilidad(p.habilidad).costoDesbloquear;
    case TipoCompra::nivelHabilidad:
        return e.habilidad(p.habilidad).costoEn(global.datosHabilidades.at(p.habilidad).nivel);
    }
    // Reached only by a kind of purchase without a case above.
    return 0;
}

// Five kinds on offer and two bought make kind 3 the next one: 3 can be bought, while 4 is out of
// order.
void cincoDisponibles(Global& g) {
    g.hastaQueDefensaDisponible = 5;
    g.hastaQueDefensaDesbloqueado = 2;
}

// Three skills shown and one bought make abono the next one, while knockback, though shown, is one
// place too far.
void tresHabilidades(Global& g) {
    g.hastaQueHabilidadDisponible = 3;
    g.hastaQueHabilidadDesbloqueada = 1;
}

} // namespace

// The rows also fix which refusal wins. Kind 4 before kind 3 gives fueraDeOrden with the exact
// price in hand but faltaCM when one short. The rows at a top level hold a million more than the
// nominal price, so their refusal cannot come from the balance.
TEST(Compras, EachPurchaseChargesOnceInOrderAndNeverAtTheTop) {
    const auto sinCambio = [](Global&) {};
    const CasoCompra casos[] = {
        {"kind 3 right after kind 2", cincoDisponibles, pedido(TipoCompra::desbloquearDefensa, 3),
         0, ResultadoCompra::hecha, [](const Global& g) { return g.hastaQueDefensaDesbloqueado; }},
        {"kind 4 before kind 3", cincoDisponibles, pedido(TipoCompra::desbloquearDefensa, 4), 0,
         ResultadoCompra::fueraDeOrden,
         [](const Global& g) { return g.hastaQueDefensaDesbloqueado; }},
        {"kind 4 before kind 3, short: the balance is tested first", cincoDisponibles,
         pedido(TipoCompra::desbloquearDefensa, 4), -1, ResultadoCompra::faltaCM,
         [](const Global& g) { return g.hastaQueDefensaDesbloqueado; }},
        {"a kind not on offer", sinCambio, pedido(TipoCompra::desbloquearDefensa, 2), 0,
         ResultadoCompra::fueraDeOrden,
         [](const Global& g) { return g.hastaQueDefensaDesbloqueado; }},
        {"defender level", sinCambio, pedido(TipoCompra::nivelDefensa, 1), 0,
         ResultadoCompra::hecha, [](const Global& g) { return g.defensa(1).nivel; }},
        {"defender level, one short", sinCambio, pedido(TipoCompra::nivelDefensa, 1), -1,
         ResultadoCompra::faltaCM, [](const Global& g) { return g.defensa(1).nivel; }},
        {"defender level of a kind not bought", cincoDisponibles,
         pedido(TipoCompra::nivelDefensa, 3), 0, ResultadoCompra::fueraDeOrden,
         [](const Global& g) { return g.defensa(3).nivel; }},
        {"defender at its top level",
         [](Global& g) { g.defensa(1).nivel = datos().defensa(1).nivelMaximo; },
         pedido(TipoCompra::nivelDefensa, 1), 1000000, ResultadoCompra::enTope,
         [](const Global& g) { return g.defensa(1).nivel; }},
        {"base life", sinCambio, pedido(TipoCompra::mejoraBase, 1, MejoraBase::base), 0,
         ResultadoCompra::hecha, [](const Global& g) { return g.datosMisc.nivelVida; }},
        {"DNA step, short", sinCambio, pedido(TipoCompra::mejoraBase, 1, MejoraBase::adnRegen), -1,
         ResultadoCompra::faltaCM, [](const Global& g) { return g.datosMisc.nivelIncremento; }},
        {"DNA cap at its top level",
         [](Global& g) { g.datosMisc.nivelMax = datos().datosMisc.nivelMaxMaximo; },
         pedido(TipoCompra::mejoraBase, 1, MejoraBase::adnMax), 1000000, ResultadoCompra::enTope,
         [](const Global& g) { return g.datosMisc.nivelMax; }},
        {"base life at its top level",
         [](Global& g) { g.datosMisc.nivelVida = datos().datosMisc.nivelVidaMaximo; },
         pedido(TipoCompra::mejoraBase, 1, MejoraBase::base), 1000000, ResultadoCompra::enTope,
         [](const Global& g) { return g.datosMisc.nivelVida; }},
        {"the next skill", tresHabilidades,
         pedido(TipoCompra::desbloquearHabilidad, 1, MejoraBase::base, Habilidad::abono), 0,
         ResultadoCompra::hecha, [](const Global& g) { return g.hastaQueHabilidadDesbloqueada; }},
        {"a skill two places on", tresHabilidades,
         pedido(TipoCompra::desbloquearHabilidad, 1, MejoraBase::base, Habilidad::knockback), 0,
         ResultadoCompra::fueraDeOrden,
         [](const Global& g) { return g.hastaQueHabilidadDesbloqueada; }},
        {"a skill two places on, short", tresHabilidades,
         pedido(TipoCompra::desbloquearHabilidad, 1, MejoraBase::base, Habilidad::knockback), -1,
         ResultadoCompra::faltaCM, [](const Global& g) { return g.hastaQueHabilidadDesbloqueada; }},
        {"a skill not shown yet",
         [](Global& g) {
             // Abono is next in order here but not yet shown, so it is the availability that
             // refuses it.
             g.hastaQueHabilidadDisponible = 1;
             g.hastaQueHabilidadDesbloqueada = 1;
         },
         pedido(TipoCompra::desbloquearHabilidad, 1, MejoraBase::base, Habilidad::abono), 0,
         ResultadoCompra::fueraDeOrden,
         [](const Global& g) { return g.hastaQueHabilidadDesbloqueada; }},
        {"skill level 9 to 10",
         [](Global& g) {
             tresHabilidades(g);
             // The last step that can still be bought; the row after this one starts from 10 and
             // must be refused.
             g.datosHabilidades[Habilidad::sacrificio].nivel = 9;
         },
         pedido(TipoCompra::nivelHabilidad), 0, ResultadoCompra::hecha,
         [](const Global& g) { return g.datosHabilidades.at(Habilidad::sacrificio).nivel; }},
        {"skill at level 10",
         [](Global& g) {
             tresHabilidades(g);
             g.datosHabilidades[Habilidad::sacrificio].nivel = 10;
         },
         pedido(TipoCompra::nivelHabilidad), 1000000, ResultadoCompra::enTope,
         [](const Global& g) { return g.datosHabilidades.at(Habilidad::sacrificio).nivel; }},
        {"level of a skill not bought", tresHabilidades,
         pedido(TipoCompra::nivelHabilidad, 1, MejoraBase::base, Habilidad::abono), 0,
         ResultadoCompra::fueraDeOrden,
         [](const Global& g) { return g.datosHabilidades.at(Habilidad::abono).nivel; }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Global global;
        caso.preparar(global);
        // Worked out before comprar, which changes the level that the price depends on.
        const long long precio = precioNominal(global, caso.pedido);
        CelulasMadreGlobal celulas;
        // With a price of 300, a sobra of 0 gives a balance of 300 and one of -1 gives 299.
        celulas.valor = precio + caso.sobra;
        const int antes = caso.contador(global);
        // Only a purchase at its top level has no price. One out of order or too dear still names
        // its price, and comprar is what refuses it.
        EXPECT_EQ(precioCompra(global, datos(), caso.pedido).has_value(),
                  caso.esperado != ResultadoCompra::enTope);

        EXPECT_EQ(comprar(global, celulas, datos(), caso.pedido), caso.esperado);
        if (caso.esperado == ResultadoCompra::hecha) {
            // What is left must be sobra exactly, so a double charge fails as surely as a missing
            // one.
            EXPECT_EQ(celulas.valor, caso.sobra);
            EXPECT_EQ(caso.contador(global), antes + 1);
            // With a price of 0 the balance check above would pass even if nothing had been
            // charged.
            EXPECT_GT(precio, 0);
        } else {
            EXPECT_EQ(celulas.valor, precio + caso.sobra) << "nothing is charged";
            EXPECT_EQ(caso.contador(global), antes);
        }
    }
}

TEST(Intercambio, ASkillMovesAndTheOtherKindTakesTheOldOneButNeverAForbiddenKnockback) {
    // Kinds 1, 2, 4, 6 and 8 fight in melee only.
    const auto esCac = [](int n) { return n == 1 || n == 2 || n == 4 || n == 6 || n == 8; };
    using H = Habilidad;
    // The arrays have one place for each of the ten kinds, and place 0 belongs to kind 1.
    // rechazada refers to the request itself: it stays false when the skill moves but the old one
    // cannot be handed over in return.
    struct Caso {
        const char* nombre;
        std::array<H, 10> antes;
        int defensa;
        H nueva;
        std::array<H, 10> despues;
        bool rechazada;
    };
    constexpr auto n = H::ninguna;
    // In the second row kind 1 takes abono from kind 5. Kind 5 shoots, so it cannot receive
    // knockback and is left with ninguna. In the third row kinds 2 and 4 both fight in melee, so
    // knockback passes from place 1 to place 3. In the fifth row kind 3 gives up congela for
    // ninguna; the many kinds already without a skill do not count as its carriers, so congela
    // goes to none of them.
    const Caso casos[] = {
        {"knockback to a kind that shoots too",
         {n, n, n, n, n, n, n, n, n, n},
         3,
         H::knockback,
         {n, n, n, n, n, n, n, n, n, n},
         true},
        {"knockback's kind takes abono from a shooter, which cannot take knockback back",
         {H::knockback, n, n, n, H::abono, n, n, n, n, n},
         1,
         H::abono,
         {H::abono, n, n, n, n, n, n, n, n, n},
         false},
        {"two melee kinds swap",
         {n, H::knockback, n, H::abono, n, n, n, n, n, n},
         2,
         H::abono,
         {n, H::abono, n, H::knockback, n, n, n, n, n, n},
         false},
        {"the skill the kind carries already",
         {H::roids, n, n, n, n, n, n, n, n, n},
         1,
         H::roids,
         {H::roids, n, n, n, n, n, n, n, n, n},
         false},
        {"ninguna is carried by any number",
         {H::roids, n, H::congela, n, n, n, n, n, n, n},
         3,
         n,
         {H::roids, n, n, n, n, n, n, n, n, n},
         false},
        {"a free skill moves nothing else",
         {H::roids, n, n, n, n, n, n, n, n, n},
         10,
         H::congela,
         {H::roids, n, n, n, n, n, n, n, n, H::congela},
         false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A copy, because asignarHabilidad changes the array in place and the row is const.
        auto habilidades = caso.antes;
        const auto resultado = asignarHabilidad(habilidades, caso.defensa, caso.nueva, esCac);
        EXPECT_EQ(resultado.rechazada, caso.rechazada);
        // Compares all ten places, so a change to a kind that took no part fails too.
        EXPECT_EQ(habilidades, caso.despues);
    }
}

TEST(Snap, ALongSwipeStepsItsWayAShortTouchReturns) {
    using D = Direccion;
    // recorrido is the length of the swipe, positive to the left. desplazamiento is where the
    // strip stands on release: cards rest 320 apart, card 1 at 0, card 2 at -320 and card 3 at
    // -640.
    struct Caso {
        const char* nombre;
        int centrado;
        D direccion;
        float recorrido, desplazamiento, margen;
        int esperado;
        D direccionFinal;
    };
    // A swipe must exceed 50 to step. From card 1, one of 600 leaves the strip at -600, past card
    // 2, and goes on to card 3. From card 3, one of -80 leaves it at -560, still nearest to card
    // 3, yet it steps back to card 2, because the direction decides and not the distance. At
    // either end the card stays but the direction still changes, while a swipe too short to step
    // keeps the direction it had.
    const Caso casos[] = {
        {"exactly 50 does not step", 1, D::ninguna, 50, -50, 0, 1, D::ninguna},
        {"51 steps one card", 1, D::ninguna, 51, -51, 0, 2, D::derecha},
        {"dragged beyond the next card", 1, D::ninguna, 600, -600, 0, 3, D::derecha},
        {"back to the left from card 3", 3, D::derecha, -80, -560, 0, 2, D::izquierda},
        {"left swipe on card 4 stays", 4, D::derecha, 80, -960, 0, 4, D::derecha},
        {"right swipe on card 1 stays", 1, D::derecha, -80, 0, 0, 1, D::izquierda},
        {"a short touch after a right swipe keeps the card", 2, D::derecha, 10, -330, 0, 2,
         D::derecha},
        {"the side band of a wide screen counts", 1, D::ninguna, 51, -51, 45, 2, D::derecha},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const auto snap = calcularSnap(caso.centrado, caso.direccion, caso.recorrido,
                                       caso.desplazamiento, caso.margen);
        EXPECT_EQ(snap.centrado, caso.esperado);
        // The direction is checked apart from the card, since on card 1 a swipe to the right turns
        // it to izquierda without moving.
        EXPECT_EQ(snap.direccion, caso.direccionFinal);
    }
}
