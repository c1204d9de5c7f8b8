#pragma once

#include "battle/mensaje_tutorial.h"
#include "engine/scenes.h"
#include "engine/widgets.h"
#include "screens/mejoras/compras.h"

#include <functional>
#include <memory>
#include <string>

namespace quenbrill {

class Shell;
class Modulo;
struct TipoUnidad;
class PanelDefensas;
class PanelBase;
class VentanaHabilidades;

// The upgrades screen, which also stands before every level: the player spends stem cells on
// defender kinds and their levels, the three base upgrades and skills, assigns skills, and goes
// on to the level (the forward arrow) or back. This part is the frame: arrows, the balance,
// the dialogs, the description popup, the one purchase procedure and saving. The defender grid
// and panel, the base upgrades and the skill window are parts of their own.
class EscenaMejoras : public engine::Scene {
public:
    EscenaMejoras(Shell& shell, Modulo& modulo);
    ~EscenaMejoras() override;

    void create(const engine::SceneParams& parametros) override;
    void enter() override;
    void exit() override;
    void destroy() override;

    Shell& shell;
    Modulo& modulo;

    // The message dialog with one Accept button, and the stem-cell shortage dialog.
    void mensaje(const std::string& texto);
    void mensajeFaltaCM();
    // The description of defender kind n (1 to 10), from the preview's picture.
    void mostrarDescripcion(int n);
    // Shows the balance in the bottom bar and the skill window; false while either is missing.
    bool actualizarCM();
    // Writes the progress and the balance as one unit; false when they could not be written
    // (the balance in memory is then the one on disk again).
    bool guardarTodo();

    // The one purchase procedure of the screen: a level purchase rings `compra` first; a short
    // balance opens the shortage dialog, an unlock out of order the message `fueraDeOrden`;
    // a purchase made refreshes the balance, runs `alHacerse` (the part refreshes its view) and
    // saves both files. Nothing is charged or saved otherwise.
    ResultadoCompra comprar(const PedidoCompra& pedido, const std::string& fueraDeOrden,
                            const std::function<void()>& alHacerse);

    // The layers the parts draw into, back to front.
    engine::Group& capaGrid() { return *capaGrid_; }
    engine::Group& capaBarra() { return *capaBarra_; }
    engine::Group& capaPaneles() { return *capaPaneles_; }
    engine::Group& capaDialogos() { return *capaDialogos_; }
    // The centre height of the bottom bar.
    float centroBarra() const;
    // The room that the bar's balance value may take, from its left edge to the screen's edge.
    float anchoValor() const;

    // The skill window switches the arrows and the base-upgrade buttons off while it stands.
    void activarControles(bool activos);
    // A kind or a base upgrade was chosen: the other side lets go of its choice.
    void eligioDefensa();
    void eligioMejoraBase();

    PanelDefensas& defensas() { return *defensas_; }
    PanelBase& base() { return *base_; }
    VentanaHabilidades& ventana() { return *ventana_; }
    const engine::ButtonPtr& botonSiguiente() const { return btnSiguiente_; }
    const engine::ButtonPtr& botonAnterior() const { return btnAnterior_; }
    const std::shared_ptr<Dialogo>& dialogo() const { return dialogo_; }
    const engine::GroupPtr& descripcion() const { return dgDescripcion_; }

private:
    void irAnterior();
    void irSiguiente();
    void construirBarra();

    bool vinoDeModulo_ = false;
    engine::GroupPtr capaGrid_, capaBarra_, capaPaneles_, capaFlechas_, capaDialogos_;
    engine::ButtonPtr btnAnterior_, btnSiguiente_;
    engine::TextPtr valCelulasMadre_;
    std::shared_ptr<Dialogo> dialogo_;
    engine::GroupPtr dgDescripcion_;
    engine::Scope alcance_; // owns the screen's timers
    std::unique_ptr<PanelDefensas> defensas_;
    std::unique_ptr<PanelBase> base_;
    std::unique_ptr<VentanaHabilidades> ventana_;
    bool saliendo_ = false;
};

} // namespace quenbrill
