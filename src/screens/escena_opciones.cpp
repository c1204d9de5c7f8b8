/*
 * Lays out the options screen and applies each change as it is made: a touch sets a field in
 * shell_.preferencias, saves it and updates the tick, the language frame or the words. create
 * builds the translated labels empty and fills them at the end through actualizaTextos, which
 * switchIdioma runs again for the new language. Erasing goes through a dialog in the stage's
 * overlay, whose callbacks use the shell and not this screen. The screen to go back to is kept in
 * shell_.banderas.escenaAnterior, written by create and read by irAtras.
 */
#include "screens/escena_opciones.h"

#include "screens/borrado.h"
#include "screens/comunes.h"
#include "shell/shell.h"

#include <iostream>

namespace quenbrill {

namespace {

// The tick and the label of a switch are placed from this width, counted from the panel's centre:
// with 150 the tick box stands at -57 and the label starts at -37.
constexpr float anchoBanda = 150;
constexpr float altoBanda = 30;
constexpr float ySwitches = 72;
constexpr float ySeparador1 = 98;
constexpr float yLenguaje = 116;
// The flags and their names have to move together with the language frame, whose place is written
// as plain numbers in create: centred at 182 and 102 high, it covers 131 to 233, around the flags
// (134 to 206) and the names at 219.
constexpr float yBanderas = 170;
constexpr float yNombres = 219;
constexpr float ySeparador2 = 244;
constexpr float yBorrar = 280;
// Distance of each column from the centre line. Two panels 150 wide, centred 85 to either side,
// leave a gap of 20 between them.
constexpr float separacionColumnas = 85;

void separador(engine::Stage& stage, engine::Group& vista, float y) {
    const float cx = stage.screen().centerX();
    auto l = stage.display.newLine(&vista, cx - 170, y, cx + 170, y);
    l->color = {166, 209, 32, 140};
    l->strokeWidth = 2;
}

} // namespace

EscenaOpciones::EscenaOpciones(Shell& shell, Modulo& modulo) : shell_(shell), modulo_(modulo) {}

// Returns the group of one switch and hands its tick and label back through the last two
// parameters. The label stays empty until actualizaTextos fills it. The panel has to be the
// group's first child, because create hangs the touch handler on child(0).
engine::GroupPtr EscenaOpciones::crearSwitch(float x, float y, bool encendido,
                                             engine::ImagePtr& paloma, engine::TextPtr& etiqueta) {
    auto& stage = shell_.stage;
    auto banda = stage.display.newGroup(&view());
    banda->x = x;
    banda->y = y;
    auto fondo = stage.display.newRoundedRect(banda.get(), 0, 0, anchoBanda, altoBanda, 6);
    fondo->color = {22, 29, 54, 220};
    auto caja = stage.display.newImageRect(banda.get(), "images/checkBox.png", 24, 24);
    caja->x = -anchoBanda / 2 + 18;
    paloma = stage.display.newImageRect(banda.get(), "images/checkBoxPaloma.png", 24, 24);
    paloma->x = caja->x;
    // The tick is made even when the setting is off and only hidden by its alpha, so switchMusica
    // and switchFx can show it later without building anything.
    paloma->alpha = encendido ? 1.0f : 0.0f;
    etiqueta = texto(stage, banda.get(), "", -anchoBanda / 2 + 38, 0, "Ubahn", 15);
    etiqueta->setAnchor(0, 0.5f);
    return banda;
}

void EscenaOpciones::create(const engine::SceneParams& parametros) {
    auto& stage = shell_.stage;
    auto& vista = view();
    const auto& screen = stage.screen();
    const float cx = screen.centerX();
    const std::string fuente = shell_.fuenteTitulos();

    // The parameter is copied to the shared flags because irAtras and enter read the destination
    // from there, after this call has ended.
    shell_.banderas.escenaAnterior = parametros.get("anterior");
    shell_.banderas.estadoBack = shell_.banderas.escenaAnterior;

    fondoMenus(stage, vista);
    flecha_ = flechaAtras(stage, vista, [this] { irAtras(); });

    txtSonido_ = texto(stage, &vista, "", cx, alturaEncabezado(stage), fuente, 24);
    bandaMusica_ = crearSwitch(cx - separacionColumnas, ySwitches, shell_.preferencias.musica,
                               palomaMusica_, txtMusica_);
    bandaMusica_->name = "switchMusica";
    bandaMusica_->child(0)->onTouch = [this](const engine::TouchEvent& evento) {
        // Only the first phase of a touch flips the setting, so one press counts once however long
        // the finger stays; the handler answers true to the other phases as well.
        if (evento.phase == engine::TouchPhase::began) {
            switchMusica();
        }
        return true;
    };
    bandaFx_ =
        crearSwitch(cx + separacionColumnas, ySwitches, shell_.preferencias.fx, palomaFx_, txtFx_);
    bandaFx_->name = "switchFx";
    bandaFx_->child(0)->onTouch = [this](const engine::TouchEvent& evento) {
        if (evento.phase == engine::TouchPhase::began) {
            switchFx();
        }
        return true;
    };

    separador(stage, vista, ySeparador1);
    txtLenguaje_ = texto(stage, &vista, "", cx, yLenguaje, fuente, 20);
    // The highlight frames the flag and its name, clear of the title and the separator.
    marcoIdioma_ = stage.display.newRoundedRect(&vista, 0, 182, 104, 102, 10);
    marcoIdioma_->color = {255, 255, 255, 60};
    marcoIdioma_->strokeColor = {255, 255, 255, 140};
    marcoIdioma_->strokeWidth = 2;
    auto bandera = [&](const std::string& archivo, const std::string& nombre,
                       const std::string& idioma, float x) {
        auto imagen = stage.display.newImageRect(&vista, archivo, 72, 72);
        imagen->x = x;
        imagen->y = yBanderas;
        imagen->name = archivo;
        // The language is captured by copy: the handler runs long after create has returned, when
        // the string this parameter refers to is gone.
        imagen->onTouch = [this, idioma](const engine::TouchEvent& evento) {
            if (evento.phase == engine::TouchPhase::began) {
                switchIdioma(idioma);
            }
            return true;
        };
        texto(stage, &vista, nombre, x, yNombres, "Ubahn", 15);
        return imagen;
    };
    espana_ = bandera("images/spain.png", "Español", "es", cx - separacionColumnas);
    britain_ = bandera("images/britain.png", "English", "en", cx + separacionColumnas);
    // Both flags must exist by now, because the frame was made at x 0 and takes its place from one
    // of them: with cx at 240, 155 for Spanish or 325 for English.
    marcarIdioma();

    separador(stage, vista, ySeparador2);
    engine::ButtonOptions borrar;
    borrar.defaultFile = "images/boton.png";
    borrar.overFile = "images/botonOver.png";
    borrar.width = 180;
    borrar.height = 50;
    borrar.font = "Ubahn";
    borrar.fontSize = 18;
    borrar.onRelease = [this] { quiereBorrarProgreso(); };
    botonBorrar_ = stage.display.newButton(&vista, borrar);
    botonBorrar_->x = cx;
    botonBorrar_->y = yBorrar;
    botonBorrar_->name = "botonBorrarTodo";

    // Comes last because it writes to the four texts and the erase button without checking that
    // they exist.
    actualizaTextos();
}

void EscenaOpciones::enter() {
    shell_.sfx.play(Pista::musica0);
    // create has already set this; setting it again on entry makes it hold whatever was written to
    // the flag in between.
    shell_.banderas.estadoBack = shell_.banderas.escenaAnterior;
    shell_.banderas.estadoEspera = false;
}

void EscenaOpciones::destroy() {
    // The confirmation stands outside the screen and fades out over the next one by itself.
    confirmacion_.reset();
    botonBorrar_.reset();
    flecha_.reset();
}

void EscenaOpciones::actualizaTextos() {
    // The scale returns to 1 before the new words are fitted, so a fit made for the previous
    // language does not carry over to the next one.
    auto poner = [](engine::Text& t, const std::string& s, float anchoMax) {
        t.setScale(1);
        t.setText(s);
        ajustarAncho(t, anchoMax);
    };
    poner(*txtSonido_, shell_.textoMulti("sonido"), 240);
    poner(*txtLenguaje_, shell_.textoMulti("lenguaje"), 300);
    // The label starts at -37 from the panel's centre, so a width of 104 ends at 67, which is 8
    // short of the right edge at 75.
    poner(*txtMusica_, shell_.textoMulti("musica"), anchoBanda - 46);
    poner(*txtFx_, shell_.textoMulti("fx"), anchoBanda - 46);
    botonBorrar_->setLabel(shell_.textoMulti("borrarTodo"));
    if (auto* etiqueta = botonBorrar_->labelText()) {
        // The words stay on the button's flat middle, clear of its rounded ends.
        etiqueta->setScale(1);
        ajustarAncho(*etiqueta, 148);
    }
}

void EscenaOpciones::marcarIdioma() {
    const bool espanol = shell_.preferencias.idioma == "es";
    // Any language other than "es" puts the frame on the English flag, the same rule that
    // bandera() follows.
    marcoIdioma_->x = (espanol ? espana_ : britain_)->x;
}

void EscenaOpciones::switchMusica() {
    auto& preferencias = shell_.preferencias;
    // The setting flips first, so that the branch, the save and the tick below all work from the
    // new value.
    preferencias.musica = !preferencias.musica;
    if (preferencias.musica) {
        shell_.sfx.ponerMusica(Pista::musica0);
    } else {
        shell_.sfx.quitarMusica();
    }
    shell_.guardarPreferencias();
    shell_.sfx.efecto(Sonido::clickGui);
    palomaMusica_->alpha = preferencias.musica ? 1.0f : 0.0f;
}

void EscenaOpciones::switchFx() {
    auto& preferencias = shell_.preferencias;
    preferencias.fx = !preferencias.fx;
    shell_.guardarPreferencias();
    // Asked for after the change: heard when the effects were just switched on.
    shell_.sfx.efecto(Sonido::clickGui);
    palomaFx_->alpha = preferencias.fx ? 1.0f : 0.0f;
}

void EscenaOpciones::switchIdioma(const std::string& idioma) {
    shell_.sfx.efecto(Sonido::clickGui);
    shell_.preferencias.idioma = idioma;
    // The preference and the stage's language are both changed before actualizaTextos asks for the
    // words again; asked for earlier, the labels could still come in the old language.
    shell_.stage.setLanguage(idioma);
    marcarIdioma();
    shell_.guardarPreferencias();
    actualizaTextos();
}

void EscenaOpciones::quiereBorrarProgreso() {
    shell_.sfx.efecto(Sonido::clickGui);
    OpcionesDialogo opciones;
    opciones.mensaje = shell_.textoMulti("seguroBorrar");
    opciones.ajuste = 300;
    opciones.anchoPanel = 350;
    opciones.bandera = &Banderas::estadoMostrandoMensajeBorrar;
    opciones.cerrador = &Banderas::cerrarMensajeBorrarTodo;
    opciones.botones.push_back({shell_.textoMulti("Cancelar"), [](Dialogo& d) { d.cerrar(); }});
    // Captures the shell and not this screen: the dialog lies in the overlay and can outlast the
    // screen, so a captured this could point to a destroyed object.
    opciones.botones.push_back({shell_.textoMulti("Aceptar"), [&shell = shell_](Dialogo& d) {
                                    // Only a successful erase leaves for home. On failure an alert
                                    // is shown and the options screen stays; the dialog closes in
                                    // both cases.
                                    if (borrarTodoElProgreso(shell, std::cerr)) {
                                        shell.cambiarEscena("escenaHome");
                                    } else {
                                        shell.stage.showAlert(shell.textoMulti("noSeBorro"),
                                                              shell.textoMulti("mensajeNoSeBorro"),
                                                              {}, nullptr);
                                    }
                                    d.cerrar();
                                }});
    // In the overlay, outside this screen, so its fade runs on over the change to home.
    confirmacion_ = Dialogo::abrir(shell_, shell_.stage.overlay(), std::move(opciones));
}

void EscenaOpciones::irAtras() {
    // A second press while the change of screen is under way does nothing, so the sound and the
    // change happen once. The flag is not cleared again in this class.
    if (saliendo_) {
        return;
    }
    saliendo_ = true;
    shell_.sfx.efecto(Sonido::clickBack);
    shell_.cambiarEscena(shell_.banderas.escenaAnterior);
}

} // namespace quenbrill
