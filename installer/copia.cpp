// The tree copy of the distribution into the target folder, and the copy of one file into
// place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "installer/instalacion.hpp"
#include "installer/textos.hpp"

namespace morva::instalar {

using plataforma::Botones;
using plataforma::Icono;
using plataforma::Mensaje;

// Recursive and depth-first: the subfolders of each folder are copied before its own files. An
// unreadable folder ends the whole program, because Salir is called after the log is closed. A
// false return stops every caller up the recursion.
bool Instalacion::CopiarCarpeta(const QString& carpeta) {
    const QFileInfo info(carpeta);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        Puntero(false);
        dialogos_.MostrarMensaje(Mensaje{
            textos::SinListado1 + textos::FinLinea + textos::SinListado2 + textos::FinLinea +
                textos::FinLinea + textos::SinListado3 + textos::FinLinea,
            Botones::Aceptar,
            Icono::Error,
            {},
            0});
        Anotar(textos::SinListado1);
        Anotar(textos::SinListado2);
        Anotar(textos::SinListado3);
        registro_.Cerrar();
        Salir();
        return false;
    }

    const QDir dir(carpeta);
    // Subfolders first, each created (when missing) and copied whole; links to folders are
    // not followed, so the copy always ends.
    const QFileInfoList subcarpetas = dir.entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& sub : subcarpetas) {
        const QString origen = ConBarra(carpeta) + sub.fileName() + '/';
        const QString destino = carpetaDestino_ + Relativa(origen);
        // Only folders made here are logged, so the removal deletes those folders and leaves
        // existing ones alone. A failed mkdir is not reported here: each file copied into that
        // folder then fails and is asked about one by one.
        if (!QFileInfo(destino).isDir() && QDir().mkdir(destino))
            Anotar(textos::CreadoDirectorio + destino);
        if (!CopiarCarpeta(origen)) return false;
    }
    return CopiarArchivos(ConBarra(carpeta));
}

// carpeta must end in a slash, because file names are appended to it directly. Hidden files are
// included, and files are handled in name order.
bool Instalacion::CopiarArchivos(const QString& carpeta) {
    const QFileInfoList archivos =
        QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& archivo : archivos) {
        Estado(textos::EstadoCopiando + archivo.fileName());
        archivoOrigen_ = carpeta + archivo.fileName();
        archivoDestino_ = carpetaDestino_ + Relativa(archivoOrigen_);
        // A file of the target newer than the distribution's: a text the user changed is
        // kept; a program file is replaced, and that is said.
        const QFileInfo anterior(archivoDestino_);
        // Only a strictly newer target counts, so equal dates copy again. With copiandoTextos_
        // set, the user's newer text is kept and counted in conservados_. Otherwise the program
        // file is replaced and the replacement is logged.
        if (anterior.isFile() && archivo.lastModified() < anterior.lastModified()) {
            if (copiandoTextos_) {
                Anotar(textos::NoCopiado + archivoOrigen_ + " [" +
                       Registro::FechaHora(archivo.lastModified()) + ']');
                Anotar(textos::Sobre + archivoDestino_ + " [" +
                       Registro::FechaHora(anterior.lastModified()) + ']');
                ++conservados_;
                continue;
            }
            Anotar(textos::Reemplazado + archivoDestino_ + " [" +
                   Registro::FechaHora(anterior.lastModified()) + ']');
        }
        const int numero = CopiarArchivo(archivoOrigen_, archivoDestino_);
        if (numero == 0) {
            Anotar(textos::CopiadoArchivo + archivoDestino_);
            continue;
        }
        // Answering yes skips only this file and goes on with the rest of the folder.
        const bool seguir = Preguntar(
            textos::ErrorCopia + archivoOrigen_ + textos::ErrorCopiaDestino + archivoDestino_ +
                QStringLiteral(": ") + Motivo(numero) + textos::ErrorCopiaFin,
            textos::TituloErrorCopia);
        Anotar(textos::ErrorAlCopiar + archivoDestino_ + " [" + Motivo(numero) + ']');
        if (!seguir) {
            Cancelar();
            return false;
        }
    }
    return true;
}

// Returns 0 or an errno value. The data goes to a hidden sibling first and is then renamed over
// the destination, so the destination is replaced in one step and is never left half written.
// Example: "/opt/m/bin/visor" is written first as "/opt/m/bin/.visor.morvainstal".
int Instalacion::CopiarArchivo(const QString& origen, const QString& destino) {
    const QByteArray rutaOrigen = QFile::encodeName(origen);
    const QByteArray rutaDestino = QFile::encodeName(destino);
    const QByteArray temporal =
        QFile::encodeName(QFileInfo(destino).absolutePath() + QStringLiteral("/.") +
                          QFileInfo(destino).fileName() + QStringLiteral(".morvainstal"));
    const int entrada = ::open(rutaOrigen.constData(), O_RDONLY | O_CLOEXEC);
    if (entrada < 0) return errno;
    struct stat datos {};
    // datos starts zeroed, so a failed fstat never reads as a directory. A directory gives EISDIR.
    // Other non-regular files give the current errno, or EINVAL when errno is zero.
    if (::fstat(entrada, &datos) != 0 || !S_ISREG(datos.st_mode)) {
        const int numero = S_ISDIR(datos.st_mode) ? EISDIR : (errno ? errno : EINVAL);
        ::close(entrada);
        return numero;
    }
    // A copy left by an earlier run that was stopped is of no use.
    ::unlink(temporal.constData());
    const int salida =
        ::open(temporal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (salida < 0) {
        const int numero = errno;
        ::close(entrada);
        return numero;
    }
    int numero = 0;
    char bloque[65536];
    for (;;) {
        const ssize_t leidos = ::read(entrada, bloque, sizeof bloque);
        if (leidos < 0 && errno == EINTR) continue;
        if (leidos < 0) {
            numero = errno;
            break;
        }
        if (leidos == 0) break;
        // write may take fewer bytes than asked for, so the loop advances hecho until the whole
        // block is written. EINTR retries the same piece.
        for (ssize_t hecho = 0; hecho < leidos;) {
            const ssize_t escritos = ::write(salida, bloque + hecho, size_t(leidos - hecho));
            if (escritos < 0 && errno == EINTR) continue;
            if (escritos < 0) {
                numero = errno;
                break;
            }
            hecho += escritos;
        }
        if (numero) break;
    }
    // Keeps all of the source's permission bits, including the special ones, and adds owner read
    // and write. Example: a source with mode 0555 gives 0755.
    const mode_t modo = (datos.st_mode & 07777) | S_IRUSR | S_IWUSR;
    // Copying the access and modification times gives the copy its source's older date. The date
    // comparisons in the library phase and in Desinstalacion::Modificado both depend on this.
    const struct timespec fechas[2] = {datos.st_atim, datos.st_mtim};
    // fsync runs before the rename, so the data is on disk before it replaces the destination.
    if (!numero &&
        (::fchmod(salida, modo) != 0 || ::futimens(salida, fechas) != 0 || ::fsync(salida) != 0))
        numero = errno;
    if (::close(salida) != 0 && !numero) numero = errno;
    ::close(entrada);
    if (!numero && ::rename(temporal.constData(), rutaDestino.constData()) != 0) numero = errno;
    // On any failure the temporary file is removed and the destination keeps its earlier content.
    if (numero) ::unlink(temporal.constData());
    return numero;
}

// Gives a Spanish reason for the usual errno values. Any other value is shown with its number and
// the strerror text.
QString Instalacion::Motivo(int numeroError) {
    switch (numeroError) {
        case ENOSPC:
            return QStringLiteral("el disco está lleno");
        case EDQUOT:
            return QStringLiteral("se ha agotado el espacio de disco permitido al usuario");
        case EROFS:
            return QStringLiteral("el disco está protegido contra escritura");
        case EACCES:
        case EPERM:
            return QStringLiteral("no hay permiso para usar el archivo o su carpeta");
        case ETXTBSY:
            return QStringLiteral("el archivo está en uso por un programa");
        case ENOENT:
            return QStringLiteral("no existe el archivo o su carpeta");
        case EISDIR:
            return QStringLiteral("hay una carpeta con ese nombre");
        case ENOTDIR:
            return QStringLiteral("una parte de la ruta no es una carpeta");
        case EIO:
            return QStringLiteral("error de lectura o escritura en el disco");
        default:
            return QStringLiteral("error del sistema nº ") + QString::number(numeroError) +
                   QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(numeroError)) + ')';
    }
}

}  // namespace morva::instalar
