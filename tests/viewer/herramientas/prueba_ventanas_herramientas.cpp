// The help window on the help document the build puts beside the programs, the About
// window and the splash.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "tests/apoyo/dialogos_guionados.hpp"
#include "tests/apoyo/programas_guionados.hpp"
#include "viewer/herramientas/ayuda.hpp"
#include "viewer/herramientas/conexion.hpp"
#include "viewer/herramientas/formacerca.hpp"
#include "viewer/herramientas/formpresentacion.hpp"
#include "viewer/ventana/comandos.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"

namespace morva::prueba {
namespace {

namespace MV = MVModulo;

class Ventanas : public ::testing::Test {
  protected:
    void SetUp() override { plataforma::EstablecerDialogos(&dialogos); }
    void TearDown() override { MV::RutaPrograma.clear(); }
    plataforma::DialogosGuionados dialogos;
};

// Runs events until the condition holds or 5 s have passed.
template <typename F>
bool Esperar(F&& condicion) {
    QElapsedTimer reloj;
    reloj.start();
    while (!condicion() && reloj.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condicion();
}

TEST_F(Ventanas, HelpIsFoundBesideTheProgramAndShownWithItsContents) {
    MDIForm1 principal;
    ConectarHerramientas(principal);
    MV::RutaPrograma = QStringLiteral(MORVA_BIN_DIR);
    principal.PulsarBoton(QStringLiteral("Ayuda"));
    auto* ayuda = principal.findChild<herramientas::FormAyuda*>();
    ASSERT_NE(ayuda, nullptr);
    EXPECT_TRUE(ayuda->isVisible());
    EXPECT_TRUE(dialogos.Mensajes().isEmpty());

    // A real document: every subject the reader needs has its section in the contents,
    // and it is long enough to explain them.
    const QString html = ayuda->Texto1->toHtml();
    for (const char* seccion :
         {"marcas", "indexar", "leer", "teclas", "palabras", "capitulos", "temas", "copiar",
          "imprimir", "pantalla", "modificar", "herramientas", "ordenes", "mensajes"})
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"#%1\"").arg(QLatin1String(seccion))))
            << seccion;
    const QString texto = ayuda->Texto1->toPlainText();
    EXPECT_GE(texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size(),
              1500);

    // A link, then back and forward.
    EXPECT_FALSE(ayuda->Atras->isEnabled());
    ayuda->Texto1->setSource(QUrl(QStringLiteral("#palabras")));
    EXPECT_TRUE(ayuda->Atras->isEnabled());
    ayuda->Atras->click();
    EXPECT_TRUE(ayuda->Adelante->isEnabled());

    // Find, from the caret on and round to the start once; a miss says so and beeps.
    QTest::keyClicks(ayuda->TextoBuscar, QStringLiteral("morva-indexar"));
    QTest::keyClick(ayuda->TextoBuscar, Qt::Key_Return);
    EXPECT_EQ(ayuda->Texto1->textCursor().selectedText(), QStringLiteral("morva-indexar"));
    EXPECT_TRUE(ayuda->Aviso->text().isEmpty());
    EXPECT_FALSE(ayuda->Buscar(QStringLiteral("zzqqzz")));
    EXPECT_FALSE(ayuda->Aviso->text().isEmpty());
    EXPECT_EQ(dialogos.pitidos, 1);

    // The same window comes to the front the next time.
    principal.Ejecutar(QStringLiteral("mnuAyudaElemento"));
    EXPECT_EQ(principal.findChildren<herramientas::FormAyuda*>().size(), 1);
}

// Every item of the menus has its place in the help: an anchor named after the item, where
// its caption (as the menu shows it, without the access letter's "&") is described. A
// command added to the menus without a word in the help fails here.
TEST(Ayuda, EveryMenuItemHasASectionInTheHelp) {
    QFile archivo(QStringLiteral(MORVA_BIN_DIR "/Morvalet.html"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << archivo.fileName().toStdString();
    const QString html = QString::fromUtf8(archivo.readAll());
    const Comandos ordenes;
    int vistos = 0;
    for (const Comando& c : ordenes.Filas()) {
        if (!*c.menu || !*c.nombre || c.EsSeparador()) continue;
        ++vistos;
        const QString nombre = c.Nombre();
        const QString titulo = QString::fromUtf8(c.titulo).remove(u'&').simplified();
        const qsizetype ancla = html.indexOf(QStringLiteral("<a name=\"%1\">").arg(nombre));
        ASSERT_GE(ancla, 0) << "sin sección en la ayuda: " << nombre.toStdString();
        // The caption within the entry that the anchor opens.
        const qsizetype fin = html.indexOf(QStringLiteral("</tr>"), ancla);
        const QString entrada = html.mid(ancla, fin < 0 ? 2000 : fin - ancla).simplified();
        EXPECT_TRUE(entrada.contains(titulo))
            << nombre.toStdString() << ": «" << titulo.toStdString() << "» no está en "
            << entrada.toStdString();
    }
    EXPECT_GE(vistos, 25);
    // No anchor of an item that the menus no longer have.
    static const QRegularExpression anclas(QStringLiteral("<a name=\"(mnu[^\"]+)\">"));
    for (auto m = anclas.globalMatch(html); m.hasNext();) {
        const QString nombre = m.next().captured(1);
        EXPECT_NE(ordenes.Buscar(nombre), nullptr) << "la ayuda describe " << nombre.toStdString();
    }
}

// Each shortcut starts one command only.
TEST(Comandos, NoTwoMenuItemsShareAShortcut) {
    QMap<int, QString> vistos;
    for (const FilaComando& c : kComandos) {
        if (!*c.atajo) continue;
        const QKeySequence s =
            QKeySequence::fromString(QString::fromUtf8(c.atajo), QKeySequence::PortableText);
        ASSERT_FALSE(s.isEmpty()) << c.nombre << ": " << c.atajo;
        const int clave = s[0].toCombined();
        EXPECT_FALSE(vistos.contains(clave))
            << c.atajo << ": " << c.nombre << " y " << vistos.value(clave).toStdString();
        vistos.insert(clave, QString::fromUtf8(c.nombre));
    }
    EXPECT_EQ(Comandos::AtajosDeMenu().size(), vistos.size());
}

// F1, the desktop's key for help, opens the help window from the main window.
TEST_F(Ventanas, F1OpensTheHelp) {
    MDIForm1 principal;
    ConectarHerramientas(principal);
    MV::RutaPrograma = QStringLiteral(MORVA_BIN_DIR);
    EXPECT_EQ(principal.Elemento(QStringLiteral("mnuAyudaElemento"))->shortcut(),
              QKeySequence(Qt::Key_F1));
    principal.show();
    principal.activateWindow();
    if (!QTest::qWaitForWindowActive(&principal))
        GTEST_SKIP() << "la plataforma no activa ventanas";
    QTest::keyClick(&principal, Qt::Key_F1);
    auto* ayuda = principal.findChild<herramientas::FormAyuda*>();
    ASSERT_NE(ayuda, nullptr);
    EXPECT_TRUE(ayuda->isVisible());
}

TEST_F(Ventanas, MissingHelpIsToldWithItsPath) {
    QTemporaryDir vacia;
    MV::RutaPrograma = vacia.path() + QLatin1Char('/');
    EXPECT_EQ(herramientas::MostrarAyuda(nullptr), nullptr);
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_TRUE(dialogos.Mensajes()[0].contains(vacia.path() + QStringLiteral("/Morvalet.html")));
}

TEST_F(Ventanas, AboutClosesWithEscapeAsWithAceptarUnlessBusy) {
    herramientas::FormAcerca acerca;
    acerca.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&acerca));
    // Centred on the screen, by its own formula.
    const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(acerca.x(), pantalla.x() + (pantalla.width() - acerca.width()) / 2);
    EXPECT_EQ(acerca.y(), pantalla.y() + (pantalla.height() - acerca.height()) / 2);
    EXPECT_EQ(acerca.Label1->text(), QStringLiteral("Programa de tratamiento de textos indexados"));
    EXPECT_FALSE(acerca.Label4->text().contains(QStringLiteral("Windows")));
    EXPECT_TRUE(acerca.Label3->text().startsWith(herramientas::TextoVersion() + u'.'));
    EXPECT_TRUE(herramientas::TextoVersion().contains(
        QRegularExpression(QStringLiteral("^Versión \\d+\\.\\d+"))));
    EXPECT_TRUE(acerca.LabelLicencia->text().contains(QStringLiteral("GPL), versión 2 o")));

    // While the buttons are off (a search running) Escape does nothing.
    acerca.Command1->setEnabled(false);
    QTest::keyClick(acerca.Command2, Qt::Key_Escape);
    EXPECT_TRUE(acerca.isVisible());
    acerca.Command1->setEnabled(true);

    QTest::keyClick(acerca.Command2, Qt::Key_Escape);  // from any control
    EXPECT_FALSE(acerca.isVisible());
    EXPECT_EQ(acerca.result(), QDialog::Accepted);
}

TEST_F(Ventanas, AboutSystemInformationStartsAProgram) {
    plataforma::ProgramasGuionados programas;
    plataforma::EstablecerProgramas(&programas);
    herramientas::FormAcerca acerca(nullptr, [](const QString&) { return QString(); });
    acerca.Command2->click();
    plataforma::EstablecerProgramas(nullptr);
    ASSERT_EQ(programas.inicios.size(), 1u);
    EXPECT_EQ(programas.inicios[0].programa, herramientas::kProgramasInformacion[0]);
    EXPECT_TRUE(acerca.Command1->isEnabled());
    EXPECT_TRUE(acerca.Command2->isEnabled());
}

TEST_F(Ventanas, SplashGoesAfterItsTimeOrAtAClickAndTheWindowWorksMeanwhile) {
    QTemporaryDir carpeta;
    for (bool clic : {false, true}) {
        SCOPED_TRACE(clic ? "click" : "time");
        MDIForm1 principal;
        ConectarHerramientas(principal);
        QPointer<herramientas::FormPresentacion> presentacion;
        MDIForm1::Arranque a;
        a.carpetaPrograma = carpeta.path();
        a.esperaMs = clic ? 60000 : 300;
        a.crearPresentacion = [&] {
            presentacion = new herramientas::FormPresentacion;
            return presentacion.data();
        };
        QElapsedTimer reloj;
        reloj.start();
        principal.Iniciar(a);
        ASSERT_FALSE(presentacion.isNull());
        EXPECT_TRUE(presentacion->isVisible());
        // One version, the build's, here and in the About window.
        EXPECT_EQ(presentacion->Label2->text(), herramientas::TextoVersion());
        // The main window answers at once.
        EXPECT_TRUE(principal.isVisible());
        EXPECT_TRUE(principal.BotonHabilitado(QStringLiteral("Abrir")));
        if (clic) QTest::mouseClick(presentacion, Qt::LeftButton);
        EXPECT_TRUE(Esperar([&] { return presentacion.isNull(); }));
        EXPECT_TRUE(principal.PresentacionTerminada());
        if (clic) {
            EXPECT_LT(reloj.elapsed(), 30000);
        } else {
            EXPECT_GE(reloj.elapsed(), 300);
        }
    }
}

}  // namespace
}  // namespace morva::prueba
