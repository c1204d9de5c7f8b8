// The level scenes in the real game, driven headless: what a level hands the battle, and that
// leaving a level takes its pending spawns with it.

#include "battle/modulo.h"
#include "driver/driver.h"
#include "levels/datos_nivel.h"
#include "levels/escena_nivel.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

namespace {

using quenbrill::EstadoBatalla;

class EscenaNivelTest : public ::testing::Test {
protected:
    EscenaNivelTest() {
        playtest::DriverOptions opciones;
        opciones.assets = QUENBRILL_ASSETS_DIR;
        driver = std::make_unique<playtest::Driver>(opciones);
        driver->waitUntil([&] { return escena() == "escenaHome"; }, 5000);
    }
    std::string escena() { return driver->stage().scenes.currentName(); }
    quenbrill::Modulo& m() { return *driver->modulo(); }
    quenbrill::Shell& shell() { return driver->shell(); }
    const quenbrill::niveles::Director* director() {
        auto* nivel = dynamic_cast<quenbrill::EscenaNivel*>(driver->stage().scenes.current());
        return nivel ? nivel->director() : nullptr;
    }
    int virusEnElCampo() {
        int n = 0;
        for (const auto& carril : m()._virus)
            n += static_cast<int>(carril.size());
        return n;
    }

    std::unique_ptr<playtest::Driver> driver;
};

// Every scene puts its own row into the battle, and its director starts from that row.
TEST_F(EscenaNivelTest, EveryLevelHandsTheBattleItsRow) {
    for (const auto* d : quenbrill::niveles::todosLosNiveles()) {
        SCOPED_TRACE(d->escena());
        ASSERT_TRUE(driver->open(d->escena()));
        driver->wait(100);
        EXPECT_EQ(m().estado, EstadoBatalla::presentacion);
        EXPECT_EQ(m().mundo, d->mundo);
        EXPECT_EQ(m().nivel, d->nivel);
        EXPECT_EQ(shell().global.mundo, d->mundo);
        EXPECT_EQ(m().bono, d->bono);
        EXPECT_EQ(m().ganoValorVida, d->ganoValorVida);
        EXPECT_EQ(m().ganoValorSoldados, d->ganoValorSoldados);
        EXPECT_EQ(m().nuevaUnidad, d->nuevaUnidad);
        EXPECT_EQ(m().nuevaHabilidad, d->nuevaHabilidad);
        ASSERT_TRUE(m().baseVirus);
        EXPECT_EQ(m().baseVirus->vida, d->vidaBase);
        EXPECT_EQ(m().baseVirus->vidaInicial, d->vidaBase);
        ASSERT_NE(director(), nullptr);
        EXPECT_EQ(director()->contadorIntervalos(), 0);
        EXPECT_FALSE(director()->variacion().has_value());
    }
    EXPECT_EQ(driver->errors(), 0);
}

// Leaving through the pause menu while a follow-up is pending cancels it: nothing comes after.
TEST_F(EscenaNivelTest, LeavingALevelCancelsItsPendingFollowUps) {
    ASSERT_TRUE(driver->open("nivel1-10")); // every ordinary tick files a kind-1 follow-up
    driver->wait(300);
    driver->tap(240, 160);
    ASSERT_TRUE(driver->waitUntil([&] { return !m().timersVirus.empty(); }, 10000));
    driver->back();
    driver->wait(500);
    ASSERT_TRUE(driver->press("Menu"));
    driver->wait(500);
    ASSERT_TRUE(driver->press("Accept"));
    ASSERT_TRUE(driver->waitUntil([&] { return escena() == "escenaHome"; }, 3000));
    driver->wait(3000);
    EXPECT_EQ(virusEnElCampo(), 0);
    EXPECT_EQ(driver->errors(), 0);
}

// A retry reopens the level that was played, with its own world's grid behind it, whatever world
// was played before; the new attempt's schedule starts over.
TEST_F(EscenaNivelTest, ARetryReopensTheLevelOfItsOwnWorld) {
    ASSERT_TRUE(driver->open("nivel2-3"));
    driver->wait(300);
    ASSERT_TRUE(driver->open("nivel1-8"));
    driver->wait(300);
    driver->tap(240, 160);
    driver->wait(20000);
    ASSERT_GT(director()->contadorIntervalos(), 0);
    ASSERT_TRUE(driver->life("baseDefensa", 0));
    driver->wait(2000); // the loss panel has counted and its buttons answer
    ASSERT_TRUE(driver->press("Retry"));
    ASSERT_TRUE(driver->waitUntil([&] { return escena() == "escenaMejoras"; }, 3000));
    EXPECT_EQ(shell().banderas.escenaAnterior, "escenaLP1");
    EXPECT_EQ(shell().banderas.escenaSiguiente, "nivel1-8");
}

} // namespace
