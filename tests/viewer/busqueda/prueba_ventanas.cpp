// The search windows on texts indexed by the indexing core, driven headless through
// their controls, with scripted dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "formats/esquemas.hpp"
#include "formats/letras.hpp"
#include "indexar/indexador.hpp"
#include "lugares/buscar_texto.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"
#include "tests/apoyo/portapapeles_guionado.hpp"
#include "viewer/busqueda/comun.hpp"
#include "viewer/busqueda/conexion.hpp"
#include "viewer/busqueda/formbuscar.hpp"
#include "viewer/busqueda/formcapitulos.hpp"
#include "viewer/busqueda/formmarcadores.hpp"
#include "viewer/busqueda/formpalabras.hpp"
#include "viewer/busqueda/formtemas.hpp"
#include "viewer/busqueda/historial.hpp"
#include "viewer/busqueda/irareferencia.hpp"
#include "viewer/busqueda/panelaciertos.hpp"
#include "viewer/busqueda/paneldistribucion.hpp"
#include "viewer/ventana/lectura.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva {
namespace {

namespace MV = MVModulo;

QStringList Textos(const QListWidget* l) {
    QStringList s;
    for (int i = 0; i < l->count(); ++i) s << l->item(i)->text().trimmed();
    return s;
}

QListWidgetItem* Entrada(QListWidget* l, const QString& texto) {
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text().trimmed() == texto) return l->item(i);
    return nullptr;
}

// Selects an entry as a click does (the selection change opens the next list).
void Elegir(QListWidget* l, const QString& texto) {
    QListWidgetItem* e = Entrada(l, texto);
    ASSERT_NE(e, nullptr) << texto.toStdString();
    l->setCurrentItem(e);
}

class VentanasBusqueda_ : public ::testing::Test {
  protected:
    void SetUp() override {
        plataforma::EstablecerDialogos(&dialogos);
        carpeta = dir.path() + QLatin1Char('/');
        ASSERT_TRUE(CrearPlantillas(carpeta.toStdString()));
        MV::Reiniciar();
        ventana = std::make_unique<MDIForm1>();
        ConectarBusqueda(*ventana);
        MV::RutaPrograma = carpeta;
        ventana->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        MV::CerrarTexto();
        ventana.reset();
        plataforma::EstablecerDialogos(nullptr);
    }

    // Indexes a text (UTF-8 here, Windows-1252 on disk) and opens it in the viewer.
    void AbrirTexto(const std::string& textoUtf8, bool temas = false,
                    const QString& nombre = QStringLiteral("texto")) {
        const std::string base = (carpeta + nombre).toStdString();
        const std::string bytes = Cp1252DesdeUtf8(textoUtf8);
        FILE* f = std::fopen((base + ".txt").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        indexar::OpcionesIndexado opciones;
        opciones.rutaPrograma = carpeta.toStdString();
        opciones.rutaTexto = base;
        opciones.tituloTexto = "Prueba";
        const auto r = indexar::IndexarTexto(opciones);
        ASSERT_EQ(r.estado, indexar::Estado::Completo) << r.error;
        if (temas) {
            indexar::OpcionesTematico t;
            t.rutaPrograma = t.rutaTextos = carpeta.toStdString();
            t.rutaTexto = base;
            const auto hecho = indexar::ConstruirFicheroTematico(t);
            ASSERT_EQ(hecho.estado, indexar::Estado::Completo) << hecho.error;
        }
        MV::LineaOrdenes = QString::fromStdString(base + ".mvi");
        ASSERT_TRUE(MV::AbrirTexto());
    }

    QString Panel() const { return ventana->Panel(QStringLiteral("TituloBusqueda")); }
    std::vector<int32_t> Aciertos() const {
        return {MV::Aciertos.begin() + 1, MV::Aciertos.begin() + 1 + MV::NumAciertos};
    }

    plataforma::DialogosGuionados dialogos;
    QTemporaryDir dir;
    QString carpeta;
    std::unique_ptr<MDIForm1> ventana;
};

// Paragraph numbers: #L 1, #C 2, then the "#P" lines 3 to 9.
const std::string kTextoPalabras =
    "prólogo antes de las marcas\r\n"
    "#L Libro\r\n"
    "#C Uno\r\n"
    "#P 1\r\ndios es amor\r\n"       // 3
    "#P 2\r\ndios creó\r\n"          // 4
    "#P 3\r\namor y canción\r\n"     // 5
    "#P 4\r\ncanciones de amor\r\n"  // 6
    "#P 5\r\ndios y amor, amor\r\n"  // 7
    "#P 6\r\nnada que ver\r\n"       // 8
    "#P 7\r\nfin del texto\r\n";     // 9

class Palabras : public VentanasBusqueda_ {
  protected:
    void SetUp() override {
        VentanasBusqueda_::SetUp();
        AbrirTexto(kTextoPalabras);
        f = VentanasBusqueda::Palabras;
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->Activar());
        f->show();
    }
    // Typing over the selection (insert() edits as the keyboard does, accents included).
    void Escribir(const char* texto) {
        f->Text1->selectAll();
        f->Text1->insert(QString::fromUtf8(texto));
    }
    void EscribirYElegir(const char* texto) {
        Escribir(texto);
        QTest::keyClick(f->Text1, Qt::Key_Return);
    }
    QString LabPal(int i) const { return f->LabPal[size_t(i)]->text(); }
    FormPalabras* f = nullptr;
};

TEST_F(Palabras, TypeChooseCombineAndSearch) {
    Escribir("dio");
    EXPECT_EQ(Textos(f->ListPalabras), QStringList({"dios"}));
    EXPECT_EQ(Textos(f->List2), QStringList({"3"}));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(LabPal(0), "dios");
    EXPECT_EQ(f->Label3->text(), "3");
    EXPECT_EQ(f->Label1->text(), "Apretar BUSCAR o un OPERADOR");
    EXPECT_EQ(MV::NumPalabras, 0);
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{3, 4, 7}));

    // "y" on BUSCAR is the operator Y; other letters are not.
    QTest::keyClick(f->Command3, Qt::Key_X);
    EXPECT_EQ(f->OperadorPendiente(), "");
    QTest::keyClick(f->Command3, Qt::Key_Y);
    EXPECT_EQ(f->OperadorPendiente(), "Y");
    EXPECT_EQ(LabPal(1), " Y - ");
    EXPECT_EQ(f->Label1->text(), "Escribir la palabra deseada");
    EscribirYElegir("amor");
    EXPECT_EQ(LabPal(1), " Y - amor");
    EXPECT_EQ(f->Label3->text(), "2");
    EXPECT_EQ(MV::NumAciertosPrevio, 3);
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{3, 7}));

    QTest::keyClick(f->Command3, Qt::Key_O);
    EXPECT_EQ(LabPal(2), " O - ");
    EscribirYElegir("canc");  // takes "canción", the first word listed
    EXPECT_EQ(LabPal(2), " O - canción");
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{3, 5, 7}));

    QTest::keyClick(f->Command3, Qt::Key_Return);  // BUSCAR
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(MV::NumPalabras, 3);
    EXPECT_EQ(MV::AciertoActual, 1);
    EXPECT_EQ(MV::ParrafoActual, 3);
    EXPECT_EQ(MV::ModoBusqueda, Busqueda::Palabras);
    EXPECT_EQ(Panel(), QStringLiteral("Párrafo  1 de  3"));
    EXPECT_FALSE(MV::Diccionario.Abierto());
    RichTextBox& v = ventana->Vista();
    EXPECT_TRUE(v.Text().contains("dios es amor"));
    // The chosen words are coloured in the paragraph shown.
    v.SetSelStart(int(v.Text().indexOf("amor")));
    v.SetSelLength(4);
    EXPECT_TRUE(v.SelBold());
    v.SetSelStart(int(v.Text().indexOf(" es ")) + 1);
    v.SetSelLength(2);
    EXPECT_FALSE(v.SelBold());

    // The next-hit command walks the list left behind.
    MV::ResultadoSiguiente();
    EXPECT_EQ(MV::ParrafoActual, 5);
    EXPECT_EQ(Panel(), QStringLiteral("Párrafo  2 de  3"));
}

TEST_F(Palabras, WhatTheWindowRefusesIsABeep) {
    // A word the dictionary lacks: both lists stay empty and Enter beeps.
    EscribirYElegir("diosa");
    EXPECT_EQ(f->ListPalabras->count(), 0);
    EXPECT_EQ(f->List2->count(), 0);
    EXPECT_EQ(dialogos.pitidos, 1);
    EXPECT_EQ(MV::NumPalabras, -1);

    // A capital is looked up as the indexer stored the word, in lower case.
    Escribir("Dios");
    EXPECT_EQ(Textos(f->ListPalabras), QStringList({"dios"}));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(dialogos.pitidos, 1);
    EXPECT_EQ(LabPal(0), "dios");
    // A second word without an operator.
    EscribirYElegir("amor");
    EXPECT_EQ(dialogos.pitidos, 2);
    EXPECT_EQ(LabPal(0), "dios");
    EXPECT_EQ(MV::NumPalabras, 0);

    // "Y" with a word that shares no paragraph: count 0, and BUSCAR beeps.
    f->Command1->click();
    EscribirYElegir("nada");
    EXPECT_EQ(f->Label3->text(), "0");
    f->Command3->click();
    EXPECT_EQ(dialogos.pitidos, 3);
    EXPECT_TRUE(f->isVisible());

    // Ten words in all are accepted; then the operators and the eleventh word beep.
    for (int i = 2; i <= 9; ++i) {
        f->Command2->click();
        EscribirYElegir("amor");
    }
    EXPECT_EQ(MV::NumPalabras, 9);
    EXPECT_EQ(LabPal(9), " O - amor");
    EXPECT_EQ(dialogos.pitidos, 3);
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{3, 5, 6, 7}));
    f->Command1->click();
    QTest::keyClick(f->Command3, Qt::Key_O);
    EscribirYElegir("dios");
    EXPECT_EQ(dialogos.pitidos, 6);
    EXPECT_EQ(MV::NumPalabras, 9);
    EXPECT_EQ(f->OperadorPendiente(), "");
    EXPECT_EQ(LabPal(9), " O - amor");
    EXPECT_TRUE(dialogos.Mensajes().isEmpty());
}

TEST_F(Palabras, CancionAndCanciones) {
    // Typed without its accent, the listing folds accents and Enter takes the word that
    // is written so with its accent, not the plural.
    Escribir("cancion");
    EXPECT_EQ(Textos(f->ListPalabras), QStringList({"canción", "canciones"}));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(LabPal(0), "canción");
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{5}));
    EXPECT_EQ(MV::PalabrasBusqueda[1], "canción");

    // A double click on a listed word takes exactly that word.
    f->BorrarSeleccion();
    Escribir("CAN");
    EXPECT_EQ(Textos(f->ListPalabras), QStringList({"canción", "canciones"}));
    f->ElegirDeLaLista(Entrada(f->ListPalabras, "canciones"));
    EXPECT_EQ(LabPal(0), "canciones");
    EXPECT_EQ(f->Text1->text(), "canciones");
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{6}));
}

TEST_F(Palabras, AQuotedPhraseIsChosenAndCombinedLikeAWord) {
    // "amor" is in 3, 5, 6, 7; "dios y amor" only in 7, "de amor" in 6.
    Escribir("\"dios y amor");
    EXPECT_EQ(Textos(f->ListPalabras), QStringList({"dios", "y", "amor"}));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(LabPal(0), "\"dios y amor\"");
    EXPECT_EQ(f->Label3->text(), "1");
    EXPECT_EQ(MV::PalabrasBusqueda[1], "dios y amor");
    f->ElegirOperador(Operador::O);
    EscribirYElegir("\"de amor\"");
    EXPECT_EQ(LabPal(1), " O - \"de amor\"");
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{6, 7}));
    // A word of a phrase that the text lacks: listed with no hits, and Enter beeps.
    f->BorrarSeleccion();
    Escribir("\"dios y amo");
    EXPECT_EQ(Textos(f->List2), QStringList({"3", "2", "0"}));
    const int pitidos = dialogos.pitidos;
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(dialogos.pitidos, pitidos + 1);
    EXPECT_EQ(LabPal(0), "");
}

TEST_F(Palabras, ClearSelectionKeepsTheListAndCancelEmptiesIt) {
    EscribirYElegir("canciones");
    f->Command5->click();  // Borrar selección
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(LabPal(i).isEmpty());
    EXPECT_TRUE(f->Label3->text().isEmpty());
    EXPECT_TRUE(f->Text1->text().isEmpty());
    EXPECT_EQ(f->ListPalabras->count(), 0);
    EXPECT_EQ(MV::NumPalabras, -1);
    EXPECT_TRUE(MV::Diccionario.Abierto());
    // The result list is kept: BUSCAR shows its only hit.
    f->Command3->click();
    EXPECT_EQ(MV::ParrafoActual, 6);
    EXPECT_EQ(Panel(), QStringLiteral("Párrafo  1 de  1"));
    EXPECT_EQ(MV::NumPalabras, 0);

    // An operator chosen first combines with the list held from the previous search.
    ASSERT_TRUE(f->Activar());
    f->show();
    f->Command2->click();
    EXPECT_EQ(LabPal(0), " O - ");
    EscribirYElegir("canción");
    EXPECT_EQ(LabPal(0), " O - canción");
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{5, 6}));

    QTest::keyClick(f->Text1, Qt::Key_Escape);  // Cancelar
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(MV::NumAciertos, 0);
    EXPECT_EQ(MV::AciertoActual, 0);
    EXPECT_EQ(MV::NumPalabras, 0);  // nothing left to colour
    EXPECT_FALSE(MV::Diccionario.Abierto());
}

TEST_F(Palabras, WordsBeforeTheFirstMarkerGiveNoHits) {
    // "prólogo" stands only before the first marker (paragraph 0), which no paragraph
    // window can show: it is listed with no hit, and its choice yields none.
    Escribir("pról");
    EXPECT_EQ(Textos(f->ListPalabras), QStringList({"prólogo"}));
    EXPECT_EQ(Textos(f->List2), QStringList({"0"}));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(f->Label3->text(), "0");
    f->Command3->click();
    EXPECT_EQ(dialogos.pitidos, 1);

    // "de" stands there and in one paragraph: the count beside it is the one hit.
    f->BorrarSeleccion();
    Escribir("de");
    EXPECT_EQ(Textos(f->ListPalabras), QStringList({"de", "del"}));
    EXPECT_EQ(Textos(f->List2), QStringList({"1", "1"}));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    EXPECT_EQ(f->Label3->text(), "1");
    EXPECT_EQ(Aciertos(), (std::vector<int32_t>{6}));
}

// Clicks a row of the hit list as the reader does.
void PulsarFila(PanelAciertos* panel, int fila) {
    QTreeView* vista = panel->ListaAciertos;
    const QRect r = vista->visualRect(panel->Modelo().index(fila, 0));
    ASSERT_TRUE(r.isValid()) << fila;
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, r.center());
}

int FilaActual(const PanelAciertos* panel) { return panel->ListaAciertos->currentIndex().row(); }

TEST_F(Palabras, TheHitListFollowsTheSearchAndTheArrows) {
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
TEST_F(Palabras, TheHitListKeepsItsShareOfTheWindowAndF6ReachesIt) {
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

TEST_F(Palabras, TheListCommandShowsOrHidesIt) {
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

// "Distribución de los aciertos": the bars count the hits of each book as the chapter
// store places them; a click on a bar shows the book's first hit; the chart is copied as
// a picture and saved as PNG and SVG.
TEST_F(VentanasBusqueda_, TheChartCountsTheHitsOfEachBook) {
    AbrirTexto(
        "dios antes de las marcas\r\n"
        "#L Primero\r\n#C Uno\r\n#P 1\r\ndios es amor\r\n#P 2\r\ndios creó\r\n"
        "#L Segundo\r\n#C Uno\r\n#P 1\r\nnada\r\n"
        "#L Tercero\r\n#P 1\r\ny dios dijo\r\n#C Dos\r\n#P 2\r\ndios\r\n"
        "#P 3\r\ndios otra vez\r\n");
    FormPalabras* f = VentanasBusqueda::Palabras;
    ASSERT_TRUE(f->Activar());
    f->show();
    f->Text1->insert(QStringLiteral("dios"));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    f->Command3->click();
    ASSERT_EQ(MV::NumAciertos, 5);

    PanelDistribucion* panel = VentanasBusqueda::Distribucion;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    ventana->Elemento(QStringLiteral("mnuDistribucionElemento"))->trigger();
    ASSERT_TRUE(panel->isVisible());
    QApplication::processEvents();

    // Each hit's book as the chapter store gives it.
    std::map<int64_t, int32_t> porLibro;
    Tabla& parrafos = *MV::TablaParrafos;
    parrafos.SeleccionarIndice("IdParrafo");
    for (int32_t n : Aciertos()) {
        ASSERT_TRUE(parrafos.Buscar(Tabla::Comparacion::Igual, int64_t(n)));
        ++porLibro[parrafos.Entero("IdLibro")];
    }
    const auto& libros = panel->Grafico->Libros();
    ASSERT_EQ(libros.size(), 3u);
    for (size_t i = 0; i < libros.size(); ++i)
        EXPECT_EQ(libros[i].cuenta, porLibro[int64_t(i + 1)]) << libros[i].titulo;
    EXPECT_EQ(libros[1].titulo, "Segundo");
    EXPECT_EQ(panel->Grafico->Titulo(), QStringLiteral("5 aciertos en 2 libros"));

    // A click on the third bar: the first hit of that book.
    GraficoAciertos* g = panel->Grafico;
    auto barra = [g](int i) {
        for (int x = 0; x < g->width(); ++x)
            if (BarraEn(g->rect(), g->Libros(), QPointF(x, g->height() / 2)) == i)
                return QPoint(x + 2, g->height() / 2);
        return QPoint(-1, -1);
    };
    ASSERT_GE(barra(2).x(), 0);
    QTest::mouseClick(g, Qt::LeftButton, {}, barra(2));
    EXPECT_EQ(MV::AciertoActual, libros[2].primero);
    EXPECT_EQ(MV::ParrafoActual, MV::Aciertos[size_t(libros[2].primero)]);
    EXPECT_EQ(Panel(), QStringLiteral("Párrafo  3 de  5"));
    // A book without hits beeps.
    const int pitidos = dialogos.pitidos;
    QTest::mouseClick(g, Qt::LeftButton, {}, barra(1));
    EXPECT_EQ(dialogos.pitidos, pitidos + 1);
    EXPECT_EQ(MV::AciertoActual, 3);

    // The picture: on the clipboard, and as PNG and SVG files.
    panel->CopiarLaImagen->click();
    const QSize tamano = panel->Imagen().size();
    EXPECT_FALSE(tamano.isEmpty());
    EXPECT_EQ(QApplication::clipboard()->image().size(), tamano);
    const QString png = carpeta + QStringLiteral("grafico.png");
    const QString svg = carpeta + QStringLiteral("grafico.svg");
    dialogos.respuestasArchivo.push_back(carpeta + QStringLiteral("grafico"));
    dialogos.respuestasArchivo.push_back(svg);
    panel->GuardarLaImagen->click();
    panel->GuardarLaImagen->click();
    QImage leida(png);
    EXPECT_EQ(leida.size(), tamano);
    QFile f2(svg);
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    const QByteArray bytes = f2.readAll();
    EXPECT_TRUE(bytes.contains("<svg")) << bytes.left(200).toStdString();
    EXPECT_TRUE(bytes.contains("Tercero"));
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'|').toStdString();

    // Its own close button turns the command off.
    panel->close();
    EXPECT_FALSE(ventana->MenuMarcado(QStringLiteral("mnuDistribucionElemento")));
}

// Narrow bars (many books): the counts go upwards, wider than their bars, and none may be
// written over a neighbouring bar. Every column of a bar is one unbroken run of its colour.
TEST(Distribucion, NoCountIsWrittenOverANeighbouringBar) {
    // Each slot a little more than half a line wide: the count of a short bar two slots from
    // the tallest one has room beside that one's count, but not beside its other neighbour,
    // a tall bar whose own count gave way.
    const QFontMetricsF m{QFont()};
    const double paso = m.height() * 0.54;
    std::vector<AciertosLibro> libros;
    for (int i = 0; i < 66; ++i) {
        const int32_t cuentas[] = {1000, 900, 3, 0, 0, 0, 40, 0, 2, 700, 0};
        libros.push_back({"Libro " + std::to_string(i), i + 1, cuentas[i % 11], i + 1});
    }
    QImage imagen(int(16 + paso * 66), 300, QImage::Format_RGB32);
    {
        QPainter pintor(&imagen);
        pintor.setFont(QFont());
        DibujarDistribucion(pintor, imagen.rect(), QStringLiteral("Título"), libros);
    }
    const QRgb barra = qRgb(40, 90, 160);
    int columnasConBarra = 0;
    int arribaDeTodo = imagen.height();
    for (int x = 0; x < imagen.width(); ++x) {
        int primera = -1, ultima = -1, enBarra = 0;
        for (int y = 0; y < imagen.height(); ++y) {
            if (imagen.pixel(x, y) != barra) continue;
            if (primera < 0) primera = y;
            ultima = y;
            ++enBarra;
        }
        if (primera < 0) continue;
        ++columnasConBarra;
        arribaDeTodo = std::min(arribaDeTodo, primera);
        EXPECT_EQ(enBarra, ultima - primera + 1) << "column " << x;
    }
    ASSERT_GT(columnasConBarra, 66);
    // The counts of the tallest bars are there, above them and below the title.
    int oscuros = 0;
    for (int y = int(2 + m.height() * 1.5) + 1; y < arribaDeTodo; ++y)
        for (int x = 0; x < imagen.width(); ++x) oscuros += qGray(imagen.pixel(x, y)) < 100;
    EXPECT_GT(oscuros, 10);
}

TEST_F(Palabras, TheMenuOpensTheWindowAsModal) {
    f->hide();
    bool vista = false;
    QTimer::singleShot(0, [&] {
        vista = f->isVisible() && f->isModal();
        f->Command4->click();
    });
    ventana->Ejecutar(QStringLiteral("mnuBuscarPalabrasElemento"));
    EXPECT_TRUE(vista);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(VentanasBusqueda_, ADamagedIndexGivesAMessageAndDoesNotOpenTheWindow) {
    AbrirTexto("#P 1\r\ndios\r\n");
    // The dictionary loses a byte: no longer a whole number of records.
    const std::string in1 = (carpeta + "texto.in1").toStdString();
    std::filesystem::resize_file(in1, std::filesystem::file_size(in1) - 1);
    EXPECT_FALSE(VentanasBusqueda::Palabras->Activar());
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_TRUE(dialogos.Mensajes()[0].contains("múltiplo de 22"))
        << dialogos.Mensajes()[0].toStdString();
}

// The marker example, and a second book with a single chapter.
const std::string kTextoCapitulos =
    "#L Primero\r\n"       // 1
    "#C Uno\r\n"           // 2
    "#P 1\r\nuno\r\n"      // 3
    "#T Nota\r\n"          // 4
    "#P 2\r\ndos\r\n"      // 5
    "#C Dos\r\n"           // 6
    "#P 3\r\ntres\r\n"     // 7
    "#L Segundo\r\n"       // 8
    "#C Único\r\n"         // 9
    "#P 4\r\ncuatro\r\n";  // 10

class Capitulos : public VentanasBusqueda_ {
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

TEST_F(Capitulos, ListsOfBooksChaptersAndParagraphs) {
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
    ASSERT_NE(busqueda::Seleccionado(f->List2), nullptr);
    EXPECT_EQ(Textos(f->List3), QStringList({"4"}));
}

TEST_F(Capitulos, JumpsToTheChosenPlace) {
    struct Caso {
        const char* nombre;
        std::function<void()> accion;
        int32_t parrafo;
    };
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
             f->List3->setCurrentRow(1);
             QTest::keyClick(f->List3, Qt::Key_Return);
         },
         5},
        {"Intro en la lista de capítulos con párrafos listados: el capítulo",
         [&] {
             Elegir(f->List2, "Uno");
             f->List3->setCurrentRow(1);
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
    EXPECT_EQ(Textos(f->List2), QStringList({"Uno", "Nota", "Dos"}));
    EXPECT_EQ(busqueda::Seleccionado(f->List2)->text(), "Nota");

    // Escape leaves without a jump; Enter with nothing chosen beeps.
    f->show();
    const int32_t antes = MV::ParrafoActual;
    QTest::keyClick(f->List1, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(MV::ParrafoActual, antes);
    f->List1->clearSelection();
    f->List2->clear();
    f->Intro();
    EXPECT_EQ(dialogos.pitidos, 1);
}

// Topic lines: paragraph 5 files FE: ACTO and ESPERANZA, paragraph 9 FE: ACTO; CARIDAD
// has three subtopics, one of them with an empty text after the colon (its "_General").
const std::string kTextoTemas =
    "#P 1\r\nuno\r\n"
    "#P 2\r\ndos\r\n"
    "#P 3\r\n\\CARIDAD: OBRAS\r\ntres\r\n"
    "#P 4\r\ncuatro\r\n"
    "#P 5\r\n\\FE: ACTO\\ESPERANZA\r\ncinco\r\n"
    "#P 6\r\nseis\r\n"
    "#P 7\r\n\\caridad: virtud\\CARIDAD:\r\nsiete\r\n"
    "#P 8\r\nocho\r\n"
    "#P 9\r\n\\FE: ACTO\r\nnueve\r\n";

class Temas : public VentanasBusqueda_ {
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

TEST_F(Temas, TopicsSubtopicsAndCounts) {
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
TEST_F(Temas, ReopeningAndCancellingKeepsTheSearch) {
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

TEST_F(Temas, SearchesBySubtopicAndByWholeTopic) {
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
TEST_F(Temas, TheListShowsTheCitationsAndReturnsToThemAfterAJump) {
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
TEST_F(Temas, ACitationWithoutAParagraphNeverReachesMostrarParrafo) {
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
TEST_F(Temas, AReferenceWithALastParagraphIsShownWhole) {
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

TEST_F(VentanasBusqueda_, WithoutATopicFileThereIsNoTopicWindow) {
    AbrirTexto(kTextoTemas, false);
    EXPECT_EQ(VentanasBusqueda::Temas, nullptr);
    EXPECT_NE(VentanasBusqueda::Capitulos, nullptr);
    MV::CerrarTexto();
    EXPECT_EQ(VentanasBusqueda::Palabras, nullptr);
    EXPECT_EQ(VentanasBusqueda::Capitulos, nullptr);
}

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

// "Atrás" and "Adelante" over the jumps; a new jump empties the way forward; the history
// goes with the text.
TEST_F(VentanasBusqueda_, BackAndForthOverTheJumps) {
    AbrirTexto(kTextoCapitulos);
    auto boton = [&](const char* k) { return ventana->BotonHabilitado(QString::fromUtf8(k)); };
    EXPECT_FALSE(boton("Atras"));
    EXPECT_FALSE(boton("Adelante"));
    const int32_t inicio = MV::PrimerParrafo;
    ASSERT_TRUE(IrAReferencia(QStringLiteral("Primero 2")));  // "Dos", paragraph 6
    ASSERT_TRUE(IrAReferencia(QStringLiteral("Segundo 1")));  // "Único", paragraph 9
    EXPECT_TRUE(boton("Atras"));
    ventana->Ejecutar(QStringLiteral("mnuAtrasElemento"));
    EXPECT_EQ(MV::PrimerParrafo, 6);
    ventana->Ejecutar(QStringLiteral("mnuAtrasElemento"));
    EXPECT_EQ(MV::PrimerParrafo, inicio);
    EXPECT_FALSE(boton("Atras"));
    EXPECT_TRUE(boton("Adelante"));
    ventana->Ejecutar(QStringLiteral("mnuAdelanteElemento"));
    EXPECT_EQ(MV::PrimerParrafo, 6);
    // A new jump: nothing forward any more.
    ASSERT_TRUE(IrAReferencia(QStringLiteral("Primero 1")));
    EXPECT_FALSE(boton("Adelante"));
    ventana->Ejecutar(QStringLiteral("mnuAtrasElemento"));
    EXPECT_EQ(MV::PrimerParrafo, 6);
    MV::CerrarTexto();
    EXPECT_FALSE(HistorialLectura().HayAtras());
    EXPECT_FALSE(boton("Atras"));
}

TEST(Historial, KeepsEachPlaceOnceInARowAndAtMostTheLimit) {
    Historial h;
    h.Anotar(5, 5);  // no move
    EXPECT_FALSE(h.HayAtras());
    h.Anotar(5, 9);
    h.Anotar(5, 7);  // 5 again in a row: kept once
    EXPECT_EQ(h.Atras(7), 5);
    EXPECT_FALSE(h.HayAtras());
    EXPECT_EQ(h.Adelante(5), 7);
    for (int32_t i = 1; i <= int32_t(Historial::kMaximo) + 10; ++i) h.Anotar(i, i + 1);
    int n = 0;
    while (h.Atras(1)) ++n;
    EXPECT_EQ(n, int(Historial::kMaximo));
}

// A topic file that cannot be read: one message, the text opens, and the topic command
// is off (it has no window to show).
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

class Buscar : public VentanasBusqueda_ {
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

TEST_F(Buscar, WalksThroughTheOverlappingMatchesUntilTheMessage) {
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

TEST_F(Buscar, ClosesOnLosingActivation) {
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
}  // namespace morva
