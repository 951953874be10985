// Spanish wording of the system's error numbers, for the messages of every program.
#pragma once

#include <string>

namespace morva {

// "el disco está lleno", "no existe el archivo o su carpeta", ... for an errno value.
std::string MotivoSistema(int numeroError);

}  // namespace morva
