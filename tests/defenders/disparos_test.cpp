// The defenders' shots: straight flight with its tests every third frame and its reach, the
// shell's arc and blast, the launch points.

#include "defenders/campo.h"
#include "defenders/proyectiles.h"

namespace prueba {
namespace {

UnidadPtr blanco(Campo& c, int linea, float izquierda) {
    UnidadPtr v = c.virus(1, linea);
    v->velocidad = 0;
    v->puntosDeAtaque = 0;
    v->detectarColision = false;
    Campo::frenteEn(*v, izquierda);
    return v;
}

ProyectilPtr disparar(Campo& c, const TipoProyectil& tipo, int linea, float x, float y, bool aBase,
                      float rango, Habilidad h = Habilidad::ninguna, double valor = 0) {
    Proyectil::nuevo(c.modulo, tipo, linea, x, y, h, valor, 20, aBase, rango);
    return c.disparos(linea).back();
}

int contarEfectos(const Campo& c, const std::string& cuadro) {
    return Campo::contar(*c.modulo.dgHits, cuadro);
}

TEST(DisparoDefensa, VuelaRectoYSeApagaFueraDeAlcance) {
    struct Caso {
        const TipoProyectil* tipo;
        float rango, alApagarse, frente; // distance flown when spent; front beyond the centre
    };
    const Caso casos[] = {{&ProyectilD10, 150, 192, 2.5f},
                          {&ProyectilD5, 100, 144, 15},
                          {&ProyectilD7, 120, 168, 7.5f}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tipo->nombre));
        Campo c;
        ProyectilPtr p = disparar(c, *k.tipo, 2, 300, 150, false, k.rango);
        EXPECT_FLOAT_EQ(p->sprite->width, 15);
        EXPECT_FLOAT_EQ(p->obtenerLimiteParaColision() - p->sprite->x, k.frente);
        ASSERT_TRUE(c.hasta([&] { return !p->activo; }, 60));
        EXPECT_FLOAT_EQ(p->sprite->x - 300, k.alApagarse);
        EXPECT_FLOAT_EQ(p->sprite->y, 150);
        // The battle drops it and puffs it out.
        c.cuadros(1);
        EXPECT_TRUE(c.disparos(2).empty());
        sinFallos(c);
    }
}

TEST(DisparoDefensa, GolpeaAlProbarCadaTresCuadros) {
    Campo c;
    UnidadPtr v = blanco(c, 1, 336); // front 340
    ProyectilPtr p = disparar(c, ProyectilD10, 1, 300, 120, false, 150);
    const double vida = v->vida;
    // Front 302.5 at the launch: tested at 326.5 (3rd frame), then at 362.5 (6th).
    c.cuadros(5);
    EXPECT_EQ(v->vida, vida);
    EXPECT_FLOAT_EQ(p->sprite->x, 360);
    c.cuadros(1);
    EXPECT_EQ(v->vida, vida - 20);
    EXPECT_FALSE(p->activo);
    EXPECT_FLOAT_EQ(p->sprite->x, 360); // it stops where it struck
    EXPECT_EQ(p->enemigo.unidad, v);
    ASSERT_EQ(contarEfectos(c, "hit10"), 1);
    for (const auto& n : c.modulo.dgHits->children()) {
        if (n->name != "hit10")
            continue;
        EXPECT_FLOAT_EQ(n->x, 336 + 10);
        EXPECT_FLOAT_EQ(n->y, 120);
        EXPECT_FLOAT_EQ(n->xScale, 0.3f);
    }
    sinFallos(c);
}

TEST(DisparoDefensa, TomaElPrimeroDeLaListaYUnMuertoLaGasta) {
    Campo c;
    // Both are behind the shot's front at its first test; the one that entered first is struck.
    UnidadPtr a = blanco(c, 1, 316);
    UnidadPtr b = blanco(c, 1, 306);
    ProyectilPtr p = disparar(c, ProyectilD10, 1, 300, 120, false, 150);
    ASSERT_TRUE(c.hasta([&] { return !p->activo; }, 30));
    EXPECT_EQ(p->enemigo.unidad, a);
    EXPECT_LT(a->vida, a->tipoUnidad.vida);
    EXPECT_EQ(b->vida.get(), b->tipoUnidad.vida);

    // A unit already at 0 but still listed is struck for nothing.
    Campo d;
    UnidadPtr muerto = blanco(d, 1, 345);
    muerto->vida = 0;
    muerto->velocidad = 0;
    ProyectilPtr q = disparar(d, ProyectilD5, 1, 300, 120, false, 100);
    // The battle takes the dead unit out on the next pass; strike it before that happens.
    const bool golpeo = q->detectarEnemigoEnRangoDeAtaque().encontrado;
    EXPECT_FALSE(golpeo); // its front is not passed yet
    Campo::frenteEn(*muerto, 300);
    ASSERT_TRUE(q->detectarEnemigoEnRangoDeAtaque().encontrado);
    EXPECT_FALSE(q->activo);
    EXPECT_EQ(muerto->vida.get(), 0);
    EXPECT_EQ(contarEfectos(d, "hit5"), 0);
}

TEST(DisparoDefensa, ALaBasePasaPorEncimaDeTodo) {
    Campo c;
    UnidadPtr v = blanco(c, 3, 700);
    ProyectilPtr p = disparar(c, ProyectilD7, 3, 600, 200, true, 120);
    Base& base = *c.modulo.baseVirus;
    const double vida = base.vida;
    ASSERT_TRUE(c.hasta([&] { return !p->activo; }, 60));
    EXPECT_EQ(v->vida.get(), v->tipoUnidad.vida);
    EXPECT_EQ(base.vida, vida - 20);
    EXPECT_GT(p->obtenerLimiteParaColision(), 950);
    EXPECT_LE(p->obtenerLimiteParaColision(), 950 + 36);
    EXPECT_FLOAT_EQ(base.sprite->alpha, 0.6f);
    for (const auto& n : c.modulo.dgHits->children()) {
        if (n->name != "hit7")
            continue;
        EXPECT_GE(n->x, 930);
        EXPECT_LE(n->x, 980);
        EXPECT_FLOAT_EQ(n->y, 200);
    }

    // With the base fallen it flies on beyond the field and strikes nothing.
    Campo d;
    d.modulo.baseVirus->estado = EstadoBase::destruido;
    ProyectilPtr q = disparar(d, ProyectilD7, 3, 800, 200, true, 120);
    d.cuadros(30);
    EXPECT_TRUE(q->activo);
    EXPECT_FLOAT_EQ(q->sprite->x, 800 + 360);
    EXPECT_FLOAT_EQ(q->sprite->rotation, 30 * 45.0f); // D7 turns 45 degrees every frame it moves
    sinFallos(c);
}

TEST(DisparoDefensa, LaGranadaDescribeSuArco) {
    struct Caso {
        bool aBase;
        int cuadros;
        float dx, dy;
    };
    for (const Caso& k : {Caso{false, 25, 175, 37.5f}, Caso{true, 21, 252, 10.5f}}) {
        SCOPED_TRACE(k.aBase ? "at the base" : "at a unit");
        Campo c;
        ProyectilPtr p = disparar(c, ProyectilD9, 2, 300, 150, k.aBase, 150);
        EXPECT_FLOAT_EQ(p->sprite->width, 22.5f);
        c.cuadros(k.cuadros - 1);
        EXPECT_TRUE(p->activo);
        c.cuadros(1);
        EXPECT_FALSE(p->activo);
        EXPECT_FLOAT_EQ(p->sprite->x - 300, k.dx);
        EXPECT_NEAR(p->sprite->y - 150, k.dy, 1e-3);
        EXPECT_FLOAT_EQ(p->sprite->rotation, 20.0f * static_cast<float>(k.cuadros));
        sinFallos(c);
    }
}

// A shell fired from 300 bursts at 475: its blast takes every unit whose span from front to
// right edge meets 455..495.
TEST(DisparoDefensa, LaGranadaGolpeaATodoLoQueCaeEnSuExplosion) {
    struct Caso {
        const char* que;
        float izquierda; // a V1: front = left + 4, right edge = left + 57
        bool golpeado;
    };
    const Caso casos[] = {{"right edge on the band's start", 455 - 57, true},
                          {"right edge short of it", 454.5f - 57, false},
                          {"front on the band's end", 495 - 4, true},
                          {"front beyond it", 495.5f - 4, false},
                          {"across the middle", 450, true}};
    Campo c;
    std::vector<UnidadPtr> virus;
    for (const Caso& k : casos)
        virus.push_back(blanco(c, 4, k.izquierda));
    ProyectilPtr p = disparar(c, ProyectilD9, 4, 300, 230, false, 150);
    ASSERT_TRUE(c.hasta([&] { return !p->activo; }, 40));
    ASSERT_FLOAT_EQ(p->sprite->x, 475);
    int golpes = 0;
    for (std::size_t i = 0; i < virus.size(); ++i) {
        SCOPED_TRACE(casos[i].que);
        const double perdida = virus[i]->tipoUnidad.vida - virus[i]->vida;
        EXPECT_EQ(perdida, casos[i].golpeado ? 20 : 0);
        golpes += casos[i].golpeado ? 1 : 0;
    }
    // Each struck unit gets its own burst, standing on its middle 15 below the shell.
    EXPECT_EQ(contarEfectos(c, "hit9"), golpes);
    for (const auto& n : c.modulo.dgHits->children()) {
        if (n->name != "hit9")
            continue;
        EXPECT_FLOAT_EQ(n->anchorY, 1);
        EXPECT_NEAR(n->y, p->sprite->y + 15, 1e-3);
    }
    sinFallos(c);
}

TEST(DisparoDefensa, LaGranadaALaBaseCaidaGolpeaLoQueHayaDebajo) {
    Campo c;
    UnidadPtr v = blanco(c, 1, 540); // spans 544..597 around the burst at 552
    ProyectilPtr p = disparar(c, ProyectilD9, 1, 300, 100, true, 150);
    c.modulo.baseVirus->estado = EstadoBase::destruido;
    ASSERT_TRUE(c.hasta([&] { return !p->activo; }, 40));
    EXPECT_FLOAT_EQ(p->sprite->x, 552);
    EXPECT_EQ(v->vida.get(), v->tipoUnidad.vida - 20);
    sinFallos(c);
}

// Where each shooter's shot leaves, with and without the larger picture of roids.
TEST(DisparoDefensa, PuntosDeLanzamiento) {
    struct Caso {
        int n;
        float lx, ly, roidsX, roidsY;
    };
    const Caso casos[] = {
        {5, 17, 3, 0, 0}, {7, 13, 8, 0, 0}, {9, 28, -19, 5, -5}, {10, 13, 1, 9, -5}};
    for (const Caso& k : casos) {
        for (const bool conRoids : {false, true}) {
            SCOPED_TRACE("D" + std::to_string(k.n) + (conRoids ? " with roids" : ""));
            Campo c;
            if (conRoids)
                c.darHabilidad(k.n, Habilidad::roids);
            UnidadPtr v = blanco(c, 2, 430);
            UnidadPtr d = c.defensa(k.n, 2);
            d->velocidad = 0;
            Campo::frenteEn(*d, 410 + d->tipoUnidad.insetFrente);
            ASSERT_TRUE(c.hasta([&] { return !c.disparos(2).empty(); }, 60));
            const ProyectilPtr p = c.disparos(2).front();
            EXPECT_FLOAT_EQ(p->xOriginal, d->x() + d->ancho() - k.lx + (conRoids ? k.roidsX : 0));
            // The shot stands where it left until the battle's next pass moves it.
            EXPECT_FLOAT_EQ(p->sprite->y,
                            d->y() - d->alto() / 2 + k.ly + (conRoids ? k.roidsY : 0));
            EXPECT_EQ(p->rango, d->rango());
            EXPECT_EQ(p->puntosDeAtaque, d->puntosDeAtaque.get());
            EXPECT_FALSE(p->aBase);
            sinFallos(c);
        }
    }
}

TEST(DisparoDefensa, ElTiradorDisparaALaBaseConSuBandera) {
    Campo c;
    UnidadPtr d = c.defensa(5, 1);
    d->velocidad = 0;
    Campo::frenteEn(*d, 760 + d->tipoUnidad.insetFrente); // reach 860, past the base's 850
    ASSERT_TRUE(c.hasta([&] { return !c.disparos(1).empty(); }, 60));
    EXPECT_TRUE(c.disparos(1).front()->aBase);
    sinFallos(c);
}

} // namespace
} // namespace prueba
