/*
 * Draws the three base-upgrade buttons and, in the bottom bar, one panel that is shared by
 * whichever upgrade is chosen. A touch goes to `modoEdicionTresBotones`, which moves the mark,
 * creates the panel at the first choice, fills it and has the scene release the defender choice.
 * The upgrade button goes through the scene's purchase procedure, whose callback fills the panel
 * again. `elegida_` is the state that ties these steps together: while it is empty, the panel is
 * neither filled nor able to buy.
 */
#include "screens/mejoras/panel_base.h"

#include "battle/mensaje_tutorial.h"
#include "screens/comunes.h"
#include "screens/mejoras/escena_mejoras.h"
#include "screens/mejoras/panel_defensas.h"
#include "shell/shell.h"

namespace quenbrill {

namespace {

constexpr float lado = 55;
constexpr float hueco = 8;
// Just below the defender grid, clear of the bottom bar.
constexpr float yBotones = 210;
constexpr engine::Color amarillo{255, 255, 0, 255};
constexpr engine::Color gris{80, 80, 80, 255};
constexpr engine::Color blanco{255, 255, 255, 255};

// Must follow the order of the enum: `construir` fills `botones_` by position in this list, while
// the other methods index it by the enum's value.
constexpr MejoraBase mejoras[3] = {MejoraBase::base, MejoraBase::adnRegen, MejoraBase::adnMax};

} // namespace

PanelBase::PanelBase(EscenaMejoras& escena) : escena_(escena) {}

// To be run once, after the scene's bar layer exists. The plate is 3 * 55 + 4 * 8 = 197 wide,
// enough for three buttons with a gap on both sides of each.
void PanelBase::construir() {
    auto& stage = escena_.shell.stage;
    const auto& screen = stage.screen();
    auto fondo = stage.display.newRoundedRect(&escena_.capaBarra(), screen.centerX(), yBotones,
                                              3 * lado + 4 * hueco, lado + 8, 8);
    fondo->color = {22, 29, 54, 200};
    for (int i = 0; i < 3; ++i) {
        const auto mejora = mejoras[i];
        const std::string id(datosMejoraBase(mejora).id);
        auto& boton = botones_[static_cast<std::size_t>(i)];
        boton.grupo = stage.display.newGroup(&escena_.capaBarra());
        // The middle button sits on the screen's centre and its neighbours 63 to either side,
        // since i - 1 gives -1, 0 and 1.
        boton.grupo->x = screen.centerX() + static_cast<float>(i - 1) * (lado + hueco);
        boton.grupo->y = yBotones;
        boton.grupo->name = "mejora:" + id;
        boton.marca = stage.display.newRoundedRect(boton.grupo.get(), 0, 0, lado + 6, lado + 6, 6);
        boton.marca->color = {0, 0, 0, 0};
        boton.marca->strokeColor = {166, 209, 32, 255};
        boton.marca->strokeWidth = 3;
        boton.marca->isVisible = false;
        // File names carry a capital after the prefix: `adnRegen` becomes
        // `images/btnAdnRegen.png`. The id must not be empty, as its first letter is read
        // directly.
        const std::string archivo = "images/btn" +
                                    std::string(1, static_cast<char>(std::toupper(id[0]))) +
                                    id.substr(1) + ".png";
        boton.imagen = stage.display.newImageRect(boton.grupo.get(), archivo, lado, lado);
        boton.imagen->name = archivo;
        boton.imagen->onTouch = [this, mejora](const engine::TouchEvent& evento) {
            if (evento.phase == engine::TouchPhase::began) {
                modoEdicionTresBotones(mejora);
            }
            return true;
        };
    }
}

// A second touch on the chosen upgrade stops at the first test, so it neither sounds again nor
// redraws. Otherwise the old mark has to be hidden before `elegida_` is overwritten, because that
// is the only record of which button carried it.
void PanelBase::modoEdicionTresBotones(MejoraBase mejora) {
    if (!activo_ || elegida(mejora)) {
        return;
    }
    auto& boton = botones_[static_cast<std::size_t>(mejora)];
    boton.marca->isVisible = true;
    escena_.shell.sfx.efecto(Sonido::menu);
    for (auto& b : botones_) {
        b.imagen->color = blanco;
    }
    if (elegida_) {
        botones_[static_cast<std::size_t>(*elegida_)].marca->isVisible = false;
    }
    elegida_ = mejora;
    // Created at the first choice and merely shown or hidden afterwards.
    if (!panel_) {
        crearTextosTresBotones();
    }
    editarTextosTresBotones();
    // The defender panel occupies the same part of the bar, so it is released before this one is
    // shown.
    escena_.eligioMejoraBase();
    panel_->isVisible = true;
    escena_.defensas().ocultarMarcaNueva();
    // Comes after the loop that turns all three pictures white, or the tint would be lost.
    boton.imagen->color = amarillo;
}

// May be called with nothing chosen or before the panel exists, as happens when the first choice
// on the screen is a defender.
void PanelBase::soltar() {
    if (elegida_) {
        auto& boton = botones_[static_cast<std::size_t>(*elegida_)];
        boton.marca->isVisible = false;
        boton.imagen->color = blanco;
    }
    elegida_.reset();
    if (panel_) {
        panel_->isVisible = false;
    }
}

void PanelBase::crearTextosTresBotones() {
    auto& stage = escena_.shell.stage;
    const auto& screen = stage.screen();
    const float cy = escena_.centroBarra();
    const float x0 = screen.left();
    panel_ = stage.display.newGroup(&escena_.capaPaneles());
    panel_->name = "panelBase";
    auto* g = panel_.get();
    imagenPanel_ = stage.display.newImageRect(g, "images/basePanel.png", lado, lado);
    imagenPanel_->x = x0 + 42;
    imagenPanel_->y = cy;
    // The left anchor keeps the three lines flush at the same x, whatever the length of their
    // texts.
    auto linea = [&](float y, float tamano) {
        auto t = texto(stage, g, "", x0 + 78, y, "Ubahn", tamano);
        t->setAnchor(0, 0.5f);
        return t;
    };
    txtDescripcion_ = linea(cy - 20, 12);
    txtNivel_ = linea(cy, 13);
    txtValor_ = linea(cy + 20, 13);

    const std::string& idioma = escena_.shell.idioma();
    engine::ButtonOptions opciones;
    opciones.defaultFile = "images/botonUpgrade-" + idioma + ".png";
    opciones.overFile = "images/botonUpgradeOver-" + idioma + ".png";
    opciones.width = opciones.height = 47;
    opciones.onRelease = [this] { mejorarTB(); };
    botonMejorar_ = stage.display.newButton(g, opciones);
    botonMejorar_->x = x0 + 292;
    botonMejorar_->y = cy - 9;
    botonMejorar_->name = "botonMejorarBase";
    txtCosto_ = texto(stage, g, "", x0 + 292, cy + 25, "Ubahn", 11);
}

// Reads everything anew from the saved level, so the same method serves a fresh choice and a
// finished purchase. It needs both a choice and a panel, and returns otherwise.
void PanelBase::editarTextosTresBotones() {
    if (!elegida_ || !panel_) {
        return;
    }
    auto& shell = escena_.shell;
    const auto mejora = *elegida_;
    const auto& datos = datosMejoraBase(mejora);
    const std::string id(datos.id);
    const int nivel = nivelMejoraBase(shell.global, mejora);
    const auto& misc = shell.estatico.datosMisc;
    const int tope = misc.nivelMaximo(datos.tipo);

    imagenPanel_->path = "images/" + id + "Panel.png";
    imagenPanel_->name = imagenPanel_->path;
    long long valor = enNivel(misc.valor(datos.tipo), nivel);
    std::string sufijo;
    switch (mejora) {
    case MejoraBase::base:
        sufijo = " " + shell.textoMulti("puntos");
        break;
    case MejoraBase::adnRegen:
        // The step is added every half second: shown per second.
        valor *= 2;
        sufijo = shell.textoMulti("/seg");
        break;
    case MejoraBase::adnMax:
        sufijo = " max";
        break;
    }
    auto poner = [](engine::Text& t, const std::string& s, float anchoMax) {
        // Back to full size before measuring, so a shrink made for one upgrade's text does not
        // carry over to the next.
        t.setScale(1);
        t.setText(s);
        ajustarAncho(t, anchoMax);
    };
    constexpr float anchoTextos = 180;
    poner(*txtDescripcion_, shell.textoMulti(id + "desc"), anchoTextos);
    poner(*txtNivel_, shell.textoMulti("Nivel") + " " + std::to_string(nivel), anchoTextos);
    poner(*txtValor_, shell.textoMulti("Valor") + ": " + std::to_string(valor) + sufijo,
          anchoTextos);

    // At the top level there is no further price, so the button is disabled and greyed and the
    // cost hidden. Below it the cost is looked up at the present level, which is what the next
    // step is charged at.
    const bool enTope = nivel >= tope;
    botonMejorar_->setEnabled(!enTope);
    for (int i = 0; i < botonMejorar_->numChildren(); ++i) {
        botonMejorar_->child(i)->color = enTope ? gris : blanco;
    }
    txtCosto_->isVisible = !enTope;
    if (!enTope) {
        poner(*txtCosto_,
              shell.textoMulti("Costo") + " " +
                  std::to_string(enNivel(misc.costo(datos.tipo), nivel)),
              72);
    }
}

void PanelBase::mejorarTB() {
    if (!elegida_) {
        return;
    }
    PedidoCompra pedido;
    pedido.tipo = TipoCompra::mejoraBase;
    pedido.mejora = *elegida_;
    // The callback runs only after a purchase that was saved; a refused one leaves the panel's
    // texts as they are, which still match the progress.
    escena_.comprar(pedido, "", [this] { editarTextosTresBotones(); });
}

} // namespace quenbrill
