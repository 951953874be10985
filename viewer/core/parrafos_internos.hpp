// Helpers shared by the paragraph window and the reading navigation.
#pragma once

#include <QString>
#include <cstdint>

namespace morva::MVModulo {

// One error message naming the file and what is wrong with it.
void AvisarFallo(const QString& archivo, const QString& motivo);
// Posicion of paragraph n (index "IdParrafo" left selected); false when missing.
bool PosicionDe(int32_t n, int64_t& posicion);
// One positioned read of the .txt; false (after a message) when it cannot be read.
bool LeerBloque(int64_t posicion, int64_t longitud, QString& bloque);

}  // namespace morva::MVModulo
