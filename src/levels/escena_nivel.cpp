/*
 * Plays one level of the schedule table as a scene. create copies the level's row into the Modulo
 * that the level scenes share, enter starts the battle and pairs it with a new Director, and from
 * then on the frame listener drives the director, which sees the battle only through CampoModulo.
 * Spawns come back the same way and pass through M, so none gets through after destroy.
 */
#include "levels/escena_nivel.h"

#include "battle/modulo.h"
#include "shell/shell.h"

namespace quenbrill {

// The battle as the director sees it.
class EscenaNivel::CampoModulo : public niveles::Campo {
public:
    explicit CampoModulo(EscenaNivel& escena) : escena_(escena), m_(escena.modulo_) {}

    niveles::FaseBatalla fase() const override {
        switch (m_.estado) {
        case EstadoBatalla::presentacion:
            return niveles::FaseBatalla::presentacion;
        case EstadoBatalla::jugando:
            return niveles::FaseBatalla::jugando;
        case EstadoBatalla::pausa:
            return niveles::FaseBatalla::pausa;
        // In any other state the director's clock keeps running and redrawing its jitter, but no
        // tick spawns anything.
        default:
            return niveles::FaseBatalla::otra;
        }
    }
    // References, because the director writes both times as well as reading them.
    double& tiempoAnterior() override { return m_.tiempoAnterior; }
    double& tiempoActual() override { return m_.tiempoActual; }
    std::vector<engine::TimerHandle>& timersVirus() override { return m_.timersVirus; }
    double vidaBaseVirus() const override { return m_.baseVirus ? m_.baseVirus->vida : 0; }
    double vidaInicialBaseVirus() const override {
        return m_.baseVirus ? m_.baseVirus->vidaInicial : 0;
    }
    void agregarNuevoVirus(int carril, int tipo) override {
        if (escena_.M != nullptr) {
            escena_.M->agregarNuevoVirus(carril, tipo);
        }
    }
    int random(int lo, int hi, double p) override { return m_.random(lo, hi, p); }

private:
    EscenaNivel& escena_;
    Modulo& m_;
};

EscenaNivel::EscenaNivel(Shell& shell, Modulo& modulo, const niveles::DatosNivel& datos)
    : shell_(shell), modulo_(modulo), datos_(datos) {}

// Defined here, where CampoModulo is complete, since campo_ must be able to delete it.
EscenaNivel::~EscenaNivel() = default;

void EscenaNivel::create(const engine::SceneParams&) {
    M = &modulo_;
    modulo_.dgSuper = viewPtr();
    modulo_.tiempoAnterior = shell_.stage.now();
    modulo_.tiempoActual = shell_.stage.now();
    modulo_.nivel = datos_.nivel;
    modulo_.mundo = datos_.mundo;
    shell_.global.mundo = datos_.mundo;
    modulo_.ganoValorSoldados = datos_.ganoValorSoldados;
    modulo_.ganoValorVida = datos_.ganoValorVida;
    modulo_.bono = datos_.bono;
    modulo_.nuevaHabilidad = datos_.nuevaHabilidad;
    modulo_.nuevaUnidad = datos_.nuevaUnidad;
    // Both start equal because the stages compare the life left with a fraction of the initial
    // life.
    modulo_.claseBaseVirus.vida = datos_.vidaBase;
    modulo_.claseBaseVirus.vidaInicial = datos_.vidaBase;
    modulo_.logo = shell_.mensajeCargando(view());
    modulo_.prepararBatalla(datos_.tipos);
}

void EscenaNivel::enter() {
    modulo_.cargaClases(datos_.tipos);
    modulo_.inicializar();
    // Every opening starts the schedule afresh from the level's row, retries included.
    campo_ = std::make_unique<CampoModulo>(*this);
    // The director keeps a reference to *campo_, so the adapter has to exist first.
    director_ = std::make_unique<niveles::Director>(datos_, *campo_, shell_.stage, *this);
    // Registered after the battle's own update, so the battle moves first in every frame.
    listenerNivel_ = shell_.stage.onFrame(*this, [this] { director_->listenerNivel(); });
}

void EscenaNivel::exit() {
    modulo_.quitarListeners();
    modulo_.destruir();
    listenerNivel_.remove();
}

void EscenaNivel::destroy() {
    M = nullptr;
}

// The factories hold references to shell and modulo and a pointer to the row, so all three must
// outlive their use by escenas.
void registrarNiveles(engine::Scenes& escenas, Shell& shell, Modulo& modulo) {
    for (const auto* datos : niveles::todosLosNiveles()) {
        escenas.add(datos->escena(), [&shell, &modulo, datos] {
            return std::make_unique<EscenaNivel>(shell, modulo, *datos);
        });
    }
}

} // namespace quenbrill
