#pragma once

#include "engine/scenes.h"
#include "engine/widgets.h"
#include "screens/comunes.h"

#include <array>

namespace quenbrill {

class Shell;
class Modulo;

// Where a touch on the world strip leaves it: the card to centre and the direction remembered.
struct Snap {
    int centrado = 1;
    Direccion direccion = Direccion::ninguna;
};

// The snap when a touch on the strip ends. `recorrido` is the touch's start x minus its end x
// (positive when the finger moved left, towards later cards), `desplazamiento` the strip's offset
// (0 with card 1 centred, -320 per card further on), `margenLateral` the width of one side
// letterbox band (0 on screens no wider than 3:2). A swipe of more than 50 units steps at least
// one card its way, further when the strip was dragged past the next card; a short touch brings
// the strip back to the card it left.
Snap calcularSnap(int centrado, Direccion direccion, float recorrido, float desplazamiento,
                  float margenLateral);

// The world choice: three world cards and one announcing more levels on a strip that snaps to
// one card at a time; a tap on the centred card of an open world opens its level grid.
class EscenaLevels : public engine::Scene {
public:
    static constexpr int cuantasTarjetas = 4;
    static constexpr float anchoTarjeta = 295;
    static constexpr float altoTarjeta = 197;
    static constexpr float pasoTarjetas = 320;

    EscenaLevels(Shell& shell, Modulo& modulo, EstadoMenus& estado);

    void create(const engine::SceneParams& parametros) override;
    void enter() override;
    void destroy() override;

    // Centres card n (1 to 4) over 400 ms; only that card then answers taps.
    void centrarMundo(int n);
    // The snap at the end of a touch on the strip, given the touch's start x minus its end x.
    void listenerScroll(float recorrido);
    int centrado() const { return centrado_; }
    bool abierto(int mundo) const { return abiertos_.at(static_cast<std::size_t>(mundo - 1)); }
    engine::ScrollView& tira() { return *tira_; }

private:
    void construirTarjeta(int n);
    void mostrarNiveles(int mundo);
    void irAMenu();

    Shell& shell_;
    Modulo& modulo_;
    EstadoMenus& estado_;
    int centrado_ = 1;
    std::array<bool, 3> abiertos_{true, false, false};
    engine::ScrollViewPtr tira_;
    std::array<engine::GroupPtr, cuantasTarjetas> tarjetas_;
    std::array<engine::ImagePtr, cuantasTarjetas> puntos_;
    engine::ButtonPtr flecha_;
    bool saliendo_ = false;
};

} // namespace quenbrill
