/*
 * Holds what the screens share: scene changes, a cover that blocks touches, adverts and the
 * start-up sequence. cargarTodo loads the progress first, because the battle module, the adverts
 * and the visit counter all depend on it. After that, mostrarPublicidad decides whether a request
 * reaches the advert service, whose events come back through adListener to update banderas and, on
 * apple, the volume.
 */
#include "shell/shell.h"

#include "shell/traducciones.h"

#include <iostream>
#include <limits>

namespace quenbrill {

namespace {

// Chances of the chance adverts, by flavour.
struct Probabilidades {
    double normal; // fullProbabilidad
    double alta;   // fullProbabilidadAlta
};
constexpr Probabilidades probabilidadesGoogle{0.5, 0.7};
constexpr Probabilidades probabilidadesApple{0.6, 0.8};

// The input cover is wider and taller than any visible area, and practically clear.
constexpr float anchoCobertura = 630, altoCobertura = 380;
constexpr float alfaCobertura = 1.0f / 255.0f;

constexpr double duracionCambio = 200;

} // namespace

// sfx keeps a reference to preferencias, so a changed setting reaches it without a further call.
Shell::Shell(engine::Stage& stage_, Compi compi_, Ajustes ajustes_, const GlobalEstatico& estatico_)
    : stage(stage_), compi(compi_), estatico(estatico_), sfx(stage_, preferencias, compi_),
      publicidad(stage_), analitica(stage_), ajustes(std::move(ajustes_)) {}

// The language is read on each call, so a change of language shows at the next lookup.
std::string Shell::textoMulti(std::string_view entrada) const {
    return texto(entrada, preferencias.idioma);
}

void Shell::cambiarEscena(const std::string& escena, engine::Transition efecto,
                          engine::SceneParams parametros) {
    // Nothing of a screen left earlier survives: every visit builds it anew.
    stage.scenes.removeOthers();
    stage.scenes.gotoScene(escena, efecto, duracionCambio, std::move(parametros));
}

void Shell::desactivaTouch() {
    // The cover is built on the first call and then kept; later calls only show it again and
    // restore its handlers.
    if (!blacknessTouch_) {
        const engine::ScreenMetrics& pantalla = stage.screen();
        blacknessTouch_ = stage.display.newRect(&stage.overlay(), pantalla.centerX(),
                                                pantalla.centerY(), anchoCobertura, altoCobertura);
        blacknessTouch_->color = {0, 0, 0, 255};
        blacknessTouch_->alpha = alfaCobertura;
        blacknessTouch_->name = "blacknessTouch";
    }
    blacknessTouch_->isVisible = true;
    // Both handlers return true to take the event, so that it does not go on to the screen
    // beneath.
    blacknessTouch_->onTouch = [](const engine::TouchEvent&) { return true; };
    blacknessTouch_->onTap = [](const engine::TapEvent&) { return true; };
    banderas.estadoEspera = true;
}

// Calls are not counted: one activaTouch undoes any number of desactivaTouch calls. Before the
// cover exists it does nothing and leaves estadoEspera as it was.
void Shell::activaTouch() {
    if (!blacknessTouch_)
        return;
    blacknessTouch_->isVisible = false;
    blacknessTouch_->onTouch = nullptr;
    blacknessTouch_->onTap = nullptr;
    banderas.estadoEspera = false;
}

bool Shell::coberturaLevantada() const {
    return blacknessTouch_ && blacknessTouch_->isVisible;
}

engine::ImagePtr Shell::mensajeCargando(engine::Group& vista) {
    const engine::ScreenMetrics& pantalla = stage.screen();
    engine::TextOptions opciones;
    opciones.text = txtCargando(idioma());
    opciones.font = fuenteTitulos();
    opciones.fontSize = 36;
    opciones.color = {166, 209, 32, 255};
    auto cargando = stage.display.newText(&vista, opciones);
    // Anchored by its bottom right corner, so a longer translation grows leftwards and the margin
    // of 10 stays.
    cargando->setAnchor(1, 1);
    cargando->x = pantalla.right() - 10;
    cargando->y = pantalla.bottom() - 10;
    auto logo = stage.display.newImageRect(&vista, "images/logo.png", 200, 129);
    logo->x = pantalla.centerX();
    logo->y = pantalla.centerY();
    return logo;
}

void Shell::mostrarPublicidad(TipoPublicidad tipo) {
    // Recorded before the checks, so the list also holds requests that showed nothing.
    publicidadPedida_.push_back(tipo);
    if (!global.publicidad)
        return;
    const Probabilidades& p = compi == Compi::apple ? probabilidadesApple : probabilidadesGoogle;
    switch (tipo) {
    case TipoPublicidad::full:
        publicidad.mostrarInterstitial();
        break;
    case TipoPublicidad::fullProbabilidad: {
        // On google a draw of 0.42 is within 0.5 and asks for an advert, while 0.63 is not; on
        // apple the limit is 0.6.
        const bool mostrar = stage.random.fraction() <= p.normal;
        if (mostrar)
            publicidad.mostrarInterstitial();
        // Tells how the draw fell, not whether an advert appeared: the service may still have
        // answered with an error. It is set after the request, so adListener has already run by
        // then.
        banderas.mostroPubli = mostrar;
        break;
    }
    case TipoPublicidad::fullProbabilidadAlta:
        if (stage.random.fraction() <= p.alta)
            publicidad.mostrarInterstitial();
        break;
    // Banners are recorded above and show nothing.
    case TipoPublicidad::bannerArriba:
    case TipoPublicidad::bannerAbajo:
        break;
    }
}

void Shell::adListener(EventoPublicidad evento) {
    switch (evento) {
    case EventoPublicidad::inicio:
        banderas.mostrandoPublicidadFullscreen = true;
        if (compi == Compi::apple)
            stage.audio().setVolume(0, 0);
        break;
    case EventoPublicidad::fin:
        banderas.mostrandoPublicidadFullscreen = false;
        if (compi == Compi::apple)
            stage.audio().setVolume(0, 1);
        break;
    // The flag must stay as it is: the service also reports an error for a request made while an
    // advert is showing, and that advert is still up.
    case EventoPublicidad::error:
        break;
    }
}

void Shell::cargarTodo(GanchosDeCarga ganchos) {
    ganchos_ = std::move(ganchos);
    // Starts from default values, so a field that loading does not set holds its default and not a
    // leftover from an earlier load.
    global = Global{};
    celulasMadre = CelulasMadreGlobal{};
    banderas.firstRun = true;

    cargarGlobal();
    // The defender kinds copy their values from the progress as they load, so the battle module
    // comes after it.
    if (ganchos_.cargarModulo)
        ganchos_.cargarModulo();
    stage.setFailureHandler(
        [this](const std::string& mensaje) { myUnhandledErrorListener(mensaje); });
    cargarCMGlobal();

    analitica.iniciar(ajustes.claveAnalitica);
    analitica.evento("Abrio Quenbrill");

    if (global.publicidad) {
        // Until this call the service ignores requests. It accepts only the first start, so these
        // names and this listener hold for the whole run.
        publicidad.iniciar(ajustes.proveedorPublicidad,
                           compi == Compi::apple ? "Quenbrill" : "QuenbrillA",
                           [this](EventoPublicidad evento) { adListener(evento); });
    }

    // Counted now, saved with the next save of the progress. A counter already at the top of its
    // range (only a file changed by hand holds one) stays there rather than wrapping round.
    if (global.appAbierta < std::numeric_limits<std::int64_t>::max())
        global.appAbierta += 1;
    // Asks at counts 4, 8, 12 and so on. The test for a positive count is needed because 0 and
    // negative multiples of 4 also leave a remainder of 0.
    if (global.appAbierta > 0 && global.appAbierta % 4 == 0)
        abrirEvaluacion();

    stage.onKey(alcance_, [this](const engine::KeyEvent& tecla) {
        // Acts when the back key is released; its press and all other keys are passed on. The
        // release is taken even when no hook is set.
        if (tecla.key != engine::Key::back || tecla.phase != engine::KeyPhase::up)
            return false;
        if (ganchos_.backHardware)
            ganchos_.backHardware();
        return true;
    });
}

void Shell::abrirEvaluacion() {
    stage.showAlert(textoMulti("Evalua"), textoMulti("MensajeRate"),
                    {textoMulti("AceptarRate"), textoMulti("Luego"), textoMulti("Nunca")},
                    [this](int eleccion) {
                        // Choices count from 1 in the order of the buttons. The second, or any
                        // other value, leaves the counter alone, so the question returns at the
                        // next multiple of 4.
                        if (eleccion == 1) {
                            // Set before the store opens, so the answer holds even if openUrl
                            // throws.
                            global.appAbierta = appAbiertaNunca;
                            stage.system().openUrl(ajustes.tienda);
                        } else if (eleccion == 3) {
                            global.appAbierta = appAbiertaNunca;
                        }
                    });
}

void Shell::myUnhandledErrorListener(const std::string& mensaje) {
    // Written before the analytics call, so the message is not lost if that call throws.
    std::cerr << "quenbrill: unhandled failure: " << mensaje << '\n';
    // Logging the failure must not fail in its turn.
    try {
        analitica.evento("Error", mensaje);
    } catch (...) {
    }
}

} // namespace quenbrill
