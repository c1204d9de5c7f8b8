#include "shell/global.h"

#include "engine/crypto.h"

namespace quenbrill {

Global::Global() {
    habilidades.fill(Habilidad::ninguna);
    for (Habilidad h : ordenHabilidades)
        datosHabilidades[h] = RegistroNivel{};
    for (int n = 1; n <= 10; ++n)
        datosDefensas["D" + std::to_string(n)] = RegistroNivel{};
    for (int m = 1; m <= 5; ++m) {
        DatosMundo mundoNuevo;
        // Nothing but a first win unlocks a level, so the first level of every world that can be
        // played starts open.
        mundoNuevo.nivel(1).desbloqueado = m <= 3;
        datosNiveles["M" + std::to_string(m)] = mundoNuevo;
    }
}

std::string calculaHash(std::string_view valorComoTexto, std::string_view clave) {
    return engine::hmacMd5Hex(clave, valorComoTexto);
}

std::string valorComoTexto(int valor) {
    return std::to_string(valor);
}
std::string valorComoTexto(long long valor) {
    return std::to_string(valor);
}
std::string valorComoTexto(bool valor) {
    return valor ? "true" : "false";
}

} // namespace quenbrill
