/*
 * Runs the tutorial as a counter of steps driven by taps. Each tap goes through listenerTap, which
 * changes the picture when the step calls for it, rebuilds the layer of arrows and boxes from the
 * table and then raises paso_. So paso_ is the step that the next tap will show, not the one on
 * screen. Step 21 has no table row and is built by hand in mostrarPaso, and one more tap leaves.
 * Taps are heard only between enter and exit.
 */
#include "screens/escena_tutorial.h"

#include "battle/mensaje_tutorial.h"
#include "screens/comunes.h"
#include "shell/shell.h"

#include <array>

namespace quenbrill {

namespace {

// Fixed centre for the picture and the table's positions, so arrows and boxes keep their place on
// the picture whatever the screen's size. The picture covers x 58 to 422 and y 38 to 282, which
// leaves the hint at 289 and the counter at 306 below it.
constexpr float cx = 240;
constexpr float cy = 160;
constexpr float anchoImagen = 364;
constexpr float altoImagen = 244;
constexpr float yPista = 289;
constexpr float yContador = 306;

constexpr engine::Color blanco{255, 255, 255, 255};

struct FlechaPaso {
    float rotacion, x, y;
};
struct CajaPaso {
    const char* entrada;
    float x, y, tamano, ajuste;
    engine::Color color = blanco;
};
// How a step treats the picture's tint: igual leaves it as the last step set it, oscuro darkens it
// and normal brings back white. Step 15 darkens picture 8 and step 16 clears it.
enum class Tono { igual, oscuro, normal };
struct Paso {
    Tono tono = Tono::igual;
    std::vector<FlechaPaso> flechas;
    std::vector<CajaPaso> cajas;
};

// Steps 1 to 20; step 21 is the closing pair of boxes. The pictures (taken by
// assets/tutorial/fotos.playtest) are composed so that each arrow lands on what its step's text
// speaks of and each box leaves that thing in view.
const std::array<Paso, 20>& tablaPasos() {
    // Built on the first call and kept; step n is row n - 1. A new step also means changing the
    // array's size, pasos, the " / 20" in the counter and the step numbers in cambiaImagen.
    static const std::array<Paso, 20> tabla{{
        {Tono::igual, {{-90, cx - 100, cy}}, {{"tutBase", 286, cy, 22, 240}}},
        {Tono::igual,
         {{0, cx - 155, 97},
          {0, cx - 77, 78},
          {0, cx, 97},
          {0, cx + 77, 78},
          {0, cx + 155, 97},
          {180, cx, 210}},
         {{"tutAdn", cx - 155, 134, 20, 0},
          {"tutTuVida", cx - 77, 98, 14, 80, {50, 255, 255, 255}},
          {"tutMinimapa", cx, 134, 20, 0},
          {"tutSuVida", cx + 77, 98, 14, 100, {255, 50, 50, 255}},
          {"tutPausa", cx + 155, 134, 20, 0},
          {"tutUnidades", cx, 178, 28, 0, {255, 255, 55, 255}}}},
        {Tono::igual, {{-45, cx - 120, cy - 70}}, {{"tut1.3", cx, cy, 22, 240}}},
        {Tono::igual, {{180, cx - 166, cy + 59}}, {{"tut1.4", cx - 50, cy + 20, 22, 0}}},
        {Tono::igual, {{180, cx - 166, cy + 59}}, {{"tut2", cx, cy, 22, 250}}},
        {Tono::igual, {{0, cx, cy - 70}}, {{"tut2.1", cx, cy, 22, 250}}},
        {Tono::igual, {{45, cx - 100, cy + 20}}, {{"tut3", cx, cy - 65, 20, 300}}},
        {Tono::igual, {{90, cx - 20, cy - 11}}, {{"tut4", cx, cy + 42, 20, 300}}},
        {Tono::igual, {}, {{"tut5", cx, cy + 42, 20, 300}}},
        {Tono::igual, {}, {{"tut6", cx, cy + 42, 20, 300}}},
        {Tono::igual, {{90, cx + 100, cy}}, {{"tut6.1", cx - 20, cy - 2, 18, 200}}},
        {Tono::igual, {{180, cx, cy + 52}}, {{"tut7", cx, cy, 18, 200}}},
        {Tono::igual, {}, {{"tut7.1", cx, cy + 35, 18, 320}}},
        {Tono::igual, {}, {{"tut8", cx, cy - 102, 30, 200}}},
        {Tono::oscuro, {}, {{"tut8.1", cx, cy, 22, 250}}},
        {Tono::normal, {{0, cx, cy + 30}}, {{"tut8.2", cx, cy + 82, 22, 350}}},
        {Tono::igual, {{180, cx + 20, cy + 50}}, {{"tut8.3", cx + 20, cy + 5, 22, 280}}},
        {Tono::oscuro, {}, {{"tut9", cx, cy, 22, 250}}},
        {Tono::oscuro, {}, {{"tut9.1", cx, cy, 22, 250}}},
        {Tono::normal,
         {{-45, cx - 100, cy - 10}},
         {{"tut9.2", cx, cy + 50, 22, 250, {255, 50, 50, 255}}}},
    }};
    return tabla;
}

// The taps after which the next picture comes (pictures 2 to 9).
bool cambiaImagen(int n) {
    // Showing step 5 brings picture 2, then 7, 8, 9, 10, 12, 14 and 18 bring pictures 3 to 9.
    // Picture 1 is not listed because create loads it.
    return n == 5 || n == 7 || n == 8 || n == 9 || n == 10 || n == 12 || n == 14 || n == 18;
}

} // namespace

EscenaTutorial::EscenaTutorial(Shell& shell, Modulo& modulo) : shell_(shell), modulo_(modulo) {}

void EscenaTutorial::create(const engine::SceneParams& parametros) {
    auto& stage = shell_.stage;
    auto& vista = view();
    const auto& screen = stage.screen();
    shell_.banderas.escenaAnterior = parametros.get("anterior");
    shell_.banderas.estadoBack = shell_.banderas.escenaAnterior;

    fondo_ = fondoMenus(stage, vista);
    // Taps anywhere move the tutorial on; this catcher lies under everything else.
    toques_ = stage.display.newRect(&vista, screen.centerX(), screen.centerY(), screen.actualWidth,
                                    screen.actualHeight);
    toques_->color = {0, 0, 0, 0};
    toques_->name = "toques";

    auto pista =
        texto(stage, &vista, shell_.textoMulti("tocaParaContinuar"), cx, yPista, "Ubahn", 12);
    ajustarAncho(*pista, anchoImagen);
    btnAnterior_ = flechaAtras(stage, vista, [this] { irAtras(); });
    capaImagenes_ = stage.display.newGroup(&vista);
    contador_ = texto(stage, &vista, "1 / 20", cx, yContador, "Ubahn", 26);
    contador_->name = "contador";

    // The first picture is loaded by hand, since step 1 is not in cambiaImagen. Both calls need
    // the picture layer and the counter made above.
    cargarSiguienteImagen();
    listenerTap(false);
}

void EscenaTutorial::enter() {
    shell_.sfx.play(Pista::musica0);
    shell_.banderas.estadoBack = shell_.banderas.escenaAnterior;
    shell_.banderas.estadoEspera = false;
    // The handler is set here and cleared in exit, so a tap cannot move the steps on while the
    // screen is not the entered one.
    toques_->onTap = [this](const engine::TapEvent& evento) {
        // A tap on the back arrow is the arrow's alone.
        if (btnAnterior_ && btnAnterior_->contentBounds().contains({evento.x, evento.y})) {
            return false;
        }
        listenerTap(true);
        return true;
    };
}

void EscenaTutorial::exit() {
    toques_->onTap = nullptr;
    if (capaPaso_) {
        capaPaso_->removeSelf();
    }
}

void EscenaTutorial::destroy() {
    fondo_.reset();
    imagenes_.clear();
}

void EscenaTutorial::listenerTap(bool real) {
    if (real) {
        shell_.sfx.efecto(Sonido::clickGui);
    }
    // Works from a copy of the step because paso_ must keep its old value until the picture and
    // the step are done: cargarSiguienteImagen compares it with pasos.
    const int n = paso_;
    // paso_ reaches 22 once the closing step is on screen, so the next tap ends the tutorial.
    if (n > pasos) {
        terminarTutorial();
        return;
    }
    if (cambiaImagen(n)) {
        cargarSiguienteImagen();
    } else if (n == pasos) {
        cargarSiguienteImagen();
        // Hidden because actualizaContador below would otherwise show "21 / 20".
        contador_->isVisible = false;
    }
    // Must follow the picture change, since the tint goes to the current picture: step 18 darkens
    // picture 9, which has only just been loaded.
    mostrarPaso(n);
    ++paso_;
    actualizaContador();
}

void EscenaTutorial::cargarSiguienteImagen() {
    auto& stage = shell_.stage;
    if (auto it = imagenes_.find(imagen_); it != imagenes_.end()) {
        auto anterior = it->second;
        // The number and the picture are captured by value, because imagen_ moves on below before
        // the fade ends. Quick taps can leave several pictures fading at once, and each one
        // removes only itself.
        stage.tween(anterior, 500, soloAlfa(0.1f), {}).then([this, numero = imagen_, anterior] {
            anterior->removeSelf();
            // The entry is erased only if it still holds this very picture; destroy may have
            // emptied the map in the meantime.
            if (auto jt = imagenes_.find(numero); jt != imagenes_.end() && jt->second == anterior) {
                imagenes_.erase(jt);
            }
        });
    }
    // The closing step fades the last picture out and loads none in its place.
    if (paso_ == pasos) {
        return;
    }
    ++imagen_;
    const std::string archivo = "tutorial/" + std::to_string(imagen_) + ".jpg";
    auto foto = stage.display.newImageRect(capaImagenes_.get(), archivo, anchoImagen, altoImagen);
    foto->x = cx;
    foto->y = cy;
    foto->alpha = 0;
    foto->name = archivo;
    imagenes_[imagen_] = foto;
    stage.tween(foto, 500, soloAlfa(1));
}

void EscenaTutorial::mostrarPaso(int n) {
    auto& stage = shell_.stage;
    // Each step gets a fresh layer, so removing the old one takes its arrows and boxes with it;
    // the two lists are emptied to match.
    if (capaPaso_) {
        capaPaso_->removeSelf();
    }
    cajas_.clear();
    flechas_.clear();
    capaPaso_ = stage.display.newGroup(&view());
    capaPaso_->name = "paso" + std::to_string(n);
    stage.tweenFrom(capaPaso_, 300, soloAlfa(0));
    auto& capa = *capaPaso_;

    if (n == pasos) {
        // The closing pair: the first box above, the second stacked under it, the pair centred.
        auto primera = Texto::nuevo(stage, shell_.textoMulti("tut10"), cx, cy, 20, 300, capa);
        primera.texto->color = {130, 230, 255, 255};
        auto segunda = Texto::nuevo(stage, shell_.textoMulti("tut10.1"), cx, cy, 22, 300, capa);
        segunda.texto->color = {250, 100, 20, 255};
        for (auto* caja : {&primera, &segunda}) {
            caja->fondo->setScale(1.2f);
        }
        primera.fondo->alpha = 0.7f;
        segunda.fondo->alpha = 0.8f;
        // The second box goes under the first, by the first panel's height as it was made.
        const float y = primera.fondo->y + primera.fondo->height - 15;
        segunda.fondo->y = y;
        segunda.texto->y = y;
        // Measured only after the second box has moved, so the pair is centred as a whole. If the
        // bounds ran from 130 to 250, their middle would be 190 and the layer would move up by 30.
        const auto limites = capa.contentBounds();
        capa.x += cx - (limites.xMin + limites.xMax) / 2;
        capa.y += cy - (limites.yMin + limites.yMax) / 2;
        cajas_ = {primera, segunda};
        return;
    }

    // n must be 1 to 20 here, as the index is not checked; 21 has already returned above.
    const auto& paso = tablaPasos()[static_cast<std::size_t>(n - 1)];
    if (auto it = imagenes_.find(imagen_); it != imagenes_.end() && paso.tono != Tono::igual) {
        it->second->color = paso.tono == Tono::oscuro ? engine::Color{80, 80, 80, 255} : blanco;
    }
    for (const auto& f : paso.flechas) {
        flechas_.push_back(Flecha::nuevo(stage, f.rotacion, f.x, f.y, &capa));
    }
    for (const auto& c : paso.cajas) {
        auto caja =
            Texto::nuevo(stage, shell_.textoMulti(c.entrada), c.x, c.y, c.tamano, c.ajuste, capa);
        caja.texto->color = c.color;
        caja.dg->name = c.entrada;
        cajas_.push_back(caja);
    }
}

void EscenaTutorial::actualizaContador() {
    // paso_ has already been raised, so the step on screen is one less: after step 3 it is 4 and
    // the text reads "3 / 20".
    contador_->setText(std::to_string(paso_ - 1) + " / 20");
    contador_->x = cx;
}

void EscenaTutorial::terminarTutorial() {
    // Shares the flag with irAtras, so whichever comes first decides and the screen is changed
    // once. No sound is played here because listenerTap has already clicked.
    if (saliendo_) {
        return;
    }
    saliendo_ = true;
    btnAnterior_->setEnabled(false);
    shell_.cambiarEscena(shell_.banderas.escenaAnterior);
}

void EscenaTutorial::irAtras() {
    if (saliendo_) {
        return;
    }
    saliendo_ = true;
    shell_.sfx.efecto(Sonido::clickBack);
    btnAnterior_->setEnabled(false);
    shell_.cambiarEscena(shell_.banderas.escenaAnterior);
}

} // namespace quenbrill
