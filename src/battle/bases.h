#pragma once

#include "engine/display.h"

#include <memory>
#include <string>

namespace engine {
class Display;
}

namespace quenbrill {

class Modulo;

enum class EstadoBase { activo, destruido };

// A base: a target with life at one end of the field. Units and shots of the other side lower
// `vida` directly (no floor); only the sacrifice heals it, never above `vidaInicial`. The battle
// turns a base whose life reached 0 into a fallen one and refreshes both life bars every frame of
// play. BaseDefensa and BaseVirus differ only in data (side, pictures, bar, colours).
class Base : public std::enable_shared_from_this<Base> {
public:
    virtual ~Base() = default;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    EstadoBase estado = EstadoBase::activo;
    double vida = 1;
    double vidaInicial = 1;
    std::string clase; // "BD" or "BV"
    float x = 0;       // the front edge in field coordinates: 150 or 850
    bool esDefensa = false;

    engine::ImagePtr sprite;     // the front picture, which strikers flash
    engine::ImagePtr spriteBack; // the back picture
    engine::GroupPtr dgBarraVida;
    engine::ShapePtr fondoBarraVida;
    engine::ShapePtr barraVida;
    engine::TextPtr texto;

    // Refreshes the life bar and its text.
    void actuar();
    // The fall: both pictures fade out over 300 ms and go; nothing targets the base any more.
    void caer();
    // The two halves of the breathing; each ends by starting the other while life lasts. The
    // battle starts it once the base is made.
    void moverAbajo();
    void moverArriba();

    // The horizontal middle of the front picture, where a sacrifice's heart flies to.
    float centroX() const;

    // Has both bases' pictures made ready ahead of a battle.
    static void prepararImagenes(engine::Display& display);

protected:
    Base(Modulo& modulo, bool esDefensa, double vida, double vidaInicial);

private:
    void construir();
    void ponerTexto(double valor);
    Modulo& modulo_;
};

class BaseDefensa : public Base {
public:
    // Life from the player's base upgrade level, read afresh for every battle.
    explicit BaseDefensa(Modulo& modulo);
};

class BaseVirus : public Base {
public:
    // The class values that each level scene writes before the battle starts: the virus base
    // of the next battle takes both.
    struct Clase {
        double vida = 1;
        double vidaInicial = 1;
    };
    BaseVirus(Modulo& modulo, const Clase& clase);
};

using BaseDefensaPtr = std::shared_ptr<BaseDefensa>;
using BaseVirusPtr = std::shared_ptr<BaseVirus>;

} // namespace quenbrill
