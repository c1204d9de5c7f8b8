/*
 * Draws the two bases with their life bars, keeps each bar in step with its base's life, and runs
 * the idle breathing and the final fade. Modulo::dibujarBases makes both bases, hangs their bars
 * in dgSuper and then starts the breathing, whose two halves call each other through tween
 * callbacks. During play the battle's frame step calls caer once when life runs out, then actuar,
 * so the bar empties in the same frame as the fall.
 */
#include "battle/bases.h"

#include "battle/animar.h"
#include "battle/modulo.h"
#include "shell/shell.h"
#include "shell/traducciones.h"

#include <cmath>

namespace quenbrill {

namespace {

// Used as width and height alike; centroX also derives the middle of the picture from it.
constexpr float anchoImagen = 255;
constexpr float pieBases = 260; // the bottom of lane 4
constexpr float anchoBarra = 119;

// Horizontal positions are those of the bar's group: the left edge of the bar's background and the
// middle of its text.
struct Aspecto {
    const char* frente;
    const char* fondo;
    float barraIzquierda;
    float centroTexto;
    engine::Color arriba, abajo;
};

constexpr Aspecto aspectoDefensa{
    "images/baseDefensa.png", "images/baseDefensaBack.png", 71, 130, {70, 240, 255, 255},
    {0, 160, 225, 255}};
constexpr Aspecto aspectoVirus{
    "images/baseVirus.png", "images/baseVirusBack.png", 290, 349, {250, 100, 100, 255},
    {200, 0, 0, 255}};

} // namespace

Base::Base(Modulo& modulo, bool defensa, double vidaAlEmpezar, double vidaTotal)
    : vida(vidaAlEmpezar), vidaInicial(vidaTotal), clase(defensa ? "BD" : "BV"),
      x(defensa ? 150.0f : Modulo::tamanoDelEscenario - 150.0f), esDefensa(defensa),
      modulo_(modulo) {
    construir();
}

void Base::prepararImagenes(engine::Display& display) {
    for (const Aspecto* aspecto : {&aspectoDefensa, &aspectoVirus}) {
        display.prepare(aspecto->fondo);
        display.prepare(aspecto->frente);
    }
}

void Base::construir() {
    const Aspecto& aspecto = esDefensa ? aspectoDefensa : aspectoVirus;
    auto& display = modulo_.stage.display;
    engine::Group* campo = modulo_.dgMaster.get();

    // Both pictures stand on the bottom of the lanes with their front edge facing the field,
    // so they scale about that corner: the base breathes away from the field.
    auto poner = [&](const char* archivo) {
        auto imagen = display.newImageRect(campo, archivo, anchoImagen, anchoImagen);
        imagen->setAnchor(esDefensa ? 1.0f : 0.0f, 1.0f);
        imagen->x = x;
        imagen->y = pieBases;
        return imagen;
    };
    spriteBack = poner(aspecto.fondo);
    sprite = poner(aspecto.frente);

    // The life bar is part of the HUD: it hangs from the top of the device's screen.
    const float arriba = modulo_.stage.screen().top();
    // Made without a parent: dibujarBases inserts it in dgSuper, while the pictures go straight
    // into dgMaster.
    dgBarraVida = display.newGroup();
    fondoBarraVida = display.newRect(dgBarraVida.get(), 0, 0, anchoBarra, 20);
    fondoBarraVida->setAnchor(0, 0);
    fondoBarraVida->x = aspecto.barraIzquierda;
    fondoBarraVida->y = arriba + 1;
    fondoBarraVida->color = {0, 0, 0, 128};

    barraVida = display.newRect(dgBarraVida.get(), 0, 0, anchoBarra, 10);
    // The bar keeps its outer end and shrinks towards it.
    barraVida->setAnchor(esDefensa ? 0.0f : 1.0f, 0);
    // For the virus this is the right edge, 290 + 119 = 409, so at half life the bar covers 349.5
    // to 409.
    barraVida->x = esDefensa ? aspecto.barraIzquierda : aspecto.barraIzquierda + anchoBarra;
    barraVida->y = arriba + 11;
    barraVida->color = aspecto.arriba;
    barraVida->gradientBottom = aspecto.abajo;

    engine::TextOptions opciones;
    opciones.font = "LondonBetween";
    opciones.fontSize = 11;
    texto = display.newText(dgBarraVida.get(), opciones);
    texto->setAnchor(0.5f, 0);
    texto->x = aspecto.centroTexto;
    texto->y = arriba + 6;
    ponerTexto(vida);
}

void Base::ponerTexto(double valor) {
    // Refreshed every frame of play: the text is laid out again only when it changed.
    // At most two decimals: a life that a poison or a percentage left fractional stays short.
    const auto numero = [](double v) { return textoNumero(std::round(v * 100) / 100); };
    std::string nuevo = numero(valor) + " / " + numero(vidaInicial);
    // The rounded texts are compared, so a drop from 12.341 to 12.339 leaves 12.34 standing.
    if (nuevo != texto->text()) {
        texto->setText(std::move(nuevo));
    }
}

void Base::actuar() {
    const double razon = vida / vidaInicial;
    // Strikes can push life below 0, and a negative scale would mirror the bar, so it is hidden
    // and the text shows 0. With 60 of 240 left the scale is 0.25.
    if (razon > 0) {
        barraVida->xScale = static_cast<float>(razon);
        ponerTexto(vida);
    } else {
        barraVida->isVisible = false;
        ponerTexto(0);
    }
}

// The picture extends outwards from the front edge x, so the defence's middle is 150 - 127.5 =
// 22.5.
float Base::centroX() const {
    return esDefensa ? x - anchoImagen / 2 : x + anchoImagen / 2;
}

void Base::moverAbajo() {
    // Checked at the start of each half, so the loop ends by itself once life is gone or the
    // picture is removed.
    if (vida <= 0 || !sprite || sprite->removed()) {
        return;
    }
    auto& stage = modulo_.stage;
    const engine::TweenProps abajo = hacia().xScale(1.01f).yScale(0.99f);
    stage.tween(spriteBack, 1200, abajo, curva(engine::Easing::outQuad));
    // A weak hold, so that a pending callback does not keep the base alive after the battle lets
    // go of it.
    std::weak_ptr<Base> yo = weak_from_this();
    // Only the front picture's tween carries the callback; one on both would start the next half
    // twice.
    stage.tween(sprite, 1200, abajo, curva(engine::Easing::outQuad, [yo] {
                    if (auto base = yo.lock()) {
                        base->moverArriba();
                    }
                }));
}

void Base::moverArriba() {
    if (vida <= 0 || !sprite || sprite->removed()) {
        return;
    }
    auto& stage = modulo_.stage;
    const engine::TweenProps arriba = hacia().escala(1);
    stage.tween(spriteBack, 1250, arriba);
    std::weak_ptr<Base> yo = weak_from_this();
    stage.tween(sprite, 1250, arriba, alTerminar([yo] {
                    if (auto base = yo.lock()) {
                        base->moverAbajo();
                    }
                }));
}

void Base::caer() {
    // Set first and never reset here: pasoDeJuego tests it, so the fall is not started again on
    // later frames.
    estado = EstadoBase::destruido;
    auto& stage = modulo_.stage;
    for (const auto& imagen : {spriteBack, sprite}) {
        if (imagen && !imagen->removed()) {
            stage.tween(imagen, 300, hacia().alpha(0)).thenRemove();
        }
    }
}

// Start and total come from the same level value, so this base begins each battle with a full bar.
BaseDefensa::BaseDefensa(Modulo& modulo)
    : Base(modulo, true,
           enNivel(modulo.shell.estatico.datosMisc.valorVida,
                   modulo.shell.global.datosMisc.nivelVida),
           enNivel(modulo.shell.estatico.datosMisc.valorVida,
                   modulo.shell.global.datosMisc.nivelVida)) {}

BaseVirus::BaseVirus(Modulo& modulo, const Clase& clase)
    : Base(modulo, false, clase.vida, clase.vidaInicial) {}

// Needs dgMaster, dgSuper and claseBaseVirus ready, since the constructors draw at once.
void Modulo::dibujarBases() {
    baseVirus = std::make_shared<BaseVirus>(*this, claseBaseVirus);
    dgSuper->insert(baseVirus->dgBarraVida);
    baseDefensa = std::make_shared<BaseDefensa>(*this);
    dgSuper->insert(baseDefensa->dgBarraVida);
    // Breathing cannot start in the constructor: weak_from_this() is still empty there, and the
    // loop would stop after its first half.
    baseVirus->moverAbajo();
    baseDefensa->moverAbajo();
}

} // namespace quenbrill
