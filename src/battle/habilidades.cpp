/*
 * Carries out the special skills of battle units: life, attack and status change at the moment a
 * skill fires or in a later timer, while tweens on the shared stage show it. A lasting status
 * marks the unit's estadoAlterado, leaves its picture in spriteEstadoAlterado and its timer in
 * timerEstadoAlterado, and that timer later clears the mark. Deaths handed to
 * ejecutarHabilidadAlMorir get one ending, whose closing callback holds the dying unit until
 * onCompleteDesaparecer has run. The timers that end a status hold their unit weakly instead and
 * do nothing once it is gone.
 */
#include "battle/habilidades.h"

#include "battle/bases.h"
#include "battle/modulo.h"
#include "battle/proyectil.h"
#include "engine/stage.h"

#include <algorithm>
#include <cmath>

namespace quenbrill {

namespace {

// Rounds up as exact arithmetic would: 94.5 gives 95, and a product that floating point leaves a
// hair above a whole number gives that number.
double techo(double valor) {
    // Snapping to millionths sets the tolerance: an excess below half a millionth is dropped, so
    // 110.0000004 gives 110, while 110.000001 still gives 111.
    return std::ceil(std::round(valor * 1e6) / 1e6);
}

engine::Stage& stageDe(const Unidad& u) {
    return u.modulo.stage;
}

// The base a unit fights for.
std::shared_ptr<Base> basePropia(const Unidad& u) {
    if (u.bando() == Bando::defensa)
        return u.modulo.baseDefensa;
    return u.modulo.baseVirus;
}

// Whether a one-in-a-hundred draw lands within `valor`.
bool suerte(Modulo& modulo, double valor) {
    // With draws from 1 to 100, a valor of 30 succeeds on 1 to 30, 0 never succeeds and 100 always
    // does.
    return static_cast<double>(modulo.stage.random.integer(1, 100)) <= valor;
}

// The last attack's strikes: where they stand against the struck unit and how they look.
struct LadoUltimoAtaque {
    float cerca, lejos; // from the struck unit's near and far image edges, in field x
    float altura;       // added to the struck unit's feet less the striker's height
    engine::Color tinte;
};
// The x offsets are added as they stand, not turned by the striker's direction. On an enemy whose
// front edge is at 400 and far edge at 480 they put the outer strikes at 410 and 470.
constexpr LadoUltimoAtaque ultimoAtaqueDefensa{10, -10, 5, {255, 255, 255, 255}};
constexpr LadoUltimoAtaque ultimoAtaqueVirus{10, 10, 12, {255, 0, 0, 255}};

} // namespace

// ---- The pictures of strikes -------------------------------------------------------------------

float xDeGolpe(const Unidad& objetivo, float dx, bool desdeElMedio) {
    const float referencia = desdeElMedio ? objetivo.centroX() : objetivo.bordeDelantero();
    const float adentro = objetivo.tipoUnidad.golpeRecibidoAdentro;
    // A nonzero inset replaces dx altogether. With the front edge at 400, direction -1 and an
    // inset of 15, the spark stands at 415 whatever dx says.
    if (adentro != 0)
        return referencia - objetivo.direccion() * adentro;
    return referencia + dx;
}

void lanzarEfecto(Modulo& modulo, const engine::ImagePtr& efecto, const EfectoGolpe& ef,
                  TipoHit tipo, float x, float y) {
    if (ef.anclaAbajo)
        efecto->setAnchor(0.5f, 1.0f);
    efecto->x = x;
    efecto->y = y;
    efecto->rotation = ef.rotacionInicial;
    efecto->setScale(ef.escalaInicial);
    // A default colour in ef means no tint, so the image keeps the colour it came with.
    if (ef.tinte != engine::Color{})
        efecto->color = ef.tinte;
    engine::TweenProps hacia{.alpha = ef.alphaFinal};
    hacia.xScale = ef.escalaX;
    hacia.yScale = ef.escalaY;
    hacia.rotation = ef.rotacion;
    // The shift is relative to the start: x 200 with moverX 15 ends at 215. With a shift of 0 the
    // target stays unset, so the tween has no goal on that axis.
    if (ef.moverX != 0)
        hacia.x = x + ef.moverX;
    if (ef.moverY != 0)
        hacia.y = y + ef.moverY;
    modulo.hits.desvanecer(efecto, tipo, ef.ms, hacia, ef.curva);
}

void destellarBase(Modulo& modulo, Base& base) {
    if (!base.sprite)
        return;
    base.sprite->alpha = 0.6f;
    // The callback holds a plain pointer, so it relies on the timer being tied to this same
    // sprite. It restores alpha to 1, not to the value found before the strike.
    engine::Image* imagen = base.sprite.get();
    modulo.stage.timer(*base.sprite, 50, 1, [imagen] { imagen->alpha = 1; });
}

// ---- Skills at creation and on strikes
// -----------------------------------------------------------

void roids(Unidad& u) {
    const double v = u.habilidadValor;
    const double vida = u.vida;
    const double ataque = u.puntosDeAtaque;
    // Growth is taken from the current values: life 90 with habilidadValor 5 makes 94.5, stored as
    // 95. A second call would grow the already grown numbers.
    u.vida = techo(vida + vida * v / 100);
    u.puntosDeAtaque = techo(ataque + ataque * v / 100);
    engine::Stage& stage = stageDe(u);
    stage.tween(u.sprite, 300, {.xScale = 1.2f, .yScale = 1.2f});
    stage.tween(u.sombra, 300, {.xScale = 1.2f, .yScale = 1.2f});
}

void recuperaVida(Unidad& u) {
    const double cura = u.vidaMaxima * u.habilidadValor / 100;
    // All or nothing: with vidaMaxima 100 and a cure of 10, a unit at 90 goes to 100, but one at
    // 91 gets neither life nor heart. The 1e-9 keeps floating-point dust from refusing a cure that
    // exactly fills the unit.
    if (u.vida + cura > u.vidaMaxima + 1e-9)
        return;
    u.vida += cura;
    engine::ImagePtr corazon = u.modulo.obtenerImagen("corazon", u.grupo.get());
    corazon->x = u.centroX() + u.tipoUnidad.corazon.x;
    corazon->y = u.y() - u.alto() + u.tipoUnidad.corazon.y;
    stageDe(u).tween(corazon, 500, {.y = corazon->y - 10, .alpha = 0.0f}).thenRemove();
}

void congela(double valor, Unidad& t) {
    Modulo& modulo = t.modulo;
    // The draw comes first, so a random number is used up even when the unit is being pushed.
    // Swapping the two tests would shift every later draw from the same generator.
    if (!suerte(modulo, valor) || t.siendoAventado)
        return;
    t.estadoAlterado = EstadoAlterado::congelado;
    // Pausing the sprite halts its animation, while pausado marks the unit itself. The thaw has to
    // undo both.
    t.sprite->pause();
    t.pausado = true;

    engine::ImagePtr hielo = modulo.obtenerImagen("hielo", t.grupo.get());
    hielo->setAnchor(0.5f, 1.0f);
    hielo->x = t.centroX() + t.tipoUnidad.hieloDx;
    hielo->y = t.y();
    hielo->setScale(t.tipoUnidad.hieloEscala);
    hielo->alpha = 0;
    modulo.stage.tween(hielo, 400, {.alpha = 1.0f}, {.easing = engine::Easing::outExpo});
    t.spriteEstadoAlterado = hielo;

    // The unit is held weakly, so a pending thaw doesn't keep a dead one alive, but the ice is
    // held strongly, so its picture is still there to melt. After 1000 ms the status is cleared
    // before the melting starts, which leaves the unit free for a new one during those last 200
    // ms.
    t.timerEstadoAlterado =
        modulo.stage.timer(*t.grupo, 1000, 1, [self = t.weak_from_this(), hielo] {
            auto u = self.lock();
            if (!u)
                return;
            u->estadoAlterado = EstadoAlterado::ninguno;
            u->sprite->play();
            u->pausado = false;
            // The ice melts downwards, so that the unit seems to step out of it.
            u->modulo.stage.tween(hielo, 200, {.yScale = 0.001f, .alpha = 0.0f}).thenRemove();
        });
}

void envenena(double valor, Unidad& t) {
    Modulo& modulo = t.modulo;
    if (!suerte(modulo, valor) || t.siendoAventado)
        return;
    t.estadoAlterado = EstadoAlterado::envenenado;
    // Unlike freezing, poison pauses nothing: this function sets only the status, the green tint
    // and the icon, and takes no life itself.
    t.sprite->color = colorVeneno;

    engine::ImagePtr icono = modulo.obtenerImagen("envenenado", t.grupo.get());
    icono->x = t.centroX() + t.tipoUnidad.veneno.x;
    icono->y = t.y() - t.alto() + t.tipoUnidad.veneno.y;
    icono->alpha = 0;
    modulo.stage.tween(icono, 200, {.alpha = 1.0f});
    t.spriteEstadoAlterado = icono;

    t.timerEstadoAlterado =
        modulo.stage.timer(*t.grupo, 5000, 1, [self = t.weak_from_this(), icono] {
            auto u = self.lock();
            if (!u)
                return;
            u->estadoAlterado = EstadoAlterado::ninguno;
            // The default colour takes the green tint off; only the icon fades gradually.
            u->sprite->color = engine::Color{};
            u->modulo.stage.tween(icono, 200, {.alpha = 0.0f}).thenRemove();
        });
}

namespace {

// Pushes `t` back towards its own base by up to `distancia`, never so far that its front image
// edge passes its base's front; `alFinal` runs when the sprite's move ends.
void empujar(Unidad& t, double distancia, std::function<void()> alFinal) {
    Modulo& modulo = t.modulo;
    // Positions are compared after multiplying by this sign, so one test serves both sides: a
    // positive result means the front edge would end beyond the limit.
    const float haciaAtras = -t.direccion();
    const std::shared_ptr<Base> propia = basePropia(t);
    const float limite =
        propia ? propia->x
               : (t.bando() == Bando::defensa ? 150.0f : Modulo::tamanoDelEscenario - 150);
    float d = static_cast<float>(distancia);
    const float borde = t.bordeDelantero();
    // With haciaAtras -1, front edge 200, limit 150 and a push of 80, the edge would reach 120, so
    // d shrinks to 50 and dx becomes -50.
    if (haciaAtras * (borde + haciaAtras * d - limite) > 0)
        d = haciaAtras * (limite - borde);
    const float dx = haciaAtras * d;

    const engine::TweenOptions curva{.easing = engine::Easing::outExpo};
    modulo.stage.tween(t.sombra, 200, {.x = t.sombra->x + dx}, curva);
    // The miniMe picture moves a tenth as far: a push of 50 shifts it by 5.
    if (t.miniMe)
        modulo.stage.tween(t.miniMe, 200, {.x = t.miniMe->x + dx / 10}, curva);
    // Ice, poison icon or other status picture is a separate image and must travel with the
    // sprite, or it would be left where the unit was struck.
    if (t.estadoAlterado != EstadoAlterado::ninguno && t.spriteEstadoAlterado)
        modulo.stage.tween(t.spriteEstadoAlterado, 200, {.x = t.spriteEstadoAlterado->x + dx},
                           curva);
    // Of the parallel moves, only the sprite's carries alFinal, so it runs once per push.
    engine::TweenOptions alTerminar = curva;
    alTerminar.onComplete = std::move(alFinal);
    modulo.stage.tween(t.sprite, 200, {.x = t.sprite->x + dx}, alTerminar);
}

} // namespace

void avientaEnemigo(Unidad& atacante, Unidad& t) {
    if (t.tipo() == TipoMovimiento::boss)
        return;
    if (!atacante.detectarEnemigoEnRangoDeAtaque().encontrado || t.siendoAventado)
        return;
    // Both units stop detecting collisions for the length of the push. The callback at its end
    // switches each back on separately, so the survivor recovers even if the other is gone.
    atacante.detectarColision = false;
    t.detectarColision = false;
    t.siendoAventado = true;
    empujar(t, atacante.habilidadValor, [a = atacante.weak_from_this(), o = t.weak_from_this()] {
        if (auto u = a.lock())
            u->detectarColision = true;
        if (auto u = o.lock()) {
            u->detectarColision = true;
            u->siendoAventado = false;
        }
    });
}

void avientaEnemigo(Proyectil& disparo, Unidad& t) {
    if (t.tipo() == TipoMovimiento::boss)
        return;
    if (!disparo.aunColisiona().encontrado)
        return;
    t.detectarColision = false;
    t.siendoAventado = true;
    // Only the struck unit has flags to restore here, since the shot's own state is left alone.
    empujar(t, disparo.habilidadValor, [o = t.weak_from_this()] {
        if (auto u = o.lock()) {
            u->detectarColision = true;
            u->siendoAventado = false;
        }
    });
}

// ---- Skills at death ---------------------------------------------------------------------------

void desvanecerAlMorir(Unidad& u) {
    engine::TweenOptions opciones{.easing = engine::Easing::outExpo};
    // The strong pointer is deliberate: the unit may already be out of its list, and this callback
    // keeps it alive until onCompleteDesaparecer has received it.
    opciones.onComplete = [self = u.shared_from_this()] {
        self->modulo.onCompleteDesaparecer(*self);
    };
    stageDe(u).tween(u.sprite, 1000, {.y = u.sprite->y - 30, .alpha = 0.0f}, opciones);
}

void vengador(Unidad& u) {
    Modulo& modulo = u.modulo;
    if (u.bando() == Bando::defensa && modulo.baseDefensa && modulo.baseDefensa->vida <= 0)
        return;
    engine::Stage& stage = modulo.stage;
    const TipoUnidad& k = u.tipoUnidad;

    u.estadoAlterado = EstadoAlterado::vengador;
    engine::ImagePtr halo = modulo.obtenerImagen("halo", u.grupo.get());
    halo->blendMode = engine::BlendMode::add;
    halo->alpha = 0;
    halo->x = u.centroX() + k.halo.x;
    halo->y = u.y() - u.alto() - k.alturaHalo + k.halo.y;
    u.spriteEstadoAlterado = halo;
    u.sombra->alpha = 0;
    // A life this large outlasts ordinary damage until the timer below sets it to 0.
    u.vida = 99999999999999.0;

    engine::TweenOptions subida{.easing = engine::Easing::outExpo};
    subida.onComplete = [self = u.weak_from_this(), halo] {
        auto v = self.lock();
        // The halo may go before the rise ends, for instance when habilidadValor is under 0.4
        // seconds and the timer below fires first.
        if (!v || halo->removed())
            return;
        engine::Stage& st = v->modulo.stage;
        const TipoUnidad& t = v->tipoUnidad;
        // Over the unit's middle again, from where the risen sprite stands; both sink back.
        halo->x = v->centroX() + t.halo.x;
        halo->y = v->y() - v->alto() - t.alturaHalo + t.halo.y;
        st.tween(v->sprite, 400, {.y = v->sprite->y + 30, .alpha = 0.8f},
                 {.easing = engine::Easing::outExpo});
        st.tween(halo, 500, {.y = halo->y + 30, .alpha = 0.8f},
                 {.easing = engine::Easing::outExpo});
    };
    stage.tween(u.sprite, 400, {.y = u.sprite->y - 30, .alpha = 0.0f}, subida);

    u.timerEstadoAlterado =
        stage.timer(*u.grupo, u.habilidadValor * 1000, 1, [self = u.weak_from_this(), halo] {
            auto v = self.lock();
            if (!v)
                return;
            halo->removeSelf();
            v->estadoAlterado = EstadoAlterado::ninguno;
            // The skill is dropped along with the life, so the coming death is no longer that of a
            // unit carrying vengador and the return happens once.
            v->habilidad = Habilidad::ninguna;
            v->vida = 0;
        });
}

void habilidadIncrementarAdn(Modulo& modulo, int cantidad) {
    modulo.adn += cantidad;
    modulo.actualizarDisplayAdn();
    // The amount is credited before this test, so a battle without a counter on screen still gets
    // it.
    if (!modulo.displayAdn)
        return;
    engine::TextPtr contador = modulo.displayAdn;
    engine::TweenOptions opciones{.easing = engine::Easing::outExpo};
    opciones.onComplete = [c = contador.get()] { c->setScale(1); };
    modulo.stage.tween(contador, 150, {.xScale = 1.5f, .yScale = 1.5f}, opciones);
}

void sacrificio(Unidad& u) {
    Modulo& modulo = u.modulo;
    const std::shared_ptr<Base> base = basePropia(u);
    // Without a standing base or a hit layer nothing is healed or drawn; the caller fades the unit
    // out either way.
    if (!base || base->estado == EstadoBase::destruido || !modulo.dgHits)
        return;
    engine::Stage& stage = modulo.stage;

    engine::ImagePtr corazon = modulo.obtenerImagen("corazon", modulo.dgHits.get());
    const float x0 = u.centroX() + u.tipoUnidad.corazonSacrificio.x;
    const float y0 = u.y() - u.alto() / 2 + u.tipoUnidad.corazonSacrificio.y;
    corazon->x = x0;
    corazon->y = y0;
    stage.tween(corazon, 1500, {.x = base->centroX(), .rotation = -360.0f, .alpha = 0.0f});

    // The heart waves up and down on its way, its height following the distance flown.
    const float w = std::min(x0 / 5, 90.0f);
    engine::Image* c = corazon.get();
    // The tween moves only x, and this listener derives y from it on each frame. Starting at x0 =
    // 300, w is 60 and the heart swings 30 up and down; from x0 = 450 on, w stays at 90 and the
    // swing at 45.
    engine::ListenerHandle ola =
        stage.onFrame(*corazon, [c, x0, y0, w] { c->y = y0 + std::sin((x0 - c->x) / w) * w / 2; });
    const double v = u.habilidadValor;
    // The listener is removed before the heart it writes to. The base is held strongly and the
    // unit not at all, so the cure doesn't depend on the unit's pictures lasting.
    stage.timer(*corazon, 1500, 1, [ola, c, base, v]() mutable {
        ola.remove();
        c->removeSelf();
        // A base that fell during the flight is not revived. With vidaInicial 1000, life 970 and
        // habilidadValor 5, the sum is 1020 and is capped at 1000.
        if (base->vida > 0)
            base->vida =
                std::min(techo(base->vida + base->vidaInicial * v / 100), base->vidaInicial);
    });
}

void derretir(Unidad& u, Unidad& enemigo) {
    // A pushed enemy is moving, so its place can't serve as a fixed goal; the unit just fades.
    if (enemigo.siendoAventado) {
        desvanecerAlMorir(u);
        return;
    }
    Modulo& modulo = u.modulo;
    engine::Stage& stage = modulo.stage;

    // The dying unit flows onto its enemy: its back image edge to the enemy's, its feet to the
    // enemy's feet, flattening as it goes.
    const float xDestino = u.direccion() > 0 ? enemigo.izquierda() : enemigo.derecha();
    engine::TweenOptions opciones{.easing = engine::Easing::inOutExpo};
    opciones.onComplete = [self = u.shared_from_this()] {
        self->modulo.onCompleteDesaparecer(*self);
    };
    stage.tween(u.sprite, 700, {.x = xDestino, .y = enemigo.y(), .yScale = 0.001f, .alpha = 0.0f},
                opciones);

    enemigo.estadoAlterado = EstadoAlterado::derretido;
    engine::ImagePtr masa = modulo.obtenerImagen("masa", enemigo.grupo.get());
    const Masa& forma = enemigo.tipoUnidad.masa;
    const float ancho = forma.ancho != 0 ? forma.ancho : enemigo.ancho();
    // With a width of 120 and a picture 50 wide, the scale is 120 / 60 = 2, and the mass lies half
    // as tall at 1. The roids factor matches the swollen sprite and makes these 2.4 and 1.2.
    float escala = ancho / (masa->width + 10);
    if (forma.conRoids && enemigo.habilidad == Habilidad::roids)
        escala *= 1.2f;
    masa->xScale = escala;
    masa->yScale = escala / 2;
    masa->x = enemigo.centroX() + forma.centro.x;
    masa->y = enemigo.y() + forma.centro.y;
    masa->color = u.tipoUnidad.tinteMasa;
    masa->alpha = 0;
    stage.tween(masa, 700, {.alpha = 1.0f}, {.easing = engine::Easing::inOutExpo});
    enemigo.spriteEstadoAlterado = masa;

    // The timer hangs on the enemy's group, not the dying unit's, because the status must outlast
    // the 700 ms in which that unit disappears.
    enemigo.timerEstadoAlterado = stage.timer(
        *enemigo.grupo, u.habilidadValor * 1000, 1, [self = enemigo.weak_from_this(), masa] {
            auto e = self.lock();
            if (!e)
                return;
            e->estadoAlterado = EstadoAlterado::ninguno;
            e->sprite->color = engine::Color{};
            e->modulo.stage.tween(masa, 200, {.alpha = 0.0f}).thenRemove();
        });
}

void ultimoAtaque(Unidad& u, Unidad& enemigo) {
    Modulo& modulo = u.modulo;
    engine::Stage& stage = modulo.stage;
    const float dir = u.direccion();
    const LadoUltimoAtaque& lado =
        u.bando() == Bando::defensa ? ultimoAtaqueDefensa : ultimoAtaqueVirus;

    // Three points along the dash, fixed where the enemy stands now.
    const float cerca = enemigo.bordeDelantero() + lado.cerca;
    const float lejos = (dir > 0 ? enemigo.derecha() : enemigo.izquierda()) + lado.lejos;
    const float alturaGolpe = enemigo.y() - u.alto() + lado.altura + u.tipoUnidad.ultimoAtaqueDy;
    const std::array<float, 3> puntos{cerca, enemigo.centroX(), lejos};

    // The dash ends with the dying unit 50 beyond the enemy's far edge.
    const float xDestino = (dir > 0 ? enemigo.derecha() : enemigo.izquierda()) + dir * 50;
    // For an enemy whose far edge is at 480, a striker facing right ends at 530. The goal is fixed
    // at the start, like the strike points.
    engine::TweenOptions opciones{.easing = engine::Easing::outExpo};
    opciones.onComplete = [self = u.shared_from_this()] {
        self->modulo.onCompleteDesaparecer(*self);
    };
    stage.tween(u.sprite, 1000, {.x = xDestino, .alpha = 0.0f}, opciones);

    const double dano = u.habilidadValor;
    // Held strongly by each timer, so the enemy can be tested and hurt even if it has left its
    // list meanwhile.
    const UnidadPtr objetivo = enemigo.shared_from_this();
    for (std::size_t i = 0; i < puntos.size(); ++i) {
        // Strikes fall at 500, 700 and 900 ms, all before the dash ends at 1000 and the unit's
        // pictures go.
        const double ms = 500 + 200 * static_cast<double>(i);
        const float px = puntos[i];
        stage.timer(*u.grupo, ms, 1,
                    [&modulo, objetivo, px, alturaGolpe, dano, tinte = lado.tinte] {
                        engine::ImagePtr efecto = modulo.hits.nuevo("hit1", TipoHit::ultimoAtaque);
                        if (efecto) {
                            efecto->x = px;
                            efecto->y = alturaGolpe;
                            efecto->color = tinte;
                            modulo.hits.desvanecer(
                                efecto, TipoHit::ultimoAtaque, 500,
                                {.xScale = 2.0f, .yScale = 2.0f, .rotation = 45.0f, .alpha = 0.0f},
                                engine::Easing::outExpo);
                        }
                        // Damage doesn't depend on the flash or on where the enemy has moved. Each
                        // strike takes the full habilidadValor, so 40 costs up to 120, and strikes
                        // after life reaches 0 are skipped.
                        if (objetivo->vida > 0)
                            objetivo->vida -= dano;
                    });
    }
}

void ejecutarHabilidadAlMorir(Unidad& u) {
    const Habilidad h = u.habilidad;
    // Sacrifice and refund come before the enemy test because neither needs an enemy.
    if (h == Habilidad::sacrificio) {
        sacrificio(u);
        desvanecerAlMorir(u);
        return;
    }
    // A cost of 75 at 30 per cent gives 22.5, refunded as 23. A virus with this skill falls
    // through to the plain fade.
    if (h == Habilidad::abono && u.bando() != Bando::virus) {
        habilidadIncrementarAdn(u.modulo,
                                static_cast<int>(techo(u.costo() * u.habilidadValor / 100)));
        desvanecerAlMorir(u);
        return;
    }
    // An enemy that has left the field, its pictures gone, counts as none.
    Unidad* e = u.enemigo.unidad.get();
    const bool enCampo = e && e->sprite && !e->sprite->removed();
    if (!enCampo) {
        desvanecerAlMorir(u);
        return;
    }
    // The mass would overwrite spriteEstadoAlterado and timerEstadoAlterado, so an enemy that
    // already has a status is left out, as are fliers and the dead.
    if (h == Habilidad::derretir && e->estadoAlterado == EstadoAlterado::ninguno && e->vida > 0 &&
        e->tipo() != TipoMovimiento::volador) {
        derretir(u, *e);
        return;
    }
    if (h == Habilidad::ultimoAtaque && e->vida > 0) {
        ultimoAtaque(u, *e);
        return;
    }
    // Reached when no skill applies or its conditions fail, so the unit still gets its fade.
    desvanecerAlMorir(u);
}

} // namespace quenbrill
