// "Atrás" and "Adelante": the history of the jumps.
#include <gtest/gtest.h>

#include "ventanas_prueba.hpp"
#include "viewer/busqueda/historial.hpp"
#include "viewer/busqueda/irareferencia.hpp"

namespace morva::prueba {
namespace {

// "Atrás" and "Adelante" over the jumps; a new jump empties the way forward; the history
// goes with the text.
TEST_F(VentanasBusqueda_, BackAndForthOverTheJumps) {
    AbrirTexto(kTextoCapitulos);
    auto boton = [&](const char* k) { return ventana->BotonHabilitado(QString::fromUtf8(k)); };
    EXPECT_FALSE(boton("Atras"));
    EXPECT_FALSE(boton("Adelante"));
    const int32_t inicio = MV::PrimerParrafo;
    ASSERT_TRUE(IrAReferencia(QStringLiteral("Primero 2")));  // "Dos", paragraph 6
    ASSERT_TRUE(IrAReferencia(QStringLiteral("Segundo 1")));  // "Único", paragraph 9
    EXPECT_TRUE(boton("Atras"));
    ventana->Ejecutar(QStringLiteral("mnuAtrasElemento"));
    EXPECT_EQ(MV::PrimerParrafo, 6);
    ventana->Ejecutar(QStringLiteral("mnuAtrasElemento"));
    EXPECT_EQ(MV::PrimerParrafo, inicio);
    EXPECT_FALSE(boton("Atras"));
    EXPECT_TRUE(boton("Adelante"));
    ventana->Ejecutar(QStringLiteral("mnuAdelanteElemento"));
    EXPECT_EQ(MV::PrimerParrafo, 6);
    // A new jump: nothing forward any more.
    ASSERT_TRUE(IrAReferencia(QStringLiteral("Primero 1")));
    EXPECT_FALSE(boton("Adelante"));
    ventana->Ejecutar(QStringLiteral("mnuAtrasElemento"));
    EXPECT_EQ(MV::PrimerParrafo, 6);
    MV::CerrarTexto();
    EXPECT_FALSE(HistorialLectura().HayAtras());
    EXPECT_FALSE(boton("Atras"));
}

TEST(Historial, KeepsEachPlaceOnceInARowAndAtMostTheLimit) {
    Historial h;
    h.Anotar(5, 5);  // no move
    EXPECT_FALSE(h.HayAtras());
    h.Anotar(5, 9);
    h.Anotar(5, 7);  // 5 again in a row: kept once
    EXPECT_EQ(h.Atras(7), 5);
    EXPECT_FALSE(h.HayAtras());
    EXPECT_EQ(h.Adelante(5), 7);
    for (int32_t i = 1; i <= int32_t(Historial::kMaximo) + 10; ++i) h.Anotar(i, i + 1);
    int n = 0;
    while (h.Atras(1)) ++n;
    EXPECT_EQ(n, int(Historial::kMaximo));
}

}  // namespace
}  // namespace morva::prueba
