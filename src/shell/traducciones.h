#pragma once

#include <map>
#include <string>
#include <string_view>

namespace quenbrill {

// One entry of the text table: its English and Spanish wording.
struct Traduccion {
    std::string en;
    std::string es;
};

using Traducciones = std::map<std::string, Traduccion, std::less<>>;

// Every text the game shows in words, under its entry name.
const Traducciones& traducciones();

// The entry's text in a language ("en" or "es"). An entry that is not in the table gives its
// own name, so that a slip shows on screen rather than an empty text.
std::string texto(std::string_view entrada, std::string_view idioma);

// A number as the game shows it, in both languages: a whole number without a decimal mark, any
// other in its shortest decimal form with a point (0.4, never 0.40000000000000002).
std::string textoNumero(double valor);

// The loading text by language ("Loading...", "Cargando...").
std::string txtCargando(std::string_view idioma);

} // namespace quenbrill
