#include "levels/director.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace quenbrill::niveles {

namespace {

// A time of the clock in whole microseconds. The frames come every 1000/30 ms, so the difference
// of two frame times a whole number of frames apart can read a hair over the interval they span;
// in whole microseconds it reads exactly that interval.
long long microsegundos(double ms) {
    return std::llround(ms * 1000.0);
}

} // namespace

Director::Director(const DatosNivel& datos, Campo& campo, engine::Stage& stage,
                   const engine::Scope& dueno)
    : datos_(datos), campo_(campo), stage_(stage), dueno_(dueno), intervalo_(datos.intervalo),
      variacionMaxima_(datos.variacionMaxima) {}

void Director::listenerNivel() {
    const double ahora = stage_.now();
    const FaseBatalla fase = campo_.fase();
    // The spawn clock stands still while the goals panel is up.
    if (fase == FaseBatalla::presentacion) {
        campo_.tiempoAnterior() = ahora;
        campo_.tiempoActual() = ahora;
        return;
    }
    if (!variacion_) {
        sortearVariacion();
    }
    campo_.tiempoActual() = ahora;
    if (fase == FaseBatalla::pausa) {
        return;
    }
    if (datos_.etapasCadaFrame && fase == FaseBatalla::jugando) {
        chequeoDeEtapa();
    }
    // Strictly greater: a frame exactly one interval after the last tick is not yet due.
    if (microsegundos(campo_.tiempoActual()) - microsegundos(campo_.tiempoAnterior()) <=
        microsegundos(intervalo_ * 1000.0 + *variacion_ * 1000.0)) {
        return;
    }
    campo_.tiempoAnterior() = campo_.tiempoActual();
    sortearVariacion();
    if (fase == FaseBatalla::jugando) {
        tick();
    }
}

// The jitter: 0 to B, then a coin that negates it; both draws are made at every tick. Only the
// whole part of the written bound acts.
void Director::sortearVariacion() {
    const int bound = static_cast<int>(std::trunc(variacionMaxima_));
    int v = stage_.random.integer(0, std::max(0, bound));
    if (stage_.random.integer(0, 1) == 0) {
        v = -v;
    }
    variacion_ = v;
}

void Director::tick() {
    ++contadorIntervalos_;
    auto cuenta = std::find_if(datos_.guion.begin(), datos_.guion.end(),
                               [&](const Cuenta& c) { return c.cuenta == contadorIntervalos_; });
    if (cuenta != datos_.guion.end()) {
        hacer(cuenta->acciones);
    } else {
        spawnOrdinario();
    }
    if (!datos_.etapasCadaFrame) {
        chequeoDeEtapa();
    }
}

void Director::spawnOrdinario() {
    const Tipo& t = modoJefe_ ? datos_.tipoModoJefe : datos_.ordinario;
    const int c = carril(carrilAleatorio);
    campo_.agregarNuevoVirus(c, tipo(t));
    for (const auto& s : datos_.seguimientos) {
        seguimiento(s.retardo, s.carril, s.tipo);
    }
}

// One check takes at most one stage: only the stage that leaves the present etapa is tested.
void Director::chequeoDeEtapa() {
    if (etapa_ < 0 || etapa_ >= static_cast<int>(datos_.etapas.size())) {
        return;
    }
    const Etapa& e = datos_.etapas[static_cast<std::size_t>(etapa_)];
    if (campo_.vidaBaseVirus() <= campo_.vidaInicialBaseVirus() / e.divisor) {
        ++etapa_;
        hacer(e.acciones);
    }
}

void Director::hacer(const Acciones& acciones) {
    for (const auto& paso : acciones) {
        hacer(paso);
    }
}

void Director::hacer(const Paso& paso) {
    std::visit(
        [&](const auto& p) {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, Rafaga>) {
                for (int lane = 1; lane <= 4; ++lane) {
                    campo_.agregarNuevoVirus(lane,
                                             tipo(p.tipos[static_cast<std::size_t>(lane - 1)]));
                }
            } else if constexpr (std::is_same_v<P, Virus>) {
                const int c = carril(p.carril);
                campo_.agregarNuevoVirus(c, tipo(p.tipo));
            } else if constexpr (std::is_same_v<P, Seguimiento>) {
                seguimiento(p.retardo, p.carril, p.tipo);
            } else if constexpr (std::is_same_v<P, Serie>) {
                for (int i = 1; i <= p.cuantos; ++i) {
                    const double retardo = p.mismoRetardo ? p.paso : i * p.paso;
                    const int c = p.carril == Serie::Carril::i             ? i
                                  : p.carril == Serie::Carril::cincoMenosI ? 5 - i
                                                                           : carrilAleatorio;
                    const int k = p.forma == Serie::TipoSerie::iMas ? i + p.k : p.k;
                    seguimiento(retardo, c, fijo(k));
                }
            } else if constexpr (std::is_same_v<P, PonerIntervalo>) {
                intervalo_ = p.segundos;
            } else if constexpr (std::is_same_v<P, MultiplicarIntervalo>) {
                intervalo_ *= p.factor;
            } else if constexpr (std::is_same_v<P, PonerVariacion>) {
                variacion_ = p.segundos;
            } else if constexpr (std::is_same_v<P, PonerVariacionMaxima>) {
                variacionMaxima_ = p.valor;
            } else if constexpr (std::is_same_v<P, PonerContador>) {
                contadorIntervalos_ = p.valor;
            } else if constexpr (std::is_same_v<P, PonerModoJefe>) {
                modoJefe_ = p.valor;
            }
        },
        paso);
}

int Director::carril(int fijo) {
    return fijo != carrilAleatorio ? fijo : stage_.random.integer(1, 4);
}

int Director::tipo(const Tipo& t) {
    switch (t.forma) {
    case Tipo::Forma::fijo:
        return t.a;
    case Tipo::Forma::rango:
        return stage_.random.integer(t.a, t.b);
    case Tipo::Forma::sesgado:
        return campo_.random(t.a, t.b, t.p);
    case Tipo::Forma::unoDeDos:
        return stage_.random.integer(0, 1) == 0 ? t.a : t.b;
    }
    return t.a;
}

// A follow-up draws its lane, then its kind, when it fires, and takes its own handle out of the
// battle's list. It tests no battle state: one due after a base has fallen still spawns.
void Director::seguimiento(double retardoMs, int carrilFijo, Tipo t) {
    auto handle = std::make_shared<engine::TimerHandle>();
    *handle = stage_.timer(dueno_, retardoMs, 1, [this, handle, carrilFijo, t] {
        auto& lista = campo_.timersVirus();
        lista.erase(std::remove(lista.begin(), lista.end(), *handle), lista.end());
        const int c = carril(carrilFijo);
        campo_.agregarNuevoVirus(c, tipo(t));
    });
    campo_.timersVirus().push_back(*handle);
}

} // namespace quenbrill::niveles
