// The pause menu and the results panels, behind the one face that the battle module calls.

#include "battle/modulo.h"
#include "battle/panels/menu_pausa.h"
#include "battle/panels/resultados.h"

namespace quenbrill {

namespace {

class Paneles : public PanelesBatalla {
public:
    explicit Paneles(Modulo& modulo) : menu_(modulo), resultados_(modulo) {}
    void pausar() override { menu_.pausar(); }
    void reanudar() override { menu_.reanudar(); }
    void cancelaReiniciar() override { menu_.cancelaReiniciar(); }
    void mostrarMensajeGano() override { resultados_.mostrarMensajeGano(); }
    void mostrarMensajePerdio() override { resultados_.mostrarMensajePerdio(); }
    void destruir() override {
        menu_.destruir();
        resultados_.destruir();
    }

private:
    MenuPausa menu_;
    Resultados resultados_;
};

} // namespace

std::unique_ptr<PanelesBatalla> crearPanelesBatalla(Modulo& modulo) {
    return std::make_unique<Paneles>(modulo);
}

} // namespace quenbrill
