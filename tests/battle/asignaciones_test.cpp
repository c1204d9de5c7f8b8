// The per-frame update must not allocate for units that only walk: counted by replacing the
// program's operator new while the update runs.

#include "batalla.h"

#include <cstdlib>
#include <new>

namespace {
long asignaciones = 0;
bool contando = false;
} // namespace

void* operator new(std::size_t n) {
    if (contando) {
        ++asignaciones;
    }
    if (void* p = std::malloc(n == 0 ? 1 : n)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return ::operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (contando) {
        ++asignaciones;
    }
    return std::malloc(n == 0 ? 1 : n);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return ::operator new(n, t);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace prueba {
namespace {

TEST(Batalla, ElPasoDeUnasUnidadesQueSoloCaminanNoAsignaNada) {
    Batalla b;
    b.empezar();
    b.jugar();
    for (int linea = 1; linea <= 4; ++linea) {
        b.colocar(1, linea);
        b.esperar(2300);
    }
    b.modulo.agregarNuevoVirus(2, 1);
    b.modulo.adn = 0; // the buttons stay dimmed: no flash starts while counting
    b.frame();
    const double x = b.modulo._defensas[0].front()->sprite->x;

    asignaciones = 0;
    contando = true;
    for (int i = 0; i < 60; ++i) {
        b.modulo.actualizarEstados();
    }
    contando = false;
    EXPECT_EQ(asignaciones, 0);
    EXPECT_GT(b.modulo._defensas[0].front()->sprite->x, x + 50); // they did walk
}

} // namespace
} // namespace prueba
