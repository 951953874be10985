// Spanish wording of the system's and the table store's errors, for the messages of every
// program.
#pragma once

#include <string>

namespace morva {

// "el disco está lleno", "no existe el archivo o su carpeta", ... for an errno value.
std::string MotivoSistema(int numeroError);

class BaseDatos;

// "el disco está lleno", "el archivo está dañado", ... for the last failure of a database,
// from the engine's error code; detalle is the engine's own text, used when the code says
// nothing more specific.
std::string MotivoBaseDatos(const BaseDatos& bd, const std::string& detalle);

}  // namespace morva
