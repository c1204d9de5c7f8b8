// A unit that only walks allocates nothing: its step, its searches and its sprite's frame
// changes reuse what they have.

#include "defenders/campo.h"

#include <cstdlib>
#include <new>

namespace {
long asignaciones = 0;
bool contando = false;
} // namespace

// Every plain form of new and delete, so that each pair stays matched.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (contando)
        ++asignaciones;
    return std::malloc(n == 0 ? 1 : n);
}
void* operator new(std::size_t n) {
    if (void* p = operator new(n, std::nothrow))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace prueba {
namespace {

template <class F> long contar(F&& f) {
    asignaciones = 0;
    contando = true;
    f();
    contando = false;
    return asignaciones;
}

TEST(Memoria, CaminarNoAsignaNada) {
    Campo c;
    std::vector<UnidadPtr> unidades;
    // Walkers of every kind on both sides, each searching lanes that hold enemies out of reach.
    for (int n = 1; n <= 10; ++n)
        unidades.push_back(c.defensa(n, 1 + n % 4));
    for (int codigo : {1, 5, 10, 101, 1001})
        unidades.push_back(c.virus(codigo, 1 + codigo % 4));
    c.cuadros(40); // past the fade-ins and the first searches
    for (const UnidadPtr& u : unidades)
        ASSERT_EQ(u->estado, EstadoUnidad::caminando);

    // Each frame's step of the unit and of its sprite, whose frame changes it hears.
    EXPECT_EQ(contar([&] {
                  for (int i = 0; i < 60; ++i) {
                      for (const UnidadPtr& u : unidades) {
                          u->actuar();
                          u->sprite->advance(msPorCuadro);
                      }
                  }
              }),
              0);
    for (const UnidadPtr& u : unidades)
        EXPECT_EQ(u->estado, EstadoUnidad::caminando);
}

} // namespace
} // namespace prueba
