/*
 * Shows the defender kinds on offer as a grid and, for the chosen one, an animated preview and a
 * panel with its figures, price and skill slot. A touch runs `modoEdicion`, which moves the mark,
 * creates the panel if needed, fills it and builds the preview. Unlocking and levelling go through
 * the scene's purchase procedure, and their callbacks first refresh the kind from the saved
 * progress and then redraw the icon and panel that read it. `elegida_` holds the chosen kind, with
 * 0 for none, and `tocable_` gates the icons, the skill slot and the preview.
 */
#include "screens/mejoras/panel_defensas.h"

#include "battle/mensaje_tutorial.h"
#include "battle/modulo.h"
#include "battle/unidad.h"
#include "screens/comunes.h"
#include "screens/mejoras/escena_mejoras.h"
#include "screens/mejoras/ventana_habilidades.h"
#include "shell/shell.h"

#include <algorithm>

namespace quenbrill {

namespace {

constexpr float ladoIcono = 55;
constexpr float huecoIcono = 6;
// The grid's two rows, clear of the header above and the base upgrades below.
constexpr float yFila1 = 80;
// 80 + 55 + 6 = 141, the second row's centre.
constexpr float yFila2 = yFila1 + ladoIcono + huecoIcono;
constexpr float altoSombra = 20;
constexpr engine::Color amarillo{255, 255, 0, 255};
constexpr engine::Color gris{80, 80, 80, 255};
constexpr engine::Color blanco{255, 255, 255, 255};
constexpr engine::Color lima{166, 209, 32, 255};

// The defender panel in the bottom bar, from the visible screen's left edge: the texts, the action
// button with its price under it, a separator, the skill slot with the new-skill marker beside
// it, and a separator before the balance.
constexpr float xTextos = 84;
constexpr float anchoTextos = 92;
constexpr float xBoton = 200;
constexpr float xSeparador1 = 234;
constexpr float xSlot = 260;
constexpr float xMarcaNueva = 287;
constexpr float anchoMarcaNueva = 34;
constexpr float xSeparador2 = 325;

// One row for each kind's preview. `cuadros` counts the frames cut from the sheet, of which the
// first `cuadrosCaminar` form the walk, and `ms` is that walk's duration. The frame size also sets
// the preview's place in the bar.
struct FilaVista {
    const char* archivo;
    float ancho, alto;
    int cuadros;
    float anchoHoja, altoHoja;
    int cuadrosCaminar;
    double ms;
    float anchoSombra;
};

// The preview's own sheets and walks.
constexpr FilaVista filasVista[10] = {
    {"images/defensa1s.png", 55, 44, 20, 256, 256, 6, 450, 78},
    {"images/defensa2s.png", 59, 46, 16, 256, 256, 5, 550, 78},
    {"images/defensa3s.png", 91, 73, 15, 512, 256, 5, 440, 78},
    {"images/defensa4s.png", 62, 52, 16, 256, 256, 5, 400, 78},
    {"images/defensa5s.png", 62, 49, 16, 256, 256, 5, 450, 78},
    {"images/defensa6s.png", 62, 49, 16, 256, 256, 6, 500, 78},
    {"images/defensa7s.png", 77, 55, 12, 256, 256, 4, 510, 94},
    {"images/defensa8s.png", 62, 58, 16, 256, 256, 5, 480, 78},
    {"images/defensa9s.png", 72, 55, 23, 512, 256, 8, 550, 98},
    {"images/defensa10s.png", 49, 62, 20, 256, 256, 6, 550, 94},
};

// Kinds 1 to 5 form the first row and 6 to 10 the second.
float xIcono(const engine::ScreenMetrics& screen, int n) {
    // The remainder gives the column, centred on 0: kinds 1 and 6 both get -2 and stand 122 left
    // of the centre, while kinds 3 and 8 stand on it.
    return screen.centerX() + static_cast<float>((n - 1) % 5 - 2) * (ladoIcono + huecoIcono);
}

float yIcono(int n) {
    return n <= 5 ? yFila1 : yFila2;
}

std::string imagenInsignia(Habilidad habilidad) {
    return "images/habilidades/enBotones/" + std::string(nombreHabilidad(habilidad)) + "17.png";
}

std::string imagenHabilidad(Habilidad habilidad) {
    return "images/habilidades/" + std::string(nombreHabilidad(habilidad)) + ".png";
}

} // namespace

// A number outside 1 to 10 falls back to the nearest row instead of reading past the table. The
// scene's description popup uses this too, so both show the same picture.
HojaVista PanelDefensas::hojaVista(int n) {
    const auto& fila = filasVista[std::clamp(n, 1, 10) - 1];
    HojaVista hoja;
    hoja.sheet = engine::makeGridSheet(fila.archivo, fila.ancho, fila.alto, fila.cuadros,
                                       fila.anchoHoja, fila.altoHoja, 1);
    hoja.ancho = fila.ancho;
    hoja.alto = fila.alto;
    hoja.cuadrosCaminar = fila.cuadrosCaminar;
    hoja.ms = fila.ms;
    hoja.anchoSombra = fila.anchoSombra;
    return hoja;
}

PanelDefensas::PanelDefensas(EscenaMejoras& escena) : escena_(escena) {}

// One counter is enough because kinds are unlocked in order: with a counter of 3, kinds 1 to 3 are
// bought and kind 4 is still locked.
bool PanelDefensas::comprada(int n) const {
    return n <= escena_.shell.global.hastaQueDefensaDesbloqueado;
}

// Null when nothing is chosen, and possibly also when the module has no such kind, so callers test
// the result.
TipoUnidad* PanelDefensas::seleccionado() const {
    return elegida_ == 0 ? nullptr : escena_.modulo.tipoDefensa(elegida_);
}

void PanelDefensas::cargarDefensas() {
    auto& stage = escena_.shell.stage;
    const auto& screen = stage.screen();
    // Five icons with six gaps make 5 * 55 + 6 * 6 = 311, and two rows with three gaps make 128.
    const float ancho = 5 * ladoIcono + 6 * huecoIcono;
    const float alto = 2 * ladoIcono + 3 * huecoIcono;
    auto fondo = stage.display.newRoundedRect(&escena_.capaGrid(), screen.centerX(),
                                              (yFila1 + yFila2) / 2, ancho, alto, 8);
    fondo->color = {22, 29, 54, 200};
    // Availability is a counter apart from purchase: a kind on offer may still be locked. The
    // clamp keeps at least one icon and never goes beyond the ten places of `iconos_`.
    const int disponibles = std::clamp(escena_.shell.global.hastaQueDefensaDisponible, 1, 10);
    // Only the kinds on offer have an icon; the places after them stay empty.
    for (int n = 1; n <= disponibles; ++n) {
        construirIcono(n);
    }
}

void PanelDefensas::construirIcono(int n) {
    auto& stage = escena_.shell.stage;
    const auto& screen = stage.screen();
    // Kinds count from 1 and the array from 0, a shift that recurs wherever `iconos_` is indexed.
    auto& icono = iconos_[static_cast<std::size_t>(n - 1)];
    icono.grupo = stage.display.newGroup(&escena_.capaGrid());
    icono.grupo->x = xIcono(screen, n);
    icono.grupo->y = yIcono(n);
    icono.grupo->name = "icono" + std::to_string(n);

    icono.marca =
        stage.display.newRoundedRect(icono.grupo.get(), 0, 0, ladoIcono + 6, ladoIcono + 6, 6);
    icono.marca->color = {0, 0, 0, 0};
    icono.marca->strokeColor = lima;
    icono.marca->strokeWidth = 3;
    icono.marca->isVisible = false;
    vestirIcono(n, false);
}

// Puts the contents into an icon's group, once when the grid is built and again when the kind is
// unlocked. The second run leaves group and mark alone and replaces the pointer to the picture, so
// the caller has to deal with the old picture beforehand.
void PanelDefensas::vestirIcono(int n, bool aparecer) {
    auto& stage = escena_.shell.stage;
    auto& icono = iconos_[static_cast<std::size_t>(n - 1)];
    auto* g = icono.grupo.get();
    const bool bought = comprada(n);
    const std::string archivo =
        bought ? "images/D" + std::to_string(n) + ".png" : "images/Dlocked.png";
    icono.imagen = stage.display.newImageRect(nullptr, archivo, ladoIcono, ladoIcono);
    icono.imagen->name = archivo;
    // Created without a parent and inserted at the back, so that the mark stays in front of it
    // and, after an unlock, the vanishing padlock does too.
    g->insert(0, icono.imagen);
    icono.imagen->onTouch = [this, n](const engine::TouchEvent& evento) {
        if (evento.phase == engine::TouchPhase::began && tocable_) {
            modoEdicion(n);
        }
        return true;
    };
    // A locked kind ends here with `insignia` and `nivel` still null; the methods that redraw
    // those two test for that.
    if (!bought) {
        return;
    }
    const auto habilidad = escena_.shell.global.habilidad(n);
    icono.insignia = stage.display.newImageRect(g, imagenInsignia(habilidad), 17, 17);
    icono.insignia->x = -ladoIcono / 2 + 10;
    icono.insignia->y = -ladoIcono / 2 + 10;
    icono.insignia->alpha = 0.8f;
    icono.insignia->name = "insignia:" + std::string(nombreHabilidad(habilidad));

    auto placa = stage.display.newRoundedRect(g, ladoIcono / 2 - 17, ladoIcono / 2 - 8, 32, 14, 4);
    placa->color = {0, 0, 0, 170};
    const auto* tipo = escena_.modulo.tipoDefensa(n);
    // The saved level stands in when the module has no such kind.
    const int nivel = tipo ? tipo->nivel : escena_.shell.global.defensa(n).nivel;
    icono.nivel = texto(stage, g, escena_.shell.textoMulti("Nv.") + " " + std::to_string(nivel),
                        ladoIcono / 2 - 17, ladoIcono / 2 - 8, "Ubahn", 10);
    ajustarAncho(*icono.nivel, 30);
    // After an unlock the four new parts fade in together over 300 ms; when the grid is first
    // built they simply appear.
    if (aparecer) {
        for (engine::Node* parte : {static_cast<engine::Node*>(icono.imagen.get()),
                                    static_cast<engine::Node*>(icono.insignia.get()),
                                    static_cast<engine::Node*>(placa.get()),
                                    static_cast<engine::Node*>(icono.nivel.get())}) {
            stage.tweenFrom(parte->shared_from_this(), 300, soloAlfa(0));
        }
    }
}

void PanelDefensas::marcar(int n, bool marcado) {
    auto& icono = iconos_[static_cast<std::size_t>(n - 1)];
    // Places after the last kind on offer have no group, and thus neither mark nor picture.
    if (!icono.grupo) {
        return;
    }
    icono.marca->isVisible = marcado;
    icono.imagen->color = marcado ? amarillo : blanco;
}

// The mark's visibility serves as the test for an existing choice, so touching the chosen kind
// again does nothing. `soltar` must therefore hide the mark, or the kind could not be chosen
// again.
void PanelDefensas::modoEdicion(int n) {
    auto& icono = iconos_[static_cast<std::size_t>(n - 1)];
    if (!icono.grupo || icono.marca->isVisible) {
        return;
    }
    escena_.shell.sfx.efecto(Sonido::menu);
    // Releases the base upgrade first, since its panel fills the same stretch of the bar.
    escena_.eligioDefensa();
    if (elegida_ != 0) {
        // Has to run before `elegida_` takes the new number, or the old icon would keep its mark.
        marcar(elegida_, false);
    }
    elegida_ = n;
    marcar(n, true);
    if (auto* tipo = seleccionado()) {
        tipo->numeroDeDefensa = n;
    }
    if (!panel_) {
        crearTextos();
    }
    editarTextos();
    panel_->isVisible = true;
    animaDefensa(n);
}

// Runs once, at the first choice, and creates the texts empty; `editarTextos` fills them and
// decides what is visible. Positions are measured from the screen's left edge and the bar's
// centre.
void PanelDefensas::crearTextos() {
    auto& stage = escena_.shell.stage;
    const auto& screen = stage.screen();
    const float cy = escena_.centroBarra();
    const float x0 = screen.left();
    panel_ = stage.display.newGroup(&escena_.capaPaneles());
    panel_->name = "panelDefensa";
    auto* g = panel_.get();

    auto linea = [&](float y) {
        auto t = texto(stage, g, "", x0 + xTextos, y, "Ubahn", 13);
        t->setAnchor(0, 0.5f);
        return t;
    };
    txtNivel_ = linea(cy - 20);
    txtVida_ = linea(cy);
    txtAtaque_ = linea(cy + 20);

    const std::string& idioma = escena_.shell.idioma();
    engine::ButtonOptions mejorar;
    mejorar.defaultFile = "images/botonUpgrade-" + idioma + ".png";
    mejorar.overFile = "images/botonUpgradeOver-" + idioma + ".png";
    mejorar.width = mejorar.height = 47;
    mejorar.onRelease = [this] { mejorarDefensa(); };
    botonMejorar_ = stage.display.newButton(g, mejorar);
    botonMejorar_->name = "botonMejorarDefensa";
    // Starts as a copy of the upgrade button's options, so the size is the same, and then replaces
    // both pictures and the action. The two buttons share one spot, and `editarTextos` shows one
    // of them at a time.
    engine::ButtonOptions desbloquear = mejorar;
    desbloquear.defaultFile = "images/botonDesbloquear.png";
    desbloquear.overFile = "images/botonDesbloquearOver.png";
    desbloquear.onRelease = [this] { desbloquearDefensa(); };
    botonDesbloquear_ = stage.display.newButton(g, desbloquear);
    botonDesbloquear_->name = "botonDesbloquearDefensa";
    for (auto* b : {botonMejorar_.get(), botonDesbloquear_.get()}) {
        b->x = x0 + xBoton;
        b->y = cy - 9;
    }
    txtCosto_ = texto(stage, g, "", x0 + xBoton, cy + 25, "Ubahn", 11);

    auto separador = [&](float x) {
        auto l = stage.display.newLine(nullptr, x, cy - 28, x, cy + 28);
        l->color = {166, 209, 32, 160};
        l->strokeWidth = 2;
        return l;
    };
    // Separators, slot background and new-skill marker share this group, so hiding it clears the
    // whole skill part for a locked kind.
    slot_ = stage.display.newGroup(g);
    slot_->insert(separador(x0 + xSeparador1));
    auto fondoSlot = stage.display.newImageRect(slot_.get(), "images/fondoSlot.png", 47, 47);
    fondoSlot->x = x0 + xSlot;
    fondoSlot->y = cy - 6;
    fondoSlot->name = "images/fondoSlot.png";
    slot_->insert(separador(x0 + xSeparador2));
    marcaNueva_ = texto(stage, slot_.get(), escena_.shell.textoMulti("nueva"), x0 + xMarcaNueva,
                        cy - 6, "Ubahn", 12, {255, 40, 40, 255});
    marcaNueva_->setAnchor(0, 0.5f);
    ajustarAncho(*marcaNueva_, anchoMarcaNueva);
}

// Brings the whole panel in line with the chosen kind and may be called after any change. The
// figures of a bought kind come from the refreshed `tipo`, so `asignaHabilidad` has to run before
// this when a level or an unlock was bought.
void PanelDefensas::editarTextos() {
    if (!panel_ || elegida_ == 0) {
        return;
    }
    auto& shell = escena_.shell;
    auto& stage = shell.stage;
    const int n = elegida_;
    const bool bought = comprada(n);
    const auto& dato = shell.estatico.defensa(n);
    const int nivelGuardado = shell.global.defensa(n).nivel;
    const auto* tipo = seleccionado();
    // A locked kind shows what it would be at level 1.
    const int nivel = bought && tipo ? tipo->nivel : 1;
    const double vida = bought && tipo ? tipo->vida : dato.vidaEn(1);
    const double ataque = bought && tipo ? tipo->puntosDeAtaque : dato.ataqueEn(1);

    auto poner = [](engine::Text& t, const std::string& s) {
        // Full size first, so that the fit is measured on the new text and not on an earlier
        // shrink.
        t.setScale(1);
        t.setText(s);
        ajustarAncho(t, anchoTextos);
    };
    poner(*txtNivel_, shell.textoMulti("Nivel") + ": " + std::to_string(nivel));
    // The cast drops the fraction: a life of 12.8 is shown as 12.
    poner(*txtVida_, shell.textoMulti("Vida") + " " + std::to_string(static_cast<long long>(vida)));
    poner(*txtAtaque_,
          shell.textoMulti("Ataque") + " " + std::to_string(static_cast<long long>(ataque)));

    botonMejorar_->isVisible = bought;
    botonDesbloquear_->isVisible = !bought;
    // The top is judged by the saved level, the one the price is looked up with too. A locked kind
    // never counts as being at the top, so its unlock price remains visible.
    const bool enTope = bought && nivelGuardado >= dato.nivelMaximo;
    botonMejorar_->setEnabled(bought && !enTope);
    for (int i = 0; i < botonMejorar_->numChildren(); ++i) {
        botonMejorar_->child(i)->color = enTope ? gris : blanco;
    }
    // An owned kind shows the price of its next level, looked up at the present one; a locked kind
    // shows the cost of unlocking.
    const long long precio = bought ? dato.costoEn(nivelGuardado) : dato.costoDesbloquear;
    txtCosto_->setScale(1);
    txtCosto_->setText(shell.textoMulti("Costo") + " " + std::to_string(precio));
    ajustarAncho(*txtCosto_, 60);
    txtCosto_->isVisible = !enTope;

    slot_->isVisible = bought;
    // The skill picture is replaced at each call. The old one leaves the display before its
    // pointer is dropped, and for a locked kind the pointer then stays null.
    if (imgHabilidad_) {
        imgHabilidad_->removeSelf();
        imgHabilidad_.reset();
    }
    if (bought) {
        const auto habilidad = shell.global.habilidad(n);
        const auto& screen = stage.screen();
        imgHabilidad_ = stage.display.newImageRect(slot_.get(), imagenHabilidad(habilidad), 40, 40);
        imgHabilidad_->x = screen.left() + xSlot;
        // The same height as the slot's background, 6 above the bar's centre, so the picture sits
        // in the middle of it.
        imgHabilidad_->y = escena_.centroBarra() - 6;
        imgHabilidad_->name = "imgHabilidad";
        imgHabilidad_->onTouch = [this](const engine::TouchEvent& evento) {
            if (evento.phase == engine::TouchPhase::began && tocable_) {
                escena_.ventana().modoSeleccionarHabilidad();
            }
            return true;
        };
        // Follows the saved flag each time the panel is filled, so hiding the marker through
        // `ocultarMarcaNueva` lasts only until then unless the flag has been cleared.
        marcaNueva_->isVisible = shell.global.nuevaHabilidad;
    }
}

// Hides the panel and the preview without destroying them; the panel is used again, and the
// preview is replaced by the next `animaDefensa`. With nothing chosen it does no more than hide
// what exists.
void PanelDefensas::soltar() {
    if (elegida_ != 0) {
        marcar(elegida_, false);
    }
    elegida_ = 0;
    if (panel_) {
        panel_->isVisible = false;
    }
    if (grupoVista_) {
        grupoVista_->isVisible = false;
    }
}

// Changes the picture in place, so position and transparency are kept. A kind without a badge,
// being locked or not on offer, is left alone.
void PanelDefensas::redibujarInsignia(int n, Habilidad habilidad) {
    auto& icono = iconos_[static_cast<std::size_t>(n - 1)];
    if (!icono.insignia) {
        return;
    }
    icono.insignia->path = imagenInsignia(habilidad);
    icono.insignia->name = "insignia:" + std::string(nombreHabilidad(habilidad));
}

void PanelDefensas::ocultarMarcaNueva() {
    if (marcaNueva_) {
        marcaNueva_->isVisible = false;
    }
}

void PanelDefensas::setTocable(bool tocable) {
    // The touch handlers read this when they fire, so a change takes effect without building the
    // icons or the preview again.
    tocable_ = tocable;
}

void PanelDefensas::desbloquearDefensa() {
    const int n = elegida_;
    if (n == 0) {
        return;
    }
    PedidoCompra pedido;
    pedido.tipo = TipoCompra::desbloquearDefensa;
    pedido.defensa = n;
    // The kind's number is captured, so the callback works on the kind that was paid for and does
    // not read the choice again.
    escena_.comprar(pedido, "aunNoDefensa", [this, n] {
        auto& stage = escena_.shell.stage;
        auto& icono = iconos_[static_cast<std::size_t>(n - 1)];
        // The padlock zooms away and the kind's own icon fades in, chosen as before.
        auto candado = icono.imagen;
        // `candado` keeps hold of the old picture, because `vestirIcono` is about to overwrite
        // `icono.imagen`. Its handler is removed so that the fading padlock, which lies in front,
        // no longer starts a choice.
        candado->onTouch = nullptr;
        stage.tween(candado, 200, escalaYAlfa(2, 0)).thenRemove();
        // Comes before the icon is dressed, since the level plate reads the kind.
        if (auto* tipo = escena_.modulo.tipoDefensa(n)) {
            tipo->asignaHabilidad(escena_.shell.global, escena_.shell.estatico);
        }
        vestirIcono(n, true);
        // The mark is still visible from before, but the new picture has no tint yet; this call
        // gives it one.
        marcar(n, true);
        editarTextos();
        escena_.mostrarDescripcion(n);
    });
}

// Does nothing without a choice. The top level, the balance and the price are left to the purchase
// procedure, so this method holds no rule of its own.
void PanelDefensas::mejorarDefensa() {
    const int n = elegida_;
    if (n == 0) {
        return;
    }
    PedidoCompra pedido;
    pedido.tipo = TipoCompra::nivelDefensa;
    pedido.defensa = n;
    escena_.comprar(pedido, "aunNoDefensa", [this, n] {
        auto& shell = escena_.shell;
        // The kind must take over the raised level first, because `editarTextos` prints level,
        // life and attack from it.
        if (auto* tipo = escena_.modulo.tipoDefensa(n)) {
            tipo->asignaHabilidad(shell.global, shell.estatico);
        }
        editarTextos();
        auto& icono = iconos_[static_cast<std::size_t>(n - 1)];
        if (icono.nivel) {
            // The plate gives the text 30 of width, so it is measured at full size again: going
            // from 9 to 10 adds a digit.
            icono.nivel->setScale(1);
            icono.nivel->setText(shell.textoMulti("Nv.") + " " +
                                 std::to_string(shell.global.defensa(n).nivel));
            ajustarAncho(*icono.nivel, 30);
        }
    });
}

void PanelDefensas::animaDefensa(int n) {
    auto& stage = escena_.shell.stage;
    const auto& screen = stage.screen();
    if (grupoVista_) {
        // Each choice builds a new preview, so the former group is taken off the display first;
        // otherwise two kinds would stand on top of each other.
        grupoVista_->removeSelf();
    }
    const auto hoja = hojaVista(n);
    grupoVista_ = stage.display.newGroup(&escena_.capaBarra());
    grupoVista_->name = "vista";
    // The preview stands at its frame's size on the bar's floor at the screen's left, on its
    // shadow.
    const float x = screen.left() + 4 + hoja.ancho / 2;
    // The height of the feet, 6 above the screen's bottom. With the sprite anchored at its bottom
    // centre, kind 3, 91 wide, has its centre at 4 + 45.5 = 49.5 from the left edge, so every
    // kind's frame starts 4 in from the edge.
    const float pies = screen.bottom() - 6;
    auto sombra = stage.display.newImageRect(grupoVista_.get(), "images/sombra.png",
                                             hoja.anchoSombra, altoSombra);
    sombra->x = x;
    sombra->y = pies - 3;
    sombra->name = "sombra";
    // The walk takes the leading frames of the sheet and bounces: for kind 1 the frames run from 1
    // to 6 and back again, with a time of 450.
    engine::Sequence caminar;
    caminar.name = "caminar";
    caminar.start = 1;
    caminar.count = hoja.cuadrosCaminar;
    caminar.time = hoja.ms;
    caminar.direction = engine::LoopDirection::bounce;
    vista_ = stage.display.newSprite(grupoVista_.get(), hoja.sheet, {caminar});
    vista_->setAnchor(0.5f, 1);
    vista_->x = x;
    vista_->y = pies;
    vista_->name = "vista:D" + std::to_string(n);
    vista_->setSequence("caminar");
    vista_->play();
    // Opens the description of the kind being previewed, locked or not, since the number is fixed
    // when the preview is built.
    vista_->onTouch = [this, n](const engine::TouchEvent& evento) {
        if (evento.phase == engine::TouchPhase::began && tocable_) {
            escena_.mostrarDescripcion(n);
        }
        return true;
    };
}

} // namespace quenbrill
