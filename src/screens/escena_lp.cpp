/*
 * Shows the ten levels of one world as a grid over that world's darkened picture; one class serves
 * the three worlds through the number given to the constructor. The saved record decides in create
 * which buttons are open and which stars they show, and touch stays off until enter, which also
 * sets the back key. A level button does not start the battle itself: it goes to the upgrades
 * screen and passes on the chosen level and this screen's name. Both ways out share saliendo_, so
 * only the first one taken counts.
 */
#include "screens/escena_lp.h"

#include "battle/mensaje_tutorial.h"
#include "screens/comunes.h"
#include "shell/shell.h"

namespace quenbrill {

namespace {

constexpr float anchoPanel = 455;
constexpr float altoPanel = 190;
constexpr float ladoBoton = 80;
constexpr int porFila = 5;
constexpr float anchoEstrella = 47;
constexpr float altoEstrella = 45;
constexpr float pasoEstrellas = 25;

struct DatosGrid {
    const char* fondo;
    const char* titulo;
};
// Indexed by the world number minus 1, so the constructor's mundo has to be 1 to 3, and the rows
// have to stay in world order.
constexpr DatosGrid grids[] = {
    {"images/fondo1.png", "nivelesPiel"},
    {"images/fondo2.png", "nivelesVenas"},
    {"images/fondo3.png", "nivelesEstomago"},
};

} // namespace

EscenaLP::EscenaLP(Shell& shell, Modulo& modulo, int mundo)
    : shell_(shell), modulo_(modulo), mundo_(mundo) {}

void EscenaLP::create(const engine::SceneParams& /*parametros*/) {
    auto& stage = shell_.stage;
    auto& vista = view();
    const auto& screen = stage.screen();
    const auto& datos = grids[mundo_ - 1];

    // The world's picture at its own size, at half brightness under a multiplied black layer.
    fondo_ = stage.display.newImage(&vista, datos.fondo);
    fondo_->x = screen.centerX();
    fondo_->y = screen.centerY();
    auto sombra = stage.display.newRect(&vista, screen.centerX(), screen.centerY(),
                                        screen.actualWidth, screen.actualHeight);
    sombra->color = {0, 0, 0, 255};
    sombra->alpha = 0.5f;
    sombra->blendMode = engine::BlendMode::multiply;

    tituloEncabezado(stage, vista, shell_.textoMulti(datos.titulo), "LondonBetween", 26);
    contadorEstrellas(stage, vista,
                      std::to_string(shell_.global.mundoGuardado(mundo_).totalEstrellas) + "/30");
    flecha_ = flechaAtras(stage, vista, [this] { irAtras(); });

    cargaNiveles();
    shell_.desactivaTouch();
}

void EscenaLP::cargaNiveles() {
    auto& stage = shell_.stage;
    auto& vista = view();
    const auto& screen = stage.screen();
    const float cy = screen.centerY();

    auto panel =
        stage.display.newRoundedRect(&vista, screen.centerX(), cy, anchoPanel, altoPanel, 8);
    panel->color = {0, 0, 0, 150};

    // Five buttons to a row with equal gaps between them and to the panel's edges.
    const float hueco = (anchoPanel - porFila * ladoBoton) / (porFila + 1);
    // Five buttons have six gaps across and two rows have three down: (455 - 400) / 6 is about
    // 9.17 and (190 - 160) / 3 is 10.
    const float huecoVertical = (altoPanel - 2 * ladoBoton) / 3;
    const auto& registro = shell_.global.mundoGuardado(mundo_);
    for (int n = 1; n <= 10; ++n) {
        // Levels count from 1, so 1 is taken off before dividing: level 7 gives column 1 and row
        // 1, the second place of the second row.
        const int columna = (n - 1) % porFila;
        const int fila = (n - 1) / porFila;
        const auto& nivel = registro.nivel(n);

        engine::ButtonOptions opciones;
        opciones.defaultFile = "images/fondoNivel.png";
        opciones.overFile = "images/fondoNivelOver.png";
        opciones.width = ladoBoton;
        opciones.height = ladoBoton;
        opciones.font = "Ubahn";
        opciones.fontSize = 30;
        // A locked level gets neither number nor callback here; further down it receives the
        // padlock, is disabled and skips the stars.
        if (nivel.desbloqueado) {
            opciones.label = std::to_string(n);
            // The number keeps one place on every button, above the row of stars.
            opciones.labelYOffset = -7;
            opciones.onRelease = [this, n] { jugarNivel(n); };
        }
        auto boton = stage.display.newButton(&vista, opciones);
        // Half a button is added because x and y are the button's centre: level 1 lies about 178.3
        // units left of the middle and level 5 equally far to the right.
        boton->x = screen.centerX() - anchoPanel / 2 + hueco + ladoBoton / 2 +
                   static_cast<float>(columna) * (ladoBoton + hueco);
        boton->y = cy - altoPanel / 2 + huecoVertical + ladoBoton / 2 +
                   static_cast<float>(fila) * (ladoBoton + huecoVertical);
        boton->alpha = 0.8f;
        boton->name = "nivel" + std::to_string(n);
        botones_[static_cast<std::size_t>(n - 1)] = boton;

        if (!nivel.desbloqueado) {
            auto candado = stage.display.newImageRect(boton.get(), "images/candado.png", 32, 39);
            candado->name = "images/candado.png";
            boton->setEnabled(false);
            continue;
        }
        if (nivel.yaLoPaso) {
            // A passed level shows its first star lit without reading estrellas[0]; only the
            // second and third can be grey.
            const std::string nombres[3] = {
                "images/estrella1Niveles.png",
                nivel.estrellas[1] ? "images/estrella2Niveles.png"
                                   : "images/estrella2NivelesGris.png",
                nivel.estrellas[2] ? "images/estrella3Niveles.png"
                                   : "images/estrella3NivelesGris.png",
            };
            // Each star's picture fills the lower part of its frame, so three frames side by
            // side stand on the button's lower edge and stay clear of the next button.
            for (int i = 0; i < 3; ++i) {
                auto estrella = stage.display.newImageRect(boton.get(), nombres[i], anchoEstrella,
                                                           altoEstrella);
                // The stars are children of the button, so this counts from its centre. The
                // 47-unit frames overlap at a pitch of 25 and reach 48.5 units to each side, just
                // short of the next button's edge at about 49.2.
                estrella->x = static_cast<float>(i - 1) * pasoEstrellas;
                // (80 - 45) / 2 is 17.5, which puts the frame's lower edge 40 below the centre,
                // level with the button's own.
                estrella->y = (ladoBoton - altoEstrella) / 2;
                estrella->name = nombres[i];
            }
        }
    }
}

void EscenaLP::enter() {
    shell_.sfx.play(Pista::musica0);
    // The back key gets the same target as the arrow's irAtras, so the two have to be changed
    // together.
    shell_.banderas.estadoBack = "escenaLevels";
    shell_.banderas.estadoEspera = false;
    shell_.activaTouch();
    shell_.mostrarPublicidad(TipoPublicidad::bannerAbajo);
}

void EscenaLP::destroy() {
    fondo_.reset();
    flecha_.reset();
    botones_ = {};
}

void EscenaLP::jugarNivel(int nivel) {
    if (saliendo_) {
        return;
    }
    saliendo_ = true;
    shell_.sfx.efecto(Sonido::clickGui);
    shell_.desactivaTouch();
    const std::string w = std::to_string(mundo_);
    engine::SceneParams parametros;
    // For world 2 and level 7 the parameters are nivel2-7 as "siguiente" and escenaLP2 as
    // "anterior".
    parametros.set("siguiente", "nivel" + w + "-" + std::to_string(nivel));
    parametros.set("anterior", "escenaLP" + w);
    shell_.cambiarEscena("escenaMejoras", engine::Transition::fade, parametros);
}

void EscenaLP::irAtras() {
    if (saliendo_) {
        return;
    }
    saliendo_ = true;
    shell_.desactivaTouch();
    shell_.sfx.efecto(Sonido::clickBack);
    shell_.cambiarEscena("escenaLevels");
}

} // namespace quenbrill
