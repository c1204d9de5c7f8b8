/*
 * Builds the upgrades screen layer by layer and then serves as the hub through which the defender
 * panel, the base-upgrade panel and the skill window reach one another. A purchase starts in a
 * panel and passes through `comprar`, which changes the progress and balance in memory, has both
 * written, and only then calls back into the panel to redraw. `create` leaves touch and arrows
 * off, `enter` switches them on, `exit` saves, and `destroy` releases the parts and empties the
 * shared back-key flags. The panels keep a reference to the scene, so they must not outlive it.
 */
#include "screens/mejoras/escena_mejoras.h"

#include "battle/modulo.h"
#include "battle/unidad.h"
#include "screens/comunes.h"
#include "screens/mejoras/panel_base.h"
#include "screens/mejoras/panel_defensas.h"
#include "screens/mejoras/ventana_habilidades.h"
#include "shell/shell.h"

#include <algorithm>

namespace quenbrill {

namespace {

constexpr float altoBarra = 75;
// The balance stands on one line at the bar's right end, after the defender panel's last
// separator: icon, label, and the value after the label.
constexpr float anchoBalance = 151;
// Gap left free between the widest balance value and the screen's edge; `anchoValor` subtracts it.
constexpr float margenDerecho = 4;

// The description popup, from its frame's centre: the frame is 250 high, its upper window's floor
// lies at `pisoFoto`, and the close button's top at 107.
constexpr float pisoFoto = -28;
constexpr float yLineaTipo = -10;
constexpr float anchoDescripcion = 176;
constexpr float altoDescripcion = 230;
constexpr float arribaDescripcion = 5;
constexpr float abajoDescripcion = 104;

} // namespace

// Stores just the two references. The panels, layers and buttons stay null until `create`, so the
// accessors that dereference them are valid only after it has run.
EscenaMejoras::EscenaMejoras(Shell& shell, Modulo& modulo) : shell(shell), modulo(modulo) {}

// Defined here because the header merely forward-declares the three parts, and deleting through
// `unique_ptr` needs their complete types.
EscenaMejoras::~EscenaMejoras() = default;

// Derived from the visible bottom rather than a fixed height: with a bottom of 320 the centre is
// 320 - 37.5 = 282.5. Both panels place their texts and buttons from this value.
float EscenaMejoras::centroBarra() const {
    return shell.stage.screen().bottom() - altoBarra / 2;
}

void EscenaMejoras::create(const engine::SceneParams& parametros) {
    auto& stage = shell.stage;
    auto& vista = view();
    auto& banderas = shell.banderas;

    // Stem cells of a level left through the pause menu were never saved: they are dropped here.
    shell.cargarCMGlobal();
    shell.ocultarPublicidad();

    // The route is kept in the shared flags, not in the scene: `irAnterior`, `irSiguiente` and
    // `enter` read it back from there.
    banderas.escenaAnterior = parametros.get("anterior");
    banderas.estadoBack = banderas.escenaAnterior;
    banderas.escenaSiguiente = parametros.get("siguiente");
    vinoDeModulo_ = parametros.flag("vinoDeModulo");

    // The kinds are refreshed from the saved progress before the panels are built, because the
    // icons print `tipo->nivel`. A kind that the module does not have is passed over.
    for (int n = 1; n <= 10; ++n) {
        if (auto* tipo = modulo.tipoDefensa(n)) {
            tipo->asignaHabilidad(shell.global, shell.estatico);
        }
    }

    fondoMenus(stage, vista);
    // Later groups lie in front of earlier ones, so the order of these five lines is the drawing
    // order: dialogs must come last to cover the arrows and the title, which share `capaFlechas_`.
    capaGrid_ = stage.display.newGroup(&vista);
    capaBarra_ = stage.display.newGroup(&vista);
    capaPaneles_ = stage.display.newGroup(&vista);
    capaFlechas_ = stage.display.newGroup(&vista);
    capaDialogos_ = stage.display.newGroup(&vista);

    construirBarra();
    defensas_ = std::make_unique<PanelDefensas>(*this);
    defensas_->cargarDefensas();
    base_ = std::make_unique<PanelBase>(*this);
    base_->construir();

    btnAnterior_ = flechaAtras(stage, *capaFlechas_, [this] { irAnterior(); });
    btnSiguiente_ = flechaAdelante(stage, *capaFlechas_, [this] { irSiguiente(); });
    // Both arrows stay off until `enter`, so the screen cannot be left while it is still being
    // brought in.
    btnAnterior_->setEnabled(false);
    btnSiguiente_->setEnabled(false);
    // Without a next scene there is nowhere to go forward to, so the arrow is hidden; the button
    // still exists, and other methods may switch it without a null test.
    btnSiguiente_->isVisible = !banderas.escenaSiguiente.empty();

    engine::TextOptions titulo;
    titulo.text = shell.textoMulti("Mejoras");
    titulo.x = stage.screen().centerX();
    titulo.y = alturaEncabezado(stage);
    titulo.font = shell.fuenteTitulos();
    titulo.fontSize = 28;
    auto textoTitulo = stage.display.newEmbossedText(capaFlechas_.get(), titulo);
    ajustarAncho(*textoTitulo, stage.screen().actualWidth - 200);

    ventana_ = std::make_unique<VentanaHabilidades>(*this);
    ventana_->construir();

    if (shell.global.primeraVez) {
        mostrarDescripcion(1);
        // Cleared before the save so that the written progress already holds false.
        // `!guardarTodo()` then leaves false after a success and puts true back after a failure.
        shell.global.primeraVez = false;
        // Not saved, the first visit comes again.
        shell.global.primeraVez = !guardarTodo();
    }
    // Paired with `activaTouch` in `enter`.
    shell.desactivaTouch();
}

void EscenaMejoras::construirBarra() {
    auto& stage = shell.stage;
    const auto& screen = stage.screen();
    const float cy = centroBarra();
    auto barra =
        stage.display.newImageRect(capaBarra_.get(), "images/fondoBarraInf.png", 600, altoBarra);
    barra->x = screen.centerX();
    barra->y = cy;

    // The balance keeps the bar's right end: icon, label and, after the label, the value, whose
    // left edge stays put so that a longer number grows to the right.
    const float izquierda = screen.right() - anchoBalance;
    auto icono =
        stage.display.newImageRect(capaBarra_.get(), "images/celulasMadreGrande.png", 22, 22);
    icono->x = izquierda + 11;
    icono->y = cy;
    auto etiqueta = texto(stage, capaBarra_.get(), shell.textoMulti("txtGanoCelulas"),
                          izquierda + 25, cy, "Ubahn", 12);
    etiqueta->setAnchor(0, 0.5f);
    ajustarAncho(*etiqueta, 72);
    // The value starts after the label's scaled width, so a shortened label brings it closer. With
    // a label 72 wide it starts 25 + 72 + 5 = 102 from the icon's left edge, which leaves 151 -
    // 102 - 4 = 45 for the number.
    valCelulasMadre_ = texto(stage, capaBarra_.get(), std::to_string(shell.celulasMadre.valor),
                             etiqueta->x + etiqueta->width * etiqueta->xScale + 5, cy, "Ubahn", 16);
    valCelulasMadre_->setAnchor(0, 0.5f);
    valCelulasMadre_->name = "valCelulasMadre";
    ajustarAncho(*valCelulasMadre_, anchoValor());
}

// Needs `valCelulasMadre_` to be placed already, since the room is measured from its left edge;
// `construirBarra` therefore calls it only after creating the text.
float EscenaMejoras::anchoValor() const {
    return shell.stage.screen().right() - margenDerecho - valCelulasMadre_->x;
}

void EscenaMejoras::enter() {
    ventana_->alEntrar();
    shell.banderas.estadoEspera = false;
    shell.sfx.play(Pista::musica0);
    btnAnterior_->setEnabled(true);
    btnSiguiente_->setEnabled(true);
    if (vinoDeModulo_ && shell.banderas.escenaAnterior != "escenaHome") {
        // The timer belongs to `alcance_`, which `destroy` clears, so its callback cannot run on a
        // scene that is gone.
        shell.stage.timer(alcance_, 100, 1,
                          [this] { shell.mostrarPublicidad(TipoPublicidad::fullProbabilidad); });
    }
    shell.activaTouch();
    shell.mostrarPublicidad(TipoPublicidad::bannerArriba);
}

// A failed save does not hold the player here: the notice is given and the exit goes on.
void EscenaMejoras::exit() {
    if (!guardarTodo()) {
        shell.avisarNoGuardado();
    }
    shell.ocultarPublicidad();
}

void EscenaMejoras::destroy() {
    // Timers go first, because a pending callback uses this scene.
    alcance_.clear();
    // An overlay of this screen can no longer be closed by the back key once the screen is gone.
    auto& banderas = shell.banderas;
    banderas.estadoMostrandoMensaje = false;
    banderas.estadoMostrandoMensajeCM = false;
    banderas.estadoSeleccionarHabilidades = false;
    banderas.estadoMostrandoDescripcion = false;
    banderas.cerrarMensaje = nullptr;
    banderas.cerrarMensajeCM = nullptr;
    banderas.cerrarVentanaSeleccion = nullptr;
    banderas.cerrarDescripcion = nullptr;
    // From here on `actualizarCM` finds no window and returns false instead of touching texts that
    // are being released.
    ventana_.reset();
    base_.reset();
    defensas_.reset();
    dialogo_.reset();
    dgDescripcion_.reset();
    valCelulasMadre_.reset();
    btnAnterior_.reset();
    btnSiguiente_.reset();
}

// The flag and the closer given to the dialog are members of the shared `Banderas`; this pair must
// be among those that `destroy` empties. The new dialog takes the place of the previous one in
// `dialogo_`.
void EscenaMejoras::mensaje(const std::string& contenido) {
    OpcionesDialogo opciones;
    opciones.mensaje = contenido;
    opciones.botones.push_back({shell.textoMulti("Aceptar"), [](Dialogo& d) { d.cerrar(); }});
    opciones.bandera = &Banderas::estadoMostrandoMensaje;
    opciones.cerrador = &Banderas::cerrarMensaje;
    dialogo_ = Dialogo::abrir(shell, *capaDialogos_, std::move(opciones));
}

// Uses a flag and closer of its own, so the shortage notice can be told apart from an ordinary
// message.
void EscenaMejoras::mensajeFaltaCM() {
    OpcionesDialogo opciones;
    opciones.mensaje = shell.textoMulti("faltaCM");
    opciones.anchoPanel = 350;
    opciones.botones.push_back({shell.textoMulti("Aceptar"), [](Dialogo& d) { d.cerrar(); }});
    opciones.bandera = &Banderas::estadoMostrandoMensajeCM;
    opciones.cerrador = &Banderas::cerrarMensajeCM;
    dialogo_ = Dialogo::abrir(shell, *capaDialogos_, std::move(opciones));
}

void EscenaMejoras::mostrarDescripcion(int n) {
    auto& stage = shell.stage;
    auto* tipo = modulo.tipoDefensa(n);
    const auto hoja = PanelDefensas::hojaVista(n);

    OpcionesDialogo opciones;
    // The sheet, the kind's pointer and the number are captured by value, so the body does not
    // depend on this call's locals; `stage` refers to the shell's own member.
    opciones.cuerpo = [this, &stage, hoja, tipo, n](engine::Group& g) {
        stage.display.newImageRect(&g, "images/marcoDescripcion.png", 200, 250);
        // The kind stands on the floor of the frame's upper window, the first frame of its walk;
        // the description's box fills the lower part, from its top down, with the attack type on
        // one line just above it.
        auto foto = stage.display.newImage(&g, hoja.sheet, 1);
        foto->name = "descripcion:D" + std::to_string(n);
        // Anchored at the bottom centre, pictures of different heights all stand on the same
        // floor.
        foto->setAnchor(0.5f, 1);
        foto->y = pisoFoto;

        const std::string tipoAtaque = tipo ? std::string(nombreTipoAtaque(tipo->tipoAtaque)) : "";
        auto linea =
            texto(stage, &g, shell.textoMulti("tipo") + ": " + shell.textoMulti(tipoAtaque), 0,
                  yLineaTipo, "LondonBetween", 14, {166, 209, 32, 255});
        linea->name = "tipoDescripcion";
        ajustarAncho(*linea, anchoDescripcion);

        engine::TextOptions cuerpo;
        cuerpo.text = shell.textoMulti("D" + std::to_string(n) + "Descripcion");
        cuerpo.font = "LondonBetween";
        cuerpo.fontSize = 14;
        cuerpo.width = anchoDescripcion;
        cuerpo.align = engine::TextAlign::center;
        auto t = stage.display.newText(&g, cuerpo);
        t->setAnchor(0.5f, 0);
        t->y = arribaDescripcion;
        t->name = "descripcion";
        // Its lines end above the close button on the frame's lower edge.
        const float alto = std::min(altoDescripcion, abajoDescripcion - arribaDescripcion);
        // The limit is min(230, 104 - 5) = 99, so a text 132 high is scaled by 0.75. The top
        // anchor keeps its first line at 5 while the end moves up.
        if (t->height > alto) {
            t->setScale(alto / t->height);
        }
    };
    BotonDialogo cerrar;
    cerrar.alSoltar = [](Dialogo& d) { d.cerrar(); };
    cerrar.imagen = "images/botonCerrarHabilidades.png";
    cerrar.imagenOver = "images/botonCerrarHabilidadesOver.png";
    cerrar.ancho = cerrar.alto = 35;
    cerrar.posicion = engine::Point{0, 125};
    opciones.botones.push_back(std::move(cerrar));
    opciones.bandera = &Banderas::estadoMostrandoDescripcion;
    opciones.cerrador = &Banderas::cerrarDescripcion;
    // Binds the shell itself and not `this`, so closing the popup does not rely on the scene. The
    // banner is asked for again at that moment.
    opciones.alCerrar = [&shell = shell] { shell.mostrarPublicidad(TipoPublicidad::bannerArriba); };
    dialogo_ = Dialogo::abrir(shell, *capaDialogos_, std::move(opciones));
    dgDescripcion_ = dialogo_->grupoPtr();
}

// Needs both balance texts. While either is missing nothing is changed, so the two never show
// different numbers through this method.
bool EscenaMejoras::actualizarCM() {
    if (!valCelulasMadre_ || !ventana_ || !ventana_->textoBalance()) {
        return false;
    }
    const std::string valor = std::to_string(shell.celulasMadre.valor);
    for (auto* t : {valCelulasMadre_.get(), ventana_->textoBalance().get()}) {
        const float anchoMax = t == valCelulasMadre_.get() ? anchoValor() : 120;
        // The scale goes back to 1 before the new text is measured; otherwise a shrink made for a
        // longer number would remain on a shorter one.
        t->setScale(1);
        t->setText(valor);
        ajustarAncho(*t, anchoMax);
    }
    return true;
}

bool EscenaMejoras::guardarTodo() {
    return shell.guardarProgresoYBalance();
}

ResultadoCompra EscenaMejoras::comprar(const PedidoCompra& pedido, const std::string& fueraDeOrden,
                                       const std::function<void()>& alHacerse) {
    if (esCompraDeNivel(pedido.tipo)) {
        shell.sfx.efecto(Sonido::compra);
    }
    // A copy of the whole progress, taken before the rules change it, is what a failed save is
    // undone with. The balance needs no copy, because the failed save itself restores it.
    const Global antes = shell.global;
    const auto resultado =
        quenbrill::comprar(shell.global, shell.celulasMadre, shell.estatico, pedido);
    switch (resultado) {
    case ResultadoCompra::faltaCM:
        mensajeFaltaCM();
        break;
    case ResultadoCompra::fueraDeOrden:
        mensaje(shell.textoMulti(fueraDeOrden));
        break;
    // Nothing was charged, so there is neither message nor redraw.
    case ResultadoCompra::enTope:
    case ResultadoCompra::noGuardada:
        break;
    case ResultadoCompra::hecha:
        // A purchase that cannot be saved is not made: the level and the balance stay as the
        // screen shows them (the balance is back to the one on disk).
        if (!guardarTodo()) {
            shell.global = antes;
            mensaje(shell.textoMulti("compraNoGuardada"));
            return ResultadoCompra::noGuardada;
        }
        // Reached only once the files are written, so the panel's callback always redraws from
        // progress that is on disk.
        actualizarCM();
        if (alHacerse) {
            alHacerse();
        }
        break;
    }
    return resultado;
}

// Covers the arrows and the base upgrades. The defender grid has a separate switch,
// `PanelDefensas::setTocable`.
void EscenaMejoras::activarControles(bool activos) {
    btnAnterior_->setEnabled(activos);
    btnSiguiente_->setEnabled(activos);
    base_->setActivo(activos);
}

// Together with `eligioMejoraBase` this keeps at most one choice across both panels. `soltar` does
// not report back to the scene, so the two cannot call each other in a loop.
void EscenaMejoras::eligioDefensa() {
    base_->soltar();
}

void EscenaMejoras::eligioMejoraBase() {
    defensas_->soltar();
}

// `saliendo_` is shared with `irSiguiente` and is not reset in this class, so the first arrow
// pressed wins and a second tap asks for no further change of scene.
void EscenaMejoras::irAnterior() {
    if (saliendo_) {
        return;
    }
    saliendo_ = true;
    shell.sfx.efecto(Sonido::clickBack);
    btnAnterior_->setEnabled(false);
    btnSiguiente_->setEnabled(false);
    shell.cambiarEscena(shell.banderas.escenaAnterior);
}

void EscenaMejoras::irSiguiente() {
    if (saliendo_) {
        return;
    }
    saliendo_ = true;
    shell.sfx.efecto(Sonido::clickBack);
    btnAnterior_->setEnabled(false);
    btnSiguiente_->setEnabled(false);
    shell.desactivaTouch();
    // A copy, so the analytics event names the requested scene even if the shared flag changes
    // during the change of screen.
    const std::string siguiente = shell.banderas.escenaSiguiente;
    shell.cambiarEscena(siguiente, engine::Transition::fade);
    try {
        shell.analitica.evento("Jugar nivel", engine::Json{{"escenaSiguiente", siguiente}});
    } catch (...) {
        // The change of screen was asked for already; a failing analytics call changes nothing.
    }
}

} // namespace quenbrill
