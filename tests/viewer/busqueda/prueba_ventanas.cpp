// The search windows made and discarded with the text: the topic window only for a text
// whose topic file can be read.
#include <gtest/gtest.h>

#include <filesystem>

#include "ventanas_prueba.hpp"
#include "viewer/busqueda/formcapitulos.hpp"
#include "viewer/busqueda/formtemas.hpp"

namespace morva::prueba {
namespace {

TEST_F(VentanasBusqueda_, WithoutATopicFileThereIsNoTopicWindow) {
    AbrirTexto(kTextoTemas, false);
    EXPECT_EQ(VentanasBusqueda::Temas, nullptr);
    EXPECT_NE(VentanasBusqueda::Capitulos, nullptr);
    MV::CerrarTexto();
    EXPECT_EQ(VentanasBusqueda::Palabras, nullptr);
    EXPECT_EQ(VentanasBusqueda::Capitulos, nullptr);
}

// A topic file that cannot be read: one message, the text opens, and the topic command
// is off (it has no window to show).
TEST_F(VentanasBusqueda_, ADamagedTopicFileTurnsOffTopicSearch) {
    AbrirTexto(kTextoTemas, true);
    MV::CerrarTexto();
    const std::string mdb = (carpeta + "texto.mdb").toStdString();
    std::filesystem::resize_file(mdb, 1000);
    MV::LineaOrdenes = carpeta + QStringLiteral("texto.mvi");
    ASSERT_TRUE(MV::AbrirTexto());
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_TRUE(dialogos.Mensajes()[0].contains("fichero de temas"))
        << dialogos.Mensajes()[0].toStdString();
    EXPECT_EQ(VentanasBusqueda::Temas, nullptr);
    EXPECT_FALSE(ventana->BotonHabilitado(QStringLiteral("BuscarTemas")));
}

}  // namespace
}  // namespace morva::prueba
