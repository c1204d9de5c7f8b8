#include "shell/publicidad.h"

#include "engine/stage.h"

namespace quenbrill {

void Publicidad::iniciar(const std::string& proveedor, const std::string& nombreApp,
                         Listener listener) {
    if (iniciada_)
        return;
    iniciada_ = true;
    proveedor_ = proveedor;
    nombreApp_ = nombreApp;
    listener_ = std::move(listener);
}

void Publicidad::mostrarInterstitial() {
    if (!iniciada_)
        return;
    ++pedidas_;
    if (proveedor_ != "local" || mostrando()) {
        // No provider here has an advert to give: the request fails as a real one would.
        if (listener_)
            listener_(EventoPublicidad::error);
        return;
    }
    const engine::ScreenMetrics& pantalla = stage_.screen();
    anuncio_ = stage_.display.newGroup(&stage_.overlay());
    anuncio_->name = "publicidad";
    auto fondo = stage_.display.newRect(anuncio_.get(), pantalla.centerX(), pantalla.centerY(),
                                        pantalla.actualWidth, pantalla.actualHeight);
    fondo->color = {12, 16, 30, 255};
    auto imagen = stage_.display.newImageRect(anuncio_.get(), "images/publicidad.png",
                                              pantalla.actualWidth, pantalla.actualHeight);
    imagen->x = pantalla.centerX();
    imagen->y = pantalla.centerY();
    // The whole advert takes every touch; lifting the finger closes it. It goes a moment later,
    // so that the tap of that same touch ends on the advert and not on the screen beneath.
    fondo->onTouch = [this](const engine::TouchEvent& evento) {
        if (evento.phase == engine::TouchPhase::ended && anuncio_)
            stage_.timer(*anuncio_, 0, 1, [this] { cerrar(); });
        return true;
    };
    fondo->onTap = [](const engine::TapEvent&) { return true; };
    if (listener_)
        listener_(EventoPublicidad::inicio);
}

void Publicidad::cerrar() {
    if (!mostrando())
        return;
    anuncio_->removeSelf();
    anuncio_.reset();
    if (listener_)
        listener_(EventoPublicidad::fin);
}

} // namespace quenbrill
