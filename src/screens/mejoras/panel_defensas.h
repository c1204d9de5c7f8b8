#pragma once

#include "engine/display.h"
#include "engine/widgets.h"
#include "shell/habilidad.h"

#include <array>

namespace quenbrill {

class EscenaMejoras;
struct TipoUnidad;

// The walking preview's sheet of a defender kind: its own frames and pace.
struct HojaVista {
    engine::SheetPtr sheet;
    float ancho = 0, alto = 0; // one frame
    int cuadrosCaminar = 1;
    double ms = 500; // one pass of the walk
    float anchoSombra = 78;
};

// The upgrades screen's defender grid, the panel of the chosen kind in the bottom bar (its
// values, the unlock or upgrade button with the price, the skill slot) and the walking preview.
class PanelDefensas {
public:
    explicit PanelDefensas(EscenaMejoras& escena);

    static HojaVista hojaVista(int n);

    // Builds the icons of the kinds on offer: bought ones with their skill badge and level.
    void cargarDefensas();
    // Chooses kind n: marks its icon, shows its panel and its preview.
    void modoEdicion(int n);
    // Refreshes the panel for the chosen kind (its skill picture is made anew).
    void editarTextos();
    // Lets go of the chosen kind: the base-upgrade panel takes the bar.
    void soltar();
    // Redraws kind n's skill badge on the grid.
    void redibujarInsignia(int n, Habilidad habilidad);
    void ocultarMarcaNueva();
    // The skill window covers the grid and the slot while it stands.
    void setTocable(bool tocable);

    void desbloquearDefensa();
    void mejorarDefensa();

    int elegida() const { return elegida_; }
    TipoUnidad* seleccionado() const;
    const engine::GroupPtr& icono(int n) const {
        return iconos_.at(static_cast<std::size_t>(n - 1)).grupo;
    }
    const engine::ImagePtr& imgHabilidad() const { return imgHabilidad_; }
    const engine::GroupPtr& panel() const { return panel_; }
    const engine::SpritePtr& vista() const { return vista_; }
    const engine::ButtonPtr& botonMejorar() const { return botonMejorar_; }
    const engine::ButtonPtr& botonDesbloquear() const { return botonDesbloquear_; }
    const engine::TextPtr& marcaNueva() const { return marcaNueva_; }

private:
    struct Icono {
        engine::GroupPtr grupo;
        engine::ImagePtr imagen;
        engine::ImagePtr insignia;
        engine::TextPtr nivel;
        engine::ShapePtr marca;
    };
    void construirIcono(int n);
    void vestirIcono(int n, bool aparecer);
    void marcar(int n, bool marcado);
    void crearTextos();
    void animaDefensa(int n);
    bool comprada(int n) const;

    EscenaMejoras& escena_;
    std::array<Icono, 10> iconos_{};
    int elegida_ = 0;
    bool tocable_ = true;
    engine::GroupPtr panel_;
    engine::TextPtr txtNivel_, txtVida_, txtAtaque_, txtCosto_;
    engine::ButtonPtr botonMejorar_, botonDesbloquear_;
    engine::GroupPtr slot_;
    engine::ImagePtr imgHabilidad_;
    engine::TextPtr marcaNueva_;
    engine::GroupPtr grupoVista_;
    engine::SpritePtr vista_;
};

} // namespace quenbrill
