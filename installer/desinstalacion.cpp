/*
 * Undoes what the installation logs record. The logs are read into one list per kind of action,
 * and then the steps run in a fixed order: links, desktop entries, files newest first, the desktop
 * databases, and last the folders, innermost first. Each removal or kept item goes through Quitar
 * or Conservar. These fill quitados_ and conservados_ and append a line to the program folder's
 * log, which is opened before the first step and closed at the end. Desinstalar adds the questions
 * and the closing message around DesinstalarCarpeta.
 */
#include "installer/desinstalacion.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

#include "installer/instalacion.hpp"
#include "installer/textos.hpp"

namespace morva::instalar {

using plataforma::Botones;
using plataforma::Icono;
using plataforma::Mensaje;
using plataforma::Respuesta;

namespace {

// What the logs say was made, in the order it was made.
struct Hecho {
    // archivos keeps the order of each file's latest copy. entradas and carpetas keep the order in
    // which each path first appears.
    QStringList archivos, entradas, carpetas;
    QList<std::pair<QString, QString>> enlaces;  // link, program
};

// Can be called again with the same Hecho, and the second log merges into the first. A log that
// cannot be opened adds nothing. Lines are split on CRLF.
void Leer(const QString& log, Hecho& hecho) {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QStringList lineas =
        QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& l : lineas) {
        if (l.startsWith(textos::CopiadoArchivo)) {
            const QString r = l.mid(textos::CopiadoArchivo.size());
            // A path copied again moves to the end of the list. A later "Borrado archivo" drops
            // it. Example: a library copied into the program folder and then removed from there is
            // not in the list.
            hecho.archivos.removeAll(r);
            hecho.archivos << r;
        } else if (l.startsWith(textos::Borrado)) {
            hecho.archivos.removeAll(l.mid(textos::Borrado.size()));
        } else if (l.startsWith(textos::CreadoArchivo)) {
            const QString r = l.mid(textos::CreadoArchivo.size());
            if (!hecho.entradas.contains(r)) hecho.entradas << r;
        } else if (l.startsWith(textos::CreadoDirectorio)) {
            const QString r = SinBarra(l.mid(textos::CreadoDirectorio.size()));
            if (!hecho.carpetas.contains(r)) hecho.carpetas << r;
        } else if (l.startsWith(textos::CreadoEnlace)) {
            const QStringList partes =
                l.mid(textos::CreadoEnlace.size()).split(QStringLiteral(" -> "));
            // A line that does not split into exactly two parts on " -> " is skipped.
            if (partes.size() == 2) hecho.enlaces.append({partes[0], partes[1]});
        }
    }
}

}  // namespace

Desinstalacion::Desinstalacion(Entorno entorno, plataforma::Dialogos& dialogos)
    : entorno_(std::move(entorno)), dialogos_(dialogos) {}

// When the file system gives no birth time, the file is treated as changed, so it is kept.
// Example: a copy born at 10:00 carries its source's 09:00 date and so counts as unchanged. After
// an edit at 11:00 it counts as changed. A date equal to the birth time also counts as changed.
bool Desinstalacion::Modificado(const QString& archivo) {
    const QFileInfo info(archivo);
    const QDateTime creado = info.birthTime();
    // Without the file's birth the change cannot be told: it is kept.
    if (!creado.isValid()) return true;
    return !(info.lastModified() < creado);
}

bool Desinstalacion::Desinstalar() {
    const Entorno& e = entorno_;
    const QString predeterminada =
        e.paraTodos ? ProgramaParaTodos : e.carpetaPersonal + '/' + textos::CarpetaPredeterminada;
    const std::optional<QString> respuesta = dialogos_.PedirTexto(
        textos::PreguntaDesinstalar, textos::TituloDesinstalar, predeterminada);
    if (!respuesta) return false;
    // An empty result means the answer was not accepted as a program folder, and nothing is
    // removed.
    const QString carpeta = Instalacion::PrepararDestino(*respuesta, e.carpetaPersonal);
    if (carpeta.isEmpty()) return false;
    const QString log = carpeta + textos::NombreRegistro;
    if (!QFileInfo(log).isFile()) {
        dialogos_.MostrarMensaje(Mensaje{textos::SinInstalacion + log + textos::SinInstalacionFin,
                                         Botones::Aceptar, Icono::Exclamacion,
                                         textos::TituloDesinstalar, 0});
        return false;
    }
    Mensaje pregunta{textos::ConfirmarDesinstalar + carpeta + textos::ConfirmarDesinstalarFin,
                     Botones::AceptarCancelar, Icono::Pregunta, textos::TituloDesinstalar, 0};
    if (dialogos_.MostrarMensaje(pregunta) != Respuesta::Aceptar) return false;
    if (!DesinstalarCarpeta(carpeta)) return false;

    QString fin = textos::FinDesinstalar;
    // The settings folder is listed as kept only when it exists. The log is always listed as kept.
    const QString ajustes =
        QDir::cleanPath(e.carpetaPersonal + QStringLiteral("/.config/Morvalet"));
    QStringList lineas;
    if (QFileInfo(ajustes).isDir()) lineas << textos::ConservadosAjustes + ajustes + '/';
    const qsizetype otros = conservados_.size();
    if (otros > 0) lineas << textos::ConservadosArchivos + QString::number(otros);
    lineas << textos::ConservadoRegistro + registro_.Ruta();
    fin += textos::FinLinea + textos::FinLinea + textos::ConservadosTitulo + textos::FinLinea +
           lineas.join(textos::FinLinea);
    dialogos_.MostrarMensaje(
        Mensaje{fin, Botones::Aceptar, Icono::Ninguno, textos::TituloDesinstalar, 0});
    return true;
}

// Requires the log in the folder, and returns false before touching anything when it is missing.
// Both result lists are cleared, so each call reports only its own removal.
bool Desinstalacion::DesinstalarCarpeta(const QString& carpetaDada) {
    const QString carpeta = ConBarra(QDir::cleanPath(carpetaDada));
    const QString log = carpeta + textos::NombreRegistro;
    if (!QFileInfo(log).isFile()) return false;
    quitados_.clear();
    conservados_.clear();

    Hecho hecho;
    Leer(log, hecho);
    // The texts installed in a run of their own, beside the program, kept their own log.
    const QString logTextos = carpeta + textos::SubcarpetaTextos + textos::NombreRegistro;
    if (QFileInfo(logTextos).isFile()) {
        Leer(logTextos, hecho);
        // The texts' own log is added to the list of files, so it is removed. It is exempt from
        // the date check below.
        hecho.archivos << logTextos;
    }
    // If the log cannot be opened for writing, nothing is removed.
    if (!registro_.Abrir(log)) return false;
    Anotar(textos::Desinstalacion + carpeta);

    // A link is removed only while it still points to the program it was made for. A link that
    // cannot be removed is neither logged nor kept.
    for (const auto& [enlace, programa] : hecho.enlaces) {
        const QFileInfo info(enlace);
        if (!info.isSymLink() || info.symLinkTarget() != programa) continue;
        if (QFile::remove(enlace)) {
            quitados_ << enlace;
            Anotar(textos::BorradoEnlace + enlace);
        }
    }
    for (const QString& entrada : hecho.entradas) Quitar(entrada);

    // The desktop's own files (file type, icons) are the installer's whatever their dates.
    const QString datos = ConBarra(entorno_.datos);
    bool tipo = false, iconos = false, sistema = false;
    // Walks the list backwards, so the newest copies go first. Files already gone are skipped
    // without a log line. Each removed file sets a flag for the database it affects, and files in
    // the system library folder set the flag that reruns registration.
    for (auto it = hecho.archivos.crbegin(); it != hecho.archivos.crend(); ++it) {
        const QString& archivo = *it;
        if (!QFileInfo::exists(archivo)) continue;
        const bool escritorio = archivo.startsWith(datos);
        if (!escritorio && archivo != logTextos && Modificado(archivo)) {
            Conservar(archivo, textos::MotivoModificado);
            continue;
        }
        Quitar(archivo);
        tipo = tipo || archivo.startsWith(datos + QStringLiteral("mime/"));
        iconos = iconos || archivo.startsWith(datos + QStringLiteral("icons/"));
        sistema = sistema ||
                  (!entorno_.sistema.isEmpty() && archivo.startsWith(ConBarra(entorno_.sistema)));
    }

    // The desktop's databases forget what went.
    const QString mime = datos + QStringLiteral("mime");
    const bool mimeNueva = hecho.carpetas.contains(mime);
    // The tools run only when a file of theirs was removed.
    if (tipo) {
        const bool vacia = QDir(mime + QStringLiteral("/packages"))
                               .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                               .isEmpty();
        // A file-type database that this installation began holds nothing else: it goes.
        if (mimeNueva && vacia) {
            for (const QFileInfo& f :
                 QDir(mime).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                if (f.fileName() != QLatin1String("packages"))
                    f.isDir() ? (void)QDir(f.filePath()).removeRecursively()
                              : (void)QFile::remove(f.filePath());
        } else {
            Herramienta(QStringLiteral("update-mime-database"), {mime});
        }
    }
    const QString cacheMenu = entorno_.aplicaciones + QStringLiteral("/mimeinfo.cache");
    // The menu's cache is deleted only when this installation made the applications folder and the
    // cache is all that is left in it. That lets the folder step remove the folder. Otherwise an
    // existing cache is rebuilt.
    if (hecho.carpetas.contains(SinBarra(entorno_.aplicaciones)) &&
        QDir(entorno_.aplicaciones)
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) ==
            QStringList{QStringLiteral("mimeinfo.cache")})
        QFile::remove(cacheMenu);
    else if (QFileInfo::exists(cacheMenu))
        Herramienta(QStringLiteral("update-desktop-database"), {entorno_.aplicaciones});
    const QString hicolor = datos + QStringLiteral("icons/hicolor");
    if (iconos && QFileInfo::exists(hicolor + QStringLiteral("/icon-theme.cache")))
        Herramienta(QStringLiteral("gtk-update-icon-cache"),
                    {QStringLiteral("-f"), QStringLiteral("-t"), hicolor});
    // Runs the registration command again, so the loader's cache forgets libraries that were
    // removed from the system folder.
    if (sistema && !entorno_.registro.isEmpty())
        Herramienta(entorno_.registro.first(), entorno_.registro.mid(1));

    // The folders it made, innermost first; one that holds something else stays.
    QStringList carpetas = hecho.carpetas;
    // Longer paths sort first, so a child always comes before its parent. Example: "/a/b/c" comes
    // before "/a/b". Paths of equal length cannot contain each other, so their order does not
    // matter.
    std::sort(carpetas.begin(), carpetas.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    const QString propia = SinBarra(carpeta);
    for (const QString& c : carpetas) {
        if (!QFileInfo(c).isDir()) continue;
        // The program folder keeps the log.
        if (c == propia || (propia + '/').startsWith(c + '/')) continue;
        if (QDir(c).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            Quitar(c, true);
        else
            Conservar(ConBarra(c), textos::MotivoNoVacia);
    }
    const QStringList resto =
        QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // The program folder always stays. It is reported as kept when anything besides the log
    // remains in it.
    if (resto != QStringList{textos::NombreRegistro}) Conservar(carpeta, textos::MotivoNoVacia);
    registro_.Cerrar();
    return true;
}

// A path that cannot be removed is recorded as kept, with its reason. Folders are logged with a
// trailing slash.
void Desinstalacion::Quitar(const QString& ruta, bool esCarpeta) {
    const bool hecho = esCarpeta ? QDir().rmdir(ruta) : QFile::remove(ruta);
    if (!hecho) {
        Conservar(ruta, textos::MotivoNoBorrado);
        return;
    }
    quitados_ << ruta;
    Anotar((esCarpeta ? textos::BorradoDirectorio : textos::Borrado) +
           (esCarpeta ? ConBarra(ruta) : ruta));
}

void Desinstalacion::Conservar(const QString& ruta, const QString& motivo) {
    conservados_ << ruta;
    // A trailing slash selects the wording for a folder.
    Anotar((ruta.endsWith('/') ? textos::ConservadaCarpeta : textos::Conservado) + ruta + " [" +
           motivo + ']');
}

void Desinstalacion::Herramienta(const QString& nombre, const QStringList& argumentos) {
    // A relative name is looked up only in the folders of entorno_.herramientas. A tool that is
    // not found is skipped without a log line.
    const QString programa = QFileInfo(nombre).isAbsolute()
                                 ? nombre
                                 : QStandardPaths::findExecutable(nombre, entorno_.herramientas);
    if (programa.isEmpty()) return;
    QProcess proceso;
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.setStandardErrorFile(QProcess::nullDevice());
    proceso.start(programa, argumentos);
    // Output and the exit status are ignored. After 60 seconds the tool is killed, and the second
    // wait reaps it.
    if (!proceso.waitForFinished(60000)) proceso.kill();
    proceso.waitForFinished(1000);
}

void Desinstalacion::Anotar(const QString& linea) { registro_.Escribir(linea); }

}  // namespace morva::instalar
