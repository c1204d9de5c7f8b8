/*
 * Creates strike flashes in the hit layer and counts them while they show. A flash takes its place
 * in nuevo, is positioned by the caller, and then goes through desvanecer, whose completed tween
 * gives the place back through liberaEspacio with the same TipoHit.
 */
#include "battle/hits.h"

#include "battle/animar.h"
#include "battle/modulo.h"
#include "shell/shell.h"

#include <charconv>

namespace quenbrill {

namespace {

// The number of a frame "hit1".."hit10", 0 for any other frame.
int numeroDeHit(std::string_view frame) {
    constexpr std::string_view prefijo = "hit";
    if (frame.substr(0, prefijo.size()) != prefijo) {
        return 0;
    }
    const std::string_view cifras = frame.substr(prefijo.size());
    int numero = 0;
    const auto [fin, error] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), numero);
    // The digits must fill the rest of the name: "hit3" gives 3, while "hit", "hit3b" and "hit11"
    // give 0.
    if (error != std::errc{} || fin != cifras.data() + cifras.size() || numero < 1 || numero > 10) {
        return 0;
    }
    return numero;
}

} // namespace

engine::ImagePtr Hits::nuevo(std::string_view frame, TipoHit tipo) {
    // Refusal comes before anything is created or counted: the 25th general flash is granted, the
    // 26th gets null.
    if (tipo == TipoHit::general && general_ >= limiteGeneral) {
        return nullptr;
    }
    if (tipo == TipoHit::bases && bases_ >= limiteBases) {
        return nullptr;
    }
    auto efecto = modulo_.imagenAtlas(frame, 1.0f / 3.0f, 1.0f / 3.0f, modulo_.dgHits.get());
    efecto->blendMode = engine::BlendMode::add;
    efecto->name = std::string(frame);
    if (tipo == TipoHit::general) {
        ++general_;
    } else if (tipo == TipoHit::bases) {
        ++bases_;
    }
    if (const int numero = numeroDeHit(frame); numero != 0) {
        modulo_.shell.sfx.hit(numero);
    }
    return efecto;
}

void Hits::liberaEspacio(TipoHit tipo) {
    // Stopping at 0 keeps a late release after vaciar from driving the count negative and widening
    // the budget.
    if (tipo == TipoHit::general && general_ > 0) {
        --general_;
    } else if (tipo == TipoHit::bases && bases_ > 0) {
        --bases_;
    }
}

void Hits::desvanecer(const engine::ImagePtr& efecto, TipoHit tipo, double ms,
                      engine::TweenProps to, engine::Easing easing) {
    // A weak pointer keeps the callback from owning the image; the place is returned even if the
    // image is already gone.
    std::weak_ptr<engine::Image> imagen = efecto;
    modulo_.stage.tween(efecto, ms, to, curva(easing, [this, tipo, imagen] {
                            liberaEspacio(tipo);
                            if (auto viva = imagen.lock()) {
                                viva->removeSelf();
                            }
                        }));
}

} // namespace quenbrill
