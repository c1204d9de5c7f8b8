#pragma once

#include "engine/core.h"
#include "engine/display.h"

#include <functional>
#include <string>

namespace engine {
class Stage;
}

namespace quenbrill {

// What a screen asks for; the Shell's mostrarPublicidad decides what shows.
enum class TipoPublicidad {
    full,
    fullProbabilidad,
    fullProbabilidadAlta,
    bannerArriba,
    bannerAbajo
};

enum class EventoPublicidad { error, inicio, fin };

// The full-screen advert service. It runs on the machine only: the provider "none" answers every
// request with an error, the provider "local" shows a picture of ours over everything until it is
// touched, reporting its start and end.
class Publicidad {
public:
    using Listener = std::function<void(EventoPublicidad)>;

    explicit Publicidad(engine::Stage& stage) : stage_(stage) {}

    // Starts the service once per run; until then every request is ignored.
    void iniciar(const std::string& proveedor, const std::string& nombreApp, Listener listener);
    bool iniciada() const { return iniciada_; }
    const std::string& proveedor() const { return proveedor_; }
    const std::string& nombreApp() const { return nombreApp_; }

    // Shows an interstitial now (not animated, without the platform's back button).
    void mostrarInterstitial();
    // Closes the advert on show, if any, as a touch on it does.
    void cerrar();
    bool mostrando() const { return anuncio_ && !anuncio_->removed(); }

    // How many interstitials were asked of the service this run.
    int pedidas() const { return pedidas_; }

private:
    engine::Stage& stage_;
    bool iniciada_ = false;
    std::string proveedor_, nombreApp_;
    Listener listener_;
    engine::GroupPtr anuncio_;
    int pedidas_ = 0;
};

} // namespace quenbrill
