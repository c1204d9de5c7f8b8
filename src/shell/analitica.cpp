#include "shell/analitica.h"

#include "engine/stage.h"

#include <fstream>
#include <system_error>

namespace quenbrill {

namespace {
constexpr std::size_t eventosEnMemoria = 200;
} // namespace

void Analitica::iniciar(const std::string& clave) {
    clave_ = clave;
    iniciada_ = true;
}

void Analitica::evento(const std::string& nombre) {
    registrar({{"evento", nombre}});
}

void Analitica::evento(const std::string& nombre, const engine::Json& valores) {
    registrar({{"evento", nombre}, {"valores", valores}});
}

void Analitica::evento(const std::string& nombre, const std::string& texto) {
    registrar({{"evento", nombre}, {"texto", texto}});
}

void Analitica::registrar(engine::Json linea) {
    linea["ms"] = stage_.now();
    eventos_.push_back(linea);
    if (eventos_.size() > eventosEnMemoria)
        eventos_.pop_front();

    if (archivo_.empty()) {
        // The log lies beside the documents folder, so that erasing the progress (which empties
        // that folder) keeps it.
        std::filesystem::path documentos = stage_.storage().documentsPath();
        if (documentos.empty())
            return;
        if (!documentos.has_filename())
            documentos = documentos.parent_path();
        archivo_ = documentos.parent_path() / "analitica.log";
    }
    const std::string texto = linea.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    // Two files at most: when the log is full it becomes the old log and a new one begins.
    std::error_code error;
    const auto tamano = std::filesystem::file_size(archivo_, error);
    if (!error && tamano + texto.size() + 1 > tamanoMaximo) {
        std::filesystem::path viejo = archivo_;
        viejo += ".1";
        std::filesystem::rename(archivo_, viejo, error);
    }
    // A line cut short (a full disk, the game ended mid-write) has no end of line; the next one
    // starts on a line of its own rather than being glued to it.
    std::string fin;
    {
        std::ifstream entrada(archivo_, std::ios::binary | std::ios::ate);
        if (entrada && entrada.tellg() > 0) {
            entrada.seekg(-1, std::ios::end);
            if (entrada.get() != '\n')
                fin = "\n";
        }
    }
    std::ofstream salida(archivo_, std::ios::app | std::ios::binary);
    if (salida)
        salida << fin << texto << '\n';
}

} // namespace quenbrill
