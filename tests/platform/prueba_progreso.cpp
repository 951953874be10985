// The progress window of long tasks: the bar follows the work reported, a new stage
// starts it again, and "Cancelar" is reported back to the task.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressDialog>
#include <QWidget>

#include "platform/progreso.hpp"

using namespace morva::plataforma;

TEST(Progreso, TheBarFollowsTheWorkAndCancelStopsIt) {
    QWidget padre;
    VentanaProgreso progreso(&padre, {"ProgresoPrueba", "Leyendo..."});
    auto* d = padre.findChild<QProgressDialog*>("ProgresoPrueba");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->labelText(), "Leyendo...");
    struct Caso {
        int64_t hecho, total;
        int barra;  // thousandths
    };
    for (const Caso& c :
         {Caso{0, 10, 0}, Caso{5, 10, 500}, Caso{1, 3, 333}, Caso{15, 10, 1000}, Caso{-3, 10, 0},
          Caso{7, 0, 0}, Caso{3'000'000'000, 6'000'000'000, 500}}) {
        EXPECT_TRUE(progreso.Avanzar(c.hecho, c.total));
        EXPECT_EQ(d->value(), c.barra) << c.hecho << " de " << c.total;
    }
    progreso.Avanzar(9, 10);
    progreso.Etapa("Escribiendo...");
    EXPECT_EQ(d->labelText(), "Escribiendo...");
    EXPECT_EQ(d->value(), 0);
    d->cancel();
    EXPECT_FALSE(progreso.Avanzar(1, 10));
}
