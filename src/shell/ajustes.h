#pragma once

#include <array>
#include <string>

namespace quenbrill {

// A social network's link to the maker's page: first the network's own application, else the web.
struct EnlaceSocial {
    std::string aplicacion;
    std::string web;
    std::string imagen;     // the button's picture
    std::string imagenOver; // while pressed
};

// The settings of "settings.json" in the assets folder.
struct Ajustes {
    std::string claveAnalitica = "quenbrill-local";
    std::string proveedorPublicidad = "none"; // "none" or "local"
    std::array<EnlaceSocial, 2> social{{
        {"exampleone://user/quenbrill", "https://example.com/social-one/quenbrill",
         "images/botonSocial1.png", "images/botonSocial1Over.png"},
        {"exampletwo://user/quenbrill", "https://example.com/social-two/quenbrill",
         "images/botonSocial2.png", "images/botonSocial2Over.png"},
    }};
    std::string tienda = "https://example.com/store/quenbrill"; // the store page of the game

    // Reads "<carpeta>/settings.json". A missing or bad file (one with a missing or bad value
    // included) gives the defaults, with one warning on standard error.
    static Ajustes cargar(const std::string& carpetaAssets);
};

} // namespace quenbrill
