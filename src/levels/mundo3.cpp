// World 3, the stomach: kinds 1 to 12. Levels 3-1 to 3-9 share one form: three scripted counts a
// cycle, an ordinary spawn with two follow-ups, and up to three stages. 3-10 has a form of its
// own: a fast tick without jitter, stages on every frame, boss mode and all three bosses.

#include "levels/datos_nivel.h"

namespace quenbrill::niveles {

namespace {

using C = Serie::Carril;
// A function pointer under a short name, so that r(2, 4) is rango(2, 4): kind 2, 3 or 4 with equal
// chance. The deduction works because rango has a single overload; a second one would make this
// line ambiguous.
constexpr auto r = rango;

// Where a cycle's last count slows the rhythm, an earlier count of the next cycle restores it: 3-3
// goes to 8 s at count 20 and resets the counter, then returns to 5.9 s at count 10. Without that
// earlier intervalo the level would stay slow. rafaga sends four viruses, one to a lane, and virus
// just one, so 3-10 meets four of kind 2001 in its second stage but a single 3001 in its third.
// Divisors rise within a level because the base's life falls: 1.5 means two thirds of the starting
// life, 5 a fifth.
const std::vector<DatosNivel> mundo3 = {
    {.mundo = 3,
     .nivel = 1,
     .vidaBase = 31000,
     .bono = 3600,
     .ganoValorVida = 65,
     .ganoValorSoldados = 80,
     .tipos = {2, 3, 4, 5, 6, 7, 8, 9},
     .intervalo = 5.9,
     .variacionMaxima = 1.8,
     .ordinario = sesgado(4, 9, 1.4),
     .seguimientos = {{900, carrilAleatorio, r(2, 4)}, {1800, carrilAleatorio, r(2, 4)}},
     .guion = {{20, {rafaga(9)}},
               {25, {rafaga(r(2, 5)), cuatroIMas(1000, 1)}},
               {35, {rafaga(r(2, 7)), cuatro(1000, 7), contador(0)}}},
     .etapas = {{1.5, {}}, {3, {rafaga(8)}}}},
    {.mundo = 3,
     .nivel = 2,
     .vidaBase = 32000,
     .bono = 3700,
     .ganoValorVida = 65,
     .ganoValorSoldados = 40,
     .nuevaUnidad = true,
     .tipos = {2, 3, 4, 5, 6, 7, 8, 9, 10},
     .intervalo = 5.75,
     .variacionMaxima = 1.8,
     .ordinario = sesgado(4, 10, 1.4),
     .seguimientos = {{900, carrilAleatorio, r(2, 4)}, {1800, carrilAleatorio, r(2, 4)}},
     .guion = {{20, {rafaga(9)}},
               {25, {rafaga(r(2, 6)), cuatroIMas(1000, 2)}},
               {35, {rafaga(r(2, 8)), cuatro(1000, 7), contador(0)}}},
     .etapas = {{1.5, {}}, {3, {rafaga(8)}}}},
    {.mundo = 3,
     .nivel = 3,
     .vidaBase = 33000,
     .bono = 3800,
     .ganoValorVida = 65,
     .ganoValorSoldados = 50,
     .tipos = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     .intervalo = 5.9,
     .variacionMaxima = 1.8,
     .ordinario = sesgado(4, 10, 1.3),
     .seguimientos = {{900, carrilAleatorio, r(2, 6)}, {1800, carrilAleatorio, r(1, 3)}},
     .guion = {{10, {rafaga(6), intervalo(5.9)}},
               {15, {rafaga(r(2, 7)), cuatroIMas(1000, 2)}},
               {20, {rafaga(r(2, 8)), cuatro(1000, 6), intervalo(8), contador(0)}}}},
    {.mundo = 3,
     .nivel = 4,
     .vidaBase = 34000,
     .bono = 3900,
     .ganoValorVida = 65,
     .ganoValorSoldados = 60,
     .nuevaHabilidad = true,
     .tipos = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     .intervalo = 5.9,
     .variacionMaxima = 1.8,
     .ordinario = sesgado(4, 10, 1.3),
     .seguimientos = {{900, carrilAleatorio, r(6, 7)}, {1800, carrilAleatorio, r(1, 4)}},
     .guion = {{10, {rafaga(6), cuatro(1000, 6, C::i), intervalo(5.9)}},
               {15, {rafaga(r(2, 7)), cuatroIMas(1000, 2)}},
               {20, {rafaga(r(2, 8)), cuatro(1000, 6), intervalo(8), contador(0)}}},
     .etapas = {{1.5, {}}, {3, {rafaga(9)}}}},
    {.mundo = 3,
     .nivel = 5,
     .vidaBase = 35000,
     .bono = 4000,
     .ganoValorVida = 65,
     .ganoValorSoldados = 70,
     .tipos = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1001},
     .intervalo = 6.2,
     .variacionMaxima = 1.8,
     .ordinario = sesgado(4, 11, 1.3),
     .seguimientos = {{900, carrilAleatorio, r(6, 7)}, {1800, carrilAleatorio, r(2, 4)}},
     // Count 10 sets 6.1, not the starting 6.2.
     .guion = {{10, {rafaga(6), cuatro(500, 6), intervalo(6.1)}},
               {15, {rafaga(r(2, 7)), cuatroIMas(1000, 2)}},
               {20, {rafaga(r(2, 8)), cuatro(1000, 6), intervalo(8), contador(0)}}},
     .etapas = {{1.5, {intervalo(8), rafaga(1001)}}, {3, {rafaga(9)}}, {5, {rafaga(9)}}}},
    {.mundo = 3,
     .nivel = 6,
     .vidaBase = 36000,
     .bono = 4100,
     .ganoValorVida = 70,
     .ganoValorSoldados = 70,
     .nuevaUnidad = true,
     .tipos = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
     .intervalo = 6.5,
     .variacionMaxima = 1.8,
     .ordinario = sesgado(6, 11, 1.2),
     .seguimientos = {{1100, carrilAleatorio, r(6, 7)}, {2000, carrilAleatorio, r(2, 4)}},
     .guion = {{13, {rafaga(6, 7, 6, 7), cuatro(500, 4)}},
               {20,
                {rafaga(r(2, 7), r(2, 8), r(2, 7), r(2, 8)), cuatroIMas(1000, 2), intervalo(6.5)}},
               {25,
                {rafaga(r(2, 9), r(2, 8), r(2, 9), r(2, 8)), cuatro(1200, 6), intervalo(8.2),
                 contador(0)}}},
     .etapas = {{1.5, {}}, {3, {rafaga(9)}}, {5, {rafaga(6, 7, 6, 7)}}}},
    {.mundo = 3,
     .nivel = 7,
     .vidaBase = 37000,
     .bono = 4200,
     .ganoValorVida = 70,
     .ganoValorSoldados = 70,
     .tipos = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
     .intervalo = 6.1,
     .variacionMaxima = 1.8,
     .ordinario = sesgado(6, 11, 1.1),
     .seguimientos = {{1000, carrilAleatorio, r(6, 7)}, {1900, carrilAleatorio, r(2, 4)}},
     .guion = {{13, {rafaga(7), cuatro(500, 4)}},
               {20, {rafaga(r(2, 8)), cuatroIMas(1000, 2), intervalo(6.1)}},
               {25, {rafaga(r(2, 9)), cuatro(1200, 6), intervalo(7.7), contador(0)}}},
     .etapas = {{1.5, {rafaga(2)}}, {3, {rafaga(9)}}, {5, {rafaga(7)}}}},
    {.mundo = 3,
     .nivel = 8,
     .vidaBase = 38000,
     .bono = 4300,
     .ganoValorVida = 70,
     .ganoValorSoldados = 75,
     .nuevaHabilidad = true,
     .tipos = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
     .intervalo = 6.1,
     .variacionMaxima = 1.8,
     .ordinario = sesgado(6, 12, 1.4),
     .seguimientos = {{1100, carrilAleatorio, unoDeDos(4, 6)}, {2000, carrilAleatorio, r(1, 4)}},
     .guion = {{13, {rafaga(7), serie(2, 700, 4)}},
               {30, {rafaga(r(2, 9), r(2, 8), r(2, 9), r(2, 8)), intervalo(6.1)}},
               {35,
                {rafaga(r(2, 11), r(2, 10), r(2, 11), r(2, 10)), serie(2, 1500, 6), intervalo(8.15),
                 contador(-5)}}},
     .etapas = {{1.5, {rafaga(1)}}, {3, {rafaga(9)}}, {5, {rafaga(11)}}}},
    {.mundo = 3,
     .nivel = 9,
     .vidaBase = 39000,
     .bono = 4400,
     .ganoValorVida = 70,
     .ganoValorSoldados = 75,
     .tipos = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
     .intervalo = 4.9,
     .variacionMaxima = 2,
     .ordinario = sesgado(6, 12, 1.1),
     .seguimientos = {{500, carrilAleatorio, fijo(2)}, {1000, carrilAleatorio, fijo(2)}},
     .guion = {{18, {rafaga(7), despues(700, fijo(4))}},
               {35, {rafaga(r(2, 9)), intervalo(4.9)}},
               {40, {rafaga(r(2, 11)), intervalo(7.9), contador(0)}}},
     .etapas = {{1.5, {rafaga(3)}},
                {3, {virus(fijo(9), 1), virus(fijo(9), 3)}},
                {5, {virus(fijo(11), 1), virus(fijo(11), 3)}}}},
    // The last level: a tick every 1.5 s without jitter, stages checked on every frame, and boss
    // mode, in which every tick sends a first boss.
    {.mundo = 3,
     .nivel = 10,
     .vidaBase = 40000,
     .bono = 4500,
     .ganoValorVida = 75,
     .ganoValorSoldados = 85,
     .nuevaUnidad = true,
     .tipos = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1001, 2001, 3001},
     .intervalo = 1.5,
     .variacionMaxima = 0,
     .ordinario = sesgado(1, 12, 1.6),
     .guion = {{100, {intervalo(12), modoJefe(true)}}},
     .etapas =
         {{1.5, {rafaga(1001), rafaga(4), intervalo(13), modoJefe(true)}},
          {3.5, {rafaga(2001), rafaga(4), cuatroJuntos(500, 4)}},
          {5, {virus(fijo(3001)), rafaga(4), cuatroJuntos(500, 4), modoJefe(false), intervalo(8)}}},
     .etapasCadaFrame = true,
     .tipoModoJefe = fijo(1001)},
};

} // namespace

// A view of the const vector above, valid until the program ends. As with the other worlds, call
// it only once static initialisation is over, since the vector is built at that time.
std::span<const DatosNivel> nivelesMundo3() {
    return mundo3;
}

// Returns a fresh vector on each call, but its pointers lead into the worlds' own tables, so they
// outlive the vector and must not be deleted. The order is world 1, then 2, then 3, each in the
// order of its table, which makes 3-10 the last element.
std::vector<const DatosNivel*> todosLosNiveles() {
    std::vector<const DatosNivel*> todos;
    // The braces form an initializer list, so the three functions must return the same type.
    // Copying a span into `mundo` copies only a pointer and a length, not the levels.
    for (auto mundo : {nivelesMundo1(), nivelesMundo2(), nivelesMundo3()}) {
        for (const auto& d : mundo) {
            // `d` has to be a reference: taken by value it would be a copy that dies at the end of
            // the turn, and the stored pointer would dangle.
            todos.push_back(&d);
        }
    }
    return todos;
}

// A linear search over a list built anew for each call, which is cheap for thirty levels but not
// meant for every frame. The temporary list lasts until the loop ends, and the pointer returned
// leads into a world's table, so it stays valid afterwards. buscarNivel(3, 10) passes over every
// other level before it matches.
const DatosNivel* buscarNivel(int mundo, int nivel) {
    for (const auto* d : todosLosNiveles()) {
        if (d->mundo == mundo && d->nivel == nivel) {
            return d;
        }
    }
    // No level has this pair of numbers, 3-11 for instance, so callers must test the result before
    // using it.
    return nullptr;
}

} // namespace quenbrill::niveles
