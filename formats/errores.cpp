/*
 * Turns a system error number, or the state of a SQLite connection, into a short Spanish reason
 * that callers add after their own message about the file. MotivoSistema handles the system
 * numbers case by case, grouped by cause. MotivoBaseDatos relies on it whenever the database
 * engine has kept the system's own error behind its result code.
 */
#include "formats/errores.hpp"

#include <sqlite3.h>

#include <cerrno>

#include "formats/almacen.hpp"

namespace morva {

// Numbers that a user would read the same way share one reason, such as EACCES and EPERM, or
// EMFILE and ENFILE.
std::string MotivoSistema(int numeroError) {
    switch (numeroError) {
        // Room and size.
        case ENOSPC:
            return "el disco está lleno";
        case EDQUOT:
            return "se ha agotado el espacio de disco permitido al usuario";
        case EFBIG:
            return "el archivo pasa del tamaño máximo permitido";
        case EOVERFLOW:
            return "el archivo es demasiado grande para leerlo";
        case ENOMEM:
            return "no hay memoria suficiente";
        // Rights and protection.
        case EROFS:
            return "el disco está protegido contra escritura";
        case EACCES:
        case EPERM:
            return "no hay permiso para usar el archivo o su carpeta";
        case ETXTBSY:
            return "el archivo está en uso por un programa";
        case EBUSY:
            return "el archivo o el dispositivo está ocupado";
        case ENOLCK:
        case EDEADLK:
            return "no se puede bloquear el archivo";
        // Names and paths.
        case ENOENT:
            return "no existe el archivo o su carpeta";
        case EEXIST:
            return "ya existe un archivo con ese nombre";
        case EISDIR:
            return "hay una carpeta con ese nombre";
        case ENOTDIR:
            return "una parte de la ruta no es una carpeta";
        case ENOTEMPTY:
            return "la carpeta no está vacía";
        case ENAMETOOLONG:
            return "la ruta es demasiado larga";
        case ELOOP:
            return "la ruta tiene demasiados enlaces simbólicos encadenados (quizá un enlace "
                   "que apunta a sí mismo)";
        case EXDEV:
            return "el archivo y su destino están en discos distintos";
        case EMLINK:
            return "hay demasiados enlaces a ese archivo";
        case ESTALE:
            return "el archivo ya no está disponible en el disco de red";
        // Kinds of file.
        case ENXIO:
        case ENODEV:
            return "el dispositivo no existe o no está preparado";
        case ESPIPE:
            return "el archivo no admite lectura por posiciones (no es un archivo normal)";
        case ENOMEDIUM:
            return "no hay ningún disco en la unidad";
        case EMEDIUMTYPE:
            return "el tipo de disco no es el esperado";
        // The disk and the system.
        case EIO:
        case EREMOTEIO:
            return "error de lectura o escritura en el disco";
        case EUCLEAN:
            return "el sistema de archivos está dañado";
        case EMFILE:
        case ENFILE:
            return "hay demasiados archivos abiertos";
        case EAGAIN:
            return "el recurso no está disponible por ahora";
        case EINTR:
            return "la operación fue interrumpida";
        case ETIMEDOUT:
            return "se agotó el tiempo de espera del disco";
        case EPIPE:
            return "se ha cerrado el otro extremo de la tubería";
        case ECONNREFUSED:
        case ECONNRESET:
        case ENETDOWN:
        case ENETUNREACH:
        case EHOSTUNREACH:
        case ENOLINK:
            return "se ha perdido la conexión con el disco de red";
        case EOPNOTSUPP:
        case ENOSYS:
            return "el sistema no admite esa operación";
        case EINVAL:
            return "el sistema ha rechazado la operación sobre el archivo";
        case EBADF:
        case EFAULT:
            return "fallo interno al usar el archivo";
        case ECANCELED:
            return "la operación fue cancelada";
        case ENOEXEC:
            return "el archivo no es un programa ejecutable";
        case E2BIG:
            return "la lista de argumentos es demasiado larga";
        // Zero is not an error number, so it gets a fixed reason instead of "código 0".
        case 0:
            return "causa desconocida";
        // Any number not listed keeps its value in the text: 9999 gives "error inesperado del
        // sistema (código 9999)".
        default:
            return "error inesperado del sistema (código " + std::to_string(numeroError) + ")";
    }
}

std::string MotivoBaseDatos(const BaseDatos& bd, const std::string& detalle) {
    // The low byte of a result code is its primary code, so extended codes land in the cases
    // below; for example, any extended I/O error is handled as SQLITE_IOERR.
    const int codigo = sqlite3_errcode(bd.db_) & 0xFF;
    // For a failed read, write or open the engine keeps the system's own error, which
    // says more (a file-size limit, a missing folder) than its code does.
    const int sistema = sqlite3_system_errno(bd.db_);
    switch (codigo) {
        case SQLITE_FULL:
            // Separates a full disk from a file at its size limit or a user out of quota, which
            // the engine's code alone reports the same way.
            return sistema == EFBIG || sistema == EDQUOT ? MotivoSistema(sistema)
                                                         : "el disco está lleno";
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            // When no system error is kept, the two codes still get different generic reasons.
            if (sistema != 0) return MotivoSistema(sistema);
            return codigo == SQLITE_IOERR ? "error de lectura o escritura en el disco"
                                          : "no se puede abrir el archivo";
        // These codes and the ones below give fixed reasons and do not consult the system error.
        case SQLITE_READONLY:
            return "el disco está protegido contra escritura";
        case SQLITE_PERM:
            return "no hay permiso para escribir el archivo";
        case SQLITE_NOMEM:
            return "no hay memoria suficiente";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "el archivo está en uso por otro programa";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "el archivo está dañado o no es una base de datos";
        default:
            // Any other code uses the caller's detalle, or a generic text when detalle is empty.
            return detalle.empty() ? std::string("error de la base de datos") : detalle;
    }
}

}  // namespace morva
