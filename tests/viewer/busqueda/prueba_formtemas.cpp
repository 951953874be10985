// The topic browser: topics, subtopics and their counts, searches by subtopic and by
// whole topic, and the citations of a topic search.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "ventanas_prueba.hpp"
#include "viewer/busqueda/comun.hpp"
#include "viewer/busqueda/formtemas.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::prueba {
namespace {

class TopicWindow : public VentanasBusqueda_ {
  protected:
    void SetUp() override {
        VentanasBusqueda_::SetUp();
        AbrirTexto(kTextoTemas, true);
        f = VentanasBusqueda::Temas;
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->Activar());
        f->show();
    }
    std::vector<std::pair<int32_t, int32_t>> Citas() const {
        std::vector<std::pair<int32_t, int32_t>> v;
        for (int k = 1; k <= MV::NumRefsTema; ++k)
            v.emplace_back(MV::RefsTema[size_t(k)].Comienzo, MV::RefsTema[size_t(k)].Final);
        return v;
    }
    FormTemas* f = nullptr;
};

TEST_F(TopicWindow, TopicsSubtopicsAndCounts) {
    EXPECT_EQ(Textos(f->List1), QStringList({"CARIDAD", "ESPERANZA", "FE"}));
    struct Caso {
        const char* tema;
        QStringList subtemas;
        const char* cuenta;
    };
    for (const Caso& c : std::vector<Caso>{{"FE", {"ACTO"}, "2"},
                                           {"ESPERANZA", {"_General"}, "1"},
                                           {"CARIDAD", {"OBRAS", "VIRTUD", "_General"}, "3"}}) {
        SCOPED_TRACE(c.tema);
        Elegir(f->List1, c.tema);
        EXPECT_EQ(Textos(f->List2), c.subtemas);
        EXPECT_EQ(f->Label4->text(), c.cuenta);
    }
    Elegir(f->List2, "VIRTUD");
    EXPECT_EQ(f->Label4->text(), "1");
    EXPECT_EQ(MV::NumRefsTema, 0);  // a click counts; only a search fills the hit list
}

// Reopening the window redoes the click on the topic (and on its only subtopic); the
// hit list on view stays until a new search, so the arrows go on walking it.
TEST_F(TopicWindow, ReopeningAndCancellingKeepsTheSearch) {
    Elegir(f->List1, "FE");
    f->Command2->click();
    ASSERT_EQ(Citas(), (std::vector<std::pair<int32_t, int32_t>>{{5, 0}, {9, 0}}));
    ASSERT_TRUE(f->Activar());
    f->show();
    EXPECT_EQ(f->Label4->text(), "2");
    f->Command1->click();  // Cancelar
    EXPECT_EQ(Citas(), (std::vector<std::pair<int32_t, int32_t>>{{5, 0}, {9, 0}}));
    MV::ResultadoSiguiente();
    EXPECT_EQ(MV::ParrafoActual, 9);
    EXPECT_EQ(Panel(), QStringLiteral("Párrafo  2 de  2"));
    EXPECT_TRUE(dialogos.Mensajes().isEmpty());
}

TEST_F(TopicWindow, SearchesBySubtopicAndByWholeTopic) {
    // One subtopic: "Buscar" needs no selection in the subtopic list.
    Elegir(f->List1, "FE");
    f->Command2->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Citas(), (std::vector<std::pair<int32_t, int32_t>>{{5, 0}, {9, 0}}));
    EXPECT_EQ(MV::RefTemaActual, 1);
    EXPECT_EQ(MV::ModoBusqueda, Busqueda::Temas);
    EXPECT_EQ(MV::ParrafoActual, 5);
    EXPECT_EQ(Panel(), QStringLiteral("Párrafo  1 de  2"));

    // Reopened: the same topic selected and its subtopics listed anew.
    ASSERT_TRUE(f->Activar());
    f->show();
    EXPECT_EQ(busqueda::Seleccionado(f->List1)->text(), "FE");
    EXPECT_EQ(Textos(f->List2), QStringList({"ACTO"}));

    // Several subtopics and none chosen: "Buscar" and Enter beep.
    Elegir(f->List1, "CARIDAD");
    f->Command2->click();
    QTest::keyClick(f->List1, Qt::Key_Return);
    EXPECT_EQ(dialogos.pitidos, 2);
    EXPECT_TRUE(f->isVisible());

    // The whole topic: every subtopic's citations in list order.
    f->BuscarTemaEntero();
    EXPECT_EQ(Citas(), (std::vector<std::pair<int32_t, int32_t>>{{3, 0}, {7, 0}, {7, 0}}));
    EXPECT_EQ(Panel(), QStringLiteral("Párrafo  1 de  3"));
    MV::ResultadoSiguiente();
    EXPECT_EQ(MV::ParrafoActual, 7);

    // One subtopic of several, by a double click.
    ASSERT_TRUE(f->Activar());
    f->show();
    Elegir(f->List2, "OBRAS");
    f->BuscarSubtema();
    EXPECT_EQ(Citas(), (std::vector<std::pair<int32_t, int32_t>>{{3, 0}}));

    // Escape hides the window and changes nothing.
    ASSERT_TRUE(f->Activar());
    f->show();
    QTest::keyClick(f->List1, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Citas(), (std::vector<std::pair<int32_t, int32_t>>{{3, 0}}));
}

// The list of a topic search; after a jump of the chapter browser a click on it walks
// the citations again.
TEST_F(TopicWindow, TheListShowsTheCitationsAndReturnsToThemAfterAJump) {
    Elegir(f->List1, "FE");
    f->Command2->click();
    PanelAciertos* panel = VentanasBusqueda::Aciertos;
    ASSERT_EQ(panel->Modelo().rowCount(), 2);
    EXPECT_EQ(panel->Modelo().ParrafoDe(1), 9);
    MV::ModoBusqueda = Busqueda::Capitulos;
    PulsarFila(panel, 1);
    EXPECT_EQ(MV::ModoBusqueda, Busqueda::Temas);
    EXPECT_EQ(MV::RefTemaActual, 2);
    EXPECT_EQ(MV::ParrafoActual, 9);
    EXPECT_EQ(Panel(), QStringLiteral("Párrafo  2 de  2"));
}

// A citation without a first paragraph is stepped over by the arrows and refused by a
// click: no window is asked for paragraph 0.
TEST_F(TopicWindow, ACitationWithoutAParagraphNeverReachesMostrarParrafo) {
    MV::RefsTema = {{}, {5, 0}, {0, 0}, {9, 0}};
    MV::NumRefsTema = 3;
    MV::RefTemaActual = 1;
    MV::ModoBusqueda = Busqueda::Temas;
    MV::ResultadoSiguiente();
    EXPECT_EQ(MV::RefTemaActual, 3);
    EXPECT_EQ(MV::ParrafoActual, 9);
    EXPECT_FALSE(MV::MostrarAcierto(2));
    EXPECT_EQ(dialogos.pitidos, 1);
    EXPECT_EQ(MV::RefTemaActual, 3);
    MV::ResultadoAnterior();
    EXPECT_EQ(MV::RefTemaActual, 1);
    EXPECT_EQ(MV::ParrafoActual, 5);
    MV::ResultadoAnterior();  // nothing before the first
    EXPECT_EQ(dialogos.pitidos, 2);
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join('\n').toStdString();
}

// A reference with a last paragraph is shown whole, from its first paragraph to that one;
// without one, its first paragraph alone (the view not filled).
TEST_F(TopicWindow, AReferenceWithALastParagraphIsShownWhole) {
    MV::LlenarVentana = false;
    MV::RefsTema = {{}, {3, 6}, {8, 0}, {7, 40}};
    MV::NumRefsTema = 3;
    MV::ModoBusqueda = Busqueda::Temas;
    struct Caso {
        int16_t referencia;
        int32_t primero, ultimo;
        const char* textoPrimero;
        const char* textoUltimo;
    };
    for (const Caso& c : {Caso{1, 3, 6, "tres", "seis"}, Caso{2, 8, 8, "ocho", "ocho"},
                          Caso{3, 7, 9, "siete", "nueve"}}) {
        SCOPED_TRACE(c.referencia);
        ASSERT_TRUE(MV::MostrarAcierto(c.referencia));
        EXPECT_EQ(MV::PrimerParrafo, c.primero);
        EXPECT_EQ(MV::UltimoParrafo, c.ultimo);
        const QString vista = ventana->Vista().Text();
        EXPECT_TRUE(vista.contains(QString::fromUtf8(c.textoPrimero))) << vista.toStdString();
        EXPECT_TRUE(vista.contains(QString::fromUtf8(c.textoUltimo))) << vista.toStdString();
    }
    EXPECT_FALSE(ventana->Vista().Text().contains(QStringLiteral("seis")));
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join('\n').toStdString();
}

}  // namespace
}  // namespace morva::prueba
