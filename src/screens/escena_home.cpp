/*
 * Builds the home screen in create and starts it in enter, where the music, the advert request,
 * the back key's meaning and the return of touch are settled. Touch is off from the end of create
 * until enter, so the buttons do not act on a half-prepared screen. How the player arrived is read
 * from the scene parameters in create and kept until enter picks the advert. The menu buttons run
 * one private method each, which plays the click and asks the shell for the next scene.
 */
#include "screens/escena_home.h"

namespace quenbrill {

namespace {

// The menu column stands in the middle, below the title of the picture, between the defenders
// on the left and the viruses on the right.
constexpr float columnaY = 184;
constexpr float anchoColumna = 160, altoColumna = 204;
constexpr float anchoBoton = 150, altoBoton = 50;
constexpr float tamanoEtiqueta = 22;
constexpr float ladoSocial = 50;
constexpr float ladoSalir = 62;
constexpr float margen = 8; // from the edges of the visible screen

} // namespace

void EscenaHome::create(const engine::SceneParams& parametros) {
    vinoDeModulo_ = parametros.flag("vinoDeModulo");
    engine::Stage& stage = shell_.stage;
    engine::Display& d = stage.display;
    const engine::ScreenMetrics& pantalla = stage.screen();
    const float cx = pantalla.centerX();

    auto fondo = d.newImageRect(&view(), "images/home.jpg", 600, 380);
    fondo->x = cx;
    fondo->y = pantalla.centerY();

    auto columna =
        d.newImageRect(&view(), "images/fondoBotonesHome.png", anchoColumna, altoColumna);
    columna->x = cx;
    columna->y = columnaY;
    columna->alpha = 0.8f;

    struct Entrada {
        const char* etiqueta;
        void (EscenaHome::*accion)();
    };
    // The order here is the order on screen, top to bottom, and also the index into botones_. A
    // further entry needs a longer array in the class, a higher loop bound and a taller column.
    const Entrada entradas[4] = {
        {"Jugar", &EscenaHome::jugarNivel},
        {"Mejoras", &EscenaHome::mostrarEscenaMejoras},
        {"Opciones", &EscenaHome::mostrarOpciones},
        {"ayuda", &EscenaHome::mostrarTutorial},
    };
    for (int i = 0; i < 4; ++i) {
        engine::ButtonOptions o;
        o.defaultFile = "images/boton.png";
        o.overFile = "images/botonOver.png";
        o.width = anchoBoton;
        o.height = altoBoton;
        o.label = shell_.textoMulti(entradas[i].etiqueta);
        o.font = "Ubahn";
        o.fontSize = tamanoEtiqueta;
        // The method pointer is copied into the callback because entradas is gone once create
        // returns.
        o.onRelease = [this, accion = entradas[i].accion] { (this->*accion)(); };
        auto boton = d.newButton(&view(), o);
        boton->x = cx;
        // The buttons touch each other and leave 2 units of the column free at each end, as 4 x 50
        // fills 200 of its 204. With the column centred at 184 its top is at 82, and the button
        // centres fall at 109, 159, 209 and 259.
        boton->y =
            columnaY - altoColumna / 2 + 2 + altoBoton / 2 + static_cast<float>(i) * altoBoton;
        botones_[static_cast<std::size_t>(i)] = boton;
    }

    // The maker's pages, side by side in the bottom right corner.
    for (int i = 0; i < 2; ++i) {
        const EnlaceSocial& enlace = shell_.ajustes.social[static_cast<std::size_t>(i)];
        engine::ButtonOptions o;
        o.defaultFile = enlace.imagen;
        o.overFile = enlace.imagenOver;
        o.width = ladoSocial;
        o.height = ladoSocial;
        o.onRelease = [this, i] { abrirEnlace(i); };
        auto boton = d.newButton(&view(), o);
        boton->name = "social" + std::to_string(i + 1);
        // Index 1 stands nearest the corner and index 0 one button and a gap of 6 to its left: the
        // centres are 33 and 89 units from the right edge.
        boton->x = pantalla.right() - margen - ladoSocial / 2 -
                   static_cast<float>(1 - i) * (ladoSocial + 6);
        boton->y = pantalla.bottom() - margen - ladoSocial / 2;
    }

    // Leaving the application is the store's own business on apple.
    engine::ButtonOptions salir;
    salir.defaultFile = "images/botonSalirApp.png";
    salir.overFile = "images/botonSalirAppUp.png";
    salir.width = ladoSalir;
    salir.height = ladoSalir;
    salir.onRelease = [this] { shell_.stage.system().quit(); };
    auto botonSalir = d.newButton(&view(), salir);
    botonSalir->name = "salirDeApp";
    botonSalir->x = pantalla.right() - margen - ladoSalir / 2 + 4;
    botonSalir->y = pantalla.top() + margen + ladoSalir / 2 - 4;
    if (shell_.compi == Compi::apple) {
        botonSalir->isVisible = false;
        botonSalir->setEnabled(false);
    }

    // The version sits under the menu column, on the shade that the column casts in the home
    // picture.
    engine::TextOptions v;
    v.text = version;
    v.font = "Ubahn";
    v.fontSize = 11;
    v.color = {255, 255, 255, 230};
    v.x = cx;
    v.y = columnaY + altoColumna / 2 + 14;
    auto textoVersion = d.newText(&view(), v);
    textoVersion->name = "version";

    shell_.desactivaTouch();
}

void EscenaHome::enter() {
    shell_.sfx.play(Pista::musica0);
    Banderas& b = shell_.banderas;
    // After a battle an advert is asked for only when mostroPubli is down, and firstRun is left as
    // it was. The first arrival by another way uses firstRun up; later ones ask for the
    // high-probability kind instead.
    if (vinoDeModulo_) {
        // The battle's end panel may already have shown its chance advert.
        if (!b.mostroPubli)
            shell_.mostrarPublicidad(TipoPublicidad::full);
    } else if (b.firstRun) {
        shell_.mostrarPublicidad(TipoPublicidad::full);
        b.firstRun = false;
    } else {
        shell_.mostrarPublicidad(TipoPublicidad::fullProbabilidadAlta);
    }
    // From here the back key leaves the application; lowering the wait flag is what lets the key
    // act again.
    b.estadoBack = "salir";
    b.estadoEspera = false;
    shell_.activaTouch();
}

// Lets go of the buttons, so botones() yields null pointers until create fills the array again.
void EscenaHome::exit() {
    botones_ = {};
}

void EscenaHome::jugarNivel() {
    shell_.sfx.efecto(Sonido::clickGui);
    shell_.cambiarEscena("escenaLevels");
}

void EscenaHome::mostrarEscenaMejoras() {
    shell_.sfx.efecto(Sonido::clickGui);
    shell_.cambiarEscena("escenaMejoras", engine::Transition::crossFade,
                         {{"anterior", "escenaHome"}});
}

void EscenaHome::mostrarOpciones() {
    shell_.sfx.efecto(Sonido::clickGui);
    shell_.cambiarEscena("escenaOpciones", engine::Transition::crossFade,
                         {{"anterior", "escenaHome"}});
}

void EscenaHome::mostrarTutorial() {
    shell_.sfx.efecto(Sonido::clickGui);
    shell_.cambiarEscena("escenaTutorial", engine::Transition::crossFade,
                         {{"anterior", "escenaHome"}});
}

void EscenaHome::abrirEnlace(int cual) {
    // at() throws on an index that has no link; the two buttons pass 0 and 1.
    const EnlaceSocial& enlace = shell_.ajustes.social.at(static_cast<std::size_t>(cual));
    // The network's own application first, and else its web page.
    if (!shell_.stage.system().openUrl(enlace.aplicacion))
        shell_.stage.system().openUrl(enlace.web);
}

} // namespace quenbrill
