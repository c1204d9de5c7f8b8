/*
 * Builds and runs the window where the chosen defender kind is given a skill and where skills are
 * unlocked and upgraded. construir makes the hidden window and its rows first;
 * modoSeleccionarHabilidad then slides it in and cerrarVentanaSeleccion slides it out. Rows are
 * addressed by their place, from which the skill is read in ordenHabilidades, and pintarFila
 * redraws a row from the shell's global data after a purchase. Assigning changes the global skill
 * table, saves it, updates the kinds and then closes the window. The flags in shell.banderas,
 * together with seleccionandoHabilidad_, asignando_ and the close button's enabled state, keep
 * these steps from overlapping.
 */
#include "screens/mejoras/ventana_habilidades.h"

#include "battle/mensaje_tutorial.h"
#include "battle/modulo.h"
#include "battle/unidad.h"
#include "screens/comunes.h"
#include "screens/mejoras/escena_mejoras.h"
#include "screens/mejoras/intercambio.h"
#include "screens/mejoras/panel_defensas.h"
#include "shell/shell.h"
#include "shell/traducciones.h"

#include <algorithm>

namespace quenbrill {

namespace {

// Serves both as the top level of a skill and as the last place that holds a real skill; place 11
// is the row that takes the skill away.
constexpr int nivelMaximo = 10;
constexpr float anchoLista = 436;
constexpr float altoLista = 240;
constexpr float altoEncabezado = 66;
constexpr float pasoFilas = 50;
// Centred in the list, a row runs from x 29 to 407: 436 / 2 - 378 / 2 = 29. With a height of 44
// and a step of 50, neighbouring rows stand 6 apart.
constexpr float anchoFila = 378;
constexpr float altoFila = 44;
// The window group rests at a vertical offset of 25; it slides in from 300 to it and out to 300.
constexpr float desplazamientoReposo = 25;
constexpr float desplazamientoFuera = 300;
constexpr double tiempoDeslizar = 300;

// Plays a battle sound only once the battle's sounds are loaded.
void efectoSiCargado(Shell& shell, Sonido sonido) {
    if (shell.sfx.sonido(sonido) != 0) {
        shell.sfx.efecto(sonido);
    }
}

engine::TweenProps hacia(float y, float alfa) {
    engine::TweenProps p;
    p.y = y;
    p.alpha = alfa;
    return p;
}

} // namespace

VentanaHabilidades::VentanaHabilidades(EscenaMejoras& escena) : escena_(escena) {}

// Searches by place because the index differs from it once places are left out: with three skills
// on show the rows are 1, 2, 3 and 11, so place 11 sits at index 3. Gives null for a place that
// has no row.
const VentanaHabilidades::Fila* VentanaHabilidades::fila(int lugar) const {
    for (const auto& f : filasHabilidades_) {
        if (f.lugar == lugar) {
            return &f;
        }
    }
    return nullptr;
}

// Shares the search with the const version. The cast is sound because this method is not const, so
// the rows it reaches are not const either.
VentanaHabilidades::Fila* VentanaHabilidades::filaDe(int lugar) {
    return const_cast<Fila*>(fila(lugar));
}

// Must run before the window is opened, since the other methods use the group, the list and the
// close button without checking them. The number of skills on offer is read here, so a later
// change to it does not add rows by itself.
void VentanaHabilidades::construir() {
    auto& shell = escena_.shell;
    auto& stage = shell.stage;
    const auto& screen = stage.screen();
    const float cx = screen.centerX();
    const float cy = screen.centerY();

    grupoModoSeleccion_ = stage.display.newGroup(&escena_.capaDialogos());
    grupoModoSeleccion_->name = "ventanaHabilidades";
    auto* g = grupoModoSeleccion_.get();

    auto dimmer = stage.display.newRect(g, cx, cy, 630, 880);
    dimmer->color = {0, 0, 0, 230};
    // The dark area does nothing with touches and taps but answers true, so that they count as
    // handled and do not go on to the screen behind.
    dimmer->onTouch = [](const engine::TouchEvent&) { return true; };
    dimmer->onTap = [](const engine::TapEvent&) { return true; };

    auto marco = escena_.modulo.obtenerImagen("backMenu", g);
    if (marco) {
        marco->setScale(1.1f);
        marco->x = cx;
        marco->y = cy;
    }

    engine::ScrollViewOptions opciones;
    opciones.left = cx - anchoLista / 2;
    opciones.top = cy - altoLista / 2;
    opciones.width = anchoLista;
    opciones.height = altoLista;
    opciones.horizontalScrollDisabled = true;
    opciones.hideScrollBar = false;
    lista_ = stage.display.newScrollView(g, opciones);
    lista_->name = "listaHabilidades";
    lista_->mask->image = "images/mascaraHabilidades.jpg";
    auto& contenido = lista_->content();

    // The header: the title, and the balance centred under it.
    engine::TextOptions titulo;
    titulo.text = shell.textoMulti("MenuHabilidades");
    titulo.x = anchoLista / 2;
    titulo.y = 20;
    titulo.font = "LondonBetween";
    titulo.fontSize = 26;
    auto textoTitulo = stage.display.newEmbossedText(&contenido, titulo);
    ajustarAncho(*textoTitulo, anchoLista - 80);
    auto etiqueta =
        texto(stage, &contenido, shell.textoMulti("txtGanoCelulas"), 0, 48, "Ubahn", 14);
    etiqueta->setAnchor(0, 0.5f);
    ajustarAncho(*etiqueta, 140);
    valCelulasMadreH_ =
        texto(stage, &contenido, std::to_string(shell.celulasMadre.valor), 0, 48, "Ubahn", 16);
    valCelulasMadreH_->setAnchor(0, 0.5f);
    valCelulasMadreH_->name = "valCelulasMadreH";
    ajustarAncho(*valCelulasMadreH_, 120);
    // Room for a six-digit balance is kept, so the row stays centred as the number grows.
    const float anchoFilaBalance = 25 + 6 + etiqueta->width * etiqueta->xScale + 8 + 60;
    // Both texts are made at x 0 and placed only now, because the row's width depends on the
    // label's width after fitting. A label 140 wide gives 25 + 6 + 140 + 8 + 60 = 239, so the row
    // starts at 218 - 119.5 = 98.5.
    const float x0 = anchoLista / 2 - anchoFilaBalance / 2;
    auto icono = stage.display.newImageRect(&contenido, "images/celulasMadreGrande.png", 25, 25);
    icono->x = x0 + 12.5f;
    icono->y = 48;
    etiqueta->x = x0 + 31;
    valCelulasMadreH_->x = etiqueta->x + etiqueta->width * etiqueta->xScale + 8;

    // The clamp keeps the places within the ten real skills; a count of 0 or less leaves just the
    // row without a skill.
    const int mostradas = std::clamp(shell.global.hastaQueHabilidadDisponible, 0, nivelMaximo);
    // y is the middle of the next row. With two skills on show they stand at 66 + 25 = 91 and 141,
    // and place 11 comes at 191 + 10 = 201.
    float y = altoEncabezado + pasoFilas / 2;
    for (int lugar = 1; lugar <= 11; ++lugar) {
        if (lugar > mostradas && lugar != 11) {
            continue;
        }
        if (lugar == 11) {
            y += 10; // "ninguna" stands a little apart
        }
        construirFila(lugar, y);
        y += pasoFilas;
    }

    engine::ButtonOptions cerrar;
    cerrar.defaultFile = "images/botonCerrarHabilidades.png";
    cerrar.overFile = "images/botonCerrarHabilidadesOver.png";
    cerrar.width = cerrar.height = 35;
    cerrar.onRelease = [this] { cerrarVentanaSeleccion(); };
    botonSeleccionarCerrar_ = stage.display.newButton(g, cerrar);
    botonSeleccionarCerrar_->x = cx + 418.0f / 2 - 10;
    botonSeleccionarCerrar_->y = cy - 275.0f / 2 + 10;
    botonSeleccionarCerrar_->name = "botonSeleccionarCerrar";
    // Stays disabled until the slide in has ended. cerrarVentanaSeleccion also reads this state,
    // so it matters even when closing is not asked for through the button.
    botonSeleccionarCerrar_->setEnabled(false);

    grupoModoSeleccion_->y = desplazamientoReposo;
    grupoModoSeleccion_->alpha = 0;
    grupoModoSeleccion_->isVisible = false;
}

// Takes a place from 1 to 11 and the row's middle; the parts are laid out around y 0 of the row's
// own group. For place 11 the level group, price and buttons stay null, which pintarFila relies
// on.
void VentanaHabilidades::construirFila(int lugar, float y) {
    auto& shell = escena_.shell;
    auto& stage = shell.stage;
    auto& contenido = lista_->content();
    const Habilidad habilidad = ordenHabilidades[static_cast<std::size_t>(lugar - 1)];
    const std::string nombre(nombreHabilidad(habilidad));

    Fila fila;
    fila.nombre = habilidad;
    fila.lugar = lugar;
    fila.grupo = stage.display.newGroup(&contenido);
    fila.grupo->y = y;
    fila.grupo->name = "fila:" + nombre;
    auto* g = fila.grupo.get();
    const float cx = anchoLista / 2;
    const float izquierda = cx - anchoFila / 2;

    // The highlighted back lies under the plain one at the same spot. A row is marked as the
    // current skill by hiding b, which uncovers bOver.
    fila.bOver =
        stage.display.newImageRect(g, "images/backHabilidadItemOver.png", anchoFila, altoFila);
    fila.bOver->x = cx;
    fila.b = stage.display.newImageRect(g, "images/backHabilidadItem.png", anchoFila, altoFila);
    fila.b->x = cx;

    fila.icono = stage.display.newImageRect(g, "images/habilidades/" + nombre + ".png", 40, 40);
    fila.icono->x = izquierda + 26;
    fila.icono->name = "habilidad:" + nombre;
    // Acts as soon as the finger goes down. The handler keeps the place and not the row, because
    // this local Fila is moved into the list at the end of the method.
    fila.icono->onTouch = [this, lugar](const engine::TouchEvent& evento) {
        if (evento.phase == engine::TouchPhase::began) {
            asignarHabilidad(lugar);
        }
        return true;
    };

    engine::TextOptions descripcion;
    descripcion.text = shell.textoMulti(nombre);
    descripcion.font = "LondonBetween";
    descripcion.fontSize = 11;
    descripcion.width = 260;
    fila.descripcion = stage.display.newText(g, descripcion);
    fila.descripcion->setAnchor(0, 0);
    fila.descripcion->x = izquierda + 52;
    fila.descripcion->y = -altoFila / 2 + 2;
    // Two lines at most: a longer wording shrinks rather than running into the value line.
    if (fila.descripcion->height > 25) {
        // The scale follows from the height: a text 40 high is drawn at 25 / 40 = 0.625.
        fila.descripcion->setScale(25 / fila.descripcion->height);
    }
    if (lugar > nivelMaximo) {
        // The row without a skill has no value line: its words stand in the row's middle.
        fila.descripcion->setAnchor(0, 0.5f);
        fila.descripcion->y = 0;
    }

    if (lugar <= nivelMaximo) {
        const float yLinea = altoFila / 2 - 8;
        // Value, level label and level marks share one group, so pintarFila can hide them and the
        // unlock can fade them in as one.
        fila.dgNivel = stage.display.newGroup(g);
        fila.valor = texto(stage, fila.dgNivel.get(), "", izquierda + 52, yLinea, "Ubahn", 10);
        fila.valor->setAnchor(0, 0.5f);
        fila.nivelText = texto(stage, fila.dgNivel.get(), shell.textoMulti("Nv."), izquierda + 150,
                               yLinea, "Ubahn", 10);
        fila.nivelText->setAnchor(0, 0.5f);
        ajustarAncho(*fila.nivelText, 22);
        for (int k = 1; k <= nivelMaximo; ++k) {
            // The marks are 8 apart, from x 209 for level 1 to 281 for level 10. The empty and the
            // full picture share each spot, and pintarFila shows or hides the full one.
            const float x = izquierda + 180 + static_cast<float>(k - 1) * 8;
            auto vacio =
                escena_.modulo.imagenAtlas("nivelHabilidadVacio", 0.2f, 0.2f, fila.dgNivel.get());
            auto lleno =
                escena_.modulo.imagenAtlas("nivelHabilidad", 0.2f, 0.2f, fila.dgNivel.get());
            for (auto* pip : {vacio.get(), lleno.get()}) {
                if (pip) {
                    pip->x = x;
                    pip->y = yLinea;
                }
            }
            // A picture that could not be had is stored as null as well, so that index k - 1 still
            // stands for level k.
            fila.imgNivelVacio.push_back(vacio);
            fila.imgNivel.push_back(lleno);
        }
        // Belongs to the row and not to dgNivel: a locked skill has that group at alpha 0 but must
        // still show its unlock price.
        fila.costoText = texto(stage, g, "", izquierda + anchoFila - 44, yLinea, "Ubahn", 10);
        fila.costoText->setAnchor(1, 0.5f);

        const std::string& idioma = shell.idioma();
        engine::ButtonOptions mejorar;
        mejorar.defaultFile = "images/mejorarHabilidades-" + idioma + ".png";
        mejorar.overFile = "images/mejorarHabilidades-" + idioma + "Over.png";
        mejorar.width = mejorar.height = 35;
        mejorar.onRelease = [this, lugar] { mejoraHabilidad(lugar); };
        fila.btnMejoraHabilidades = stage.display.newButton(g, mejorar);
        fila.btnMejoraHabilidades->x = izquierda + anchoFila - 22;
        fila.btnMejoraHabilidades->name = "mejorar:" + nombre;
        // A locked place gets both buttons at the same x. pintarFila keeps the upgrade button
        // hidden until the skill is bought, so it is already in place when the unlock button goes.
        if (lugar > shell.global.hastaQueHabilidadDesbloqueada) {
            engine::ButtonOptions desbloquear = mejorar;
            desbloquear.defaultFile = "images/desbloquearHabilidad.png";
            desbloquear.overFile = "images/desbloquearHabilidadOver.png";
            desbloquear.onRelease = [this, lugar] { desbloqueaHabilidad(lugar); };
            fila.btnDesbloqueaHabilidad = stage.display.newButton(g, desbloquear);
            fila.btnDesbloqueaHabilidad->x = fila.btnMejoraHabilidades->x;
            fila.btnDesbloqueaHabilidad->name = "desbloquear:" + nombre;
            fila.locked = stage.display.newImageRect(g, "images/habilidades/candado.png", 40, 40);
            fila.locked->x = fila.icono->x;
        }
    }
    // The row is stored before it is painted; the local one is moved from here and must not be
    // used afterwards.
    filasHabilidades_.push_back(std::move(fila));
    pintarFila(filasHabilidades_.back());
}

// Brings a row in line with the global data. It changes nothing there, so it can be called again
// after each purchase.
void VentanaHabilidades::pintarFila(Fila& fila) {
    if (fila.lugar > nivelMaximo) {
        return;
    }
    auto& shell = escena_.shell;
    const bool comprada = fila.lugar <= shell.global.hastaQueHabilidadDesbloqueada;
    const auto& dato = shell.estatico.habilidad(fila.nombre);
    // A stored level outside 1 to 10 is drawn as the nearest end, so a skill still at level 0
    // shows the value of level 1.
    const int nivel = std::clamp(shell.global.datosHabilidades[fila.nombre].nivel, 1, nivelMaximo);

    fila.icono->isVisible = comprada;
    fila.dgNivel->alpha = comprada ? 1.0f : 0.0f;
    fila.valor->setText(shell.textoMulti("Valor") + ": " + textoNumero(dato.valorEn(nivel)) +
                        dato.valorSufijo);
    ajustarAncho(*fila.valor, 92);
    for (int k = 1; k <= nivelMaximo; ++k) {
        if (auto& pip = fila.imgNivel[static_cast<std::size_t>(k - 1)]) {
            pip->isVisible = k <= nivel;
        }
    }
    const bool enTope = comprada && nivel >= nivelMaximo;
    // With skills unlocked up to place 4, row 4 shows the cost at its present level and row 5 the
    // cost of unlocking. At the top level the price and the upgrade button are both hidden.
    const long long precio = comprada ? dato.costoEn(nivel) : dato.costoDesbloquear;
    // The scale is put back first, so that the fitting done for an earlier price does not carry
    // over to the new text.
    fila.costoText->setScale(1);
    fila.costoText->setText(shell.textoMulti("Costo") + ": " + std::to_string(precio));
    ajustarAncho(*fila.costoText, 80);
    fila.costoText->isVisible = !enTope;
    fila.btnMejoraHabilidades->isVisible = comprada && !enTope;
    fila.btnMejoraHabilidades->setEnabled(comprada && !enTope);
}

// Opens the window for the chosen kind. A call while it is open or still sliding out does nothing,
// because seleccionandoHabilidad_ is cleared only when the closing slide ends.
void VentanaHabilidades::modoSeleccionarHabilidad() {
    if (seleccionandoHabilidad_) {
        return;
    }
    auto& shell = escena_.shell;
    auto* seleccionado = escena_.defensas().seleccionado();
    seleccionandoHabilidad_ = true;
    shell.banderas.estadoEspera = true;
    efectoSiCargado(shell, Sonido::die);
    if (shell.global.nuevaHabilidad) {
        escena_.defensas().ocultarMarcaNueva();
        shell.global.nuevaHabilidad = false;
    }
    escena_.activarControles(false);
    escena_.defensas().setTocable(false);
    lista_->scrollToPosition(0, 0, 0);
    const int n = escena_.defensas().elegida();
    // The saved table decides for a chosen kind; with none chosen the selected unit's own skill is
    // used, and failing that ninguna.
    const Habilidad actual = n != 0 ? shell.global.habilidad(n)
                                    : (seleccionado ? seleccionado->habilidad : Habilidad::ninguna);
    for (auto& f : filasHabilidades_) {
        f.b->isVisible = f.nombre != actual;
    }
    grupoModoSeleccion_->isVisible = true;
    grupoModoSeleccion_->y = desplazamientoFuera;
    grupoModoSeleccion_->alpha = 0;
    engine::TweenOptions opciones;
    opciones.easing = engine::Easing::outExpo;
    // Choosing a skill and closing both become possible only here, once the window stands still.
    // The wait is not simply ended: it takes the value of coberturaLevantada(), so a raised cover
    // keeps it on.
    opciones.onComplete = [this] {
        auto& banderas = escena_.shell.banderas;
        banderas.estadoSeleccionarHabilidades = true;
        botonSeleccionarCerrar_->setEnabled(true);
        banderas.estadoEspera = escena_.shell.coberturaLevantada();
    };
    // Lets other code close the window through the shell's flags. The function holds this, so it
    // may be called only while the window object lives.
    shell.banderas.cerrarVentanaSeleccion = [this] { cerrarVentanaSeleccion(); };
    shell.stage.tween(grupoModoSeleccion_, tiempoDeslizar, hacia(desplazamientoReposo, 1),
                      opciones);
}

// Reached from the close button, the shell's flag function and the timer after an assignment. The
// button is disabled as soon as closing starts, so a second call during the slide returns at once.
void VentanaHabilidades::cerrarVentanaSeleccion() {
    auto& shell = escena_.shell;
    if (!seleccionandoHabilidad_ || !botonSeleccionarCerrar_->isEnabled()) {
        return;
    }
    shell.banderas.estadoEspera = true;
    shell.sfx.efecto(Sonido::clickGui);
    shell.banderas.estadoSeleccionarHabilidades = false;
    botonSeleccionarCerrar_->setEnabled(false);
    engine::TweenOptions opciones;
    opciones.easing = engine::Easing::outExpo;
    // The screen's controls and the grid come back only when the window is gone. Clearing
    // asignando_ here allows one assignment per opening.
    opciones.onComplete = [this] {
        auto& shell = escena_.shell;
        grupoModoSeleccion_->y = desplazamientoReposo;
        grupoModoSeleccion_->isVisible = false;
        seleccionandoHabilidad_ = false;
        asignando_ = false;
        shell.banderas.estadoEspera = shell.coberturaLevantada();
        escena_.activarControles(true);
        escena_.defensas().setTocable(true);
    };
    shell.stage.tween(grupoModoSeleccion_, tiempoDeslizar, hacia(desplazamientoFuera, 0), opciones);
}

// Hands the purchase to the scene; the function passed along only brings the row up to date.
void VentanaHabilidades::desbloqueaHabilidad(int lugar) {
    PedidoCompra pedido;
    pedido.tipo = TipoCompra::desbloquearHabilidad;
    pedido.habilidad = ordenHabilidades[static_cast<std::size_t>(lugar - 1)];
    escena_.comprar(pedido, "aunNoHabilidad", [this, lugar] {
        auto* fila = filaDe(lugar);
        if (!fila) {
            return;
        }
        // Order matters below: the fading parts are taken from the row before its pointers are
        // reset, and the row is repainted before the fade in, which needs the final alpha of 1 to
        // run towards from 0.
        auto& stage = escena_.shell.stage;
        // The padlock and the unlock button swell and fade away; the bought row fades in.
        for (engine::NodePtr parte :
             {engine::NodePtr(fila->btnDesbloqueaHabilidad), engine::NodePtr(fila->locked)}) {
            if (parte) {
                // The parts stay on screen while they fade, so their touch handler is dropped at
                // once to prevent a second unlock.
                parte->onTouch = nullptr;
                stage.tween(parte, 300, escalaYAlfa(1.2f, 0)).thenRemove();
            }
        }
        if (fila->btnDesbloqueaHabilidad) {
            fila->btnDesbloqueaHabilidad->setEnabled(false);
        }
        fila->btnDesbloqueaHabilidad.reset();
        fila->locked.reset();
        pintarFila(*fila);
        stage.tweenFrom(fila->dgNivel, 300, soloAlfa(0));
        stage.tweenFrom(fila->icono, 300, soloAlfa(0));
    });
}

void VentanaHabilidades::mejoraHabilidad(int lugar) {
    PedidoCompra pedido;
    pedido.tipo = TipoCompra::nivelHabilidad;
    pedido.habilidad = ordenHabilidades[static_cast<std::size_t>(lugar - 1)];
    escena_.comprar(pedido, "aunNoHabilidad", [this, lugar] {
        if (auto* fila = filaDe(lugar)) {
            pintarFila(*fila);
        }
    });
}

// Gives the skill of a place to the chosen kind. It needs a chosen kind, a row for the place, a
// window that has finished opening and no assignment already under way; otherwise the touch is
// ignored.
void VentanaHabilidades::asignarHabilidad(int lugar) {
    auto& shell = escena_.shell;
    auto& modulo = escena_.modulo;
    auto& panel = escena_.defensas();
    const int s = panel.elegida();
    auto* fila = filaDe(lugar);
    if (s == 0 || !fila || asignando_ || !shell.banderas.estadoSeleccionarHabilidades) {
        return;
    }
    const Habilidad nueva = fila->nombre;
    // A number without a kind counts as not cac, so the pointer is never followed when null.
    auto esCac = [&modulo](int n) {
        const auto* tipo = modulo.tipoDefensa(n);
        return tipo && tipo->tipoAtaque == TipoAtaque::cac;
    };
    // A copy, taken before the call below, which works on the table itself. The kinds are touched
    // only after saving, so putting this copy back is enough to undo the change.
    const auto antes = shell.global.habilidades;
    // The namespace must be written out: inside this method the plain name would find the member
    // function instead.
    const auto asignacion = quenbrill::asignarHabilidad(shell.global.habilidades, s, nueva, esCac);
    if (asignacion.rechazada) {
        escena_.mensaje(shell.textoMulti("soloCAC"));
        return;
    }
    // An assignment that cannot be saved is not made.
    if (!escena_.guardarTodo()) {
        shell.global.habilidades = antes;
        escena_.mensaje(shell.textoMulti("cambioNoGuardado"));
        return;
    }
    // Blocks further choices during the short delay and the slide out; it is set only after
    // saving, so a refused or unsaved choice can be followed by another.
    asignando_ = true;
    efectoSiCargado(shell, Sonido::click);
    // An assignment can touch a second kind. If kind 5 is chosen and otra is 2, both are updated
    // and kind 2's badge is redrawn with dada; an otra of 0 means that no other kind changed.
    for (int n : {s, asignacion.otra}) {
        if (n == 0) {
            continue;
        }
        if (auto* tipo = modulo.tipoDefensa(n)) {
            tipo->habilidad = shell.global.habilidad(n);
            tipo->asignaHabilidad(shell.global, shell.estatico);
        }
    }
    if (asignacion.otra != 0) {
        panel.redibujarInsignia(asignacion.otra, asignacion.dada);
    }
    for (auto& f : filasHabilidades_) {
        f.b->isVisible = f.nombre != nueva;
    }
    auto& stage = shell.stage;
    auto icono = fila->icono;
    engine::TweenProps crece;
    crece.xScale = crece.yScale = 1.5f;
    engine::TweenOptions vuelve;
    // Without this the icon would still be at 1.5 the next time the window opens. The function
    // holds its own pointer to the icon and so does not depend on the row.
    vuelve.onComplete = [icono] { icono->setScale(1); };
    stage.tween(icono, 300, crece, vuelve);

    // The delay lets the icon's growth be seen before the window leaves. s and nueva are captured
    // by value, so the badge drawn is the one for this assignment.
    stage.timer(*grupoModoSeleccion_, 100, 1, [this, s, nueva] {
        cerrarVentanaSeleccion();
        escena_.defensas().editarTextos();
        escena_.defensas().redibujarInsignia(s, nueva);
    });
}

} // namespace quenbrill
