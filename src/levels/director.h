#pragma once

#include "engine/stage.h"
#include "levels/datos_nivel.h"

#include <optional>
#include <vector>

namespace quenbrill::niveles {

// What the director tells apart of the battle's state.
enum class FaseBatalla { presentacion, jugando, pausa, otra };

// What the director reads and calls of the battle it feeds.
class Campo {
public:
    virtual ~Campo() = default;
    virtual FaseBatalla fase() const = 0;
    virtual double& tiempoAnterior() = 0;
    virtual double& tiempoActual() = 0;
    virtual std::vector<engine::TimerHandle>& timersVirus() = 0;
    virtual double vidaBaseVirus() const = 0;
    virtual double vidaInicialBaseVirus() const = 0;
    virtual void agregarNuevoVirus(int carril, int tipo) = 0;
    virtual int random(int lo, int hi, double p) = 0;
};

// The spawn director: decides frame by frame when a virus enters, in which lane and of which
// kind, from one level's schedule. One director per opening of a level; nothing of it outlives
// the level. Follow-ups are one-shot timers owned by `dueno` (the level scene) and filed in the
// battle's timersVirus, so that the battle pauses, resumes and cancels them.
class Director {
public:
    Director(const DatosNivel& datos, Campo& campo, engine::Stage& stage,
             const engine::Scope& dueno);

    // One frame; registered on the per-frame event after the battle's own update.
    void listenerNivel();

    const DatosNivel& datos() const { return datos_; }
    double intervalo() const { return intervalo_; }
    double variacionMaxima() const { return variacionMaxima_; }
    std::optional<int> variacion() const { return variacion_; }
    int contadorIntervalos() const { return contadorIntervalos_; }
    int etapa() const { return etapa_; }
    bool modoJefe() const { return modoJefe_; }

private:
    void sortearVariacion();
    void tick();
    void chequeoDeEtapa();
    void hacer(const Acciones& acciones);
    void hacer(const Paso& paso);
    void spawnOrdinario();
    int carril(int fijo);
    int tipo(const Tipo& t);
    void seguimiento(double retardoMs, int carrilFijo, Tipo t);

    const DatosNivel& datos_;
    Campo& campo_;
    engine::Stage& stage_;
    const engine::Scope& dueno_;
    double intervalo_;
    double variacionMaxima_;
    std::optional<int> variacion_;
    int contadorIntervalos_ = 0;
    int etapa_ = 0;
    bool modoJefe_ = false;
};

} // namespace quenbrill::niveles
