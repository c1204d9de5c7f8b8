// The unit model on the defenders' side: creation, walking, the two searches, the strike and its
// timing, driven through frames of a real battle.

#include "defenders/campo.h"

#include <cmath>

namespace prueba {
namespace {

// A virus that stays where it is put and does no harm, so that only the defender acts.
UnidadPtr blanco(Campo& c, int linea, float izquierda, int codigo = 12) {
    UnidadPtr v = c.virus(codigo, linea);
    v->velocidad = 0;
    v->puntosDeAtaque = 0;
    v->detectarColision = false; // it never searches, so it never strikes back
    Campo::frenteEn(*v, izquierda);
    return v;
}

// The hit images of a frame now in the hit layer.
std::vector<engine::NodePtr> efectos(const Campo& c, const std::string& cuadro) {
    std::vector<engine::NodePtr> hallados;
    for (const auto& n : c.modulo.dgHits->children())
        if (n->name == cuadro && !n->removed())
            hallados.push_back(n);
    return hallados;
}

TEST(UnidadDefensa, CadaClaseEntraEnSuSitio) {
    struct Caso {
        int n;
        float bordeDerecho, frente, pies, zMax;
    };
    const Caso casos[] = {{1, 150, 146, 15, 15}, {2, 150, 144, 15, 15}, {3, 190, 142, 15, 15},
                          {4, 150, 144, 15, 15}, {5, 160, 154, 15, 15}, {6, 160, 154, 15, 15},
                          {7, 160, 154, 15, 15}, {8, 160, 154, 15, 15}, {9, 160, 160, 15, 15},
                          {10, 160, 154, 25, 10}};
    Campo c;
    for (const Caso& k : casos) {
        SCOPED_TRACE("D" + std::to_string(k.n));
        for (int linea = 1; linea <= 4; ++linea) {
            UnidadPtr u = c.modulo.tipoDefensa(k.n)->nuevo(c.modulo, linea);
            EXPECT_FLOAT_EQ(u->x() + u->ancho(), k.bordeDerecho);
            EXPECT_FLOAT_EQ(u->obtenerLimiteParaColision(), k.frente);
            // The feet stand F above the lane's lower edge, lowered by the depth.
            EXPECT_FLOAT_EQ(u->y(), 80 + 45.0f * static_cast<float>(linea) - k.pies +
                                        static_cast<float>(u->z));
            EXPECT_GE(u->z, -1);
            EXPECT_LE(u->z, k.zMax);
            EXPECT_EQ(u->sprite->anchorX, 0);
            EXPECT_EQ(u->sprite->anchorY, 1);
            EXPECT_EQ(u->estado, EstadoUnidad::caminando);
            // The shadow first, then the sprite.
            EXPECT_EQ(u->grupo->indexOf(u->sombra.get()), 0);
            EXPECT_EQ(u->grupo->indexOf(u->sprite.get()), 1);
            EXPECT_FLOAT_EQ(u->miniMe->x, u->x() / 10 + 1.5f);
        }
    }
    sinFallos(c);
}

TEST(UnidadDefensa, LaSombraYElPuntoSiguenALaUnidad) {
    Campo c;
    UnidadPtr u = c.defensa(1, 3);
    const float sombra0 = u->sombra->x - u->x();
    const float punto0 = u->miniMe->x;
    c.cuadros(5); // no search before the 10th frame: it walks 1 a frame
    EXPECT_FLOAT_EQ(u->x(), 150 - u->ancho() + 5);
    EXPECT_FLOAT_EQ(u->sombra->x - u->x(), sombra0);
    EXPECT_FLOAT_EQ(u->miniMe->x, punto0 + 0.5f);
    // The shadow of D1 is 78 wide, centred 3 left of the middle and 3 above the feet.
    EXPECT_FLOAT_EQ(u->sombra->width, 78);
    EXPECT_FLOAT_EQ(u->sombra->x, u->x() + u->ancho() / 2 - 3);
    EXPECT_FLOAT_EQ(u->sombra->y, u->y() - 3);
    sinFallos(c);
}

TEST(UnidadDefensa, LaClaseLlegaALasUnidadesQueNoEscribieronLoSuyo) {
    Campo c;
    TipoUnidad& d1 = *c.modulo.tipoDefensa(1);
    UnidadPtr a = c.defensa(1, 1);
    UnidadPtr b = c.defensa(1, 2);
    b->vida = 5;
    d1.vida = 777;
    d1.habilidad = Habilidad::congela;
    EXPECT_EQ(a->vida.get(), 777);
    EXPECT_EQ(b->vida.get(), 5);
    EXPECT_EQ(a->habilidad.get(), Habilidad::congela);
    // A new unit reads the saved progress again.
    UnidadPtr n = c.defensa(1, 3);
    EXPECT_EQ(n->vida.get(), c.shell.estatico.defensa(1).vidaEn(1));
    EXPECT_EQ(n->habilidad.get(), Habilidad::ninguna);
    EXPECT_EQ(a->vida.get(), n->vida.get());
    EXPECT_LT(a->id, b->id);
    EXPECT_LT(b->id, n->id);
}

TEST(UnidadDefensa, RoidsAgrandaLaUnidadYNoLaClase) {
    Campo c;
    c.darHabilidad(1, Habilidad::roids, 1);
    UnidadPtr u = c.defensa(1, 1);
    TipoUnidad& d1 = *c.modulo.tipoDefensa(1);
    const double v = c.valorHabilidad(Habilidad::roids, 1);
    EXPECT_EQ(u->vida.get(), std::ceil(d1.vida * (1 + v / 100) - 1e-9));
    EXPECT_EQ(u->puntosDeAtaque.get(), std::ceil(d1.puntosDeAtaque * (1 + v / 100) - 1e-9));
    EXPECT_EQ(u->vidaOriginal, d1.vida);
    c.ms(300);
    EXPECT_FLOAT_EQ(u->sprite->xScale, 1.2f);
    EXPECT_FLOAT_EQ(u->sombra->yScale, 1.2f);
    // The picture grows; the unit's measures stay those of its frame.
    EXPECT_FLOAT_EQ(u->ancho(), 55);

    // 90 and 50 with 5 per cent give 95 and 53.
    u->vida = 90;
    u->puntosDeAtaque = 50;
    u->habilidadValor = 5;
    roids(*u);
    EXPECT_EQ(u->vida.get(), 95);
    EXPECT_EQ(u->puntosDeAtaque.get(), 53);
    sinFallos(c);
}

TEST(UnidadDefensa, CaminaHastaSuDecimoCuadroAunqueYaToque) {
    Campo c;
    UnidadPtr v = blanco(c, 2, 300, 1);
    UnidadPtr d = c.defensa(1, 2);
    Campo::frenteEn(*d, 320); // its front, at 316, is past the virus's front at 304
    const float x0 = d->x();
    c.cuadros(9);
    EXPECT_EQ(d->estado, EstadoUnidad::caminando);
    EXPECT_FLOAT_EQ(d->x(), x0 + 9);
    c.cuadros(1);
    EXPECT_EQ(d->estado, EstadoUnidad::atacando);
    EXPECT_EQ(d->enemigo.unidad, v);
    EXPECT_FLOAT_EQ(d->x(), x0 + 9);
    sinFallos(c);
}

TEST(UnidadDefensa, DerretidoCaminaUnTercioYCongeladoNoCamina) {
    Campo c;
    UnidadPtr d = c.defensa(2, 1); // speed 0.9
    d->estadoAlterado = EstadoAlterado::derretido;
    float x0 = d->x();
    c.cuadros(9);
    EXPECT_NEAR(d->x() - x0, 9 * 0.3, 1e-4);
    d->estadoAlterado = EstadoAlterado::congelado;
    x0 = d->x();
    c.cuadros(9);
    EXPECT_FLOAT_EQ(d->x(), x0);
    sinFallos(c);
}

TEST(UnidadDefensa, ElVoladorSubeYBajaMientrasCamina) {
    Campo c;
    UnidadPtr d = c.defensa(10, 4);
    const float y0 = d->y();
    const float sombra = d->sombra->y;
    EXPECT_FLOAT_EQ(sombra, y0 + 10);
    c.cuadros(18);
    EXPECT_NEAR(d->y(), y0 + 1.62f, 1e-4);
    c.cuadros(9);
    EXPECT_NEAR(d->y(), y0 + 0.81f, 1e-4);
    c.cuadros(9);
    EXPECT_NEAR(d->y(), y0, 1e-4);
    EXPECT_FLOAT_EQ(d->sombra->y, sombra);
    // Frozen, it does not bob either.
    d->estadoAlterado = EstadoAlterado::congelado;
    c.cuadros(5);
    EXPECT_NEAR(d->y(), y0, 1e-4);
    sinFallos(c);
}

// Which target a defender standing still picks on its first search. Virus fronts are their
// left edge + 4 (V1) and their sprite x is their right edge (left edge + 57).
TEST(UnidadDefensa, LasDosBusquedas) {
    constexpr int base = -2, nada = -1;
    struct Caso {
        const char* que;
        int n;
        float frente;                  // the defender's front
        std::vector<float> izquierdas; // virus left edges, in order of entry
        int esperado;                  // index of the virus attacked, or base, or nada
    };
    const std::vector<Caso> casos{
        {"first contact takes the lane's order", 1, 400, {380, 395}, 0},
        {"equal fronts are no contact", 1, 400, {396}, nada},
        {"just in contact", 1, 400, {395.5f}, 0},
        {"a virus wholly passed still counts", 1, 400, {200}, 0},
        {"the base comes first", 1, 860, {840}, base},
        {"nearest within reach", 5, 300, {380, 350}, 1},
        {"equal right edges keep the earlier", 5, 300, {350, 350}, 0},
        {"reach is strict", 5, 300, {396}, nada},
        {"the base within reach comes first", 5, 760, {800}, base},
        {"D3 reaches as far as its right edge", 3, 400, {443.5f}, 0},
        {"D3 no further", 3, 400, {444}, nada},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        Campo c;
        std::vector<UnidadPtr> virus;
        for (float x : k.izquierdas)
            virus.push_back(blanco(c, 1, x, 1));
        UnidadPtr d = c.defensa(k.n, 1);
        d->velocidad = 0;
        Campo::frenteEn(*d, k.frente + d->tipoUnidad.insetFrente);
        ASSERT_FLOAT_EQ(d->obtenerLimiteParaColision(), k.frente);
        c.cuadros(10);
        if (k.esperado == nada) {
            EXPECT_EQ(d->estado, EstadoUnidad::caminando);
            EXPECT_FALSE(d->enColision);
        } else if (k.esperado == base) {
            EXPECT_EQ(d->estado, EstadoUnidad::atacandoBase);
            EXPECT_TRUE(d->enemigo.esBase());
        } else {
            EXPECT_EQ(d->estado, EstadoUnidad::atacando);
            EXPECT_EQ(d->enemigo.unidad, virus[static_cast<std::size_t>(k.esperado)]);
        }
        sinFallos(c);
    }
}

TEST(UnidadDefensa, PasaLaBaseCaida) {
    Campo c;
    c.modulo.baseVirus->estado = EstadoBase::destruido;
    UnidadPtr d = c.defensa(1, 1);
    Campo::frenteEn(*d, 900);
    const float x0 = d->x();
    c.cuadros(20);
    EXPECT_EQ(d->estado, EstadoUnidad::caminando);
    EXPECT_FLOAT_EQ(d->x(), x0 + 20);
}

// The blow lands, or the shot leaves, on the kind's strike frame: (f - 1) t / c ms after the
// attack began, within the frame that shows it.
TEST(UnidadDefensa, ElGolpeCaeEnSuCuadro) {
    struct Caso {
        int n;
        int cuadro, cuadros;
        double ms;
    };
    const Caso casos[] = {{1, 9, 13, 700},  {2, 8, 10, 600}, {3, 6, 9, 700}, {4, 8, 10, 650},
                          {5, 7, 10, 700},  {6, 9, 12, 700}, {7, 4, 7, 730}, {8, 7, 10, 720},
                          {9, 9, 14, 1020}, {10, 8, 12, 620}};
    for (const Caso& k : casos) {
        SCOPED_TRACE("D" + std::to_string(k.n));
        Campo c;
        UnidadPtr v = blanco(c, 2, 400);
        UnidadPtr d = c.defensa(k.n, 2);
        Campo::frenteEn(*d, 410 + d->tipoUnidad.insetFrente);
        d->velocidad = 0;
        ASSERT_TRUE(c.hasta([&] { return d->estado == EstadoUnidad::atacando; }, 20));
        const double inicio = c.stage.now();
        const double vida = v->vida;
        const bool dispara = d->tipoUnidad.modoAtaque == ModoAtaque::disparo;
        ASSERT_TRUE(c.hasta([&] { return dispara ? !c.disparos(2).empty() : v->vida < vida; }, 60));
        const double esperado = (k.cuadro - 1) * k.ms / k.cuadros;
        EXPECT_GE(c.stage.now() - inicio, esperado - 1e-6);
        EXPECT_LT(c.stage.now() - inicio, esperado + msPorCuadro + 1e-6);
        if (!dispara) {
            EXPECT_EQ(v->vida, vida - d->puntosDeAtaque);
        }
        // In steady contact the next attack starts on the first frame of rest.
        const double primero = c.stage.now();
        ASSERT_TRUE(d->ataco);
        ASSERT_TRUE(c.hasta([&] { return !d->ataco; }, 60));
        ASSERT_TRUE(c.hasta([&] { return d->ataco; }, 60));
        EXPECT_NEAR(c.stage.now() - primero, cadencia(k.ms), 1e-6);
        sinFallos(c);
    }
}

TEST(UnidadDefensa, EfectoDeGolpeDeCadaClaseCuerpoACuerpo) {
    struct Caso {
        int n;
        const char* cuadro;
        float ax, ay, by;
    };
    const Caso casos[] = {{1, "hit1", 10, 5, 0},  {2, "hit2", 10, 5, 0},  {3, "hit3", 10, 30, 30},
                          {4, "hit4", 10, 12, 0}, {6, "hit6", 10, 15, 0}, {8, "hit8", 0, 30, 0}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cuadro);
        {
            Campo c;
            UnidadPtr v = blanco(c, 3, 400);
            UnidadPtr d = c.defensa(k.n, 3);
            d->velocidad = 0;
            Campo::frenteEn(*d, 405 + d->tipoUnidad.insetFrente);
            const double vida = v->vida;
            ASSERT_TRUE(c.hasta([&] { return v->vida < vida; }, 60));
            auto hits = efectos(c, k.cuadro);
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_FLOAT_EQ(hits[0]->x, v->izquierda() + k.ax);
            EXPECT_FLOAT_EQ(hits[0]->y, v->y() - d->alto() + k.ay);
            EXPECT_EQ(c.modulo.hits.general(), 1);
            sinFallos(c);
        }
        {
            Campo c;
            UnidadPtr d = c.defensa(k.n, 3);
            d->velocidad = 0;
            Campo::frenteEn(*d, 855 + d->tipoUnidad.insetFrente);
            const double vida = c.modulo.baseVirus->vida;
            ASSERT_TRUE(c.hasta([&] { return c.modulo.baseVirus->vida < vida; }, 60));
            auto hits = efectos(c, k.cuadro);
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_GE(hits[0]->x, 930);
            EXPECT_LE(hits[0]->x, 980);
            EXPECT_FLOAT_EQ(hits[0]->y, 80 + 45 * 3 - d->alto() + 5 + k.by);
            EXPECT_EQ(c.modulo.hits.bases(), 1);
            // The base flashes for 50 ms.
            EXPECT_FLOAT_EQ(c.modulo.baseVirus->sprite->alpha, 0.6f);
            c.ms(60);
            EXPECT_FLOAT_EQ(c.modulo.baseVirus->sprite->alpha, 1);
            sinFallos(c);
        }
    }
}

TEST(UnidadDefensa, ElEfectoTerminaYDevuelveSuLugar) {
    Campo c;
    UnidadPtr v = blanco(c, 1, 400);
    UnidadPtr d = c.defensa(3, 1);
    d->velocidad = 0;
    Campo::frenteEn(*d, 405 + 48);
    const double vida = v->vida;
    ASSERT_TRUE(c.hasta([&] { return v->vida < vida; }, 60));
    engine::NodePtr hit = efectos(c, "hit3").at(0);
    c.cuadros(2);
    // D3's flash fades to 0.3 in 100 ms and then goes at once.
    c.ms(100);
    EXPECT_TRUE(hit->removed());
    EXPECT_EQ(c.modulo.hits.general(), 0);
    sinFallos(c);
}

TEST(UnidadDefensa, ConOtroBlancoDelanteElGolpeSoloQuitaVida) {
    Campo c;
    c.darHabilidad(1, Habilidad::congela, 10);
    UnidadPtr a = blanco(c, 1, 380, 1);
    UnidadPtr d = c.defensa(1, 1);
    d->velocidad = 0;
    d->habilidadValor = 100;
    Campo::frenteEn(*d, 404);
    ASSERT_TRUE(c.hasta([&] { return d->estado == EstadoUnidad::atacando; }, 20));
    // Before the blow another virus comes in first in the lane's order: it is what the second
    // search finds.
    auto& lista = c.modulo._virus[0];
    UnidadPtr b = blanco(c, 1, 390, 1);
    std::rotate(lista.begin(), lista.end() - 1, lista.end());
    const double vidaA = a->vida, vidaB = b->vida;
    ASSERT_TRUE(c.hasta([&] { return a->vida < vidaA; }, 30));
    EXPECT_EQ(a->vida, vidaA - d->puntosDeAtaque);
    EXPECT_EQ(b->vida, vidaB);
    EXPECT_TRUE(efectos(c, "hit1").empty());
    EXPECT_EQ(a->estadoAlterado, EstadoAlterado::ninguno);
    sinFallos(c);
}

TEST(UnidadDefensa, SinNadaDelanteElGolpeNoQuitaNada) {
    Campo c;
    UnidadPtr a = blanco(c, 1, 380, 1);
    UnidadPtr d = c.defensa(1, 1);
    d->velocidad = 0;
    Campo::frenteEn(*d, 404);
    ASSERT_TRUE(c.hasta([&] { return d->estado == EstadoUnidad::atacando; }, 20));
    Campo::frenteEn(*a, 500); // pushed away before the blow
    const double vida = a->vida;
    ASSERT_TRUE(c.hasta([&] { return d->estado != EstadoUnidad::atacando; }, 40));
    EXPECT_EQ(a->vida, vida);
    EXPECT_EQ(d->estado, EstadoUnidad::descansando);
    // Its first frame of rest searches and finds nothing; the next one turns it to walking.
    c.cuadros(1);
    EXPECT_EQ(d->estado, EstadoUnidad::descansando);
    EXPECT_FALSE(d->enColision);
    c.cuadros(1);
    EXPECT_EQ(d->estado, EstadoUnidad::caminando);
    sinFallos(c);
}

TEST(UnidadDefensa, UnBlancoMuertoAntesDelGolpeNoRecibeNadaYLaUnidadSigue) {
    Campo c;
    UnidadPtr a = blanco(c, 1, 380, 1);
    UnidadPtr d = c.defensa(1, 1);
    d->velocidad = 0;
    Campo::frenteEn(*d, 404);
    ASSERT_TRUE(c.hasta([&] { return d->estado == EstadoUnidad::atacando; }, 20));
    a->vida = 0; // killed by someone else; it stays listed until the next update
    const auto antes = c.modulo.hits.general();
    ASSERT_TRUE(c.hasta([&] { return d->estado != EstadoUnidad::atacando; }, 40));
    EXPECT_EQ(c.modulo.hits.general(), antes);
    EXPECT_EQ(d->estado, EstadoUnidad::caminando);
    EXPECT_FALSE(d->enemigo);
    EXPECT_FALSE(d->escuchandoAtaque());
    sinFallos(c);
}

TEST(UnidadDefensa, ElVenenoCobraCadaGolpeConfirmado) {
    Campo c;
    UnidadPtr v = blanco(c, 1, 380);
    UnidadPtr d = c.defensa(2, 1);
    d->velocidad = 0;
    d->puntosDeAtaque = 45;
    d->vida = 100;
    d->estadoAlterado = EstadoAlterado::envenenado;
    Campo::frenteEn(*d, 404);
    const double vida = v->vida;
    ASSERT_TRUE(c.hasta([&] { return v->vida < vida; }, 60));
    EXPECT_DOUBLE_EQ(d->vida, 95.5);
    EXPECT_EQ(d->sprite->color, (engine::Color{0, 180, 0, 255}));
    c.ms(90);
    EXPECT_EQ(d->sprite->color, (engine::Color{150, 255, 150, 255}));
    sinFallos(c);
}

TEST(UnidadDefensa, ConElCupoLlenoElGolpeQuitaVidaYAplicaSuHabilidad) {
    Campo c;
    c.darHabilidad(1, Habilidad::envenena, 10);
    for (int i = 0; i < Hits::limiteGeneral; ++i)
        c.modulo.hits.nuevo("hit2", TipoHit::general);
    UnidadPtr v = blanco(c, 1, 380);
    UnidadPtr d = c.defensa(1, 1);
    d->velocidad = 0;
    d->habilidadValor = 100;
    Campo::frenteEn(*d, 404);
    const double vida = v->vida;
    ASSERT_TRUE(c.hasta([&] { return v->vida < vida; }, 60));
    EXPECT_TRUE(efectos(c, "hit1").empty());
    EXPECT_EQ(v->estadoAlterado, EstadoAlterado::envenenado);
    sinFallos(c);
}

TEST(UnidadDefensa, UnaUnidadMuertaNoGolpea) {
    Campo c;
    UnidadPtr v = blanco(c, 1, 380);
    UnidadPtr d = c.defensa(1, 1);
    d->velocidad = 0;
    Campo::frenteEn(*d, 404);
    ASSERT_TRUE(c.hasta([&] { return d->estado == EstadoUnidad::atacando; }, 20));
    // Killed in the same frame, before the battle takes it out, its animation runs on.
    d->vida = 0;
    const double vida = v->vida;
    c.ms(700);
    EXPECT_EQ(v->vida, vida);
    sinFallos(c);
}

} // namespace
} // namespace prueba
