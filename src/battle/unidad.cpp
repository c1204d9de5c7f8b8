/*
 * Builds the units of both sides and runs their walking, searching, striking and resting. nuevo
 * constructs a unit and construir gives it its pictures; from then on actuar moves it frame by
 * frame and lets detectarEnemigoEnRangoDeAtaque look for a target and ask for an attack. The
 * attack itself is driven by the sprite: its strike frame leads to golpear or disparar, its end to
 * rest or walking. The two paths meet in estado, enColision, cdc and escuchando_.
 */
#include "battle/unidad.h"

#include "battle/bases.h"
#include "battle/habilidades.h"
#include "battle/hits.h"
#include "battle/modulo.h"
#include "battle/proyectil.h"
#include "battle/tablas.h"
#include "engine/stage.h"
#include "shell/shell.h"

namespace quenbrill {

std::string_view nombreTipoAtaque(TipoAtaque tipo) {
    switch (tipo) {
    case TipoAtaque::cac:
        return "cac";
    case TipoAtaque::cacSr:
        return "cac/sr";
    case TipoAtaque::sr:
        return "sr";
    case TipoAtaque::mr:
        return "mr";
    case TipoAtaque::sg:
        return "sg";
    case TipoAtaque::lr:
        return "lr";
    case TipoAtaque::ninguno:
        break;
    }
    return "";
}

std::string_view nombreEstado(EstadoUnidad estado) {
    switch (estado) {
    case EstadoUnidad::caminando:
        return "caminando";
    case EstadoUnidad::atacando:
        return "atacando";
    case EstadoUnidad::atacandoBase:
        return "atacandoBase";
    case EstadoUnidad::descansando:
        return "descansando";
    }
    return "";
}

std::string_view nombreEstadoAlterado(EstadoAlterado estado) {
    switch (estado) {
    case EstadoAlterado::ninguno:
        return "ninguno";
    case EstadoAlterado::congelado:
        return "congelado";
    case EstadoAlterado::envenenado:
        return "envenenado";
    case EstadoAlterado::derretido:
        return "derretido";
    case EstadoAlterado::vengador:
        return "vengador";
    }
    return "";
}

std::string_view nombreTipo(TipoMovimiento tipo) {
    switch (tipo) {
    case TipoMovimiento::tierra:
        return "tierra";
    case TipoMovimiento::volador:
        return "volador";
    case TipoMovimiento::boss:
        return "boss";
    }
    return "";
}

// Without a target the result is 0, which callers read the same way as a dead one.
double Enemigo::vida() const {
    if (unidad)
        return unidad->vida;
    if (base)
        return base->vida;
    return 0;
}

// ---- The kind ----------------------------------------------------------------------------------

void TipoUnidad::carga() {
    if (cargado)
        return;
    sheet = engine::makeGridSheet(std::string(hoja.archivo), hoja.ancho, hoja.alto, hoja.cuadros,
                                  hoja.anchoContenido, hoja.altoContenido, 1);
    cargado = true;
}

void TipoUnidad::descarga() {
    if (!cargado)
        return;
    sheet.reset();
    cargado = false;
}

void TipoUnidad::asignaHabilidad(const Global& global, const GlobalEstatico& estatico) {
    // A kind with its own asignar function takes its values from there, and the fixed skill is
    // then ignored.
    if (asignar) {
        asignar(*this, global, estatico);
        return;
    }
    habilidad = habilidadFija;
    habilidadValor = valorFijo;
}

UnidadPtr TipoUnidad::nuevo(Modulo& modulo, int linea) {
    // Construction takes two steps because the sprite listener set up by construir calls
    // shared_from_this, which needs a shared_ptr to own the unit already.
    auto unidad = std::make_shared<Unidad>(modulo, *this, linea);
    unidad->construir();
    return unidad;
}

// ---- A unit ------------------------------------------------------------------------------------

Unidad::Unidad(Modulo& m, TipoUnidad& tipo, int lineaDada)
    : modulo(m), tipoUnidad(tipo), id(++m.tablas().unidadesCreadas), linea(lineaDada),
      vida(tipo.vida), puntosDeAtaque(tipo.puntosDeAtaque), velocidad(tipo.velocidad),
      habilidad(tipo.habilidad), habilidadValor(tipo.habilidadValor) {}

Unidad::~Unidad() {
    // The sprite is shared and may outlive the unit, while its listener holds a plain pointer to
    // the unit; leaving it set could call into a destroyed object.
    if (sprite)
        sprite->onSprite = nullptr;
}

void Unidad::construir() {
    TipoUnidad& k = tipoUnidad;
    engine::Stage& stage = modulo.stage;
    const float dir = direccion();
    const float w = ancho();
    const float h = alto();

    grupo = stage.display.newGroup();

    // The front image edge stands on the entry line; the feet 15 above the lane's lower edge
    // (25 for the flier), lowered by the depth.
    const float xSprite = k.bordeEntrada - dir * w;
    // The random depth is kept in z and also lowers the feet, so a unit with a greater z stands
    // lower in its lane.
    z = stage.random.integer(k.zMin, k.zMax);
    const float pies = Modulo::topeLineas + Modulo::altoLinea * static_cast<float>(linea) - k.pies +
                       static_cast<float>(z);
    // An entry edge of 150 and a width of 60 put a defender's sprite at x 90 and its middle at
    // 120; an entry edge of 900 puts a virus's at 960 and 930.
    const float medio = xSprite + dir * w / 2;

    // The shadow is created before the sprite because later members of a group are drawn over
    // earlier ones.
    sombra = stage.display.newImageRect(grupo.get(), "images/sombra.png", k.sombra.ancho, 20);
    sombra->x = medio + k.sombra.dx;
    sombra->y = pies + k.sombra.dy;

    std::vector<engine::Sequence> secuencias{
        engine::Sequence{.name = "caminar",
                         .start = k.caminar.inicio,
                         .count = k.caminar.cuadros,
                         .time = k.caminar.ms,
                         .loopCount = 0,
                         .direction = engine::LoopDirection::bounce},
        engine::Sequence{.name = "atacar",
                         .start = k.atacar.inicio,
                         .count = k.atacar.cuadros,
                         .time = k.atacar.ms,
                         .loopCount = 1,
                         .direction = engine::LoopDirection::forward},
    };
    sprite = stage.display.newSprite(grupo.get(), k.sheet, std::move(secuencias));
    // The anchor makes sprite->x the back edge on either side; izquierda, derecha and the contact
    // tests depend on this.
    sprite->setAnchor(dir > 0 ? 0.0f : 1.0f, 1.0f);
    sprite->width = w;
    sprite->height = h;
    sprite->x = xSprite;
    sprite->y = pies;
    // The listener is set once and acts only while an attack listens. It holds a plain pointer,
    // so that the walk's frame changes cost nothing; the unit takes it away when it goes.
    sprite->onSprite = [u = this](const engine::SpriteEvent& evento) {
        if (!u->escuchando_)
            return;
        // This reference keeps the unit alive until the handler returns, even if the strike leads
        // other owners to let go of it.
        const UnidadPtr sigue = u->shared_from_this();
        u->terminoAnimacionAtaque(evento);
    };
    sprite->setSequence("caminar");
    sprite->play();

    stage.tweenFrom(grupo, 300, {.alpha = 0.0f});
    estado = EstadoUnidad::caminando;

    if (modulo.dgMiniMapa) {
        const engine::Point p = modulo.puntoMiniMapa(xSprite, pies);
        miniMe = stage.display.newRect(modulo.dgMiniMapa.get(), 0, 0, k.punto.lado, k.punto.lado);
        miniMe->setAnchor(dir > 0 ? 0.0f : 1.0f, 1.0f);
        miniMe->x = p.x + k.punto.dx;
        miniMe->y = p.y;
        miniMe->color = k.punto.color;
    }

    // The order matters: the kind's values are written first, vidaOriginal is taken from them, and
    // roids comes after it. Reading habilidad earlier would see what the kind held before this
    // call.
    k.asignaHabilidad(modulo.shell.global, modulo.shell.estatico);
    vidaOriginal = k.vida;
    if (habilidad == Habilidad::roids)
        roids(*this);
    if (habilidad == Habilidad::recuperaVida)
        vidaMaxima = vida;
    oscila = k.oscila;
    oscilaContador = 0;

    if (k.barraVida) {
        // Both centred 7 right of the sprite's middle on the feet line; the bar then hangs from
        // its left end, so that it shortens towards it.
        const float cx = medio + 7;
        barraVida = stage.display.newRect(grupo.get(), 0, 0, 98, 11);
        barraVida->color = {255, 30, 30, 255};
        barraVida->gradientBottom = engine::Color{200, 0, 0, 255};
        barraVida->setAnchor(0, 1);
        // Half of 98 to the left and, below, half of 11 down centre the bar on its 100 by 13
        // background, leaving a rim of 1 all round.
        barraVida->x = cx - 49;
        barraVida->y = pies + 5.5f;
        barraVidaFondo = stage.display.newRect(grupo.get(), 0, 0, 100, 13);
        barraVidaFondo->color = {255, 255, 255, 50};
        barraVidaFondo->x = cx;
        barraVidaFondo->y = pies;
    }
}

float Unidad::x() const {
    return sprite->x;
}
float Unidad::y() const {
    return sprite->y;
}
float Unidad::izquierda() const {
    return direccion() > 0 ? sprite->x : sprite->x - ancho();
}
float Unidad::derecha() const {
    return direccion() > 0 ? sprite->x + ancho() : sprite->x;
}

float Unidad::obtenerLimiteParaColision() const {
    // With a front image edge at 150 and an inset of 4 a defender's limit is 146; a virus with its
    // edge at 900 has 904. Pictures therefore overlap a little before contact counts.
    return bordeDelantero() - direccion() * tipoUnidad.insetFrente;
}

std::shared_ptr<Base> baseContraria(const Modulo& modulo, Bando bando) {
    return bando == Bando::defensa ? modulo.baseVirus : modulo.baseDefensa;
}

const std::vector<UnidadPtr>& enemigosEnLinea(const Modulo& modulo, Bando bando, int linea) {
    // linea must be 1 to 4; it becomes the index 0 to 3 without a check. The result refers to the
    // live lane list, not to a copy.
    const auto i = static_cast<std::size_t>(linea - 1);
    return bando == Bando::defensa ? modulo._virus[i] : modulo._defensas[i];
}

Base& Unidad::baseEnemiga() const {
    return *baseContraria(modulo, bando());
}

std::shared_ptr<Base> Unidad::baseEnemigaPtr() const {
    return baseContraria(modulo, bando());
}

const std::vector<UnidadPtr>& Unidad::enemigosDeLinea() const {
    return enemigosEnLinea(modulo, bando(), linea);
}

void Unidad::actuar() {
    if (tipoUnidad.barraVida)
        actualizaBarraVida();
    // The last search found nobody, so the rest ends here and the unit walks within this same
    // frame.
    if (estado == EstadoUnidad::descansando && !enColision)
        estado = EstadoUnidad::caminando;
    if (estado == EstadoUnidad::caminando) {
        if (sprite->sequence() == "atacar") {
            sprite->setSequence("caminar");
            sprite->play();
        }
        // The walk may have been paused by a rest or by ice; it resumes here once the unit is not
        // frozen.
        if (!sprite->isPlaying() && estadoAlterado != EstadoAlterado::congelado)
            sprite->play();
        ++cdc;
        // A walking unit searches once every cdcSkip frames and keeps the answer in enColision
        // until the next search, so it stands still or walks on in between.
        if (cdc % Modulo::cdcSkip == 0 && detectarColision) {
            siendoAventado = false;
            enColision = detectarEnemigoEnRangoDeAtaque().encontrado;
        }
        if (!enColision) {
            const double v = velocidad;
            avanzar(estadoAlterado == EstadoAlterado::derretido ? v / 3 : v);
        }
    } else if (estado == EstadoUnidad::descansando) {
        // A resting unit searches on every frame, so its next attack can start without waiting for
        // a cdcSkip turn. Since cdc does not advance during an attack, counting here is what lets
        // puedeAtacar succeed.
        ++cdc;
        if (sprite->sequence() == "atacar") {
            sprite->setSequence("caminar");
            sprite->pause();
        }
        if (detectarColision)
            enColision = detectarEnemigoEnRangoDeAtaque().encontrado;
    }
}

void Unidad::avanzar(double distancia) {
    if (estadoAlterado == EstadoAlterado::congelado)
        return;
    const bool vuela = tipoUnidad.oscila != 0;
    if (vuela)
        ++oscilaContador;
    const float dx = direccion() * static_cast<float>(distancia);
    // The group itself stays put, so whatever belongs to the unit must be shifted by the same dx;
    // a picture left out would stay behind.
    sprite->x += dx;
    sombra->x += dx;
    if (miniMe)
        miniMe->x = modulo.puntoMiniMapa(sprite->x, sprite->y).x + tipoUnidad.punto.dx;
    const bool conIcono = estadoAlterado != EstadoAlterado::ninguno && spriteEstadoAlterado;
    if (conIcono)
        spriteEstadoAlterado->x += dx;
    if (barraVida)
        barraVida->x += dx;
    if (barraVidaFondo)
        barraVidaFondo->x += dx;
    if (vuela) {
        sprite->y += oscila;
        if (conIcono)
            spriteEstadoAlterado->y += oscila;
        // The bob closes on itself: 18 steps one way, the sign flips, 18 steps back, and the
        // second flip restores the first direction. With a step of 0.5 the flier drifts 9 and
        // returns to its height. The shadow does not bob.
        if (oscilaContador == 18)
            oscila = -oscila;
        if (oscilaContador == 36) {
            oscila = -oscila;
            oscilaContador = 0;
        }
    }
}

Hallazgo Unidad::detectarEnemigoEnRangoDeAtaque() {
    const float dir = direccion();
    const float frente = obtenerLimiteParaColision();
    Base& base = baseEnemiga();
    const bool baseEnPie = base.estado != EstadoBase::destruido;
    const auto& enemigos = enemigosDeLinea();

    if (tipoUnidad.busqueda == Busqueda::primerContacto) {
        // A unit reaches the base as soon as its front passes base.x, whereas a shot must go 100
        // deeper.
        if (baseEnPie && dir * (frente - base.x) > 0) {
            // The request may be refused by puedeAtacar, yet the search still reports a find. That
            // keeps the unit standing in front of its target between attacks.
            modoAtacarBase();
            return {true, nullptr, &base};
        }
        for (const UnidadPtr& e : enemigos) {
            if (dir * (frente - e->obtenerLimiteParaColision()) > 0) {
                modoAtacar(e);
                return {true, e.get(), nullptr};
            }
        }
        return {};
    }

    // Nearest within reach: the base first, then the enemy in reach that stands nearest, the
    // earlier in the lane on a tie.
    const float alcance = frente + dir * rango();
    if (baseEnPie && dir * (alcance - base.x) > 0) {
        modoAtacarBase();
        return {true, nullptr, &base};
    }
    const UnidadPtr* mejor = nullptr;
    for (const UnidadPtr& e : enemigos) {
        if (dir * (alcance - e->obtenerLimiteParaColision()) <= 0)
            continue;
        // Nearness is measured by x(), the enemy's back edge, not by its front. For a defender
        // with enemies at 700 and 650 in reach, the one at 650 wins; for a virus dir turns the
        // order round.
        if (!mejor || dir * e->x() < dir * (*mejor)->x())
            mejor = &e;
    }
    if (!mejor)
        return {};
    // mejor points into the lane's vector; the copy holds the unit itself, whatever then happens
    // to that list.
    const UnidadPtr elegido = *mejor;
    modoAtacar(elegido);
    return {true, elegido.get(), nullptr};
}

bool Unidad::puedeAtacar() const {
    if (estado == EstadoUnidad::caminando)
        return true;
    // If an attack ends with cdc at 57, the next resting frame makes it 58 and the difference of 1
    // allows a new attack at once. A unit in the middle of an attack gets false from this line.
    return estado == EstadoUnidad::descansando && cdc - contadorDesdeUltimoAtaque > 0 &&
           estadoAlterado != EstadoAlterado::congelado;
}

void Unidad::empezarAtaque(EstadoUnidad nuevoEstado) {
    sprite->setSequence("atacar");
    sprite->play();
    estado = nuevoEstado;
    // From here the sprite's events reach terminoAnimacionAtaque. The flag stays set through a
    // rest and is cleared when an attack ends on a dead target.
    escuchando_ = true;
}

void Unidad::modoAtacar(const UnidadPtr& objetivo) {
    if (!puedeAtacar())
        return;
    // A target is a unit or a base, so setting one clears the other; esBase would otherwise still
    // report the old base.
    enemigo.unidad = objetivo;
    enemigo.base.reset();
    empezarAtaque(EstadoUnidad::atacando);
}

void Unidad::modoAtacarBase() {
    if (!puedeAtacar())
        return;
    enemigo.unidad.reset();
    enemigo.base = baseEnemigaPtr();
    empezarAtaque(EstadoUnidad::atacandoBase);
}

void Unidad::terminoAnimacionAtaque(const engine::SpriteEvent& evento) {
    if (estadoAlterado == EstadoAlterado::congelado)
        sprite->pause();
    // Events of the walk arrive here too while the unit rests, since the flag is still set; they
    // must not count as strike or end.
    if (sprite->sequence() != "atacar")
        return;
    // ataco allows one strike per animation even if the strike frame is reported more than once.
    // The end event is excluded because it carries a frame number as well, and neither a dead
    // attacker nor a dead target gets a strike.
    if (evento.phase != engine::SpritePhase::ended && evento.frame == tipoUnidad.cuadroGolpe &&
        !ataco && vida > 0 && enemigo && enemigo.vida() > 0) {
        if (tipoUnidad.modoAtaque == ModoAtaque::cuerpoACuerpo)
            golpear();
        else
            disparar();
    }
    if (evento.phase == engine::SpritePhase::ended) {
        ataco = false;
        // With the target dead the unit walks on; otherwise it rests, and the next search may
        // choose another target.
        if (enemigo && enemigo.vida() <= 0) {
            enemigo.reset();
            estado = EstadoUnidad::caminando;
            escuchando_ = false;
        } else {
            estado = EstadoUnidad::descansando;
            contadorDesdeUltimoAtaque = cdc;
        }
    }
}

void Unidad::golpear() {
    // The search again (it starts nothing: the unit is attacking). Whatever it finds, the blow
    // lands on the stored target; only a confirmed target gets the spark, the poison's toll and
    // the skill.
    const Hallazgo h = detectarEnemigoEnRangoDeAtaque();
    // Nobody in reach any more means that the blow misses: no damage, and ataco stays false.
    if (!h.encontrado)
        return;
    ataco = true;
    // The copy keeps the target alive and unchanged through the skills below, even if enemigo is
    // reset meanwhile.
    const Enemigo objetivo = enemigo;
    if (objetivo.unidad)
        objetivo.unidad->vida -= puntosDeAtaque;
    else
        objetivo.base->vida -= puntosDeAtaque;
    if (!objetivo.es(h))
        return;

    efectoDeGolpe();
    autoveneno();

    const Habilidad hab = habilidad;
    Unidad* u = objetivo.unidad.get();
    if (hab == Habilidad::knockback) {
        if (u)
            avientaEnemigo(*this, *u);
    } else if (hab == Habilidad::congela) {
        if (u && u->estadoAlterado == EstadoAlterado::ninguno)
            congela(habilidadValor, *u);
    } else if (hab == Habilidad::envenena) {
        if (u && u->estadoAlterado == EstadoAlterado::ninguno)
            envenena(habilidadValor, *u);
    } else if (hab == Habilidad::recuperaVida) {
        // Unlike the other skills in this chain, this one acts on the striker, so a blow on a base
        // triggers it too.
        recuperaVida(*this);
    }
}

void Unidad::efectoDeGolpe() {
    const EfectoGolpe& ef = tipoUnidad.golpe;
    const bool aLaBase = enemigo.esBase();
    const TipoHit tipoHit = aLaBase ? TipoHit::bases : TipoHit::general;
    engine::ImagePtr efecto = modulo.hits.nuevo(ef.cuadro, tipoHit);
    // Without an image there is neither spark nor flash on the base; the damage has already been
    // dealt.
    if (!efecto)
        return;
    float ex = 0, ey = 0;
    if (aLaBase) {
        Base& base = *enemigo.base;
        ex = base.x + direccion() * static_cast<float>(80 + modulo.stage.random.integer(0, 50));
        ey = Modulo::topeLineas + Modulo::altoLinea * static_cast<float>(linea) - alto() + 5 +
             ef.dyBase;
        destellarBase(modulo, base);
    } else {
        const Unidad& objetivo = *enemigo.unidad;
        ex = xDeGolpe(objetivo, ef.dx, false);
        ey = objetivo.y() - alto() + ef.dy;
    }
    lanzarEfecto(modulo, efecto, ef, tipoHit, ex, ey);
}

void Unidad::autoveneno() {
    if (estadoAlterado != EstadoAlterado::envenenado)
        return;
    sprite->color = tipoUnidad.tinteAutoveneno;
    // Striking while poisoned costs a tenth of the unit's own attack: 3 life for an attack of 30.
    vida -= 0.1 * puntosDeAtaque;
    // The timer holds a weak pointer, so it does not prolong the unit's life. After 80 ms the
    // colour follows the status of that moment, which may have changed; under ice, melting or
    // vengador it is left alone.
    modulo.stage.timer(*sprite, 80, 1, [self = weak_from_this()] {
        auto u = self.lock();
        if (!u || u->vida < 0)
            return;
        if (u->estadoAlterado == EstadoAlterado::envenenado)
            u->sprite->color = colorVeneno;
        else if (u->estadoAlterado == EstadoAlterado::ninguno)
            u->sprite->color = engine::Color{};
    });
}

void Unidad::disparar() {
    // Unlike a blow, a shot is launched without searching again, so it leaves even if the target
    // has moved out of reach.
    ataco = true;
    const Lanzamiento& l = tipoUnidad.lanzamiento;
    const float dir = direccion();
    const bool conRoids = habilidad == Habilidad::roids;
    // With the front at 150, lx 10 and a roids shift of 5, a defender's shot starts at 140, or at
    // 145 with roids; for a virus with its front at 900 it is 910 or 905.
    const float lx = bordeDelantero() - dir * l.lx + (conRoids ? dir * l.conRoids.x : 0);
    const float ly = y() - alto() / 2 + l.ly + (conRoids ? l.conRoids.y : 0);
    Proyectil::nuevo(modulo, *tipoUnidad.proyectil, linea, lx, ly, habilidad, habilidadValor,
                     puntosDeAtaque, enemigo.esBase(), rango());
    autoveneno();
    // The healing comes at the launch, whether or not the shot lands; knockback, ice and poison
    // travel with the shot and act on its hit.
    if (habilidad == Habilidad::recuperaVida)
        recuperaVida(*this);
}

void Unidad::actualizaBarraVida() {
    if (!barraVida)
        return;
    const double r = vida / vidaOriginal;
    // Dropping both pointers matters: the check at the top then ends later calls, so the shapes
    // are not removed twice.
    if (r <= 0) {
        barraVida->removeSelf();
        barraVidaFondo->removeSelf();
        barraVida.reset();
        barraVidaFondo.reset();
        return;
    }
    // 150 life left of 200 gives a scale of 0.75, and the left anchor makes the bar shrink from
    // its right end.
    barraVida->xScale = static_cast<float>(r);
    barraVida->toFront();
    // Raised last, the translucent background lies over the bar.
    barraVidaFondo->toFront();
}

} // namespace quenbrill
