#include "battle/dialogo.h"

#include "engine/stage.h"
#include "shell/shell.h"

#include <algorithm>

namespace quenbrill {

namespace {

constexpr float anchoBoton = 150;
constexpr float altoBoton = 50;
constexpr float separacionBotones = 12;
constexpr float altoPanelUnaLinea = 105;
// A message panel is its message's width plus this; a wrapped question's panel is its text's
// height plus this, which holds the button row and a little room above and below.
constexpr float holguraAncho = 20;
constexpr float holguraAlto = 70;
// Room above a wrapped question, and below the buttons.
constexpr float margenArriba = 8;
constexpr float margenAbajo = 8;
// The widest a one-line panel may grow, so that it stays on the narrowest screen.
constexpr float anchoPanelMaximo = 460;

} // namespace

void ajustarAncho(engine::Text& texto, float anchoMax) {
    if (texto.width > anchoMax && texto.width > 0) {
        texto.setScale(anchoMax / texto.width);
    }
}

Dialogo::Dialogo(Shell& shell, OpcionesDialogo opciones)
    : shell_(shell), opciones_(std::move(opciones)) {}

std::shared_ptr<Dialogo> Dialogo::abrir(Shell& shell, engine::Group& capa,
                                        OpcionesDialogo opciones) {
    auto dialogo = std::make_shared<Dialogo>(shell, std::move(opciones));
    dialogo->construir(capa);
    return dialogo;
}

void Dialogo::construir(engine::Group& capa) {
    auto& stage = shell_.stage;
    auto& display = stage.display;
    const auto& screen = stage.screen();

    shell_.sfx.efecto(Sonido::mensaje);

    grupo_ = display.newGroup(&capa);
    grupo_->x = screen.centerX();
    grupo_->y = screen.centerY();
    grupo_->name = "dialogo";

    // The dimmer reaches past every letterbox band and takes every touch, so nothing under the
    // dialog reacts while it stands.
    auto dimmer = display.newRect(grupo_.get(), 0, 0, 630, 880);
    dimmer->color = {0, 0, 0, 230};
    dimmer->onTouch = [](const engine::TouchEvent&) { return true; };
    dimmer->onTap = [](const engine::TapEvent&) { return true; };

    float yBotones = 0;
    if (opciones_.cuerpo) {
        opciones_.cuerpo(*grupo_);
    } else {
        const bool envuelto = opciones_.ajuste > 0;
        engine::TextOptions opcionesTexto;
        opcionesTexto.text = opciones_.mensaje;
        opcionesTexto.font = "Ubahn";
        opcionesTexto.fontSize = 20;
        opcionesTexto.width = opciones_.ajuste;
        opcionesTexto.align = engine::TextAlign::center;
        texto_ = display.newText(nullptr, opcionesTexto);

        // A message panel is as wide as its message plus a little room (never wider than the
        // narrowest screen: a longer message shrinks to fit).
        float ancho = opciones_.anchoPanel;
        if (ancho <= 0) {
            ajustarAncho(*texto_, anchoPanelMaximo - holguraAncho);
            ancho = texto_->width * texto_->xScale + holguraAncho;
        } else {
            ajustarAncho(*texto_, ancho - holguraAncho);
        }
        const float altoTexto = texto_->height * texto_->yScale;
        const float alto = envuelto ? altoTexto + holguraAlto : altoPanelUnaLinea;

        panel_ = display.newRoundedRect(grupo_.get(), 0, 0, ancho, alto, 8);
        panel_->color = {0, 0, 0, 155};
        panel_->strokeColor = {166, 209, 32, 255};
        panel_->strokeWidth = 3;

        grupo_->insert(texto_);
        yBotones = alto / 2 - margenAbajo - altoBoton / 2;
        if (envuelto) {
            texto_->y = -alto / 2 + margenArriba + altoTexto / 2;
        } else {
            // One line sits in the middle of the room above the buttons.
            const float arribaBotones = yBotones - altoBoton / 2;
            texto_->y = (-alto / 2 + arribaBotones) / 2;
        }
    }

    const int cuantos = static_cast<int>(opciones_.botones.size());
    const float paso = anchoBoton + separacionBotones;
    std::weak_ptr<Dialogo> debil = weak_from_this();
    for (int i = 0; i < cuantos; ++i) {
        const auto& pedido = opciones_.botones[static_cast<std::size_t>(i)];
        engine::ButtonOptions boton;
        boton.defaultFile = pedido.imagen.empty() ? "images/boton.png" : pedido.imagen;
        boton.overFile = pedido.imagenOver.empty() ? "images/botonOver.png" : pedido.imagenOver;
        boton.width = pedido.ancho > 0 ? pedido.ancho : anchoBoton;
        boton.height = pedido.alto > 0 ? pedido.alto : altoBoton;
        boton.label = pedido.texto;
        boton.font = "Ubahn";
        boton.fontSize = 18;
        boton.onRelease = [debil, i] {
            auto dialogo = debil.lock();
            if (!dialogo || dialogo->estado_ != Estado::abierto) {
                return;
            }
            auto accion = dialogo->opciones_.botones[static_cast<std::size_t>(i)].alSoltar;
            if (accion) {
                accion(*dialogo);
            }
        };
        auto b = display.newButton(grupo_.get(), boton);
        b->x = (static_cast<float>(i) - static_cast<float>(cuantos - 1) / 2) * paso;
        b->y = yBotones;
        if (pedido.posicion) {
            b->x = pedido.posicion->x;
            b->y = pedido.posicion->y;
        }
        b->name = "boton:" + (boton.label.empty() ? boton.defaultFile : boton.label);
        if (auto* etiqueta = b->labelText()) {
            ajustarAncho(*etiqueta, boton.width - 16);
        }
        b->setEnabled(false);
        botones_.push_back(b);
    }

    if (opciones_.cerrador) {
        // The closer keeps the dialog alive until the next dialog of its kind replaces it.
        auto fuerte = shared_from_this();
        shell_.banderas.*opciones_.cerrador = [fuerte] { fuerte->cerrar(); };
    }

    shell_.banderas.estadoEspera = true;
    engine::TweenOptions alAbrir;
    alAbrir.onComplete = [debil] {
        auto dialogo = debil.lock();
        if (!dialogo || dialogo->estado_ != Estado::abriendo) {
            return;
        }
        dialogo->estado_ = Estado::abierto;
        // Open means open to the back key, even while the screen beneath is still entering: the
        // key then closes the dialog, which is all it can reach first.
        dialogo->shell_.banderas.estadoEspera = false;
        if (dialogo->opciones_.bandera) {
            dialogo->shell_.banderas.*dialogo->opciones_.bandera = true;
        }
        for (auto& b : dialogo->botones_) {
            b->setEnabled(true);
        }
    };
    engine::TweenProps desde;
    desde.xScale = desde.yScale = 2;
    desde.alpha = 0;
    stage.tweenFrom(grupo_, 100, desde, alAbrir);
}

void Dialogo::cerrar() {
    if (estado_ == Estado::cerrando || estado_ == Estado::cerrado) {
        return;
    }
    estado_ = Estado::cerrando;
    for (auto& b : botones_) {
        b->setEnabled(false);
    }
    if (!grupo_ || grupo_->removed()) {
        // The screen that held it is gone already: only the flags are left to clear.
        terminar();
        return;
    }
    shell_.banderas.estadoEspera = true;
    auto& stage = shell_.stage;
    stage.cancelTweens(*grupo_);
    grupo_->xScale = grupo_->yScale = 1;
    auto fuerte = shared_from_this();
    engine::TweenOptions alCerrar;
    alCerrar.onComplete = [fuerte] { fuerte->terminar(); };
    engine::TweenProps hasta;
    hasta.alpha = 0;
    stage.tween(grupo_, 100, hasta, alCerrar);
}

void Dialogo::terminar() {
    estado_ = Estado::cerrado;
    // A screen change may have raised the input cover meanwhile; the back key keeps waiting
    // for it then.
    shell_.banderas.estadoEspera = shell_.coberturaLevantada();
    if (opciones_.bandera) {
        shell_.banderas.*opciones_.bandera = false;
    }
    if (grupo_) {
        grupo_->removeSelf();
    }
    if (auto alCerrar = std::move(opciones_.alCerrar)) {
        alCerrar();
    }
}

} // namespace quenbrill
