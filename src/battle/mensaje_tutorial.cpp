/*
 * Builds the two-button tutorial offer and hands it to the menus' dialog, after recording the
 * offer as seen.
 */
#include "battle/mensaje_tutorial.h"

#include "engine/stage.h"
#include "shell/shell.h"

namespace quenbrill {

std::shared_ptr<Dialogo> mensajeTutorial(Shell& shell, Modulo& /*modulo*/) {
    // Set before the save, so that the saved progress already carries it.
    shell.global.vioTutorial = true;
    shell.guardarGlobal();

    OpcionesDialogo opciones;
    opciones.mensaje = shell.textoMulti("quieresTutorial");
    opciones.ajuste = 300;
    opciones.anchoPanel = 350;
    opciones.bandera = &Banderas::estadoMostrandoMensajeTutorial;
    opciones.cerrador = &Banderas::cerrarMensajeTutorial;
    opciones.botones.push_back({shell.textoMulti("noTutorial"), [](Dialogo& d) { d.cerrar(); }});
    // The shell is captured by reference, so it must outlive the dialog. The change of screen is
    // requested first, and then the dialog closes itself.
    opciones.botones.push_back({shell.textoMulti("siTutorial"), [&shell](Dialogo& d) {
                                    engine::SceneParams parametros;
                                    parametros.set("anterior", "escenaLevels");
                                    shell.cambiarEscena("escenaTutorial", engine::Transition::fade,
                                                        parametros);
                                    d.cerrar();
                                }});
    return Dialogo::abrir(shell, shell.stage.overlay(), std::move(opciones));
}

} // namespace quenbrill
