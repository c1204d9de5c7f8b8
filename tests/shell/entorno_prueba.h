#pragma once

// Small stand-ins for the outside world, so that the shell runs on a bare stage: a documents
// folder in memory whose disk can be made to fail, a recording audio device, a device with a
// fixed identifier and language, and text measured by counting letters.

#include "engine/json_file.h"
#include "engine/stage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace prueba {

class Almacen : public engine::Storage {
public:
    std::map<std::string, std::string> archivos;
    bool discoRoto = false; // every write fails
    std::string ruta;       // the folder's path; empty keeps the analytics log in memory

    std::string documentsPath() const override { return ruta; }
    engine::ReadResult read(const std::string& name) override {
        auto it = archivos.find(name);
        if (it == archivos.end())
            return {engine::ReadStatus::missing, {}};
        return {engine::ReadStatus::ok, it->second};
    }
    bool write(const std::string& name, std::string_view content) override {
        if (discoRoto)
            return false;
        archivos[name] = std::string(content);
        return true;
    }
    bool remove(const std::string& name) override { return archivos.erase(name) > 0; }
    bool rename(const std::string& from, const std::string& to) override {
        auto it = archivos.find(from);
        if (it == archivos.end())
            return false;
        archivos[to] = it->second;
        archivos.erase(from);
        return true;
    }
    std::vector<std::string> list() override {
        std::vector<std::string> nombres;
        for (auto& [nombre, contenido] : archivos)
            nombres.push_back(nombre);
        return nombres;
    }

    engine::Json json(const std::string& name) const {
        return engine::Json::parse(archivos.at(name));
    }
    void ponerJson(const std::string& name, const engine::Json& value) {
        archivos[name] = value.dump();
    }
};

class Sistema : public engine::System {
public:
    std::string id = "device-7c1f";
    std::string idioma = "en";
    std::vector<std::string> abiertas; // every address asked for
    std::vector<std::string> abribles; // addresses that open; others report failure
    bool salio = false;

    std::string deviceId() override { return id; }
    std::string language() override { return idioma; }
    bool openUrl(const std::string& url) override {
        abiertas.push_back(url);
        for (auto& a : abribles)
            if (a == url)
                return true;
        return false;
    }
    void quit() override { salio = true; }
};

// A sound device that remembers what it was asked to do.
class Audio : public engine::Audio {
public:
    struct Orden {
        std::string que; // "play", "stop", "fadeOut", "volume"
        int canal = 0;
        std::string sonido;
        double ms = 0; // fade-in or fade-out
        int loops = 0;
        float volumen = 0;
        double cuando = 0; // the game clock when it was asked
    };
    std::vector<Orden> ordenes;
    std::vector<std::string> cargados; // by SoundId - 1
    std::vector<bool> abiertos;        // by SoundId - 1: streamed rather than loaded whole
    int reservados = 0;
    std::map<int, float> volumenes;
    const engine::Stage* reloj = nullptr;

    engine::SoundId load(const std::string& path) override {
        cargados.push_back(path);
        abiertos.push_back(false);
        return static_cast<engine::SoundId>(cargados.size());
    }
    engine::SoundId stream(const std::string& path) override {
        cargados.push_back(path);
        abiertos.push_back(true);
        return static_cast<engine::SoundId>(cargados.size());
    }
    void reserveChannels(int count) override { reservados = count; }
    int play(engine::SoundId sound, const engine::PlayOptions& o) override {
        const int canal = o.channel != 0 ? o.channel : reservados + 1;
        ordenes.push_back({"play", canal, nombre(sound), o.fadeInMs, o.loops, 0, ahora()});
        return canal;
    }
    void stop(int channel) override { ordenes.push_back({"stop", channel, {}, 0, 0, 0, ahora()}); }
    void fadeOut(int channel, double ms) override {
        ordenes.push_back({"fadeOut", channel, {}, ms, 0, 0, ahora()});
    }
    void setVolume(int channel, float volume) override {
        volumenes[channel] = volume;
        ordenes.push_back({"volume", channel, {}, 0, 0, volume, ahora()});
    }
    float volume(int channel) const override {
        auto it = volumenes.find(channel);
        return it == volumenes.end() ? 1.0f : it->second;
    }
    bool isPlaying(int) const override { return false; }
    int findFreeChannel() const override { return reservados + 1; }

    std::string nombre(engine::SoundId id) const {
        if (id < 1 || id > static_cast<int>(cargados.size()))
            return "?";
        return cargados[static_cast<std::size_t>(id - 1)];
    }
    std::vector<Orden> de(const std::string& que) const {
        std::vector<Orden> r;
        for (auto& o : ordenes)
            if (o.que == que)
                r.push_back(o);
        return r;
    }

private:
    double ahora() const { return reloj ? reloj->now() : 0; }
};

class Medidor : public engine::TextMeasurer {
public:
    float advance(const std::string&, float size, std::string_view text) override {
        return 0.5f * size * static_cast<float>(text.size());
    }
    float lineHeight(const std::string&, float size) override { return 1.2f * size; }
};

class Imagenes : public engine::AssetInfo {
public:
    std::optional<engine::Size> imageSize(const std::string&) override { return std::nullopt; }
};

// One bare stage with its stand-ins. The documents folder can be handed over, so that a second
// start finds what the first one saved.
struct Entorno {
    std::shared_ptr<Almacen> almacen;
    Sistema sistema;
    Audio audio;
    Medidor medidor;
    Imagenes imagenes;
    engine::Stage stage;
    double reloj = 0;

    explicit Entorno(std::shared_ptr<Almacen> documentos = std::make_shared<Almacen>(),
                     std::uint64_t semilla = 1)
        : almacen(std::move(documentos)),
          stage(engine::Services{medidor, imagenes, audio, *almacen, sistema},
                engine::ScreenMetrics{}, semilla) {
        audio.reloj = &stage;
    }

    // Runs frames of 1000/30 ms until `ms` have passed (at least one frame).
    void esperar(double ms) {
        const double fin = reloj + ms;
        do {
            reloj += 1000.0 / 30.0;
            stage.frame(reloj);
        } while (reloj < fin);
    }

    void tocar(float x, float y) {
        stage.touch(engine::TouchPhase::began, x, y);
        esperar(1);
        stage.touch(engine::TouchPhase::ended, x, y);
        esperar(1);
    }

    void atras() {
        stage.key(engine::Key::back, engine::KeyPhase::down);
        esperar(1);
        stage.key(engine::Key::back, engine::KeyPhase::up);
        esperar(1);
    }

    // The front-most visible text equal to `texto`, or null.
    engine::Text* buscarTexto(const std::string& texto) { return buscar(*stage.root(), texto); }

    // Touches the middle of a visible text; false when there is none.
    bool pulsar(const std::string& texto) {
        engine::Text* t = buscarTexto(texto);
        if (!t)
            return false;
        const engine::Bounds b = t->contentBounds();
        tocar((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        return true;
    }

private:
    static bool visible(const engine::Node& n) {
        for (const engine::Node* p = &n; p; p = p->parent())
            if (!p->isVisible || p->alpha <= 0)
                return false;
        return true;
    }
    static engine::Text* buscar(const engine::Group& g, const std::string& texto) {
        for (int i = g.numChildren() - 1; i >= 0; --i) {
            const engine::NodePtr& n = g.child(i);
            if (n->kind() == engine::NodeKind::group) {
                if (auto* t = buscar(static_cast<const engine::Group&>(*n), texto))
                    return t;
            } else if (n->kind() == engine::NodeKind::text) {
                auto* t = static_cast<engine::Text*>(n.get());
                if (t->text() == texto && visible(*t))
                    return t;
            }
        }
        return nullptr;
    }
};

} // namespace prueba
