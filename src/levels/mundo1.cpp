// World 1, the skin: kinds 1 to 5, and in its last level the mini-boss and the first boss.

#include "levels/datos_nivel.h"

namespace quenbrill::niveles {

namespace {

// Each guion entry replaces the ordinary spawn on the tick whose count it names; setting the
// counter back makes a script repeat. In level 6, counts 10 and 11 act, then contador(-2) makes
// the next tick -1, so count 10 returns after twelve ticks. Entries pair sinVariacion with
// variacionMaxima(0) because the director draws the next jitter before it runs the tick: the bound
// alone would come one wait too late. The 0.5 in level 8 truncates to 0, so no jitter follows.
// Kinds a row sends must also be in its tipos, the list that gets loaded.
const std::vector<DatosNivel> mundo1 = {
    {.mundo = 1, .nivel = 1, .vidaBase = 9000, .bono = 670, .ganoValorVida = 20,
     .ganoValorSoldados = 40, .tipos = {1}, .intervalo = 8, .variacionMaxima = 1,
     .ordinario = fijo(1)},
    {.mundo = 1, .nivel = 2, .vidaBase = 11000, .bono = 850, .ganoValorVida = 25,
     .ganoValorSoldados = 30, .nuevaUnidad = true, .tipos = {1}, .intervalo = 6.5,
     .variacionMaxima = 1, .ordinario = fijo(1)},
    {.mundo = 1, .nivel = 3, .vidaBase = 12000, .bono = 1100, .ganoValorVida = 30,
     .ganoValorSoldados = 30, .tipos = {1, 2}, .intervalo = 6.7, .variacionMaxima = 1,
     .ordinario = sesgado(1, 2, 1.7)},
    {.mundo = 1, .nivel = 4, .vidaBase = 13000, .bono = 1200, .ganoValorVida = 35,
     .ganoValorSoldados = 35, .nuevaHabilidad = true, .tipos = {1, 2}, .intervalo = 6.5,
     .variacionMaxima = 1, .ordinario = sesgado(1, 2, 1.6)},
    {.mundo = 1, .nivel = 5, .vidaBase = 14500, .bono = 1800, .ganoValorVida = 50,
     .ganoValorSoldados = 40, .tipos = {1, 2, 3}, .intervalo = 7.35, .variacionMaxima = 1.5,
     .ordinario = sesgado(1, 3, 1.5),
     .guion = {{13, {rafaga(2), intervalo(3), sinVariacion(), variacionMaxima(0)}},
               {19, {rafaga(1), intervalo(6.8), variacionMaxima(1), contador(0)}}}},
    {.mundo = 1, .nivel = 6, .vidaBase = 16000, .bono = 1850, .ganoValorVida = 45,
     .ganoValorSoldados = 40, .nuevaUnidad = true, .tipos = {1, 2, 3}, .intervalo = 6.3,
     .variacionMaxima = 2, .ordinario = sesgado(1, 3, 1.4),
     .guion = {{10, {rafaga(3, 2, 3, 2), intervalo(2), sinVariacion(), variacionMaxima(0)}},
               {11, {rafaga(2, 1, 2, 1), intervalo(5), variacionMaxima(3), contador(-2)}}}},
    {.mundo = 1, .nivel = 7, .vidaBase = 17000, .bono = 1900, .ganoValorVida = 50,
     .ganoValorSoldados = 40, .tipos = {1, 2, 3, 4}, .intervalo = 5, .variacionMaxima = 3,
     .ordinario = sesgado(1, 4, 1.3),
     .guion = {{13, {rafaga(3), intervalo(2), sinVariacion(), variacionMaxima(0)}},
               {14, {rafaga(2, 1, 2, 1), intervalo(5), variacionMaxima(3), contador(-5)}}}},
    {.mundo = 1, .nivel = 8, .vidaBase = 18000, .bono = 2000, .ganoValorVida = 55,
     .ganoValorSoldados = 45, .nuevaHabilidad = true, .tipos = {1, 2, 3, 4}, .intervalo = 6.1,
     .variacionMaxima = 1, .ordinario = sesgado(2, 4, 1.3),
     .guion = {{10, {rafaga(3), intervalo(2), sinVariacion(), variacionMaxima(0)}},
               {11, {rafaga(4, 3, 4, 3), intervalo(5), variacionMaxima(0.5)}},
               {20, {rafaga(1), contador(0)}}}},
    {.mundo = 1, .nivel = 9, .vidaBase = 19000, .bono = 2200, .ganoValorVida = 55,
     .ganoValorSoldados = 45, .tipos = {1, 2, 3, 4, 5}, .intervalo = 6.1, .variacionMaxima = 1,
     .ordinario = sesgado(2, 5, 1.8),
     .guion = {{12, {rafaga(3), intervalo(2), sinVariacion(), variacionMaxima(0)}},
               {13, {rafaga(2, 1, 2, 1), intervalo(6), variacionMaxima(1)}},
               {19, {rafaga(2), contador(0)}}}},
    // The boss level: its counts come once each, and two stages bring the mini-bosses and the
    // first boss as the hive weakens.
    {.mundo = 1, .nivel = 10, .vidaBase = 20000, .bono = 2800, .ganoValorVida = 60,
     .ganoValorSoldados = 80, .nuevaUnidad = true, .tipos = {1, 2, 3, 4, 5, 101, 1001},
     .intervalo = 6.8, .variacionMaxima = 1, .ordinario = rango(2, 5),
     .seguimientos = {{1000, carrilAleatorio, fijo(1)}},
     .guion = {{13, {rafaga(5), intervalo(2), sinVariacion(), variacionMaxima(0)}},
               {15, {rafaga(3, 2, 3, 2), intervalo(6.5), variacionMaxima(1)}},
               {25, {rafaga(4), intervalo(6.5), variacionMaxima(1)}}},
     .etapas = {{1.5, {rafaga(101)}}, {3, {virus(fijo(1001)), multiplicaIntervalo(1.7)}}}},
};

} // namespace

// The span looks into a constant vector that lives until the program ends, so the rows can be kept
// by reference, as the level scenes and the director do. The vector is built during start-up, so
// call this only once main is running. In level 10 the stages compare with the initial life of
// 20000: the first acts at about 13333 or less, the second at about 6667 or less, each once, since
// etapa_ only grows. Even one blow past both marks leaves the second stage to the next tick.
std::span<const DatosNivel> nivelesMundo1() { return mundo1; }

} // namespace quenbrill::niveles
