#pragma once

#include "engine/json_file.h"

#include <deque>
#include <filesystem>
#include <string>

namespace engine {
class Stage;
}

namespace quenbrill {

// The analytics service: named events, with an optional table of values or a text, appended as
// JSON lines to a log of bounded size beside the documents folder. Nothing leaves the machine,
// and the key it is started with is never written anywhere.
class Analitica {
public:
    explicit Analitica(engine::Stage& stage) : stage_(stage) {}

    void iniciar(const std::string& clave);
    bool iniciada() const { return iniciada_; }

    void evento(const std::string& nombre);
    void evento(const std::string& nombre, const engine::Json& valores);
    void evento(const std::string& nombre, const std::string& texto);

    // The latest events, newest last (at most a few hundred are kept), as logged.
    const std::deque<engine::Json>& eventos() const { return eventos_; }
    // Where the log goes; empty when the documents folder has no path.
    const std::filesystem::path& archivo() const { return archivo_; }

    static constexpr std::uintmax_t tamanoMaximo = 256 * 1024;

private:
    void registrar(engine::Json linea);
    engine::Stage& stage_;
    bool iniciada_ = false;
    std::string clave_;
    std::filesystem::path archivo_;
    std::deque<engine::Json> eventos_;
};

} // namespace quenbrill
