// The skills of the defenders' side, carried by their strikes, their shots and their deaths.

#include "defenders/campo.h"
#include "defenders/proyectiles.h"

#include <cmath>

namespace prueba {
namespace {

// A D1 carrying the skill, striking a harmless V12 standing still in lane 2.
struct Duelo {
    // The skill goes to the kind before the defender is made, so the unit is born carrying it. The
    // two front edges are set 10 apart plus the kind's inset, overlapping: the virus's at 400, the
    // defender's at 410 + insetFrente, so the defender finds its enemy without walking.
    explicit Duelo(Habilidad h, int nivel = 1, int n = 1, int codigo = 12) {
        c.darHabilidad(n, h, nivel);
        virus = c.virusQuieto(codigo, 2, 400);
        defensa = c.defensaQuieta(n, 2, 410 + c.modulo.tipoDefensa(n)->insetFrente);
    }
    Campo c;
    // Handles kept here let a test go on reading a unit after the battle has taken it out of its
    // lane.
    UnidadPtr virus, defensa;
};

// Looks among the pictures in the unit's own group and gives the first live match, or null when
// there is none, so tests use it to prove absence too. A picture already removed does not count,
// even if the group still lists it.
engine::NodePtr icono(const Unidad& u, const std::string& cuadro) {
    for (const auto& n : u.grupo->children())
        if (n->name == cuadro && !n->removed())
            return n;
    return nullptr;
}

// The value is the chance in per cent. Writing 0 or 100 straight into the unit, over what its
// level gave, makes the random draw certain, so the test does not depend on the seed.
TEST(HabilidadDefensa, CongelaSegunSuProbabilidadYDuraUnSegundo) {
    for (const double valor : {0.0, 100.0}) {
        SCOPED_TRACE(valor);
        Duelo d(Habilidad::congela);
        d.defensa->habilidadValor = valor;
        ASSERT_TRUE(d.c.golpeo(d.defensa));
        d.defensa->detectarColision = false; // one blow only
        if (valor == 0) {
            EXPECT_EQ(d.virus->estadoAlterado, EstadoAlterado::ninguno);
            continue;
        }
        Unidad& v = *d.virus;
        EXPECT_EQ(v.estadoAlterado, EstadoAlterado::congelado);
        EXPECT_TRUE(v.pausado);
        EXPECT_FALSE(v.sprite->isPlaying());
        engine::NodePtr hielo = icono(v, "hielo");
        ASSERT_TRUE(hielo);
        EXPECT_EQ(v.spriteEstadoAlterado, hielo);
        EXPECT_FLOAT_EQ(hielo->anchorY, 1);
        EXPECT_FLOAT_EQ(hielo->x, v.centroX());
        EXPECT_FLOAT_EQ(hielo->y, v.y());
        // ms() runs whole frames, rounding up: 990 ms becomes 30 frames, or 1000 ms, and the virus
        // is still frozen. The next 20 ms is one frame more, which ends it. The ice outlives the
        // state a little, hence the further 8 frames before it must be gone.
        d.c.ms(990);
        EXPECT_EQ(v.estadoAlterado, EstadoAlterado::congelado);
        d.c.ms(20);
        EXPECT_EQ(v.estadoAlterado, EstadoAlterado::ninguno);
        EXPECT_FALSE(v.pausado);
        EXPECT_TRUE(v.sprite->isPlaying());
        d.c.ms(240);
        EXPECT_TRUE(hielo->removed());
        sinFallos(d.c);
    }
}

// A unit holds one altered state at a time, and the first one stays. The state is written by hand
// here, with no timer behind it, so nothing can end it before the check. The second half calls the
// skills directly, with no need to wait for another blow.
TEST(HabilidadDefensa, NiCongelaNiEnvenenaAUnoQueYaTieneEstadoOVuela) {
    for (const Habilidad h : {Habilidad::congela, Habilidad::envenena}) {
        Duelo d(h);
        d.defensa->habilidadValor = 100;
        d.virus->estadoAlterado = EstadoAlterado::derretido;
        ASSERT_TRUE(d.c.golpeo(d.defensa));
        EXPECT_EQ(d.virus->estadoAlterado, EstadoAlterado::derretido);

        // Nor one being knocked back, whatever the draw.
        d.virus->estadoAlterado = EstadoAlterado::ninguno;
        d.virus->siendoAventado = true;
        if (h == Habilidad::congela)
            congela(100, *d.virus);
        else
            envenena(100, *d.virus);
        EXPECT_EQ(d.virus->estadoAlterado, EstadoAlterado::ninguno);
    }
}

// Poison tints the sprite and must give the default colour back when it ends. The wait of 5010 ms
// comes to 151 frames, just past five seconds.
TEST(HabilidadDefensa, EnvenenaTineYCadaClaseLlevaSuIcono) {
    Duelo d(Habilidad::envenena);
    d.defensa->habilidadValor = 100;
    ASSERT_TRUE(d.c.golpeo(d.defensa));
    d.defensa->detectarColision = false; // one blow only
    Unidad& v = *d.virus;
    EXPECT_EQ(v.estadoAlterado, EstadoAlterado::envenenado);
    EXPECT_EQ(v.sprite->color, colorVeneno);
    // V12's poison icon stands 10 higher than the rule's top middle.
    engine::NodePtr veneno = icono(v, "envenenado");
    ASSERT_TRUE(veneno);
    EXPECT_FLOAT_EQ(veneno->x, v.centroX());
    EXPECT_FLOAT_EQ(veneno->y, v.y() - v.alto() - 10);
    d.c.ms(5010);
    EXPECT_EQ(v.estadoAlterado, EstadoAlterado::ninguno);
    EXPECT_EQ(v.sprite->color, (engine::Color{}));

    struct Caso {
        int codigo;
        float dx, dy;
    };
    // Offsets from the top middle of the unit, with y growing downwards: for code 4 the icon
    // stands 7 to the right and 5 lower, for code 101 it stands 13 higher. These viruses go into
    // lane 3, away from the duel in lane 2.
    for (const Caso& k :
         {Caso{1, 0, 0}, Caso{4, 7, 5}, Caso{101, 0, -13}, Caso{2001, 0, 17}, Caso{3001, 0, 8}}) {
        SCOPED_TRACE(k.codigo);
        UnidadPtr u = d.c.virusQuieto(k.codigo, 3, 600);
        envenena(100, *u);
        engine::NodePtr i = icono(*u, "envenenado");
        ASSERT_TRUE(i);
        EXPECT_FLOAT_EQ(i->x, u->centroX() + k.dx);
        EXPECT_FLOAT_EQ(i->y, u->y() - u->alto() + k.dy);
    }
    sinFallos(d.c);
}

// An ordinary virus has its ice on its centre, as the freezing test above checks; for these three
// it is shifted by 15 and enlarged. Calling actuar() by hand runs the unit's own step without a
// frame, and a higher index in the group means drawn later, so on top.
TEST(HabilidadDefensa, ElHieloDeLosJefesEsMayorYEstaMasALaDerecha) {
    Campo c;
    for (const int codigo : {1001, 2001, 3001}) {
        UnidadPtr jefe = c.virusQuieto(codigo, 1, 600);
        congela(100, *jefe);
        engine::NodePtr hielo = icono(*jefe, "hielo");
        ASSERT_TRUE(hielo);
        EXPECT_FLOAT_EQ(hielo->x, jefe->centroX() + 15);
        EXPECT_FLOAT_EQ(hielo->xScale, 1.3f);
        // The health bar stays over the ice.
        jefe->actuar();
        EXPECT_GT(jefe->grupo->indexOf(jefe->barraVida.get()), jefe->grupo->indexOf(hielo.get()));
    }
}

// The push stops both sides from searching while it lasts, and both flags must come back, or the
// pair would stand facing each other without fighting. Shadow and minimap dot have to travel along
// with the sprite.
TEST(HabilidadDefensa, ElEmpujeMueveAlVirusYCallaAmbasBusquedas) {
    Duelo d(Habilidad::knockback, 4); // 20 units
    const float x0 = d.virus->x();
    const float sombra0 = d.virus->sombra->x;
    const float punto0 = d.virus->miniMe->x;
    ASSERT_TRUE(d.c.golpeo(d.defensa));
    EXPECT_TRUE(d.virus->siendoAventado);
    EXPECT_FALSE(d.virus->detectarColision);
    EXPECT_FALSE(d.defensa->detectarColision);
    d.c.ms(200);
    // 200 ms is six frames to within rounding, so one more makes sure that the push has ended.
    d.c.cuadros(1);
    EXPECT_FLOAT_EQ(d.virus->x(), x0 + 20);
    EXPECT_FLOAT_EQ(d.virus->sombra->x, sombra0 + 20);
    // The dot moves at a tenth of the field's scale: 20 units there are 2 here.
    EXPECT_FLOAT_EQ(d.virus->miniMe->x, punto0 + 2);
    EXPECT_FALSE(d.virus->siendoAventado);
    EXPECT_TRUE(d.virus->detectarColision);
    EXPECT_TRUE(d.defensa->detectarColision);
    sinFallos(d.c);
}

// The push is cut to the room left before 850. From 830 a push of 50 would end at 880, but it gets
// 20 and stops at 850. The defender's edge at 840 is short of the base, so it strikes the virus.
TEST(HabilidadDefensa, ElEmpujeSeAcortaEnLaBaseYNoMueveJefes) {
    Campo c;
    c.darHabilidad(1, Habilidad::knockback, 10); // 50 units
    UnidadPtr v = c.virusQuieto(1, 1, 830);
    UnidadPtr d = c.defensaQuieta(1, 1, 840);
    ASSERT_TRUE(c.golpeo(d));
    c.ms(240);
    EXPECT_FLOAT_EQ(v->izquierda(), 850);

    // A virus still where it entered moves by 0, yet both stop searching for a while.
    Campo e;
    e.darHabilidad(1, Habilidad::knockback, 10);
    e.modulo.baseVirus->estado = EstadoBase::destruido; // else the base comes first
    UnidadPtr w = e.virusQuieto(1, 1, 850);
    UnidadPtr f = e.defensaQuieta(1, 1, 860);
    ASSERT_TRUE(e.golpeo(f));
    EXPECT_FALSE(f->detectarColision);
    e.ms(240);
    EXPECT_FLOAT_EQ(w->izquierda(), 850);
    EXPECT_TRUE(f->detectarColision);

    // A boss takes the blow but is not pushed: its flag stays down and its x unchanged. The
    // defender must still be searching after the time a push would take.
    Duelo jefe(Habilidad::knockback, 10, 1, 3001);
    const float x0 = jefe.virus->x();
    ASSERT_TRUE(jefe.c.golpeo(jefe.defensa));
    jefe.c.ms(240);
    EXPECT_FLOAT_EQ(jefe.virus->x(), x0);
    EXPECT_FALSE(jefe.virus->siendoAventado);
    EXPECT_TRUE(jefe.defensa->detectarColision);
}

// The shot carries the skill and its value itself, so no defender is needed. The value is a chance
// in per cent for freezing and poison but a distance for the push, hence 100 against 30.
TEST(HabilidadDefensa, LosDisparosLlevanCongelaEnvenenaYEmpuje) {
    struct Caso {
        Habilidad h;
        EstadoAlterado estado;
    };
    for (const Caso& k : {Caso{Habilidad::congela, EstadoAlterado::congelado},
                          Caso{Habilidad::envenena, EstadoAlterado::envenenado},
                          Caso{Habilidad::knockback, EstadoAlterado::ninguno}}) {
        SCOPED_TRACE(std::string(nombreHabilidad(k.h)));
        Campo c;
        UnidadPtr v = c.virusQuieto(12, 1, 336);
        // Already being pushed: a shot's push moves it all the same.
        v->siendoAventado = k.h == Habilidad::knockback;
        Proyectil::nuevo(c.modulo, ProyectilD5, 1, 300, 120, k.h,
                         k.h == Habilidad::knockback ? 30 : 100, 20, false, 100);
        const float x0 = v->x();
        const double vida = v->vida;
        ASSERT_TRUE(c.hasta([&] { return v->vida < vida; }, 20));
        EXPECT_EQ(v->estadoAlterado, k.estado);
        if (k.h == Habilidad::knockback) {
            c.ms(240);
            EXPECT_FLOAT_EQ(v->x(), x0 + 30);
        }
        sinFallos(c);
    }
}

TEST(HabilidadDefensa, RecuperaVidaCuraSinPasarseDeSuMaximo) {
    Duelo d(Habilidad::recuperaVida, 10); // 10 per cent
    const double maximo = d.defensa->vidaMaxima;
    EXPECT_EQ(maximo, d.defensa->vida.get());
    // Exactly one heal below the top, the edge at which the full 10 per cent still fits. One point
    // below the top, further down, the same heal would overshoot and is dropped whole, not cut to
    // fit.
    d.defensa->vida = maximo - 0.1 * maximo;
    ASSERT_TRUE(d.c.golpeo(d.defensa));
    EXPECT_DOUBLE_EQ(d.defensa->vida, maximo);
    engine::NodePtr corazon = icono(*d.defensa, "corazon");
    ASSERT_TRUE(corazon);
    EXPECT_FLOAT_EQ(corazon->y, d.defensa->y() - d.defensa->alto());
    // Within one heal of the top it gains nothing and shows nothing.
    d.defensa->vida = maximo - 1;
    // The flag of the previous strike must fall first; otherwise golpeo() would return at once on
    // the old blow and the check would run before a second one.
    ASSERT_TRUE(d.c.hasta([&] { return !d.defensa->ataco; }));
    ASSERT_TRUE(d.c.golpeo(d.defensa));
    EXPECT_DOUBLE_EQ(d.defensa->vida, maximo - 1);
    EXPECT_FALSE(icono(*d.defensa, "corazon"));

    // It heals on strikes at the base, and a shooter on its launch.
    Campo c;
    c.darHabilidad(5, Habilidad::recuperaVida, 10);
    // The lane holds no virus and the base is within this shooter's reach, so the base becomes its
    // enemy. It starts at half its life and gains a tenth of the maximum, which makes 0.6.
    UnidadPtr tirador = c.defensaQuieta(5, 1, 760 + 6);
    tirador->vida = tirador->vidaMaxima / 2;
    ASSERT_TRUE(c.golpeo(tirador));
    EXPECT_TRUE(tirador->enemigo.esBase());
    EXPECT_DOUBLE_EQ(tirador->vida, tirador->vidaMaxima * 0.6);
    sinFallos(c);
}

// The dead unit stays in its lane through its afterlife, and leaves it when the second is over.
// Its skill is then cleared, so the death that follows is an ordinary one with a fade.
TEST(HabilidadDefensa, VengadorVuelveYMuereDeVerdadAlAcabar) {
    Campo c;
    c.darHabilidad(1, Habilidad::vengador, 1); // 1 second
    UnidadPtr d = c.defensaQuieta(1, 1, 300);
    d->vida = 0;
    c.cuadros(1);
    ASSERT_EQ(c.modulo._defensas[0].size(), 1u);
    EXPECT_EQ(d->estadoAlterado, EstadoAlterado::vengador);
    // The life is raised so far that blows cannot use it up; the 1000 taken below hardly dents it.
    // The end comes from the clock, not from damage.
    EXPECT_GT(d->vida, 1e13);
    EXPECT_FLOAT_EQ(d->sombra->alpha, 0);
    engine::NodePtr halo = icono(*d, "halo");
    ASSERT_TRUE(halo);
    EXPECT_EQ(halo->blendMode, engine::BlendMode::add);
    // Up and gone, then back at 0.8 with its halo.
    c.ms(400);
    c.ms(420);
    EXPECT_NEAR(d->sprite->alpha, 0.8, 1e-3);
    EXPECT_NEAR(halo->alpha, 0.8, 0.05);
    // Strikes do not kill it.
    d->vida -= 1000;
    c.cuadros(1);
    EXPECT_EQ(c.modulo._defensas[0].size(), 1u);
    c.ms(200);
    ASSERT_TRUE(c.hasta([&] { return c.modulo._defensas[0].empty(); }, 10));
    EXPECT_EQ(d->habilidad.get(), Habilidad::ninguna);
    EXPECT_TRUE(halo->removed());
    // The death fade from 0.8 removes it for good.
    c.ms(1040);
    EXPECT_TRUE(d->grupo->removed());
    sinFallos(c);
}

// Called directly, with no frame in between, so that the battle cannot react to the fallen base
// first. A refused return must leave state and life as they were.
TEST(HabilidadDefensa, VengadorNoVuelveSiCaeLaBase) {
    Campo c;
    c.darHabilidad(1, Habilidad::vengador, 1);
    UnidadPtr d = c.defensaQuieta(1, 1, 300);
    d->vida = 0;
    c.modulo.baseDefensa->vida = 0;
    vengador(*d);
    EXPECT_EQ(d->estadoAlterado, EstadoAlterado::ninguno);
    EXPECT_EQ(d->vida.get(), 0);
}

TEST(HabilidadDefensa, SacrificioCuraLaBaseAlLlegarElCorazon) {
    Campo c;
    c.darHabilidad(1, Habilidad::sacrificio, 10); // 2.2 per cent
    Base& base = *c.modulo.baseDefensa;
    base.vida = base.vidaInicial / 2;
    // The healed life is rounded up to a whole number. With an initial life of 1010, half is 505
    // and 2.2 per cent is 22.22, so 527.22 becomes 528. The 1e-9 keeps a floating-point crumb
    // above a whole number from adding one more.
    const double esperado = std::ceil(base.vida + base.vidaInicial * 2.2 / 100 - 1e-9);
    UnidadPtr d = c.defensaQuieta(1, 1, 400);
    // The heart leaves from the unit's middle, so that point is read while the unit still stands
    // untouched.
    const float x0 = d->centroX();
    const float y0 = d->y() - d->alto() / 2;
    d->vida = 0;
    c.cuadros(1);
    engine::NodePtr corazon;
    for (const auto& n : c.modulo.dgHits->children())
        if (n->name == "corazon")
            corazon = n;
    ASSERT_TRUE(corazon);
    // Halfway it waves at its own height.
    c.ms(750);
    // The wave's scale is a fifth of the way to travel, at most 90, and its swing is half of that.
    // Starting at x 350, w is 70 and the heart strays up to 35 above or below y0. The height is
    // checked against the heart's own x, so its exact place at that moment does not matter.
    const float w = std::min(x0 / 5, 90.0f);
    EXPECT_NEAR(corazon->y, y0 + std::sin((x0 - corazon->x) / w) * w / 2, 1e-3);
    EXPECT_LT(corazon->rotation, 0);
    EXPECT_EQ(base.vida, base.vidaInicial / 2);
    c.ms(760);
    EXPECT_TRUE(corazon->removed());
    EXPECT_EQ(base.vida, esperado);

    // At full life the heal stops at the top.
    base.vida = base.vidaInicial;
    UnidadPtr e = c.defensaQuieta(1, 2, 400);
    e->vida = 0;
    c.ms(1600);
    EXPECT_EQ(base.vida, base.vidaInicial);
    sinFallos(c);
}

// The heal is decided when the heart lands, not when the unit dies: a base that was standing at
// the death but is at -5 on arrival must stay at -5, or it would come back to life.
TEST(HabilidadDefensa, SacrificioNoCuraUnaBaseCaida) {
    Campo c;
    c.darHabilidad(1, Habilidad::sacrificio, 10);
    UnidadPtr d = c.defensaQuieta(1, 1, 400);
    d->vida = 0;
    c.cuadros(1);
    c.modulo.baseDefensa->vida = -5; // falls during the flight
    c.ms(1600);
    EXPECT_EQ(c.modulo.baseDefensa->vida, -5);
}

// 23 per cent of 60 is 13.8, credited as 14. The store starts at its cap, so the whole 14 shows
// above it until the next tick.
TEST(HabilidadDefensa, AbonoDevuelveADNAunqueSupereElTope) {
    Campo c;
    c.darHabilidad(4, Habilidad::abono, 10); // 23 per cent of 60
    c.modulo.adn = c.modulo.adnMaximo;
    UnidadPtr d = c.defensaQuieta(4, 1, 400);
    d->vida = 0;
    c.cuadros(1);
    EXPECT_EQ(c.modulo.adn, c.modulo.adnMaximo + 14);
    c.ms(520); // the next tick brings it back to the cap
    EXPECT_EQ(c.modulo.adn, c.modulo.adnMaximo);
    sinFallos(c);
}

TEST(HabilidadDefensa, DerretirDejaUnCharcoDelColorDeLaClase) {
    struct Caso {
        int n;
        engine::Color tinte;
    };
    for (const Caso& k : {Caso{1, {104, 213, 223, 255}}, Caso{10, {190, 95, 230, 255}}}) {
        SCOPED_TRACE(k.n);
        Duelo d(Habilidad::derretir, 1, k.n); // 1 second
        // The skill acts on the enemy the unit holds when it dies, so it must have begun an attack
        // before its life is set to 0.
        ASSERT_TRUE(d.c.atacando(d.defensa));
        d.defensa->vida = 0;
        d.c.cuadros(1);
        Unidad& v = *d.virus;
        EXPECT_EQ(v.estadoAlterado, EstadoAlterado::derretido);
        engine::NodePtr masa = icono(v, "masa");
        ASSERT_TRUE(masa);
        EXPECT_EQ(masa->color, k.tinte);
        // The puddle is fitted to the virus's width with 10 of slack and flattened to half height.
        // A virus 60 wide and a picture 50 wide would give scales of 1 and 0.5.
        EXPECT_FLOAT_EQ(masa->xScale, v.ancho() / (masa->width + 10));
        EXPECT_FLOAT_EQ(masa->yScale, masa->xScale / 2);
        // The dying unit flows onto the virus and goes.
        d.c.ms(720);
        EXPECT_TRUE(d.defensa->grupo->removed());
        EXPECT_FLOAT_EQ(d.defensa->sprite->x, v.izquierda());
        // Melted, it walks at a third of its speed.
        v.velocidad = 0.9;
        v.detectarColision = true;
        const float x0 = v.x();
        // Three frames at a third of 0.9 make 3 x 0.3 = 0.9. About 830 ms have passed since the
        // death, so the one second of melting still runs; the 300 ms after this take it past the
        // end.
        d.c.cuadros(3);
        EXPECT_NEAR(x0 - v.x(), 0.9, 1e-4);
        d.c.ms(300);
        EXPECT_EQ(v.estadoAlterado, EstadoAlterado::ninguno);
        sinFallos(d.c);
    }
}

// Where each kind's own skill pictures stand, shifted by kind from the rule's positions, and the
// colour of each kind's melt puddle.
TEST(HabilidadDefensa, CadaClaseColocaLasFigurasDeSusHabilidades) {
    struct Caso {
        int n;
        Desplazamiento corazon, halo, sacrificio;
        float ultimoAtaqueDy;
        engine::Color charco;
    };
    const Caso casos[] = {
        {1, {0, 0}, {4, -10}, {0, 0}, 0, {104, 213, 223, 255}},
        {2, {0, 0}, {0, -10}, {0, 0}, 0, {115, 230, 255, 255}},
        {3, {-18, 28}, {-10, 14}, {-20, 14}, 36, {253, 238, 50, 255}},
        {4, {-3, 9}, {0, 0}, {0, 0}, 15, {255, 133, 50, 255}},
        {5, {0, 0}, {13, -10}, {0, 0}, 10, {125, 240, 56, 255}},
        {6, {-3, 5}, {2, -5}, {0, 0}, 10, {107, 180, 230, 255}},
        {7, {0, 0}, {13, -7}, {0, 0}, 15, {180, 180, 180, 255}},
        {8, {0, 10}, {10, -5}, {0, 0}, 20, {150, 125, 250, 255}},
        {9, {0, 0}, {20, 2}, {-2, 5}, 15, {230, 80, 100, 255}},
        {10, {0, 0}, {0, -12}, {0, -5}, 20, {190, 95, 230, 255}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.n);
        Campo c;
        UnidadPtr d = c.defensaQuieta(k.n, 1, 300, true);
        // Read before any skill runs, because the afterlife moves the unit and later readings
        // would no longer give the place the pictures are measured from.
        const float medio = d->centroX(), pies = d->y(), alto = d->alto();

        // The heart of its own heal, from its top middle.
        d->habilidadValor = 10;
        d->vidaMaxima = 100;
        d->vida = 50;
        recuperaVida(*d);
        engine::NodePtr corazon = icono(*d, "corazon");
        ASSERT_TRUE(corazon);
        EXPECT_FLOAT_EQ(corazon->x, medio + k.corazon.x);
        EXPECT_FLOAT_EQ(corazon->y, pies - alto + k.corazon.y);

        // The heart of its sacrifice, from its middle.
        d->habilidadValor = 1;
        sacrificio(*d);
        // The healing heart above lives in the unit's own group, so the hit layer holds just the
        // one from the sacrifice.
        ASSERT_EQ(Campo::contar(*c.modulo.dgHits, "corazon"), 1);
        for (const auto& n : c.modulo.dgHits->children()) {
            if (n->name != "corazon")
                continue;
            EXPECT_FLOAT_EQ(n->x, medio + k.sacrificio.x);
            EXPECT_FLOAT_EQ(n->y, pies - alto / 2 + k.sacrificio.y);
        }

        // The halo of its afterlife, 20 above its top middle; once risen it comes back over the
        // middle again, with the same shift.
        d->habilidadValor = 5;
        vengador(*d);
        engine::NodePtr halo = icono(*d, "halo");
        ASSERT_TRUE(halo);
        EXPECT_FLOAT_EQ(halo->x, medio + k.halo.x);
        EXPECT_FLOAT_EQ(halo->y, pies - alto - 20 + k.halo.y);
        d->enColision = true; // stands still, the flier without its bob
        c.ms(1000);
        EXPECT_FLOAT_EQ(halo->x, medio + k.halo.x);
        EXPECT_NEAR(halo->y, pies - alto - 20 + k.halo.y, 1e-3);

        // Its melt puddle's colour and its last attack's strikes, on two viruses.
        UnidadPtr charco = c.virusQuieto(1, 2, 400);
        d->habilidadValor = 1;
        derretir(*d, *charco);
        engine::NodePtr masa = icono(*charco, "masa");
        ASSERT_TRUE(masa);
        EXPECT_EQ(masa->color, k.charco);

        UnidadPtr golpeado = c.virusQuieto(1, 3, 400);
        // A fresh defender, since the first has already been through the afterlife and the
        // melting, which move it and change its pictures.
        UnidadPtr otro = c.defensaQuieta(k.n, 3, 300, true);
        otro->habilidadValor = 10;
        ultimoAtaque(*otro, *golpeado);
        // A moment at which one of the three strikes is standing in the hit layer. Its height is
        // counted from the virus's feet but with the defender's height: for kind 3 the shift is 5
        // + 36 = 41.
        c.ms(520);
        int golpes = 0;
        for (const auto& n : c.modulo.dgHits->children()) {
            if (n->name != "hit1" || n->removed())
                continue;
            ++golpes;
            EXPECT_FLOAT_EQ(n->y, golpeado->y() - otro->alto() + 5 + k.ultimoAtaqueDy);
        }
        EXPECT_EQ(golpes, 1);
        sinFallos(c);
    }
}

// The dying unit passes over its enemy and strikes near the left edge, at the middle and near the
// right edge, ending 50 beyond it. With the left edge at 400 the first strike shows at 410.
TEST(HabilidadDefensa, UltimoAtaqueGolpeaTresVeces) {
    Duelo d(Habilidad::ultimoAtaque, 1); // 10 a strike
    ASSERT_TRUE(d.c.atacando(d.defensa));
    Unidad& v = *d.virus;
    const float izquierda = v.izquierda(), medio = v.centroX(), derecha = v.derecha();
    d.defensa->vida = 0;
    d.c.cuadros(1);
    // Read after the frame of the death, so that the difference of 30 holds the three strikes of
    // 10 and nothing earlier.
    const double vida = v.vida;
    const std::vector<float> xs = d.c.apariciones("hit1", 40, [&](const engine::Node& n) {
        EXPECT_FLOAT_EQ(n.y, v.y() - d.defensa->alto() + 5);
    });
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_FLOAT_EQ(xs[0], izquierda + 10);
    EXPECT_FLOAT_EQ(xs[1], medio);
    EXPECT_FLOAT_EQ(xs[2], derecha - 10);
    EXPECT_EQ(v.vida, vida - 30);
    EXPECT_FLOAT_EQ(d.defensa->sprite->x, derecha + 50);
    EXPECT_TRUE(d.defensa->grupo->removed());
    sinFallos(d.c);
}

TEST(HabilidadDefensa, UltimoAtaqueSobreUnoQueMuereAlPrimerGolpe) {
    Duelo d(Habilidad::ultimoAtaque, 1);
    ASSERT_TRUE(d.c.atacando(d.defensa));
    // Less than one strike of 10. If the later two counted as well, the life would end at -25.
    d.virus->vida = 5;
    d.defensa->vida = 0;
    d.c.cuadros(1);
    d.c.ms(1000);
    // The first strike took it to -5; the others show but take nothing.
    EXPECT_EQ(d.virus->vida.get(), -5);
    sinFallos(d.c);
}

// A dying unit whose enemy has left the field, its pictures gone, or that attacked the base,
// takes the plain death fade, whatever its skill.
TEST(HabilidadDefensa, SinEnemigoEnElCampoSoloSeDesvanece) {
    for (const Habilidad h : {Habilidad::derretir, Habilidad::ultimoAtaque}) {
        SCOPED_TRACE(std::string(nombreHabilidad(h)));
        Campo c;
        c.shell.global.habilidad(1) = h;
        // The defender remembers a virus that has left the field, its pictures gone.
        UnidadPtr d = c.defensaQuieta(1, 1, 300);
        UnidadPtr ido = c.virusQuieto(1, 1, 290);
        // The local handle keeps the virus object alive after it has left the lane, so the
        // defender's enemy is not null and the skill has to notice in another way that it is gone.
        d->enemigo.unidad = ido;
        d->habilidad = h;
        c.modulo.onCompleteDesaparecer(*ido);
        c.modulo._virus[0].clear();
        // With both lanes empty the battle no longer handles these units, so the direct call below
        // is the one thing that acts on the dying defender.
        c.modulo._defensas[0].clear();
        const double vida = ido->vida;
        ejecutarHabilidadAlMorir(*d);
        c.ms(1100);
        EXPECT_EQ(ido->estadoAlterado, EstadoAlterado::ninguno);
        EXPECT_EQ(ido->vida, vida);
        EXPECT_EQ(Campo::contar(*c.modulo.dgHits, "hit1"), 0);
        EXPECT_TRUE(d->grupo->removed());

        // One that attacked the base.
        Campo e;
        e.darHabilidad(1, h);
        // An edge at 860 is past the base's 850, and no virus stands in the lane, so the enemy is
        // the base and there is no unit to melt or strike.
        UnidadPtr b = e.defensaQuieta(1, 1, 860);
        ASSERT_TRUE(e.atacando(b));
        b->vida = 0;
        e.cuadros(1);
        e.ms(1100);
        EXPECT_EQ(Campo::contar(*e.modulo.dgHits, "hit1"), 0);
        EXPECT_TRUE(b->grupo->removed());
        sinFallos(e);
    }
}

// The push is set by hand after the attack has begun, so the enemy is valid and the refusal comes
// from the push alone. The defender must still leave the field, even though its skill did nothing.
TEST(HabilidadDefensa, DerretirNoActuaSobreUnoQueEsEmpujado) {
    Duelo d(Habilidad::derretir);
    ASSERT_TRUE(d.c.atacando(d.defensa));
    d.virus->siendoAventado = true;
    d.defensa->vida = 0;
    d.c.cuadros(1);
    EXPECT_EQ(d.virus->estadoAlterado, EstadoAlterado::ninguno);
    d.c.ms(1040);
    EXPECT_TRUE(d.defensa->grupo->removed());
}

} // namespace
} // namespace prueba
