#include "screens/back_hardware.h"

#include "shell/shell.h"

namespace quenbrill {

namespace {

struct Superpuesto {
    bool Banderas::*abierto;
    std::function<void()> Banderas::*cerrar;
};

// The overlays, in the order the back key closes them.
constexpr Superpuesto superpuestos[] = {
    {&Banderas::estadoMostrandoMensajeBorrar, &Banderas::cerrarMensajeBorrarTodo},
    {&Banderas::estadoMostrandoMensajeTutorial, &Banderas::cerrarMensajeTutorial},
    {&Banderas::estadoMostrandoMensaje, &Banderas::cerrarMensaje},
    {&Banderas::estadoMostrandoMensajeCM, &Banderas::cerrarMensajeCM},
    {&Banderas::estadoSeleccionarHabilidades, &Banderas::cerrarVentanaSeleccion},
    {&Banderas::estadoMostrandoDescripcion, &Banderas::cerrarDescripcion},
};

void ejecutar(const std::function<void()>& accion) {
    if (accion)
        accion();
}

} // namespace

void backHardware(Shell& shell, const AccionesDeBatalla& batalla) {
    Banderas& b = shell.banderas;
    // The advert has no back button of its own: the key only forgets that it is on show.
    if (b.mostrandoPublicidadFullscreen) {
        b.mostrandoPublicidadFullscreen = false;
        return;
    }
    if (b.estadoEspera || b.estadoBack.empty() || b.estadoBack == "nada")
        return;

    for (const Superpuesto& s : superpuestos) {
        if (!(b.*s.abierto))
            continue;
        // The closer may clear itself; keep it alive while it runs.
        const std::function<void()> cerrar = b.*s.cerrar;
        if (cerrar)
            cerrar();
        else
            b.*s.abierto = false;
        return;
    }

    const std::string destino = b.estadoBack;
    if (destino == "pausarJuego")
        ejecutar(batalla.pausar);
    else if (destino == "reanudarJuego")
        ejecutar(batalla.reanudar);
    else if (destino == "cancelarSalir")
        ejecutar(batalla.cancelaReiniciar);
    else if (destino == "salir")
        shell.stage.system().quit();
    else
        shell.cambiarEscena(destino);
}

} // namespace quenbrill
