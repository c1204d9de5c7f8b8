#pragma once

#include "engine/scenes.h"
#include "engine/widgets.h"
#include "screens/tutorial_piezas.h"

#include <map>
#include <vector>

namespace quenbrill {

class Shell;
class Modulo;

// The tutorial: 21 steps over nine pictures of a battle. Each step lays arrows and boxed texts
// over the picture; a tap anywhere moves on, and the tap after the last step goes back.
class EscenaTutorial : public engine::Scene {
public:
    static constexpr int pasos = 21;

    EscenaTutorial(Shell& shell, Modulo& modulo);

    void create(const engine::SceneParams& parametros) override;
    void enter() override;
    void exit() override;
    void destroy() override;

    // A tap anywhere; `real` is false for the first step, shown without a click.
    void listenerTap(bool real = true);

    int paso() const { return paso_; }
    int imagen() const { return imagen_; }
    const engine::TextPtr& contador() const { return contador_; }
    const engine::GroupPtr& capaPaso() const { return capaPaso_; }
    const std::map<int, engine::ImagePtr>& imagenes() const { return imagenes_; }
    const std::vector<Texto>& cajas() const { return cajas_; }
    const std::vector<Flecha>& flechas() const { return flechas_; }

private:
    void cargarSiguienteImagen();
    void mostrarPaso(int n);
    void actualizaContador();
    void terminarTutorial();
    void irAtras();

    Shell& shell_;
    Modulo& modulo_;
    int paso_ = 1;
    int imagen_ = 0;
    std::map<int, engine::ImagePtr> imagenes_;
    engine::GroupPtr capaImagenes_, capaPaso_;
    engine::ShapePtr toques_;
    engine::ImagePtr fondo_;
    engine::TextPtr contador_;
    engine::ButtonPtr btnAnterior_;
    std::vector<Texto> cajas_;
    std::vector<Flecha> flechas_;
    bool saliendo_ = false;
};

} // namespace quenbrill
