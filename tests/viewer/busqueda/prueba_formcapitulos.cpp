// The book and chapter browser: its three lists and the jumps it makes.
#include <gtest/gtest.h>

#include <functional>

#include "ventanas_prueba.hpp"
#include "viewer/busqueda/comun.hpp"
#include "viewer/busqueda/formcapitulos.hpp"

namespace morva::prueba {
namespace {

// Each test starts with the chapter text open and the browser activated and shown; if Activar
// returns false the test stops before any list is read.
class ChapterWindow : public VentanasBusqueda_ {
  protected:
    void SetUp() override {
        VentanasBusqueda_::SetUp();
        AbrirTexto(kTextoCapitulos);
        f = VentanasBusqueda::Capitulos;
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->Activar());
        f->show();
    }
    FormCapitulos* f = nullptr;
};

// Choosing a book sets MV::LibroElegido and fills the chapter list, but the paragraph list stays
// empty until a chapter is chosen.
TEST_F(ChapterWindow, ListsOfBooksChaptersAndParagraphs) {
    EXPECT_EQ(Textos(f->List1), QStringList({"Primero", "Segundo"}));
    Elegir(f->List1, "Primero");
    EXPECT_EQ(MV::LibroElegido, 1);
    EXPECT_EQ(Textos(f->List2), QStringList({"Uno", "Nota", "Dos"}));
    EXPECT_EQ(f->List3->count(), 0);
    Elegir(f->List2, "Uno");
    EXPECT_EQ(Textos(f->List3), QStringList({"1", "2"}));
    Elegir(f->List2, "Nota");  // a "#T" entry has no paragraphs
    EXPECT_EQ(f->List3->count(), 0);
    Elegir(f->List2, "Dos");
    EXPECT_EQ(Textos(f->List3), QStringList({"3"}));
    // A book with one chapter: the chapter is chosen at once and its paragraphs listed.
    Elegir(f->List1, "Segundo");
    EXPECT_EQ(Textos(f->List2), QStringList({"Único"}));
    // A non-null selection shows the lone chapter was chosen, not just listed.
    ASSERT_NE(busqueda::Seleccionado(f->List2), nullptr);
    EXPECT_EQ(Textos(f->List3), QStringList({"4"}));
}

TEST_F(ChapterWindow, JumpsToTheChosenPlace) {
    struct Caso {
        const char* nombre;
        std::function<void()> accion;
        int32_t parrafo;
    };
    // Each number is the paragraph where the chosen place begins: the book Primero at 1, its
    // chapter Uno at 2, the note at 4, paragraph 2 of Uno at 5, the book Segundo at 8.
    const std::vector<Caso> casos = {
        {"doble click en un libro", [&] { f->DobleClickLibro(Entrada(f->List1, "Segundo")); }, 8},
        {"doble click en un capítulo",
         [&] {
             Elegir(f->List1, "Primero");
             f->DobleClickCapitulo(Entrada(f->List2, "Nota"));
         },
         4},
        {"click en un párrafo",
         [&] {
             Elegir(f->List2, "Uno");
             f->ClickParrafo(Entrada(f->List3, "2"));
         },
         5},
        {"Intro en la lista de párrafos: el párrafo resaltado",
         [&] {
             Elegir(f->List2, "Uno");
             // Row 1 highlights the paragraph "2" of chapter Uno.
             f->List3->setCurrentRow(1);
             QTest::keyClick(f->List3, Qt::Key_Return);
         },
         5},
        {"Intro en la lista de capítulos con párrafos listados: el capítulo",
         [&] {
             Elegir(f->List2, "Uno");
             f->List3->setCurrentRow(1);
             // Enter on the chapter list goes to the chapter even while a paragraph is
             // highlighted.
             QTest::keyClick(f->List2, Qt::Key_Return);
         },
         2},
        {"Intro en la lista de párrafos sin ninguno resaltado: el capítulo",
         [&] {
             Elegir(f->List2, "Uno");
             f->List3->clearSelection();
             QTest::keyClick(f->List3, Qt::Key_Return);
         },
         2},
        {"Intro con un capítulo sin párrafos: el libro",
         [&] {
             Elegir(f->List2, "Nota");
             QTest::keyClick(f->List2, Qt::Key_Return);
         },
         1},
    };
    // The window is activated again and ModoBusqueda cleared before each case, so the Capitulos
    // mode seen afterwards can only come from the jump; every jump hides the window and puts its
    // paragraph at the top of the view.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(f->Activar());
        f->show();
        MV::ModoBusqueda = Busqueda::Ninguna;
        c.accion();
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(MV::ParrafoActual, c.parrafo);
        EXPECT_EQ(MV::ModoBusqueda, Busqueda::Capitulos);
        EXPECT_EQ(MV::PrimerParrafo, c.parrafo);
    }
    // Reopened, the window shows the lists as they were left.
    ASSERT_TRUE(f->Activar());
    // The last case left book Primero with its chapter Nota chosen, and reopening shows that
    // state.
    EXPECT_EQ(Textos(f->List2), QStringList({"Uno", "Nota", "Dos"}));
    EXPECT_EQ(busqueda::Seleccionado(f->List2)->text(), "Nota");

    // Escape leaves without a jump; Enter with nothing chosen beeps.
    f->show();
    const int32_t antes = MV::ParrafoActual;
    QTest::keyClick(f->List1, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(MV::ParrafoActual, antes);
    // With no book selected and no chapters listed, Intro has no place to jump to.
    f->List1->clearSelection();
    f->List2->clear();
    f->Intro();
    EXPECT_EQ(dialogos.pitidos, 1);
}

}  // namespace
}  // namespace morva::prueba
