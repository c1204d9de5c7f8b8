#pragma once

#include "battle/panels/comun.h"
#include "engine/stage.h"

namespace quenbrill {

class Modulo;

// The win and loss panels: they count the results up row by row, award the level's stars, store
// a won level with its first-win rewards, and lead home, to the world's grid or to a retry.
class Resultados {
public:
    explicit Resultados(Modulo& modulo) : modulo_(modulo) {}

    void mostrarMensajeGano();
    void mostrarMensajePerdio();
    // Stores the win once per battle: stars, unlocks, grants, then both files.
    void guardaValores(bool pasoAntes, bool ganoSegunda, bool ganoTercera);
    void destruir();

    const engine::GroupPtr& panel() const { return panel_; }

private:
    struct Estrella {
        engine::ImagePtr apagada, encendida;
    };
    void volarEstrella(int i, std::function<void()> alTerminar);
    void filaCelulas();
    void filaVida();
    void filaUnidades();
    void terminar();
    void publicidadAlAzar();
    // The alert that the results could not be saved, over the panel that still shows them.
    void irAMenu();
    void reintentar();
    void siguiente();

    Modulo& modulo_;
    engine::Scope alcance_;
    engine::Scope alcancePublicidad_; // never cleared: a pending advert outlives the level
    engine::GroupPtr panel_;
    engine::ButtonPtr botonMenu_, botonOtro_;
    paneles::Fila celulas_, vida_, unidades_;
    std::array<Estrella, 3> estrellas_{};
    engine::GroupPtr bono_;
    engine::ImagePtr insignia_;
    // Read from the level record when the win panel opens, and what this win earned.
    bool pasoAntes_ = false, teniaSegunda_ = false, teniaTercera_ = false;
    bool ganoSegunda_ = false, ganoTercera_ = false;
    long long totalCelulas_ = 0;
    int totalUnidades_ = 0;
};

} // namespace quenbrill
