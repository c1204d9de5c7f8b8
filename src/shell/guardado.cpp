// The three saved records: reading them back with their digests, and writing them.

#include "engine/crypto.h"
#include "engine/json_file.h"
#include "shell/shell.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <optional>

namespace quenbrill {

namespace {

using engine::Json;

constexpr const char* archivoGlobal = "global.json";
constexpr const char* archivoCelulas = "cmglobal.json";
constexpr const char* archivoPreferencias = Shell::archivoPreferencias;

// A save of the progress and the balance together goes through two staged files and a record
// that commits them (see prepararUnidad).
constexpr const char* prefijoPreparado = ".nuevo-";
constexpr const char* archivoUnidad = ".unidad-en-curso.json";
constexpr const char* archivosDeUnidad[] = {archivoGlobal, archivoCelulas};

// How many files set aside for failing their checks are kept for each save file.
constexpr int apartadosGuardados = 5;

// Each protected field has its own label, mixed into the key of its digest.
constexpr const char* etiquetaEstrellas = "qb/estrellas";
constexpr const char* etiquetaPublicidad = "qb/publicidad";
constexpr const char* etiquetaDefensaDesbloqueado = "qb/defensasCompradas";
constexpr const char* etiquetaDefensaDisponible = "qb/defensasDisponibles";
constexpr const char* etiquetaHabilidadDesbloqueada = "qb/habilidadesCompradas";
constexpr const char* etiquetaHabilidadDisponible = "qb/habilidadesDisponibles";
constexpr const char* etiquetaIncremento = "qb/misc/incremento";
constexpr const char* etiquetaMax = "qb/misc/max";
constexpr const char* etiquetaVida = "qb/misc/vida";
constexpr const char* etiquetaCelulas = "qb/celulasMadre";
std::string etiquetaHabilidad(Habilidad h) {
    return "qb/habilidad/" + std::string(nombreHabilidad(h));
}
std::string etiquetaDefensa(const std::string& clase) {
    return "qb/defensa/" + clase;
}
std::string etiquetaMundo(const std::string& mundo) {
    return "qb/mundo/" + mundo;
}

std::string preparado(const std::string& archivo) {
    return prefijoPreparado + archivo;
}

// What the commit record holds of each staged file, to know it again.
std::string resumen(std::string_view contenido) {
    return engine::hmacMd5Hex("quenbrill", contenido);
}

// A record as the text of its file; nothing when it cannot be written as JSON.
std::optional<std::string> comoTexto(const Json& j) {
    try {
        return j.dump(2);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string claveMundo(int m) {
    return "M" + std::to_string(m);
}
std::string claveDefensa(int n) {
    return "D" + std::to_string(n);
}

const Json* miembro(const Json& objeto, const char* clave) {
    if (!objeto.is_object())
        return nullptr;
    auto it = objeto.find(clave);
    return it == objeto.end() ? nullptr : &*it;
}

// A whole number within lo..hi; nothing when missing, of another type or out of range.
std::optional<long long> entero(const Json* valor, long long lo, long long hi) {
    if (!valor || !valor->is_number_integer())
        return std::nullopt;
    long long x = 0;
    if (valor->is_number_unsigned()) {
        const auto u = valor->get<unsigned long long>();
        if (u > static_cast<unsigned long long>(LLONG_MAX))
            return std::nullopt;
        x = static_cast<long long>(u);
    } else {
        x = valor->get<long long>();
    }
    if (x < lo || x > hi)
        return std::nullopt;
    return x;
}

std::optional<bool> booleano(const Json* valor) {
    if (!valor || !valor->is_boolean())
        return std::nullopt;
    return valor->get<bool>();
}

const std::string* texto(const Json* valor) {
    return valor && valor->is_string() ? valor->get_ptr<const std::string*>() : nullptr;
}

// The object under a key of `padre`, made (replacing whatever else stood there) when needed.
Json& objeto(Json& padre, const std::string& clave) {
    Json& hijo = padre[clave];
    if (!hijo.is_object())
        hijo = Json::object();
    return hijo;
}

// Whether the file holds every record that the checks read.
bool tieneRegistros(const Json& j) {
    const Json* habilidades = miembro(j, "datosHabilidades");
    const Json* defensas = miembro(j, "datosDefensas");
    const Json* mundos = miembro(j, "datosNiveles");
    const Json* misc = miembro(j, "datosMisc");
    if (!habilidades || !defensas || !mundos || !misc || !misc->is_object())
        return false;
    for (Habilidad h : ordenHabilidades) {
        if (h == Habilidad::ninguna)
            continue;
        const Json* r = miembro(*habilidades, std::string(nombreHabilidad(h)).c_str());
        if (!r || !r->is_object())
            return false;
    }
    for (int n = 1; n <= 10; ++n) {
        const Json* r = miembro(*defensas, claveDefensa(n).c_str());
        if (!r || !r->is_object())
            return false;
    }
    for (int m = 1; m <= 5; ++m) {
        const Json* r = miembro(*mundos, claveMundo(m).c_str());
        if (!r || !r->is_object())
            return false;
    }
    return true;
}

// Copies the unprotected values of the file onto a first-run record; a value that is missing,
// of the wrong type or out of range keeps its first-run value.
void leerLibres(const Json& j, Global& g) {
    if (const Json* lista = miembro(j, "habilidades"); lista && lista->is_array()) {
        bool usada[11] = {};
        for (int n = 1; n <= 10 && n <= static_cast<int>(lista->size()); ++n) {
            const std::string* nombre = texto(&(*lista)[static_cast<std::size_t>(n - 1)]);
            auto h = nombre ? habilidadDeNombre(*nombre) : std::nullopt;
            if (!h)
                continue;
            // A skill is carried by one kind at most; a second holder gives it up.
            if (*h != Habilidad::ninguna && usada[static_cast<int>(*h)])
                continue;
            usada[static_cast<int>(*h)] = true;
            g.habilidad(n) = *h;
        }
    }
    if (auto v = entero(miembro(j, "nivel"), INT_MIN, INT_MAX))
        g.nivel = static_cast<int>(*v);
    if (auto v = entero(miembro(j, "mundo"), 1, 3))
        g.mundo = static_cast<int>(*v);
    if (auto v = entero(miembro(j, "appAbierta"), LLONG_MIN, LLONG_MAX))
        g.appAbierta = *v;
    if (auto v = booleano(miembro(j, "primeraVez")))
        g.primeraVez = *v;
    if (auto v = booleano(miembro(j, "vioTutorial")))
        g.vioTutorial = *v;
    if (auto v = booleano(miembro(j, "nuevaHabilidad")))
        g.nuevaHabilidad = *v;

    const Json* mundos = miembro(j, "datosNiveles");
    for (int m = 1; m <= 5; ++m) {
        const Json* registro = mundos ? miembro(*mundos, claveMundo(m).c_str()) : nullptr;
        if (!registro)
            continue;
        DatosMundo& mundo = g.mundoGuardado(m);
        if (auto v = entero(miembro(*registro, "totalEstrellas"), 0, estrellasPorMundo))
            mundo.totalEstrellas = static_cast<int>(*v);
        const Json* niveles = miembro(*registro, "niveles");
        if (!niveles || !niveles->is_array())
            continue;
        for (int i = 1; i <= 10 && i <= static_cast<int>(niveles->size()); ++i) {
            const Json& entrada = (*niveles)[static_cast<std::size_t>(i - 1)];
            NivelGuardado& nivel = mundo.nivel(i);
            if (auto v = booleano(miembro(entrada, "desbloqueado")))
                nivel.desbloqueado = *v;
            if (auto v = booleano(miembro(entrada, "yaLoPaso")))
                nivel.yaLoPaso = *v;
            if (const Json* estrellas = miembro(entrada, "estrellas");
                estrellas && estrellas->is_array()) {
                for (std::size_t k = 0; k < 3 && k < estrellas->size(); ++k)
                    if (auto v = booleano(&(*estrellas)[k]))
                        nivel.estrellas[k] = *v;
            }
        }
    }
}

} // namespace

std::string Shell::claveHash(std::string_view etiqueta) const {
    if (compi == Compi::apple)
        return std::string(etiqueta);
    if (!idDispositivo_)
        idDispositivo_ = stage.system().deviceId();
    return *idDispositivo_ + std::string(etiqueta);
}

std::string Shell::calculaHash(std::string_view valorComoTexto, std::string_view etiqueta) const {
    return quenbrill::calculaHash(valorComoTexto, claveHash(etiqueta));
}

bool Shell::verificarHash(std::string_view valorComoTexto, std::string_view guardado,
                          std::string_view etiqueta) const {
    return !guardado.empty() && calculaHash(valorComoTexto, etiqueta) == guardado;
}

void Shell::reportarEscritura(const std::string& archivos) {
    const std::string mensaje = "could not write " + archivos + "; what was on disk is kept";
    std::cerr << "quenbrill: " << mensaje << '\n';
    stage.guarded([&] { analitica.evento("Error", mensaje); });
}

// Nothing the player had is lost to a failed check: the file goes aside as "<name>.damaged",
// and the files set aside earlier move on to "<name>.damaged.1" and so on, the oldest of the last
// few being dropped. A copy equal to the newest one kept is not made twice, since an unmended
// file fails the same way at every start until the next save.
void Shell::apartarArchivo(const std::string& archivo, std::string_view motivo, bool mover) {
    engine::Storage& storage = stage.storage();
    const std::string apartado = archivo + ".damaged";
    auto lugar = [&](int i) { return i == 0 ? apartado : apartado + "." + std::to_string(i); };
    std::cerr << "quenbrill: " << archivo << ' ' << motivo << "; ";

    engine::ReadResult actual{};
    if (!mover) {
        actual = storage.read(archivo);
        engine::ReadResult ultimo = storage.read(apartado);
        if (actual.status != engine::ReadStatus::ok) {
            std::cerr << "no copy of it could be kept\n";
            return;
        }
        if (ultimo.status == engine::ReadStatus::ok && ultimo.content == actual.content) {
            std::cerr << "a copy of it is kept as " << apartado << '\n';
            return;
        }
    }
    const std::vector<std::string> hay = storage.list();
    auto existe = [&](const std::string& n) {
        return std::find(hay.begin(), hay.end(), n) != hay.end();
    };
    if (existe(lugar(apartadosGuardados - 1)))
        storage.remove(lugar(apartadosGuardados - 1));
    for (int i = apartadosGuardados - 2; i >= 0; --i)
        if (existe(lugar(i)))
            storage.rename(lugar(i), lugar(i + 1));

    const bool guardado =
        mover ? storage.rename(archivo, apartado) : storage.write(apartado, actual.content);
    if (guardado) {
        std::cerr << "it was kept as " << apartado << '\n';
    } else if (!mover) {
        std::cerr << "no copy of it could be kept\n";
    } else if (storage.read(archivo).status == engine::ReadStatus::failed &&
               storage.remove(archivo)) {
        // What cannot be read nor moved (a link, which is never followed) holds nothing of the
        // player's; it goes, so that the save can take its place.
        std::cerr << "it is not a file that can be kept, and was removed\n";
    } else {
        std::cerr << "it could not be set aside\n";
    }
}

void Shell::avisarCorrupcion() {
    stage.showAlert(textoMulti("corrupcion"), textoMulti("mensajeCorrupcion"), {}, nullptr);
}

// A file that is there and could not be read is not damaged: what it holds is unknown. It stays
// where it is, the player is told once that the saved game could not be read, and no save of
// this run writes over it; the next start that can read it goes on from it.
void Shell::noSePudoLeer(const std::string& archivo) {
    if (!ilegibles_.insert(archivo).second)
        return;
    // What cannot be read of a save under way keeps both of its files from being written over:
    // the next start that can read it finishes it.
    if (esArchivoDeUnidad(archivo))
        ilegibles_.insert(std::begin(archivosDeUnidad), std::end(archivosDeUnidad));
    std::cerr << "quenbrill: " << archivo
              << " is there but could not be read; it is left as it is, and nothing is saved "
                 "over it until the game starts again\n";
    // The preferences go back to their first-run values quietly, as a failure of theirs always
    // does.
    if (archivo == archivoPreferencias || avisoIlegible_)
        return;
    avisoIlegible_ = true;
    stage.showAlert(textoMulti("partidaIlegible"), textoMulti("mensajePartidaIlegible"), {},
                    nullptr);
}

void Shell::avisarNoGuardado() {
    const bool ilegible = ilegibles_.count(archivoGlobal) || ilegibles_.count(archivoCelulas);
    stage.showAlert(textoMulti("noSeGuardo"),
                    textoMulti(ilegible ? "mensajeNoSeGuardoIlegible" : "mensajeNoSeGuardo"), {},
                    nullptr);
}

bool Shell::sePuedeEscribir(std::initializer_list<const char*> archivos) {
    // A save beside a unit under way would be undone when the unit takes its place: the unit is
    // finished first, and while it cannot be nothing more is written.
    const bool deUnidad = std::any_of(archivos.begin(), archivos.end(), [](const char* a) {
        return std::find(std::begin(archivosDeUnidad), std::end(archivosDeUnidad),
                         std::string_view(a)) != std::end(archivosDeUnidad);
    });
    if (deUnidad && !completarUnidadPendiente().empty())
        return false;
    for (const char* archivo : archivos) {
        if (ilegibles_.count(archivo)) {
            std::cerr << "quenbrill: " << archivo
                      << " could not be read in this run; it is not written over\n";
            return false;
        }
    }
    return true;
}

void Shell::cargarGlobal() {
    engine::JsonRead leido = leerGuardado(archivoGlobal);
    if (leido.status == engine::JsonStatus::readError)
        noSePudoLeer(archivoGlobal);
    if (leido.status == engine::JsonStatus::missing ||
        leido.status == engine::JsonStatus::readError) {
        global = global.desdeCero();
        return;
    }
    const Json& j = leido.value;
    if (leido.status != engine::JsonStatus::ok || !j.is_object() || !tieneRegistros(j)) {
        apartarArchivo(archivoGlobal, "could not be read", true);
        global = Global{};
        avisarCorrupcion();
        return;
    }

    Global g;
    g.archivo = j;
    leerLibres(j, g);

    // The protected values, in order; each that fails takes its start value.
    bool algunoFallo = false;
    auto protegido = [&](const Json& registro, const char* campo, const char* campoHash,
                         const std::string& etiqueta, long long lo,
                         long long hi) -> std::optional<long long> {
        auto v = entero(miembro(registro, campo), lo, hi);
        const std::string* hash = texto(miembro(registro, campoHash));
        if (!v || !hash || !verificarHash(valorComoTexto(*v), *hash, etiqueta)) {
            algunoFallo = true;
            return std::nullopt;
        }
        return v;
    };
    auto hashDe = [](const Json& registro, const char* campoHash) {
        const std::string* h = texto(miembro(registro, campoHash));
        return h ? *h : std::string{};
    };

    g.estrellas = static_cast<int>(
        protegido(j, "estrellas", "estrellasHash", etiquetaEstrellas, 0, estrellasMaximas)
            .value_or(0));
    g.estrellasHash = hashDe(j, "estrellasHash");
    {
        auto v = booleano(miembro(j, "publicidad"));
        const std::string* hash = texto(miembro(j, "publicidadHash"));
        const bool bien = v && hash && verificarHash(valorComoTexto(*v), *hash, etiquetaPublicidad);
        g.publicidad = bien ? *v : true;
        algunoFallo = algunoFallo || !bien;
        g.publicidadHash = hashDe(j, "publicidadHash");
    }
    g.hastaQueDefensaDesbloqueado = static_cast<int>(protegido(j, "hastaQueDefensaDesbloqueado",
                                                               "hastaQueDefensaDesbloqueadoHash",
                                                               etiquetaDefensaDesbloqueado, 1, 10)
                                                         .value_or(1));
    g.hastaQueDefensaDisponible =
        static_cast<int>(protegido(j, "hastaQueDefensaDisponible", "hastaQueDefensaDisponibleHash",
                                   etiquetaDefensaDisponible, 1, 10)
                             .value_or(1));
    g.hastaQueHabilidadDesbloqueada = static_cast<int>(
        protegido(j, "hastaQueHabilidadDesbloqueada", "hastaQueHabilidadDesbloqueadaHash",
                  etiquetaHabilidadDesbloqueada, 0, 10)
            .value_or(1));
    g.hastaQueHabilidadDisponible = static_cast<int>(protegido(j, "hastaQueHabilidadDisponible",
                                                               "hastaQueHabilidadDisponibleHash",
                                                               etiquetaHabilidadDisponible, 0, 10)
                                                         .value_or(1));
    g.hastaQueDefensaDesbloqueadoHash = hashDe(j, "hastaQueDefensaDesbloqueadoHash");
    g.hastaQueDefensaDisponibleHash = hashDe(j, "hastaQueDefensaDisponibleHash");
    g.hastaQueHabilidadDesbloqueadaHash = hashDe(j, "hastaQueHabilidadDesbloqueadaHash");
    g.hastaQueHabilidadDisponibleHash = hashDe(j, "hastaQueHabilidadDisponibleHash");

    const Json& habilidades = *miembro(j, "datosHabilidades");
    for (Habilidad h : ordenHabilidades) {
        if (h == Habilidad::ninguna)
            continue;
        const Json& r = *miembro(habilidades, std::string(nombreHabilidad(h)).c_str());
        RegistroNivel& registro = g.datosHabilidades[h];
        registro.nivel = static_cast<int>(
            protegido(r, "nivel", "hash", etiquetaHabilidad(h), 1, 10).value_or(1));
        registro.hash = hashDe(r, "hash");
    }
    const Json& defensas = *miembro(j, "datosDefensas");
    for (int n = 1; n <= 10; ++n) {
        const std::string clase = claveDefensa(n);
        const Json& r = *miembro(defensas, clase.c_str());
        const int tope = estatico.datosDefensas.count(clase) ? estatico.defensa(n).nivelMaximo : 1;
        RegistroNivel& registro = g.defensa(n);
        registro.nivel = static_cast<int>(
            protegido(r, "nivel", "hash", etiquetaDefensa(clase), 1, tope).value_or(1));
        registro.hash = hashDe(r, "hash");
    }
    const Json& misc = *miembro(j, "datosMisc");
    const DatosMiscEstatico& topes = estatico.datosMisc;
    g.datosMisc.nivelIncremento =
        static_cast<int>(protegido(misc, "nivelIncremento", "nivelIncrementoHash",
                                   etiquetaIncremento, 1, topes.nivelIncrementoMaximo)
                             .value_or(1));
    g.datosMisc.nivelMax = static_cast<int>(
        protegido(misc, "nivelMax", "nivelMaxHash", etiquetaMax, 1, topes.nivelMaxMaximo)
            .value_or(1));
    g.datosMisc.nivelVida = static_cast<int>(
        protegido(misc, "nivelVida", "nivelVidaHash", etiquetaVida, 1, topes.nivelVidaMaximo)
            .value_or(1));
    g.datosMisc.nivelIncrementoHash = hashDe(misc, "nivelIncrementoHash");
    g.datosMisc.nivelMaxHash = hashDe(misc, "nivelMaxHash");
    g.datosMisc.nivelVidaHash = hashDe(misc, "nivelVidaHash");

    // A world whose passed-level count fails throws the whole progress back to the first run.
    const Json& mundos = *miembro(j, "datosNiveles");
    bool mundosBien = true;
    for (int m = 1; m <= 5; ++m) {
        const std::string clave = claveMundo(m);
        const Json& r = *miembro(mundos, clave.c_str());
        auto v = protegido(r, "hastaQueNivelPasado", "hastaQueNivelPasadoHash",
                           etiquetaMundo(clave), 0, 10);
        if (!v) {
            mundosBien = false;
            continue;
        }
        g.mundoGuardado(m).hastaQueNivelPasado = static_cast<int>(*v);
        g.mundoGuardado(m).hastaQueNivelPasadoHash = hashDe(r, "hastaQueNivelPasadoHash");
    }
    global = std::move(g);
    if (!mundosBien) {
        // The whole progress goes back to the first run; what the file held is kept aside.
        apartarArchivo(archivoGlobal, "failed its checks", true);
        global = global.desdeCero();
        avisarCorrupcion();
        return;
    }
    // The values put back reach the file with the next save; what it held is kept aside.
    if (algunoFallo)
        apartarArchivo(archivoGlobal, "failed its checks", false);
    for (int m = 1; m <= 5; ++m)
        verificarCorrespondenciaMundos(claveMundo(m));

    // The battle and the upgrades screen count on a bought counter never passing its available
    // one; a reset available counter is raised back to what was bought.
    global.hastaQueDefensaDisponible =
        std::max(global.hastaQueDefensaDisponible, global.hastaQueDefensaDesbloqueado);
    global.hastaQueHabilidadDisponible =
        std::max(global.hastaQueHabilidadDisponible, global.hastaQueHabilidadDesbloqueada);
}

void Shell::verificarCorrespondenciaMundos(const std::string& mundo) {
    auto it = global.datosNiveles.find(mundo);
    if (it == global.datosNiveles.end())
        return;
    DatosMundo& datos = it->second;
    for (int i = 1; i <= 10 && i <= datos.hastaQueNivelPasado; ++i)
        datos.nivel(i).yaLoPaso = true;
}

Json Shell::componerGlobal(Global& g) const {
    g.estrellasHash = calculaHash(valorComoTexto(g.estrellas), etiquetaEstrellas);
    g.publicidadHash = calculaHash(valorComoTexto(g.publicidad), etiquetaPublicidad);
    g.hastaQueDefensaDesbloqueadoHash =
        calculaHash(valorComoTexto(g.hastaQueDefensaDesbloqueado), etiquetaDefensaDesbloqueado);
    g.hastaQueDefensaDisponibleHash =
        calculaHash(valorComoTexto(g.hastaQueDefensaDisponible), etiquetaDefensaDisponible);
    g.hastaQueHabilidadDesbloqueadaHash =
        calculaHash(valorComoTexto(g.hastaQueHabilidadDesbloqueada), etiquetaHabilidadDesbloqueada);
    g.hastaQueHabilidadDisponibleHash =
        calculaHash(valorComoTexto(g.hastaQueHabilidadDisponible), etiquetaHabilidadDisponible);

    Json j = g.archivo.is_object() ? g.archivo : Json::object();
    Json habilidades = Json::array();
    for (Habilidad h : g.habilidades)
        habilidades.push_back(nombreHabilidad(h));
    j["habilidades"] = std::move(habilidades);
    j["nivel"] = g.nivel;
    j["mundo"] = g.mundo;
    j["appAbierta"] = g.appAbierta;
    j["primeraVez"] = g.primeraVez;
    j["vioTutorial"] = g.vioTutorial;
    j["estrellas"] = g.estrellas;
    j["publicidad"] = g.publicidad;
    j["nuevaHabilidad"] = g.nuevaHabilidad;
    j["hastaQueDefensaDesbloqueado"] = g.hastaQueDefensaDesbloqueado;
    j["hastaQueDefensaDisponible"] = g.hastaQueDefensaDisponible;
    j["hastaQueHabilidadDesbloqueada"] = g.hastaQueHabilidadDesbloqueada;
    j["hastaQueHabilidadDisponible"] = g.hastaQueHabilidadDisponible;
    j["estrellasHash"] = g.estrellasHash;
    j["publicidadHash"] = g.publicidadHash;
    j["hastaQueDefensaDesbloqueadoHash"] = g.hastaQueDefensaDesbloqueadoHash;
    j["hastaQueDefensaDisponibleHash"] = g.hastaQueDefensaDisponibleHash;
    j["hastaQueHabilidadDesbloqueadaHash"] = g.hastaQueHabilidadDesbloqueadaHash;
    j["hastaQueHabilidadDisponibleHash"] = g.hastaQueHabilidadDisponibleHash;

    Json& datosHabilidades = objeto(j, "datosHabilidades");
    for (auto& [h, registro] : g.datosHabilidades) {
        Json& r = objeto(datosHabilidades, std::string(nombreHabilidad(h)));
        r["nivel"] = registro.nivel;
        if (h == Habilidad::ninguna)
            continue;
        registro.hash = calculaHash(valorComoTexto(registro.nivel), etiquetaHabilidad(h));
        r["hash"] = registro.hash;
    }
    Json& datosDefensas = objeto(j, "datosDefensas");
    for (auto& [clase, registro] : g.datosDefensas) {
        registro.hash = calculaHash(valorComoTexto(registro.nivel), etiquetaDefensa(clase));
        Json& r = objeto(datosDefensas, clase);
        r["nivel"] = registro.nivel;
        r["hash"] = registro.hash;
    }
    DatosMiscGlobal& misc = g.datosMisc;
    misc.nivelIncrementoHash =
        calculaHash(valorComoTexto(misc.nivelIncremento), etiquetaIncremento);
    misc.nivelMaxHash = calculaHash(valorComoTexto(misc.nivelMax), etiquetaMax);
    misc.nivelVidaHash = calculaHash(valorComoTexto(misc.nivelVida), etiquetaVida);
    Json& datosMisc = objeto(j, "datosMisc");
    datosMisc["nivelIncremento"] = misc.nivelIncremento;
    datosMisc["nivelMax"] = misc.nivelMax;
    datosMisc["nivelVida"] = misc.nivelVida;
    datosMisc["nivelIncrementoHash"] = misc.nivelIncrementoHash;
    datosMisc["nivelMaxHash"] = misc.nivelMaxHash;
    datosMisc["nivelVidaHash"] = misc.nivelVidaHash;
    Json& datosNiveles = objeto(j, "datosNiveles");
    for (auto& [clave, mundo] : g.datosNiveles) {
        mundo.hastaQueNivelPasadoHash =
            calculaHash(valorComoTexto(mundo.hastaQueNivelPasado), etiquetaMundo(clave));
        Json& r = objeto(datosNiveles, clave);
        r["totalEstrellas"] = mundo.totalEstrellas;
        r["hastaQueNivelPasado"] = mundo.hastaQueNivelPasado;
        r["hastaQueNivelPasadoHash"] = mundo.hastaQueNivelPasadoHash;
        Json& niveles = r["niveles"];
        if (!niveles.is_array() || niveles.size() != mundo.niveles.size())
            niveles = Json::array();
        for (std::size_t i = 0; i < mundo.niveles.size(); ++i) {
            if (i >= niveles.size())
                niveles.push_back(Json::object());
            if (!niveles[i].is_object())
                niveles[i] = Json::object();
            const NivelGuardado& nivel = mundo.niveles[i];
            niveles[i]["estrellas"] =
                Json::array({nivel.estrellas[0], nivel.estrellas[1], nivel.estrellas[2]});
            niveles[i]["desbloqueado"] = nivel.desbloqueado;
            niveles[i]["yaLoPaso"] = nivel.yaLoPaso;
        }
    }
    return j;
}

bool Shell::guardarGlobal() {
    if (!sePuedeEscribir({archivoGlobal}))
        return false;
    Json j = componerGlobal(global);
    if (!engine::writeJson(stage.storage(), archivoGlobal, j)) {
        reportarEscritura(archivoGlobal);
        return false;
    }
    global.archivo = std::move(j);
    return true;
}

void Shell::cargarCMGlobal() {
    engine::JsonRead leido = leerGuardado(archivoCelulas);
    if (leido.status == engine::JsonStatus::readError) {
        // The balance stays the one last read or saved (none yet at the start).
        noSePudoLeer(archivoCelulas);
        volverAlBalanceGuardado();
        return;
    }
    CelulasMadreGlobal cm;
    if (leido.status != engine::JsonStatus::missing) {
        if (leido.status != engine::JsonStatus::ok || !leido.value.is_object()) {
            apartarArchivo(archivoCelulas, "could not be read", true);
        } else {
            cm.archivo = leido.value;
            auto v = entero(miembro(leido.value, "valor"), 0, celulasMaximas);
            const std::string* hash = texto(miembro(leido.value, "hash"));
            if (v && hash && verificarHash(valorComoTexto(*v), *hash, etiquetaCelulas))
                cm.valor = *v;
            else // the balance is 0 until the next save replaces the file
                apartarArchivo(archivoCelulas, "failed its checks", false);
        }
    }
    cm.hash = calculaHash(valorComoTexto(cm.valor), etiquetaCelulas);
    celulasMadre = std::move(cm);
    celulasEnDisco_ = celulasMadre.valor;
}

Json Shell::componerCelulas(CelulasMadreGlobal& cm) const {
    cm.hash = calculaHash(valorComoTexto(cm.valor), etiquetaCelulas);
    Json j = cm.archivo.is_object() ? cm.archivo : Json::object();
    j["valor"] = cm.valor;
    j["hash"] = cm.hash;
    return j;
}

bool Shell::guardarCMGlobal() {
    Json j = componerCelulas(celulasMadre);
    bool bien = sePuedeEscribir({archivoCelulas});
    if (bien && !engine::writeJson(stage.storage(), archivoCelulas, j)) {
        reportarEscritura(archivoCelulas);
        bien = false;
    }
    if (!bien) {
        volverAlBalanceGuardado();
        return false;
    }
    celulasMadre.archivo = std::move(j);
    celulasEnDisco_ = celulasMadre.valor;
    return true;
}

bool Shell::esArchivoDeUnidad(const std::string& nombre) {
    return nombre == archivoUnidad || nombre.rfind(prefijoPreparado, 0) == 0;
}

// A unit is written in three steps, each of which replaces one file whole: the new progress and
// the new balance are staged beside their files, then a record of what they hold commits them,
// and only then do they take their files' places. A start that finds no record finds both old
// files (and drops what was staged); one that finds the record finishes the unit.
bool Shell::prepararUnidad(Global& progreso, CelulasMadreGlobal& balance) {
    engine::Storage& storage = stage.storage();
    Json global = componerGlobal(progreso);
    Json celulas = componerCelulas(balance);
    const std::optional<std::string> textos[] = {comoTexto(global), comoTexto(celulas)};
    Json registro = Json::object();
    bool bien = textos[0] && textos[1];
    // Whatever stands in a file's place and is not a file (a folder, a pipe) goes aside first,
    // so that nothing stops the files from taking their places once the unit is committed.
    for (const char* archivo : archivosDeUnidad) {
        if (bien && storage.read(archivo).status == engine::ReadStatus::failed) {
            apartarArchivo(archivo, "stands where a save goes", true);
            bien = storage.read(archivo).status != engine::ReadStatus::failed;
        }
    }
    for (int i = 0; i < 2 && bien; ++i) {
        const std::string archivo = archivosDeUnidad[i];
        bien = storage.write(preparado(archivo), *textos[i]);
        registro[archivo] = bien ? resumen(*textos[i]) : "";
    }
    bien = bien && engine::writeJson(storage, archivoUnidad, registro);
    if (!bien) {
        for (const char* archivo : archivosDeUnidad)
            storage.remove(preparado(archivo));
        return false;
    }
    progreso.archivo = std::move(global);
    balance.archivo = std::move(celulas);
    return true;
}

bool Shell::reemplazarProgresoYBalance(Global progreso, CelulasMadreGlobal balance,
                                       const std::function<void()>& entretanto) {
    if (!sePuedeEscribir({archivoGlobal, archivoCelulas}))
        return false;
    if (!prepararUnidad(progreso, balance)) {
        reportarEscritura("global.json and cmglobal.json");
        return false;
    }
    if (entretanto)
        entretanto();
    global = std::move(progreso);
    celulasMadre = std::move(balance);
    celulasEnDisco_ = celulasMadre.valor;
    completarUnidadPendiente();
    return true;
}

bool Shell::guardarProgresoYBalance() {
    if (reemplazarProgresoYBalance(global, celulasMadre))
        return true;
    volverAlBalanceGuardado();
    return false;
}

// What was earned or paid since the last save is not on disk, and a reload would drop it.
void Shell::volverAlBalanceGuardado() {
    celulasMadre.valor = celulasEnDisco_;
    celulasMadre.hash = calculaHash(valorComoTexto(celulasMadre.valor), etiquetaCelulas);
}

// A unit that a record committed and whose files did not all take their places (the game ended,
// or the folder took no change) is finished here, at every load and before every save of either
// file. A file of it that still cannot take its place is given back: the record stays, and loads
// read that file from where it waits, so that what the game holds is always the unit as it was
// committed, whenever it is finished.
std::set<std::string> Shell::completarUnidadPendiente() {
    engine::Storage& storage = stage.storage();
    auto soltarPreparados = [&] {
        for (const std::string& nombre : storage.list())
            if (esArchivoDeUnidad(nombre))
                storage.remove(nombre);
    };
    engine::JsonRead registro = engine::readJson(storage, archivoUnidad);
    if (registro.status == engine::JsonStatus::missing) {
        // Staged files without their record are a unit that never committed.
        soltarPreparados();
        return {};
    }
    if (registro.status == engine::JsonStatus::readError) {
        noSePudoLeer(archivoUnidad);
        return {};
    }
    if (registro.status != engine::JsonStatus::ok || !registro.value.is_object()) {
        std::cerr << "quenbrill: the record of a save under way could not be read; the save "
                     "files stay as they are\n";
        soltarPreparados();
        return {};
    }
    std::set<std::string> enEspera;
    for (const char* archivo : archivosDeUnidad) {
        const std::string* esperado = texto(miembro(registro.value, archivo));
        const engine::ReadResult nuevo = storage.read(preparado(archivo));
        if (nuevo.status == engine::ReadStatus::readError) {
            noSePudoLeer(preparado(archivo));
            return {};
        }
        if (esperado && nuevo.status == engine::ReadStatus::ok &&
            resumen(nuevo.content) == *esperado) {
            if (!storage.rename(preparado(archivo), archivo)) {
                std::cerr << "quenbrill: the save under way could not put " << archivo
                          << " in place yet; it is read from where it waits\n";
                enEspera.insert(archivo);
            }
            continue;
        }
        // Moved in place already, before the game ended.
        const engine::ReadResult actual = storage.read(archivo);
        if (!esperado || actual.status != engine::ReadStatus::ok ||
            resumen(actual.content) != *esperado)
            std::cerr << "quenbrill: the save under way lost its new " << archivo
                      << "; the file stays as it is\n";
    }
    if (enEspera.empty())
        storage.remove(archivoUnidad);
    return enEspera;
}

engine::JsonRead Shell::leerGuardado(const char* archivo) {
    const bool enEspera = completarUnidadPendiente().count(archivo) > 0;
    return engine::readJson(stage.storage(), enEspera ? preparado(archivo) : archivo);
}

void Shell::cargarPreferencias() {
    Preferencias p;
    const std::string idiomaEquipo = stage.system().language();
    p.idioma = idiomaEquipo == "es" ? "es" : "en";
    engine::JsonRead leido = engine::readJson(stage.storage(), archivoPreferencias);
    if (leido.status == engine::JsonStatus::readError) {
        noSePudoLeer(archivoPreferencias);
    } else if (leido.status != engine::JsonStatus::missing) {
        if (leido.status != engine::JsonStatus::ok || !leido.value.is_object()) {
            apartarArchivo(archivoPreferencias, "could not be read", true);
        } else {
            const Json& j = leido.value;
            p.archivo = j;
            if (auto v = booleano(miembro(j, "musica")))
                p.musica = *v;
            if (auto v = booleano(miembro(j, "fx")))
                p.fx = *v;
            if (const std::string* idioma = texto(miembro(j, "idioma"));
                idioma && (*idioma == "en" || *idioma == "es"))
                p.idioma = *idioma;
        }
    }
    preferencias = std::move(p);
    stage.setLanguage(preferencias.idioma);
}

void Shell::guardarPreferencias() {
    if (!sePuedeEscribir({archivoPreferencias}))
        return;
    Json j = preferencias.archivo.is_object() ? preferencias.archivo : Json::object();
    j["musica"] = preferencias.musica;
    j["fx"] = preferencias.fx;
    j["idioma"] = preferencias.idioma;
    // A preference that cannot be written costs nothing but itself: the game goes on quietly.
    if (engine::writeJson(stage.storage(), archivoPreferencias, j))
        preferencias.archivo = std::move(j);
}

} // namespace quenbrill
