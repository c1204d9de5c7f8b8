// The rhythm of the unit model in steady contact, on both sides, for melee and shooting kinds.

#include "defenders/campo.h"

namespace prueba {
namespace {

// A unit facing a target that neither dies nor strikes back strikes (or fires) once per run of
// its attack, to the first frame at or after the run's end, plus one frame; each blow stays where
// the attack puts it.
TEST(Cadencia, EnContactoFirmeUnGolpePorAtaqueMasUnCuadro) {
    struct Caso {
        const char* nombre;
        bool defensa;
        int tipo;
        int cuadro, cuadros;
        double ms;
    };
    const Caso casos[] = {
        {"D1 melee", true, 1, 9, 13, 700},  {"D4 melee", true, 4, 8, 10, 650},
        {"D5 shoots", true, 5, 7, 10, 700}, {"D9 lobs", true, 9, 9, 14, 1020},
        {"V1 melee", false, 1, 9, 13, 700}, {"V3 melee", false, 3, 7, 9, 650},
        {"V5 shoots", false, 5, 7, 9, 700}, {"V10 shoots", false, 10, 6, 9, 800},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Campo c;
        UnidadPtr atacante, blanco;
        if (k.defensa) {
            blanco = c.virusQuieto(12, 2, 400);
            atacante = c.defensaQuieta(k.tipo, 2, 410 + c.modulo.tipoDefensa(k.tipo)->insetFrente);
        } else {
            blanco = c.defensaQuieta(8, 2, 420, true);
            atacante = c.virus(k.tipo, 2);
            atacante->velocidad = 0;
            Campo::frenteEn(*atacante, 410 - atacante->tipoUnidad.insetFrente);
        }
        blanco->vida = 1e9;
        atacante->vida = 1e9;

        // The stage time of every attack's start and of every blow, over six blows. An attack
        // starts when the unit attacks and has not struck, having rested or struck before.
        std::vector<double> inicios, golpes;
        bool atacaba = false, golpeaba = false;
        for (int i = 0; i < 300 && golpes.size() < 6; ++i) {
            c.cuadros(1);
            const bool ataca = atacante->estado == EstadoUnidad::atacando;
            if (ataca && !atacante->ataco && (!atacaba || golpeaba))
                inicios.push_back(c.stage.now());
            if (atacante->ataco && !golpeaba)
                golpes.push_back(c.stage.now());
            atacaba = ataca;
            golpeaba = atacante->ataco;
        }
        ASSERT_EQ(golpes.size(), 6u);
        const double golpeEnElAtaque = (k.cuadro - 1) * k.ms / k.cuadros;
        for (std::size_t i = 1; i < golpes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(golpes[i] - golpes[i - 1], cadencia(k.ms), 1e-6);
            EXPECT_GE(golpes[i] - golpes[i - 1], k.ms + msPorCuadro - 1e-6);
        }
        ASSERT_GE(inicios.size(), golpes.size());
        for (std::size_t i = 0; i < golpes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(golpes[i] - inicios[i], golpeEnElAtaque - 1e-6);
            EXPECT_LT(golpes[i] - inicios[i], golpeEnElAtaque + msPorCuadro - 1e-6);
        }
        sinFallos(c);
    }
}

} // namespace
} // namespace prueba
