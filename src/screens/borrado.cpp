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

void borrarTodoElProgreso(Shell& shell, std::ostream& consola) {
    const bool publicidad = shell.global.publicidad;

    auto& storage = shell.stage.storage();
    const std::string carpeta = storage.documentsPath();
    for (const auto& nombre : storage.list()) {
        if (esCarpeta(carpeta, nombre)) {
            continue;
        }
        if (storage.remove(nombre)) {
            consola << nombre << " removed\n";
        } else {
            consola << "Error removing file: " << nombre << ": the file could not be removed\n";
        }
    }

    // A file that could not be removed must not bring the old progress back: the records take
    // their first-run values in any case, and the saves below write over what survived.
    shell.global = Global{};
    shell.celulasMadre = CelulasMadreGlobal{};
    shell.guardarPreferencias();
    shell.global.publicidad = publicidad;
    shell.guardarGlobal();
    shell.guardarCMGlobal();
}

} // namespace quenbrill
