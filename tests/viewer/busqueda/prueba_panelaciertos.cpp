// The hit list beside the text: it follows the search and the arrows, keeps its share of
// the window, and its command shows or hides it.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "tests/apoyo/portapapeles_guionado.hpp"
#include "ventanas_prueba.hpp"
#include "viewer/busqueda/formcapitulos.hpp"
#include "viewer/ventana/lectura.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::prueba {
namespace {

int FilaActual(const PanelAciertos* panel) { return panel->ListaAciertos->currentIndex().row(); }

TEST_F(WordWindow, TheHitListFollowsTheSearchAndTheArrows) {
    PanelAciertos* panel = VentanasBusqueda::Aciertos;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    EscribirYElegir("dios");
    QTest::keyClick(f->Command3, Qt::Key_Return);  // BUSCAR
    ASSERT_TRUE(panel->isVisible());
    const ModeloAciertos& m = panel->Modelo();
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(panel->Cuenta->text(), "3 aciertos");
    EXPECT_EQ(m.data(m.index(0, ModeloAciertos::ColumnaLibro)).toString(), "Libro");
    EXPECT_EQ(m.data(m.index(0, ModeloAciertos::ColumnaCapitulo)).toString(), "Uno");
    EXPECT_EQ(m.data(m.index(1, ModeloAciertos::ColumnaParrafo)).toString(), "2");
    EXPECT_EQ(m.data(m.index(2, ModeloAciertos::ColumnaTexto)).toString(), "dios y amor, amor");
    const auto negritas =
        m.data(m.index(2, ModeloAciertos::ColumnaTexto), ModeloAciertos::kRolPalabras)
            .value<QList<int>>();
    EXPECT_EQ(negritas, (QList<int>{0, 4}));
    EXPECT_EQ(FilaActual(panel), 0);

    // The arrows move the selection; a click shows its hit with the counter.
    MV::ResultadoSiguiente();
    EXPECT_EQ(FilaActual(panel), 1);
    PulsarFila(panel, 2);
    EXPECT_EQ(MV::AciertoActual, 3);
    EXPECT_EQ(MV::ParrafoActual, 7);
    EXPECT_EQ(Panel(), QStringLiteral("Párrafo  3 de  3"));
    EXPECT_EQ(FilaActual(panel), 2);
    MV::ResultadoAnterior();
    EXPECT_EQ(FilaActual(panel), 1);

    // A jump of the chapter browser leaves the search: the list says it is the previous
    // one and has nothing selected; a click on it takes the search up again.
    ASSERT_TRUE(VentanasBusqueda::Capitulos->Activar());
    VentanasBusqueda::Capitulos->DobleClickLibro(VentanasBusqueda::Capitulos->List1->item(0));
    EXPECT_EQ(MV::ModoBusqueda, Busqueda::Capitulos);
    EXPECT_EQ(Panel(), QString());
    EXPECT_EQ(panel->Cuenta->text(),
              QStringLiteral("3 aciertos de la búsqueda anterior (un click vuelve a ella)"));
    EXPECT_FALSE(panel->ListaAciertos->selectionModel()->hasSelection());
    PulsarFila(panel, 1);
    EXPECT_EQ(MV::ModoBusqueda, Busqueda::Palabras);
    EXPECT_EQ(panel->Cuenta->text(), "3 aciertos");
    EXPECT_EQ(Panel(), QStringLiteral("Párrafo  2 de  3"));

    // "Copiar la lista": one line per hit, the passage and its citation.
    plataforma::PortapapelesGuionado portapapeles;
    plataforma::EstablecerPortapapeles(&portapapeles);
    panel->Citar = [](const QString& libro, const QString& capitulo, const QString& parrafo) {
        return '(' + libro + ", " + capitulo + ", " + parrafo + ')';
    };
    panel->CopiarLaLista->click();
    plataforma::EstablecerPortapapeles(nullptr);
    EXPECT_EQ(portapapeles.texto,
              "dios es amor (Libro, Uno, 1)\r\ndios creó (Libro, Uno, 2)\r\n"
              "dios y amor, amor (Libro, Uno, 5)\r\n");

    // "Cancelar" in the word window empties the hit list, and the panel's list with it.
    ASSERT_TRUE(f->Activar());
    f->show();
    f->Command4->click();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_FALSE(panel->CopiarLaLista->isEnabled());
}

// The list beside the text takes its share of the window whatever the window's size, keeps
// the share the reader gives it, and F6 takes the focus to it and back.
TEST_F(WordWindow, TheHitListKeepsItsShareOfTheWindowAndF6ReachesIt) {
    PanelAciertos* panel = VentanasBusqueda::Aciertos;
    ventana->showNormal();
    ventana->resize(600, 400);
    QApplication::processEvents();
    EscribirYElegir("amor");
    f->Command3->click();
    ASSERT_TRUE(panel->isVisible());
    QApplication::processEvents();
    auto parte = [&] { return double(panel->width()) / ventana->width(); };
    // Small window: the text keeps most of it.
    EXPECT_NEAR(parte(), kParteListaPredeterminada, 0.05);
    EXPECT_GT(ventana->Vista().width(), ventana->width() / 2);
    // Larger: the list grows with it.
    ventana->resize(1300, 850);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_NEAR(parte(), kParteListaPredeterminada, 0.05);
    // A share of the reader's own is applied, kept in "Lectura.ini", and bounded.
    panel->PonerParte(0.5);
    QApplication::processEvents();
    EXPECT_NEAR(parte(), 0.5, 0.05);
    GuardarParteListaAciertos(0.5);
    EXPECT_DOUBLE_EQ(LeerParteListaAciertos(), 0.5);
    GuardarParteListaAciertos(0.95);
    EXPECT_DOUBLE_EQ(LeerParteListaAciertos(), kParteListaMaxima);

    // F6: from the text to the list, on a row but without a jump; again, back to the text.
    ventana->activateWindow();
    if (!QTest::qWaitForWindowActive(ventana.get()))
        GTEST_SKIP() << "la plataforma no activa ventanas";
    ventana->Vista().setFocus();
    const int32_t antes = MV::ParrafoActual;
    QTest::keyClick(ventana.get(), Qt::Key_F6);
    EXPECT_TRUE(panel->ListaAciertos->hasFocus());
    EXPECT_EQ(MV::ParrafoActual, antes);
    QTest::keyClick(panel->ListaAciertos, Qt::Key_F6);
    EXPECT_TRUE(ventana->Vista().hasFocus());
}

TEST_F(WordWindow, TheListCommandShowsOrHidesIt) {
    PanelAciertos* panel = VentanasBusqueda::Aciertos;
    QAction* orden = ventana->Elemento(QStringLiteral("mnuListaAciertosElemento"));
    ASSERT_TRUE(orden->isChecked());
    orden->trigger();  // off: a search leaves the list hidden
    EscribirYElegir("amor");
    f->Command3->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->Modelo().rowCount(), 4);
    orden->trigger();  // on: shown with the hits of the search on view
    EXPECT_TRUE(panel->isVisible());
    panel->close();  // its own close button turns the command off
    EXPECT_FALSE(orden->isChecked());
    EXPECT_FALSE(panel->isVisible());
}

}  // namespace
}  // namespace morva::prueba
