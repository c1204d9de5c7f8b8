// The ten defender kinds. Each row holds every number in which a kind differs from the others;
// the unit model does the rest. Life and attack here are placeholders: asignaHabilidad replaces
// them with the kind's values at its saved level whenever the kind is loaded or makes a unit.

#include "battle/tablas.h"
#include "defenders/proyectiles.h"
#include "shell/global.h"
#include "shell/global_estatico.h"

#include <optional>

namespace quenbrill {

namespace {

// Kind n reads slot n of the saved skills, that skill's value at its saved level, and its own
// life and attack at its own saved level.
void asignaHabilidadDefensa(TipoUnidad& tipo, const Global& global,
                            const GlobalEstatico& estatico) {
    // The slot number and the skill number are different things: Defensa3 reads slot 3, and the
    // number found there names the skill. This has to come first, because the next statement uses
    // tipo.habilidad twice, once to find the skill's values and once to find its level.
    tipo.habilidad = global.habilidad(tipo.numero);
    // The level used here is the skill's own, kept in datosHabilidades, and not the defender's
    // level read below. The two are saved apart, so one cannot stand in for the other.
    tipo.habilidadValor = estatico.habilidad(tipo.habilidad)
                              .valorEn(global.datosHabilidades.at(tipo.habilidad).nivel);
    // One reading of the level feeds life, attack and tipo.nivel, so the three agree with each
    // other.
    const int nivel = global.defensa(tipo.numero).nivel;
    const DatoDefensa& datos = estatico.defensa(tipo.numero);
    // This replaces the row's own figure, such as the 90 of Defensa1, so editing a row's life or
    // attack does not change a kind that has been through here. The function needs a copy to write
    // to: the rows are const and cannot be bound to its reference.
    tipo.vida = datos.vidaEn(nivel);
    tipo.puntosDeAtaque = datos.ataqueEn(nivel);
    tipo.nivel = nivel;
}

// The rows keep their fields grouped by what they describe.
// clang-format off
const TipoUnidad Defensa1{
    .clase = "D1", .numero = 1, .velocidad = 1, .costo = 15, .enfriamiento = 2200,
    .tipoAtaque = TipoAtaque::cac, .busqueda = Busqueda::primerContacto,
    .golpe = {.cuadro = "hit1", .dx = 10, .dy = 5},
    .vida = 90, .puntosDeAtaque = 50, .asignar = asignaHabilidadDefensa,
    .hoja = {"images/defensa1s.png", 55, 44, 20}, .caminar = {1, 6, 550}, .atacar = {8, 13, 700},
    .cuadroGolpe = 9, .bordeEntrada = 150, .insetFrente = 4, .sombra = {78, -3, -3},
    .halo = {4, -10}, .tinteMasa = {104, 213, 223, 255},
};

// Fields must be named in the order TipoUnidad declares them, as C++ requires, and a field left
// out takes that type's default. The sheet figures hang together in each of the ten rows: the
// attack's first number plus its second, less one, equals the sheet's fourth, here 7 + 10 - 1 =
// 16. Changing one of them means changing the others.
const TipoUnidad Defensa2{
    .clase = "D2", .numero = 2, .velocidad = 0.9, .costo = 30, .enfriamiento = 2400,
    .tipoAtaque = TipoAtaque::cac, .busqueda = Busqueda::primerContacto,
    .golpe = {.cuadro = "hit2", .dx = 10, .dy = 5},
    .vida = 120, .puntosDeAtaque = 45, .asignar = asignaHabilidadDefensa,
    .hoja = {"images/defensa2s.png", 59, 46, 16}, .caminar = {1, 5, 550}, .atacar = {7, 10, 600},
    .cuadroGolpe = 8, .bordeEntrada = 150, .insetFrente = 6, .sombra = {78, -3, -5},
    .halo = {0, -10}, .tinteMasa = {115, 230, 255, 255},
};

// Its image reaches 48 beyond its front, and so does its reach.
const TipoUnidad Defensa3{
    .clase = "D3", .numero = 3, .velocidad = 0.8, .costo = 45, .enfriamiento = 3000,
    .tipoAtaque = TipoAtaque::cacSr, .rango = 48, .busqueda = Busqueda::masCercano,
    .golpe = {.cuadro = "hit3", .dx = 10, .dy = 30, .dyBase = 30, .ms = 100,
              .curva = engine::Easing::linear, .alphaFinal = 0.3f, .rotacion = std::nullopt},
    .vida = 100, .puntosDeAtaque = 30, .asignar = asignaHabilidadDefensa,
    .hoja = {"images/defensa3s.png", 91, 73, 15, 512, 256}, .caminar = {1, 5, 440},
    .atacar = {7, 9, 700}, .cuadroGolpe = 6, .bordeEntrada = 190, .insetFrente = 48,
    .sombra = {78, -24, -5},
    .corazon = {-18, 28}, .halo = {-10, 14}, .corazonSacrificio = {-20, 14}, .ultimoAtaqueDy = 36,
    .tinteMasa = {253, 238, 50, 255}, .hieloDx = -20, .veneno = {-20, 25},
    .masa = {.ancho = 65, .centro = {-20, -9}, .conRoids = false}, .golpeRecibidoAdentro = 48,
};

// The fastest row, at 1.3. It gives no rango and no halo, so both stay at the defaults of
// TipoUnidad. The empty rotacion in its hit is not the same as a turn of 0, and deleting it would
// hand the field back to its default.
const TipoUnidad Defensa4{
    .clase = "D4", .numero = 4, .velocidad = 1.3, .costo = 60, .enfriamiento = 2500,
    .tipoAtaque = TipoAtaque::cac, .busqueda = Busqueda::primerContacto,
    .golpe = {.cuadro = "hit4", .dx = 10, .dy = 12, .ms = 600, .rotacion = std::nullopt},
    .vida = 130, .puntosDeAtaque = 35, .asignar = asignaHabilidadDefensa,
    .hoja = {"images/defensa4s.png", 62, 52, 16}, .caminar = {1, 5, 400}, .atacar = {7, 10, 650},
    .cuadroGolpe = 8, .bordeEntrada = 150, .insetFrente = 6, .sombra = {78, -3, -3},
    .corazon = {-3, 9}, .ultimoAtaqueDy = 15, .tinteMasa = {255, 133, 50, 255}, .veneno = {-2, 8},
    .masa = {.ancho = 60, .centro = {-5, -9}, .conRoids = false},
};

// A shooting row has no golpe: its hit picture comes from the shot's efecto, here "hit5" in
// ProyectilD5. modoAtaque and proyectil are set together in all four shooting rows. The pointer
// may be copied freely with the row, since the shot is a constant that lives as long as the
// program.
const TipoUnidad Defensa5{
    .clase = "D5", .numero = 5, .velocidad = 0.8, .costo = 75, .enfriamiento = 3100,
    .tipoAtaque = TipoAtaque::sr, .rango = 100, .busqueda = Busqueda::masCercano,
    .modoAtaque = ModoAtaque::disparo, .proyectil = &ProyectilD5, .lanzamiento = {17, 3},
    .vida = 150, .puntosDeAtaque = 30, .asignar = asignaHabilidadDefensa,
    .hoja = {"images/defensa5s.png", 62, 49, 16}, .caminar = {1, 5, 450}, .atacar = {7, 10, 700},
    .cuadroGolpe = 7, .bordeEntrada = 160, .insetFrente = 6, .sombra = {85, -3, -5},
    .halo = {13, -10}, .ultimoAtaqueDy = 10, .tinteMasa = {125, 240, 56, 255},
    .masa = {.centro = {0, -8}},
};

// Prices rise from row to row but follow no formula: 75 for the row before, 85 here, then 100 and
// 120, so costo cannot be worked out from numero. The hit empties both scales and the turn and
// gives a move of 30 by 30 instead.
const TipoUnidad Defensa6{
    .clase = "D6", .numero = 6, .velocidad = 0.9, .costo = 85, .enfriamiento = 3200,
    .tipoAtaque = TipoAtaque::cac, .busqueda = Busqueda::primerContacto,
    .golpe = {.cuadro = "hit6", .dx = 10, .dy = 15, .escalaX = std::nullopt,
              .escalaY = std::nullopt, .rotacion = std::nullopt, .moverX = 30, .moverY = 30},
    .vida = 180, .puntosDeAtaque = 45, .asignar = asignaHabilidadDefensa,
    .hoja = {"images/defensa6s.png", 62, 49, 20}, .caminar = {1, 6, 500}, .atacar = {9, 12, 700},
    .cuadroGolpe = 9, .bordeEntrada = 160, .insetFrente = 6, .sombra = {78, -6, -4},
    .corazon = {-3, 5}, .halo = {2, -5}, .ultimoAtaqueDy = 10, .tinteMasa = {107, 180, 230, 255},
    .hieloDx = -7, .veneno = {-5, 7}, .masa = {.centro = {-4, -8}},
};

// The value of cuadroGolpe is 4 while the attack begins at 6 on the sheet, so it is counted from
// the attack's start and not from the sheet's. It has to stay within the attack's second number,
// here 7, as it does in each row.
const TipoUnidad Defensa7{
    .clase = "D7", .numero = 7, .velocidad = 1.2, .costo = 100, .enfriamiento = 3300,
    .tipoAtaque = TipoAtaque::mr, .rango = 120, .busqueda = Busqueda::masCercano,
    .modoAtaque = ModoAtaque::disparo, .proyectil = &ProyectilD7, .lanzamiento = {13, 8},
    .vida = 300, .puntosDeAtaque = 25, .asignar = asignaHabilidadDefensa,
    .hoja = {"images/defensa7s.png", 77, 55, 12}, .caminar = {1, 4, 500}, .atacar = {6, 7, 730},
    .cuadroGolpe = 4, .bordeEntrada = 160, .insetFrente = 6, .sombra = {94, -3, -5},
    .halo = {13, -7}, .ultimoAtaqueDy = 15, .tinteMasa = {180, 180, 180, 255},
};

// Unlike Defensa6, this hit names no scale, so the default growth stays, and it gives moverX
// without moverY, which keeps its default too. Like the other rows that search by primerContacto,
// it states no rango.
const TipoUnidad Defensa8{
    .clase = "D8", .numero = 8, .velocidad = 0.9, .costo = 120, .enfriamiento = 3500,
    .tipoAtaque = TipoAtaque::cac, .busqueda = Busqueda::primerContacto,
    .golpe = {.cuadro = "hit8", .dx = 0, .dy = 30, .ms = 300, .rotacion = std::nullopt,
              .moverX = 50},
    .vida = 230, .puntosDeAtaque = 45, .asignar = asignaHabilidadDefensa,
    .hoja = {"images/defensa8s.png", 62, 58, 16}, .caminar = {1, 5, 480}, .atacar = {7, 10, 720},
    .cuadroGolpe = 7, .bordeEntrada = 160, .insetFrente = 6, .sombra = {78, -2, -4},
    .corazon = {0, 10}, .halo = {10, -5}, .ultimoAtaqueDy = 20, .tinteMasa = {150, 125, 250, 255},
    .hieloDx = -5, .veneno = {-3, 13},
};

// Its front is its picture's right edge itself; its shell leaves higher and further on with roids.
const TipoUnidad Defensa9{
    .clase = "D9", .numero = 9, .velocidad = 0.6, .costo = 135, .enfriamiento = 5000,
    .tipoAtaque = TipoAtaque::sg, .rango = 150, .busqueda = Busqueda::masCercano,
    .modoAtaque = ModoAtaque::disparo, .proyectil = &ProyectilD9,
    .lanzamiento = {.lx = 28, .ly = -19, .conRoids = {5, -5}},
    .vida = 300, .puntosDeAtaque = 40, .asignar = asignaHabilidadDefensa,
    .hoja = {"images/defensa9s.png", 72, 55, 23, 512, 256}, .caminar = {1, 8, 550},
    .atacar = {10, 14, 1020}, .cuadroGolpe = 9, .bordeEntrada = 160, .insetFrente = 0,
    .sombra = {98, 1, -5},
    .halo = {20, 2}, .corazonSacrificio = {-2, 5}, .ultimoAtaqueDy = 15,
    .tinteMasa = {230, 80, 100, 255}, .masa = {.centro = {2, -7}},
};

// The flier stands 10 higher than a ground kind of equal depth and bobs as it goes.
const TipoUnidad Defensa10{
    .clase = "D10", .numero = 10, .tipo = TipoMovimiento::volador, .velocidad = 1.1, .costo = 150,
    .enfriamiento = 6000, .tipoAtaque = TipoAtaque::lr, .rango = 150,
    .busqueda = Busqueda::masCercano, .modoAtaque = ModoAtaque::disparo,
    .proyectil = &ProyectilD10, .lanzamiento = {.lx = 13, .ly = 1, .conRoids = {9, -5}},
    .vida = 300, .puntosDeAtaque = 20, .asignar = asignaHabilidadDefensa,
    .hoja = {"images/defensa10s.png", 49, 62, 20}, .caminar = {1, 6, 550},
    .atacar = {9, 12, 620}, .cuadroGolpe = 8, .bordeEntrada = 160, .pies = 25, .zMax = 10,
    .insetFrente = 6, .sombra = {94, -3, 10}, .oscila = 0.09f,
    .halo = {0, -12}, .corazonSacrificio = {0, -5}, .ultimoAtaqueDy = 20,
    .tinteMasa = {190, 95, 230, 255},
};

// clang-format on

} // namespace

// Each call makes ten new copies, so filling in one set through asignar leaves the constant rows
// and earlier sets as they were. A copied row still points at the same shared projectile.
std::array<TipoUnidadPtr, 10> tiposDefensa() {
    // The order is part of the result: kind n sits at index n - 1, so Defensa10 is at index 9. The
    // array's size is fixed in the return type; a further row needs that 10 raised as well, and a
    // size larger than the list would leave null pointers at the end.
    return {
        std::make_shared<TipoUnidad>(Defensa1), std::make_shared<TipoUnidad>(Defensa2),
        std::make_shared<TipoUnidad>(Defensa3), std::make_shared<TipoUnidad>(Defensa4),
        std::make_shared<TipoUnidad>(Defensa5), std::make_shared<TipoUnidad>(Defensa6),
        std::make_shared<TipoUnidad>(Defensa7), std::make_shared<TipoUnidad>(Defensa8),
        std::make_shared<TipoUnidad>(Defensa9), std::make_shared<TipoUnidad>(Defensa10),
    };
}

} // namespace quenbrill
