// The library window, headless: a folder added through the open dialog (and kept), its
// texts listed with their state, the list following the folder as a text appears and one
// goes stale, a search across the texts, and a hit that opens its text at its paragraph.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTreeView>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "formats/esquemas.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"
#include "tests/apoyo/texto_indexado.hpp"
#include "ventanas_prueba.hpp"
#include "viewer/busqueda/conexion.hpp"
#include "viewer/busqueda/formbiblioteca.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"

namespace morva {
namespace {

namespace MV = MVModulo;
namespace fs = std::filesystem;
using prueba::IndexarEnCarpeta;

QStringList Columna(const QTreeWidget* l, int c) {
    QStringList s;
    for (int i = 0; i < l->topLevelItemCount(); ++i) s << l->topLevelItem(i)->text(c);
    return s;
}

bool Esperar(FormBiblioteca& f) {
    QTest::qWait(50);
    return QTest::qWaitFor([&f] { return !f.Ocupada(); }, 10000);
}

TEST(FormBiblioteca, ListsWatchesSearchesAndOpensAHit) {
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(RutaArchivoBiblioteca());
    plataforma::DialogosGuionados dialogos;
    plataforma::EstablecerDialogos(&dialogos);
    QTemporaryDir programa, textos;
    MV::Reiniciar();
    auto ventana = std::make_unique<MDIForm1>();
    ConectarBusqueda(*ventana);
    MV::RutaPrograma = programa.path() + u'/';
    ASSERT_TRUE(CrearPlantillas(MV::RutaPrograma.toStdString()));
    ventana->show();

    const std::string uno =
        IndexarEnCarpeta(textos.path(), "uno", "Génesis",
                         "#L Génesis\r\n#C Capítulo 1\r\n#P 1\r\nCreó Dios\r\n"
                         "#P 2\r\nY vio Dios la luz, y amor\r\n#P 3\r\nDios y amor\r\n");
    IndexarEnCarpeta(textos.path(), "dos", "Cartas", "#L Cartas\r\n#P 1\r\nDios es amor\r\n");

    FormBiblioteca f(ventana.get());
    f.show();
    ASSERT_TRUE(Esperar(f));
    EXPECT_EQ(f.ListTextos->topLevelItemCount(), 0);  // the program's folder has none

    // "Añadir carpeta ...": the folder of the descriptor chosen, kept for the next time.
    dialogos.respuestasArchivo.push_back(QString::fromStdString(uno + ".mvi"));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    ASSERT_TRUE(Esperar(f));
    EXPECT_EQ(LeerCarpetasBiblioteca(), QStringList{textos.path()});
    EXPECT_EQ(f.List1->count(), 2);
    EXPECT_EQ(Columna(f.ListTextos, 0), (QStringList{"Cartas", "Génesis"}));
    EXPECT_EQ(Columna(f.ListTextos, 2), (QStringList{"listo", "listo"}));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("2 textos, 2 listos para buscar."));

    // The list follows the folder: a new text, and a text changed after its indexing.
    const std::string tres =
        IndexarEnCarpeta(textos.path(), "tres", "Salmos", "#L Salmos\r\n#P 1\r\nluz\r\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.ListTextos->topLevelItemCount() == 3; }, 10000));
    fs::last_write_time(tres + ".txt",
                        fs::last_write_time(tres + ".mvi") + std::chrono::minutes(1));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Columna(f.ListTextos, 2).join(u'|').contains("índice anterior"); }, 10000));

    // A search across the ready texts; the stale one is named.
    QTest::keyClicks(f.Text1, QStringLiteral("dios Y amor"));
    QTest::keyClick(f.Text1, Qt::Key_Return);
    ASSERT_TRUE(Esperar(f));
    EXPECT_EQ(Columna(f.ListResultados, 0), (QStringList{"Cartas", "Génesis"}));
    EXPECT_EQ(Columna(f.ListResultados, 1), (QStringList{"1", "2"}));
    EXPECT_TRUE(
        f.Label1->text().startsWith(QStringLiteral("3 aciertos en 2 de 2 textos buscados.")))
        << f.Label1->text().toStdString();
    EXPECT_TRUE(f.Label1->text().contains(QString::fromStdString(tres + ".mvi")))
        << f.Label1->text().toStdString();
    ASSERT_EQ(f.Modelo().rowCount(), 3);
    EXPECT_EQ(f.Modelo().index(2, 0).data().toString(), QStringLiteral("Génesis"));
    EXPECT_EQ(f.Modelo().index(2, 1).data().toString(), QStringLiteral("Génesis, Capítulo 1, 3"));
    EXPECT_EQ(f.Modelo().index(2, 2).data().toString(), QStringLiteral("Dios y amor"));

    // A click on the last hit opens its text at that paragraph, with the text's hit list.
    f.AbrirAcierto(2);
    EXPECT_EQ(MV::RutaTexto.toStdString(), uno);
    EXPECT_EQ(MV::ParrafoActual, 5);
    EXPECT_EQ(MV::NumAciertos, 2);
    EXPECT_EQ(MV::AciertoActual, 2);
    EXPECT_EQ(MV::NumPalabras, 2);
    EXPECT_EQ(MV::PalabrasBusqueda[1].trimmed(), QStringLiteral("dios"));

    // One hit is counted in the singular.
    f.Text1->clear();
    QTest::keyClicks(f.Text1, QStringLiteral("luz"));
    QTest::keyClick(f.Text1, Qt::Key_Return);
    ASSERT_TRUE(Esperar(f));
    EXPECT_TRUE(f.Label1->text().startsWith(QStringLiteral("1 acierto en 1 de 2 textos buscados.")))
        << f.Label1->text().toStdString();

    // The program's own folder cannot be removed; the reader's can.
    f.List1->setCurrentRow(0);
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    EXPECT_EQ(f.List1->count(), 2);
    f.List1->setCurrentRow(1);
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    ASSERT_TRUE(Esperar(f));
    EXPECT_EQ(f.List1->count(), 1);
    EXPECT_TRUE(LeerCarpetasBiblioteca().isEmpty());
    EXPECT_EQ(f.ListTextos->topLevelItemCount(), 0);

    MV::CerrarTexto();
    plataforma::EstablecerDialogos(nullptr);
}

}  // namespace
}  // namespace morva
