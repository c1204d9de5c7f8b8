#pragma once

#include "engine/display.h"
#include "engine/widgets.h"
#include "screens/mejoras/compras.h"

#include <array>

namespace quenbrill {

class EscenaMejoras;

// The three base upgrades (the base's life, the DNA step, the DNA cap): their buttons below the
// defender grid and the panel of the chosen one in the bottom bar.
class PanelBase {
public:
    explicit PanelBase(EscenaMejoras& escena);

    void construir();
    // Chooses upgrade i; nothing while the buttons are switched off or it is chosen already.
    void modoEdicionTresBotones(MejoraBase mejora);
    void mejorarTB();
    // Lets go of the chosen upgrade and hides its panel (a kind was chosen).
    void soltar();
    void setActivo(bool activo) { activo_ = activo; }
    bool activo() const { return activo_; }

    const engine::GroupPtr& boton(MejoraBase mejora) const {
        return botones_.at(static_cast<std::size_t>(mejora)).grupo;
    }
    const engine::GroupPtr& panel() const { return panel_; }
    const engine::ButtonPtr& botonMejorar() const { return botonMejorar_; }
    bool elegida(MejoraBase mejora) const { return elegida_ && *elegida_ == mejora; }

private:
    struct Boton {
        engine::GroupPtr grupo;
        engine::ImagePtr imagen;
        engine::ShapePtr marca;
    };
    void crearTextosTresBotones();
    void editarTextosTresBotones();

    EscenaMejoras& escena_;
    std::array<Boton, 3> botones_{};
    std::optional<MejoraBase> elegida_;
    bool activo_ = true;
    engine::GroupPtr panel_;
    engine::ImagePtr imagenPanel_;
    engine::TextPtr txtDescripcion_, txtNivel_, txtValor_, txtCosto_;
    engine::ButtonPtr botonMejorar_;
};

} // namespace quenbrill
