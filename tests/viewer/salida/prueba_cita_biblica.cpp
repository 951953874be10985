// The Bible form of the citation: the ranges, the verse numbers put before their verses in
// what is copied, and the per-text choice in "Ver".
#include <QAction>
#include <QMenu>

#include "cita/cita_biblica.hpp"
#include "tests/viewer/salida/ventana_salida.hpp"
#include "viewer/salida/cita_visor.hpp"

namespace morva::prueba {
namespace {

using salida::CitaBiblica;
using salida::FormaCita;
using salida::LugarBiblico;

TEST(CitaBiblica, RangesAndHeadings) {
    struct Caso {
        LugarBiblico desde, hasta;
        const char* cita;
    };
    const QString juan = QStringLiteral("Juan");
    const std::vector<Caso> casos = {
        {{juan, 3, 16}, {juan, 3, 16}, "Juan 3:16"},
        {{juan, 3, 15}, {juan, 3, 17}, "Juan 3:15-17"},
        {{juan, 3, 36}, {juan, 4, 2}, "Juan 3:36-4:2"},
        {{juan, 3, 0}, {juan, 3, 2}, "Juan 3:1-2"},  // from the chapter's heading
        {{juan, 3, 0}, {juan, 3, 0}, "Juan 3"},      // the heading alone
        {{juan, 3, 35}, {juan, 4, 0}, "Juan 3:35"},  // an end on the next heading
        {{juan, 3, 16}, {QStringLiteral("Hechos"), 1, 1}, "Juan 3:16"},  // another book
        {{QStringLiteral("Judas"), 0, 3}, {QStringLiteral("Judas"), 0, 5}, "Judas 3-5"},
        {{juan, 0, 0}, {juan, 0, 0}, "Juan"},
    };
    for (const auto& c : casos) EXPECT_EQ(CitaBiblica(c.desde, c.hasta), QString::fromUtf8(c.cita));
}

TEST(CitaBiblica, VerseNumbersGoBeforeTheirVerses) {
    EXPECT_EQ(salida::NumerosEnLinea(QStringLiteral("   16\r\nPorque de tal manera\r\n   17\r\n"
                                                    "Porque no envió\r\n")),
              QStringLiteral("16 Porque de tal manera\r\n17 Porque no envió\r\n"));
    // A selection that starts inside a verse, and a heading line, stay as they are.
    EXPECT_EQ(salida::NumerosEnLinea(QStringLiteral("manera\r\n  Capítulo 4\r\n   1\r\nY")),
              QStringLiteral("manera\r\n  Capítulo 4\r\n1 Y"));
}

const char* const kJuan =
    "#L Juan\r\n#C Capítulo 3\r\n"
    "#P 15\r\nPara que todo aquel que en él creyere, no se pierda.\r\n"
    "#P 16\r\nPorque de tal manera amó Dios al mundo.\r\n"
    "#P 17\r\nPorque no envió Dios a su Hijo al mundo.\r\n"
    "#P 36\r\nEl que cree en el Hijo, tiene vida eterna.\r\n"
    "#C Capítulo 4\r\n"
    "#P 1\r\nDe manera que como Jesús entendió.\r\n"
    "#P 2\r\n(Aunque Jesús no bautizaba.)\r\n";

class CitasBiblicas : public VentanaSalida {};

TEST_F(CitasBiblicas, TheChoiceInVerIsKeptPerTextAndCitesRanges) {
    IndexarYAbrir(kJuan, "Santa Biblia");
    MV::LlenarVentana = true;  // the verses that follow are in the view
    MV::ParrafoActual = 3;
    ASSERT_TRUE(MV::MostrarParrafo(3));
    // The general form first, the default of every text.
    EXPECT_EQ(MV::FormaCitaActual(), FormaCita::General);
    Seleccionar("Para que todo");
    ventana->Ejecutar(QStringLiteral("mnuCopiarCitaElemento"));
    EXPECT_EQ(portapapeles.texto, Vista1252("Para que todo (Juan, Capítulo 3, 15)"));

    // "Ver > Citas bíblicas": kept for this text.
    QAction* elemento = ventana->Elemento(QStringLiteral("mnuCitaBiblicaElemento"));
    ASSERT_NE(elemento, nullptr);
    elemento->trigger();
    EXPECT_EQ(MV::FormaCitaActual(), FormaCita::Biblica);
    EXPECT_EQ(salida::LeerFormaCita(MV::RutaTexto, FormaCita::General), FormaCita::Biblica);

    // Verses 15 to 17: a range, and each number before its verse.
    const QString v = Vista().Text();
    const int desde = int(v.indexOf(QStringLiteral("Para que")));
    const int hasta = int(v.indexOf(QStringLiteral("su Hijo al mundo."))) + 17;
    Vista().SetSelStart(desde);
    Vista().SetSelLength(hasta - desde);
    ventana->Ejecutar(QStringLiteral("mnuCopiarCitaElemento"));
    EXPECT_TRUE(portapapeles.texto.endsWith(QStringLiteral(" Juan 3:15-17")))
        << portapapeles.texto.toStdString();
    EXPECT_TRUE(portapapeles.texto.contains(Vista1252("16 Porque de tal manera amó")))
        << portapapeles.texto.toStdString();
    EXPECT_FALSE(portapapeles.texto.contains(QStringLiteral("  16")));

    // Across chapters.
    Seleccionar("El que cree en el Hijo");
    const int fin = int(Vista().Text().indexOf(QStringLiteral("no bautizaba")));
    ASSERT_GT(fin, 0);
    Vista().SetSelLength(fin - Vista().SelStart());
    ventana->Ejecutar(QStringLiteral("mnuCopiarCitaElemento"));
    EXPECT_TRUE(portapapeles.texto.endsWith(QStringLiteral(" Juan 3:36-4:2")))
        << portapapeles.texto.toStdString();

    // Back to the general form.
    elemento->trigger();
    EXPECT_EQ(salida::LeerFormaCita(MV::RutaTexto, FormaCita::Biblica), FormaCita::General);
}

// A Bible as morva-importar writes it is cited in the Bible form until the reader chooses
// otherwise; texts of other shapes keep the general form.
TEST_F(CitasBiblicas, AnImportedBibleStartsInTheBibleForm) {
    struct Caso {
        const char* texto;
        FormaCita forma;
    };
    const Caso casos[] = {
        {"#L Génesis\r\n#C Capítulo 1\r\n#P 1\r\nEn el principio.\r\n#P 2\r\nY la tierra.\r\n",
         FormaCita::Biblica},
        {"#L Genesis\r\n#C Chapter 1\r\n#P 1\r\nIn the beginning.\r\n", FormaCita::Biblica},
        // A title that is more than the verse's number, a book of no Bible, another
        // chapter heading, a first chapter that is not the first: not as imported.
        {"#L Génesis\r\n#C Capítulo 1\r\n#P 1 En el principio\r\nEn el principio.\r\n",
         FormaCita::General},
        {"#L Primavera\r\n#C Capítulo 1\r\n#P 1\r\nSembrar.\r\n", FormaCita::General},
        {"#L Génesis\r\n#C Cap. 1\r\n#P 1\r\nEn el principio.\r\n", FormaCita::General},
        {kJuan, FormaCita::General},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        MV::CerrarTexto();
        IndexarYAbrir(c.texto, "Santa Biblia");
        EXPECT_EQ(MV::FormaCitaActual(), c.forma);
    }

    // The first case again: copied with its citation in the Bible form, and the reader's
    // choice of the general form kept over the default.
    MV::CerrarTexto();
    IndexarYAbrir(casos[0].texto, "Santa Biblia");
    ASSERT_TRUE(MV::MostrarParrafo(3));
    Seleccionar("En el principio.");
    ventana->Ejecutar(QStringLiteral("mnuCopiarCitaElemento"));
    EXPECT_EQ(portapapeles.texto, Vista1252("En el principio. Génesis 1:1"));
    // "Ver" opens with the mark on; clicking it chooses the general form.
    QMenu* ver = ventana->Menu(QStringLiteral("mnuVer"));
    ASSERT_NE(ver, nullptr);
    Q_EMIT ver->aboutToShow();
    QAction* elemento = ventana->Elemento(QStringLiteral("mnuCitaBiblicaElemento"));
    ASSERT_NE(elemento, nullptr);
    EXPECT_TRUE(elemento->isChecked());
    elemento->trigger();
    EXPECT_EQ(salida::LeerFormaCita(MV::RutaTexto, FormaCita::Biblica), FormaCita::General);
    EXPECT_EQ(MV::FormaCitaActual(), FormaCita::General);
}

}  // namespace
}  // namespace morva::prueba
