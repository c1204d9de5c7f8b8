// The sixteen virus kinds on the unit model, mirrored: entry, walking, the two searches, the
// strike and its timing, the bosses' bars and the virus shots.

#include "defenders/campo.h"
#include "viruses/proyectiles.h"

#include <cmath>

namespace prueba {
namespace {

// One row of expected values per kind. Offsets are kept apart from the positions they are added
// to, so a row holds for whichever lane the virus enters.
struct Fila {
    int codigo;
    const char* clase;
    float ancho, alto; // as placement reads them
    float frente;      // added to the left edge
    float sombra, sombraDx, sombraDy;
    float lado, dx; // the minimap dot
    engine::Color color;
};

constexpr engine::Color rojo{255, 0, 0, 255}, amarillo{255, 255, 0, 255}, magenta{255, 0, 255, 255};

// The mini-boss's size is kind 1's 57 by 44 enlarged by 1.3, giving 74.1 by 57.2. Its negative
// front puts the contact point 20 to the left of its left edge, where the other kinds have theirs
// slightly inside the body.
const Fila filas[] = {
    {1, "V1", 57, 44, 4, 70, 3, -5, 3, -1.5f, rojo},
    {2, "V2", 57, 44, 4, 70, 3, -5, 3, -1.5f, rojo},
    {3, "V3", 68, 48, 4, 70, 3, -5, 3, -1.5f, rojo},
    {4, "V4", 60, 49, 4, 70, 3, -5, 3, -1.5f, rojo},
    {5, "V5", 76, 43, 6, 105, 3, -5, 3, -1.5f, rojo},
    {6, "V6", 53, 44, 4, 70, 3, -5, 3, -1.5f, rojo},
    {7, "V7", 62, 48, 4, 90, 3, -4, 3, -1.5f, rojo},
    {8, "V8", 68, 45, 6, 105, 3, -5, 3, -1.5f, rojo},
    {9, "V9", 56, 48, 4, 90, 3, -4, 3, -1.5f, rojo},
    {10, "V10", 51, 62, 6, 65, 0, -5, 3, -1.5f, rojo},
    {11, "V11", 57, 46, 4, 70, 3, -5, 3, -1.5f, rojo},
    {12, "V12", 52, 48, 4, 90, 3, -4, 3, -1.5f, rojo},
    {101, "VMB1", 74.1f, 57.2f, -20, 70, 3, -5, 3, -1.5f, amarillo},
    {1001, "VB1", 114, 88, 4, 150, 3, -5, 6, -5.5f, magenta},
    {2001, "VB2", 120, 96, 4, 150, 3, -5, 6, -5.5f, magenta},
    {3001, "VB3", 113, 98, 4, 150, 3, -5, 6, -5.5f, magenta},
};

TEST(Virus, CadaClaseEntraEnLaBaseVirus) {
    Campo c;
    for (const Fila& k : filas) {
        SCOPED_TRACE(k.clase);
        for (int linea = 1; linea <= 4; ++linea) {
            UnidadPtr v = c.virus(k.codigo, linea);
            ASSERT_TRUE(v);
            EXPECT_EQ(v->clase(), k.clase);
            EXPECT_EQ(v->bando(), Bando::virus);
            EXPECT_FLOAT_EQ(v->ancho(), k.ancho);
            EXPECT_FLOAT_EQ(v->alto(), k.alto);
            // Kinds of every width enter with the left edge on 850. As the sprite is anchored on
            // its right, x is 850 plus the width: kind 1 stands at 907 and makes contact at 854.
            EXPECT_FLOAT_EQ(v->izquierda(), 850);
            EXPECT_FLOAT_EQ(v->x(), 850 + k.ancho);
            EXPECT_EQ(v->sprite->anchorX, 1);
            EXPECT_FLOAT_EQ(v->obtenerLimiteParaColision(), 850 + k.frente);
            // The depth z shifts a unit within its lane, so y is checked against the unit's own z
            // and z is then held to its range. In lane 1 the feet can therefore be anywhere from
            // 109 to 125.
            EXPECT_FLOAT_EQ(v->y(),
                            80 + 45.0f * static_cast<float>(linea) - 15 + static_cast<float>(v->z));
            EXPECT_GE(v->z, -1);
            EXPECT_LE(v->z, 15);
            EXPECT_FLOAT_EQ(v->sombra->width, k.sombra);
            EXPECT_FLOAT_EQ(v->sombra->x, v->x() - k.ancho / 2 + k.sombraDx);
            EXPECT_FLOAT_EQ(v->sombra->y, v->y() + k.sombraDy);
            EXPECT_FLOAT_EQ(v->miniMe->width, k.lado);
            EXPECT_EQ(v->miniMe->color, k.color);
            EXPECT_EQ(v->miniMe->anchorX, 1);
            // The dot is placed at a tenth of the field's x plus its offset: for kind 1, 90.7 less
            // 1.5 gives 89.2.
            EXPECT_FLOAT_EQ(v->miniMe->x, v->x() / 10 + k.dx);
            // The limit of 1000 leaves the mini-boss, 101, among the ground units: it has no life
            // bar and does not move as a boss.
            EXPECT_EQ(v->barraVida != nullptr, k.codigo > 1000);
            EXPECT_EQ(v->tipo(), k.codigo > 1000 ? TipoMovimiento::boss : TipoMovimiento::tierra);
        }
    }
    sinFallos(c);
}

TEST(Virus, ElVirus12LlegaConRoids) {
    Campo c;
    UnidadPtr v = c.virus(12, 1);
    // Roids multiply the life by 1.3, from 1250 to 1625, on this unit alone. The original life and
    // the shared type keep 1250, so a later virus of the kind does not start from a raised value.
    EXPECT_EQ(v->vida.get(), 1625);
    EXPECT_EQ(v->puntosDeAtaque.get(), 65);
    EXPECT_EQ(v->vidaOriginal, 1250);
    EXPECT_EQ(v->tipoUnidad.vida, 1250);
    // The growth is given time to finish before it is measured. Only the drawing grows to 1.2; the
    // width used for placing stays at 52.
    c.ms(300);
    EXPECT_FLOAT_EQ(v->sprite->xScale, 1.2f);
    EXPECT_FLOAT_EQ(v->ancho(), 52);
    // The mini-boss is drawn larger from the start.
    UnidadPtr mb = c.virus(101, 2);
    EXPECT_FLOAT_EQ(mb->sprite->width, 57 * 1.3f);
    sinFallos(c);
}

TEST(Virus, CaminaHaciaLaBaseYLaAtacaPrimero) {
    Campo c;
    UnidadPtr v = c.virus(1, 1);
    const float x0 = v->x();
    c.cuadros(9);
    // Nine frames at 0.9 each move it 8.1 to the left.
    EXPECT_NEAR(x0 - v->x(), 9 * 0.9, 1e-3);
    // Past the base's front with a defender in contact: the base first.
    UnidadPtr d = c.defensaQuieta(1, 1, 160, true);
    // This sets the left edge, so kind 1's front is at 144. The defender's front is at 156, which
    // puts both the base and the defender in contact and makes the choice between them a real one.
    Campo::frenteEn(*v, 140);
    v->velocidad = 0;
    ASSERT_TRUE(c.atacando(v, 12));
    EXPECT_EQ(v->estado, EstadoUnidad::atacandoBase);
    const double vida = c.modulo.baseDefensa->vida;
    ASSERT_TRUE(c.golpeo(v));
    EXPECT_EQ(c.modulo.baseDefensa->vida, vida - 8);
    // Sparks on the base are spread in x, hence a range and not a point. Their height comes from
    // the lane's line and not from the virus's feet, so its depth does not count: 125 less 44 plus
    // 5 is 86.
    for (const auto& n : c.modulo.dgHits->children()) {
        if (n->name != "hit7")
            continue;
        EXPECT_GE(n->x, 20);
        EXPECT_LE(n->x, 70);
        EXPECT_FLOAT_EQ(n->y, 80 + 45 - v->alto() + 5);
    }
    sinFallos(c);
}

// Which defender a virus standing still picks on its first search. Defender fronts: a D1's is
// its right edge less 4; its sprite x is its left edge (right edge less 55).
TEST(Virus, LasDosBusquedas) {
    // Negative marks cannot be confused with an index into the defenders placed.
    constexpr int base = -2, nada = -1;
    struct Caso {
        const char* que;
        int codigo;
        float frente;
        std::vector<float> derechas; // D1 right edges, in order of placement
        int esperado;
    };
    // Contact is strict: fronts at 426 and 406 both touch a virus at 400, while one at exactly 400
    // does not. Ranged viruses prefer the greatest left edge, 275 over 235. The D1 at 274 has its
    // front at 270, exactly 130 away, and is left alone. For the base, 279 is within reach and 280
    // is not.
    const std::vector<Caso> casos{
        {"first contact takes the lane's order", 1, 400, {430, 410}, 0},
        {"equal fronts are no contact", 1, 400, {404}, nada},
        {"a defender wholly passed still counts", 1, 400, {700}, 0},
        {"ranged: the defender nearest", 5, 400, {290, 330}, 1},
        {"ranged: equal left edges keep the earlier", 5, 400, {330, 330}, 0},
        {"ranged: reach is strict", 5, 400, {274}, nada},
        {"ranged: the base within reach first", 5, 279, {300}, base},
        {"ranged: not short of it", 5, 280, {}, nada},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        Campo c;
        std::vector<UnidadPtr> defensas;
        // Defenders are placed first and in the order of the row, so that the expected index also
        // stands for their order in the lane.
        for (float x : k.derechas)
            defensas.push_back(c.defensaQuieta(1, 2, x, true));
        UnidadPtr v = c.virus(k.codigo, 2);
        v->velocidad = 0;
        Campo::frenteEn(*v, k.frente - v->tipoUnidad.insetFrente);
        // Confirms that taking off the inset really put the contact point where the row says,
        // since several cases turn on a single unit of distance.
        ASSERT_FLOAT_EQ(v->obtenerLimiteParaColision(), k.frente);
        // Ten frames are enough for the first search to have been made, and with no speed the
        // front has not moved meanwhile.
        c.cuadros(10);
        if (k.esperado == nada) {
            EXPECT_EQ(v->estado, EstadoUnidad::caminando);
        } else if (k.esperado == base) {
            EXPECT_EQ(v->estado, EstadoUnidad::atacandoBase);
        } else {
            EXPECT_EQ(v->estado, EstadoUnidad::atacando);
            EXPECT_EQ(v->enemigo.unidad, defensas[static_cast<std::size_t>(k.esperado)]);
        }
        sinFallos(c);
    }
}

// Times the first strike from the moment the attack begins, and the second from the first. The
// defender's huge life keeps it standing through both strikes.
TEST(Virus, ElGolpeCaeEnSuCuadro) {
    struct Caso {
        int codigo;
        int cuadro, cuadros;
        double ms;
    };
    const Caso casos[] = {
        {1, 9, 13, 700},   {2, 9, 13, 700},    {3, 7, 9, 650},     {4, 7, 10, 650},
        {5, 7, 9, 700},    {6, 9, 13, 700},    {7, 9, 13, 670},    {8, 7, 9, 800},
        {9, 9, 13, 660},   {10, 6, 9, 800},    {11, 9, 13, 680},   {12, 9, 13, 660},
        {101, 9, 13, 652}, {1001, 9, 13, 700}, {2001, 7, 10, 830}, {3001, 9, 14, 830}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        Campo c;
        UnidadPtr d = c.defensaQuieta(8, 3, 420, true);
        d->vida = 1e9;
        UnidadPtr v = c.virus(k.codigo, 3);
        v->velocidad = 0;
        v->habilidadValor = 0; // no push to part them
        Campo::frenteEn(*v, 410 - v->tipoUnidad.insetFrente);
        ASSERT_TRUE(c.atacando(v, 20));
        const double inicio = c.stage.now();
        ASSERT_TRUE(c.golpeo(v));
        // Frames are counted from 1, so the strike is due when the frames before it have been
        // shown. Kind 1 strikes on frame 9 of 13 in 700 ms: 8 * 700 / 13, about 430.8 ms. The
        // battle advances in whole frames, so up to one frame of delay is accepted.
        const double esperado = (k.cuadro - 1) * k.ms / k.cuadros;
        EXPECT_GE(c.stage.now() - inicio, esperado - 1e-6);
        EXPECT_LT(c.stage.now() - inicio, esperado + msPorCuadro + 1e-6);
        const double primero = c.stage.now();
        // The strike flag has to clear first; otherwise the wait for the second strike could be
        // satisfied by the one already seen.
        ASSERT_TRUE(c.hasta([&] { return !v->ataco; }, 60));
        ASSERT_TRUE(c.golpeo(v));
        EXPECT_NEAR(c.stage.now() - primero, cadencia(k.ms), 1e-6);
        sinFallos(c);
    }
}

// Where a melee virus's spark stands on the defender it strikes: from the defender's right edge
// (48 in on a D3), and from its feet less the virus's height.
TEST(Virus, EfectoDeGolpeDeCadaClaseCuerpoACuerpo) {
    struct Caso {
        int codigo;
        const char* cuadro;
        float dx, dy;
        float rotacion, escala;
    };
    // The x offset applies to the D1 only; on a D3 the fixed 48 replaces it. Kind 1 on a D1 at 420
    // sparks at 410, and on a D3 at 468 it sparks at 420.
    const Caso casos[] = {{1, "hit7", -10, 5, 0, 1},      {2, "hit4", -10, 5, 0, 1},
                          {3, "hit8", 0, 25, 180, 1},     {4, "hit2", -10, 5, 0, 1},
                          {6, "hit9", -5, 5, 90, 1},      {7, "hit7", -10, 5, 0, 0.5f},
                          {9, "hit1", -7, 25, 0, 0.5f},   {11, "hit4", -10, 5, 0, 1},
                          {12, "hit8", -15, 25, 180, 1},  {101, "hit1", -10, 5, 0, 1},
                          {1001, "hit9", -10, 65, 0, 1},  {2001, "hit3", -10, 65, 0, 1},
                          {3001, "hit8", -10, 65, 160, 1}};
    for (const Caso& k : casos) {
        for (const int n : {1, 3}) {
            SCOPED_TRACE(std::string(k.cuadro) + " on D" + std::to_string(n));
            Campo c;
            // The D3 is placed 48 further right to make up for the 48 its spark stands in, so the
            // virus can keep the same position against both.
            UnidadPtr d = c.defensaQuieta(n, 1, 420 + (n == 3 ? 48 : 0), true);
            d->vida = 1e9;
            UnidadPtr v = c.virus(k.codigo, 1);
            v->velocidad = 0;
            v->habilidadValor = 0; // no push, no freeze, no poison
            Campo::frenteEn(*v, 410 - v->tipoUnidad.insetFrente);
            ASSERT_TRUE(c.golpeo(v));
            const auto& hijos = c.modulo.dgHits->children();
            // The spark is picked by name from the shared hits layer, so a kind that showed
            // another's spark would fail at the assertion below instead of being measured wrongly.
            auto it = std::find_if(hijos.begin(), hijos.end(),
                                   [&](const auto& h) { return h->name == k.cuadro; });
            ASSERT_NE(it, hijos.end());
            const float x = n == 3 ? d->derecha() - 48 : d->derecha() + k.dx;
            EXPECT_FLOAT_EQ((*it)->x, x);
            EXPECT_FLOAT_EQ((*it)->y, d->y() - v->alto() + k.dy);
            EXPECT_FLOAT_EQ((*it)->rotation, k.rotacion);
            EXPECT_FLOAT_EQ((*it)->xScale, k.escala);
            sinFallos(c);
        }
    }
}

TEST(Virus, LaBarraDelJefeSigueSuVida) {
    Campo c;
    UnidadPtr jefe = c.virusQuieto(1001, 1, 600);
    // The bar is measured against the original life. At half life it shows 49, so a full bar is 98
    // wide.
    jefe->vida = jefe->vidaOriginal / 2;
    c.cuadros(1);
    EXPECT_FLOAT_EQ(jefe->barraVida->xScale, 0.5f);
    EXPECT_FLOAT_EQ(jefe->barraVida->width * jefe->barraVida->xScale, 49);
    EXPECT_EQ(jefe->barraVida->anchorX, 0);
    const float izquierda = jefe->barraVida->x;
    jefe->vida = 1;
    // With a single point of life left the bar must still have some width: an empty bar would make
    // a living boss look dead.
    c.cuadros(1);
    EXPECT_FLOAT_EQ(jefe->barraVida->x, izquierda); // it shortens towards its left end
    EXPECT_GT(jefe->barraVida->xScale, 0);
    // Its death takes VB1's bar at once, while VB2 keeps its own until the fade ends.
    UnidadPtr otro = c.virusQuieto(2001, 2, 600);
    c.cuadros(1);
    // The bars are held here so that their removal can still be asked about after the bosses have
    // died.
    const engine::ShapePtr barra1 = jefe->barraVida, barra2 = otro->barraVida;
    // Both die in the same frame, so the difference in when their bars go comes from the kind
    // alone.
    jefe->vida = 0;
    otro->vida = 0;
    c.cuadros(1);
    EXPECT_TRUE(barra1->removed());
    EXPECT_FALSE(barra2->removed());
    c.ms(1040);
    EXPECT_TRUE(barra2->removed());
    sinFallos(c);
}

TEST(DisparoVirus, VuelaALaIzquierdaYSeApagaFueraDeAlcance) {
    for (const auto& [codigo, alApagarse] : {std::pair{5, 168.0f}, std::pair{8, 192.0f}}) {
        SCOPED_TRACE(codigo);
        Campo c;
        const float rango = c.modulo.tipoVirus(codigo)->rango;
        // The arguments after the lane are the starting point, the skill with its value, the
        // damage, whether it is aimed at the base, and the range. The lane is empty, so only the
        // range can end this flight. A shot makes contact 15 to the left of its sprite.
        Proyectil::nuevo(c.modulo, ProyectilV5, 2, 600, 150, Habilidad::ninguna, 0, 20, false,
                         rango);
        ProyectilPtr p = c.disparos(2).back();
        EXPECT_EQ(p->sprite->color, (engine::Color{255, 100, 100, 255}));
        EXPECT_FLOAT_EQ(p->obtenerLimiteParaColision(), 600 - 15);
        ASSERT_TRUE(c.hasta([&] { return !p->activo; }, 40));
        EXPECT_FLOAT_EQ(600 - p->sprite->x, alApagarse);
        sinFallos(c);
    }
}

TEST(DisparoVirus, GolpeaLaBaseYAlPrimeroDeLaLista) {
    Campo c;
    // This shot is aimed at the base, so it must fly through the D3 in its path without hurting
    // it. It strikes only once its contact point is below 50, and the base loses the full 20.
    Proyectil::nuevo(c.modulo, ProyectilV5, 1, 300, 120, Habilidad::ninguna, 0, 20, true, 130);
    ProyectilPtr p = c.disparos(1).back();
    UnidadPtr d = c.defensaQuieta(3, 1, 250, true);
    const double vida = c.modulo.baseDefensa->vida;
    ASSERT_TRUE(c.hasta([&] { return !p->activo; }, 40));
    EXPECT_EQ(c.modulo.baseDefensa->vida, vida - 20);
    EXPECT_LT(p->obtenerLimiteParaColision(), 50);
    EXPECT_EQ(d->vida.get(), d->tipoUnidad.vida);

    // At a defender: a D3's spark stands 48 in from its right edge.
    Proyectil::nuevo(c.modulo, ProyectilV5, 1, 300, 120, Habilidad::ninguna, 0, 20, false, 130);
    ProyectilPtr q = c.disparos(1).back();
    ASSERT_TRUE(c.hasta([&] { return !q->activo; }, 40));
    EXPECT_EQ(d->vida.get(), d->tipoUnidad.vida - 20);
    bool visto = false;
    for (const auto& n : c.modulo.dgHits->children()) {
        // The limit of 100 leaves out any spark the first shot left over by the base. The flag
        // makes the test fail if no spark is found at all, since the loop alone would then check
        // nothing.
        if (n->name == "hit5" && n->x > 100) {
            EXPECT_FLOAT_EQ(n->x, d->derecha() - 48);
            EXPECT_FLOAT_EQ(n->y, 120);
            visto = true;
        }
    }
    EXPECT_TRUE(visto);
    sinFallos(c);
}

TEST(DisparoVirus, LaGranadaDescribeSuArcoYPerdonaAlVolador) {
    struct Caso {
        bool aBase;
        int cuadros;
        float dx, dy;
    };
    // The flight lasts a fixed number of frames in an empty lane: 26 steps of 7 at a unit, 21
    // steps of 12 at the base. Both end below the height of launch, as y grows downwards.
    for (const Caso& k : {Caso{false, 26, 182, 45.5f}, Caso{true, 21, 252, 10.5f}}) {
        SCOPED_TRACE(k.aBase ? "at the base" : "at a unit");
        Campo c;
        Proyectil::nuevo(c.modulo, ProyectilV6, 2, 600, 150, Habilidad::ninguna, 0, 20, k.aBase,
                         150);
        ProyectilPtr p = c.disparos(2).back();
        // Stopping one frame short and then running one more pins the exact frame of the burst.
        // The turn is 20 degrees a frame to the left, so 26 frames make -520.
        c.cuadros(k.cuadros - 1);
        EXPECT_TRUE(p->activo);
        c.cuadros(1);
        EXPECT_FALSE(p->activo);
        EXPECT_FLOAT_EQ(600 - p->sprite->x, k.dx);
        EXPECT_NEAR(p->sprite->y - 150, k.dy, 1e-3);
        EXPECT_FLOAT_EQ(p->sprite->rotation, -20.0f * static_cast<float>(k.cuadros));
        sinFallos(c);
    }
    // A D1 and a D10 in the blast at 418: the D1 is struck and frozen, the D10 untouched.
    Campo c;
    UnidadPtr d1 = c.defensaQuieta(1, 3, 430, true);
    // Both share a right edge, so the flier is spared for its kind and not for its distance from
    // the burst.
    UnidadPtr d10 = c.defensaQuieta(10, 3, 430, true);
    Proyectil::nuevo(c.modulo, ProyectilV6, 3, 600, 200, Habilidad::congela, 100, 20, false, 150);
    ProyectilPtr p = c.disparos(3).back();
    ASSERT_TRUE(c.hasta([&] { return !p->activo; }, 40));
    EXPECT_EQ(d1->vida.get(), d1->tipoUnidad.vida - 20);
    EXPECT_EQ(d1->estadoAlterado, EstadoAlterado::congelado);
    EXPECT_EQ(d10->vida.get(), d10->tipoUnidad.vida);
    EXPECT_EQ(d10->estadoAlterado, EstadoAlterado::ninguno);
    // One spark in all, centred on the unit that was struck and not on the point of the burst: the
    // flier gets neither damage nor a mark.
    EXPECT_EQ(Campo::contar(*c.modulo.dgHits, "hit9"), 1);
    for (const auto& n : c.modulo.dgHits->children())
        if (n->name == "hit9") {
            EXPECT_FLOAT_EQ(n->x, d1->centroX());
        }
    sinFallos(c);
}

TEST(DisparoVirus, LlevaEmpujeYVenenoComoLosDeLasDefensas) {
    for (const Habilidad h : {Habilidad::knockback, Habilidad::envenena}) {
        SCOPED_TRACE(std::string(nombreHabilidad(h)));
        Campo c;
        UnidadPtr d = c.defensaQuieta(1, 2, 400, true);
        d->siendoAventado = h == Habilidad::knockback; // a shot's push moves it all the same
        Proyectil::nuevo(c.modulo, ProyectilV5, 2, 450, 150, h,
                         h == Habilidad::knockback ? 30 : 100, 20, false, 130);
        const double vida = d->vida;
        // Waits for the damage and not for a set time. The poison has to be there as soon as the
        // life drops, while the push needs its 240 ms to carry the right edge from 400 to 370.
        ASSERT_TRUE(c.hasta([&] { return d->vida < vida; }, 20));
        if (h == Habilidad::knockback) {
            c.ms(240);
            EXPECT_FLOAT_EQ(d->derecha(), 370);
        } else {
            EXPECT_EQ(d->estadoAlterado, EstadoAlterado::envenenado);
        }
        sinFallos(c);
    }
}

TEST(DisparoVirus, PuntosDeLanzamiento) {
    struct Caso {
        int codigo;
        float lx, ly;
    };
    for (const Caso& k : {Caso{5, 11, 4}, Caso{8, 11, 4}, Caso{10, 17, -20}}) {
        SCOPED_TRACE(k.codigo);
        Campo c;
        UnidadPtr d = c.defensaQuieta(1, 4, 350, true);
        d->vida = 1e9;
        UnidadPtr v = c.virus(k.codigo, 4);
        v->velocidad = 0;
        // This sets the left edge, which is also where the launch offset is counted from: kinds 5
        // and 8 fire from 431 and kind 10 from 437.
        Campo::frenteEn(*v, 420);
        ASSERT_TRUE(c.golpeo(v));
        ASSERT_FALSE(c.disparos(4).empty());
        const ProyectilPtr p = c.disparos(4).front();
        // The starting x is kept by the shot apart from its sprite's position. In y the offset
        // counts from half the virus's height, and kind 10's negative one puts its shot 20 above
        // the middle.
        EXPECT_FLOAT_EQ(p->xOriginal, v->x() - v->ancho() + k.lx);
        // The shot stands where it left until the battle's next pass moves it.
        EXPECT_FLOAT_EQ(p->sprite->y, v->y() - v->alto() / 2 + k.ly);
        EXPECT_EQ(p->habilidad, v->habilidad.get());
        EXPECT_EQ(p->rango, v->rango());
        sinFallos(c);
    }
}

} // namespace
} // namespace prueba
