// The search windows made and discarded with the text: the topic window only for a text
// whose topic file can be read.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <filesystem>

#include "ventanas_prueba.hpp"
#include "viewer/busqueda/formcapitulos.hpp"
#include "viewer/busqueda/formtemas.hpp"
#include "viewer/ventana/lectura.hpp"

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

// The texts opened last are entries of "Archivo", latest first; choosing one opens it, and
// one no longer there is taken off the list with a message. At most eight are kept.
TEST_F(VentanasBusqueda_, RecentTextsAreOfferedInTheFileMenu) {
    AbrirTexto(kTextoCapitulos);
    AbrirTexto(kTextoCapitulos, false, QStringLiteral("otro"));
    QMenu* archivo = ventana->Menu(QStringLiteral("mnuArchivo"));
    ASSERT_NE(archivo, nullptr);
    emit archivo->aboutToShow();
    auto entradas = [&] {
        QStringList r;
        for (QAction* a : ventana->AccionesRecientes())
            if (!a->isSeparator()) r << a->text();
        return r;
    };
    ASSERT_GE(entradas().size(), 2);
    EXPECT_EQ(entradas()[0], QStringLiteral("&1 Prueba (otro.mvi)"));
    EXPECT_EQ(entradas()[1], QStringLiteral("&2 Prueba (texto.mvi)"));
    // They stand before "Salir".
    const QList<QAction*> acciones = archivo->actions();
    EXPECT_LT(acciones.indexOf(ventana->AccionesRecientes().front()),
              acciones.indexOf(ventana->Elemento(QStringLiteral("mnuSalirElemento"))));

    ventana->AccionesRecientes()[1]->trigger();
    EXPECT_TRUE(MV::RutaTexto.endsWith(QStringLiteral("/texto")));
    emit archivo->aboutToShow();
    EXPECT_EQ(entradas()[0], QStringLiteral("&1 Prueba (texto.mvi)"));

    // "otro" is gone: a message, off the list, and the open text stays.
    ASSERT_TRUE(QFile::remove(carpeta + QStringLiteral("otro.mvi")));
    ventana->AccionesRecientes()[1]->trigger();
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_TRUE(dialogos.Mensajes()[0].contains(carpeta + QStringLiteral("otro.mvi")));
    EXPECT_TRUE(MV::RutaTexto.endsWith(QStringLiteral("/texto")));
    for (const TextoReciente& t : TextosRecientes())
        EXPECT_FALSE(t.ruta.endsWith(QStringLiteral("/otro.mvi")));

    for (int i = 0; i < 10; ++i)
        AnotarTextoReciente(QStringLiteral("/no/hay/%1.mvi").arg(i), QStringLiteral("T"));
    const std::vector<TextoReciente> recientes = TextosRecientes();
    ASSERT_EQ(int(recientes.size()), kMaximoRecientes);
    EXPECT_EQ(recientes.front().ruta, QStringLiteral("/no/hay/9.mvi"));
}

}  // namespace
}  // namespace morva::prueba
