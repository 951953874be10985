// The find window: in the view being edited, and while reading, on into the source text.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "lugares/buscar_texto.hpp"
#include "lugares/texto_cp1252.hpp"
#include "ventanas_prueba.hpp"
#include "viewer/busqueda/formbuscar.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::prueba {
namespace {

// "Buscar en el texto" while reading: from the caret through the paragraphs on view, then
// on in the source text, where the paragraph of the next occurrence is shown with it
// selected (a jump, which "Atrás" undoes); past the last one, the message.
TEST_F(VentanasBusqueda_, FindWhileReadingGoesOnPastTheParagraphsOnView) {
    MV::LlenarVentana = false;  // the window is one paragraph
    AbrirTexto(
        "#L Libro\r\n#C Uno\r\n"
        "#P 1\r\nel sol sale\r\n"   // 3
        "#P 2\r\nnada\r\n"          // 4
        "#P 3\r\nsolo el Sol\r\n"   // 5
        "#P 4\r\nel girasol\r\n");  // 6
    ASSERT_EQ(MV::PrimerParrafo, 1);
    FormBuscar::TextoBuscado.clear();
    FormBuscar::opcion1 = FormBuscar::opcion2 = 0;
    ventana->Ejecutar(QStringLiteral("mnuBuscarEnTextoElemento"));
    FormBuscar* f = VentanasBusqueda::Buscar;
    ASSERT_NE(f, nullptr);
    QTest::keyClicks(f->Text1, QStringLiteral("sol"));
    RichTextBox& v = ventana->Vista();
    auto recorrer = [&] {
        std::vector<std::pair<int32_t, QString>> vistos;
        const int mensajes = int(dialogos.Mensajes().size());
        for (int i = 0; i < 10 && int(dialogos.Mensajes().size()) == mensajes; ++i) {
            QTest::keyClick(f->Text1, Qt::Key_Return);
            if (FormBuscar::inicio >= 0) vistos.emplace_back(MV::PrimerParrafo, v.SelText());
        }
        return vistos;
    };
    using Vistos = std::vector<std::pair<int32_t, QString>>;
    EXPECT_EQ(recorrer(), (Vistos{{3, "sol"}, {5, "sol"}, {5, "Sol"}, {6, "sol"}}));
    EXPECT_EQ(dialogos.Mensajes(), QStringList{QStringLiteral("No hay más coincidencias")});
    EXPECT_EQ(MV::PrimerParrafo, 6);  // the view stays on the last one
    ventana->Ejecutar(QStringLiteral("mnuAtrasElemento"));
    EXPECT_EQ(MV::PrimerParrafo, 5);

    // Whole words with capitals matched: "sol", "solo" and "girasol" are passed over.
    MV::ParrafoActual = 1;
    ASSERT_TRUE(MV::MostrarParrafo(1));
    f->Text1->setText(QStringLiteral("Sol"));
    f->Check1->setChecked(true);
    f->Check2->setChecked(true);
    EXPECT_EQ(recorrer(), (Vistos{{5, "Sol"}}));
}

// The search in the source text alone: markers are not text, case and whole words as the
// view's find, an occurrence across the pieces it reads.
TEST_F(VentanasBusqueda_, TheSourceTextIsSearchedAsTheViewShowsIt) {
    const QString ruta = carpeta + QStringLiteral("buscar.txt");
    auto escribir = [&ruta](const std::string& bytes) {
        FILE* f = std::fopen(ruta.toLocal8Bit().constData(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    escribir(Cp1252DesdeUtf8("#P 1\r\nCanción de l'amor; amorío #Pa Amor\r\n"));
    struct Caso {
        int64_t desde;
        const char* buscado;
        OpcionesBuscarTexto opciones;
        int64_t esperado;
    };
    for (const Caso& c :
         std::vector<Caso>{{0, "#P", {}, -1},  // a marker shows as two blanks
                           {0, "canción", {}, 6},
                           {0, "amor", {}, 19},
                           {20, "amor", {}, 25},
                           {0, "amor", {.palabraCompleta = true}, 36},  // l'amor and amorío are not
                           {0, "amor", {.coincidirMayusculas = true}, 19},
                           {0, "Amor", {.palabraCompleta = true, .coincidirMayusculas = true}, 36},
                           {0, "#Pa", {}, -1},  // "#P" is a marker wherever it stands
                           {37, "amor", {}, -1},
                           {0, "", {}, -1}}) {
        SCOPED_TRACE(c.buscado);
        SCOPED_TRACE(c.desde);
        EXPECT_EQ(BuscarEnTexto(ruta, c.desde, DesdeCp1252(Cp1252DesdeUtf8(c.buscado)), c.opciones),
                  c.esperado);
    }
    // Across the end of the first megabyte read, whole word checked on both sides.
    const int64_t mega = int64_t(1) << 20;
    escribir(std::string(size_t(mega - 3), 'x') + " amor x amorosa amor");
    EXPECT_EQ(BuscarEnTexto(ruta, 0, QStringLiteral("amor"), {.palabraCompleta = true}), mega - 2);
    EXPECT_EQ(BuscarEnTexto(ruta, mega - 1, QStringLiteral("amor"), {.palabraCompleta = true}),
              mega + 13);
    EXPECT_EQ(BuscarEnTexto(carpeta + QStringLiteral("no-existe.txt"), 0, QStringLiteral("a")), -1);
}

class FindWindow : public VentanasBusqueda_ {
  protected:
    void SetUp() override {
        VentanasBusqueda_::SetUp();
        AbrirTexto("#P 1\r\ntexto\r\n");
        FormBuscar::TextoBuscado.clear();
        FormBuscar::opcion1 = FormBuscar::opcion2 = 0;
        // The view made editable, as the editing command leaves it.
        v = &ventana->Vista();
        v->SetLocked(false);
        v->SetText(QStringLiteral(" aaa Aa, paraa aa."));
        v->SetSelStart(0);
    }
    // Opens the window through the menu command, as the reader does.
    FormBuscar* Abrir() {
        ventana->Ejecutar(QStringLiteral("mnuBuscarPalabrasElemento"));
        return VentanasBusqueda::Buscar;
    }
    // The positions found by successive requests until the message.
    std::vector<int> Recorrer(FormBuscar* f) {
        std::vector<int> encontradas;
        const int mensajes = int(dialogos.Mensajes().size());
        for (int i = 0; i < 20 && int(dialogos.Mensajes().size()) == mensajes; ++i) {
            QTest::keyClick(f->Text1, Qt::Key_Return);
            if (FormBuscar::inicio >= 0) encontradas.push_back(FormBuscar::inicio);
        }
        return encontradas;
    }
    RichTextBox* v = nullptr;
};

TEST_F(FindWindow, WalksThroughTheOverlappingMatchesUntilTheMessage) {
    FormBuscar* f = Abrir();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    QTest::keyClicks(f->Text1, "aa");
    // The run "aaa" is found at its first and at its second letter.
    EXPECT_EQ(Recorrer(f), (std::vector<int>{1, 2, 5, 12, 15}));
    EXPECT_EQ(dialogos.Mensajes(), QStringList({"No hay más coincidencias"}));
    EXPECT_EQ(v->SelStart(), 15);  // the selection stays on the last one
    EXPECT_EQ(v->SelLength(), 2);
    QTest::keyClick(f->Text1, Qt::Key_Return);  // the message again
    EXPECT_EQ(dialogos.Mensajes().size(), 2);
    EXPECT_TRUE(f->isVisible());

    struct Caso {
        const char* nombre;
        bool palabra, mayusculas;
        std::vector<int> encontradas;
    };
    for (const Caso& c : std::vector<Caso>{{"palabra completa", true, false, {5, 15}},
                                           {"mayúsculas", false, true, {1, 2, 12, 15}},
                                           {"las dos", true, true, {15}}}) {
        SCOPED_TRACE(c.nombre);
        f->Check1->setChecked(c.palabra);
        f->Check2->setChecked(c.mayusculas);
        v->SetSelStart(0);
        EXPECT_EQ(Recorrer(f), c.encontradas);
    }
    // Clicking the captions toggles the boxes.
    QTest::mouseClick(f->Label2, Qt::LeftButton);
    QTest::mouseClick(f->Label3, Qt::LeftButton);
    EXPECT_FALSE(f->Check1->isChecked());
    EXPECT_FALSE(f->Check2->isChecked());
    f->Check2->setChecked(true);
    QTest::keyClick(f->Text1, Qt::Key_Return);

    // Reopened, the window shows the last string, selected, and the last options.
    f->Cancelar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(VentanasBusqueda::Buscar, nullptr);
    f = Abrir();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Text1->text(), "aa");
    EXPECT_EQ(f->Text1->selectedText(), "aa");
    EXPECT_FALSE(f->Check1->isChecked());
    EXPECT_TRUE(f->Check2->isChecked());

    // An empty string closes the window instead of searching.
    f->Text1->clear();
    const int antes = int(dialogos.Mensajes().size());
    QTest::keyClick(f->Text1, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(VentanasBusqueda::Buscar, nullptr);
    EXPECT_EQ(int(dialogos.Mensajes().size()), antes);
}

TEST_F(FindWindow, ClosesOnLosingActivation) {
    FormBuscar* f = Abrir();
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    QApplication::processEvents();
    if (!f->isActiveWindow()) GTEST_SKIP() << "la plataforma no activa ventanas";
    ventana->activateWindow();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(VentanasBusqueda::Buscar, nullptr);
}

}  // namespace
}  // namespace morva::prueba
