// The settings file "Morvalet.ini": read at start with defaults on any failure, written
// at exit by every way out unless it is read-only.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMdiSubWindow>
#include <QScreen>
#include <QToolBar>
#include <csignal>

#include "lugares/carpeta_ajustes.hpp"
#include "platform/unidades.hpp"
#include "viewer/ventana/ajustes.hpp"
#include "visor_prueba.hpp"

namespace morva::prueba {
namespace {

// Fixture for the settings file: each test starts and ends with no settings file, so a file left
// by one test cannot feed the next. The folder is made first because both EscribirIni and the
// program's exit write into it.
class Ajustes : public VisorPrueba {
  protected:
    void SetUp() override {
        VisorPrueba::SetUp();
        QDir().mkpath(CarpetaIni());
        QFile::remove(Ini());
    }
    void TearDown() override {
        QFile::remove(Ini());
        VisorPrueba::TearDown();
    }
    // The user's configuration folder (one of the test run's own).
    static QString CarpetaIni() { return CarpetaAjustes(); }
    // The folder string is joined with no separator added, so CarpetaIni is expected to end in
    // one.
    static QString Ini() { return CarpetaIni() + QStringLiteral("Morvalet.ini"); }
    void EscribirIni(const std::string& contenido) { ASSERT_TRUE(EscribirBytes(Ini(), contenido)); }
    // A missing or unreadable file reads as an empty array, so a comparison of contents fails
    // instead of the test stopping.
    QByteArray LeerIni() const {
        QFile f(Ini());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Starts the main window with the test run's program folder, esperaMs at 0 and optional
    // arguments; the settings file is read inside Iniciar.
    void Arrancar(QStringList argumentos = {}) {
        MDIForm1::Arranque a;
        a.carpetaPrograma = programa.path();
        a.esperaMs = 0;
        a.argumentos = argumentos;
        ventana->Iniciar(a);
    }
    // A fresh main window, as at the next start of the program.
    void Reiniciar() {
        // Reassigning the pointer destroys the previous window before the new one is made and
        // reads the file.
        ventana = std::make_unique<MDIForm1>();
        Arrancar();
    }
};

// Fifteen CR LF lines in the order the reader takes them: texts path, main window state, top,
// left, height, width (twips), then text window state, top, left, height, width, font name, font
// size, text colour and background colour.
const char* const kCompleto =
    "/textos/mios/\r\n0\r\n1500\r\n1200\r\n6000\r\n9000\r\n"
    "0\r\n100\r\n200\r\n3000\r\n4000\r\nDejaVu Serif\r\n10.5\r\n255\r\n65280\r\n";

TEST_F(Ajustes, EveryLineIsRead) {
    EscribirIni(kCompleto);
    Arrancar();
    EXPECT_EQ(MV::RutaTextos, QStringLiteral("/textos/mios/"));
    EXPECT_EQ(ventana->pos(), QPoint(TwipsAPixelesX(1200), TwipsAPixelesY(1500)));
    EXPECT_EQ(ventana->size(), QSize(TwipsAPixelesX(9000), TwipsAPixelesY(6000)));
    EXPECT_EQ(MV::EstadoVentanaTexto, 0);
    EXPECT_EQ(MV::ArribaVentanaTexto, 100);
    EXPECT_EQ(MV::IzquierdaVentanaTexto, 200);
    EXPECT_EQ(MV::AltoVentanaTexto, 3000);
    EXPECT_EQ(MV::AnchoVentanaTexto, 4000);
    EXPECT_EQ(MV::NombreFuente, QStringLiteral("DejaVu Serif"));
    EXPECT_FLOAT_EQ(MV::TamanoFuente, 10.5f);
    EXPECT_EQ(MV::ColorLetra, 255);
    EXPECT_EQ(MV::ColorFondoTexto, 65280);
}

// Each exit (menu item, Exit button, closing the window) must write the file. Each pass deletes it
// and makes a fresh window first, so a file written by an earlier exit cannot make a later one
// pass.
TEST_F(Ajustes, RoundTripThroughTheThreeExits) {
    const std::vector<std::function<void(MDIForm1&)>> salidas = {
        [](MDIForm1& v) { v.Ejecutar(QStringLiteral("mnuSalirElemento")); },
        [](MDIForm1& v) { v.PulsarBoton(QStringLiteral("Exit")); },
        [](MDIForm1& v) { v.close(); },
    };
    for (size_t i = 0; i < salidas.size(); ++i) {
        QFile::remove(Ini());
        Reiniciar();
        AbrirMuestra();
        // ñ and € both have one-byte codes in the code page the file is written in, so this path
        // is not stored as UTF-8.
        MV::RutaTextos = QStringLiteral("/ruta/con ñ y €/");
        MV::NombreFuente = QStringLiteral("Liberation Serif");
        MV::TamanoFuente = 12.25f;
        MV::ColorLetra = 128;
        MV::ColorFondoTexto = 0xE0E0E0;
        ventana->EstadoVentanaTexto(0);
        ventana->LugarVentanaTexto({60, 90, 2400, 3600});
        salidas[i](*ventana);
        EXPECT_TRUE(ventana->HaSalido()) << i;
        EXPECT_FALSE(MV::TextoAbierto()) << i;

        const QByteArray ini = LeerIni();
        const QList<QByteArray> lineas = ini.split('\n');
        // Splitting on LF leaves an empty 16th part after the final line end.
        ASSERT_EQ(lineas.size(), 16) << i;  // 15 lines, each ended by CR LF
        EXPECT_TRUE(ini.endsWith("\r\n"));
        EXPECT_EQ(lineas[0], QByteArray("/ruta/con \xF1 y \x80/\r"));  // Windows-1252
        EXPECT_EQ(lineas[6], QByteArray("0\r"));
        EXPECT_EQ(lineas[7], QByteArray("60\r"));
        EXPECT_EQ(lineas[8], QByteArray("90\r"));
        EXPECT_EQ(lineas[9], QByteArray("2400\r"));
        EXPECT_EQ(lineas[10], QByteArray("3600\r"));
        EXPECT_EQ(lineas[11], QByteArray("Liberation Serif\r"));
        EXPECT_EQ(lineas[12], QByteArray("12.25\r"));
        EXPECT_EQ(lineas[13], QByteArray("128\r"));
        // 0xE0E0E0 is 224·65536 + 224·256 + 224 = 14737632, written in decimal.
        EXPECT_EQ(lineas[14], QByteArray("14737632\r"));

        // The main window's place is not set by the test, so whatever it was at exit must come
        // back unchanged at the next start, through the twips conversion both ways.
        const QPoint lugar = ventana->pos();
        const QSize tamano = ventana->size();
        Reiniciar();
        EXPECT_EQ(MV::RutaTextos, QStringLiteral("/ruta/con ñ y €/"));
        EXPECT_EQ(MV::NombreFuente, QStringLiteral("Liberation Serif"));
        EXPECT_FLOAT_EQ(MV::TamanoFuente, 12.25f);
        EXPECT_EQ(MV::ArribaVentanaTexto, 60);
        EXPECT_EQ(ventana->pos(), lugar);
        EXPECT_EQ(ventana->size(), tamano);
    }
}

// Cyrillic letters have no codes in that code page, so this path is written in UTF-8, and the next
// start must read it back as the same string.
TEST_F(Ajustes, APathOutsideTheCodePageIsSavedInUtf8) {
    Arrancar();
    MV::RutaTextos = QStringLiteral("/home/Дмитрий/Textos/");
    ventana->Salir();
    Reiniciar();
    EXPECT_EQ(MV::RutaTextos, QStringLiteral("/home/Дмитрий/Textos/"));
}

TEST_F(Ajustes, ExitingWithoutATextGivesBackTheValuesRead) {
    EscribirIni(kCompleto);
    Arrancar();
    ventana->Salir();
    const QList<QByteArray> lineas = LeerIni().split('\n');
    ASSERT_GE(lineas.size(), 11);
    EXPECT_EQ(lineas.mid(6, 5), (QList<QByteArray>{"0\r", "100\r", "200\r", "3000\r", "4000\r"}));
}

// A bad settings file, and the text window top it leaves behind: a value on a line before the
// failing one can survive, while the fields checked below return to their defaults.
struct CasoMalo {
    const char* nombre;
    std::string contenido;  // "" = no file
    int16_t arribaTexto;    // line 8 as it stands after reading
};

TEST_F(Ajustes, ShortOrMalformedFileGivesTheDefaults) {
    const std::vector<CasoMalo> casos = {
        {"sin archivo", "", 0},
        {"vacío", "\r\n", 0},
        {"corto", "/x/\r\n0\r\n1\r\n2\r\n3\r\n4\r\n0\r\n77\r\n", 77},
        {"estado imposible", "/x/\r\n5\r\n", 0},
        {"número ilegible", "/x/\r\n0\r\n1\r\n2\r\ndoce\r\n", 0},
        {"tamaño ilegible",
         "/x/\r\n0\r\n1\r\n2\r\n3\r\n4\r\n0\r\n55\r\n6\r\n7\r\n8\r\nArial\r\nonce\r\n0\r\n0\r\n",
         55},
        {"color fuera de rango",
         "/x/"
         "\r\n0\r\n1\r\n2\r\n3\r\n4\r\n0\r\n66\r\n6\r\n7\r\n8\r\nSerif\r\n9\r\n0\r\n99999999\r\n",
         66},
        {"entero de dos bytes desbordado",
         "/x/\r\n0\r\n1\r\n2\r\n3\r\n4\r\n0\r\n40000\r\n6\r\n7\r\n8\r\nSerif\r\n9\r\n0\r\n0\r\n",
         0},
    };
    // The default texts path expected below is the program folder's Textos subfolder, made here so
    // that it exists.
    QDir(programa.path()).mkdir(QStringLiteral("Textos"));
    for (const CasoMalo& c : casos) {
        QFile::remove(Ini());
        // An empty content means no file at all; writing "" would instead leave an empty file.
        if (!c.contenido.empty()) EscribirIni(c.contenido);
        Reiniciar();
        EXPECT_EQ(MV::RutaTextos, programa.path() + QStringLiteral("/Textos/")) << c.nombre;
        EXPECT_EQ(MV::EstadoVentanaTexto, 2) << c.nombre;
        EXPECT_EQ(MV::NombreFuente, QStringLiteral("Arial")) << c.nombre;
        EXPECT_FLOAT_EQ(MV::TamanoFuente, 11) << c.nombre;
        EXPECT_EQ(MV::ColorLetra, 0) << c.nombre;
        EXPECT_EQ(MV::ColorFondoTexto, 16777215) << c.nombre;
        EXPECT_EQ(MV::ArribaVentanaTexto, c.arribaTexto) << c.nombre;
        // No bad file, including a missing one, may show a message to the user.
        EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << c.nombre;
    }
}

// A first start (no place kept): two thirds of the screen, centred.
TEST_F(Ajustes, WithoutAPlaceTheWindowTakesTwoThirdsOfTheScreenInItsMiddle) {
    QFile::remove(Ini());
    Reiniciar();
    const QRect libre = ventana->screen()->availableGeometry();
    // Two pixels of slack allow for integer rounding. For example, an available width of 1920
    // gives 1280.
    EXPECT_NEAR(ventana->width(), libre.width() * 2 / 3, 2);
    EXPECT_NEAR(ventana->height(), libre.height() * 2 / 3, 2);
    EXPECT_NEAR(ventana->frameGeometry().center().x(), libre.center().x(), 2);
    EXPECT_NEAR(ventana->frameGeometry().center().y(), libre.center().y(), 2);
}

TEST_F(Ajustes, NumbersWithBlanksCommaOrFraction) {
    // CR LF on the first six lines and bare LF on the rest, blanks around numbers, a decimal comma
    // in " 12,5 ", and fractions in 1500.5 and 16777215.0. All of these must be accepted.
    EscribirIni(
        "/x/\r\n 0 \r\n1500.5\r\n1200\r\n6000\r\n9000\n2\n 0 \n0\n0\n0\nSerif\n 12,5 \n 0 "
        "\n16777215.0\n");
    Arrancar();
    EXPECT_FLOAT_EQ(MV::TamanoFuente, 12.5f);
    EXPECT_EQ(MV::EstadoVentanaTexto, 2);
    EXPECT_EQ(MV::ColorFondoTexto, 16777215);
    EXPECT_EQ(MV::NombreFuente, QStringLiteral("Serif"));
    // TextoNumero and LeerNumero must carry 1500.5 through text and back exactly.
    EXPECT_EQ(LeerNumero(TextoNumero(1500.5)), 1500.5);
}

TEST_F(Ajustes, TheTextsPathIsCutAfterTheTextsFolder) {
    // kCompleto + 15 skips its first line ("/textos/mios/" is 13 characters plus CR LF), so only
    // the path line differs.
    EscribirIni(std::string("/srv/Textos/Biblias/latinas/\r\n") + (kCompleto + 15));
    Arrancar();
    // Everything after the Textos folder is dropped: "/srv/Textos/Biblias/latinas/" becomes
    // "/srv/Textos/".
    EXPECT_EQ(MV::RutaTextos, QStringLiteral("/srv/Textos/"));
}

TEST_F(Ajustes, AWindowSavedMaximizedDoesNotApplyItsPlace) {
    std::string ini = kCompleto;
    ini.replace(ini.find("\r\n0\r\n1500"), 5, "\r\n2\r\n");
    EscribirIni(ini);
    Arrancar();
    EXPECT_TRUE(ventana->isMaximized());
    EXPECT_NE(ventana->normalGeometry().size(), QSize(TwipsAPixelesX(9000), TwipsAPixelesY(6000)));
}

// Owner and group may only read. The exit still ends the program but leaves the file byte for byte
// as kCompleto, although the font and path changed.
TEST_F(Ajustes, AReadOnlyFileIsNotWritten) {
    EscribirIni(kCompleto);
    ASSERT_TRUE(QFile::setPermissions(Ini(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    Arrancar();
    MV::NombreFuente = QStringLiteral("Otra");
    MV::RutaTextos = QStringLiteral("/otra/");
    ventana->close();
    EXPECT_TRUE(ventana->HaSalido());
    EXPECT_EQ(LeerIni(), QByteArray(kCompleto));
    QFile::setPermissions(Ini(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(Ajustes, AWriteFailureWarnsAndTheProgramEnds) {
    // A folder standing at the file's path makes the write fail at exit.
    QDir(CarpetaIni()).mkdir(QStringLiteral("Morvalet.ini"));  // a folder in its place
    Arrancar();
    ventana->Salir();
    EXPECT_TRUE(ventana->HaSalido());
    EXPECT_TRUE(QFileInfo(Ini()).isDir());
    // Exactly one warning, starting with the fixed text, the path and ": ", and ending with the
    // sentence that the earlier settings are kept.
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_TRUE(dialogos.Mensajes()[0].startsWith(
        QStringLiteral("No se pueden guardar los ajustes en ") + Ini() + QStringLiteral(": ")))
        << dialogos.Mensajes()[0].toStdString();
    EXPECT_TRUE(
        dialogos.Mensajes()[0].endsWith(QStringLiteral("Los ajustes anteriores se conservan.")));
    // Removed here because the QFile::remove in TearDown does not remove folders.
    QDir(CarpetaIni()).rmdir(QStringLiteral("Morvalet.ini"));
}

// Writes the settings in a child process under a failing disk: a folder the user may not
// write in (an ordinary user's rights when the tests run as root), or a file-size limit
// smaller than the file. Returns the child's system error number, 0 when it wrote.
int EscribirEnDiscoQueFalla(const QString& ruta, bool sinPrivilegios, rlim_t limite) {
    AjustesVisor a;
    a.RutaTextos = QStringLiteral("/nueva/");
    a.EstadoPrincipal = 0;
    // The values are filled in directly, since no window is involved.
    a.ArribaPrincipal = a.IzquierdaPrincipal = a.AltoPrincipal = a.AnchoPrincipal = 100.0;
    a.EstadoVentanaTexto = a.ArribaVentanaTexto = a.IzquierdaVentanaTexto = int16_t(0);
    a.AltoVentanaTexto = a.AnchoVentanaTexto = int16_t(100);
    a.NombreFuente = QStringLiteral("Nueva");
    a.TamanoFuente = 12.0f;
    a.ColorLetra = a.ColorFondoTexto = 0;
    // The child does the write, so the size limit and the dropped rights never reach the test
    // process.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        if (limite != RLIM_INFINITY) {
            const rlimit lim{limite, limite};
            ::setrlimit(RLIMIT_FSIZE, &lim);
        }
        // Running as root, the child switches to group and user 65534 before writing; a failed
        // switch exits with 120.
        if (sinPrivilegios && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(120);
        int numero = 0;
        ::_exit(EscribirAjustes(ruta, a, &numero) ? 0
                                                  : (numero > 0 && numero < 120 ? numero : 121));
    }
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    // -1 when the child did not exit normally, as when it is killed by a signal.
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

TEST_F(Ajustes, OnAFailingDiskThePreviousSettingsAreKept) {
    EscribirIni(kCompleto);
    // A folder the user may read but not write: the new file cannot be made beside the old.
    QFile::setPermissions(CarpetaIni(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The child drops root rights here, so the read-only folder also applies when the tests run as
    // root.
    EXPECT_EQ(EscribirEnDiscoQueFalla(Ini(), true, RLIM_INFINITY), EACCES);
    // Gives the owner write access again, so the later writes in this test can succeed.
    QFile::setPermissions(CarpetaIni(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(LeerIni(), QByteArray(kCompleto));
    // A file-size limit below the file's size, as a disk that fills while it is written.
    EXPECT_EQ(EscribirEnDiscoQueFalla(Ini(), false, 20), EFBIG);
    EXPECT_EQ(LeerIni(), QByteArray(kCompleto));
    // No half-written file is left beside it (the reading settings share the folder).
    QStringList archivos = QDir(CarpetaIni()).entryList(QDir::Files | QDir::Hidden);
    // Lectura.ini is left out of the listing because it may stand in the same folder.
    archivos.removeAll(QStringLiteral("Lectura.ini"));
    EXPECT_EQ(archivos, QStringList{"Morvalet.ini"});
    // And with room, it is written.
    EXPECT_EQ(EscribirEnDiscoQueFalla(Ini(), false, RLIM_INFINITY), 0);
    EXPECT_TRUE(LeerIni().startsWith("/nueva/\r\n"));
}

// The print file and the program search listing have fixed names: they go in a folder of
// the program's own inside the temporary folder, never in the shared folder itself, where
// another user's file or a planted link could stand in their place.
TEST_F(Ajustes, TemporaryFilesGoInAPrivateFolderOfTheirOwn) {
    // Stands for the shared temporary folder. TEMP points at it while the program starts, and
    // links at the two fixed names point to the file that must stay untouched.
    QTemporaryDir compartida;
    ASSERT_TRUE(compartida.isValid());
    const QString victima = compartida.filePath(QStringLiteral("victima"));
    ASSERT_TRUE(EscribirBytes(victima, "no se toca"));
    for (const char* nombre : {"ArXtxyzIpryzx.txt", "zkwbqrtp.txk"})
        ASSERT_TRUE(QFile::link(victima, compartida.filePath(QString::fromUtf8(nombre))));
    const QByteArray antes = qgetenv("TEMP");
    qputenv("TEMP", QFile::encodeName(compartida.path()));
    Arrancar();
    // TEMP is set back right after the start, so later tests see its earlier value or none.
    antes.isNull() ? qunsetenv("TEMP") : qputenv("TEMP", antes);

    const QString propia = MV::RutaTemporal;
    ASSERT_TRUE(propia.endsWith(u'/')) << propia.toStdString();
    const QFileInfo carpeta(propia.chopped(1));
    // The program's own folder must sit directly inside the shared one.
    EXPECT_EQ(carpeta.absolutePath(), QFileInfo(compartida.path()).absoluteFilePath());
    EXPECT_TRUE(carpeta.isDir());
    EXPECT_FALSE(carpeta.isSymLink());
    EXPECT_EQ(carpeta.ownerId(), ::geteuid());
    // Only owner bits may remain, so group and others have no access.
    EXPECT_EQ(carpeta.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFileDevice::Permissions());
    // The folder is empty at start, so nothing was written through the links.
    EXPECT_TRUE(QDir(propia).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot));
    QFile f(victima);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("no se toca"));
}

// The old file beside the program is read-only. The program must copy it into the user's folder at
// start and never write beside the program.
TEST_F(Ajustes, TheFileOfAnOlderInstallationIsCarriedOverOnceAndTheProgramFolderIsNeverWritten) {
    // An older installation kept the file beside the program (read-only, as root's would be
    // for a user).
    const QString antiguo = programa.path() + QStringLiteral("/Morvalet.ini");
    ASSERT_TRUE(EscribirBytes(antiguo, kCompleto));
    ASSERT_TRUE(QFile::setPermissions(
        antiguo, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    Arrancar();
    EXPECT_EQ(MV::NombreFuente, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(MV::RutaTextos, QStringLiteral("/textos/mios/"));
    // Carried over into the user's folder, where the exit writes, although the old file
    // could not be written.
    EXPECT_EQ(LeerIni(), QByteArray(kCompleto));
    MV::NombreFuente = QStringLiteral("Nueva");
    ventana->close();
    EXPECT_TRUE(ventana->HaSalido());
    EXPECT_TRUE(LeerIni().contains("\r\nNueva\r\n"));
    QFile viejo(antiguo);
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    // The old file keeps its contents after the exit wrote the new font.
    EXPECT_EQ(viejo.readAll(), QByteArray(kCompleto));
    // The next start reads the user's file, not the old one again.
    Reiniciar();
    EXPECT_EQ(MV::NombreFuente, QStringLiteral("Nueva"));
    ventana->close();
    // After two starts and exits, the program folder still holds only the old file.
    EXPECT_EQ(QDir(programa.path()).entryList(QDir::Files), QStringList{"Morvalet.ini"});
    QFile::setPermissions(antiguo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// With no file anywhere, the exit creates the user's file and writes no file into the program
// folder.
TEST_F(Ajustes, AFirstStartWritesOnlyTheUserFolder) {
    Arrancar();
    ventana->close();
    EXPECT_TRUE(QFileInfo(Ini()).isFile());
    EXPECT_TRUE(QDir(programa.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace morva::prueba
