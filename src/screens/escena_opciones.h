/*
 * Declares the options screen, which keeps handles to the widgets that change after create: ticks,
 * labels, language frame and erase button. The public switch methods are the same ones the touch
 * handlers call, so a direct call has the full effect of a touch.
 */
#pragma once

#include "battle/mensaje_tutorial.h"
#include "engine/scenes.h"
#include "engine/widgets.h"

#include <memory>

namespace quenbrill {

class Shell;
class Modulo;

// The options screen: music and effects switches, the language flags and erasing all progress
// after a confirmation. Every change takes effect and is saved at once.
class EscenaOpciones : public engine::Scene {
public:
    EscenaOpciones(Shell& shell, Modulo& modulo);

    void create(const engine::SceneParams& parametros) override;
    void enter() override;
    void destroy() override;

    // These four methods use widgets or the shell directly, so call them only once create has run.
    void switchMusica();
    void switchFx();
    void switchIdioma(const std::string& idioma);
    void quiereBorrarProgreso();

    const engine::GroupPtr& bandaMusica() const { return bandaMusica_; }
    const engine::GroupPtr& bandaFx() const { return bandaFx_; }
    // "es" gives the Spanish flag and any other string the English one; an unknown language is not
    // reported.
    const engine::ImagePtr& bandera(const std::string& idioma) const {
        return idioma == "es" ? espana_ : britain_;
    }
    const engine::ButtonPtr& botonBorrar() const { return botonBorrar_; }
    const std::shared_ptr<Dialogo>& confirmacion() const { return confirmacion_; }

private:
    engine::GroupPtr crearSwitch(float x, float y, bool encendido, engine::ImagePtr& paloma,
                                 engine::TextPtr& etiqueta);
    void actualizaTextos();
    void marcarIdioma();
    void irAtras();

    Shell& shell_;
    Modulo& modulo_;
    engine::GroupPtr bandaMusica_, bandaFx_;
    engine::ImagePtr palomaMusica_, palomaFx_, espana_, britain_;
    engine::TextPtr txtMusica_, txtFx_, txtSonido_, txtLenguaje_;
    engine::ShapePtr marcoIdioma_;
    engine::ButtonPtr botonBorrar_, flecha_;
    // The dialog itself stands in the overlay; destroy drops this handle without closing it.
    std::shared_ptr<Dialogo> confirmacion_;
    // Set by the first irAtras, so later presses are ignored.
    bool saliendo_ = false;
};

} // namespace quenbrill
