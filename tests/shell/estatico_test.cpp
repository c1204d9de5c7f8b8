/*
 * Checks the fixed tables that globalEstatico() hands out, without starting a stage or a shell.
 * The first test compares each skill row with values written out by hand, so retuning a skill
 * means changing its expected row too. The second leaves the numbers free and checks relations
 * between them: one entry per level, amounts above zero and star requirements that can be met.
 */
#include "shell/global_estatico.h"
#include "shell/traducciones.h"

#include <gtest/gtest.h>

#include <string>

using namespace quenbrill;

TEST(StaticData, SkillRowsShowTheirValuesAsWrittenAndTheirPrices) {
    struct Fila {
        Habilidad habilidad;
        const char* primero; // the value line at level 1, suffix included
        const char* ultimo;  // at level 10
        int costo1, costo10, desbloquear;
    };
    const Fila filas[] = {
        {Habilidad::sacrificio, "0.4%", "2.2%", 600, 1500, 500},
        {Habilidad::abono, "5%", "23%", 740, 1820, 620},
        {Habilidad::knockback, "5", "50", 900, 2160, 760},
        {Habilidad::ultimoAtaque, "10 (x3)", "55 (x3)", 1080, 2520, 920},
        {Habilidad::vengador, "1s", "2.8s", 1280, 2900, 1100},
        {Habilidad::roids, "5%", "32%", 1500, 3300, 1300},
        {Habilidad::envenena, "5%", "50%", 1740, 3720, 1520},
        {Habilidad::congela, "5%", "50%", 2000, 4160, 1760},
        {Habilidad::recuperaVida, "1%", "10%", 2280, 4620, 2020},
        {Habilidad::derretir, "1s", "5.5s", 2580, 5100, 2300},
        {Habilidad::ninguna, "0", "0", 100, 1000, 50},
    };
    const GlobalEstatico& e = globalEstatico();
    // A skill added to the table without a row in filas stops the test here; Habilidad::ninguna
    // counts as a row too.
    ASSERT_EQ(e.datosHabilidades.size(), std::size(filas));
    for (const Fila& f : filas) {
        SCOPED_TRACE(std::string(nombreHabilidad(f.habilidad)));
        const DatoHabilidad& d = e.habilidad(f.habilidad);
        // Number and suffix are joined without a separator, so in "10 (x3)" the space belongs to
        // the suffix.
        EXPECT_EQ(textoNumero(d.valorEn(1)) + d.valorSufijo, f.primero);
        EXPECT_EQ(textoNumero(d.valorEn(10)) + d.valorSufijo, f.ultimo);
        EXPECT_EQ(d.costoEn(1), f.costo1);
        EXPECT_EQ(d.costoEn(10), f.costo10);
        EXPECT_EQ(d.costoDesbloquear, f.desbloquear);
        for (int nivel = 1; nivel <= 10; ++nivel) {
            // A decimal written with one place never shows rounding noise ("1.2", not
            // "1.2000000000000002").
            const std::string t = textoNumero(d.valorEn(nivel));
            const auto punto = t.find('.');
            // With a point in the text, exactly one digit may follow it: "2.8" has size 3 and its
            // point at 1, and 3 - 1 is 2, while "2.85" would give 3 and fail. Whole numbers have
            // no point and pass.
            EXPECT_TRUE(punto == std::string::npos || t.size() - punto == 2) << nivel << ": " << t;
            if (nivel > 1) {
                EXPECT_GT(d.costoEn(nivel), d.costoEn(nivel - 1)) << nivel;
            }
        }
    }
}

TEST(StaticData, TheTunedTablesKeepWhatTheGameReliesOn) {
    const GlobalEstatico& e = globalEstatico();
    ASSERT_EQ(e.datosDefensas.size(), 10u);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("D" + std::to_string(n));
        const DatoDefensa& d = e.defensa(n);
        // A top of 0 would let the level loop below run no checks, so the test stops here.
        ASSERT_GE(d.nivelMaximo, 1);
        // Every level up to the top has its life, attack and price, the top's price included.
        EXPECT_EQ(d.valorVida.size(), static_cast<std::size_t>(d.nivelMaximo));
        EXPECT_EQ(d.valorAtaque.size(), static_cast<std::size_t>(d.nivelMaximo));
        EXPECT_EQ(d.costo.size(), static_cast<std::size_t>(d.nivelMaximo));
        for (int nivel = 1; nivel <= d.nivelMaximo; ++nivel) {
            EXPECT_GT(d.vidaEn(nivel), 0) << nivel;
            EXPECT_GT(d.ataqueEn(nivel), 0) << nivel;
            EXPECT_GT(d.costoEn(nivel), 0) << nivel;
        }
        // The first kind is owned from the start; every other one is bought.
        if (n > 1) {
            EXPECT_GT(d.costoDesbloquear, 0);
        }
    }
    // The general upgrades are looked up by these words, and each needs as many values and prices
    // as its top level.
    for (const char* palabra : {"Vida", "Incremento", "Max"}) {
        SCOPED_TRACE(palabra);
        const DatosMiscEstatico& m = e.datosMisc;
        ASSERT_GE(m.nivelMaximo(palabra), 1);
        EXPECT_EQ(m.valor(palabra).size(), static_cast<std::size_t>(m.nivelMaximo(palabra)));
        EXPECT_EQ(m.costo(palabra).size(), static_cast<std::size_t>(m.nivelMaximo(palabra)));
        EXPECT_GT(m.valor(palabra).front(), 0);
    }
    // World 1 holds 30 stars and worlds 1 and 2 together 60: more could never be won.
    const int mundo2 = e.datosNiveles.at("M2").cuantasEstrellasParaDesbloquear;
    const int mundo3 = e.datosNiveles.at("M3").cuantasEstrellasParaDesbloquear;
    EXPECT_LE(mundo2, 30);
    EXPECT_LE(mundo3, 60);
    // Equal requirements are allowed, but world 3 may not ask for fewer stars than world 2.
    EXPECT_LE(mundo2, mundo3);
}
