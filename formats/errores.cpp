#include "formats/errores.hpp"

#include <cerrno>

namespace morva {

std::string MotivoSistema(int numeroError) {
    switch (numeroError) {
        case ENOSPC:
        case EDQUOT: return "el disco está lleno";
        case EROFS: return "el disco está protegido contra escritura";
        case EACCES:
        case EPERM: return "no hay permiso para usar el archivo o su carpeta";
        case ENOENT: return "no existe el archivo o su carpeta";
        case EISDIR: return "hay una carpeta con ese nombre";
        case ENOTDIR: return "una parte de la ruta no es una carpeta";
        case ENAMETOOLONG: return "la ruta es demasiado larga";
        case EIO: return "error de lectura o escritura en el disco";
        case EFBIG: return "el archivo es demasiado grande";
        case ENOMEM: return "no hay memoria suficiente";
        default: return "error del sistema número " + std::to_string(numeroError);
    }
}

}  // namespace morva
