// The "Ir a" box.
#include <gtest/gtest.h>

#include <QCompleter>
#include <QLineEdit>

#include "ventanas_prueba.hpp"
#include "viewer/busqueda/irareferencia.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::prueba {
namespace {

// "Ir a": Ctrl+L puts the focus in the box, a typed reference goes there as the chapter
// browser does, a reference the text does not hold gets its message and changes nothing;
// the box completes book names and is off without a text.
TEST_F(VentanasBusqueda_, GoToAReference) {
    QLineEdit* caja = CajaIrA();
    ASSERT_NE(caja, nullptr);
    EXPECT_FALSE(caja->isEnabled());
    AbrirTexto(
        "#L Juan\r\n#C Capítulo 3\r\n#P 15\r\nquince\r\n#P 16\r\ndieciséis\r\n"
        "#L 1 Juan\r\n#C Capítulo 4\r\n#P 8\r\nocho\r\n");
    EXPECT_TRUE(caja->isEnabled());
    ventana->Ejecutar(QStringLiteral("mnuIrAElemento"));
    QApplication::processEvents();
    EXPECT_TRUE(caja->hasFocus());

    QTest::keyClicks(caja, QStringLiteral("jn 3:16"));
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(MV::ParrafoActual, 4);
    EXPECT_EQ(MV::PrimerParrafo, 4);
    EXPECT_EQ(MV::ModoBusqueda, Busqueda::Capitulos);
    EXPECT_TRUE(ventana->Vista().Text().trimmed().startsWith(QStringLiteral("16")));
    EXPECT_EQ(Panel(), QStringLiteral("Juan 3:16"));

    // Not in the text: the message, and the view where it was.
    EXPECT_FALSE(IrAReferencia(QStringLiteral("Juan 3:30")));
    EXPECT_EQ(dialogos.Mensajes(), QStringList{QStringLiteral("Juan 3 no tiene el párrafo 30.")});
    EXPECT_EQ(MV::PrimerParrafo, 4);

    EXPECT_TRUE(IrAReferencia(QStringLiteral("1 Juan 4:8")));
    EXPECT_EQ(MV::PrimerParrafo, 7);

    // Book names completed as they are typed.
    caja->clear();
    QTest::keyClicks(caja, QStringLiteral("ju"));
    ASSERT_NE(caja->findChild<QCompleter*>(), nullptr);
    EXPECT_EQ(caja->findChild<QCompleter*>()->model()->rowCount(), 1);  // "Juan", not "1 Juan"

    MV::CerrarTexto();
    EXPECT_FALSE(caja->isEnabled());
}

}  // namespace
}  // namespace morva::prueba
