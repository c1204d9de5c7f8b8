#pragma once

#include "engine/display.h"
#include "engine/widgets.h"
#include "shell/banderas.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The menus' one modal dialog. It lives here, below the screens, because the battle's tutorial
// offer and every menu screen share it.
namespace quenbrill {

class Shell;

// Shrinks a text about its anchor until it is no wider than `anchoMax` (it never grows), so
// that long words, large numbers and the other language stay inside their box.
void ajustarAncho(engine::Text& texto, float anchoMax);

struct BotonDialogo {
    std::string texto;
    // Runs when the button is released; the dialog does not close by itself.
    std::function<void(class Dialogo&)> alSoltar;
    // Another look and place than the usual 150 x 50 button under the message.
    std::string imagen{}, imagenOver{};
    float ancho = 0, alto = 0;
    std::optional<engine::Point> posicion{}; // from the dialog's centre
};

struct OpcionesDialogo {
    std::string mensaje;
    // Above 0 the message is wrapped at this width and the panel is as tall as the message plus
    // 70; otherwise the message is one line on a panel 105 high.
    float ajuste = 0;
    // The panel's width; 0 makes it as wide as the message plus 20.
    float anchoPanel = 0;
    std::vector<BotonDialogo> botones;
    // Draws the dialog's own body (from its centre) in place of the panel and the message.
    std::function<void(engine::Group&)> cuerpo;
    // Runs once the dialog is gone.
    std::function<void()> alCerrar;
    // The dialog's flag, set while it is fully open, and the closer it installs.
    bool Banderas::*bandera = nullptr;
    std::function<void()> Banderas::*cerrador = nullptr;
};

// A dimmer that swallows every touch, a dark rounded panel with the lime edge, a message and up
// to two buttons. It zooms in over 100 ms (the back key waits meanwhile), then its buttons work
// and its flag is set; it fades out over 100 ms when closed.
class Dialogo : public std::enable_shared_from_this<Dialogo> {
public:
    // Opens the dialog in `capa`, centred on the content area, with the sound `mensaje`.
    static std::shared_ptr<Dialogo> abrir(Shell& shell, engine::Group& capa,
                                          OpcionesDialogo opciones);

    // Starts the closing fade; does nothing once closing has begun.
    void cerrar();

    bool abierto() const { return estado_ == Estado::abierto; }
    bool cerrado() const { return estado_ == Estado::cerrado; }
    engine::Group& grupo() { return *grupo_; }
    const engine::GroupPtr& grupoPtr() const { return grupo_; }
    const engine::ShapePtr& panel() const { return panel_; }
    const engine::TextPtr& texto() const { return texto_; }
    const std::vector<engine::ButtonPtr>& botones() const { return botones_; }

    Dialogo(Shell& shell, OpcionesDialogo opciones);

private:
    enum class Estado { abriendo, abierto, cerrando, cerrado };
    void construir(engine::Group& capa);
    void terminar();

    Shell& shell_;
    OpcionesDialogo opciones_;
    Estado estado_ = Estado::abriendo;
    engine::GroupPtr grupo_;
    engine::ShapePtr panel_;
    engine::TextPtr texto_;
    std::vector<engine::ButtonPtr> botones_;
};

} // namespace quenbrill
