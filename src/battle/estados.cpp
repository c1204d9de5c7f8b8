// The per-frame update with the battle's end states, the stem-cell rewards, the DNA tick, the
// two counters of the HUD, the removal of the battle's handlers and the teardown.

#include "battle/animar.h"
#include "battle/habilidades.h"
#include "battle/modulo.h"
#include "battle/numeros.h"
#include "battle/proyectil.h"
#include "battle/tablas.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace quenbrill {

namespace {

bool vivo(const engine::NodePtr& nodo) {
    return nodo && !nodo->removed();
}

void quitar(const engine::NodePtr& nodo) {
    if (nodo) {
        nodo->removeSelf();
    }
}

// Ends every callback that belongs to a node and its descendants and holds its animations,
// leaving the pictures where they stand (the level's view still shows them while it fades).
void detenerTodo(engine::Node& nodo) {
    nodo.clear();
    if (nodo.kind() == engine::NodeKind::sprite) {
        static_cast<engine::Sprite&>(nodo).pause();
    }
    if (nodo.kind() == engine::NodeKind::group) {
        for (const auto& hijo : static_cast<engine::Group&>(nodo).children()) {
            detenerTodo(*hijo);
        }
    }
}

} // namespace

// ---- The per-frame update ----------------------------------------------------------------------

void Modulo::actualizarEstados() {
    switch (estado) {
    case EstadoBatalla::jugando:
    case EstadoBatalla::esperandoQueDefensasTerminen:
        pasoDeJuego();
        break;
    case EstadoBatalla::baseDefensaDestruida:
        barridoDerrota();
        break;
    case EstadoBatalla::terminado:
        decision();
        break;
    default:
        break;
    }
    verificarVictoria();
}

void Modulo::pasoDeJuego() {
    // The virus base first: a fall of both in one frame is a loss.
    if (baseVirus && baseVirus->estado != EstadoBase::destruido && baseVirus->vida <= 0) {
        baseVirus->caer();
        estado = EstadoBatalla::esperandoQueDefensasTerminen;
    }
    if (baseDefensa && baseDefensa->estado != EstadoBase::destruido && baseDefensa->vida <= 0) {
        baseDefensa->caer();
        estado = EstadoBatalla::baseDefensaDestruida;
        // A battle has one result: a win that was only waiting is called off.
        timerFinal_.cancel();
        esperaFinal_ = false;
    }

    // Each unit that is in its list when its lane's turn begins takes exactly one step; one
    // taken out does not make the next one miss its turn.
    for (auto& lista : _virus) {
        std::size_t n = lista.size();
        for (std::size_t i = 0; i < n && i < lista.size();) {
            const UnidadPtr u = lista[i];
            if (u->vida.get() > 0) {
                u->actuar();
                ++i;
                continue;
            }
            muerte(lista, i);
            if (i < lista.size() && lista[i] == u) {
                ++i; // an afterlife: it stays
            } else {
                --n;
            }
        }
    }
    for (auto& lista : _defensas) {
        std::size_t n = lista.size();
        for (std::size_t i = 0; i < n && i < lista.size();) {
            const UnidadPtr u = lista[i];
            if (u->vida.get() <= 0) {
                muerte(lista, i);
                if (i < lista.size() && lista[i] == u) {
                    ++i;
                } else {
                    --n;
                }
            } else if (u->x() > tamanoDelEscenario + u->ancho()) {
                // Walked off the far end: it just goes, without a sound, a skill or a reward.
                terminarEstado(*u, true);
                quitar(u->sombra);
                quitar(u->sprite);
                quitar(u->miniMe);
                quitar(u->grupo);
                u->enemigo.reset();
                lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(i));
                --n;
            } else {
                u->actuar();
                ++i;
            }
        }
    }
    for (auto& lista : _proyectiles) {
        std::size_t n = lista.size();
        for (std::size_t i = 0; i < n && i < lista.size();) {
            const ProyectilPtr p = lista[i];
            if (p->activo) {
                p->actuar();
                ++i;
                continue;
            }
            lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(i));
            --n;
            if (vivo(p->sprite)) {
                stage
                    .tween(p->sprite, 1000, hacia().escala(2.5f).alpha(0),
                           curva(engine::Easing::outExpo))
                    .thenRemove();
            }
        }
    }

    if (baseDefensa) {
        baseDefensa->actuar();
    }
    if (baseVirus) {
        baseVirus->actuar();
    }
    actualizaBloqueoDeBotones();
}

void Modulo::muerte(std::vector<UnidadPtr>& lista, std::size_t i) {
    const UnidadPtr u = lista[i];
    const bool esVirus = u->bando() == Bando::virus;
    if (esVirus && u->clase() == "VB1") {
        u->actualizaBarraVida();
    }
    if (u->estadoAlterado != EstadoAlterado::ninguno) {
        terminarEstado(*u, false);
    }
    if (u->habilidad.get() == Habilidad::vengador) {
        // It stays in its list and comes back; its final death is taken on a later frame.
        vengador(*u);
        return;
    }
    if (esVirus) {
        incrementarCelulasMadre(recompensa(u->puntosDeAtaque.get(), u->cm()));
    }
    shell.sfx.efecto(Sonido::die);
    lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(i));
    quitar(u->miniMe);
    quitar(u->sombra);
    ejecutarHabilidadAlMorir(*u);
}

// Ends a unit's status: its timer, and its icon, faded over 500 ms or at once. A dying unit also
// loses its tint and gets its animation back when a freeze held it.
void Modulo::terminarEstado(Unidad& u, bool alInstante) {
    if (u.estadoAlterado == EstadoAlterado::ninguno) {
        return;
    }
    u.timerEstadoAlterado.cancel();
    if (alInstante) {
        quitar(u.spriteEstadoAlterado);
        return;
    }
    if (u.sprite) {
        u.sprite->color = {255, 255, 255, 255};
        if (u.pausado) {
            u.sprite->play();
        }
    }
    if (vivo(u.spriteEstadoAlterado)) {
        stage.tween(u.spriteEstadoAlterado, 500, hacia().alpha(0), curva(engine::Easing::outExpo))
            .thenRemove();
    }
}

void Modulo::barridoDerrota() {
    if (dgHits) {
        dgHits->isVisible = false;
    }
    for (auto& lista : _defensas) {
        for (const UnidadPtr& u : lista) {
            terminarEstado(*u, true);
            if (u->sprite) {
                u->sprite->pause();
                // The fade keeps the unit until it ends, or until teardown cancels it.
                stage.tween(
                    u->sprite, 500, hacia().y(u->sprite->y - 30).alpha(0),
                    curva(engine::Easing::outExpo, [this, u] { onCompleteDesaparecer(*u); }));
            }
            quitar(u->sombra);
        }
    }
    for (auto& lista : _virus) {
        for (const UnidadPtr& u : lista) {
            terminarEstado(*u, true);
            if (u->sprite) {
                u->sprite->pause();
            }
        }
    }
    // Their fights are over: nothing holds on to its target any longer.
    soltarUnidades();
    for (auto& lista : _defensas) {
        lista.clear();
    }
    for (auto& lista : _virus) {
        lista.clear();
    }
    // Every defender list is empty now.
    activarBotonPausa(false);
    shell.banderas.estadoEspera = true;
    if (!esperaFinal_) {
        empezarEsperaFinal(false);
    }
}

void Modulo::verificarVictoria() {
    if (estado != EstadoBatalla::esperandoQueDefensasTerminen) {
        return;
    }
    for (const auto& lista : _virus) {
        if (!lista.empty()) {
            return;
        }
    }
    // The defenders stand still where they are; this hold wins over a walk restarted earlier in
    // the frame.
    for (const auto& lista : _defensas) {
        for (const UnidadPtr& u : lista) {
            u->velocidad = 0.0;
            if (u->sprite) {
                u->sprite->pause();
            }
        }
    }
    activarBotonPausa(false);
    shell.banderas.estadoEspera = true;
    if (!esperaFinal_) {
        empezarEsperaFinal(true);
    }
}

void Modulo::empezarEsperaFinal(bool gano) {
    esperaFinal_ = true;
    timerFinal_ = stage.timer(alcance_, 500, 1, [this, gano] {
        // A fall of the player's base that the update has not yet seen still loses the battle:
        // the next frame finds it.
        if (gano && baseDefensa &&
            (baseDefensa->vida <= 0 || baseDefensa->estado == EstadoBase::destruido)) {
            esperaFinal_ = false;
            return;
        }
        estado = EstadoBatalla::terminado;
        jugadorGano = gano;
    });
}

void Modulo::decision() {
    if (jugadorGano && baseDefensa && baseDefensa->estado != EstadoBase::destruido &&
        baseDefensa->vida <= 0) {
        // Struck in the very frame the wait ended: the battle is lost after all.
        baseDefensa->caer();
        estado = EstadoBatalla::baseDefensaDestruida;
        esperaFinal_ = false;
        jugadorGano = false;
        return;
    }
    engine::Json valores = {
        {"nivel", std::to_string(mundo) + " - " + std::to_string(nivel)},
        {"adn", celulasMadreGanadasEnEsteNivel},
        {"adnTotal", adn},
        {"cuantasUnidades", cuantasUnidades},
    };
    const bool gano = jugadorGano;
    if (gano) {
        mostrarMensajeGano();
    } else {
        mostrarMensajePerdio();
    }
    try {
        shell.analitica.evento(gano ? "Gano" : "Perdio", valores);
    } catch (...) {
        // An analytics failure never stops the game.
    }
    estado = EstadoBatalla::mostrandoMensajeFinal;
}

// ---- Rewards and DNA ---------------------------------------------------------------------------

long long Modulo::recompensa(double puntosDeAtaque, double cm) const {
    if (sePasoCM) {
        return static_cast<long long>(std::floor(cm));
    }
    const long long decenas = 10LL * mundo;
    if (esEntero(puntosDeAtaque)) {
        return redondeoExacto(std::llround(puntosDeAtaque), decenas + nivel, decenas);
    }
    return static_cast<long long>(std::floor(puntosDeAtaque * static_cast<double>(decenas + nivel) /
                                                 static_cast<double>(decenas) +
                                             0.5));
}

bool Modulo::incrementarCelulasMadre(long long n) {
    // Above 110 % of bono, in whole numbers: 10 * earned > 11 * bono.
    const bool pasa = 10 * (celulasMadreGanadasEnEsteNivel + n) > 11 * bono;
    celulasMadreGanadasEnEsteNivel += n;
    shell.celulasMadre.sumar(n);
    const bool primera = pasa && !sePasoCM;
    if (primera) {
        sePasoCM = true;
    }
    actualizarDisplayCelulasMadre();
    return primera;
}

void Modulo::incrementarAdn() {
    adn += incrementoAdn;
    if (adn > adnMaximo) {
        adn = adnMaximo;
    }
    actualizarDisplayAdn();
}

void Modulo::actualizarDisplayAdn() {
    if (displayAdn) {
        displayAdn->setText(std::to_string(adn));
    }
}

void Modulo::actualizarDisplayCelulasMadre() {
    // Anchored at its left edge beside the icon, so the number grows to the right.
    if (displayCelulasMadre) {
        displayCelulasMadre->setText(std::to_string(shell.celulasMadre.valor));
    }
}

// ---- Handlers and teardown ---------------------------------------------------------------------

void Modulo::soltarUnidades() {
    // Two units that fight hold each other as targets; the lists let go of them only once
    // those holds are gone.
    porCadaUnidad([](Unidad& u) { u.enemigo.reset(); });
    for (auto& lista : _proyectiles) {
        for (const ProyectilPtr& p : lista) {
            p->enemigo.reset();
        }
    }
}

void Modulo::quitarListeners() {
    listenerEstados_.remove();
    listenerPantalla_.remove();
    for (const auto& boton : botonesAgregar) {
        if (boton) {
            boton->agregarNuevo.remove();
            if (boton->imagen) {
                boton->imagen->onTouch = nullptr;
            }
        }
    }
    activarBotonPausa(false);
    timerAdn.cancel();
}

void Modulo::destruir() {
    shell.desactivaTouch();

    for (const auto& tipo : tablas_->virus) {
        if (tipo) {
            tipo->descarga();
        }
    }
    for (auto& timer : timersVirus) {
        timer.cancel();
    }
    timersVirus.clear();

    porCadaUnidad([this](Unidad& u) { terminarEstado(u, true); });
    soltarUnidades();
    for (auto& lista : _proyectiles) {
        for (const ProyectilPtr& p : lista) {
            quitar(p->sprite);
        }
        lista.clear();
    }
    for (auto& lista : _virus) {
        lista.clear();
    }
    for (auto& lista : _defensas) {
        lista.clear();
    }

    // Everything of the battle that is still pending ends here: its own timers (the end waits,
    // the skills' hearts and strikes), the fades of units, shots and hit effects, the breathing
    // of the bases, the cooldowns. The pictures stay in the level's view until it goes.
    listenerEstados_.remove();
    listenerPantalla_.remove();
    alcance_.clear();
    timerFinal_ = {};
    esperaFinal_ = false;
    for (const auto& boton : botonesAgregar) {
        if (boton) {
            boton->agregarNuevo.remove();
            if (boton->corriendo) {
                boton->corriendo = false;
                boton->timerEnfriamiento.cancel();
                boton->transitionEnfriamiento.cancel();
            }
            quitar(boton->overlay);
        }
    }
    if (dgSuper) {
        for (const auto& nodo : dgSuper->children()) {
            detenerTodo(*nodo);
        }
    }
    hits.vaciar();

    quitar(imgCelulasMadre);
    quitar(displayNivel);
    quitar(displayCelulasMadre);

    dgSuper.reset();
    rectFondo.reset();
    imgFondo.reset();
    timerAdn = {};
    dgMaster.reset();
    for (auto& capa : dgLinea) {
        capa.reset();
    }
    for (auto& lista : profundidad_) {
        lista.clear();
    }
    botonPausa.reset();
    imgCelulasMadre.reset();
    displayNivel.reset();
    displayCelulasMadre.reset();
    displayAdn.reset();
    displayAdnMax.reset();
    lineaSeleccion.reset();
    barraBotones.reset();
    no.reset();
    for (auto& boton : botonesAgregar) {
        boton.reset();
    }
    dgHits.reset();
    baseVirus.reset();
    baseDefensa.reset();
    dgMiniMapa.reset();

    if (paneles) {
        paneles->destruir();
    }

    shell.activaTouch();
}

} // namespace quenbrill
