#include "screens/borrado.h"

#include "shell/shell.h"

#include <filesystem>
#include <ostream>
#include <system_error>

namespace quenbrill {

namespace {

// A folder inside the documents folder is left alone. The entry itself is looked at, never what
// a link points to, so nothing outside the folder is touched.
bool esCarpeta(const std::string& carpeta, const std::string& nombre) {
    if (carpeta.empty()) {
        return false;
    }
    std::error_code error;
    const auto estado =
        std::filesystem::symlink_status(std::filesystem::path(carpeta) / nombre, error);
    return !error && std::filesystem::is_directory(estado);
}

} // namespace

bool borrarTodoElProgreso(Shell& shell, std::ostream& consola) {
    // The erased progress keeps the adverts flag; every other field takes its first-run value,
    // and the balance is 0. Keys of the files that the game does not know stay, as the loads of
    // a folder without files leave them.
    Global progreso = shell.global.desdeCero();
    progreso.publicidad = shell.global.publicidad;

    // The erased records are committed first, as one unit with the removal of the other files:
    // however the game ends from there on, the next start finds the progress erased, and a
    // failure leaves everything as it was.
    auto& storage = shell.stage.storage();
    // The preferences are never off the disk: their file is not removed but written over in one
    // step, so a game that ends at any point keeps the language and the sound as they were.
    auto borrarArchivos = [&] {
        const std::string carpeta = storage.documentsPath();
        for (const auto& nombre : storage.list()) {
            if (esCarpeta(carpeta, nombre) || Shell::esArchivoDeUnidad(nombre) ||
                nombre == Shell::archivoPreferencias) {
                continue;
            }
            if (storage.remove(nombre)) {
                consola << nombre << " removed\n";
            } else {
                consola << "Error removing file: " << nombre << ": the file could not be removed\n";
            }
        }
        shell.guardarPreferencias();
    };
    // A save file that could not be removed does not bring the old progress back: the unit
    // writes over it.
    return shell.reemplazarProgresoYBalance(std::move(progreso), shell.celulasMadre.desdeCero(),
                                            borrarArchivos);
}

} // namespace quenbrill
