#include "battle/modulo.h"

#include "battle/animar.h"
#include "battle/numeros.h"
#include "battle/panels/comun.h"
#include "battle/tablas.h"
#include "shell/shell.h"

#include "shell/spritesheet1.h"

#include <algorithm>
#include <cmath>

namespace quenbrill {

std::string_view nombreEstado(EstadoBatalla estado) {
    switch (estado) {
    case EstadoBatalla::ninguno:
        return "";
    case EstadoBatalla::presentacion:
        return "presentacion";
    case EstadoBatalla::jugando:
        return "jugando";
    case EstadoBatalla::pausa:
        return "pausa";
    case EstadoBatalla::esperandoQueDefensasTerminen:
        return "esperandoQueDefensasTerminen";
    case EstadoBatalla::baseDefensaDestruida:
        return "baseDefensaDestruida";
    case EstadoBatalla::terminado:
        return "terminado";
    case EstadoBatalla::mostrandoMensajeFinal:
        return "mostrandoMensajeFinal";
    }
    return "";
}

namespace {

// The atlas of the run: every frame of "images/spritesheet1.png" by name.
engine::SheetPtr construirAtlas() {
    auto sheet = std::make_shared<engine::ImageSheet>();
    sheet->path = "images/spritesheet1.png";
    sheet->contentWidth = spritesheet1::sheetContentWidth;
    sheet->contentHeight = spritesheet1::sheetContentHeight;
    for (const auto& f : spritesheet1::frames()) {
        engine::ImageSheet::Frame frame;
        frame.x = static_cast<float>(f.x);
        frame.y = static_cast<float>(f.y);
        frame.width = static_cast<float>(f.width);
        frame.height = static_cast<float>(f.height);
        frame.sourceX = static_cast<float>(f.sourceX);
        frame.sourceY = static_cast<float>(f.sourceY);
        frame.sourceWidth = static_cast<float>(f.sourceWidth);
        frame.sourceHeight = static_cast<float>(f.sourceHeight);
        sheet->frames.push_back(frame);
    }
    return sheet;
}

// The 1-based frame of a name in the atlas, 0 when there is none.
int indiceAtlas(std::string_view nombre) {
    return spritesheet1::getFrameIndex(nombre);
}

// The middle of the DNA bubble and of the pause button, from the screen's side edges.
constexpr float centroCajaAdn = 34;

constexpr const char* marcoPresentacion = "images/marcoPresentacion.png";

std::string archivoFondo(int mundo) {
    return "images/fondo" + std::to_string(mundo) + ".png";
}

constexpr std::array<engine::Color, 3> coloresMundo{{
    {0, 200, 255, 255},
    {80, 0, 0, 255},
    {121, 60, 30, 255},
}};

} // namespace

Modulo::Modulo(Shell& s, TablasDeTipos tablas, FabricaPaneles fabrica)
    : shell(s), stage(s.stage), hits(*this),
      tablas_(std::make_unique<TablasDeTipos>(std::move(tablas))) {
    // Defender kind 1 always, and every kind the player can already have; each kind's load
    // builds its sheet and reads its values from the saved progress.
    for (int n = 1; n <= 10; ++n) {
        if (n == 1 || n <= shell.global.hastaQueDefensaDisponible) {
            cargarTipoDefensa(n);
        }
    }
    // The virus kinds are defined but build their sheets only when a level names them.
    for (const auto& tipo : tablas_->virus) {
        if (tipo) {
            tipo->asignaHabilidad(shell.global, shell.estatico);
        }
    }
    imgSheet = construirAtlas();
    // Every battle draws the atlas from its first frame on; it is decoded while the menus show.
    stage.display.prepare(imgSheet);
    if (fabrica) {
        paneles = fabrica(*this);
    }
}

Modulo::~Modulo() {
    soltarUnidades();
}

TablasDeTipos& Modulo::tablas() {
    return *tablas_;
}

TipoUnidad* Modulo::tipoDefensa(int n) {
    return tablas_->defensa(n);
}

TipoUnidad* Modulo::tipoVirus(int codigo) {
    return tablas_->virusDeCodigo(codigo);
}

void Modulo::cargarTipoDefensa(int n) {
    if (TipoUnidad* tipo = tipoDefensa(n)) {
        tipo->carga();
        stage.display.prepare(tipo->sheet);
        tipo->asignaHabilidad(shell.global, shell.estatico);
    }
}

void Modulo::prepararBatalla(std::span<const int> codigos) {
    // The larger pictures of the battle's first frame, and the named virus kinds' sheets.
    stage.display.prepare(archivoFondo(mundo));
    Base::prepararImagenes(stage.display);
    stage.display.prepare(marcoPresentacion);
    for (const int codigo : codigos) {
        if (TipoUnidad* tipo = tipoVirus(codigo)) {
            stage.display.prepare(std::string(tipo->hoja.archivo));
        }
    }
}

void Modulo::cargaClases(std::span<const int> codigos) {
    for (const int codigo : codigos) {
        if (TipoUnidad* tipo = tipoVirus(codigo)) {
            tipo->carga();
            // Decoded while the goals panel shows, long before the first of its kind enters.
            stage.display.prepare(tipo->sheet);
        }
    }
}

engine::ImagePtr Modulo::imagenAtlas(std::string_view frame, float escalaX, float escalaY,
                                     engine::Group* grupo) {
    const int indice = indiceAtlas(frame);
    float ancho = 0;
    float alto = 0;
    if (indice >= 1 && indice <= static_cast<int>(imgSheet->frames.size())) {
        const auto& f = imgSheet->frames[static_cast<std::size_t>(indice - 1)];
        ancho = f.sourceWidth > 0 ? f.sourceWidth : f.width;
        alto = f.sourceHeight > 0 ? f.sourceHeight : f.height;
    } else {
        stage.reportFailure("no atlas frame named " + std::string(frame));
    }
    auto imagen = stage.display.newImageRect(grupo, imgSheet, std::max(indice, 1), ancho * escalaX,
                                             alto * escalaY);
    imagen->name = std::string(frame);
    return imagen;
}

engine::ImagePtr Modulo::obtenerImagen(std::string_view frame, engine::Group* grupo) {
    // The one stretched frame of the atlas is stored at its own height.
    const float escalaY = frame == "masa" ? 1.0f : 0.5f;
    return imagenAtlas(frame, 0.5f, escalaY, grupo);
}

void Modulo::fondo() {
    const std::size_t i = static_cast<std::size_t>(std::clamp(mundo, 1, 3) - 1);
    rectFondo = stage.display.newRect(dgSuper.get(), 0, 0, 680, 320);
    rectFondo->setAnchor(0, 0);
    rectFondo->x = -90;
    rectFondo->y = 0;
    rectFondo->color = coloresMundo[i];
    // The colour reaches the screen's edges on every shape; the picture scrolls over it.
    rectFondo->y = stage.screen().top();
    rectFondo->height = std::max(320.0f, stage.screen().actualHeight);

    const std::string archivo = archivoFondo(mundo);
    if (auto tamano = stage.display.imageSize(archivo)) {
        imgFondo =
            stage.display.newImageRect(dgSuper.get(), archivo, tamano->width, tamano->height);
    } else {
        imgFondo = stage.display.newImage(dgSuper.get(), archivo);
    }
    imgFondo->setAnchor(0, 0.5f);
    imgFondo->x = stage.screen().left();
    imgFondo->y = 160;
}

void Modulo::dibujaLineas() {
    for (const float arriba : {80.0f, 170.0f}) {
        auto franja = stage.display.newRect(dgSuper.get(), 0, 0, 660, 45);
        franja->setAnchor(0, 0);
        franja->x = -90;
        franja->y = arriba + margen();
        franja->color = {0, 0, 0, 20};
        franja->blendMode = engine::BlendMode::multiply;
    }
}

void Modulo::ponerMusica() {
    if (mundo >= 1 && mundo <= 3) {
        shell.sfx.play(static_cast<Pista>(mundo));
    }
}

void Modulo::quitarMute() {
    if (mundo >= 1 && mundo <= 3) {
        shell.sfx.ponerMusica(static_cast<Pista>(mundo));
    }
}

int Modulo::random(int lo, int hi, double p) {
    const double u = stage.random.fraction();
    return static_cast<int>(std::floor(lo + (hi + 1 - lo) * std::pow(u, p)));
}

void Modulo::inicializar() {
    auto& display = stage.display;
    const float m = margen();
    const float arriba = stage.screen().top();

    // 1-3: the loading logo goes, the battle's sounds are ready, the input cover lifts.
    if (logo) {
        logo->removeSelf();
        logo.reset();
    }
    shell.sfx.cargarDemas();
    if (mundo >= 1 && mundo <= 3) {
        shell.sfx.cargarMusica(mundo);
    }
    shell.activaTouch();

    // 4-10: a fresh battle.
    for (int k = 0; k < lineas; ++k) {
        _defensas[k].clear();
        _virus[k].clear();
        _proyectiles[k].clear();
    }
    shell.cargarCMGlobal();
    pauso = false;
    incrementoAdn =
        enNivel(shell.estatico.datosMisc.valorIncremento, shell.global.datosMisc.nivelIncremento);
    adnMaximo = enNivel(shell.estatico.datosMisc.valorMax, shell.global.datosMisc.nivelMax);
    celulasMadreGanadasEnEsteNivel = 0;
    cuantasUnidades = 0;
    yaGuardoEstrellas = false;
    sePasoCM = false;
    timersVirus.clear();
    esperaFinal_ = false;
    timerFinal_ = {};
    hits.vaciar();
    ponerMusica();
    shell.banderas.estadoBack = "pausarJuego";
    shell.banderas.estadoEspera = false;

    // 11: the HUD's texts, put in place in step 22. The DNA box and the pause button hug the
    // screen's top corners on every shape; the level text stands in the top bar's notch.
    const float izquierda = stage.screen().left();
    engine::TextOptions opciones;
    opciones.font = "Ubahn";
    opciones.fontSize = 20;
    opciones.text = "0";
    displayAdn = display.newText(nullptr, opciones);
    displayAdn->x = izquierda + centroCajaAdn;
    displayAdn->y = arriba + 17;
    opciones.fontSize = 11;
    opciones.text = "/" + std::to_string(adnMaximo);
    displayAdnMax = display.newText(nullptr, opciones);
    displayAdnMax->x = izquierda + centroCajaAdn;
    displayAdnMax->y = arriba + 35;
    opciones.fontSize = 13;
    opciones.text = "0";
    displayCelulasMadre = display.newText(nullptr, opciones);
    // It stands on the field under the top bar: a dark shade above and below its letters keeps
    // it readable over the bright skin as over the darker worlds.
    displayCelulasMadre->embossed = true;
    displayCelulasMadre->highlight = {22, 29, 54, 230};
    displayCelulasMadre->shadow = {22, 29, 54, 230};
    displayCelulasMadre->setAnchor(0, 0.5f);
    displayCelulasMadre->x = izquierda + 23;
    displayCelulasMadre->y = arriba + 71;
    opciones.fontSize = 12;
    opciones.text = std::to_string(mundo) + " - " + std::to_string(nivel);
    displayNivel = display.newText(nullptr, opciones);
    // Under the minimap, whose bottom lies 41 below the screen's top, and above the lime edge
    // of the top bar's dip, so that the number stands on the dark panel.
    displayNivel->x = stage.screen().centerX();
    displayNivel->y = arriba + 46;

    // 12-14
    posicionPantalla = 0;
    seleccionandoLinea = false;
    estado = EstadoBatalla::jugando;
    adn = 0;
    gesto_ = {};
    pasoABarraNo = false;
    actualizarDisplayAdn();
    actualizarDisplayCelulasMadre();
    defensaQueSeEstaAgregando = "ninguno";

    // 15-16: background, stripes, the lane highlight.
    fondo();
    dibujaLineas();
    lineaSeleccion = display.newRect(dgSuper.get(), 0, 0, 660, 45);
    lineaSeleccion->setAnchor(0, 0);
    lineaSeleccion->x = -90;
    lineaSeleccion->y = topeLineas + m;
    lineaSeleccion->alpha = 0;

    // 17: the bottom bar swallows the touches that land on it; its catcher in front also hides
    // the highlight and tells the scroll to start afresh.
    barraBotones = obtenerImagen("backBotonesAgregarDefensas", dgSuper.get());
    barraBotones->setAnchor(0, 1);
    barraBotones->x = std::min(-5.0f, stage.screen().left() - 5);
    barraBotones->width = std::max(barraBotones->width, stage.screen().actualWidth + 10);
    barraBotones->y = 322 + m;
    barraBotones->onTouch = [](const engine::TouchEvent&) { return true; };
    no = display.newRect(nullptr, 0, 0, 570, 65);
    no->setAnchor(0, 1);
    no->x = stage.screen().left();
    no->y = 322 + m;
    no->alpha = 0.01f;
    no->onTouch = [this](const engine::TouchEvent&) {
        if (lineaSeleccion) {
            lineaSeleccion->alpha = 0;
        }
        pasoABarraNo = true;
        return true;
    };

    // 18: the field layer with its lanes, and the hit layer over it.
    for (auto& capa : dgLinea) {
        capa = display.newGroup();
    }
    for (auto& lista : profundidad_) {
        lista.clear();
    }
    dgMaster = display.newGroup(dgSuper.get());
    dgHits = display.newGroup(dgSuper.get());

    // 19: the top bar and the frame of the DNA counter.
    // The top bar spans the whole width of a wide screen.
    auto barraArriba = obtenerImagen("fondoUI", dgSuper.get());
    barraArriba->setAnchor(0, 0);
    barraArriba->x = izquierda;
    barraArriba->y = -19 - m;
    barraArriba->width = std::max(barraArriba->width, stage.screen().actualWidth);
    barraArriba->alpha = 0.9f;
    // The DNA counter's ring; its middle is open, and the counters show through it on the top
    // bar's tab.
    auto marco = obtenerImagen("marco", dgSuper.get());
    marco->x = izquierda + centroCajaAdn;
    marco->y = arriba + 24;

    // 20-23
    dibujarBases();
    barraBotones->toFront();
    dgSuper->insert(no);
    for (const auto& nodo : std::initializer_list<engine::NodePtr>{
             displayAdn, displayAdnMax, displayCelulasMadre, displayNivel}) {
        dgSuper->insert(nodo);
    }
    imgCelulasMadre = obtenerImagen("celulasMadre", dgSuper.get());
    imgCelulasMadre->x = izquierda + 13;
    imgCelulasMadre->y = arriba + 71;
    dgSuper->insert(marco);
    for (const auto& capa : dgLinea) {
        dgMaster->insert(capa);
    }

    // 24: minimap, pause button, add buttons.
    dibujarMinimapa();
    botonPausa = obtenerImagen("pause", dgSuper.get());
    botonPausa->x = stage.screen().right() - centroCajaAdn;
    botonPausa->y = arriba + 24;
    activarBotonPausa(true);
    ponerBotonesAgregarDefensas();

    // 25: the DNA timer, the update and the scroll handler.
    timerAdn = stage.timer(alcance_, 500, 0, [this] { incrementarAdn(); });
    listenerEstados_ = stage.onFrame(alcance_, [this] { actualizarEstados(); });
    listenerPantalla_ =
        stage.onTouch(alcance_, [this](const engine::TouchEvent& e) { return moverPantalla(e); });

    // 26: the field's layers stand m lower.
    dgMaster->y = m;
    imgFondo->y += m;
    dgHits->y = m;

    presentacion();
}

void Modulo::presentacion() {
    auto& display = stage.display;
    estado = EstadoBatalla::presentacion;
    timerAdn.pause();

    bool paso = false;
    bool vidaGanada = false;
    bool unidadesGanadas = false;
    if (shell.global.datosNiveles.count("M" + std::to_string(mundo)) != 0 && nivel >= 1 &&
        nivel <= 10) {
        const auto& registro = shell.global.mundoGuardado(mundo).nivel(nivel);
        paso = registro.yaLoPaso;
        vidaGanada = registro.estrellas[1];
        unidadesGanadas = registro.estrellas[2];
    }

    auto panel = display.newGroup(dgSuper.get());
    const float cx = stage.screen().centerX();
    const float cy = stage.screen().centerY();

    // The touch area swallows nothing: the touch that starts play goes on to whatever lies
    // under it.
    auto area = display.newRect(panel.get(), cx, cy, 630, 380);
    area->color = {0, 0, 0, 1};
    std::weak_ptr<engine::Group> panelDebil = panel;
    area->onTouch = [this, panelDebil](const engine::TouchEvent&) {
        if (estado != EstadoBatalla::presentacion) {
            return false;
        }
        shell.sfx.efecto(Sonido::start);
        estado = EstadoBatalla::jugando;
        timerAdn.resume();
        if (auto p = panelDebil.lock()) {
            stage.tween(p, 400, hacia().alpha(0).y(p->y + 20), curva(engine::Easing::outExpo))
                .thenRemove();
        }
        return false;
    };

    // Title, frame and call to touch stand one under the other between the level text and the
    // bottom bar, so that the panel hides none of the HUD's texts and covers no add button. The
    // frame keeps its full height where the screen has room for it and is drawn shorter where
    // it has not, on a 3:2 screen and on wider ones.
    engine::TextOptions titulo;
    titulo.text =
        shell.textoMulti("Nivel") + " " + std::to_string(mundo) + " - " + std::to_string(nivel);
    titulo.font = "Ubahn";
    titulo.fontSize = 20;
    auto textoTitulo = display.newEmbossedText(panel.get(), titulo);
    textoTitulo->x = cx;
    const float bajoNivel =
        displayNivel ? displayNivel->contentBounds().yMax : stage.screen().top() + 52;

    engine::TextOptions toque;
    toque.text = shell.textoMulti("toqueParaContinuar");
    toque.font = "Ubahn";
    toque.fontSize = 12;
    auto textoToque = display.newEmbossedText(panel.get(), toque);
    textoToque->x = cx;

    // The call to touch keeps 2 above the bar picture's top, clear of its lime edge.
    const float sobreBarra =
        barraBotones ? barraBotones->contentBounds().yMin - 2 : stage.screen().bottom() - 70;
    const float arribaMarco = bajoNivel + 1 + textoTitulo->height;
    const float altoMarco = std::min(195.0f, sobreBarra - 1 - textoToque->height - arribaMarco);
    // Room left over on a tall screen is shared above and below the stack.
    const float holgura = sobreBarra - 1 - textoToque->height - arribaMarco - altoMarco;
    const float centro = arribaMarco + holgura / 2 + altoMarco / 2;
    textoTitulo->y = centro - altoMarco / 2 - textoTitulo->height / 2;
    textoToque->y = centro + altoMarco / 2 + 1 + textoToque->height / 2;
    auto marco = display.newImageRect(panel.get(), marcoPresentacion, 199, altoMarco);
    marco->x = cx;
    marco->y = centro;

    const long long vidaAGuardar =
        baseDefensa ? techoExacto(static_cast<long long>(std::llround(baseDefensa->vidaInicial)),
                                  ganoValorVida, 100)
                    : 0;
    struct Fila {
        const char* estrella;
        bool ganada;
        std::string texto;
    };
    const std::array<Fila, 3> filas{{
        {"images/estrella1Niveles.png", paso, {}},
        {"images/estrella2Niveles.png", vidaGanada,
         std::to_string(ganoValorVida) + "% (" + std::to_string(vidaAGuardar) + ")"},
        {"images/estrella3Niveles.png", unidadesGanadas,
         std::to_string(ganoValorSoldados) + " " + shell.textoMulti("unidades")},
    }};
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const float y = centro - 40 + 40.0f * static_cast<float>(i);
        auto estrella = display.newImageRect(panel.get(), filas[i].estrella, 47, 45);
        estrella->x = cx - 42;
        estrella->y = y;
        if (filas[i].ganada) {
            auto paloma =
                display.newImageRect(panel.get(), "images/presentacionPaloma.png", 45, 40);
            paloma->x = cx + 22;
            paloma->y = y;
        } else if (filas[i].texto.empty()) {
            paneles::metaCompletarNivel(*this, *panel, cx - 10, y);
        } else {
            engine::TextOptions meta;
            meta.text = filas[i].texto;
            meta.font = "Ubahn";
            meta.fontSize = 12;
            auto texto = display.newText(panel.get(), meta);
            texto->setAnchor(0, 0.5f);
            texto->x = cx - 10;
            texto->y = y;
        }
    }

    panel->insert(textoToque); // the last of the panel, under the rows
    stage.tweenFrom(panel, 400, hacia().alpha(0).y(panel->y - 20), curva(engine::Easing::outExpo));
}

void Modulo::activarBotonPausa(bool activo) {
    if (!botonPausa) {
        return;
    }
    if (activo) {
        botonPausa->onTouch = [this](const engine::TouchEvent& e) { return ponerPausa(e); };
    } else {
        botonPausa->onTouch = nullptr;
    }
}

bool Modulo::ponerPausa(const engine::TouchEvent& evento) {
    if (evento.phase == engine::TouchPhase::began) {
        pausar();
    }
    return true;
}

void Modulo::pausar() {
    // A battle left while in play keeps its state after the teardown; with no field and no bases
    // there is nothing to pause, and the menu would read a base that is gone.
    if (!dgSuper || !baseDefensa) {
        return;
    }
    if (paneles) {
        paneles->pausar();
    }
}

void Modulo::reanudar() {
    if (paneles) {
        paneles->reanudar();
    }
}

void Modulo::cancelaReiniciar() {
    if (paneles) {
        paneles->cancelaReiniciar();
    }
}

void Modulo::mostrarMensajeGano() {
    if (paneles) {
        paneles->mostrarMensajeGano();
    }
}

void Modulo::mostrarMensajePerdio() {
    if (paneles) {
        paneles->mostrarMensajePerdio();
    }
}

} // namespace quenbrill
