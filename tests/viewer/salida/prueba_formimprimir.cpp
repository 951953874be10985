// The print window FormImprimir over the main window's view: its controls, the print file
// it writes, and the pages it prints on a scripted printer that writes a PDF file (read
// back with pdftotext), or on no printer at all.
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/unidades.hpp"
#include "tests/viewer/salida/lectura_pdf.hpp"
#include "tests/viewer/salida/ventana_salida.hpp"
#include "viewer/salida/impresion.hpp"

namespace morva::prueba {
namespace {

using plataforma::Respuesta;

class PrintWindow : public VentanaSalida {
  protected:
    void SetUp() override {
        VentanaSalida::SetUp();
        IndexarYAbrir();
        MV::ParrafoActual = 3;
        ASSERT_TRUE(MV::MostrarParrafo(3));
        temporal = salida::RutaArchivoImpresion(MV::RutaTemporal);
        pdf = dir.path() + QStringLiteral("/impreso.pdf");
    }
    // A window on the view as it stands, set up by ajustar and accepted.
    void Aceptar(const std::function<void(FormImprimir&)>& ajustar = {}) {
        FormImprimir f(Vista(), ventana.get());
        if (ajustar) ajustar(f);
        f.Command3->click();
        EXPECT_FALSE(f.isVisible());
    }
    QString temporal, pdf;
};

TEST_F(PrintWindow, LoadsDefaultsAndControlsBeep) {
    {
        // No selection: the whole text; the selection option beeps and falls back.
        FormImprimir f(Vista());
        EXPECT_TRUE(f.Option1->isChecked());
        EXPECT_FALSE(f.Check1->isChecked());
        EXPECT_FALSE(f.Check2->isChecked());
        EXPECT_EQ(f.Label1->text(), QStringLiteral("25"));
        EXPECT_EQ(f.Label2->text(), QStringLiteral("20"));
        EXPECT_EQ(f.MargenSuperior(), 25);
        EXPECT_EQ(f.MargenIzquierdo(), 20);
        f.Option2->click();
        EXPECT_EQ(dialogos.pitidos, 1);
        EXPECT_TRUE(f.Option1->isChecked());
        // The citation only goes with a selection.
        f.Check2->click();
        EXPECT_EQ(dialogos.pitidos, 2);
        EXPECT_FALSE(f.Check2->isChecked());

        // Margins from 0 to 200, with the arrows.
        for (int i = 0; i < 30; ++i) f.Label1->stepDown();
        EXPECT_EQ(f.MargenSuperior(), 0);
        for (int i = 0; i < 190; ++i) f.Label2->stepUp();
        EXPECT_EQ(f.MargenIzquierdo(), 200);
        f.Label1->stepUp();
        f.Label2->stepDown();
        EXPECT_EQ(f.Label1->text(), QStringLiteral("1"));
        EXPECT_EQ(f.Label2->text(), QStringLiteral("199"));
        // And typed: a number in the range is taken, one past it is not.
        f.Label1->selectAll();
        QTest::keyClicks(f.Label1, QStringLiteral("47"));
        EXPECT_EQ(f.MargenSuperior(), 47);
        f.Label2->selectAll();
        QTest::keyClicks(f.Label2, QStringLiteral("250"));
        EXPECT_LE(f.MargenIzquierdo(), 200);
        // Both take the focus (Tab reaches them).
        EXPECT_NE(f.Label1->focusPolicy() & Qt::TabFocus, 0);
        EXPECT_NE(f.Label2->focusPolicy() & Qt::TabFocus, 0);

        EXPECT_EQ(f.Label5->text(), QStringLiteral("Impresión del texto"));
        EXPECT_EQ(f.Label6->text(), QStringLiteral("Advertencia"));
        EXPECT_TRUE(f.Label7->text().startsWith(
            QStringLiteral("Esta opción está pensada para imprimir pequeñas cantidades")));
        EXPECT_TRUE(f.Label7->text().contains(
            QStringLiteral("Se imprime en la impresora predeterminada. Para cambiar la "
                           "impresora, acudir a «Configuración de la impresora»")));
        EXPECT_FALSE(f.Label7->text().contains(QStringLiteral("Windows")));
        for (auto [control, texto] :
             {std::pair<QAbstractButton*, const char*>{f.Command1, "Configuración de la impresora"},
              {f.Option1, "Imprimir todo el texto"},
              {f.Option2, "Imprimir sólo la selección"},
              {f.Check1, "Imprimir a Archivo"},
              {f.Check2, "Poner cita"},
              {f.Command3, "Aceptar"},
              {f.Command4, "Cancelar"}})
            EXPECT_EQ(control->text(), QString::fromUtf8(texto));
        EXPECT_EQ(f.Label8->text(), QStringLiteral("Margen superior (en mm.)"));
        EXPECT_EQ(f.Label9->text(), QStringLiteral("Margen izquierdo (en mm.)"));
    }
    // With a selection: the selection, and then the citation may be asked for.
    Seleccionar("creó Dios");
    FormImprimir f(Vista());
    EXPECT_TRUE(f.Option2->isChecked());
    f.Check2->click();
    EXPECT_TRUE(f.Check2->isChecked());
    EXPECT_EQ(dialogos.pitidos, 2);

    // The menu command opens it modal; Escape is "Cancelar" and nothing is printed.
    impresoras.archivoPdf = pdf;
    bool vista = false;
    QTimer::singleShot(0, [&] {
        auto* abierta = qobject_cast<FormImprimir*>(QApplication::activeModalWidget());
        vista = abierta != nullptr;
        if (!abierta) return;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(abierta, &escape);
    });
    ventana->PulsarBoton(QStringLiteral("Imprimir"));
    EXPECT_TRUE(vista);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// "Imprimir a Archivo": the print file's bytes, and no temporary file.
TEST_F(PrintWindow, PrintToFileWritesTheBytesOfEachOption) {
    const QString destino = dir.path() + QStringLiteral("/impreso.txt");
    const QByteArray fuente = Leer(base + QStringLiteral(".txt"));
    const QByteArray libro = fuente.mid(fuente.indexOf("#L"));
    struct Caso {
        const char* nombre;
        bool modificar, seleccion, cita;
        QByteArray bytes;
        int opcion = 0;         // 3: the chapter, 4: the book (as a reader reads it)
        bool comoSeLee = true;  // kept as those options set it
    };
    const Caso casos[] = {
        {"selección con cita", false, true, true,
         Cp("creó Dios\r\nlos cielos\r\n \r\n(Génesis, Capítulo 1, 1)\r\n")},
        {"selección sin cita", false, true, false, Cp("creó Dios\r\nlos cielos\r\n")},
        {"todo, leyendo", false, false, false, fuente},
        {"capítulo, como se lee", false, false, false,
         Cp("Capítulo 1\r\n\r\n1 En el principio\r\nEn el principio creó Dios\r\n"
            "los cielos y la tierra.\r\n2 Y la tierra estaba desordenada y vacía.\r\n\r\n"
            "(Génesis, Capítulo 1, 1) - (Génesis, Capítulo 1, 2)\r\n"),
         3},
        {"libro, su texto", false, false, false,
         libro + Cp(" \r\n(Génesis, Capítulo 1, 1) - (Génesis, Capítulo 2, 3)\r\n"), 4, false},
        {"selección, como se lee", false, true, false,
         Cp("1 En el principio\r\nEn el principio creó Dios\r\nlos cielos y la tierra.\r\n\r\n"
            "(Génesis, Capítulo 1, 1)\r\n"),
         2},
        {"todo, modificando", true, false, false, fuente + "\r\n"},
    };
    for (const Caso& c : casos) {
        if (c.modificar) {
            Modificar();
            dialogos.llamadas.clear();
        }
        if (c.seleccion)
            Seleccionar("creó Dios\r\nlos cielos");
        else
            Vista().SetSelStart(0);
        dialogos.respuestasArchivo.push_back(destino);
        Aceptar([&c](FormImprimir& f) {
            f.Check1->click();
            if (c.cita) f.Check2->click();
            if (c.opcion == 2) f.Check3->click();
            if (c.opcion == 3) f.Option3->click();
            if (c.opcion == 4) f.Option4->click();
            if (c.opcion > 2) {
                EXPECT_TRUE(f.Check3->isChecked() && f.Check2->isChecked());
            }
            if (!c.comoSeLee) f.Check3->click();
        });
        EXPECT_EQ(Leer(destino), c.bytes) << c.nombre;
        EXPECT_EQ(dialogos.llamadas.back().archivo.titulo, QStringLiteral("Imprimir en archivo"))
            << c.nombre;
        EXPECT_EQ(dialogos.llamadas.back().archivo.filtro,
                  QStringLiteral("Ficheros de texto (*.txt)|*.txt|Todos los archivos (*.*)|*.*"));
        EXPECT_FALSE(QFileInfo::exists(temporal)) << c.nombre;
        ASSERT_TRUE(QFile::remove(destino));
    }
    // A cancelled dialog writes nothing.
    Aceptar([](FormImprimir& f) { f.Check1->click(); });
    EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'|').toStdString();
    // The source text is never changed by printing.
    EXPECT_EQ(Leer(base + QStringLiteral(".txt")), fuente);
}

// The chapter of an imported Bible "como se lee" on the printer (a PDF here): headings,
// each verse with its number, a long verse whole at the paper's width, no marker, and the
// citation of the chapter last; the next chapter is not printed.
TEST_F(PrintWindow, AChapterAsItIsRead) {
    if (!salida::HayPdftotext()) GTEST_SKIP() << "no está pdftotext (poppler-utils)";
    QString largo;
    for (int i = 0; i < 40; ++i) largo += QStringLiteral("palabra%1 ").arg(i);
    largo = largo.trimmed();
    MV::CerrarTexto();
    IndexarYAbrir(
        "#L Génesis\r\n#C Capítulo 1\r\n#P 1\r\nEN el principio crió Dios.\r\n"
        "#P 2\r\n" +
            largo.toStdString() +
            "\r\n#P 3\r\nY dijo Dios: Sea la luz.\r\n"
            "#C Capítulo 2\r\n#P 1\r\nY fueron acabados los cielos.\r\n",
        "Santa Biblia");
    MV::ParrafoActual = 4;
    ASSERT_TRUE(MV::MostrarParrafo(4));
    impresoras.archivoPdf = pdf;
    Aceptar([](FormImprimir& f) { f.Option3->click(); });
    ASSERT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'|').toStdString();

    const QStringList lineas = salida::Juntas(salida::PaginasPdf(pdf));
    ASSERT_GE(lineas.size(), 5);
    EXPECT_EQ(lineas.front(), Vista1252("Capítulo 1"));
    EXPECT_EQ(lineas[1], QStringLiteral("1 EN el principio crió Dios."));
    EXPECT_EQ(lineas.back(), QStringLiteral("Génesis 1:1-3"));
    EXPECT_EQ(lineas[lineas.size() - 2], QStringLiteral("3 Y dijo Dios: Sea la luz."));
    // The long verse over several lines, every word on paper in its order.
    const QStringList verso = lineas.mid(2, lineas.size() - 4);
    EXPECT_GT(verso.size(), 1);
    EXPECT_EQ(verso.join(u' '), QStringLiteral("2 ") + largo);
    for (const QString& l : lineas) {
        EXPECT_FALSE(l.contains(u'#')) << l.toStdString();
        EXPECT_FALSE(l.contains(QStringLiteral("acabados"))) << l.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(temporal));
}

// "Vista previa" shows the pages that "Aceptar" would print, and prints nothing itself.
TEST_F(PrintWindow, PreviewShowsThePages) {
    impresoras.archivoPdf = pdf;
    FormImprimir f(Vista(), ventana.get());
    f.Option4->click();
    int paginas = -1;
    // The preview once its pages are made (or after two seconds, whatever it shows).
    QTimer reloj;
    int vueltas = 0;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        QPrintPreviewDialog* previa = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) previa = d;
        if (!previa) return;
        auto* w = previa->findChild<QPrintPreviewWidget*>();
        if (w && w->pageCount() == 0 && ++vueltas < 100) return;
        paginas = w ? w->pageCount() : -1;
        reloj.stop();
        previa->reject();
    });
    reloj.start(20);
    f.Command5->click();
    reloj.stop();
    EXPECT_EQ(paginas, 1);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_FALSE(QFileInfo::exists(temporal));
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'|').toStdString();

    // In modifying mode the chapter, the book and "Como se lee" beep.
    Modificar();
    const int antes = dialogos.pitidos;
    FormImprimir g(Vista(), ventana.get());
    g.Option3->click();
    EXPECT_TRUE(g.Option1->isChecked());
    g.Check3->click();
    EXPECT_FALSE(g.Check3->isChecked());
    EXPECT_EQ(dialogos.pitidos, antes + 2);
}

// A selection on the printer (a PDF here): the screen's lines, the citation two lines
// below, no control characters; the temporary print file is gone afterwards.
TEST_F(PrintWindow, SelectionPrintsWithTheScreenLines) {
    if (!salida::HayPdftotext()) GTEST_SKIP() << "no está pdftotext (poppler-utils)";
    impresoras.archivoPdf = pdf;
    MV::ParrafoActual = 4;
    ASSERT_TRUE(MV::MostrarParrafo(4));
    // Narrow enough for the verse to wrap, wide enough for the citation.
    const QString cita = Vista1252("(Génesis, Capítulo 1, 2)");
    const int ancho = QFontMetrics(Vista().document()->defaultFont()).horizontalAdvance(cita) + 60;
    Vista().SetRightMargin(int(PixelesATwipsX(ancho)));
    Seleccionar("   2\r\nY la tierra estaba desordenada y vacía.");
    const int inicio = Vista().SelStart();
    const auto pantalla = salida::LineasEnPantalla(Vista(), inicio, inicio + Vista().SelLength());
    ASSERT_GT(pantalla.size(), 2u);
    Aceptar([](FormImprimir& f) { f.Check2->click(); });

    QStringList esperadas = salida::Textos(pantalla);
    esperadas << cita;
    const auto paginas = salida::PaginasPdf(pdf);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(salida::Renglones(paginas[0]), salida::Renglones(esperadas));
    const auto cajas = salida::CajasPdf(pdf);
    ASSERT_EQ(cajas.size(), size_t(esperadas.size()));
    const double alto = cajas[1].y - cajas[0].y;
    EXPECT_NEAR(cajas.back().y - cajas[cajas.size() - 2].y, 2 * alto, 0.2);
    EXPECT_FALSE(QFileInfo::exists(temporal));
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'|').toStdString();
}

// The whole text, in reading mode and in modifying mode: every line of the source text
// on paper, broken where the view breaks it when it holds the whole text.
TEST_F(PrintWindow, WholeTextInBothModes) {
    if (!salida::HayPdftotext()) GTEST_SKIP() << "no está pdftotext (poppler-utils)";
    impresoras.archivoPdf = pdf;
    Vista().SetRightMargin(2000);
    RichTextBox entera;
    entera.resize(Vista().size());
    entera.EstablecerFuenteBase(Vista().SelFontName(), Vista().SelFontSize());
    entera.SetSelIndent(100);
    entera.SetRightMargin(2000);
    entera.show();
    ASSERT_TRUE(entera.LoadFile(base + QStringLiteral(".txt")));
    const std::string esperado =
        salida::Renglones(salida::Textos(salida::LineasEnPantalla(entera, 0, entera.Longitud())));
    ASSERT_GT(esperado.size(), 0u);

    Aceptar();
    EXPECT_EQ(salida::Renglones(salida::Juntas(salida::PaginasPdf(pdf))), esperado);
    ASSERT_TRUE(QFile::remove(pdf));

    Modificar();
    Vista().SetSelStart(0);
    Aceptar();
    EXPECT_EQ(salida::Renglones(salida::Juntas(salida::PaginasPdf(pdf))), esperado);
    EXPECT_FALSE(QFileInfo::exists(temporal));
}

// No printer installed: the reader is told so and may write a PDF file instead; declined,
// nothing is printed or left behind.
TEST_F(PrintWindow, NoPrinterOffersPdf) {
    Seleccionar("creó Dios");
    dialogos.respuestasMensaje.push_back(Respuesta::No);
    Aceptar();
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_TRUE(UltimoMensaje().texto.startsWith(
        QStringLiteral("No hay ninguna impresora instalada en este sistema")));
    EXPECT_EQ(UltimoMensaje().botones, plataforma::Botones::SiNo);
    EXPECT_FALSE(QFileInfo::exists(temporal));

    // Printers, but none of them the default: the message says so, not that none is there.
    impresoras.otrasImpresoras = 2;
    dialogos.respuestasMensaje.push_back(Respuesta::No);
    Aceptar();
    ASSERT_EQ(dialogos.Mensajes().size(), 2);
    EXPECT_TRUE(UltimoMensaje().texto.startsWith(QStringLiteral(
        "Ninguna de las impresoras instaladas en este sistema es la predeterminada")));
    EXPECT_FALSE(UltimoMensaje().texto.contains(QStringLiteral("No hay ninguna impresora")));
    impresoras.otrasImpresoras = 0;

    dialogos.respuestasMensaje.push_back(Respuesta::Si);
    dialogos.respuestasArchivo.push_back(dir.path() + QStringLiteral("/impreso"));
    Aceptar();
    EXPECT_EQ(dialogos.llamadas.back().archivo.titulo, QStringLiteral("Imprimir en archivo PDF"));
    EXPECT_EQ(dialogos.llamadas.back().archivo.nombre, QStringLiteral("texto.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));  // ".pdf" added to a name without one
    EXPECT_FALSE(QFileInfo::exists(temporal));
    if (salida::HayPdftotext()) {
        EXPECT_EQ(salida::Renglones(salida::Juntas(salida::PaginasPdf(pdf))),
                  std::string("creó Dios"));
    }
}

// The set-up dialog's printer is kept for the prints that follow, even when the system
// has no printer any more; a cancelled set-up keeps nothing.
TEST_F(PrintWindow, SetupChoiceIsKeptForLaterPrints) {
    impresoras.archivoPdf = pdf;
    impresoras.respuestasConfigurar = {false, true};
    {
        FormImprimir f(Vista());
        f.Command1->click();
        EXPECT_EQ(FormImprimir::ImpresoraElegida, nullptr);
        f.Command1->click();
        ASSERT_NE(FormImprimir::ImpresoraElegida, nullptr);
        EXPECT_EQ(FormImprimir::ImpresoraElegida->outputFileName(), pdf);
        EXPECT_EQ(impresoras.configuraciones, 2);
    }
    impresoras.archivoPdf.clear();
    Seleccionar("creó Dios");
    Aceptar();
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

// A print file that cannot be written, and a printer that fails, each get their message.
TEST_F(PrintWindow, FileAndPrinterFailuresAreReported) {
    Seleccionar("creó Dios");
    const QString imposible = dir.path() + QStringLiteral("/no-existe/impreso.txt");
    dialogos.respuestasArchivo.push_back(imposible);
    Aceptar([](FormImprimir& f) { f.Check1->click(); });
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_EQ(UltimoMensaje().texto,
              QStringLiteral("No se puede escribir el archivo de impresión ") + imposible +
                  QStringLiteral(".\r\nError en la escritura del "
                                 "fichero"));
    EXPECT_EQ(UltimoMensaje().icono, plataforma::Icono::Error);

    impresoras.archivoPdf = imposible + QStringLiteral(".pdf");
    Seleccionar("creó Dios");
    Aceptar();
    ASSERT_EQ(dialogos.Mensajes().size(), 2);
    EXPECT_EQ(UltimoMensaje().texto, QStringLiteral("No se puede escribir el archivo PDF ") +
                                         imposible + QStringLiteral(".pdf."));
    EXPECT_FALSE(QFileInfo::exists(temporal));
}

// What the window's choices produce, before anything is done.
TEST(PlanImpresion, EachChoiceGivesItsPlan) {
    using A = PlanImpresion::Alcance;
    using C = PlanImpresion::Contenido;
    using Ci = PlanImpresion::Cita;
    struct Caso {
        const char* que;
        EleccionImpresion eleccion;
        PlanImpresion plan;
    };
    const Caso casos[] = {
        {"the selection asked for, none made",
         {.alcance = A::Seleccion, .aArchivo = true, .conCita = true},
         {.contenido = C::Nada, .alcance = A::Seleccion, .aArchivo = true}},
        {"the whole text while reading: the source file, never a citation",
         {.alcance = A::Todo, .conCita = true, .haySeleccion = true},
         {.contenido = C::TextoFuente, .alcance = A::Todo}},
        {"the whole text being modified, to a file",
         {.alcance = A::Todo, .aArchivo = true, .vistaEditable = true},
         {.contenido = C::TextoVista, .alcance = A::Todo, .aArchivo = true}},
        {"the whole text as it is read",
         {.alcance = A::Todo, .conCita = true, .comoSeLee = true},
         {.contenido = C::ComoSeLee, .alcance = A::Todo}},
        {"the selection with its citation",
         {.alcance = A::Seleccion, .conCita = true, .haySeleccion = true},
         {.contenido = C::Seleccion, .alcance = A::Seleccion, .cita = Ci::DeSeleccion}},
        {"the selection without a citation, editable view",
         {.alcance = A::Seleccion, .haySeleccion = true, .vistaEditable = true},
         {.contenido = C::Seleccion, .alcance = A::Seleccion}},
        {"the selection's paragraphs as they are read, cited by paragraphs",
         {.alcance = A::Seleccion, .conCita = true, .comoSeLee = true, .haySeleccion = true},
         {.contenido = C::ComoSeLee, .alcance = A::Seleccion, .cita = Ci::DeParrafos}},
        {"the chapter, no citation",
         {.alcance = A::Capitulo},
         {.contenido = C::Parrafos, .alcance = A::Capitulo}},
        {"the book with its citation, to a file",
         {.alcance = A::Libro, .aArchivo = true, .conCita = true},
         {.contenido = C::Parrafos, .alcance = A::Libro, .cita = Ci::DeParrafos, .aArchivo = true}},
        {"the chapter as it is read, editable view",
         {.alcance = A::Capitulo, .conCita = true, .comoSeLee = true, .vistaEditable = true},
         {.contenido = C::ComoSeLee, .alcance = A::Capitulo, .cita = Ci::DeParrafos}},
    };
    for (const Caso& c : casos) {
        const PlanImpresion p = PlanearImpresion(c.eleccion);
        EXPECT_EQ(int(p.contenido), int(c.plan.contenido)) << c.que;
        EXPECT_EQ(int(p.alcance), int(c.plan.alcance)) << c.que;
        EXPECT_EQ(int(p.cita), int(c.plan.cita)) << c.que;
        EXPECT_EQ(p.aArchivo, c.plan.aArchivo) << c.que;
    }
}

}  // namespace
}  // namespace morva::prueba
