// The clipboard, program start and printer services: the Qt implementations where they
// can run headless, and the switch between them and the scripted stand-ins.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "platform/aplicacion.hpp"
#include "platform/impresora.hpp"
#include "platform/portapapeles.hpp"
#include "platform/programas.hpp"
#include "platform/unidades.hpp"
#include "tests/apoyo/impresoras_guionadas.hpp"
#include "tests/apoyo/portapapeles_guionado.hpp"
#include "tests/apoyo/programas_guionados.hpp"

namespace morva::plataforma {
namespace {

// A control the program gives the focus to (not the keyboard) shows it: a button, a
// list and a check box look different with the focus and without it.
TEST(Focus, AControlGivenTheFocusByTheProgramShowsIt) {
    // The setting is applied to the application before the window is built and shown.
    MostrarFocoSiempre(*qApp);
    QWidget ventana;
    auto* todo = new QVBoxLayout(&ventana);
    auto* boton = new QPushButton(QStringLiteral("BUSCAR"));
    auto* lista = new QListWidget;
    lista->addItems({QStringLiteral("dios"), QStringLiteral("diosa")});
    lista->setCurrentRow(0);
    auto* casilla = new QCheckBox(QStringLiteral("Llenar la ventana"));
    // A fourth button that takes the focus away, so each control can be grabbed without it.
    auto* otro = new QPushButton(QStringLiteral("Cancelar"));
    for (QWidget* w : std::initializer_list<QWidget*>{boton, lista, casilla, otro})
        todo->addWidget(w);
    ventana.show();
    // The window is made active before any focus changes, so the focus moves below are carried
    // out.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    for (QWidget* w : std::initializer_list<QWidget*>{boton, lista, casilla}) {
        SCOPED_TRACE(w->metaObject()->className());
        // OtherFocusReason stands for focus given by the program rather than by Tab or a click.
        otro->setFocus(Qt::OtherFocusReason);
        const QImage sin = w->grab().toImage();
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(w->hasFocus());
        // The control's pixels with the focus must differ from its pixels without it.
        EXPECT_NE(w->grab().toImage(), sin);
    }
}

TEST(Portapapeles, TheSystemOneKeepsPlainTextAndIsEmptied) {
    Portapapeles& p = portapapeles();
    const QString pasaje = QStringLiteral("En el principio\r\ncreó Dios (Génesis 1, 1)");
    p.EstablecerTexto(pasaje);
    EXPECT_EQ(p.Texto(), pasaje);
    // Other programs see the desktop's line ends; theirs come back as CR LF.
    QClipboard* sistema = QGuiApplication::clipboard();
    // Stored CR LF pairs reach the system clipboard as plain LF. Texto still returned the CR LF
    // form above.
    EXPECT_EQ(sistema->text(), QStringLiteral("En el principio\ncreó Dios (Génesis 1, 1)"));
    sistema->setText(QStringLiteral("uno\ndos\r\ntres\rcuatro\n"));
    // Each LF, CR LF or lone CR comes back as CR LF: "tres\rcuatro" becomes "tres\r\ncuatro", and
    // an existing "\r\n" is not doubled.
    EXPECT_EQ(p.Texto(), QStringLiteral("uno\r\ndos\r\ntres\r\ncuatro\r\n"));
    p.Vaciar();
    // Once emptied, Texto gives a null QString.
    EXPECT_EQ(p.Texto(), QString());
}

TEST(Portapapeles, AScriptedOneTakesItsPlaceUntilItIsRemoved) {
    // Written to the system clipboard before the swap, so the check at the end shows the scripted
    // one left it untouched.
    portapapeles().EstablecerTexto(QStringLiteral("del sistema"));
    PortapapelesGuionado guion;
    EstablecerPortapapeles(&guion);
    portapapeles().EstablecerTexto(QStringLiteral("uno"));
    EXPECT_EQ(portapapeles().Texto(), QStringLiteral("uno"));
    portapapeles().Vaciar();
    EXPECT_EQ(portapapeles().Texto(), QString());
    // One write, two reads (before and after Vaciar) and one emptying.
    EXPECT_EQ(guion.escrituras, 1);
    EXPECT_EQ(guion.lecturas, 2);
    EXPECT_EQ(guion.vaciados, 1);
    EstablecerPortapapeles(nullptr);
    // With the scripted one removed, the system clipboard is back and still holds its earlier
    // text.
    EXPECT_EQ(portapapeles().Texto(), QStringLiteral("del sistema"));
    portapapeles().Vaciar();
}

TEST(Programas, SearchesThePathAndDoesNotFindWhatIsNotThere) {
    // The test expects sh on the PATH. The result must be an absolute path to an executable named
    // sh.
    const QString sh = programas().BuscarEnRuta(QStringLiteral("sh"));
    ASSERT_FALSE(sh.isEmpty());
    EXPECT_TRUE(QFileInfo(sh).isAbsolute());
    EXPECT_TRUE(QFileInfo(sh).isExecutable());
    EXPECT_EQ(QFileInfo(sh).fileName(), QStringLiteral("sh"));
    EXPECT_EQ(programas().BuscarEnRuta(QStringLiteral("no-hay-tal-programa-morva")), QString());
    // An unknown name and an empty name both give a null QString.
    EXPECT_EQ(programas().BuscarEnRuta(QString()), QString());
}

TEST(Programas, StartsWithoutWaitingAndSaysWhenItCannot) {
    // The call returns as soon as the program starts, without waiting for it to end.
    EXPECT_TRUE(programas().IniciarDesacoplado(QStringLiteral("true"), {}));
    // A missing program and an empty name both give false.
    EXPECT_FALSE(programas().IniciarDesacoplado(QStringLiteral("/no/hay/tal/programa"), {}));
    EXPECT_FALSE(programas().IniciarDesacoplado(QString(), {}));
}

// The arguments reach the program as they are: no shell splits or interprets them.
TEST(Programas, TheArgumentsDoNotGoThroughAShell) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Spaces, ";", "$(...)" and "*" would be split, run or expanded by a shell, so a file with
    // exactly this name proves none was used.
    const QString nombre = QStringLiteral("a b;c$(echo d)*");
    const QString ruta = dir.filePath(nombre);
    ASSERT_TRUE(programas().IniciarDesacoplado(QStringLiteral("touch"), {ruta}));
    // The program runs on its own, so the file is polled for up to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ruta); }, 10000));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{nombre});
}

TEST(Programas, ScriptedOnesRecordAndAnswerWithoutStartingAnything) {
    ProgramasGuionados guion;
    // Only the first start is scripted, to fail. The next one, unscripted, reports success.
    guion.respuestasInicio = {false};
    // Only names placed in rutas are found. Any other name gives an empty path.
    guion.rutas.insert(QStringLiteral("abiword"), QStringLiteral("/usr/bin/abiword"));
    EstablecerProgramas(&guion);
    EXPECT_FALSE(programas().IniciarDesacoplado(QStringLiteral("Indexar"), {}));
    EXPECT_TRUE(programas().IniciarDesacoplado(QStringLiteral("abiword"), {"/t/x.txt"}));
    EXPECT_EQ(programas().BuscarEnRuta(QStringLiteral("abiword")), "/usr/bin/abiword");
    EXPECT_EQ(programas().BuscarEnRuta(QStringLiteral("sh")), QString());
    // The scripted object is removed before its records are read. The records stay in guion.
    EstablecerProgramas(nullptr);

    ASSERT_EQ(guion.inicios.size(), 2u);
    EXPECT_EQ(guion.inicios[0].programa, QStringLiteral("Indexar"));
    EXPECT_TRUE(guion.inicios[0].argumentos.isEmpty());
    EXPECT_EQ(guion.inicios[1].argumentos, QStringList{"/t/x.txt"});
    EXPECT_EQ(guion.buscados, QStringList({"abiword", "sh"}));
    // With the scripted object removed, the real PATH search finds sh again.
    EXPECT_FALSE(programas().BuscarEnRuta(QStringLiteral("sh")).isEmpty());
}

// Whatever the machine has: the answer and the printer agree.
TEST(Impresoras, TheSystemOneAnswers) {
    const bool hay = impresoras().HayImpresora();
    EXPECT_EQ(impresoras().Predeterminada() != nullptr, hay);
}

TEST(Impresoras, WithoutAPrinterThereIsNoDefault) {
    ImpresorasGuionadas guion;
    // A scripted object with nothing set reports no printer.
    EstablecerImpresoras(&guion);
    EXPECT_FALSE(impresoras().HayImpresora());
    EXPECT_EQ(impresoras().Predeterminada(), nullptr);
    EstablecerImpresoras(nullptr);
}

TEST(Impresoras, TheScriptedOnePrintsToAPdfAndConfiguresAsScripted) {
    QTemporaryDir dir;
    ImpresorasGuionadas guion;
    // Setting a PDF path gives the scripted object a printer that writes to that file.
    guion.archivoPdf = dir.filePath(QStringLiteral("salida.pdf"));
    guion.respuestasConfigurar = {true};
    EstablecerImpresoras(&guion);
    ASSERT_TRUE(impresoras().HayImpresora());
    std::unique_ptr<QPrinter> impresora = impresoras().Predeterminada();
    ASSERT_NE(impresora, nullptr);
    EXPECT_TRUE(impresoras().Configurar(*impresora, nullptr));
    // The single scripted answer was used by the previous call.
    EXPECT_FALSE(impresoras().Configurar(*impresora, nullptr));  // unscripted: cancelled
    EXPECT_EQ(guion.configuraciones, 2);
    {
        QPainter pintor;
        ASSERT_TRUE(pintor.begin(impresora.get()));
        pintor.drawText(100, 100, QStringLiteral("Génesis"));
    }
    EstablecerImpresoras(nullptr);
    QFile pdf(guion.archivoPdf);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The file starts with the PDF header.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST(Unidades, TwipsAndPixelsCorrespond) {
    // An inch is 1440 twips: as many pixels as the screen's dots per inch.
    EXPECT_EQ(TwipsAPixelesX(1440), qRound(1440 / TwipsPorPixelX()));
    // A round trip through pixels is off by at most half a pixel's worth of twips.
    EXPECT_NEAR(PixelesATwipsX(TwipsAPixelesX(6165)), 6165, TwipsPorPixelX() / 2);
    EXPECT_NEAR(PixelesATwipsY(TwipsAPixelesY(2775)), 2775, TwipsPorPixelY() / 2);
    // The size form converts width with X and height with Y.
    EXPECT_EQ(TwipsAPixeles(6165, 2775), QSize(TwipsAPixelesX(6165), TwipsAPixelesY(2775)));
}

TEST(Unidades, ColourNumber) {
    // Round trips for black, each channel at full strength, white (16777215) and a mixed value.
    for (int32_t n : {0, 255, 255 * 256, 255 * 65536, 16777215, 0x123456}) {
        EXPECT_EQ(NumeroDesdeColor(ColorDesdeNumero(n)), n) << n;
    }
    // Red is the lowest byte and blue the third, so 255 * 65536 is pure blue.
    EXPECT_EQ(ColorDesdeNumero(255 * 65536), QColor(0, 0, 255));
    // 1 + 512 + 196608 = 197121 for red 1, green 2, blue 3.
    EXPECT_EQ(NumeroDesdeColor(QColor(1, 2, 3)), 1 + 2 * 256 + 3 * 65536);
}

}  // namespace
}  // namespace morva::plataforma
