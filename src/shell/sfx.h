#pragma once

#include "engine/core.h"
#include "engine/services.h"
#include "engine/timers.h"
#include "shell/compi.h"
#include "shell/global.h"

#include <array>
#include <deque>
#include <limits>
#include <optional>

namespace engine {
class Stage;
}

namespace quenbrill {

// The four music tracks: the menus' and one per world.
enum class Pista { musica0, musica1, musica2, musica3 };

// The effects, named as the game calls them (the hit sounds go through Sfx::hit).
enum class Sonido {
    // loaded by cargar
    ui,
    clickGui,
    menu,
    clickBack,
    compra,
    mensaje,
    // loaded by cargarDemas
    enemigoSale,
    die,
    click,
    ding,
    gameOver,
    wins,
    star,
    start,
};

// Every sound of the game, loaded in three batches when first needed and played on two reserved
// channels: 1 carries the looping music, 2 every effect; hit sounds take any other free channel.
// The effects are decoded whole when their batch loads, so that playing one costs nothing; a
// music track is only opened then, and decoded a little at a time while it plays, so that no
// frame waits for a minute of music and memory holds none of it.
class Sfx {
public:
    static constexpr int canalMusica = 1;
    static constexpr int canalEfectos = 2;
    // The same hit asked for again this soon after it started is not started twice: copies
    // that start together only add up to one louder hit, and in a crowded fight they pushed
    // the mix into clipping.
    static constexpr double hitRepetidoMs = 10;
    // A crowd of hits shares the loudness of a few: with more than hitsPlenos started in the
    // last hitSuenaMs, each new one comes in softer, so that together they stay about as loud
    // as hitsPlenos and the mix keeps its headroom.
    static constexpr int hitsPlenos = 3;
    static constexpr double hitSuenaMs = 250;

    Sfx(engine::Stage& stage, const Preferencias& preferencias, Compi compi);

    // The menu sounds and the menu music.
    void cargar();
    // A world's track (1 to 3), once; true when it was already loaded.
    bool cargarMusica(int mundo);
    // The battle sounds and the hits, once; true when they were already loaded.
    bool cargarDemas();

    // Switches the music to the track unless music is off or it is the current track already.
    bool play(Pista pista);
    // Starts the track at once, whatever the preference (the player just switched music on).
    void ponerMusica(Pista pista);
    // Ends the current music with a short fade (at once on apple).
    void stop();
    // Ends the current music at once (the player switched music off).
    void quitarMusica();
    // Plays hit sound 1 to 10 on any free channel, unless the same hit started under
    // hitRepetidoMs ago (in the same frame, say); softer in a crowd of hits.
    void hit(int numero);
    // Plays an effect on the effects channel. Whatever channel or fade a caller asks for, an
    // effect goes to channel 2 without fade.
    void efecto(Sonido sonido);
    void efecto(Sonido sonido, const engine::PlayOptions& ignoradas);

    std::optional<Pista> musicaActual() const { return musicaActual_; }
    bool musica1Cargada() const { return cargadas_[1]; }
    bool musica2Cargada() const { return cargadas_[2]; }
    bool musica3Cargada() const { return cargadas_[3]; }
    bool hitsCargados() const { return hitsCargados_; }
    bool menuCargado() const { return menuCargado_; }
    // The loaded sound of an effect (0 until its batch is loaded).
    engine::SoundId sonido(Sonido sonido) const;
    engine::SoundId pista(Pista pista) const;
    // hit1 to hit10, in order.
    const std::array<engine::SoundId, 10>& listaHits() const { return listaHits_; }

private:
    void arrancar(Pista pista, double fadeInMs);
    engine::Stage& stage_;
    engine::Audio& audio_;
    const Preferencias& preferencias_;
    Compi compi_;
    std::array<engine::SoundId, 4> pistas_{};
    std::array<engine::SoundId, 14> sonidos_{};
    std::array<engine::SoundId, 10> listaHits_{};
    // When each hit last started, on the game clock.
    std::array<double, 10> ultimoHit_;
    // When the hits of the last hitSuenaMs started, oldest first.
    std::deque<double> hitsRecientes_;
    std::array<bool, 4> cargadas_{}; // [0] the menu track, [1..3] the worlds'
    bool hitsCargados_ = false;
    bool menuCargado_ = false;
    std::optional<Pista> musicaActual_;
    // Owns the delayed start of a track; cleared to cancel it.
    engine::Scope arranque_;
};

} // namespace quenbrill
