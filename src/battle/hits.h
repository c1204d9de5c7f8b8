#pragma once

#include "engine/display.h"
#include "engine/tweens.h"

#include <string_view>

namespace quenbrill {

class Modulo;

// The budget an effect is counted against: strikes on units, strikes on bases, and the
// last-attack strikes, which are never refused and never counted.
enum class TipoHit { general, bases, ultimoAtaque };

// Hands out the flashes that mark strikes. Two budgets cap how many show at once; a refused
// strike still deals its damage and applies its skill, but shows nothing and makes no sound.
// Hits belongs to the battle module and lives as long as it; every teardown empties both budgets
// (the effects still fading die with the hit layer), so each battle starts with none counted.
class Hits {
public:
    static constexpr int limiteGeneral = 25;
    static constexpr int limiteBases = 10;

    explicit Hits(Modulo& modulo) : modulo_(modulo) {}

    // The effect image of an atlas frame ("hit1".."hit10") at a third of its stored size,
    // centred on its position, additive, already in the hit layer; null when the budget of
    // `tipo` is full. Plays the hit sound of the frame's number. The caller places it.
    engine::ImagePtr nuevo(std::string_view frame, TipoHit tipo);
    // Gives one place of that kind back.
    void liberaEspacio(TipoHit tipo);

    // The usual ending of an effect: one tween to `to` over `ms`; when it completes the place
    // is given back and the image removed. A place is given back only by a completed fade, so an
    // effect cancelled with its layer leaves its count to `vaciar`.
    void desvanecer(const engine::ImagePtr& efecto, TipoHit tipo, double ms, engine::TweenProps to,
                    engine::Easing easing = engine::Easing::outExpo);

    int general() const { return general_; }
    int bases() const { return bases_; }

    // Forgets every place handed out; called by the teardown, which removes the hit layer and
    // with it every effect still fading.
    void vaciar() {
        general_ = 0;
        bases_ = 0;
    }

private:
    Modulo& modulo_;
    int general_ = 0;
    int bases_ = 0;
};

} // namespace quenbrill
