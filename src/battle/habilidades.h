#pragma once

// The skills, one implementation of each for both sides. A defender's twin of every operation
// is its virus's, mirrored: the side is read from the acting unit. Units call them on their strike
// and launch frames, shots where they land, the per-frame update when a unit dies.

#include "battle/hits.h"
#include "battle/unidad.h"

namespace quenbrill {

class Modulo;
class Proyectil;

// Creation: life and attack grow by habilidadValor per cent, rounded up; the picture swells.
void roids(Unidad& unidad);

// The unit heals habilidadValor per cent of vidaMaxima, only when that stays within it.
void recuperaVida(Unidad& unidad);

// A hit's chance (valor per cent) to freeze or poison the struck unit; nothing on a unit that is
// being knocked back. The callers test that the target has no status.
void congela(double valor, Unidad& objetivo);
void envenena(double valor, Unidad& objetivo);

// A melee strike's push: only while the attacker's own search still finds something and the
// target is not already being pushed; never a boss.
void avientaEnemigo(Unidad& atacante, Unidad& objetivo);
// A shot's push: only while the shot still touches something; it may push a unit again.
void avientaEnemigo(Proyectil& disparo, Unidad& objetivo);

// Death of a unit that carries vengador, still in its list: it comes back for habilidadValor
// seconds, unkillable. A defender does not come back once the player's base has fallen.
void vengador(Unidad& unidad);

// Death of any other unit, already out of its list: its on-death skill, which always ends with
// its pictures faded out and removed.
void ejecutarHabilidadAlMorir(Unidad& unidad);

// The parts of the dispatcher.
void sacrificio(Unidad& unidad);
void derretir(Unidad& unidad, Unidad& enemigo);
void ultimoAtaque(Unidad& unidad, Unidad& enemigo);
// Adds the refund to the DNA, above the cap until the next tick, and swells the counter.
void habilidadIncrementarAdn(Modulo& modulo, int cantidad);

// ---- The pictures of strikes, shared by units, shots and skills -----------------------------

inline constexpr engine::Color colorVeneno{150, 255, 150, 255};

// The x of a spark on a struck unit: its front image edge (or its middle) plus dx; on a kind whose
// sparks stand inside its front image edge, there.
float xDeGolpe(const Unidad& objetivo, float dx, bool desdeElMedio);
// Places an effect that Hits handed out, gives it its start and runs its fade, after which its
// place is given back and it goes.
void lanzarEfecto(Modulo& modulo, const engine::ImagePtr& efecto, const EfectoGolpe& ef,
                  TipoHit tipo, float x, float y);
// A struck base's front picture shows at alpha 0.6 for 50 ms.
void destellarBase(Modulo& modulo, Base& base);

// The death fade: the sprite rises 30 and fades out over 1000 ms, then the unit's pictures go.
void desvanecerAlMorir(Unidad& unidad);

} // namespace quenbrill
