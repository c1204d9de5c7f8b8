/*
 * Loads the audio in batches and plays it within the limits the player has set. A change of track
 * fades or stops the old one and leaves the new one waiting on a timer held in arranque_, which a
 * later stop or switch cancels. Hits pass two filters before they sound: one refuses quick
 * repeats, the other softens crowds.
 */
#include "shell/sfx.h"

#include "engine/stage.h"

#include <cmath>

namespace quenbrill {

namespace {

// Indexed by Pista, whose value for a world's track equals the world's number.
constexpr const char* archivosPistas[4] = {
    "audio/Tobrena1.mp3", // the menus
    "audio/dos.mp3",      // world 1
    "audio/uno.mp3",      // world 2
    "audio/tres.mp3",     // world 3
};

// In the order of Sonido.
constexpr const char* archivosSonidos[14] = {
    "audio/ding.mp3",        "audio/clickGui.mp3",  "audio/menu.mp3",     "audio/clickBack.mp3",
    "audio/tinyBell.mp3",    "audio/mensaje.mp3",   "audio/release.mp3",  "audio/woosh.mp3",
    "audio/whoosh_soft.mp3", "audio/clickTiny.mp3", "audio/gameOver.mp3", "audio/wins.mp3",
    "audio/star.mp3",        "audio/start.mp3",
};
// Splits the table of effects: indices below it load in cargar, the rest in cargarDemas.
constexpr int primerSonidoDeBatalla = static_cast<int>(Sonido::enemigoSale);

// How a change of music sounds: the old track fades out (or stops, on apple) and the new one
// comes in once the channel is free again.
struct Transicion {
    double salidaMs;  // fade-out of the old track; 0 stops it at once
    double esperaMs;  // until the new track starts
    double entradaMs; // its fade-in
};
// The wait outlasts the fade-out by 10 ms, so the old track has ended before the new one starts.
constexpr Transicion transicionGoogle{300, 310, 300};
constexpr Transicion transicionApple{0, 400, 100};
constexpr double entradaAlEncender = 300;

} // namespace

Sfx::Sfx(engine::Stage& stage, const Preferencias& preferencias, Compi compi)
    : stage_(stage), audio_(stage.audio()), preferencias_(preferencias), compi_(compi) {
    // Minus infinity lets the first hit of each sound pass the repeat test, even at time 0.
    ultimoHit_.fill(-std::numeric_limits<double>::infinity());
    // Channels 1 and 2 belong to the music and the effects; hits never take them.
    audio_.reserveChannels(2);
}

void Sfx::cargar() {
    if (menuCargado_)
        return;
    pistas_[0] = audio_.stream(archivosPistas[0]);
    cargadas_[0] = true;
    for (int i = 0; i < primerSonidoDeBatalla; ++i)
        sonidos_[static_cast<std::size_t>(i)] = audio_.load(archivosSonidos[i]);
    menuCargado_ = true;
}

// A world outside 1 to 3 loads nothing and also gives false, so false alone does not tell that a
// track was opened.
bool Sfx::cargarMusica(int mundo) {
    if (mundo < 1 || mundo > 3)
        return false;
    const auto i = static_cast<std::size_t>(mundo);
    if (cargadas_[i])
        return true;
    pistas_[i] = audio_.stream(archivosPistas[i]);
    cargadas_[i] = true;
    return false;
}

bool Sfx::cargarDemas() {
    if (hitsCargados_)
        return true;
    for (int n = 1; n <= 10; ++n)
        listaHits_[static_cast<std::size_t>(n - 1)] =
            audio_.load("audio/hit" + std::to_string(n) + ".mp3");
    for (int i = primerSonidoDeBatalla; i < static_cast<int>(sonidos_.size()); ++i)
        sonidos_[static_cast<std::size_t>(i)] = audio_.load(archivosSonidos[i]);
    hitsCargados_ = true;
    return false;
}

engine::SoundId Sfx::sonido(Sonido sonido) const {
    return sonidos_[static_cast<std::size_t>(sonido)];
}

engine::SoundId Sfx::pista(Pista pista) const {
    return pistas_[static_cast<std::size_t>(pista)];
}

bool Sfx::play(Pista pista) {
    if (!preferencias_.musica) {
        // Music that is off never starts late either.
        arranque_.clear();
        return false;
    }
    // musicaActual_ is set as soon as a change is asked for, so a second request for a track still
    // waiting to start does not restart its wait.
    if (musicaActual_ == pista)
        return false;
    // Must come before the new timer is set: stop clears arranque_ and would cancel that start as
    // well.
    stop();
    musicaActual_ = pista;
    const Transicion& t = compi_ == Compi::apple ? transicionApple : transicionGoogle;
    stage_.timer(arranque_, t.esperaMs, 1, [this, pista, entrada = t.entradaMs] {
        // Read again here because music may have been switched off during the wait.
        if (preferencias_.musica)
            arrancar(pista, entrada);
    });
    return true;
}

void Sfx::arrancar(Pista pista, double fadeInMs) {
    audio_.setVolume(canalMusica, 1);
    audio_.play(this->pista(pista), {.channel = canalMusica, .loops = -1, .fadeInMs = fadeInMs});
}

void Sfx::ponerMusica(Pista pista) {
    // Cancels a start still pending from play, which would otherwise put its own track on the
    // channel a moment later.
    arranque_.clear();
    arrancar(pista, entradaAlEncender);
    musicaActual_ = pista;
}

void Sfx::stop() {
    arranque_.clear();
    if (!musicaActual_)
        return;
    const Transicion& t = compi_ == Compi::apple ? transicionApple : transicionGoogle;
    if (t.salidaMs > 0)
        audio_.fadeOut(canalMusica, t.salidaMs);
    else
        audio_.stop(canalMusica);
    musicaActual_.reset();
}

void Sfx::quitarMusica() {
    arranque_.clear();
    if (!musicaActual_)
        return;
    audio_.stop(canalMusica);
    musicaActual_.reset();
}

void Sfx::hit(int numero) {
    if (!preferencias_.fx || numero < 1 || numero > 10)
        return;
    const auto i = static_cast<std::size_t>(numero - 1);
    const engine::SoundId id = listaHits_[i];
    const double ahora = stage_.now();
    // An id of 0 means the hits are not loaded yet. A hit that started at 1000 is refused at 1009
    // and accepted at 1010.
    if (id == 0 || ahora - ultimoHit_[i] < hitRepetidoMs)
        return;
    // The oldest start is at the front, so the loop can end at the first one that is under 250 ms
    // old.
    while (!hitsRecientes_.empty() && ahora - hitsRecientes_.front() >= hitSuenaMs)
        hitsRecientes_.pop_front();
    const int canal = audio_.findFreeChannel();
    if (canal == 0)
        return;
    // Equal power: n hits at sqrt(hitsPlenos / n) sum to the power of hitsPlenos at full.
    const double sonando = static_cast<double>(hitsRecientes_.size() + 1);
    // With 11 hits in the window this one is the twelfth and plays at sqrt(3 / 12) = 0.5; the
    // first three play at 1.
    audio_.setVolume(
        canal, sonando <= hitsPlenos ? 1.0f : static_cast<float>(std::sqrt(hitsPlenos / sonando)));
    // A play that gives 0 leaves both records alone, so it neither blocks the next try nor softens
    // later hits.
    if (audio_.play(id, {.channel = canal}) != 0) {
        ultimoHit_[i] = ahora;
        hitsRecientes_.push_back(ahora);
    }
}

void Sfx::efecto(Sonido sonido) {
    if (!preferencias_.fx)
        return;
    const engine::SoundId id = this->sonido(sonido);
    if (id != 0)
        audio_.play(id, {.channel = canalEfectos});
}

void Sfx::efecto(Sonido sonido, const engine::PlayOptions& ignoradas) {
    (void)ignoradas;
    efecto(sonido);
}

} // namespace quenbrill
