#pragma once

#include "engine/display.h"
#include "engine/widgets.h"
#include "shell/habilidad.h"

#include <vector>

namespace quenbrill {

class EscenaMejoras;

// The skill window of the upgrades screen: a modal list of the skills on offer, each bought in
// order, raised level by level and assigned for free to the chosen defender kind. It is built
// once per visit, hidden, and only slid in and out afterwards.
class VentanaHabilidades {
public:
    struct Fila {
        Habilidad nombre = Habilidad::ninguna;
        int lugar = 11;
        engine::GroupPtr grupo;
        engine::ImagePtr icono, b, bOver, locked;
        engine::GroupPtr dgNivel;
        engine::TextPtr valor, nivelText, costoText, descripcion;
        std::vector<engine::ImagePtr> imgNivel, imgNivelVacio;
        engine::ButtonPtr btnMejoraHabilidades, btnDesbloqueaHabilidad;
    };

    explicit VentanaHabilidades(EscenaMejoras& escena);

    void construir();
    // The screen is entered: the window counts as closed.
    void alEntrar() { seleccionandoHabilidad_ = false; }

    void modoSeleccionarHabilidad();
    void desbloqueaHabilidad(int lugar);
    void mejoraHabilidad(int lugar);
    void asignarHabilidad(int lugar);
    void cerrarVentanaSeleccion();

    bool seleccionando() const { return seleccionandoHabilidad_; }
    const engine::TextPtr& textoBalance() const { return valCelulasMadreH_; }
    const std::vector<Fila>& filas() const { return filasHabilidades_; }
    const engine::GroupPtr& grupo() const { return grupoModoSeleccion_; }
    const engine::ButtonPtr& botonCerrar() const { return botonSeleccionarCerrar_; }
    const engine::ScrollViewPtr& lista() const { return lista_; }
    // The row of a place 1 to 11; null when the list does not show it.
    const Fila* fila(int lugar) const;

private:
    void construirFila(int lugar, float y);
    void pintarFila(Fila& fila);
    Fila* filaDe(int lugar);

    EscenaMejoras& escena_;
    engine::GroupPtr grupoModoSeleccion_;
    engine::ScrollViewPtr lista_;
    engine::TextPtr valCelulasMadreH_;
    engine::ButtonPtr botonSeleccionarCerrar_;
    std::vector<Fila> filasHabilidades_;
    bool seleccionandoHabilidad_ = false;
    bool asignando_ = false;
};

} // namespace quenbrill
