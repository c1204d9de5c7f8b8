/*
 * Loads the settings all or nothing: the file is read into a second record, which is returned only
 * if every value checked was usable. One bad value therefore discards the good ones too, and file
 * values are never mixed with defaults.
 */
#include "shell/ajustes.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

namespace quenbrill {

namespace {

using Json = nlohmann::json;

// Takes a text setting when it is one; true when it was missing or of another type.
bool tomar(const Json& objeto, const char* clave, std::string& destino) {
    if (!objeto.is_object())
        return true;
    auto it = objeto.find(clave);
    // An empty string counts as bad too, and `destino` keeps what it had.
    if (it == objeto.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        return true;
    destino = it->get<std::string>();
    return false;
}

} // namespace

Ajustes Ajustes::cargar(const std::string& carpetaAssets) {
    Ajustes ajustes;
    const std::string ruta = carpetaAssets + "/settings.json";
    std::ifstream entrada(ruta, std::ios::binary);
    if (!entrada) {
        std::cerr << "quenbrill: " << ruta << " not found; using the default settings\n";
        return ajustes;
    }
    std::stringstream contenido;
    contenido << entrada.rdbuf();
    // With exceptions turned off, malformed text yields a discarded value, which the next test
    // catches instead of a throw.
    Json j = Json::parse(contenido.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        std::cerr << "quenbrill: " << ruta << " is not a JSON object; using the default settings\n";
        return ajustes;
    }
    Ajustes leidos;
    bool malo = false;
    // A missing section becomes an empty object, in which `tomar` finds no key and reports true.
    // The |= keeps any earlier failure.
    malo |= tomar(j.value("analytics", Json::object()), "key", leidos.claveAnalitica);
    malo |= tomar(j.value("adverts", Json::object()), "provider", leidos.proveedorPublicidad);
    if (leidos.proveedorPublicidad != "none" && leidos.proveedorPublicidad != "local") {
        leidos.proveedorPublicidad = ajustes.proveedorPublicidad;
        malo = true;
    }
    malo |= tomar(j, "store", leidos.tienda);
    const Json social = j.value("social", Json::array());
    // The length must match exactly, since the loop indexes `social` without further checks; a
    // missing list has size 0 and fails here.
    if (!social.is_array() || social.size() != leidos.social.size()) {
        malo = true;
    } else {
        for (std::size_t i = 0; i < leidos.social.size(); ++i) {
            EnlaceSocial& enlace = leidos.social[i];
            malo |= tomar(social[i], "app", enlace.aplicacion);
            malo |= tomar(social[i], "web", enlace.web);
            malo |= tomar(social[i], "image", enlace.imagen);
            malo |= tomar(social[i], "imagePressed", enlace.imagenOver);
        }
    }
    if (malo) {
        std::cerr << "quenbrill: " << ruta
                  << " has missing or bad values; using the default settings\n";
        return ajustes;
    }
    return leidos;
}

} // namespace quenbrill
