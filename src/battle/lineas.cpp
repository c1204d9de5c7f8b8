// The lanes: depth order inside each lane's layer, the viruses' entry, the field's scrolling and
// the minimap.

#include "battle/modulo.h"
#include "battle/tablas.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace quenbrill {

namespace {

constexpr float anchoVisible = 480;

bool enJuego(EstadoBatalla estado) {
    return estado == EstadoBatalla::jugando ||
           estado == EstadoBatalla::esperandoQueDefensasTerminen;
}

bool termina(engine::TouchPhase fase) {
    return fase == engine::TouchPhase::ended || fase == engine::TouchPhase::cancelled;
}

} // namespace

void Modulo::insertarInstanciaEnLinea(Unidad& unidad, int linea) {
    if (linea < 1 || linea > lineas || !dgLinea[static_cast<std::size_t>(linea - 1)] ||
        !unidad.grupo) {
        stage.reportFailure("a unit cannot enter lane " + std::to_string(linea));
        return;
    }
    engine::Group& capa = *dgLinea[static_cast<std::size_t>(linea - 1)];
    auto& registro = profundidad_[static_cast<std::size_t>(linea - 1)];
    std::erase_if(registro, [&capa](const auto& entrada) {
        const auto nodo = entrada.first.lock();
        return !nodo || nodo->removed() || capa.indexOf(nodo.get()) < 0;
    });
    auto profundidadDe = [&registro](const engine::Node* nodo, int& z) {
        for (const auto& [debil, valor] : registro) {
            if (debil.lock().get() == nodo) {
                z = valor;
                return true;
            }
        }
        return false;
    };

    // Behind the first group whose depth is at least the new one's: equal depths go behind the
    // ones already there. The order is set once and never sorted again.
    int indice = capa.numChildren();
    for (int i = 0; i < capa.numChildren(); ++i) {
        int z = 0;
        if (profundidadDe(capa.child(i).get(), z) && z >= unidad.z) {
            indice = i;
            break;
        }
    }
    capa.insert(indice, unidad.grupo);
    registro.emplace_back(unidad.grupo, unidad.z);
}

UnidadPtr Modulo::agregarNuevoVirus(int linea, int codigo) {
    TipoUnidad* tipo = tipoVirus(codigo);
    std::string falla;
    if (linea < 1 || linea > lineas) {
        falla = "no lane " + std::to_string(linea);
    } else if (!tipo) {
        falla = "no virus kind " + std::to_string(codigo);
    } else if (!tipo->cargado) {
        falla = "virus kind " + std::to_string(codigo) + " was not loaded for this level";
    } else if (!dgLinea[static_cast<std::size_t>(linea - 1)]) {
        falla = "no battle to enter";
    }
    if (!falla.empty()) {
        stage.reportFailure("agregarNuevoVirus: " + falla);
        return nullptr;
    }
    UnidadPtr unidad = tipo->nuevo(*this, linea);
    _virus[static_cast<std::size_t>(linea - 1)].push_back(unidad);
    insertarInstanciaEnLinea(*unidad, linea);
    shell.sfx.efecto(Sonido::enemigoSale);
    return unidad;
}

void Modulo::onCompleteDesaparecer(Unidad& unidad) {
    if (unidad.sprite) {
        unidad.sprite->removeSelf();
    }
    if (unidad.grupo) {
        unidad.grupo->removeSelf();
    }
}

// ---- Scrolling ---------------------------------------------------------------------------------

void Modulo::moverCampo(float desplazamiento) {
    const float minimo = -(tamanoDelEscenario - anchoVisible);
    const float x = std::clamp(desplazamiento, minimo, 0.0f);
    if (dgMaster) {
        dgMaster->x = x;
    }
    if (dgHits) {
        dgHits->x = x;
    }
    if (imgFondo) {
        imgFondo->x = x + stage.screen().left();
    }
}

void Modulo::terminarGesto() {
    if (dgMaster) {
        posicionPantalla = dgMaster->x;
    }
    gesto_ = {};
}

bool Modulo::moverPantalla(const engine::TouchEvent& e) {
    if (seleccionandoLinea || !dgMaster) {
        return false;
    }
    // A drag starts only once the finger has gone 25 units across from where it began.
    if (std::abs(e.x - e.xStart) < 25 && !gesto_.pasoUmbral) {
        gesto_.tomarReferencia = true;
        return false;
    }
    gesto_.pasoUmbral = true;
    if (gesto_.tomarReferencia) {
        gesto_.xStart = e.x;
        gesto_.tomarReferencia = false;
    }
    // The finger went over the bottom bar: the field stays where it is, and the drag starts
    // afresh from the finger's next position.
    if (pasoABarraNo) {
        pasoABarraNo = false;
        terminarGesto();
        return false;
    }
    if (!enJuego(estado)) {
        if (termina(e.phase)) {
            terminarGesto();
        }
        return false;
    }

    const float h = e.y - margen();
    const float hInicio = e.yStart - margen();
    auto mover = [&] { moverCampo(posicionPantalla + (e.x - gesto_.xStart)); };
    if (h > topeLineas && h < fondoLineas) {
        if (e.phase == engine::TouchPhase::moved) {
            if (hInicio < topeLineas && !gesto_.arrastrando) {
                // A touch that began above the lanes starts where it enters them.
                gesto_.xStart = e.x;
                gesto_.tomarReferencia = true;
            }
            gesto_.arrastrando = true;
            mover();
        } else if (termina(e.phase)) {
            terminarGesto();
        }
        return false;
    }
    if (gesto_.arrastrando) {
        mover();
        if (termina(e.phase)) {
            terminarGesto();
        }
    } else if (termina(e.phase)) {
        terminarGesto();
    } else {
        posicionPantalla = dgMaster->x;
        gesto_.tomarReferencia = true;
    }
    return false;
}

// ---- Minimap -----------------------------------------------------------------------------------

void Modulo::dibujarMinimapa() {
    auto& display = stage.display;
    // The map's frame has its origin at the map's left edge and the screen's top edge, so that
    // the dots carry the letterbox offset as every HUD object does. The map itself hangs 1 below
    // the top edge, its centre 21 below it.
    dgMiniMapa = display.newGroup(dgSuper.get());
    dgMiniMapa->x = stage.screen().centerX() - 50;
    dgMiniMapa->y = stage.screen().top();
    auto panel = display.newRect(dgMiniMapa.get(), 0, 1, 100, 40);
    panel->setAnchor(0, 0);
    panel->color = {0, 0, 0, 128};
    for (const float fila : {1.0f, 21.0f}) {
        auto franja = display.newRect(dgMiniMapa.get(), 0, fila, 100, 10);
        franja->setAnchor(0, 0);
        franja->color = {0, 0, 0, 100};
    }
    dgMiniMapa->mask = engine::ClipMask{50, 21, 100, 40, "images/mascaraMinimapa.jpg"};
}

engine::Point Modulo::puntoMiniMapa(float x, float yPies) const {
    return {x / 10.0f, (yPies - 87.0f) / 4.5f};
}

} // namespace quenbrill
