/*
 * Builds the installer's two desktop entries from the template in the program folder, places the
 * file-type package and the icons in the data folder, and runs the desktop's refresh tools.
 * CrearAccesos reads the template and fills it through RellenarEntrada, which quotes the program
 * with CitarExec and escapes each value with EscaparValor; EscribirEntrada then writes each entry.
 * IntegrarEscritorio copies files through ColocarArchivo and passes each result to Herramienta,
 * which runs an external tool and logs the outcome. Both methods rely on carpetaDestino_ already
 * naming the filled program folder.
 */
#include "installer/escritorio.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

#include "installer/instalacion.hpp"
#include "installer/textos.hpp"

namespace morva::instalar {
namespace {

// Escapes of a string value in a desktop entry file.
QString EscaparValor(const QString& valor) {
    QString s = valor;
    // The backslash is doubled first; if it were doubled after the other replacements, the
    // backslash each of them adds would be doubled too, so a newline would end up as "\\n" instead
    // of "\n".
    s.replace('\\', QStringLiteral("\\\\"));
    s.replace('\n', QStringLiteral("\\n"));
    s.replace('\t', QStringLiteral("\\t"));
    s.replace('\r', QStringLiteral("\\r"));
    return s;
}

}  // namespace

QString CitarExec(const QString& ruta) {
    static const QString reservados = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString argumento = ruta;
    // A literal '%' is doubled so the desktop does not read it as a field code such as the entry's
    // own %f: "/opt/50%/Morvalet" becomes "/opt/50%%/Morvalet".
    argumento.replace('%', QStringLiteral("%%"));
    // An empty path is quoted as well, so it stays one (empty) argument instead of vanishing from
    // the command line.
    const bool citar = std::any_of(argumento.begin(), argumento.end(),
                                   [](QChar c) { return reservados.contains(c); }) ||
                       argumento.isEmpty();
    if (citar) {
        QString dentro;
        for (QChar c : argumento) {
            // Inside double quotes these four characters still have a meaning, so each gets a
            // backslash. Example: /opt/$x becomes "/opt/\$x", and EscaparValor below turns that
            // into "/opt/\\$x". A desktop reading the file undoes both steps and gets /opt/$x
            // back.
            if (c == '"' || c == '`' || c == '$' || c == '\\') dentro += '\\';
            dentro += c;
        }
        argumento = '"' + dentro + '"';
    }
    return EscaparValor(argumento);
}

QString RellenarEntrada(const QString& plantilla, const QString& nombre, const QString& programa,
                        const QString& icono) {
    QString s = plantilla;
    s.replace(QStringLiteral("@NOMBRE@"), EscaparValor(nombre));
    // @EXEC@ takes the quoted and escaped form, while @PROGRAMA@ takes the plain escaped path,
    // since TryExec holds a path and not a command line.
    s.replace(QStringLiteral("@EXEC@"), CitarExec(programa));
    s.replace(QStringLiteral("@PROGRAMA@"), EscaparValor(programa));
    s.replace(QStringLiteral("@ICONO@"), EscaparValor(icono));
    return s;
}

bool EscribirEntrada(const QString& ruta, const QString& contenido) {
    // Creates every missing level of the entry's folder.
    if (!QDir().mkpath(QFileInfo(ruta).absolutePath())) return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier entry whole.
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = contenido.toUtf8();
    // A short write also counts as a failure; commit is not reached then.
    if (archivo.write(bytes) != bytes.size() || !archivo.commit()) return false;
    // Owner read, write and execute; group and others read and execute. The result is this call's,
    // so the function also returns false when the entry was written but its mode could not be set.
    return QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
}

// ---------------------------------------------------------------------------------------
// The program installation's shortcuts and desktop integration (Instalacion)

bool Instalacion::CrearAccesos() {
    // The template is read from the installed copy, so this step needs the copy to be done; a
    // missing template returns false without a log line.
    QFile archivo(carpetaDestino_ + PlantillaEntrada);
    if (!archivo.open(QIODevice::ReadOnly)) return false;
    const QString plantilla = QString::fromUtf8(archivo.readAll());
    const QString programa = carpetaDestino_ + ProgramaVisor;
    const QString icono = carpetaDestino_ + IconoPng;
    // CrearNiveles returns 0 on success and an error number otherwise. Both folders are made
    // before either entry is written.
    if (CrearNiveles(entorno_.escritorio) != 0 || CrearNiveles(entorno_.aplicaciones) != 0)
        return false;
    // The && short-circuits, so the menu entry is not written when the desktop entry fails.
    return EscribirEntrada(entorno_.escritorio + '/' + EntradaEscritorio,
                           RellenarEntrada(plantilla, NombreAccesoEscritorio, programa, icono)) &&
           EscribirEntrada(entorno_.aplicaciones + '/' + EntradaMenu,
                           RellenarEntrada(plantilla, NombreAccesoMenu, programa, icono));
}

void Instalacion::IntegrarEscritorio() {
    // The ".mvi" file type, for the desktop's file database.
    const QString mime = entorno_.datos + QStringLiteral("/mime");
    const QString paquete = mime + QStringLiteral("/packages/morvalet.xml");
    // The package is stored under a fixed name, and the database is rebuilt only when that copy
    // succeeded.
    if (ColocarArchivo(carpetaDestino_ + PaqueteMime, paquete))
        Herramienta(QStringLiteral("update-mime-database"), {mime}, paquete);

    // The icon, in the default theme, by name.
    const QString hicolor = entorno_.datos + QStringLiteral("/icons/hicolor");
    // The results of the two icon copies are not checked; each is logged by ColocarArchivo.
    ColocarArchivo(carpetaDestino_ + IconoPng,
                   hicolor + QStringLiteral("/256x256/apps/") + NombreIcono + ".png");
    ColocarArchivo(carpetaDestino_ + IconoPng48,
                   hicolor + QStringLiteral("/48x48/apps/") + NombreIcono + ".png");
    // A theme folder with a cache shows no new icon until its cache is rebuilt.
    if (QFileInfo::exists(hicolor + QStringLiteral("/icon-theme.cache")))
        Herramienta(QStringLiteral("gtk-update-icon-cache"),
                    {QStringLiteral("-f"), QStringLiteral("-t"), hicolor}, hicolor);

    // The menu entry as the handler of ".mvi" files: a double click opens them in Morvalet.
    Herramienta(QStringLiteral("update-desktop-database"), {entorno_.aplicaciones},
                entorno_.aplicaciones + '/' + EntradaMenu);
}

// Shows the file name on the status line, then creates the destination folder and copies. The step
// either returns 0 or an error number, which Motivo turns into the text of the log line.
bool Instalacion::ColocarArchivo(const QString& origen, const QString& destino) {
    Estado(textos::EstadoCopiando + QFileInfo(origen).fileName());
    int numero = CrearNiveles(QFileInfo(destino).absolutePath());
    if (numero == 0) numero = CopiarArchivo(origen, destino);
    if (numero == 0) {
        Anotar(textos::CopiadoArchivo + destino);
        return true;
    }
    Anotar(textos::ErrorAlCopiar + destino + " [" + Motivo(numero) + ']');
    return false;
}

void Instalacion::Herramienta(const QString& nombre, const QStringList& argumentos,
                              const QString& archivo) {
    // With an empty list, findExecutable searches the PATH.
    const QString programa = QStandardPaths::findExecutable(nombre, entorno_.herramientas);
    if (programa.isEmpty()) {
        // A missing tool is logged with its name and skipped; the installation goes on.
        Anotar(textos::NoRegistrado + archivo + QStringLiteral(" [falta ") + nombre + ']');
        return;
    }
    Estado(textos::EstadoRegistrando + archivo);
    QProcess proceso;
    // Their remarks (update-mime-database's about the search path, say) are of no use here.
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.setStandardErrorFile(QProcess::nullDevice());
    proceso.start(programa, argumentos);
    // Success needs the tool to finish within 60 seconds, without a crash, and with exit code 0.
    const bool hecho = proceso.waitForFinished(60000) &&
                       proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0;
    // A tool still running after the timeout is killed and given one second to end, so the
    // QProcess is not destroyed while its child is still running.
    if (proceso.state() != QProcess::NotRunning) {
        proceso.kill();
        proceso.waitForFinished(1000);
    }
    Anotar((hecho ? textos::Registrado : textos::ErrorAlRegistrar) + archivo);
}

}  // namespace morva::instalar
