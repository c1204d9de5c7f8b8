// The sixteen virus kinds: twelve ordinary kinds, the mini-boss and three bosses. A virus enters
// with its left edge on the virus base's front and walks left; its skill is fixed.

#include "battle/modulo.h"
#include "battle/tablas.h"
#include "viruses/proyectiles.h"

#include <optional>

namespace quenbrill {

namespace {

// Shared by all sixteen rows as bordeEntrada, so a change here shifts the entry of every kind,
// bosses included.
constexpr float entrada = Modulo::tamanoDelEscenario - 150;
// The map dot of the twelve ordinary kinds. The mini-boss alone takes the yellow one and the three
// bosses the magenta one, so the colour tells the ranks apart.
constexpr PuntoMapa rojo{3, {255, 0, 0, 255}, -1.5f};
constexpr PuntoMapa amarillo{3, {255, 255, 0, 255}, -1.5f};
constexpr PuntoMapa magenta{6, {255, 0, 255, 255}, -5.5f};
// Goes into tinteAutoveneno for the kinds that strike without a projectile, the mini-boss and the
// bosses among them.
constexpr engine::Color flashCuerpoACuerpo{20, 255, 20, 255};
// The darker green for the three kinds that shoot: Virus5, Virus8 and Virus10. A row that changes
// its way of attacking should change this tint with it.
constexpr engine::Color flashDisparo{0, 180, 0, 255};
// A puddle laid on a virus stands under its middle, just above its feet.
constexpr Masa masaVirus{.ancho = 0, .centro = {0, -7}, .conRoids = false};
// One height for all sixteen rows, whatever the size of their sheets.
constexpr float alturaHalo = 30;
// A boss's sparks stand 60 lower on a defender.
constexpr float bajoJefe = 60;

// The rows keep their fields grouped by what they describe.
// clang-format off
const TipoUnidad Virus1{
    .bando = Bando::virus, .clase = "V1", .numero = 1, .velocidad = 0.9, .cm = 1,
    .golpe = {.cuadro = "hit7", .dx = -10, .dy = 5},
    .vida = 170, .puntosDeAtaque = 8,
    .hoja = {"images/virus1s.png", 57, 44, 20}, .caminar = {1, 6, 450}, .atacar = {8, 13, 700},
    .cuadroGolpe = 9, .bordeEntrada = entrada, .insetFrente = 4, .sombra = {70, 3, -5},
    .punto = rojo, .tinteAutoveneno = flashCuerpoACuerpo, .alturaHalo = alturaHalo,
    .masa = masaVirus,
};

// In caminar and atacar the first number is the starting sheet frame and the second a count of
// frames. Here the attack covers 8 + 13 - 1 = 20, the last of the sheet's 20 frames; one more
// would run past it. The unit of valorFijo depends on the skill beside it: 0.75 with sacrificio
// here, 20 with knockback in Virus4, 2 with vengador in Virus11. Change the two together.
const TipoUnidad Virus2{
    .bando = Bando::virus, .clase = "V2", .numero = 2, .velocidad = 1, .cm = 2,
    .golpe = {.cuadro = "hit4", .dx = -10, .dy = 5},
    .vida = 210, .puntosDeAtaque = 14, .habilidadFija = Habilidad::sacrificio, .valorFijo = 0.75,
    .hoja = {"images/virus2s.png", 57, 44, 20}, .caminar = {1, 6, 450}, .atacar = {8, 13, 700},
    .cuadroGolpe = 9, .bordeEntrada = entrada, .insetFrente = 4, .sombra = {70, 3, -5},
    .punto = rojo, .tinteAutoveneno = flashCuerpoACuerpo, .alturaHalo = alturaHalo,
    .masa = masaVirus,
};

// A shorter sheet than Virus1's: the attack starts at 7 and has 9 frames, ending at 15, so the
// ranges of the 20-frame rows cannot be pasted here. It names no fixed skill, and hacer then
// copies the field's default.
const TipoUnidad Virus3{
    .bando = Bando::virus, .clase = "V3", .numero = 3, .velocidad = 0.8, .cm = 2,
    .golpe = {.cuadro = "hit8", .dx = 0, .dy = 25, .rotacionInicial = 180, .ms = 300,
              .rotacion = std::nullopt, .moverX = -50},
    .vida = 290, .puntosDeAtaque = 19,
    .hoja = {"images/virus3s.png", 68, 48, 15}, .caminar = {1, 5, 550}, .atacar = {7, 9, 650},
    .cuadroGolpe = 7, .bordeEntrada = entrada, .insetFrente = 4, .sombra = {70, 3, -5},
    .punto = rojo, .tinteAutoveneno = flashCuerpoACuerpo, .alturaHalo = alturaHalo,
    .masa = masaVirus,
};

// The attack's 10 frames from 7 end at 16, exactly the length of this sheet.
const TipoUnidad Virus4{
    .bando = Bando::virus, .clase = "V4", .numero = 4, .velocidad = 1.1, .cm = 3,
    .golpe = {.cuadro = "hit2", .dx = -10, .dy = 5},
    .vida = 370, .puntosDeAtaque = 23, .habilidadFija = Habilidad::knockback, .valorFijo = 20,
    .hoja = {"images/virus4s.png", 60, 49, 16}, .caminar = {1, 5, 550}, .atacar = {7, 10, 650},
    .cuadroGolpe = 7, .bordeEntrada = entrada, .insetFrente = 4, .sombra = {70, 3, -5},
    .punto = rojo, .tinteAutoveneno = flashCuerpoACuerpo, .alturaHalo = alturaHalo,
    .veneno = {7, 5}, .masa = masaVirus,
};

// A shooter: modoAtaque, proyectil, lanzamiento, rango and busqueda belong together, and the row
// has no golpe because ProyectilV5 carries its own impact effect. The row holds only the address
// of that constant, which lives for the whole run, so Virus5 and Virus8 share one shot and a
// change to it alters both.
const TipoUnidad Virus5{
    .bando = Bando::virus, .clase = "V5", .numero = 5, .velocidad = 0.8, .rango = 130, .cm = 4,
    .busqueda = Busqueda::masCercano, .modoAtaque = ModoAtaque::disparo,
    .proyectil = &ProyectilV5, .lanzamiento = {11, 4},
    .vida = 430, .puntosDeAtaque = 20, .valorFijo = 50,
    .hoja = {"images/virus5s.png", 76, 43, 15}, .caminar = {1, 5, 500}, .atacar = {7, 9, 700},
    .cuadroGolpe = 7, .bordeEntrada = entrada, .insetFrente = 6, .sombra = {105, 3, -5},
    .punto = rojo, .tinteAutoveneno = flashDisparo, .alturaHalo = alturaHalo, .masa = masaVirus,
};

// Its sheet is the file numbered 8.
const TipoUnidad Virus6{
    .bando = Bando::virus, .clase = "V6", .numero = 6, .velocidad = 1.1, .cm = 5,
    .golpe = {.cuadro = "hit9", .dx = -5, .dy = 5, .rotacionInicial = 90, .ms = 300,
              .escalaX = 1.5f, .escalaY = 1.5f, .rotacion = std::nullopt, .moverX = -15,
              .moverY = 2},
    .vida = 480, .puntosDeAtaque = 25, .habilidadFija = Habilidad::ultimoAtaque,
    .valorFijo = 20,
    .hoja = {"images/virus8s.png", 53, 44, 20}, .caminar = {1, 6, 450}, .atacar = {8, 13, 700},
    .cuadroGolpe = 9, .bordeEntrada = entrada, .insetFrente = 4, .sombra = {70, 3, -5},
    .punto = rojo, .tinteAutoveneno = flashCuerpoACuerpo, .alturaHalo = alturaHalo,
    .masa = masaVirus,
};

// Walking uses frames 1 to 5 and the attack 8 to 20, so frames 6 and 7 belong to neither range.
const TipoUnidad Virus7{
    .bando = Bando::virus, .clase = "V7", .numero = 7, .velocidad = 1, .cm = 6,
    .golpe = {.cuadro = "hit7", .dx = -10, .dy = 5, .escalaInicial = 0.5f, .ms = 300,
              .escalaX = 2.5f, .escalaY = 2.5f, .rotacion = 10},
    .vida = 600, .puntosDeAtaque = 32, .habilidadFija = Habilidad::envenena, .valorFijo = 70,
    .hoja = {"images/virus7s.png", 62, 48, 20}, .caminar = {1, 5, 520}, .atacar = {8, 13, 670},
    .cuadroGolpe = 9, .bordeEntrada = entrada, .insetFrente = 4, .sombra = {90, 3, -4},
    .punto = rojo, .tinteAutoveneno = flashCuerpoACuerpo, .alturaHalo = alturaHalo,
    .masa = masaVirus,
};

// Its sheet is the file numbered 10.
const TipoUnidad Virus8{
    .bando = Bando::virus, .clase = "V8", .numero = 8, .velocidad = 0.8, .rango = 150, .cm = 8,
    .busqueda = Busqueda::masCercano, .modoAtaque = ModoAtaque::disparo,
    .proyectil = &ProyectilV5, .lanzamiento = {11, 4},
    .vida = 650, .puntosDeAtaque = 30, .valorFijo = 50,
    .hoja = {"images/virus10s.png", 68, 45, 15}, .caminar = {1, 5, 500}, .atacar = {7, 9, 800},
    .cuadroGolpe = 7, .bordeEntrada = entrada, .insetFrente = 6, .sombra = {105, 3, -5},
    .punto = rojo, .tinteAutoveneno = flashDisparo, .alturaHalo = alturaHalo, .masa = masaVirus,
};

// Has the same skill as Virus2 with a value of 1 instead of 0.75; the two rows are tuned
// separately.
const TipoUnidad Virus9{
    .bando = Bando::virus, .clase = "V9", .numero = 9, .velocidad = 1, .cm = 6,
    .golpe = {.cuadro = "hit1", .dx = -7, .dy = 25, .escalaInicial = 0.5f, .rotacion = -90,
              .moverX = -25},
    .vida = 780, .puntosDeAtaque = 35, .habilidadFija = Habilidad::sacrificio, .valorFijo = 1,
    .hoja = {"images/virus9s.png", 56, 48, 20}, .caminar = {1, 5, 520}, .atacar = {8, 13, 660},
    .cuadroGolpe = 9, .bordeEntrada = entrada, .insetFrente = 4, .sombra = {90, 3, -4},
    .punto = rojo, .tinteAutoveneno = flashCuerpoACuerpo, .alturaHalo = alturaHalo,
    .masa = masaVirus,
};

// Lobs a freezing shell. Its sheet is the file numbered 6; its shadow stands on its middle.
const TipoUnidad Virus10{
    .bando = Bando::virus, .clase = "V10", .numero = 10, .velocidad = 0.8, .rango = 150, .cm = 5,
    .busqueda = Busqueda::masCercano, .modoAtaque = ModoAtaque::disparo,
    .proyectil = &ProyectilV6, .lanzamiento = {17, -20},
    .vida = 900, .puntosDeAtaque = 42, .habilidadFija = Habilidad::congela, .valorFijo = 10,
    .hoja = {"images/virus6s.png", 51, 62, 16}, .caminar = {1, 5, 500}, .atacar = {7, 9, 800},
    .cuadroGolpe = 6, .bordeEntrada = entrada, .insetFrente = 6, .sombra = {65, 0, -5},
    .punto = rojo, .tinteAutoveneno = flashDisparo, .alturaHalo = alturaHalo, .masa = masaVirus,
};

// Uses the same impact frame as Virus2, hit4, but with its own duration, turn and drift, so
// retouching that artwork shows in both kinds.
const TipoUnidad Virus11{
    .bando = Bando::virus, .clase = "V11", .numero = 11, .velocidad = 1.1, .cm = 5,
    .golpe = {.cuadro = "hit4", .dx = -10, .dy = 5, .ms = 400, .rotacion = 60, .moverX = -10,
              .moverY = 5},
    .vida = 1000, .puntosDeAtaque = 45, .habilidadFija = Habilidad::vengador, .valorFijo = 2,
    .hoja = {"images/virus11s.png", 57, 46, 20}, .caminar = {1, 6, 450}, .atacar = {8, 13, 680},
    .cuadroGolpe = 9, .bordeEntrada = entrada, .insetFrente = 4, .sombra = {70, 3, -5},
    .punto = rojo, .tinteAutoveneno = flashCuerpoACuerpo, .alturaHalo = alturaHalo,
    .masa = masaVirus,
};

// The impact reuses hit8, also used by Virus3 and VirusBoss3, and the magenta tint sets it apart
// without another frame in the atlas. Life and attack are the plain figures: hacer copies them
// unchanged and only places the roids value of 30 beside them.
const TipoUnidad Virus12{
    .bando = Bando::virus, .clase = "V12", .numero = 12, .velocidad = 0.9, .cm = 6,
    .golpe = {.cuadro = "hit8", .dx = -15, .dy = 25, .rotacionInicial = 180,
              .tinte = {255, 0, 255, 255}, .ms = 300, .rotacion = std::nullopt, .moverX = -25},
    .vida = 1250, .puntosDeAtaque = 50, .habilidadFija = Habilidad::roids, .valorFijo = 30,
    .hoja = {"images/virus12s.png", 52, 48, 20}, .caminar = {1, 5, 520}, .atacar = {8, 13, 660},
    .cuadroGolpe = 9, .bordeEntrada = entrada, .insetFrente = 4, .sombra = {90, 3, -4},
    .punto = rojo, .tinteAutoveneno = flashCuerpoACuerpo, .alturaHalo = alturaHalo,
    .veneno = {0, -10}, .masa = masaVirus,
};

// Drawn and measured 1.3 times its frame; its front lies 20 beyond its left edge.
const TipoUnidad VirusMB1{
    .bando = Bando::virus, .clase = "VMB1", .numero = 101, .velocidad = 1, .cm = 10,
    .golpe = {.cuadro = "hit1", .dx = -10, .dy = 5},
    .vida = 680, .puntosDeAtaque = 25,
    .hoja = {"images/virusMB1.png", 57, 44, 20}, .caminar = {1, 6, 430}, .atacar = {8, 13, 652},
    .cuadroGolpe = 9, .escala = 1.3f, .bordeEntrada = entrada, .insetFrente = -20,
    .sombra = {70, 3, -5}, .punto = amarillo, .tinteAutoveneno = flashCuerpoACuerpo,
    .alturaHalo = alturaHalo, .veneno = {0, -13}, .masa = masaVirus,
};

// What marks a boss in these rows is the boss movement type, the life bar, the magenta dot and the
// lowered impact, here 5 + 60 = 65. The sheet also states its size, 512 by 512, which the smaller
// kinds leave to the default. A new boss needs all of these.
const TipoUnidad VirusBoss1{
    .bando = Bando::virus, .clase = "VB1", .numero = 1001, .tipo = TipoMovimiento::boss,
    .velocidad = 0.35, .cm = 30,
    .golpe = {.cuadro = "hit9", .dx = -10, .dy = 5 + bajoJefe},
    .vida = 3500, .puntosDeAtaque = 50, .habilidadFija = Habilidad::envenena, .valorFijo = 30,
    .hoja = {"images/virusBoss1.png", 114, 88, 20, 512, 512}, .caminar = {1, 6, 550},
    .atacar = {8, 13, 700}, .cuadroGolpe = 9, .bordeEntrada = entrada, .insetFrente = 4,
    .sombra = {150, 3, -5}, .punto = magenta, .barraVida = true,
    .tinteAutoveneno = flashCuerpoACuerpo, .alturaHalo = alturaHalo, .hieloDx = 15,
    .hieloEscala = 1.3f, .masa = masaVirus,
};

// Its attack runs over sheet frames 8 to 17, so its sheet holds a 17th frame.
const TipoUnidad VirusBoss2{
    .bando = Bando::virus, .clase = "VB2", .numero = 2001, .tipo = TipoMovimiento::boss,
    .velocidad = 0.35, .cm = 30,
    .golpe = {.cuadro = "hit3", .dx = -10, .dy = 5 + bajoJefe},
    .vida = 20000, .puntosDeAtaque = 70, .habilidadFija = Habilidad::congela, .valorFijo = 30,
    .hoja = {"images/virusBoss2.png", 120, 96, 17, 512, 512}, .caminar = {1, 6, 650},
    .atacar = {8, 10, 830}, .cuadroGolpe = 7, .bordeEntrada = entrada, .insetFrente = 4,
    .sombra = {150, 3, -5}, .punto = magenta, .barraVida = true,
    .tinteAutoveneno = flashCuerpoACuerpo, .alturaHalo = alturaHalo, .hieloDx = 15,
    .hieloEscala = 1.3f, .veneno = {0, 17}, .masa = masaVirus,
};

// The attack has 14 frames from 7, ending at 20, the sheet's last. Its impact is hit8 enlarged
// three times and, like the other bosses', placed at 5 + 60 = 65.
const TipoUnidad VirusBoss3{
    .bando = Bando::virus, .clase = "VB3", .numero = 3001, .tipo = TipoMovimiento::boss,
    .velocidad = 0.35, .cm = 30,
    .golpe = {.cuadro = "hit8", .dx = -10, .dy = 5 + bajoJefe, .rotacionInicial = 160, .ms = 300,
              .escalaX = 3, .escalaY = 3, .rotacion = std::nullopt, .moverX = -50, .moverY = 20},
    .vida = 60000, .puntosDeAtaque = 90, .habilidadFija = Habilidad::knockback, .valorFijo = 30,
    .hoja = {"images/virusBoss3.png", 113, 98, 20, 512, 512}, .caminar = {1, 5, 650},
    .atacar = {7, 14, 830}, .cuadroGolpe = 9, .bordeEntrada = entrada, .insetFrente = 4,
    .sombra = {150, 3, -5}, .punto = magenta, .barraVida = true,
    .tinteAutoveneno = flashCuerpoACuerpo, .alturaHalo = alturaHalo, .hieloDx = 15,
    .hieloEscala = 1.3f, .veneno = {0, 8}, .masa = masaVirus,
};

// Turns a constant row into a kind on the heap. The skill in force, habilidad, is a separate field
// from habilidadFija, so a row that sets only the fixed one depends on this step to take effect.
TipoUnidadPtr hacer(const TipoUnidad& fila) {
    // A full copy, so the assignments below leave the row untouched. The projectile is a pointer,
    // and the copy still points to the shared constant.
    auto tipo = std::make_shared<TipoUnidad>(fila);
    // The fixed skill stands on the kind from the start.
    tipo->habilidad = tipo->habilidadFija;
    // Copied even when the row names no skill: Virus5 and Virus8 carry 50 here without a
    // habilidadFija. A value other than zero therefore does not prove that the kind has a skill.
    tipo->habilidadValor = tipo->valorFijo;
    return tipo;
}

// clang-format on

} // namespace

// Each call builds sixteen new objects, so pointers from two calls never compare equal even for
// the same kind. Code that identifies kinds by pointer has to keep one list and share it.
std::vector<TipoUnidadPtr> tiposVirus() {
    // The rows are local to this source file, so a new kind reaches the rest of the game only when
    // it is added here. Position is not the kind's number: VirusMB1 stands at index 12 but is
    // numbered 101, and VirusBoss1 at 13 is numbered 1001. Look a kind up by numero or clase.
    return {hacer(Virus1),   hacer(Virus2),     hacer(Virus3),     hacer(Virus4),
            hacer(Virus5),   hacer(Virus6),     hacer(Virus7),     hacer(Virus8),
            hacer(Virus9),   hacer(Virus10),    hacer(Virus11),    hacer(Virus12),
            hacer(VirusMB1), hacer(VirusBoss1), hacer(VirusBoss2), hacer(VirusBoss3)};
}

} // namespace quenbrill
