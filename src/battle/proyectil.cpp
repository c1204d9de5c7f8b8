/*
 * Launches, flies and lands the shots of both sides. nuevo files a shot in its lane's list and
 * actuar drives it frame by frame: a straight shot searches at intervals and strikes what it
 * meets, while a shell follows its arc until explotar gathers its targets and strikes them in
 * turn. Both paths end in modoAtacar, which takes off life, shows the spark and applies the skill.
 * Clearing activo marks a shot as spent. direccion() is 1 or -1, so one comparison serves both
 * sides.
 */
#include "battle/proyectil.h"

#include "battle/bases.h"
#include "battle/habilidades.h"
#include "battle/modulo.h"
#include "engine/stage.h"

namespace quenbrill {

// Both references are kept, so the battle and the kind's row must outlive the shot.
Proyectil::Proyectil(Modulo& m, const TipoProyectil& t) : modulo(m), tipo(t) {}

void Proyectil::nuevo(Modulo& modulo, const TipoProyectil& tipo, int linea, float x, float y,
                      Habilidad habilidad, double habilidadValor, double puntosDeAtaque, bool aBase,
                      float rango) {
    auto p = std::make_shared<Proyectil>(modulo, tipo);
    // Skill, skill value and attack are fixed at launch: what the shooter gains or loses
    // afterwards does not change a shot in flight.
    p->habilidad = habilidad;
    p->habilidadValor = habilidadValor;
    p->linea = linea;
    p->puntosDeAtaque = puntosDeAtaque;
    p->xOriginal = x;
    p->aBase = aBase;
    p->rango = rango;

    p->sprite = modulo.obtenerImagen(tipo.cuadro, modulo.dgHits.get());
    p->sprite->width *= tipo.tamano;
    p->sprite->height *= tipo.tamano;
    p->sprite->x = x;
    p->sprite->y = y;
    p->sprite->color = tipo.tinte;
    if (tipo.salto) {
        p->sprite->setScale(0.5f);
        modulo.stage.tween(p->sprite, 60, {.xScale = 1.0f, .yScale = 1.0f});
    }

    if (tipo.vuelo == Vuelo::parabola) {
        // With velocidad at 12 the shell covers 7 a frame and passes the default 170 on frame 25
        // (175); fired at the base it covers 12 and passes 240 on frame 21 (252).
        p->velocidadX = p->velocidad - 5;
        p->velocidadY = -5;
        p->gravedad = 0.5f;
        p->hastaDondeQuitarlo = tipo.hasta;
        if (aBase) {
            p->velocidadX = p->velocidad;
            p->hastaDondeQuitarlo = tipo.hastaBase;
        }
    }
    modulo._proyectiles[static_cast<std::size_t>(linea - 1)].push_back(std::move(p));
}

float Proyectil::obtenerLimiteParaColision() const {
    return sprite->x + direccion() * (tipo.frente * sprite->width + tipo.frenteExtra);
}

Base& Proyectil::baseEnemiga() const {
    return *baseContraria(modulo, bando());
}

std::shared_ptr<Base> Proyectil::baseEnemigaPtr() const {
    return baseContraria(modulo, bando());
}

const std::vector<UnidadPtr>& Proyectil::enemigosDeLinea() const {
    return enemigosEnLinea(modulo, bando(), linea);
}

void Proyectil::avanzar(float distancia) {
    sprite->x += direccion() * distancia;
}

void Proyectil::actuar() {
    const float dir = direccion();
    if (tipo.vuelo == Vuelo::recto) {
        ++cdc;
        if (cdc % Modulo::cdcSkipProyectiles == 0)
            enColision = detectarEnemigoEnRangoDeAtaque().encontrado;
        if (!enColision) {
            avanzar(velocidad);
            sprite->rotation += tipo.giro;
        }
        // Between two tests a shot flies 36 more, so its last test falls at or beyond its reach.
        const float limite = rango + velocidad * static_cast<float>(Modulo::cdcSkipProyectiles);
        // A shot fired at the base has no such limit. For others, a rango of 100 gives a limit of
        // 136, so at 12 a frame the shot is dropped after its twelfth move (144), striking
        // nothing.
        if (!aBase && dir * (sprite->x - xOriginal) > limite)
            activo = false;
        return;
    }

    // Gravity is added before the move, so the shell rises 4.5 on the first frame, is 22.5 up
    // after the ninth and level with its launch after the nineteenth.
    velocidadY += gravedad;
    sprite->y += velocidadY;
    sprite->x += dir * velocidadX;
    // The shell squashes and stretches over twenty frames.
    if (bounceContador < 10) {
        sprite->yScale += 0.04f;
        sprite->xScale -= 0.04f;
    } else if (bounceContador > 10) {
        sprite->xScale += 0.04f;
        sprite->yScale -= 0.04f;
    }
    if (++bounceContador == 20)
        bounceContador = 0;
    sprite->rotation += tipo.giro;
    if (dir * (sprite->x - xOriginal) > hastaDondeQuitarlo)
        explotar();
}

void Proyectil::explotar() {
    for (const Enemigo& objetivo : detectarEnemigosEnExplosion())
        modoAtacar(objetivo);
    // Needed besides the strikes: after a blast that finds nobody, or just a spared flier, activo
    // would stay set and the shell would burst again on the next frame.
    activo = false;
}

Hallazgo Proyectil::aunColisiona() const {
    const float dir = direccion();
    const float frente = obtenerLimiteParaColision();
    Base& base = baseEnemiga();
    if (base.estado != EstadoBase::destruido && dir * (frente - (base.x + dir * 100)) > 0)
        return {true, nullptr, &base};
    for (const UnidadPtr& e : enemigosDeLinea())
        if (dir * (frente - e->obtenerLimiteParaColision()) > 0)
            return {true, e.get(), nullptr};
    return {};
}

Hallazgo Proyectil::detectarEnemigoEnRangoDeAtaque() {
    const float dir = direccion();
    const float frente = obtenerLimiteParaColision();
    // With base.x at 900 a defender's shot must have its front beyond 1000; with base.x at 100 a
    // virus's shot must have it below 0.
    Base& base = baseEnemiga();
    // The base strikes once the front is 100 past its own front edge.
    if (base.estado != EstadoBase::destruido && dir * (frente - (base.x + dir * 100)) > 0) {
        Enemigo objetivo;
        objetivo.base = baseEnemigaPtr();
        modoAtacar(objetivo);
        return {true, nullptr, &base};
    }
    // A shot fired at the base passes every unit.
    if (aBase)
        return {};
    for (const UnidadPtr& e : enemigosDeLinea()) {
        if (dir * (frente - e->obtenerLimiteParaColision()) > 0) {
            Enemigo objetivo;
            objetivo.unidad = e;
            modoAtacar(objetivo);
            return {true, e.get(), nullptr};
        }
    }
    return {};
}

std::vector<Enemigo> Proyectil::detectarEnemigosEnExplosion() {
    std::vector<Enemigo> objetivos;
    const float dir = direccion();
    const float c = sprite->x;
    Base& base = baseEnemiga();
    // A shell aimed at a standing base strikes nothing else; once that base is destroyed, the
    // search falls through to the units.
    if (aBase && base.estado != EstadoBase::destruido) {
        Enemigo objetivo;
        objetivo.base = baseEnemigaPtr();
        objetivos.push_back(std::move(objetivo));
        return objetivos;
    }
    // Every unit whose span from its front to its back edge meets the band c - 20 .. c + 20.
    for (const UnidadPtr& e : enemigosDeLinea()) {
        // With c at 500 a defender's shell takes a virus whose front is at 520 or less and whose
        // back edge is at 480 or more; both bounds count as hits.
        if (dir * e->obtenerLimiteParaColision() <= dir * c + rangoDeExplosion &&
            dir * e->x() >= dir * c - rangoDeExplosion) {
            Enemigo objetivo;
            objetivo.unidad = e;
            objetivos.push_back(std::move(objetivo));
        }
    }
    return objetivos;
}

void Proyectil::modoAtacar(const Enemigo& objetivo) {
    // The lobbed virus shell leaves a flier wholly alone.
    if (tipo.perdonaVoladores && objetivo.unidad &&
        objetivo.unidad->tipo() == TipoMovimiento::volador)
        return;
    enemigo = objetivo;
    activo = false;
    // A target already dead uses up the shot without damage, spark or skill.
    if (objetivo.vida() <= 0)
        return;
    if (objetivo.unidad)
        objetivo.unidad->vida -= puntosDeAtaque;
    else
        objetivo.base->vida -= puntosDeAtaque;

    const EfectoGolpe& ef = tipo.efecto;
    const TipoHit tipoHit = objetivo.esBase() ? TipoHit::bases : TipoHit::general;
    if (engine::ImagePtr efecto = modulo.hits.nuevo(ef.cuadro, tipoHit)) {
        float ex = 0, ey = sprite->y;
        if (objetivo.esBase()) {
            ex = objetivo.base->x +
                 direccion() * static_cast<float>(80 + modulo.stage.random.integer(0, 50));
            destellarBase(modulo, *objetivo.base);
        } else {
            ex = xDeGolpe(*objetivo.unidad, ef.dx, tipo.vuelo == Vuelo::parabola);
            ey = sprite->y + ef.dy;
        }
        lanzarEfecto(modulo, efecto, ef, tipoHit, ex, ey);
    }

    if (!objetivo.unidad)
        return;
    Unidad& u = *objetivo.unidad;
    // Ice and poison need a unit without a status, so they replace none; knockback has no such
    // condition here.
    if (habilidad == Habilidad::knockback)
        avientaEnemigo(*this, u);
    else if (habilidad == Habilidad::congela && u.estadoAlterado == EstadoAlterado::ninguno)
        congela(habilidadValor, u);
    else if (habilidad == Habilidad::envenena && u.estadoAlterado == EstadoAlterado::ninguno)
        envenena(habilidadValor, u);
}

} // namespace quenbrill
