#pragma once

#include <functional>
#include <string>

namespace quenbrill {

// The back key's flags and the run-wide values that the screens share. One record per running
// game, held by the Shell, so that the back-key dispatcher, the screens, the battle and the
// advert listener all read the same values.
struct Banderas {
    // What the back key does on the current screen: empty or "nada" (nothing), "salir" (leave
    // the application), "pausarJuego", "reanudarJuego", "cancelarSalir", or a screen's name.
    std::string estadoBack;
    // An animation, the input cover or the end of a battle is in progress: the back key waits.
    bool estadoEspera = false;

    // The overlays, each set while it is fully open. The back key closes the first one open in
    // this order, through the closer that the screen installed when it opened it.
    bool estadoMostrandoMensajeBorrar = false;   // erase-all confirmation
    bool estadoMostrandoMensajeTutorial = false; // tutorial offer
    bool estadoMostrandoMensaje = false;         // a plain message
    bool estadoMostrandoMensajeCM = false;       // not enough stem cells
    bool estadoSeleccionarHabilidades = false;   // the skill window
    bool estadoMostrandoDescripcion = false;     // a defender's description
    std::function<void()> cerrarMensajeBorrarTodo;
    std::function<void()> cerrarMensajeTutorial;
    std::function<void()> cerrarMensaje;
    std::function<void()> cerrarMensajeCM;
    std::function<void()> cerrarVentanaSeleccion;
    std::function<void()> cerrarDescripcion;

    // Adverts: a full-screen advert is on show; the last chance advert showed; banners (which
    // nothing shows) and a queued interstitial are carried for the screens that read them.
    bool mostrandoPublicidadFullscreen = false;
    bool mostroPubli = false;
    bool interEnCola = false;
    bool bannerActivo = false;
    // True from each start-up loading until the home screen's first entry of the run.
    bool firstRun = false;

    // The back target of the upgrades, options or tutorial screen built last, and the level
    // that the upgrades screen's forward arrow opens (empty: none).
    std::string escenaAnterior;
    std::string escenaSiguiente;
};

} // namespace quenbrill
