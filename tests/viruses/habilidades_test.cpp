// The skills on the viruses' side: the same operations as the defenders', mirrored, with the
// viruses' own values and the defenders' per-kind placements.

#include "defenders/campo.h"

#include <cmath>

namespace prueba {
namespace {

// Finds a mark hung on the unit's own group by name, skipping nodes already flagged as removed so
// that a finished effect is not mistaken for a live one. The result is null when nothing matches,
// so callers assert on it before reading its position.
engine::NodePtr icono(const Unidad& u, const std::string& cuadro) {
    for (const auto& n : u.grupo->children())
        if (n->name == cuadro && !n->removed())
            return n;
    return nullptr;
}

// A virus of the kind striking a harmless D1 standing still in lane 2; the defender's front is
// at 396, the virus's at 390.
struct Duelo {
    // The defender's right edge is the one input and the virus is placed from it. The inset is
    // taken off because frenteEn sets the left edge, while contact is measured at left edge plus
    // inset. With 160 the virus's front lands on 150 and the defender's on 156, so the two still
    // overlap by 6.
    explicit Duelo(int codigo, float derecha = 400) {
        defensa = c.defensaQuieta(1, 2, derecha, true);
        // Enough life that no strike in these tests can kill the defender and end the duel early.
        defensa->vida = 1e6;
        virus = c.virus(codigo, 2);
        virus->velocidad = 0;
        Campo::frenteEn(*virus, derecha - 10 - virus->tipoUnidad.insetFrente);
    }
    // The field is declared before the units, so it is built before the constructor body uses it
    // and is destroyed after the unit pointers are released.
    Campo c;
    UnidadPtr defensa, virus;
};

// The virus stops detecting collisions while its victim is being pushed, and both flags must be
// back to normal once the push is over. Kind 4 pushes by 20 and kind 3001 by 30. Started from 160,
// kind 4's push is cut to 10 and the defender ends at 150.
TEST(HabilidadVirus, ElEmpujeLlevaALaDefensaHaciaSuBase) {
    struct Caso {
        int codigo;
        float derecha, despues;
    };
    for (const Caso& k : {Caso{4, 400, 380}, Caso{3001, 400, 370}, Caso{4, 160, 150}}) {
        SCOPED_TRACE(std::to_string(k.codigo) + " at " + std::to_string(k.derecha));
        Duelo d(k.codigo, k.derecha);
        ASSERT_TRUE(d.c.golpeo(d.virus));
        EXPECT_TRUE(d.defensa->siendoAventado);
        EXPECT_FALSE(d.virus->detectarColision);
        d.c.ms(240);
        EXPECT_FLOAT_EQ(d.defensa->derecha(), k.despues);
        EXPECT_TRUE(d.virus->detectarColision);
        EXPECT_FALSE(d.defensa->siendoAventado);
        sinFallos(d.c);
    }
}

TEST(HabilidadVirus, EnvenenaYCongelaALasDefensasConSusDesplazamientos) {
    Duelo d(7);
    // At 100 the effect is relied upon to land on the very first strike; a lower value would make
    // the assertions below uncertain.
    d.virus->habilidadValor = 100;
    ASSERT_TRUE(d.c.golpeo(d.virus));
    EXPECT_EQ(d.defensa->estadoAlterado, EstadoAlterado::envenenado);
    EXPECT_EQ(d.defensa->sprite->color, colorVeneno);

    Duelo e(2001);
    e.virus->habilidadValor = 100;
    ASSERT_TRUE(e.c.golpeo(e.virus));
    EXPECT_EQ(e.defensa->estadoAlterado, EstadoAlterado::congelado);
    engine::NodePtr hielo = icono(*e.defensa, "hielo");
    ASSERT_TRUE(hielo);
    EXPECT_FLOAT_EQ(hielo->xScale, 1); // no larger ice on a defender
    // A frozen defender is held: it neither walks nor animates.
    e.defensa->velocidad = 1;
    const float x0 = e.defensa->x();
    e.c.cuadros(10);
    EXPECT_FLOAT_EQ(e.defensa->x(), x0);

    struct Caso {
        int n;
        float hieloDx, venenoDx, venenoDy;
    };
    // Offsets are from the unit's centre in x and, for the poison mark, from the top of the unit
    // in y, which grows downwards. On a D3 both marks stand 20 left of centre, with the poison 25
    // below the top.
    const Caso casos[] = {{1, 0, 0, 0},   {3, -20, -20, 25}, {4, 0, -2, 8},
                          {6, -7, -5, 7}, {8, -5, -3, 13},   {10, 0, 0, 0}};
    Campo c;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.n);
        // Ice and poison go on separate units in separate lanes, so neither status can affect the
        // other's mark. Units from earlier rows stay on the field, which does no harm because the
        // mark is looked up in the unit's own group.
        UnidadPtr a = c.defensaQuieta(k.n, 1, 300);
        congela(100, *a);
        engine::NodePtr h = icono(*a, "hielo");
        ASSERT_TRUE(h);
        EXPECT_FLOAT_EQ(h->x, a->centroX() + k.hieloDx);
        EXPECT_FLOAT_EQ(h->y, a->y());
        UnidadPtr b = c.defensaQuieta(k.n, 3, 300);
        envenena(100, *b);
        engine::NodePtr v = icono(*b, "envenenado");
        ASSERT_TRUE(v);
        EXPECT_FLOAT_EQ(v->x, b->centroX() + k.venenoDx);
        EXPECT_FLOAT_EQ(v->y, b->y() - b->alto() + k.venenoDy);
    }
    sinFallos(d.c);
}

// A poisoned virus pays a tenth of its attack points on striking: with an attack of 8 it loses
// 0.8. The flash colour depends on the kind of attack, here the melee kind 1 against the ranged
// kind 5.
TEST(HabilidadVirus, ElVenenoPropioDestellaSegunElAtaque) {
    struct Caso {
        int codigo;
        engine::Color destello;
    };
    for (const Caso& k : {Caso{1, {20, 255, 20, 255}}, Caso{5, {0, 180, 0, 255}}}) {
        SCOPED_TRACE(k.codigo);
        Duelo d(k.codigo);
        d.virus->estadoAlterado = EstadoAlterado::envenenado;
        const double vida = d.virus->vida;
        ASSERT_TRUE(d.c.golpeo(d.virus));
        EXPECT_DOUBLE_EQ(d.virus->vida, vida - 0.1 * d.virus->puntosDeAtaque);
        EXPECT_EQ(d.virus->sprite->color, k.destello);
        // Once the status is over the flash gives way to no tint.
        d.virus->estadoAlterado = EstadoAlterado::ninguno;
        d.c.ms(90);
        EXPECT_EQ(d.virus->sprite->color, (engine::Color{}));
        sinFallos(d.c);
    }
}

TEST(HabilidadVirus, VengadorVuelveAunqueHayaCaidoLaBaseVirus) {
    Campo c;
    // The base has to fall in a frame of its own before the virus dies, otherwise the rising would
    // be tested with the base still standing.
    c.modulo.baseVirus->vida = 0;
    UnidadPtr v = c.virusQuieto(11, 1, 600, false);
    c.cuadros(1); // the base falls
    // Read after the base's fall, so that whatever the fall itself changes is not counted as the
    // virus's reward.
    const long long ganadas = c.modulo.celulasMadreGanadasEnEsteNivel;
    v->vida = 0;
    c.cuadros(1);
    // Lanes are numbered from 1 and the lists from 0, so this is lane 1. The unit must remain
    // listed through its first death, and that death must not pay.
    ASSERT_EQ(c.modulo._virus[0].size(), 1u);
    EXPECT_EQ(v->estadoAlterado, EstadoAlterado::vengador);
    EXPECT_EQ(c.modulo.celulasMadreGanadasEnEsteNivel, ganadas);
    engine::NodePtr halo = icono(*v, "halo");
    ASSERT_TRUE(halo);
    EXPECT_FLOAT_EQ(halo->x, v->centroX());
    EXPECT_FLOAT_EQ(halo->y, v->y() - v->alto() - 30);
    // Risen and back, the halo stands over its middle again.
    c.ms(450);
    EXPECT_FLOAT_EQ(halo->x, v->centroX());
    // Two seconds later it dies for good and pays.
    c.ms(1450);
    EXPECT_EQ(c.modulo._virus[0].size(), 1u);
    c.ms(140);
    EXPECT_TRUE(c.modulo._virus[0].empty());
    EXPECT_GT(c.modulo.celulasMadreGanadasEnEsteNivel, ganadas);
    EXPECT_EQ(v->habilidad.get(), Habilidad::ninguna);
    sinFallos(c);
}

TEST(HabilidadVirus, SacrificioCuraLaBaseVirus) {
    Campo c;
    Base& base = *c.modulo.baseVirus;
    // Half life leaves room for the healing to show. The 750 gained is 0.75 per cent of 100000;
    // taken from the current 50000 it would be only 375.
    base.vida = 50000;
    UnidadPtr v = c.virusQuieto(2, 1, 600); // 0.75 per cent
    v->vida = 0;
    c.cuadros(1);
    engine::NodePtr corazon;
    // The heart hangs on the field's shared hits layer and not on the dying unit, so icono cannot
    // find it. The pointer is kept so that its position can still be read at the end of its trip.
    for (const auto& n : c.modulo.dgHits->children())
        if (n->name == "corazon")
            corazon = n;
    ASSERT_TRUE(corazon);
    c.ms(1510);
    EXPECT_EQ(base.vida, 50000 + 750);
    EXPECT_NEAR(corazon->x, base.centroX(), 1);
    EXPECT_GT(corazon->x, 900);

    // Nothing once the virus base has fallen.
    UnidadPtr w = c.virusQuieto(9, 2, 600);
    // The base falls one frame before the second virus dies. The wait then outlasts a heart's
    // trip, so a healing that brought a fallen base back would be seen.
    base.vida = 0;
    c.cuadros(1);
    w->vida = 0;
    c.cuadros(1);
    c.ms(1600);
    EXPECT_EQ(base.vida, 0);
    sinFallos(c);
}

TEST(HabilidadVirus, UltimoAtaqueRojoSobreLaDefensa) {
    Duelo d(6);
    // The virus must already be attacking when it dies, so that it has a defender to run its last
    // attack through.
    ASSERT_TRUE(d.c.atacando(d.virus));
    Unidad& def = *d.defensa;
    // Taken before the run starts, since the blows are placed against the defender's edges. A D1
    // with its right edge at 400 has its left at 345, so the first blow stands at 410, the last at
    // 355, and the virus's sprite ends at 295.
    const float izquierda = def.izquierda(), medio = def.centroX(), derecha = def.derecha();
    d.virus->vida = 0;
    d.c.cuadros(1);
    const double vida = def.vida;
    const std::vector<float> xs = d.c.apariciones("hit1", 40, [&](const engine::Node& n) {
        EXPECT_FLOAT_EQ(n.y, def.y() - d.virus->alto() + 12);
        EXPECT_EQ(n.color, (engine::Color{255, 0, 0, 255}));
    });
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_FLOAT_EQ(xs[0], derecha + 10);
    EXPECT_FLOAT_EQ(xs[1], medio);
    EXPECT_FLOAT_EQ(xs[2], izquierda + 10);
    // Three blows of 20 each, counted from the life left after the frame in which the virus died.
    EXPECT_EQ(def.vida, vida - 60);
    EXPECT_FLOAT_EQ(d.virus->sprite->x, izquierda - 50);
    EXPECT_TRUE(d.virus->grupo->removed());
    sinFallos(d.c);
}

// No virus kind carries these three in play; they work all the same.
TEST(HabilidadVirus, LasHabilidadesQueNingunVirusLleva) {
    struct Caso {
        int n;
        bool conRoids;
        float ancho; // the puddle's reference width: the defender's, or its own
        float dx, dy;
        float factor;
    };
    // A width of 0 stands for the defender's own. Roids widen the puddle of a D1 by 1.2, whereas
    // the D3 carrying them keeps its fixed 65 and a factor of 1.
    const Caso casos[] = {{1, false, 0, -3, -7, 1},  {1, true, 0, -3, -7, 1.2f},
                          {3, true, 65, -20, -9, 1}, {4, false, 60, -5, -9, 1},
                          {5, false, 0, 0, -8, 1},   {6, false, 0, -4, -8, 1},
                          {9, false, 0, 2, -7, 1}};
    for (const Caso& k : casos) {
        SCOPED_TRACE("melt onto D" + std::to_string(k.n) + (k.conRoids ? " with roids" : ""));
        Campo c;
        // The skill is given to the kind, not to a unit, so it has to come before the defender is
        // placed.
        if (k.conRoids)
            c.darHabilidad(k.n, Habilidad::roids);
        UnidadPtr d = c.defensaQuieta(k.n, 1, 400, true);
        UnidadPtr v = c.virusQuieto(1, 1, 380);
        v->habilidad = Habilidad::derretir;
        v->habilidadValor = 2;
        // The target is set by hand because no frame has run in which the virus could have found
        // one itself.
        v->enemigo.unidad = d;
        v->vida = 0;
        c.cuadros(1);
        ASSERT_EQ(d->estadoAlterado, EstadoAlterado::derretido);
        engine::NodePtr masa = icono(*d, "masa");
        ASSERT_TRUE(masa);
        EXPECT_EQ(masa->color, (engine::Color{255, 150, 210, 255}));
        const float ancho = k.ancho != 0 ? k.ancho : d->ancho();
        EXPECT_FLOAT_EQ(masa->xScale, ancho / (masa->width + 10) * k.factor);
        EXPECT_FLOAT_EQ(masa->x, d->centroX() + k.dx);
        EXPECT_FLOAT_EQ(masa->y, d->y() + k.dy);
        c.ms(720);
        EXPECT_FLOAT_EQ(v->sprite->x, d->derecha()); // its right edge on the defender's
        sinFallos(c);
    }
    {
        SCOPED_TRACE("the flier is never melted");
        Campo c;
        UnidadPtr d = c.defensaQuieta(10, 1, 400, true);
        UnidadPtr v = c.virusQuieto(1, 1, 380);
        v->habilidad = Habilidad::derretir;
        v->enemigo.unidad = d;
        v->vida = 0;
        c.cuadros(1);
        EXPECT_EQ(d->estadoAlterado, EstadoAlterado::ninguno);
    }
    {
        SCOPED_TRACE("a virus's refund gives nothing");
        Campo c;
        UnidadPtr v = c.virusQuieto(1, 1, 380);
        v->habilidad = Habilidad::abono;
        v->habilidadValor = 50;
        const int adn = c.modulo.adn;
        v->vida = 0;
        c.cuadros(1);
        // The refund is checked right after the death, and the removal below shows that the virus
        // otherwise dies in the usual way.
        EXPECT_EQ(c.modulo.adn, adn);
        c.ms(1040);
        EXPECT_TRUE(v->grupo->removed());
    }
    {
        SCOPED_TRACE("a virus heals itself on its strikes");
        Duelo d(1);
        d.virus->habilidad = Habilidad::recuperaVida;
        d.virus->habilidadValor = 10;
        // Fixing the maximum and halving the life leaves room for the gain. The healing is 10 per
        // cent of the maximum, from 0.5 to 0.6 of it; 10 per cent of the current life would give
        // only 0.55.
        d.virus->vidaMaxima = d.virus->vida;
        d.virus->vida = d.virus->vidaMaxima / 2;
        ASSERT_TRUE(d.c.golpeo(d.virus));
        EXPECT_DOUBLE_EQ(d.virus->vida, d.virus->vidaMaxima * 0.6);
        EXPECT_TRUE(icono(*d.virus, "corazon"));
        sinFallos(d.c);
    }
}

} // namespace
} // namespace prueba
