#include "formats/errores.hpp"

#include <sqlite3.h>

#include <cerrno>

#include "formats/almacen.hpp"

namespace morva {

std::string MotivoSistema(int numeroError) {
    switch (numeroError) {
        case ENOSPC:
        case EDQUOT:
            return "el disco está lleno";
        case EROFS:
            return "el disco está protegido contra escritura";
        case EACCES:
        case EPERM:
            return "no hay permiso para usar el archivo o su carpeta";
        case ENOENT:
            return "no existe el archivo o su carpeta";
        case EISDIR:
            return "hay una carpeta con ese nombre";
        case ENOTDIR:
            return "una parte de la ruta no es una carpeta";
        case ENAMETOOLONG:
            return "la ruta es demasiado larga";
        case EIO:
            return "error de lectura o escritura en el disco";
        case EFBIG:
            return "el archivo es demasiado grande";
        case ENOMEM:
            return "no hay memoria suficiente";
        default:
            return "error del sistema número " + std::to_string(numeroError);
    }
}

std::string MotivoBaseDatos(const BaseDatos& bd, const std::string& detalle) {
    switch (sqlite3_errcode(bd.db_) & 0xFF) {
        case SQLITE_FULL:
            return "el disco está lleno";
        case SQLITE_READONLY:
            return "el disco está protegido contra escritura";
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return "no hay permiso para escribir el archivo";
        case SQLITE_IOERR:
            return "error de lectura o escritura en el disco";
        case SQLITE_NOMEM:
            return "no hay memoria suficiente";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "el archivo está dañado";
        default:
            return detalle.empty() ? std::string("error de la base de datos") : detalle;
    }
}

}  // namespace morva
