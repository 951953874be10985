// The installation core without widgets: scripted answers, a scratch machine
// (distribucion_prueba.hpp), and the log read back line by line.
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

#include "distribucion_prueba.hpp"
#include "installer/desinstalacion.hpp"
#include "installer/escritorio.hpp"
#include "platform/dialogos.hpp"

using namespace prueba;
using morva::instalar::Instalacion;
using morva::instalar::Registro;
using morva::instalar::Resultado;
using morva::plataforma::Respuesta;

namespace {

// Fixture that keeps one Instalacion alive at a time; Nueva replaces it, so a reference taken from
// an earlier Nueva call dangles once Nueva runs again, and tests that install twice take a fresh
// reference each time.
class Instalar : public Maquina {
  protected:
    // Builds the installer over the fixture's environment, distribution and scripted dialogs, then
    // empties its library table; a test that wants libraries handled must set a table after
    // calling this.
    Instalacion& Nueva() {
        instalacion_ = std::make_unique<Instalacion>(entorno_, dist_, dialogos_);
        // An empty table means no library is copied, registered or logged, so the logs of the
        // tests that do not care about libraries stay free of library lines.
        instalacion_->EstablecerTablaBibliotecas({});
        return *instalacion_;
    }
    // Ends with a slash, which is the form CarpetaDestino reports and the form the log paths below
    // are built from, so file names can be appended directly.
    QString Destino() const { return raiz_ + "/Archivos de programa/Morvalet/"; }

    // Owned here rather than in each test so the object outlives the reference that Nueva returns.
    std::unique_ptr<Instalacion> instalacion_;
};

// The files of the small ProgramaW98/: subfolders first (each created, when new, before
// its files), each level in name order.
QStringList CopiasPrograma(const QString& d, bool subcarpetasNuevas = true) {
    // With subcarpetasNuevas false the two "Creado directorio" lines are left out, for a
    // destination whose Ayuda folders already exist; for example CopiasPrograma("/r/M/") gives the
    // two folder lines and then 13 copy lines.
    QStringList l;
    if (subcarpetasNuevas)
        l << textos::CreadoDirectorio + d + "Ayuda/"
          << textos::CreadoDirectorio + d + "Ayuda/Imagenes/";
    // The order is the installer's: at each level the subfolder's contents come before the level's
    // own files, and names are sorted, so "Ayuda/Imagenes/a.png" precedes "Ayuda/indice.html" and
    // "Indexar" follows both.
    for (const char* f :
         {"Ayuda/Imagenes/a.png", "Ayuda/indice.html", "Indexar", "MorvaPal.mdb", "Morvalet",
          "libigual.so.1", "libnueva.so.1", "libreciente.so.1", "libvieja.so.1", "morvalet-48.png",
          "morvalet-mime.xml", "morvalet.desktop.in", "morvalet.png"})
        l << textos::CopiadoArchivo + d + f;
    // Returned by value; each test compares it as a slice of the log, so a missing, extra or
    // reordered name fails the comparison.
    return l;
}

// The "Creado directorio" lines of a folder's levels below raiz, outermost first.
QStringList Creadas(const QString& raiz, const QStringList& niveles) {
    // Collects one "Creado directorio" line for each level below raiz.
    QStringList l;
    QString ruta = raiz;
    // ruta grows in place, so each level extends the one before; Creadas("/r", {"a", "b"}) gives
    // "/r/a/" and then "/r/a/b/", each after textos::CreadoDirectorio.
    for (const QString& n : niveles) l << textos::CreadoDirectorio + (ruta += '/' + n) + '/';
    return l;
}

// The full first installation: both levels of the destination are new and every kind of log line
// appears once, in the exact order checked below.
TEST_F(Instalar, ProgramInANewTwoLevelDestination) {
    // The library expectations below, for libnueva, libvieja, libreciente, libigual and libfalta,
    // rely on the files prepared here.
    PrepararBibliotecas();
    Instalacion& inst = Nueva();
    // Replaces the empty table that Nueva set, so all five table libraries go through the date
    // comparison.
    inst.EstablecerTablaBibliotecas(Tabla());
    // Typed without the final slash; both levels are new.
    dialogos_.respuestasTexto.push_back(raiz_ + "/Archivos de programa/Morvalet");
    // The answer has no final slash; the installer has to add it before building paths.
    ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);

    // s carries the trailing slash so library names can be appended directly; datos is used bare
    // because the paths below add their own separators.
    const QString d = Destino(), s = entorno_.sistema + '/', datos = entorno_.datos;
    EXPECT_EQ(inst.CarpetaDestino(), d);
    // Compare with the FinSegundaFaseEnPrograma ending that the tests with an empty table or
    // without the desktop tools expect.
    EXPECT_EQ(Mensajes(), QStringList({textos::FinPrimeraFase, textos::FinSegundaFase}));

    // Files copied with their bytes and dates, writable, executables still executable.
    EXPECT_EQ(LeerBytes(d + "Ayuda/Imagenes/a.png"), "png");
    // The bytes are the distribution's, not the template's name, so a copy that wrote the wrong
    // source would fail here.
    EXPECT_EQ(LeerBytes(d + "MorvaPal.mdb"), "plantilla");
    // The copy has to be writable by its owner even though it comes from the distribution.
    EXPECT_TRUE(QFileInfo(d + "MorvaPal.mdb").permissions() & QFileDevice::WriteOwner);
    // The execute right must survive the copy, or the installed program could not be started.
    EXPECT_TRUE(QFileInfo(d + "Morvalet").permissions() & QFileDevice::ExeOwner);
    // The copy keeps the source's modification time, which the date comparisons of later
    // installations depend on.
    EXPECT_EQ(QFileInfo(d + "Ayuda/indice.html").lastModified(),
              QFileInfo(programa_ + "Ayuda/indice.html").lastModified());

    // Libraries: copied when the system's is missing or older, never left in the program
    // folder; the system's newer or equally old copy stays as it was.
    EXPECT_EQ(LeerBytes(s + "libnueva.so.1"), "nueva libnueva.so.1");
    // libvieja's older system copy is replaced by the distribution's.
    EXPECT_EQ(LeerBytes(s + "libvieja.so.1"), "nueva libvieja.so.1");
    // The replaced system copy carries the distribution file's date, fecha_, and not the time of
    // the copy.
    EXPECT_EQ(QFileInfo(s + "libvieja.so.1").lastModified(), fecha_);
    // A newer system copy is left untouched.
    EXPECT_EQ(LeerBytes(s + "libreciente.so.1"), "reciente");
    // An equally old system copy is also left untouched: only a strictly older one is replaced.
    EXPECT_EQ(LeerBytes(s + "libigual.so.1"), "igual");
    // libfalta is in the table but absent from the program folder, so the system copy stays; the
    // log shows it as "No copiado" with NoExiste in place of a date.
    EXPECT_EQ(LeerBytes(s + "libfalta.so.1"), "falta");
    // With registration available, every table library that was handled leaves the program folder,
    // whether it was copied or skipped.
    for (const char* nombre :
         {"libnueva.so.1", "libvieja.so.1", "libreciente.so.1", "libigual.so.1"})
        EXPECT_FALSE(QFileInfo::exists(d + nombre)) << nombre;
    // Only the copied library that is marked was registered.
    EXPECT_EQ(LlamadasRegistro(1), QStringList({"-n"}));

    // The menu entry's path is needed twice: when it is created and when it is registered.
    const QString menu = entorno_.aplicaciones + "/morvalet.desktop";
    // The base folder of the sized icons.
    const QString hicolor = datos + "/icons/hicolor";
    // The whole log after the header, in order; each group below is one step of the installation.
    QStringList esperado;
    // Only what did not exist is created and logged: both levels of the program folder,
    // the desktop and menu folders, the data folders.
    esperado << Creadas(raiz_, {"Archivos de programa", "Morvalet"}) << CopiasPrograma(d)
             << textos::PrimeraFase << Creadas(raiz_, {"Escritorio"})
             << Creadas(raiz_, {"aplicaciones"}) << textos::AccesosCreados
             << textos::CreadoArchivo + entorno_.escritorio + "/Programa Morvalet.desktop"
             << textos::CreadoArchivo + menu << Creadas(raiz_, {"datos", "mime", "packages"})
             << textos::CopiadoArchivo + datos + "/mime/packages/morvalet.xml"
             << textos::Registrado + datos + "/mime/packages/morvalet.xml"
             << Creadas(datos, {"icons", "hicolor", "256x256", "apps"})
             << textos::CopiadoArchivo + hicolor + "/256x256/apps/morvalet.png"
             << Creadas(hicolor, {"48x48", "apps"})
             << textos::CopiadoArchivo + hicolor + "/48x48/apps/morvalet.png"
             << textos::Registrado + menu
             // The program folder's copy goes only once the registration has worked.
             << textos::CopiadoArchivo + s + "libnueva.so.1"
             << textos::Registrado + s + "libnueva.so.1" << textos::Borrado + d + "libnueva.so.1"
             << textos::CopiadoArchivo + s + "libvieja.so.1"
             << textos::Borrado + d + "libvieja.so.1"
             << textos::NoCopiado + d + "libreciente.so.1 [" + Registro::FechaHora(fecha_) + "]"
             << textos::Sobre + s + "libreciente.so.1 [" + Registro::FechaHora(fecha_.addDays(1)) +
                    "]"
             << textos::Borrado + d + "libreciente.so.1"
             << textos::NoCopiado + d + "libigual.so.1 [" + Registro::FechaHora(fecha_) + "]"
             << textos::Sobre + s + "libigual.so.1 [" + Registro::FechaHora(fecha_) + "]"
             << textos::Borrado + d + "libigual.so.1"
             << textos::NoCopiado + d + "libfalta.so.1 [" + textos::NoExiste + "]"
             << textos::Sobre + s + "libfalta.so.1 [" + Registro::FechaHora(fecha_.addDays(-2)) +
                    "]";
    // The log lives in the program folder.
    const QStringList lineas = LineasRegistro(d + "Instalac_MV.log");
    // The first three lines are the header, which ComprobarCabecera checks; the comparison below
    // starts after them.
    ComprobarCabecera(lineas);
    // Compared in full, so an extra, missing or reordered line fails. For example, libreciente's
    // "No copiado" line carries fecha_, and its "Sobre" line carries fecha_ plus one day.
    EXPECT_EQ(lineas.mid(3), esperado);

    // The file type reached the desktop's database, and the menu entry handles it.
    EXPECT_TRUE(QFileInfo::exists(datos + "/mime/mime.cache"));
    // globs2 and mimeinfo.cache are read to confirm that the package and the menu entry were
    // registered, not just copied.
    EXPECT_TRUE(LeerBytes(datos + "/mime/globs2").contains("application/x-morvalet:*.mvi"));
    // The menu entry must claim the MIME type, or opening a .mvi file would not start the program.
    EXPECT_TRUE(LeerBytes(entorno_.aplicaciones + "/mimeinfo.cache")
                    .contains("application/x-morvalet=morvalet.desktop"));
}

// Checks the two desktop entries line by line, then passes each to desktop-file-validate when that
// tool is installed.
TEST_F(Instalar, TheDesktopEntriesStartTheInstalledProgramAndAreValid) {
    // The default destination contains a space, so the Exec line must be quoted.
    Instalacion& inst = Nueva();
    // Only the destination question is answered; no message answer is queued because none is
    // expected.
    dialogos_.respuestasTexto.push_back(Destino());
    ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);

    // Used for the Exec, TryExec and Icon values, which all point into the installed folder.
    const QString d = Destino();
    // The desktop copy and the menu copy have different file names and different Name values.
    const QString escritorio = entorno_.escritorio + "/Programa Morvalet.desktop";
    // The menu entry keeps the plain name that the MIME cache refers to.
    const QString menu = entorno_.aplicaciones + "/morvalet.desktop";
    // The quotes come from CitarExec because of the space, and %f passes the opened file; for
    // example the line reads Exec="…/Archivos de programa/Morvalet/Morvalet" %f.
    const QString exec = "Exec=\"" + d + "Morvalet\" %f\n";
    // Each pair is an entry's path and the Name it must carry.
    for (const auto& [ruta, nombre] : {std::pair{escritorio, QStringLiteral("Programa Morvalet")},
                                       std::pair{menu, QStringLiteral("Morvalet")}}) {
        // The file is read as UTF-8 so that accented names compare correctly.
        const QString entrada = QString::fromUtf8(LeerBytes(ruta));
        // The group header must be the very first line.
        EXPECT_TRUE(entrada.startsWith("[Desktop Entry]\n")) << ruta.toStdString();
        // Matched with the newlines around it so that a longer Name would not also pass.
        EXPECT_TRUE(entrada.contains("\nName=" + nombre + "\n"));
        // The Exec line is the only line checked with its quotes.
        EXPECT_TRUE(entrada.contains(exec)) << entrada.toStdString();
        // TryExec is unquoted; it names the same program as Exec.
        EXPECT_TRUE(entrada.contains("\nTryExec=" + d + "Morvalet\n"));
        // The icon is the PNG inside the program folder, by full path.
        EXPECT_TRUE(entrada.contains("\nIcon=" + d + "morvalet.png\n"));
        // The entries are marked executable.
        EXPECT_TRUE(QFileInfo(ruta).permissions() & QFileDevice::ExeOwner);
        // An empty result means the validator is not installed.
        const QString validador = QStandardPaths::findExecutable("desktop-file-validate");
        // Without the tool only the checks above apply to this entry.
        if (validador.isEmpty()) continue;  // desktop-file-utils is not installed
        // The validator's warnings and errors are read through one merged channel.
        QProcess p;
        // Without merging, warnings written to the error stream would escape the empty-output
        // check.
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The entry's path is the validator's only argument.
        p.start(validador, {ruta});
        // Waits up to 20 seconds; a validator that hangs fails the test instead of blocking it.
        ASSERT_TRUE(p.waitForFinished(20000));
        // gtest evaluates the streamed message only on failure, so on success the output is still
        // unread when the next line checks it.
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
        // Any output at all, a warning included, fails the entry even when the exit code is 0.
        EXPECT_EQ(p.readAll().trimmed(), "") << ruta.toStdString();
    }
}

// The desktop tools are looked up only in the herramientas folders; pointing them at an empty
// folder makes every lookup fail.
TEST_F(Instalar, WithoutTheDesktopToolsItLogsItAndGoesOn) {
    // The folder exists but holds nothing.
    const QString vacia = raiz_ + "/sin-herramientas";
    // It must exist so that only the absence of the tools is tested.
    QDir().mkpath(vacia);
    // Replaces the whole list of folders to search.
    entorno_.herramientas = {vacia};
    // Built after the environment is changed, so the new herramientas list is the one it receives.
    Instalacion& inst = Nueva();
    // The default destination is accepted as typed.
    dialogos_.respuestasTexto.push_back(Destino());
    // A missing tool does not stop the installation: it still ends as Hecha.
    ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);
    // The missing tools show up only in the log.
    const QStringList lineas = LineasRegistro(Destino() + "Instalac_MV.log");
    // The MIME package is still copied into the data folder.
    const QString paquete = entorno_.datos + "/mime/packages/morvalet.xml";
    // The copy line appears even though registration is impossible.
    EXPECT_TRUE(lineas.contains(textos::CopiadoArchivo + paquete));
    // The reason names the missing tool in brackets.
    EXPECT_TRUE(lineas.contains(textos::NoRegistrado + paquete + " [falta update-mime-database]"));
    // The menu entry gets the same treatment, with its own tool named.
    EXPECT_TRUE(lineas.contains(textos::NoRegistrado + entorno_.aplicaciones +
                                "/morvalet.desktop [falta update-desktop-database]"));
    // The ending message differs from the one used when registration worked.
    EXPECT_EQ(Mensajes().last(), textos::FinSegundaFaseEnPrograma);
}

// Any depth is made; a folder that exists is taken as it is, and only the levels that were
// made are logged.
TEST_F(Instalar, AFolderOfAnyDepthIsMadeAndOnlyTheNewLevelsAreLogged) {
    // Five levels below raiz_, of which only the last two will be new.
    const QString hondo = raiz_ + "/home/usuarios/ana/Archivos de programa/Morvalet/";
    // Makes the first three levels beforehand, so they must not be logged.
    QDir().mkpath(raiz_ + "/home/usuarios/ana");
    // A fresh installer whose only answer is the deep folder.
    Instalacion& inst = Nueva();
    // The folder is given with its final slash.
    dialogos_.respuestasTexto.push_back(hondo);
    // The installation ends as Hecha.
    ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);
    // Both phases end normally, with the ending used when no libraries are handled.
    EXPECT_EQ(Mensajes(), QStringList({textos::FinPrimeraFase, textos::FinSegundaFaseEnPrograma}));
    // The log sits in the deep folder.
    QStringList lineas = LineasRegistro(hondo + "Instalac_MV.log");
    // Exactly two "Creado directorio" lines follow the header: the levels from "Archivos de
    // programa" down to Morvalet.
    EXPECT_EQ(lineas.mid(3, 2),
              Creadas(raiz_ + "/home/usuarios/ana", {"Archivos de programa", "Morvalet"}));
    // Again over the same folder: nothing is created, the log goes on after a new header.
    Instalacion& otra = Nueva();
    // The same folder is given again.
    dialogos_.respuestasTexto.push_back(hondo);
    // The second installation also ends as Hecha.
    ASSERT_EQ(otra.InstalarPrograma(), Resultado::Hecha);
    // The log is read again, now holding both runs.
    lineas = LineasRegistro(hondo + "Instalac_MV.log");
    // Each header holds two 36-dash lines, so two runs give 4.
    EXPECT_EQ(lineas.count(QString(36, '-')), 4);
    // The last dash line closes the second header, so the next line is the second run's first
    // action.
    const qsizetype segunda = lineas.lastIndexOf(QString(36, '-'));
    // That first action is a copy: the Ayuda folders already exist and are not created again.
    EXPECT_EQ(lineas[segunda + 1], textos::CopiadoArchivo + hondo + "Ayuda/Imagenes/a.png");
    // No folder inside hondo is logged as created in the second run.
    EXPECT_FALSE(lineas.mid(segunda).join('\n').contains(textos::CreadoDirectorio + hondo));
}

// A plain file in the middle of the path makes every level below it impossible to create.
TEST_F(Instalar, ALevelThatCannotBeCreatedGivesTheSameMessage) {
    // The file stands where a folder level is expected.
    EscribirBytes(raiz_ + "/archivo", "no es una carpeta");
    // Only message answers are queued; CrearCarpeta asks no question.
    Instalacion& inst = Nueva();
    // The first failure is answered with Cancelar.
    dialogos_.respuestasMensaje.push_back(Respuesta::Cancelar);
    // Cancelar turns the failure into a false result.
    EXPECT_FALSE(inst.CrearCarpeta(raiz_ + "/archivo/Morvalet/"));
    // The message is the same as for too deep a folder, whatever the cause.
    EXPECT_EQ(Mensajes(), QStringList({textos::DemasiadasCarpetas}));
    // Without a destination question, the error is the first dialog call.
    EXPECT_EQ(dialogos_.llamadas[0].titulo, textos::TituloError);
    // OK goes on as if the folder existed.
    dialogos_.respuestasMensaje.push_back(Respuesta::Aceptar);
    // With Aceptar, the failure is passed over.
    EXPECT_TRUE(inst.CrearCarpeta(raiz_ + "/archivo/Morvalet/"));
    // A seven-level path is created in full without any dialog.
    EXPECT_TRUE(inst.CrearCarpeta(raiz_ + "/1/2/3/4/5/6/7/"));
    // The deepest level exists as a folder.
    EXPECT_TRUE(QFileInfo(raiz_ + "/1/2/3/4/5/6/7").isDir());
}

// A folder the user may not write is told as such, not as a depth problem; checked in a
// child process with the rights of "nobody" when the tests run as root.
TEST_F(Instalar, AFolderThatCannotBeWrittenIsToldAsSuch) {
    // A folder without write rights, with one existing unwritable child.
    const QString cerrada = raiz_ + "/cerrada";
    // Both folders are made before the rights are taken away.
    QDir().mkpath(cerrada + "/existente");
    // Read and search rights for everyone and write for no one.
    const auto lectura = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                         QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // Others need search rights on raiz_ to reach cerrada from the child process that runs as
    // "nobody".
    QFile::setPermissions(raiz_, lectura | QFileDevice::WriteOwner);
    // The existing child becomes unwritable.
    QFile::setPermissions(cerrada + "/existente", lectura);
    // cerrada itself becomes unwritable, so no new level can be made in it.
    QFile::setPermissions(cerrada, lectura);
    // A folder to create and the folder the message must name.
    struct Caso {
        // carpeta is passed to CrearCarpeta; nombrada is the one that appears in the expected
        // message.
        QString carpeta, nombrada;
    };
    // A new path is reported at its deepest existing level (cerrada/), while an existing
    // unwritable folder is reported as itself.
    const Caso casos[] = {{cerrada + "/nueva/Morvalet/", cerrada + "/"},
                          {cerrada + "/existente/", cerrada + "/existente/"}};
    // Each case runs in its own child process.
    for (const Caso& c : casos) {
        // The trace names the folder being tried.
        SCOPED_TRACE(c.carpeta.toStdString());
        // The child gets a copy of the fixture, so the rights drop below cannot affect the parent.
        const pid_t hijo = ::fork();
        // Only the child runs this block.
        if (hijo == 0) {
            // Root ignores permission bits, so root becomes 65534 first; setgid must come before
            // setuid, which would take away the right to change the group. Exit 3 means the drop
            // failed.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
            // The child's copy still holds the parent's dialog calls; clearing it makes Mensajes
            // show only this attempt.
            dialogos_.llamadas.clear();
            // A fresh installer inside the child.
            Instalacion& inst = Nueva();
            // Must fail, not create.
            const bool hecha = inst.CrearCarpeta(c.carpeta);
            // The message names the unwritable folder.
            const QStringList esperados = {textos::NoSePuedeEscribir + c.nombrada +
                                           textos::NoSePuedeEscribirFin};
            ::_exit(hecha ? 1 : Mensajes() == esperados ? 0 : 2);
        }
        // Starts as -1 so that a failed wait cannot pass as a clean exit.
        int estado = -1;
        ::waitpid(hijo, &estado, 0);
        // A crash or a signal fails here.
        EXPECT_TRUE(WIFEXITED(estado));
        // Only code 0 passes.
        EXPECT_EQ(WEXITSTATUS(estado), 0);
    }
    // Checked in the parent: nothing was made under cerrada.
    EXPECT_FALSE(QFileInfo::exists(cerrada + "/nueva"));
    // Gives the owner write rights back; without them, the entries in these folders could not be
    // removed when the tests do not run as root.
    QFile::setPermissions(cerrada, lectura | QFileDevice::WriteOwner);
    // The same for the existing child.
    QFile::setPermissions(cerrada + "/existente", lectura | QFileDevice::WriteOwner);
}

// An installation for every user (root) goes to /opt/Morvalet/ by default and refuses a
// folder that the other users cannot reach, such as root's own home.
TEST_F(Instalar, AnInstallationForEveryUserRefusesAFolderOthersCannotRead) {
    // For all users: the defaults and the readability check change.
    entorno_.paraTodos = true;
    // Built after paraTodos is set.
    Instalacion& inst = Nueva();
    // The default is fixed, not under the home folder.
    EXPECT_EQ(inst.DestinoPredeterminadoPrograma(), "/opt/Morvalet/");
    // The texts go below the program folder by default.
    EXPECT_EQ(inst.DestinoPredeterminadoTextos(), "/opt/Morvalet/Textos/");
    // A folder only its owner can enter.
    const QString privada = raiz_ + "/privada";
    // Made before its rights are narrowed.
    QDir().mkpath(privada);
    // Owner-only rights, so other users cannot reach anything inside.
    QFile::setPermissions(privada,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // raiz_ itself is open to others, so privada alone is what blocks them.
    QFile::setPermissions(raiz_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner | QFileDevice::ExeOther |
                                     QFileDevice::ReadOther);
    // No final slash; the message shows the prepared path with one.
    dialogos_.respuestasTexto.push_back(privada + "/Morvalet");
    // Vuelta sends the user back to the window to choose again.
    EXPECT_EQ(inst.InstalarPrograma(), Resultado::Vuelta);
    // The message names the refused folder.
    EXPECT_EQ(Mensajes(), QStringList({textos::DestinoNoLegible + privada + "/Morvalet/" +
                                       textos::DestinoNoLegibleFin}));
    // The refusal happens before anything is created.
    EXPECT_FALSE(QFileInfo::exists(privada + "/Morvalet"));
    // A folder everyone can read is taken.
    const QString abierta = raiz_ + "/opt/Morvalet/";
    // Only the second attempt's messages are counted.
    dialogos_.llamadas.clear();
    // The answer for the second attempt.
    dialogos_.respuestasTexto.push_back(abierta);
    // A new installer, because the old one already used its answer.
    EXPECT_EQ(Nueva().InstalarPrograma(), Resultado::Hecha);
    // The program was installed there.
    EXPECT_TRUE(QFileInfo(abierta + "Morvalet").isFile());
}

// A copy error answered with Cancelar ends the installation and closes the log.
TEST_F(Instalar, ACopyErrorWithCancelClosesTheLogAndNamesIt) {
    // A folder where the copy of "Indexar" should go: that file cannot be written.
    QDir().mkpath(Destino() + "Indexar");
    // A fresh installer with the destination and the error answer queued.
    Instalacion& inst = Nueva();
    // The destination is the default one.
    dialogos_.respuestasTexto.push_back(Destino());
    // Cancelar answers the copy error.
    dialogos_.respuestasMensaje.push_back(Respuesta::Cancelar);
    // Terminada rather than Vuelta: the installation does not return to the window.
    EXPECT_EQ(inst.InstalarPrograma(), Resultado::Terminada);

    // The log path also appears in the exit message.
    const QString log = Destino() + "Instalac_MV.log";
    // The message and the log name the target that failed and the reason.
    const QString motivo = QStringLiteral("hay una carpeta con ese nombre");
    // Two messages: the error, naming source, target and reason, and then the exit message naming
    // the log.
    EXPECT_EQ(Mensajes(),
              QStringList({textos::ErrorCopia + programa_ + "Indexar" + textos::ErrorCopiaDestino +
                               Destino() + "Indexar: " + motivo + textos::ErrorCopiaFin,
                           textos::Salida + log}));
    // The dialog calls also hold the destination question first, so the error dialog is index 1.
    EXPECT_EQ(dialogos_.llamadas[1].titulo, textos::TituloErrorCopia);
    // The error dialog uses the error icon.
    EXPECT_EQ(dialogos_.llamadas[1].mensaje.icono, morva::plataforma::Icono::Error);
    // The log is closed after the cancellation.
    EXPECT_FALSE(inst.RegistroAbierto());
    // The log is read back after closing.
    const QStringList lineas = LineasRegistro(log);
    // There are at least the three closing lines.
    ASSERT_GE(lineas.size(), 3);
    // The last copy before the failure is Ayuda/indice.html, the name just before Indexar in the
    // copy order; the cancellation is logged after the error.
    EXPECT_EQ(lineas.mid(lineas.size() - 3),
              QStringList({textos::CopiadoArchivo + Destino() + "Ayuda/indice.html",
                           textos::ErrorAlCopiar + Destino() + "Indexar [" + motivo + "]",
                           textos::Cancelado}));
    // Copying stops at the failure, so Morvalet, which sorts after Indexar, is never copied.
    EXPECT_FALSE(QFileInfo::exists(Destino() + "Morvalet"));
}

// The same failure answered with Aceptar: the error is logged and the copying goes on.
TEST_F(Instalar, ACopyErrorWithOkGoesOnWithoutLoggingTheCopy) {
    // The same obstacle: a folder in the place of Indexar.
    QDir().mkpath(Destino() + "Indexar");
    // A fresh installer with the destination and the error answer queued.
    Instalacion& inst = Nueva();
    // The default destination.
    dialogos_.respuestasTexto.push_back(Destino());
    // Aceptar answers the copy error.
    dialogos_.respuestasMensaje.push_back(Respuesta::Aceptar);
    // The installation still ends as Hecha.
    EXPECT_EQ(inst.InstalarPrograma(), Resultado::Hecha);
    // Only the log shows the failure.
    const QStringList lineas = LineasRegistro(Destino() + "Instalac_MV.log");
    // The error line gives the reason in brackets.
    const qsizetype error = lineas.indexOf(textos::ErrorAlCopiar + Destino() +
                                           "Indexar [hay una carpeta con ese nombre]");
    // Greater than 0, because the header comes first; -1 would mean the line is missing.
    ASSERT_GT(error, 0);
    // The next name in order, MorvaPal.mdb, is copied right after the error.
    EXPECT_EQ(lineas[error + 1], textos::CopiadoArchivo + Destino() + "MorvaPal.mdb");
    // The failed copy is not logged as a copy.
    EXPECT_FALSE(lineas.contains(textos::CopiadoArchivo + Destino() + "Indexar"));
    // Files after the failure were installed.
    EXPECT_TRUE(QFileInfo::exists(Destino() + "Morvalet"));
}

// A library whose system copy cannot be written stays in the program folder.
TEST_F(Instalar, ALibraryThatCannotBeCopiedStaysInTheProgramFolder) {
    // The distribution's copy of the library.
    EscribirBytes(programa_ + "libnueva.so.1", "nueva");
    // A folder under the library's name in the system folder, older than the library.
    QDir().mkpath(entorno_.sistema + "/libnueva.so.1");
    // Dated two days back, so the comparison finds the system's copy older and tries to copy.
    std::filesystem::last_write_time(
        (entorno_.sistema + "/libnueva.so.1").toStdString(),
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
    // The failure is answered with each of the two answers in turn.
    for (Respuesta respuesta : {Respuesta::Aceptar, Respuesta::Cancelar}) {
        // The trace names the answer being tried.
        SCOPED_TRACE(respuesta == Respuesta::Aceptar ? "Aceptar" : "Cancelar");
        // Each answer's messages are checked alone.
        dialogos_.llamadas.clear();
        // A fresh installer for each answer.
        Instalacion& inst = Nueva();
        // A single library, marked for registration.
        inst.EstablecerTablaBibliotecas({{"libnueva.so.1", true}});
        // Same destination both times; the log accumulates.
        dialogos_.respuestasTexto.push_back(Destino());
        // The first answer dismisses the end-of-first-phase message and the second answers the
        // library error.
        dialogos_.respuestasMensaje = {Respuesta::Aceptar, respuesta};  // "1ª fase", the error
        // The result depends on the answer to the error.
        const Resultado r = inst.InstalarPrograma();
        // The message names the copy in the program folder, not the distribution's.
        const QString origen = Destino() + "libnueva.so.1";
        // At least the first-phase message and the error.
        ASSERT_GE(Mensajes().size(), 2);
        // The error message names the program folder's copy.
        EXPECT_EQ(Mensajes()[1], textos::ErrorBiblioteca + origen + textos::ErrorBibliotecaFin);
        // The program folder's copy is still there.
        EXPECT_EQ(LeerBytes(origen), "nueva");
        // The log is shared by both runs.
        const QStringList lineas = LineasRegistro(Destino() + "Instalac_MV.log");
        // The same reason as for any copy onto a folder.
        const QString error = textos::ErrorAlCopiar + origen + " [hay una carpeta con ese nombre]";
        // With Aceptar, the error is the last action logged.
        if (respuesta == Respuesta::Aceptar) {
            // Hecha with Aceptar.
            EXPECT_EQ(r, Resultado::Hecha);
            // The error line closes the log.
            EXPECT_EQ(lineas.last(), error);
        } else {
            // Terminada with Cancelar.
            EXPECT_EQ(r, Resultado::Terminada);
            // The cancellation line follows the error.
            EXPECT_EQ(lineas.mid(lineas.size() - 2), QStringList({error, textos::Cancelado}));
        }
    }
    // No registration was attempted in either run, since no copy was made.
    EXPECT_EQ(LlamadasRegistro(0), QStringList());
}

// The table's own entry, libmorva.so.1, against the system folder: copied when the system's
// copy is missing or older, else left alone ("No copiado" with both dates); registered only
// when copied and the machine registers libraries (root). Without registration the loader
// would not look in DirectorioSistema, so the program folder keeps its copy.
TEST_F(Instalar, TheProgramsOwnLibraryIsCopiedOrSkippedByDate) {
    // The program's real table, not a test table.
    const std::vector<morva::instalar::Biblioteca>& tabla = morva::instalar::TablaBibliotecas();
    // It holds exactly one entry.
    ASSERT_EQ(tabla.size(), size_t(1));
    // The program's own library.
    EXPECT_EQ(tabla[0].archivo, "libmorva.so.1");
    // It is marked for registration.
    EXPECT_TRUE(tabla[0].registrar);
    // lib is the file name; s carries the trailing slash.
    const QString lib = tabla[0].archivo, s = entorno_.sistema + '/';
    // The distribution's copy, dated fecha_.
    EscribirBytes(programa_ + lib, "nueva");
    // Its date is what the system copy is compared against.
    FijarFecha(programa_ + lib, fecha_);
    // Saved so each case can switch between root and a plain user.
    const QStringList registro = entorno_.registro;

    // How the system copy stands against the distribution's, which is dated fecha_.
    enum class Sistema { Falta, Anterior, Igual, Posterior };
    // A case: a name for the trace, the state of the system copy, and whether registration is
    // available.
    struct Caso {
        // The name shown in the trace.
        const char* nombre;
        // The state of the system copy.
        Sistema sistema;
        // Whether the machine registers libraries.
        bool registra;
    };
    // For example, "user, a newer one": system dated fecha_ plus one day, so no copy; the log
    // shows "No copiado" with fecha_ and "Sobre" with fecha_ plus one day, then Conservado, since
    // there is no registration.
    const Caso casos[] = {
        {"root, none in the system", Sistema::Falta, true},
        {"root, an equally old one", Sistema::Igual, true},
        {"user, an older one", Sistema::Anterior, false},
        {"user, a newer one", Sistema::Posterior, false},
    };
    // Numbers the destinations.
    int n = 0;
    // Each case starts from a clean system folder.
    for (const Caso& c : casos) {
        // The trace names the case.
        SCOPED_TRACE(c.nombre);
        // Each case gets its own destination, so its log holds only its own lines.
        const QString d = raiz_ + "/caso" + QString::number(++n) + "/Morvalet/";
        // Starts each case with no system copy.
        QFile::remove(s + lib);
        // Clears the record of registration calls left by the previous case.
        QFile::remove(registroLlamadas_);
        // Equal to the distribution's date unless changed below.
        QDateTime fechaSistema = fecha_;
        // One day older.
        if (c.sistema == Sistema::Anterior) fechaSistema = fecha_.addDays(-1);
        // One day newer.
        if (c.sistema == Sistema::Posterior) fechaSistema = fecha_.addDays(1);
        // Except in the Falta case, a system copy with the chosen date.
        if (c.sistema != Sistema::Falta) {
            // Different bytes, so the final content shows whether a copy was made.
            EscribirBytes(s + lib, "sistema");
            // The date decides the copy.
            FijarFecha(s + lib, fechaSistema);
        }
        // An empty command means no registration, as for a plain user.
        entorno_.registro = c.registra ? registro : QStringList();
        // A fresh installer for the case.
        Instalacion& inst = Nueva();
        // Replaces the empty table.
        inst.EstablecerTablaBibliotecas(tabla);
        // The case's own folder.
        dialogos_.respuestasTexto.push_back(d);
        // Every case ends as Hecha.
        ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);

        // Only a missing or strictly older system copy is replaced; Igual is skipped.
        const bool copia = c.sistema == Sistema::Falta || c.sistema == Sistema::Anterior;
        // Builds the expected end of the log.
        QStringList esperado;
        // A copy is logged as a single line.
        if (copia) {
            // The copy goes to the system folder.
            esperado << textos::CopiadoArchivo + s + lib;
        } else {
            // The skipped copy is logged with both dates.
            esperado << textos::NoCopiado + d + lib + " [" + Registro::FechaHora(fecha_) + "]"
                     << textos::Sobre + s + lib + " [" + Registro::FechaHora(fechaSistema) + "]";
        }
        // Registration follows only a copy.
        if (copia && c.registra) esperado << textos::Registrado + s + lib;
        // Whether the program folder keeps its copy depends only on registration: root with an
        // equally old copy still removes it.
        esperado << (c.registra
                         ? textos::Borrado + d + lib
                         : textos::Conservado + d + lib + " [" + textos::MotivoConservado + "]");
        // The case's own log.
        const QStringList lineas = LineasRegistro(d + "Instalac_MV.log");
        // There are at least the expected lines.
        ASSERT_GE(lineas.size(), esperado.size());
        // The expected lines close the log.
        EXPECT_EQ(lineas.mid(lineas.size() - esperado.size()), esperado);
        // The system copy's bytes show whether it was replaced.
        EXPECT_EQ(LeerBytes(s + lib), copia ? "nueva" : "sistema");
        // The program folder keeps its copy exactly when there is no registration.
        EXPECT_EQ(QFileInfo::exists(d + lib), !c.registra);
        // One registration call exactly when copied as root, none otherwise.
        EXPECT_EQ(LlamadasRegistro(copia && c.registra ? 1 : 0).size(),
                  qsizetype(copia && c.registra ? 1 : 0));
    }
}

// Without registration (a plain user) the loader does not search DirectorioSistema: the
// library is copied there as usual but stays in the program folder too, where the programs
// load it through their run path; it leaves only when DirectorioSistema is the program
// folder's "../lib", which that run path also names.
TEST_F(Instalar, WithoutRegistrationALibraryLeavesTheProgramFolderOnlyWhereItsRunPathReachesIt) {
    // A case: the destination, the system folder, and whether the library should leave the program
    // folder.
    struct Caso {
        // The name shown in the trace.
        const char* nombre;
        // The program folder and the library folder.
        QString destino, sistema;
        // Whether the program folder's copy is removed.
        bool retirada;
    };
    // Only the second case has its system folder at the destination's "../lib".
    const Caso casos[] = {
        {"~/.local/lib", raiz_ + "/Archivos de programa/Morvalet/", raiz_ + "/una/.local/lib",
         false},
        {"the lib/ beside bin/", raiz_ + "/otra/.local/bin/", raiz_ + "/otra/.local/lib/", true},
    };
    // No registration, as for a plain user.
    entorno_.registro.clear();
    // The distribution's copy of the library.
    EscribirBytes(programa_ + "libnueva.so.1", "nueva");
    // Each case has its own destination and system folder.
    for (const Caso& c : casos) {
        // The trace names the case.
        SCOPED_TRACE(c.nombre);
        // cleanPath drops the trailing slash ("…/.local/lib/" becomes "…/.local/lib"), so s adds
        // exactly one.
        entorno_.sistema = QDir::cleanPath(c.sistema);
        // d already ends with a slash.
        const QString s = entorno_.sistema + '/', d = c.destino;
        // Built after the system folder is set.
        Instalacion& inst = Nueva();
        // A single library marked for registration, which is unavailable here.
        inst.EstablecerTablaBibliotecas({{"libnueva.so.1", true}});
        // The case's destination.
        dialogos_.respuestasTexto.push_back(d);
        // Both cases end as Hecha.
        ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);
        // The installer itself reports whether the system folder reaches the programs.
        EXPECT_EQ(inst.SistemaSirveALosProgramas(), c.retirada);
        // The case's own log.
        const QStringList lineas = LineasRegistro(d + "Instalac_MV.log");
        // The copy is logged either way; only the second line differs.
        EXPECT_EQ(lineas.mid(lineas.size() - 2),
                  QStringList({textos::CopiadoArchivo + s + "libnueva.so.1",
                               c.retirada ? textos::Borrado + d + "libnueva.so.1"
                                          : textos::Conservado + d + "libnueva.so.1 [" +
                                                textos::MotivoConservado + "]"}));
        // The copy to the system folder is made in both cases.
        EXPECT_EQ(LeerBytes(s + "libnueva.so.1"), "nueva");
        // The program folder keeps its copy unless it was removed.
        EXPECT_EQ(QFileInfo::exists(d + "libnueva.so.1"), !c.retirada);
    }
    // No registration call in either case.
    EXPECT_EQ(LlamadasRegistro(0), QStringList());
}

// A registration that cannot start, or that fails, is told with its real error number; the
// program folder keeps its copy of the library, so the programs still start.
TEST_F(Instalar, AFailedRegistrationKeepsTheProgramFoldersCopyAndGivesTheRealErrorNumber) {
    // The distribution's copy of the library.
    EscribirBytes(programa_ + "libnueva.so.1", "nueva");
    // A script that always exits with status 7.
    const QString falla = raiz_ + "/falla.sh";
    // Made executable, so the failure comes from its status and not from starting it.
    EscribirBytes(falla, "#!/bin/sh\nexit 7\n",
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A registration command and the text expected after "Error nº: ".
    struct Caso {
        // The registration command run for the case.
        QString programa;
        // The error number and its reason.
        QString numeroYMotivo;  // after "Error nº: "
    };
    // A missing program gives 2 with the file-not-found reason; the script gives its own status 7.
    const Caso casos[] = {
        {raiz_ + "/no-existe",
         "2\r\n= no existe el archivo o su carpeta (" + raiz_ + "/no-existe)"},
        {falla, "7\r\n= " + falla + " ha terminado con el estado 7"},
    };
    // Numbers the destinations.
    int n = 0;
    // Each case makes a fresh installation.
    for (const Caso& c : casos) {
        // The trace names the command.
        SCOPED_TRACE(c.programa.toStdString());
        // Only this case's messages are counted.
        dialogos_.llamadas.clear();
        // The command is only the program, with no arguments.
        entorno_.registro = {c.programa};
        // Removing the system copy forces a copy, so registration is tried.
        QFile::remove(entorno_.sistema + "/libnueva.so.1");
        // Each case gets its own folder.
        const QString d = raiz_ + "/caso" + QString::number(++n) + "/Morvalet/";
        // A fresh installer for the case.
        Instalacion& inst = Nueva();
        // A single marked library.
        inst.EstablecerTablaBibliotecas({{"libnueva.so.1", true}});
        // The case's destination.
        dialogos_.respuestasTexto.push_back(d);
        // The first answer dismisses the first-phase message and the second answers the
        // registration error.
        dialogos_.respuestasMensaje = {Respuesta::Aceptar, Respuesta::Aceptar};  // "1ª fase", error
        // The failed registration does not stop the installation.
        EXPECT_EQ(inst.InstalarPrograma(), Resultado::Hecha);
        // The messages name the program folder's copy.
        const QString origen = d + "libnueva.so.1";
        // The first phase, the error, and the ending.
        ASSERT_EQ(Mensajes().size(), 3);
        // The number and reason come from the real failure.
        EXPECT_EQ(Mensajes()[1], textos::ErrorRegistro + origen + "\r\n\r\n" +
                                     textos::ErrorRegistroNumero + c.numeroYMotivo +
                                     textos::ErrorRegistroFin);
        // Copied, not registered: the message says no more than that.
        EXPECT_EQ(Mensajes()[2], textos::FinSegundaFaseCopiadas);
        // The program folder's copy is untouched.
        EXPECT_EQ(LeerBytes(origen), "nueva");
        // The case's own log.
        const QStringList lineas = LineasRegistro(d + "Instalac_MV.log");
        // In the log the message's "\r\n=" becomes " =", so the error stays on one line.
        EXPECT_EQ(
            lineas.mid(lineas.size() - 3),
            QStringList({textos::CopiadoArchivo + entorno_.sistema + "/libnueva.so.1",
                         textos::ErrorAlRegistrar + origen + " [" + textos::ErrorRegistroNumero +
                             QString(c.numeroYMotivo).replace("\r\n=", " =") + "]",
                         textos::Conservado + origen + " [" + textos::MotivoConservado + "]"}));
    }
}

// Without the program file the installation cannot go on.
TEST_F(Instalar, WithoutTheProgramInTheDistributionItEndsWithoutAsking) {
    // Removes the program from the distribution.
    QFile::remove(programa_ + "Morvalet");
    // A fresh installer with no answers queued.
    Instalacion& inst = Nueva();
    // Ends at once with Terminada.
    EXPECT_EQ(inst.InstalarPrograma(), Resultado::Terminada);
    // The only message is the one about the missing program.
    EXPECT_EQ(Mensajes(), QStringList({textos::FaltaPrograma}));
    // The destination is never asked for.
    EXPECT_EQ(dialogos_.llamadas.size(), 1u);
    // Nothing is created.
    EXPECT_FALSE(QFileInfo::exists(raiz_ + "/Archivos de programa"));
}

// Only the texts are installed, so their log goes to the texts folder.
TEST_F(Instalar, TextsAloneWriteTheirLogInTheTextsFolder) {
    // A fresh installer.
    Instalacion& inst = Nueva();
    // The default texts folder.
    const QString t = raiz_ + "/Archivos de programa/Morvalet/Textos/";
    // It sits below the default program folder.
    EXPECT_EQ(inst.DestinoPredeterminadoTextos(), t);
    // The default is accepted.
    dialogos_.respuestasTexto.push_back(t);
    // A text older than the distribution's is replaced without asking.
    EscribirBytes(t + "Huerta.txt", "antiguo");
    // Older than the distribution's, so it is replaced.
    FijarFecha(t + "Huerta.txt", fecha_);
    // The texts installation ends as Hecha.
    ASSERT_EQ(inst.InstalarTextos(), Resultado::Hecha);
    // One message: the end of the texts.
    EXPECT_EQ(Mensajes(), QStringList({textos::FinTextos}));
    // The distribution's content replaced the old text.
    EXPECT_EQ(LeerBytes(t + "Huerta.txt"), "#L Huerta");
    // The subfolder's text was copied.
    EXPECT_EQ(LeerBytes(t + "Cartas/Carta1.txt"), "#L Cartas");
    // The log sits in the texts folder.
    const QStringList lineas = LineasRegistro(t + "Instalac_MV.log");
    // The header is checked as for the program.
    ComprobarCabecera(lineas);
    // t itself is not logged as created, since writing Huerta.txt above already made it; the
    // subfolder comes first, then the files by name.
    EXPECT_EQ(lineas.mid(3), QStringList({textos::CreadoDirectorio + t + "Cartas/",
                                          textos::CopiadoArchivo + t + "Cartas/Carta1.txt",
                                          textos::CopiadoArchivo + t + "Huerta.mvi",
                                          textos::CopiadoArchivo + t + "Huerta.txt"}));
    // The log is named on exit.
    inst.Salir();
    // Salir shows the exit message with the log path.
    EXPECT_EQ(Mensajes().last(), textos::Salida + t + "Instalac_MV.log");
}

// Installing over an earlier installation: a text of the target that is newer than the
// distribution's (the user edited it) is kept and logged as kept; a newer program file is
// replaced, and that is logged.
TEST_F(Instalar, NewerTextsOfTheTargetAreKeptAndNewerProgramFilesReplacedAndLogged) {
    // A texts folder that already exists.
    const QString t = raiz_ + "/Textos/";
    // A text the user has changed.
    EscribirBytes(t + "Huerta.txt", "editado por el usuario");
    // One minute ahead, so it is newer than any distribution file dated fecha_.
    const QDateTime editado = QDateTime::currentDateTime().addSecs(60);
    // Dated after the distribution's.
    FijarFecha(t + "Huerta.txt", editado);
    for (const char* f : {"Huerta.txt", "Huerta.mvi", "Cartas/Carta1.txt"})
        FijarFecha(dist_ + "Textos/" + f, fecha_);
    // A fresh installer.
    Instalacion& inst = Nueva();
    // The texts folder.
    dialogos_.respuestasTexto.push_back(t);
    // The texts installation ends as Hecha.
    ASSERT_EQ(inst.InstalarTextos(), Resultado::Hecha);
    // The newer text is kept.
    EXPECT_EQ(LeerBytes(t + "Huerta.txt"), "editado por el usuario");
    // The .mvi file, absent from the target, is copied.
    EXPECT_EQ(LeerBytes(t + "Huerta.mvi"), "Cuaderno de la huerta\r\nTrue\r\n");
    // The count of kept texts, here "1", sits between the two parts of the message.
    EXPECT_EQ(Mensajes(), QStringList({textos::FinTextos + "\r\n\r\n" + textos::TextosConservados1 +
                                       "1" + textos::TextosConservados2}));
    // The log of the texts folder.
    const QStringList lineas = LineasRegistro(t + "Instalac_MV.log");
    // The skipped text is logged with the distribution's date, then with the kept file's date.
    EXPECT_EQ(
        lineas.mid(lineas.size() - 3),
        QStringList(
            {textos::CopiadoArchivo + t + "Huerta.mvi",
             textos::NoCopiado + dist_ + "Textos/Huerta.txt [" + Registro::FechaHora(fecha_) + "]",
             textos::Sobre + t + "Huerta.txt [" + Registro::FechaHora(editado) + "]"}));

    // A program file of the target newer than the distribution's is replaced all the same.
    const QString d = Destino();
    // A different program file in the destination.
    EscribirBytes(d + "Morvalet", "otro visor");
    // The distribution's program is dated fecha_.
    FijarFecha(programa_ + "Morvalet", fecha_);
    // The target's file is newer.
    FijarFecha(d + "Morvalet", editado);
    // Same installer, now for the program.
    dialogos_.respuestasTexto.push_back(d);
    // The program installation ends as Hecha.
    ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);
    // Replaced despite being newer.
    EXPECT_EQ(LeerBytes(d + "Morvalet"), "visor");
    // The program folder's log.
    const QStringList programa = LineasRegistro(d + "Instalac_MV.log");
    // Finds the program's copy line.
    const qsizetype i = programa.indexOf(textos::CopiadoArchivo + d + "Morvalet");
    // Greater than 0, so a line before it exists.
    ASSERT_GT(i, 0);
    // The "Reemplazado" line, with the replaced file's date, comes just before the copy line.
    EXPECT_EQ(programa[i - 1],
              textos::Reemplazado + d + "Morvalet [" + Registro::FechaHora(editado) + "]");
}

// The commands get links in the commands folder; a file of someone else's under a
// command's name is left alone, and said so.
TEST_F(Instalar, TheCommandsAreLinkedWithoutTakingAnotherFilesPlace) {
    // The commands folder, under raiz_.
    entorno_.ordenes = raiz_ + "/casa/.local/bin";
    // Another program's file already uses a command name.
    EscribirBytes(entorno_.ordenes + "/morvalet-indexar", "de otro programa");
    // A fresh installer.
    Instalacion& inst = Nueva();
    // The default destination.
    dialogos_.respuestasTexto.push_back(Destino());
    // The installation ends as Hecha.
    ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);
    // o carries the trailing slash.
    const QString o = entorno_.ordenes + '/', d = Destino();
    // The link points at the installed program.
    EXPECT_EQ(QFileInfo(o + "morvalet").symLinkTarget(), d + "Morvalet");
    // The other program's file is untouched.
    EXPECT_EQ(LeerBytes(o + "morvalet-indexar"), "de otro programa");
    // Only commands present in the distribution get links.
    EXPECT_FALSE(QFileInfo::exists(o + "morva-buscar"));  // not in this distribution
    // The program folder's log.
    const QStringList lineas = LineasRegistro(d + "Instalac_MV.log");
    // The created link is logged with its target.
    EXPECT_TRUE(lineas.contains(textos::CreadoEnlace + o + "morvalet -> " + d + "Morvalet"));
    // The name that was already taken is logged with the reason.
    EXPECT_TRUE(lineas.contains(textos::NoCreadoEnlace + o + "morvalet-indexar [" +
                                textos::MotivoEnlaceOcupado + "]"));
    // A later installation elsewhere moves the link to its own program.
    const QString otra = raiz_ + "/otra/Morvalet/";
    // The second installation's folder.
    dialogos_.respuestasTexto.push_back(otra);
    // A new installer for the second place.
    ASSERT_EQ(Nueva().InstalarPrograma(), Resultado::Hecha);
    // The existing link is replaced to point at the new program.
    EXPECT_EQ(QFileInfo(o + "morvalet").symLinkTarget(), otra + "Morvalet");
}

// Program and texts in one run share the program folder's log.
TEST_F(Instalar, ProgramAndTextsInOneRunWriteASingleLog) {
    // A fresh installer.
    Instalacion& inst = Nueva();
    // A destination other than the default.
    const QString otra = raiz_ + "/Programas/Morvalet/";
    // The program goes there.
    dialogos_.respuestasTexto.push_back(otra);
    // The program installation ends as Hecha.
    ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);
    // The texts go beside the program by default.
    EXPECT_EQ(inst.DestinoPredeterminadoTextos(), otra + "Textos/");
    // The default is accepted.
    dialogos_.respuestasTexto.push_back(otra + "Textos/");
    // The texts installation ends as Hecha.
    ASSERT_EQ(inst.InstalarTextos(), Resultado::Hecha);
    // Closes the run.
    inst.Salir();

    // The texts get no log of their own.
    EXPECT_FALSE(QFileInfo::exists(otra + "Textos/Instalac_MV.log"));
    // The single log.
    const QStringList lineas = LineasRegistro(otra + "Instalac_MV.log");
    // There is room for at least the three text copies.
    ASSERT_GE(lineas.size(), 4);
    // The text copies close the log.
    EXPECT_EQ(lineas.mid(lineas.size() - 3),
              QStringList({textos::CopiadoArchivo + otra + "Textos/Cartas/Carta1.txt",
                           textos::CopiadoArchivo + otra + "Textos/Huerta.mvi",
                           textos::CopiadoArchivo + otra + "Textos/Huerta.txt"}));
    // Two dash lines make one header, so the log was opened once.
    EXPECT_EQ(lineas.count(QString(36, '-')), 2);
    // The exit message names the single log.
    EXPECT_EQ(Mensajes().last(), textos::Salida + otra + "Instalac_MV.log");
}

// A distribution without texts.
TEST_F(Instalar, WithoutATextsFolderItSaysSoLogsItAndEnds) {
    // Removes the whole Textos folder.
    QDir(dist_ + "Textos").removeRecursively();
    // A fresh installer.
    Instalacion& inst = Nueva();
    // The texts destination.
    const QString t = raiz_ + "/Textos/";
    // The destination is accepted.
    dialogos_.respuestasTexto.push_back(t);
    // Terminada: there is nothing to install.
    EXPECT_EQ(inst.InstalarTextos(), Resultado::Terminada);
    // The message parts are joined with CRLF and a blank line.
    const QString mensaje = textos::SinListado1 + "\r\n" + textos::SinListado2 + "\r\n\r\n" +
                            textos::SinListado3 + "\r\n";
    // The error, then the exit message naming the log.
    EXPECT_EQ(Mensajes(), QStringList({mensaje, textos::Salida + t + "Instalac_MV.log"}));
    // The folder is made before the listing is found missing, and the log gets each message part
    // as its own line.
    EXPECT_EQ(LineasRegistro(t + "Instalac_MV.log").mid(3),
              QStringList({textos::CreadoDirectorio + t, textos::SinListado1, textos::SinListado2,
                           textos::SinListado3}));
}

// Exiting before any installation has no log to name.
TEST_F(Instalar, ExitingWithoutHavingInstalledAnythingSaysSo) {
    // No answers are queued.
    Nueva().Salir();
    // The only message says that no log was written.
    EXPECT_EQ(Mensajes(), QStringList({textos::SalidaSinRegistro}));
}

// Answers that cannot serve as a folder send the user back to the window.
TEST_F(Instalar, AnswersThatAreNotAUsableFolderReturnToTheWindow) {
    // An answer to the question and the messages it must produce.
    struct Caso {
        // std::nullopt stands for the Cancelar button of the question.
        std::optional<QString> respuesta;
        // Empty when no message should appear.
        QStringList mensajes;
    };
    // Cancelar and blanks return silently; a relative path and a folder inside the distribution
    // each give a message. The relative one ends with the default destination and ")".
    const Caso casos[] = {
        {std::nullopt, {}},
        {QStringLiteral("   "), {}},
        {QStringLiteral("Morvalet/"),
         {textos::DestinoRelativo + raiz_ + "/Archivos de programa/Morvalet/)"}},
        {programa_ + "copia", {textos::DestinoDentroDeOrigen}},
    };
    // Each answer goes to a fresh installer.
    for (const Caso& c : casos) {
        // The trace names the answer, or Cancelar.
        SCOPED_TRACE(c.respuesta.value_or("(Cancelar)").toStdString());
        // Only this answer's messages are counted.
        dialogos_.llamadas.clear();
        // A fresh installer.
        Instalacion& inst = Nueva();
        // The answer under test.
        dialogos_.respuestasTexto.push_back(c.respuesta);
        // Each answer gives Vuelta.
        EXPECT_EQ(inst.InstalarPrograma(), Resultado::Vuelta);
        // Only the messages listed for the case.
        EXPECT_EQ(Mensajes(), c.mensajes);
        // No log was opened for a refused answer.
        EXPECT_FALSE(inst.RegistroAbierto());
    }
    // The folder inside the distribution was not made.
    EXPECT_FALSE(QFileInfo::exists(programa_ + "copia"));
}

// The MORVAINSTAL_ variables take precedence over the folders the installer would find.
TEST(Entorno, TheVariablesOverrideWhatTheInstallerWouldFind) {
    // All five are unset afterwards, so later tests see the machine's defaults.
    const char* nombres[] = {"MORVAINSTAL_SISTEMA", "MORVAINSTAL_ESCRITORIO",
                             "MORVAINSTAL_APLICACIONES", "MORVAINSTAL_DATOS",
                             "MORVAINSTAL_REGISTRO"};
    // Given with a trailing slash, which is dropped.
    qputenv("MORVAINSTAL_SISTEMA", "/x/lib/");
    // Used as given.
    qputenv("MORVAINSTAL_ESCRITORIO", "/x/Escritorio");
    // Used as given.
    qputenv("MORVAINSTAL_APLICACIONES", "/x/apps");
    // Used as given.
    qputenv("MORVAINSTAL_DATOS", "/x/share");
    // The double space yields no empty argument: the value splits into three parts.
    qputenv("MORVAINSTAL_REGISTRO", "/sbin/ldconfig  -n /x/lib");
    // Reads the variables at the time of the call.
    auto e = morva::instalar::Entorno::DelSistema();
    // The trailing slash is gone.
    EXPECT_EQ(e.sistema, "/x/lib");
    // As given.
    EXPECT_EQ(e.escritorio, "/x/Escritorio");
    // As given.
    EXPECT_EQ(e.aplicaciones, "/x/apps");
    // As given.
    EXPECT_EQ(e.datos, "/x/share");
    // Split on whitespace.
    EXPECT_EQ(e.registro, QStringList({"/sbin/ldconfig", "-n", "/x/lib"}));
    // Set but empty: no registration, even as root.
    qputenv("MORVAINSTAL_REGISTRO", "");
    // No registration, even as root.
    EXPECT_TRUE(morva::instalar::Entorno::DelSistema().registro.isEmpty());
    // Unsets them for the checks below and for later tests.
    for (const char* n : nombres) qunsetenv(n);
    // Without them, the home's folders for a plain user, the system's for root.
    e = morva::instalar::Entorno::DelSistema();
    // root decides the defaults.
    const bool raiz = ::geteuid() == 0;
    // root uses the system folder; a plain user uses the home's .local/lib.
    EXPECT_EQ(e.sistema, raiz ? "/usr/local/lib" : QDir::homePath() + "/.local/lib");
    // For a plain user, the applications folder lies below the data folder.
    EXPECT_EQ(e.aplicaciones, raiz ? "/usr/local/share/applications" : e.datos + "/applications");
    // Only root registers.
    EXPECT_EQ(e.registro.isEmpty(), !raiz);
    // A desktop folder is always found.
    EXPECT_FALSE(e.escritorio.isEmpty());
}

// Each pair is an answer and the prepared destination, with "/home/u" as the home folder.
TEST(PrepararDestino, TrimsExpandsCleansAndEndsWithASlash) {
    // For example, "/a//b/../c" is cleaned to "/a/c" and then gets a final slash; blank answers
    // give "".
    const std::pair<QString, QString> casos[] = {
        {"  /a/b  ", "/a/b/"}, {"/a/b/", "/a/b/"},      {"~/Morvalet", "/home/u/Morvalet/"},
        {"~", "/home/u/"},     {"/a//b/../c", "/a/c/"}, {"", ""},
        {" \t ", ""},
    };
    // The home folder is passed in, so "~" expands without reading the environment.
    for (const auto& [respuesta, destino] : casos)
        EXPECT_EQ(Instalacion::PrepararDestino(respuesta, "/home/u"), destino)
            << respuesta.toStdString();
}

// Quotes only when needed.
TEST(CitarExec, QuotesOnlyWhenNeededAndEscapesAsTheEntryRequires) {
    using morva::instalar::CitarExec;
    // Nothing to quote, so it is returned unchanged.
    EXPECT_EQ(CitarExec("/opt/morvalet/Morvalet"), "/opt/morvalet/Morvalet");
    // A space needs quotes.
    EXPECT_EQ(CitarExec("/home/u/Archivos de programa/Morvalet"),
              "\"/home/u/Archivos de programa/Morvalet\"");
    // Inside quotes: \" \` \$ \\ ; then every backslash doubled for the file.
    EXPECT_EQ(CitarExec("/a$b/\"c\"/d\\e"), "\"/a\\\\$b/\\\\\"c\\\\\"/d\\\\\\\\e\"");
    // % is doubled even without quotes.
    EXPECT_EQ(CitarExec("/100%/M"), "/100%%/M");
}

}  // namespace

namespace {

// Every file and folder below raiz, as paths relative to it (folders with a final '/').
QStringList Contenido(const QString& raiz) {
    // Paths relative to raiz.
    QStringList l;
    // Hidden entries and System are included, so dot folders and broken links are listed too.
    QDirIterator it(raiz, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    // Walks every level below raiz.
    while (it.hasNext()) {
        // Advances the iterator.
        it.next();
        // The information of the current entry.
        const QFileInfo f = it.fileInfo();
        // The raiz prefix and its slash are cut; a link to a folder is listed without the slash.
        l << f.filePath().mid(raiz.size() + 1) + (f.isDir() && !f.isSymLink() ? "/" : "");
    }
    // Sorted, so the comparison does not depend on the order of the walk.
    l.sort();
    // Sorted, relative paths.
    return l;
}

// Install the program and the texts as a plain user (desktop tools, links and all), change
// a text, add one, then remove: the home is as it was, apart from what the removal says it
// kept (the changed and added texts, the log, and the folders that hold them).
TEST_F(Instalar, RemovingLeavesTheHomeAsItWasApartFromWhatItSaysItKept) {
    // The commands folder sits under raiz_, so its links show up in Contenido.
    entorno_.ordenes = raiz_ + "/.local/bin";
    // A plain user: no registration.
    entorno_.registro.clear();
    // The system folder is left empty for this run.
    entorno_.sistema.clear();
    // The distribution's files are older than the installation, as a built one's are.
    QDirIterator fuentes(dist_, QDir::Files, QDirIterator::Subdirectories);
    while (fuentes.hasNext()) FijarFecha(fuentes.next(), fecha_);
    // The snapshot is taken after the dates are fixed and before anything is installed.
    const QStringList antes = Contenido(raiz_);

    // A fresh installer.
    Instalacion& inst = Nueva();
    // The default destination.
    const QString d = Destino();
    // Answers in the order asked: the program folder, then the texts folder.
    dialogos_.respuestasTexto = {d, d + "Textos/"};
    // The program installation ends as Hecha.
    ASSERT_EQ(inst.InstalarPrograma(), Resultado::Hecha);
    // The texts installation ends as Hecha.
    ASSERT_EQ(inst.InstalarTextos(), Resultado::Hecha);
    // Closes the run.
    inst.Salir();
    // The command link was made.
    ASSERT_TRUE(QFileInfo(raiz_ + "/.local/bin/morvalet").isSymLink());
    // The MIME database was built, unless its tool is missing.
    ASSERT_TRUE(QFileInfo::exists(entorno_.datos + "/mime/mime.cache") ||
                QStandardPaths::findExecutable("update-mime-database").isEmpty());
    // A changed text, which the removal must keep.
    EscribirBytes(d + "Textos/Huerta.txt", "#L Huerta cambiada por el usuario");
    // An added text, which the removal must keep.
    EscribirBytes(d + "Textos/Nuevo.txt", "#L Un texto del usuario");

    // The removal works from the log the installation left.
    morva::instalar::Desinstalacion quitar(entorno_, dialogos_);
    // Only the removal's dialogs are counted.
    dialogos_.llamadas.clear();
    // The folder to remove.
    dialogos_.respuestasTexto = {d};
    // The confirmation.
    dialogos_.respuestasMensaje = {Respuesta::Aceptar};
    // The removal reports success.
    ASSERT_TRUE(quitar.Desinstalar());

    // The snapshot plus what is kept.
    QStringList esperado = antes;
    // The kept files and the folders that hold them.
    esperado << "Archivos de programa/"
             << "Archivos de programa/Morvalet/"
             << "Archivos de programa/Morvalet/Instalac_MV.log"
             << "Archivos de programa/Morvalet/Textos/"
             << "Archivos de programa/Morvalet/Textos/Huerta.txt"
             << "Archivos de programa/Morvalet/Textos/Nuevo.txt";
    // Sorted, as Contenido is.
    esperado.sort();
    // Nothing else remains below raiz_.
    EXPECT_EQ(Contenido(raiz_), esperado);
    // The user's change survived.
    EXPECT_EQ(LeerBytes(d + "Textos/Huerta.txt"), "#L Huerta cambiada por el usuario");

    // It asked for the folder, asked to confirm, and said what it kept.
    ASSERT_EQ(Mensajes().size(), 2);
    // The confirmation names the folder.
    EXPECT_EQ(Mensajes()[0], textos::ConfirmarDesinstalar + d + textos::ConfirmarDesinstalarFin);
    // The summary opens with the end message.
    EXPECT_TRUE(Mensajes()[1].startsWith(textos::FinDesinstalar));
    // 3 kept files: the changed text, the added text and the log.
    EXPECT_TRUE(Mensajes()[1].contains(textos::ConservadosArchivos + "3"))
        << Mensajes()[1].toStdString();
    // The summary names the kept log.
    EXPECT_TRUE(Mensajes()[1].contains(textos::ConservadoRegistro + d + "Instalac_MV.log"));
    // The log, which was kept.
    const QStringList lineas = LineasRegistro(d + "Instalac_MV.log");
    // The removal writes its own line into the log.
    EXPECT_TRUE(lineas.contains(textos::Desinstalacion + d));
    // The changed text is kept with its reason.
    EXPECT_TRUE(lineas.contains(textos::Conservado + d + "Textos/Huerta.txt [" +
                                textos::MotivoModificado + "]"));
    // The texts folder stays, since it still holds files.
    EXPECT_TRUE(
        lineas.contains(textos::ConservadaCarpeta + d + "Textos/ [" + textos::MotivoNoVacia + "]"));
    // The command link is removed.
    EXPECT_TRUE(lineas.contains(textos::BorradoEnlace + raiz_ + "/.local/bin/morvalet"));
    // The program is removed.
    EXPECT_TRUE(lineas.contains(textos::Borrado + d + "Morvalet"));
}

// A folder without a log is not an installation, so nothing is removed.
TEST_F(Instalar, RemovingAFolderWithoutAnInstallationLogSaysSoAndRemovesNothing) {
    // A folder with a program file but no log.
    const QString d = raiz_ + "/Otra/";
    // A file that did not come from an installation.
    EscribirBytes(d + "Morvalet", "no es de una instalación");
    // Built without any installation before it.
    morva::instalar::Desinstalacion quitar(entorno_, dialogos_);
    // The folder to remove.
    dialogos_.respuestasTexto = {d};
    // The removal refuses.
    EXPECT_FALSE(quitar.Desinstalar());
    // The message names the missing log.
    EXPECT_EQ(Mensajes(), QStringList({textos::SinInstalacion + d + "Instalac_MV.log" +
                                       textos::SinInstalacionFin}));
    // The file is untouched.
    EXPECT_EQ(LeerBytes(d + "Morvalet"), "no es de una instalación");
}

}  // namespace
