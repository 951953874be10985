// Bookmarks: added through the menu, listed, gone to and deleted in their window.
#include <gtest/gtest.h>

#include <QListWidget>

#include "lugares/marcadores.hpp"
#include "ventanas_prueba.hpp"
#include "viewer/busqueda/formmarcadores.hpp"
#include "viewer/busqueda/irareferencia.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::prueba {
namespace {

// A bookmark keeps its place by book, chapter and paragraph: after the text changes and
// is indexed again it goes to the same verse, now at another paragraph number; going there
// is a jump; a place the text no longer holds gets a message naming what is missing.
TEST_F(VentanasBusqueda_, ABookmarkKeepsItsPlaceAcrossAReindex) {
    const std::string juan =
        "#L Juan\r\n#C Capítulo 3\r\n#P 15\r\nquince\r\n#P 16\r\ndieciséis\r\n";
    const std::string primeraJuan = "#L 1 Juan\r\n#C Capítulo 4\r\n#P 8\r\nocho\r\n";
    AbrirTexto(juan + primeraJuan);
    EXPECT_TRUE(ventana->MenuHabilitado(QStringLiteral("mnuMarcadores")));
    ASSERT_TRUE(IrAReferencia(QStringLiteral("Jn 3:16")));  // paragraph 4
    dialogos.respuestasTexto = {QStringLiteral("  Dios amó   al mundo "), std::nullopt,
                                QStringLiteral("")};
    ventana->Ejecutar(QStringLiteral("mnuAnadirMarcadorElemento"));
    ventana->Ejecutar(QStringLiteral("mnuAnadirMarcadorElemento"));  // cancelled: nothing
    ASSERT_TRUE(IrAReferencia(QStringLiteral("1 Juan 4")));          // the chapter's heading
    ventana->Ejecutar(QStringLiteral("mnuAnadirMarcadorElemento"));
    std::vector<Marcador> marcas = LeerMarcadores(MV::RutaTexto);
    ASSERT_EQ(marcas.size(), 2u);
    EXPECT_EQ(marcas[0].referencia, QStringLiteral("Juan 3:16"));
    EXPECT_EQ(marcas[0].nota, QStringLiteral("Dios amó al mundo"));
    EXPECT_EQ(marcas[1].referencia, QStringLiteral("1 Juan 4"));
    EXPECT_TRUE(marcas[1].nota.isEmpty());
    MV::CerrarTexto();
    EXPECT_FALSE(ventana->MenuHabilitado(QStringLiteral("mnuMarcadores")));

    // Changed and indexed again: a book before, a verse more before verse 16.
    AbrirTexto(
        "#L Prólogo\r\n#P 1\r\nantes\r\n"
        "#L Juan\r\n#C Capítulo 3\r\n#P 14\r\ncatorce\r\n#P 15\r\nquince\r\n"
        "#P 16\r\ndieciséis\r\n" +
        primeraJuan);
    const int32_t antes = MV::PrimerParrafo;
    FormMarcadores lista(ventana.get());
    ASSERT_EQ(lista.ListaMarcadores->count(), 2);
    EXPECT_EQ(lista.ListaMarcadores->item(0)->text(),
              QStringLiteral("Juan 3:16 \u2014 Dios amó al mundo"));
    lista.ListaMarcadores->setCurrentRow(0);
    lista.Ir();
    EXPECT_EQ(MV::PrimerParrafo, 7);
    EXPECT_TRUE(ventana->Vista().Text().trimmed().startsWith(QStringLiteral("16")));
    EXPECT_EQ(Panel(), QStringLiteral("Juan 3:16"));
    ventana->Ejecutar(QStringLiteral("mnuAtrasElemento"));
    EXPECT_EQ(MV::PrimerParrafo, antes);

    // Deleted in the list, and gone from the file.
    FormMarcadores otra(ventana.get());
    otra.ListaMarcadores->setCurrentRow(1);
    otra.Borrar();
    EXPECT_EQ(otra.ListaMarcadores->count(), 1);
    marcas = LeerMarcadores(MV::RutaTexto);
    ASSERT_EQ(marcas.size(), 1u);
    MV::CerrarTexto();

    // The verse is gone: the message, and the view where it was.
    AbrirTexto("#L Juan\r\n#C Capítulo 3\r\n#P 15\r\nquince\r\n");
    const int32_t donde = MV::PrimerParrafo;
    EXPECT_FALSE(IrAMarcador(marcas[0]));
    ASSERT_FALSE(dialogos.Mensajes().isEmpty());
    EXPECT_TRUE(
        dialogos.Mensajes().back().contains(QStringLiteral("Juan 3 no tiene el párrafo 16")))
        << dialogos.Mensajes().back().toStdString();
    EXPECT_EQ(MV::PrimerParrafo, donde);
}

}  // namespace
}  // namespace morva::prueba
