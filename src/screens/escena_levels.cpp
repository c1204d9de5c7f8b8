/*
 * Runs the world choice: a horizontal strip of cards that comes to rest on one card after a touch.
 * The end of a touch goes from the wrapped strip handler to listenerScroll, then to calcularSnap,
 * which picks the card by arithmetic alone, and on to centrarMundo, which scrolls the strip, moves
 * the tap handler and marks the dot. In create the open worlds are settled before the cards that
 * show them, and cards and dots exist before the first centring. The swipe direction lives in the
 * shared EstadoMenus, so it outlasts the screen.
 */
#include "screens/escena_levels.h"

#include "battle/mensaje_tutorial.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace quenbrill {

namespace {

constexpr float swipeMinimo = 50;
// Half a card's width and the pitch that the nearest-card rule works with.
constexpr float mitadTarjeta = 147.5f;
constexpr float pasoCercania = 321;
constexpr double tiempoCentrado = 400;
constexpr float yPuntos = 282;
constexpr float pasoPuntos = 22;

// The star icon followed by a text, centred on (x, y) as one row.
void filaEstrella(engine::Stage& stage, engine::Group* grupo, const std::string& contenido, float x,
                  float y, float anchoMax) {
    constexpr float lado = 22;
    constexpr float hueco = 6;
    auto t = texto(stage, grupo, contenido, 0, y, "Ubahn", 20);
    t->setAnchor(0, 0.5f);
    ajustarAncho(*t, anchoMax - lado - hueco);
    // The row can be placed only now, because its width depends on the text after narrowing. A
    // text drawn 60 wide makes a row of 88: the star's centre goes to x - 33 and the text starts
    // at x - 16.
    const float ancho = lado + hueco + t->width * t->xScale;
    auto estrella = stage.display.newImageRect(grupo, "images/estrellaSola.png", lado, lado);
    estrella->x = x - ancho / 2 + lado / 2;
    estrella->y = y;
    t->x = x - ancho / 2 + lado + hueco;
}

} // namespace

// The card from the swipe and the card nearest to the strip's offset are worked out apart and then
// joined. From card 1, a travel of 80 with an offset of -80 steps to 2 while the nearest is 1, so
// 2 wins. With a travel of 500 and an offset of -500 the floor of -647.5 / 321 is -3, so card 3
// wins over the step to 2. A travel of exactly 50 is still a short touch and keeps the direction
// handed in.
Snap calcularSnap(int centrado, Direccion direccion, float recorrido, float desplazamiento,
                  float margenLateral) {
    Snap snap{centrado, direccion};
    if (recorrido > swipeMinimo) {
        snap.centrado = std::min(centrado + 1, EscenaLevels::cuantasTarjetas);
        snap.direccion = Direccion::derecha;
    } else if (recorrido < -swipeMinimo) {
        snap.centrado = std::max(centrado - 1, 1);
        snap.direccion = Direccion::izquierda;
    }
    const float x0 = desplazamiento + margenLateral;
    // Card 2 becomes the nearest once x0 drops below -173.5, and each later card 321 units further
    // on. The clamp is needed because x0 of 147.5 or more gives 0 or less, and a long drag can run
    // past the last card.
    const int cercana =
        std::clamp(-static_cast<int>(std::floor((x0 - mitadTarjeta) / pasoCercania)), 1,
                   EscenaLevels::cuantasTarjetas);
    // Choosing by direction keeps the target when a short touch interrupts the scroll. After a
    // step from 1 to 2, a touch at offset -100 finds card 1 nearest but stays on 2; after a step
    // from 3 to 2, one at -600 finds card 3 but stays on 2.
    snap.centrado = snap.direccion == Direccion::derecha ? std::max(snap.centrado, cercana)
                                                         : std::min(snap.centrado, cercana);
    return snap;
}

EscenaLevels::EscenaLevels(Shell& shell, Modulo& modulo, EstadoMenus& estado)
    : shell_(shell), modulo_(modulo), estado_(estado) {}

void EscenaLevels::create(const engine::SceneParams& /*parametros*/) {
    auto& stage = shell_.stage;
    auto& vista = view();
    const auto& screen = stage.screen();
    const auto& global = shell_.global;

    shell_.banderas.estadoBack = "escenaHome";
    shell_.banderas.estadoEspera = false;
    if (!global.vioTutorial) {
        mensajeTutorial(shell_, modulo_);
    }

    // World 1 is open from the member's initial value. A world without an entry in the data counts
    // as needing 0 stars.
    for (int mundo = 2; mundo <= 3; ++mundo) {
        const auto it = shell_.estatico.datosNiveles.find("M" + std::to_string(mundo));
        const int necesarias = it == shell_.estatico.datosNiveles.end()
                                   ? 0
                                   : it->second.cuantasEstrellasParaDesbloquear;
        abiertos_[static_cast<std::size_t>(mundo - 1)] = global.estrellas >= necesarias;
    }

    fondoMenus(stage, vista);

    engine::ScrollViewOptions opciones;
    opciones.left = screen.left();
    opciones.top = 0;
    opciones.width = screen.actualWidth;
    opciones.height = screen.contentHeight;
    // A margin at the right end lets the last card be centred too.
    opciones.scrollWidth = screen.actualWidth + pasoTarjetas * (cuantasTarjetas - 1);
    opciones.scrollHeight = screen.contentHeight;
    opciones.verticalScrollDisabled = true;
    opciones.hideScrollBar = true;
    // The strip stops where the finger leaves it; the snap alone moves it on.
    opciones.momentum = false;
    tira_ = stage.display.newScrollView(&vista, opciones);
    tira_->name = "tiraMundos";

    // The snap needs the touch's own travel, which the strip's events do not carry: the strip's
    // touch handler is wrapped, and the snap runs after the strip has handled the release.
    if (auto propio = tira_->onTouch) {
        // The old handler is copied into the wrapper, since calling tira_->onTouch from inside
        // would call the wrapper itself. A cancelled touch snaps too, or the strip could stay
        // between two cards.
        tira_->onTouch = [this, propio](const engine::TouchEvent& evento) {
            const bool consumido = propio(evento);
            if (evento.phase == engine::TouchPhase::ended ||
                evento.phase == engine::TouchPhase::cancelled) {
                listenerScroll(evento.xStart - evento.x);
            }
            return consumido;
        };
    }

    for (int n = 1; n <= cuantasTarjetas; ++n) {
        construirTarjeta(n);
    }

    for (int n = 1; n <= cuantasTarjetas; ++n) {
        auto punto = stage.display.newImageRect(&vista, "images/bola.png", 12, 12);
        // Subtracting 2.5 centres the four dots: they stand at -33, -11, 11 and 33 from the
        // middle.
        punto->x = screen.centerX() + (static_cast<float>(n) - 2.5f) * pasoPuntos;
        punto->y = yPuntos;
        punto->name = "punto" + std::to_string(n);
        puntos_[static_cast<std::size_t>(n - 1)] = punto;
    }

    tituloEncabezado(stage, vista, shell_.textoMulti("seleccionaMundo"), "LondonBetween", 26);
    contadorEstrellas(stage, vista, std::to_string(global.estrellas));
    flecha_ = flechaAtras(stage, vista, [this] { irAMenu(); });

    centrarMundo(1);
    shell_.desactivaTouch();
}

void EscenaLevels::construirTarjeta(int n) {
    auto& stage = shell_.stage;
    const auto& screen = stage.screen();
    auto tarjeta = stage.display.newGroup(&tira_->content());
    // Positions on the strip count from the visible left edge, so left() is taken off the screen's
    // centre: with a left of -40 and a centre of 240, card 1 stands at 280 and card 2 at 600.
    tarjeta->x = screen.centerX() - screen.left() + pasoTarjetas * static_cast<float>(n - 1);
    tarjeta->y = screen.centerY();
    tarjeta->name = "tarjeta" + std::to_string(n);
    tarjetas_[static_cast<std::size_t>(n - 1)] = tarjeta;

    auto* g = tarjeta.get();
    const std::string imagen =
        n <= 3 ? "images/mundo" + std::to_string(n) + ".png" : "images/mundoComingSoon.png";
    // The picture has to stay the group's first child, since centrarMundo puts the tap handler on
    // child(0).
    auto foto = stage.display.newImageRect(g, imagen, anchoTarjeta, altoTarjeta);
    foto->name = imagen;

    if (n == cuantasTarjetas) {
        engine::TextOptions opciones;
        opciones.text = shell_.textoMulti("masNiveles");
        opciones.font = "Ubahn";
        opciones.fontSize = 22;
        opciones.width = 230;
        opciones.align = engine::TextAlign::center;
        auto t = stage.display.newText(g, opciones);
        t->y = 22;
        return;
    }

    static constexpr const char* titulos[] = {"piel", "venas", "estomago"};
    auto titulo = texto(stage, g, shell_.textoMulti(titulos[n - 1]), 0, -72, "LondonBetween", 22);
    ajustarAncho(*titulo, 196);

    const auto& global = shell_.global;
    if (abierto(n)) {
        const auto& mundo = global.mundoGuardado(n);
        auto pasados =
            texto(stage, g, std::to_string(mundo.hastaQueNivelPasado) + " / 10", 0, 8, "Ubahn", 40);
        ajustarAncho(*pasados, 156);
        filaEstrella(stage, g, std::to_string(mundo.totalEstrellas) + "/30", 0, 54, 156);
    } else {
        const int necesarias = shell_.estatico.datosNiveles.at("M" + std::to_string(n))
                                   .cuantasEstrellasParaDesbloquear;
        auto candado = stage.display.newImageRect(g, "images/candado.png", 36, 44);
        candado->y = 4;
        candado->name = "images/candado.png";
        filaEstrella(stage, g,
                     std::to_string(necesarias) + " " + shell_.textoMulti("paraDesbloquear"), 0, 54,
                     156);
    }
}

void EscenaLevels::enter() {
    shell_.activaTouch();
    shell_.mostrarPublicidad(TipoPublicidad::bannerAbajo);
}

void EscenaLevels::destroy() {
    tira_.reset();
    tarjetas_ = {};
    puntos_ = {};
    flecha_.reset();
}

void EscenaLevels::listenerScroll(float recorrido) {
    const auto& screen = shell_.stage.screen();
    // left() is negative by the width of the side band when the visible screen is wider than the
    // content; otherwise the band counts as 0.
    const float margenLateral = std::max(0.0f, -screen.left());
    const auto snap = calcularSnap(centrado_, estado_.direccion, recorrido,
                                   tira_->contentPosition().x, margenLateral);
    estado_.direccion = snap.direccion;
    centrarMundo(snap.centrado);
}

void EscenaLevels::centrarMundo(int n) {
    n = std::clamp(n, 1, cuantasTarjetas);
    // The number changes at once while the strip still takes 400 ms to arrive, so taps, dots and
    // the next snap already go by the new card during the scroll.
    centrado_ = n;
    for (int i = 1; i <= cuantasTarjetas; ++i) {
        auto& tarjeta = tarjetas_[static_cast<std::size_t>(i - 1)];
        if (!tarjeta || tarjeta->numChildren() == 0) {
            continue;
        }
        // Only the centred world card answers taps, so a card half in view cannot be opened.
        auto& foto = *tarjeta->child(0);
        // A locked world's card takes the tap as well, and mostrarNiveles then turns it down. The
        // last card has no level grid and gets no handler.
        if (i == n && i <= 3) {
            foto.onTap = [this, i](const engine::TapEvent&) {
                mostrarNiveles(i);
                return true;
            };
        } else {
            foto.onTap = nullptr;
        }
    }
    tira_->scrollToPosition(-pasoTarjetas * static_cast<float>(n - 1), 0, tiempoCentrado);
    for (int i = 1; i <= cuantasTarjetas; ++i) {
        auto& punto = puntos_[static_cast<std::size_t>(i - 1)];
        if (!punto) {
            continue;
        }
        punto->alpha = i == n ? 1.0f : 0.5f;
        punto->setScale(i == n ? 1.2f : 1.0f);
    }
}

void EscenaLevels::mostrarNiveles(int mundo) {
    // saliendo_ is shared with irAMenu: whichever of a card tap and the back arrow comes first
    // wins, and later requests are dropped while the scene changes.
    if (!abierto(mundo) || saliendo_) {
        return;
    }
    saliendo_ = true;
    shell_.sfx.efecto(Sonido::clickGui);
    shell_.cambiarEscena("escenaLP" + std::to_string(mundo));
}

void EscenaLevels::irAMenu() {
    if (saliendo_) {
        return;
    }
    saliendo_ = true;
    shell_.sfx.efecto(Sonido::clickBack);
    shell_.cambiarEscena("escenaHome");
}

} // namespace quenbrill
