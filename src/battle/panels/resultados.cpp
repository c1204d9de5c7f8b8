/*
 * Shows how a battle ended and stores a win. The loss panel counts one row and then enables its
 * buttons. The win panel is a chain in which each row's end starts the next: filaCelulas(),
 * filaVida(), filaUnidades(), then terminar(), which saves through guardaValores() and enables the
 * buttons. The stars held before the win are copied into members at the start, since saving
 * changes the record they came from. Counts run under alcance_, which destruir() clears, while the
 * chance advert has a scope of its own.
 */
#include "battle/panels/resultados.h"

#include "battle/animar.h"
#include "battle/modulo.h"
#include "shell/shell.h"

#include <array>

namespace quenbrill {

using namespace paneles;

namespace {

constexpr float yEstrellas = -80;
constexpr std::array<float, 3> xEstrellas{-62, 0, 62};
constexpr float yBotones = 92;
constexpr float yCelulas = -30; // the win panel's stem-cell row

} // namespace

void Resultados::mostrarMensajePerdio() {
    auto& shell = modulo_.shell;
    // The save is tried first, but its result is used only at the end, so that the warning comes
    // after the panel has been built.
    const bool guardado = shell.guardarCMGlobal();
    shell.mostrarPublicidad(TipoPublicidad::bannerArriba);
    shell.sfx.efecto(Sonido::gameOver);
    modulo_.cancelarTimersBlackness();

    panel_ = grupoCentrado(modulo_);
    atenuador(modulo_, *panel_, 200.0f / 255.0f);
    marco(modulo_, *panel_);
    auto& display = modulo_.stage.display;
    auto titulo =
        display.newImageRect(panel_.get(), "images/txtFail-" + shell.idioma() + ".png", 250, 58);
    titulo->y = -62;
    auto franja = display.newRect(panel_.get(), 0, 12, anchoFranja, 46);
    franja->color = {0, 0, 0, 255};
    franja->alpha = 0.3f;
    celulas_ = fila(modulo_, *panel_, "images/imgGanoCelulas.png", "txtGanoCelulas", 12);
    celulas_.valor->setText("+0");
    botonMenu_ = boton(modulo_, *panel_, "Menú", -78, yBotones, [this] { irAMenu(); });
    botonOtro_ = boton(modulo_, *panel_, "Reintentar", 78, yBotones, [this] { reintentar(); });
    botonMenu_->setEnabled(false);
    botonOtro_->setEnabled(false);

    // The count is started together with the opening zoom, not after it as on the win panel. Its
    // end is what enables the buttons.
    contar(
        modulo_, alcance_, modulo_.celulasMadreGanadasEnEsteNivel, 200, 60,
        [this](long long v) { celulas_.valor->setText("+" + std::to_string(v)); },
        [this] {
            botonMenu_->setEnabled(true);
            botonOtro_->setEnabled(true);
            publicidadAlAzar();
        });
    modulo_.quitarListeners();
    entrarConZoom(modulo_, panel_, [this] { caer(modulo_, celulas_); });
    if (!guardado) {
        shell.avisarNoGuardado();
    }
}

void Resultados::mostrarMensajeGano() {
    auto& shell = modulo_.shell;
    shell.sfx.efecto(Sonido::wins);
    modulo_.cancelarTimersBlackness();
    shell.mostrarPublicidad(TipoPublicidad::bannerArriba);

    // A win always shows something to count: nothing earned shows "+1", no units "1 / goal".
    // The balance is not changed by this.
    modulo_.celulasMadreGanadasEnEsteNivel = std::max(1LL, modulo_.celulasMadreGanadasEnEsteNivel);
    modulo_.cuantasUnidades = std::max(1, modulo_.cuantasUnidades);
    totalCelulas_ = modulo_.celulasMadreGanadasEnEsteNivel;
    totalUnidades_ = modulo_.cuantasUnidades;

    const auto& registro = shell.global.mundoGuardado(modulo_.mundo).nivel(modulo_.nivel);
    // Copies, not later reads: guardaValores() sets these same flags in the record, and the rows
    // need to know what was held before this win to choose which stars fly in.
    pasoAntes_ = registro.yaLoPaso;
    teniaSegunda_ = registro.estrellas[1];
    teniaTercera_ = registro.estrellas[2];
    ganoSegunda_ = ganoTercera_ = false;

    panel_ = grupoCentrado(modulo_);
    atenuador(modulo_, *panel_, 200.0f / 255.0f);
    marco(modulo_, *panel_);
    auto& display = modulo_.stage.display;
    const std::array<bool, 3> tenia{pasoAntes_, teniaSegunda_, teniaTercera_};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // Each place holds two pictures, the dim star and the lit one over it. Winning a star just
        // makes the upper one visible, and a star from an earlier win is lit from the start.
        auto& e = estrellas_[static_cast<std::size_t>(i)];
        e.apagada = display.newImageRect(panel_.get(), "images/estrella" + n + ".png", 52, 52);
        e.apagada->alpha = 0.8f;
        e.apagada->color = {70, 70, 80, 255};
        e.encendida = display.newImageRect(panel_.get(), "images/estrella" + n + "b.png", 52, 52);
        // The list holds copies of the two pointers, which still lead to the same pictures, so the
        // positions reach both.
        for (auto& img : {e.apagada, e.encendida}) {
            img->x = xEstrellas[static_cast<std::size_t>(i)];
            img->y = yEstrellas;
        }
        e.encendida->isVisible = tenia[static_cast<std::size_t>(i)];
    }
    // The band covers y -48 to 56 and carries the rows at -30, 4 and 38, with 18 to spare beyond
    // the outer two. Moving a row means resizing this too.
    auto franja = display.newRect(panel_.get(), 0, 4, anchoFranja, 104);
    franja->color = {0, 0, 0, 255};
    franja->alpha = 0.3f;
    celulas_ = fila(modulo_, *panel_, "images/imgGanoCelulas.png", "txtGanoCelulas", yCelulas);
    vida_ = fila(modulo_, *panel_, "images/imgGanoVida.png", "txtGanoVida", 4);
    unidades_ = fila(modulo_, *panel_, "images/imgGanoSoldados.png", "txtGanoSoldados", 38);
    celulas_.valor->setText("+0");
    vida_.valor->setText("0% (" + std::to_string(modulo_.ganoValorVida) + "%)");
    unidades_.valor->setText("0 / " + std::to_string(modulo_.ganoValorSoldados));

    // The bonus badge, shown after the stem-cell row on a first win.
    bono_ = display.newGroup(panel_.get());
    bono_->isVisible = false;
    insignia_ =
        display.newImageRect(bono_.get(), "images/bonus-" + shell.idioma() + ".png", 62, 25);
    insignia_->rotation = -10;
    auto textoBono = texto(modulo_, *bono_, "+" + std::to_string(modulo_.bono), 36, 0, 15, 0);
    textoBono->color = {255, 224, 90, 255};

    botonMenu_ = boton(modulo_, *panel_, "Menú", -78, yBotones, [this] { irAMenu(); });
    botonOtro_ = boton(modulo_, *panel_, "Siguiente", 78, yBotones, [this] { siguiente(); });
    botonMenu_->setEnabled(false);
    botonOtro_->setEnabled(false);

    modulo_.quitarListeners();

    // The notes of a new defender kind and a new skill, above the panel's top corners.
    if (!pasoAntes_) {
        auto nota = [&](std::string_view entrada, float x, float ancla) {
            auto t = texto(modulo_, *panel_, shell.textoMulti(entrada), x, -146, 17, ancla);
            t->color = {255, 70, 70, 255};
            t->alpha = 0;
            // The note starts 20 above its place and unseen, then drops to -146 as it fades in.
            t->y = -166;
            modulo_.stage.tween(t, tiempoPanel, hacia().y(-146).alpha(1),
                                curva(engine::Easing::inExpo));
        };
        if (modulo_.nuevaHabilidad) {
            nota("nuevaHabilidad", 186, 1);
        }
        if (modulo_.nuevaUnidad) {
            nota("nuevaUnidad", -186, 0);
        }
    }

    entrarConZoom(modulo_, panel_, [this, &shell] {
        filaCelulas();
        // Any win lights the first star, but it flies in only when the level had not been passed
        // before.
        estrellas_[0].encendida->isVisible = true;
        if (!pasoAntes_) {
            shell.sfx.efecto(Sonido::star);
            volarEstrella(0, {});
        }
    });
}

// Counts the stem cells and, on a first win, adds the bonus once the count has ended. The life row
// begins after that.
void Resultados::filaCelulas() {
    caer(modulo_, celulas_);
    contar(
        modulo_, alcance_, totalCelulas_, 500, 30,
        [this](long long v) { celulas_.valor->setText("+" + std::to_string(v)); },
        [this] {
            if (!pasoAntes_) {
                // The first win's bonus reaches the file with the store at the end.
                modulo_.shell.celulasMadre.sumar(modulo_.bono);
                // The number's width is final only now that the count is over. The badge is 62
                // wide and centred on the group's origin, so before its tilt the 36 leaves a gap
                // of 5 after the number.
                bono_->x = celulas_.valor->x + celulas_.valor->width + 36;
                bono_->y = yCelulas; // where the row comes to rest, not where it falls
                bono_->isVisible = true;
                // Picture and amount pop in together; only the picture turns into its tilt.
                bono_->setScale(2);
                insignia_->rotation = 5;
                modulo_.stage.tween(bono_, tiempoPanel, hacia().escala(1),
                                    curva(engine::Easing::outExpo));
                modulo_.stage.tween(insignia_, tiempoPanel, hacia().rotation(-10),
                                    curva(engine::Easing::outExpo));
            }
            filaVida();
        });
}

// Counts the remaining life up to its percentage and awards the second star. With 75 left and a
// goal of 60 the row ends as "75% (60%)" and the star is won; exactly 60 wins it as well.
void Resultados::filaVida() {
    caer(modulo_, vida_);
    modulo_.vidaFinal = porcentajeVida(modulo_);
    const std::string meta = "% (" + std::to_string(modulo_.ganoValorVida) + "%)";
    contar(
        modulo_, alcance_, modulo_.vidaFinal, 5, 60,
        [this, meta](long long v) { vida_.valor->setText(std::to_string(v) + meta); },
        [this] {
            if (modulo_.vidaFinal >= modulo_.ganoValorVida) {
                // Set even if the star was already held, because guardaValores() itself skips
                // stars that are in the record. Only the sound and the flight are kept for a new
                // one.
                ganoSegunda_ = true;
                estrellas_[1].encendida->isVisible = true;
                if (!teniaSegunda_) {
                    modulo_.shell.sfx.efecto(Sonido::star);
                    volarEstrella(1, {});
                }
            }
            // The units row does not wait for the second star to land.
            filaUnidades();
        });
}

// Counts the units and awards the third star. Here less is better: with a goal of 12, 12 units win
// the star and 13 do not.
void Resultados::filaUnidades() {
    caer(modulo_, unidades_);
    const std::string meta = " / " + std::to_string(modulo_.ganoValorSoldados);
    contar(
        modulo_, alcance_, totalUnidades_, 20, 60,
        [this, meta](long long v) { unidades_.valor->setText(std::to_string(v) + meta); },
        [this] {
            unidades_.valor->setText(std::to_string(modulo_.cuantasUnidades) + " / " +
                                     std::to_string(modulo_.ganoValorSoldados));
            // The chance advert's wait starts with the end of the last row, flight or not.
            publicidadAlAzar();
            if (modulo_.cuantasUnidades <= modulo_.ganoValorSoldados) {
                ganoTercera_ = true;
                estrellas_[2].encendida->isVisible = true;
                if (!teniaTercera_) {
                    modulo_.shell.sfx.efecto(Sonido::star);
                    // The third star's flight has to end before terminar() runs. The return keeps
                    // the call below from running it straight away as well.
                    volarEstrella(2, [this] { terminar(); });
                    return;
                }
            }
            terminar();
        });
}

// Saves before the buttons come alive, so the player cannot leave through them with the win still
// unsaved.
void Resultados::terminar() {
    guardaValores(pasoAntes_, ganoSegunda_, ganoTercera_);
    botonMenu_->setEnabled(true);
    botonOtro_->setEnabled(true);
}

// 300 ms from ten times its size and a quarter turn, from beyond the top corners or above.
void Resultados::volarEstrella(int i, std::function<void()> alTerminar) {
    auto& estrella = estrellas_[static_cast<std::size_t>(i)].encendida;
    // The resting place is read before the star is moved, as it is the target of the flight.
    const float x = estrella->x, y = estrella->y;
    const auto& pantalla = modulo_.stage.screen();
    // Panel coordinates: the panel's origin is the middle of the screen.
    const float izquierda = -100 - pantalla.centerX();
    const float derecha = pantalla.contentWidth + 100 - pantalla.centerX();
    const float arriba = -100 - pantalla.centerY();
    estrella->x = i == 0 ? izquierda : i == 1 ? x : derecha;
    estrella->y = arriba;
    estrella->setScale(10);
    estrella->rotation = 45;
    modulo_.stage.tween(estrella, 300, hacia().x(x).y(y).escala(1).rotation(0),
                        curva(engine::Easing::outExpo, std::move(alTerminar)));
}

void Resultados::publicidadAlAzar() {
    const int espera = modulo_.stage.random.integer(500, 900);
    // The callback takes the shell alone and not this panel, whose pictures and texts may be gone
    // when the timer fires.
    Shell& shell = modulo_.shell;
    // The chance advert outlives the level: its timer belongs to the run, not to this panel.
    shell.stage.timer(alcancePublicidad_, espera, 1,
                      [&shell] { shell.mostrarPublicidad(TipoPublicidad::fullProbabilidad); });
}

// Writes the win into the progress in memory, then to storage. Stars are only ever added: a weaker
// replay takes none away.
void Resultados::guardaValores(bool pasoAntes, bool ganoSegunda, bool ganoTercera) {
    if (modulo_.yaGuardoEstrellas) {
        return;
    }
    // Set before the save, so a failed one is not tried again by a later call.
    modulo_.yaGuardoEstrellas = true;
    auto& shell = modulo_.shell;
    auto& global = shell.global;
    // A full copy taken before the first change, from which a failed save puts the progress back.
    const Global antes = global;
    auto& mundo = global.mundoGuardado(modulo_.mundo);
    auto& registro = mundo.nivel(modulo_.nivel);
    registro.yaLoPaso = true;
    // Only a first win adds the first star, moves the world's progress and opens the next level.
    // With both goals met as well, and neither star held, sumarEstrella() runs three times in all.
    if (!pasoAntes) {
        global.sumarEstrella(modulo_.mundo);
        mundo.hastaQueNivelPasado = modulo_.nivel;
        // Level 4 opens level 5; level 10 is the last of its world and opens nothing.
        if (modulo_.nivel < 10) {
            mundo.nivel(modulo_.nivel + 1).desbloqueado = true;
        }
    }
    // The indices 1 and 2 are the second and third stars; the first is recorded by yaLoPaso above.
    for (auto [indice, gano] : {std::pair{1, ganoSegunda}, std::pair{2, ganoTercera}}) {
        auto& flag = registro.estrellas[static_cast<std::size_t>(indice)];
        if (!flag && gano) {
            flag = true;
            global.sumarEstrella(modulo_.mundo);
        }
    }
    // A new skill is granted on the first win alone, so replaying the level cannot raise the
    // counter again. The counter stops at 10, as does the one for defences below.
    if (!pasoAntes && modulo_.nuevaHabilidad && global.hastaQueHabilidadDisponible < 10) {
        ++global.hastaQueHabilidadDisponible;
        global.nuevaHabilidad = true;
    }
    if (!pasoAntes && modulo_.nuevaUnidad && global.hastaQueDefensaDisponible < 10) {
        ++global.hastaQueDefensaDisponible;
        modulo_.cargarTipoDefensa(global.hastaQueDefensaDisponible);
    }
    // A win that cannot be saved is not stored: the panel keeps its results, and says so.
    if (!shell.guardarProgresoYBalance()) {
        global = antes;
        shell.avisarNoGuardado();
    }
}

void Resultados::irAMenu() {
    engine::SceneParams params;
    params.set("vinoDeModulo", "true");
    modulo_.shell.cambiarEscena("escenaHome", engine::Transition::fade, params);
}

// Goes through the upgrades scene with the way back and the level to start: with global.mundo 2
// and level 7, "escenaLP2" and "nivel2-7".
void Resultados::reintentar() {
    const std::string mundo = std::to_string(modulo_.shell.global.mundo);
    engine::SceneParams params;
    params.set("anterior", "escenaLP" + mundo);
    params.set("siguiente", "nivel" + mundo + "-" + std::to_string(modulo_.nivel));
    modulo_.shell.cambiarEscena("escenaMejoras", engine::Transition::fade, params);
}

// Leads to the world's own scene, "escenaLP3" for world 3, and not straight into the next level.
void Resultados::siguiente() {
    modulo_.shell.cambiarEscena("escenaLP" + std::to_string(modulo_.mundo));
}

// The counts are dropped first, because their callbacks write to the row texts released further
// down. With no panel open the rest only empties pointers, so a repeated call does no harm.
void Resultados::destruir() {
    alcance_.clear();
    if (panel_) {
        panel_->removeSelf();
        panel_.reset();
    }
    botonMenu_.reset();
    botonOtro_.reset();
    bono_.reset();
    insignia_.reset();
    estrellas_ = {};
    celulas_ = {};
    vida_ = {};
    unidades_ = {};
}

} // namespace quenbrill
