// World 2, the veins: kinds 1 to 9, the first boss in 2-5 and both first bosses in 2-10. Every
// ordinary spawn brings one follow-up, and no scripted count touches the rhythm.

#include "levels/datos_nivel.h"

namespace quenbrill::niveles {

namespace {

using C = Serie::Carril;

// Delays count from the tick or stage that files them and do not add up, so at count 20 of 2-5 the
// 1000 ms follow-up comes before the 2000 ms one listed ahead of it. In 2-7, cuatroIMas(1000, 0,
// C::cincoMenosI) runs i from 1 to 4: kinds 1, 2, 3, 4 after 1, 2, 3 and 4 s, in lanes 4, 3, 2, 1.
// The last count of each level sets the counter back so that the script comes round again, and the
// -5 of 2-8 puts the next round five further off. tipos holds every kind the level's spawns can
// draw, so widening a draw may need an entry there.
const std::vector<DatosNivel> mundo2 = {
    {.mundo = 2, .nivel = 1, .vidaBase = 21000, .bono = 2500, .ganoValorVida = 60,
     .ganoValorSoldados = 65, .tipos = {1, 2, 3, 4, 5}, .intervalo = 5.8, .variacionMaxima = 2,
     .ordinario = rango(2, 5), .seguimientos = {{2000, carrilAleatorio, sesgado(1, 2, 0.3)}},
     .guion = {{12, {rafaga(3), contador(0)}}}},
    {.mundo = 2, .nivel = 2, .vidaBase = 22000, .bono = 2600, .ganoValorVida = 60,
     .ganoValorSoldados = 50, .nuevaHabilidad = true, .tipos = {1, 2, 3, 4, 5, 6},
     .intervalo = 5.8, .variacionMaxima = 2.1, .ordinario = rango(3, 6),
     .seguimientos = {{2000, carrilAleatorio, rango(1, 2)}},
     .guion = {{14, {rafaga(4), contador(0)}}}},
    {.mundo = 2, .nivel = 3, .vidaBase = 23000, .bono = 2700, .ganoValorVida = 60,
     .ganoValorSoldados = 60, .tipos = {2, 3, 4, 5, 6}, .intervalo = 5.4,
     .variacionMaxima = 1.5, .ordinario = rango(3, 6),
     .seguimientos = {{2000, carrilAleatorio, fijo(2)}},
     .guion = {{16, {rafaga(4), despues(2000, rango(2, 3)), contador(0)}}}},
    {.mundo = 2, .nivel = 4, .vidaBase = 24000, .bono = 2800, .ganoValorVida = 60,
     .ganoValorSoldados = 50, .nuevaUnidad = true, .tipos = {2, 3, 4, 5, 6}, .intervalo = 5.3,
     .variacionMaxima = 1.5, .ordinario = rango(3, 6),
     .seguimientos = {{2000, carrilAleatorio, fijo(2)}},
     .guion = {{16, {rafaga(6), despues(2000, rango(2, 3)), contador(0)}}}},
    {.mundo = 2, .nivel = 5, .vidaBase = 25000, .bono = 2900, .ganoValorVida = 60,
     .ganoValorSoldados = 50, .tipos = {3, 4, 5, 6, 7, 1001}, .intervalo = 5.2,
     .variacionMaxima = 1.5, .ordinario = rango(4, 7),
     .seguimientos = {{2000, carrilAleatorio, rango(3, 4)}},
     .guion = {{16, {rafaga(7)}},
               {20, {rafaga(5), despues(2000, rango(3, 4)), despues(1000, rango(3, 5)),
                     despues(3000, rango(3, 5)), contador(0)}}},
     .etapas = {{2, {}}, {3, {virus(fijo(1001))}}}},
    {.mundo = 2, .nivel = 6, .vidaBase = 26000, .bono = 3000, .ganoValorVida = 60,
     .ganoValorSoldados = 60, .nuevaHabilidad = true, .tipos = {1, 2, 3, 4, 5, 6, 7},
     .intervalo = 4.9, .variacionMaxima = 1.9, .ordinario = rango(4, 7),
     .seguimientos = {{2000, carrilAleatorio, rango(3, 4)}},
     .guion = {{16, {rafaga(7)}},
               {20, {rafaga(6), cuatroIMas(800, 0, C::i), cuatroIMas(1000, 0, C::i),
                     contador(0)}}}},
    {.mundo = 2, .nivel = 7, .vidaBase = 27000, .bono = 3100, .ganoValorVida = 65,
     .ganoValorSoldados = 55, .tipos = {1, 2, 3, 4, 5, 6, 7, 8}, .intervalo = 5.2,
     .variacionMaxima = 1.9, .ordinario = sesgado(4, 8, 1.5),
     .seguimientos = {{2000, carrilAleatorio, rango(3, 4)}},
     .guion = {{16, {rafaga(7)}},
               {19, {rafaga(2), cuatroIMas(1000, 0, C::cincoMenosI), contador(0)}}},
     .etapas = {{2, {}}, {3, {rafaga(8)}}}},
    {.mundo = 2, .nivel = 8, .vidaBase = 28000, .bono = 3100, .ganoValorVida = 65,
     .ganoValorSoldados = 50, .nuevaUnidad = true, .tipos = {2, 3, 4, 5, 6, 7, 8},
     .intervalo = 5.2, .variacionMaxima = 1.8, .ordinario = sesgado(4, 8, 1.4),
     .seguimientos = {{1900, carrilAleatorio, rango(3, 4)}},
     .guion = {{19, {rafaga(7)}}, {25, {rafaga(2), cuatroIMas(1000, 1), contador(-5)}}},
     .etapas = {{2, {}}, {3, {rafaga(8), intervalo(6)}}}},
    {.mundo = 2, .nivel = 9, .vidaBase = 29000, .bono = 3200, .ganoValorVida = 70,
     .ganoValorSoldados = 60, .tipos = {2, 3, 4, 5, 6, 7, 8, 9}, .intervalo = 5.38,
     .variacionMaxima = 1.8, .ordinario = sesgado(4, 9, 1.4),
     .seguimientos = {{1900, carrilAleatorio, rango(3, 4)}},
     .guion = {{20, {rafaga(8)}}, {25, {rafaga(2), cuatroIMas(1000, 1), contador(0)}}},
     .etapas = {{1.5, {}}, {2.3, {intervalo(5.9), rafaga(9)}}}},
    {.mundo = 2, .nivel = 10, .vidaBase = 30000, .bono = 3200, .ganoValorVida = 70,
     .ganoValorSoldados = 50, .nuevaHabilidad = true,
     .tipos = {3, 4, 5, 6, 7, 8, 9, 1001, 2001}, .intervalo = 5.1, .variacionMaxima = 1.8,
     .ordinario = sesgado(4, 9, 1.3), .seguimientos = {{1900, carrilAleatorio, rango(3, 4)}},
     .guion = {{18, {rafaga(9)}}, {22, {rafaga(3), cuatroIMas(1000, 2), contador(0)}}},
     .etapas = {{1.5, {rafaga(1001)}}, {2.3, {intervalo(6.2), virus(fijo(2001))}}}},
};

} // namespace

// The span is a view of the vector above, not a copy. That vector is const and lives until the
// program ends, so the span and any pointer to one of its levels stay valid for the whole run. It
// is filled while static objects are set up, so call this once main has begun: a static
// initialiser in another source file could run before the levels exist. Levels stand in playing
// order, 2-1 to 2-10, and callers that walk the span meet them in that order.
std::span<const DatosNivel> nivelesMundo2() { return mundo2; }

} // namespace quenbrill::niveles
