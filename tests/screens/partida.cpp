/*
 * Drives the game through the playtest driver and reads back the node tree that the stage holds.
 * Touches, the back key and time go to the driver; lookups walk the tree from the stage's root,
 * and a tap by name first finds its node and then touches the middle of its bounds. The lookups
 * hand out raw pointers into the live tree, so find a node again after frames that may have
 * rebuilt the screen. The text check shares the clip rule with the lookups, so a change to it
 * moves both.
 */
#include "screens/partida.h"

#include "shell/global.h"

#include <algorithm>
#include <sstream>

namespace prueba {

namespace {

playtest::DriverOptions opcionesDriver(const OpcionesPartida& opciones) {
    playtest::DriverOptions o;
    o.width = opciones.ancho;
    o.height = opciones.alto;
    o.assets = QUENBRILL_ASSETS_DIR;
    o.data = opciones.datos;
    o.language = opciones.idioma;
    return o;
}

// Front to back: children are visited last first, so the first match is the front-most.
engine::Node* buscar(engine::Node& nodo, const std::function<bool(engine::Node&)>& es) {
    // A hidden group ends the search of its whole subtree here.
    if (!visible(nodo)) {
        return nullptr;
    }
    if (nodo.kind() == engine::NodeKind::group) {
        auto& grupo = static_cast<engine::Group&>(nodo);
        for (int i = grupo.numChildren() - 1; i >= 0; --i) {
            if (auto* encontrado = buscar(*grupo.child(i), es)) {
                return encontrado;
            }
        }
    }
    // A group is tested after its children, so when both match, the child is returned.
    return es(nodo) ? &nodo : nullptr;
}

// Lists parents before children and back to front. Ancestors were tested on the way down, so only
// the node's own flags are read; clips are not looked at, and faltasDeTexto drops scrolled texts
// itself.
void todos(engine::Node& nodo, std::vector<engine::Node*>& salida) {
    if (!nodo.isVisible || nodo.alpha <= 0.01f) {
        return;
    }
    salida.push_back(&nodo);
    if (nodo.kind() == engine::NodeKind::group) {
        auto& grupo = static_cast<engine::Group&>(nodo);
        for (const auto& hijo : grupo.children()) {
            todos(*hijo, salida);
        }
    }
}

// Starts at the node itself, so a node bearing the name counts as inside it.
bool dentroDe(const engine::Node& nodo, const std::string& nombre) {
    for (const engine::Node* n = &nodo; n; n = n->parent()) {
        if (n->name == nombre) {
            return true;
        }
    }
    return false;
}

// The clip of the nearest clipping ancestor, in content units; empty when none clips.
std::optional<engine::Bounds> recorte(const engine::Node& nodo) {
    for (const engine::Node* n = nodo.parent(); n; n = n->parent()) {
        if (n->mask) {
            // The mask's x and y are its centre: at x 0 with width 100 the corners lie at -50 and
            // 50.
            const auto a = n->localToContent(
                {n->mask->x - n->mask->width / 2, n->mask->y - n->mask->height / 2});
            const auto b = n->localToContent(
                {n->mask->x + n->mask->width / 2, n->mask->y + n->mask->height / 2});
            // A mirrored node swaps the two corners, so min and max put them back in order.
            return engine::Bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                  std::max(a.y, b.y)};
        }
    }
    return std::nullopt;
}

bool contiene(const engine::Bounds& fuera, const engine::Bounds& dentro, float tolerancia) {
    return dentro.xMin >= fuera.xMin - tolerancia && dentro.xMax <= fuera.xMax + tolerancia &&
           dentro.yMin >= fuera.yMin - tolerancia && dentro.yMax <= fuera.yMax + tolerancia;
}

} // namespace

bool visible(const engine::Node& nodo) {
    for (const engine::Node* n = &nodo; n; n = n->parent()) {
        if (!n->isVisible || n->alpha <= 0.01f) {
            return false;
        }
    }
    if (nodo.removed()) {
        return false;
    }
    // Scrolled out of its view: not on show, and a tap there would miss it.
    if (const auto clip = recorte(nodo); clip && nodo.kind() != engine::NodeKind::group) {
        // Only the middle must lie in the clip, because that is the point pulsar touches. Groups
        // skip this test and stay searchable for their children.
        const auto b = nodo.contentBounds();
        return clip->contains({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    }
    return true;
}

Partida::Partida(OpcionesPartida opciones) : driver_(opcionesDriver(opciones)) {
    llegarA("escenaHome", 5000);
}

void Partida::esperar(double ms) {
    driver_.wait(ms);
}

bool Partida::llegarA(const std::string& nombre, double limite) {
    // Each pass runs one frame and adds its 33.3 ms, so a limit of 3000 allows about 90 frames.
    // The test comes before the wait, so a screen already reached costs only the settling frame.
    for (double t = 0; t <= limite; t += 1000.0 / 30.0) {
        if (escena() == nombre && !stage().scenes.inTransition()) {
            // One more frame lets the screen's enter settle.
            esperar(1);
            return true;
        }
        esperar(1);
    }
    return false;
}

void Partida::abajo(float x, float y) {
    driver_.down(x, y);
}

void Partida::mover(float x, float y) {
    driver_.move(x, y);
}

void Partida::arriba(float x, float y) {
    driver_.up(x, y);
}

void Partida::tocar(float x, float y) {
    driver_.tap(x, y);
}

void Partida::atras() {
    driver_.back();
}

engine::Node* Partida::nodo(const std::string& nombre) {
    return buscar(*stage().root(), [&](engine::Node& n) { return n.name == nombre; });
}

engine::Text* Partida::texto(const std::string& contenido) {
    // The cast holds because the predicate accepts only text nodes; a null result stays null.
    return static_cast<engine::Text*>(buscar(*stage().root(), [&](engine::Node& n) {
        return n.kind() == engine::NodeKind::text &&
               static_cast<engine::Text&>(n).text() == contenido;
    }));
}

// A node's name wins over a text with the same wording. True means that a tap was sent, not that
// something answered it.
bool Partida::pulsar(const std::string& nombreOTexto) {
    engine::Node* n = nodo(nombreOTexto);
    if (!n) {
        n = texto(nombreOTexto);
    }
    if (!n) {
        return false;
    }
    const auto b = n->contentBounds();
    tocar((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    return true;
}

std::vector<engine::Text*> Partida::textos() {
    std::vector<engine::Node*> nodos;
    todos(*stage().root(), nodos);
    std::vector<engine::Text*> salida;
    for (auto* n : nodos) {
        if (n->kind() == engine::NodeKind::text && !static_cast<engine::Text*>(n)->text().empty()) {
            salida.push_back(static_cast<engine::Text*>(n));
        }
    }
    return salida;
}

void Partida::abrir(const std::string& escena, engine::SceneParams parametros) {
    // This only asks for the change; the wait below runs the frames that carry it out.
    shell().cambiarEscena(escena, engine::Transition::fade, std::move(parametros));
    llegarA(escena);
}

void Partida::ponerCelulas(long long valor) {
    shell().celulasMadre.valor = valor;
    shell().guardarCMGlobal();
}

std::vector<std::string> faltasDeTexto(Partida& partida) {
    const auto& screen = partida.stage().screen();
    const engine::Bounds pantalla{screen.left(), screen.top(), screen.right(), screen.bottom()};
    auto textos = partida.textos();
    // Under a dialog or the skill window only what stands in front of the dimmer counts.
    for (const char* capa : {"dialogo", "ventanaHabilidades"}) {
        if (auto* frente = partida.nodo(capa)) {
            (void)frente;
            std::vector<engine::Text*> delante;
            for (auto* t : textos) {
                if (dentroDe(*t, capa)) {
                    delante.push_back(t);
                }
            }
            textos = delante;
        }
    }
    std::vector<std::string> faltas;
    std::vector<std::pair<engine::Text*, engine::Bounds>> enteros;
    for (auto* t : textos) {
        auto b = t->contentBounds();
        // The letters of a line lie within its font size; the rest of the line's height is
        // leading above and below them, which may lie over a neighbour or the screen's edge.
        if (t->height > 0 && t->lineHeight() > t->fontSize()) {
            // Half the leading, scaled from the text's own units to content units. Line height 30,
            // font size 20 and height 30 drawn 60 tall give 5 * 60 / 30 = 10 off the top and the
            // bottom. The test for a height above 0 keeps the division defined.
            const float hueco =
                (t->lineHeight() - t->fontSize()) / 2 * (b.yMax - b.yMin) / t->height;
            b.yMin += hueco;
            b.yMax -= hueco;
        }
        const auto clip = recorte(*t);
        if (clip && !contiene(*clip, b, 0.5f)) {
            continue; // scrolled partly or wholly out of its view: not on show
        }
        if (!contiene(pantalla, b, 0.5f)) {
            std::ostringstream s;
            s << "'" << t->text() << "' leaves the screen";
            faltas.push_back(s.str());
        }
        // A text that leaves the screen is still compared with the others, so it can be reported
        // twice.
        enteros.emplace_back(t, b);
    }
    for (std::size_t i = 0; i < enteros.size(); ++i) {
        for (std::size_t j = i + 1; j < enteros.size(); ++j) {
            const auto& a = enteros[i].second;
            const auto& b = enteros[j].second;
            // Negative when the boxes lie apart: 10 to 50 against 47 to 90 shares 3, which counts,
            // while a shared edge gives 0. Both directions must exceed 2.
            const float ancho = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
            const float alto = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            if (ancho > 2 && alto > 2) {
                faltas.push_back("'" + enteros[i].first->text() + "' overlaps '" +
                                 enteros[j].first->text() + "'");
            }
        }
    }
    return faltas;
}

} // namespace prueba
