// Helpers shared by the paragraph window and the reading navigation.
#pragma once

#include <QString>
#include <cstdint>

namespace morva::MVModulo {

// One error message naming the file and what is wrong with it.
void AvisarFallo(const QString& archivo, const QString& motivo);
// Posicion of paragraph n (index "IdParrafo" left selected); false when missing.
bool PosicionDe(int32_t n, int64_t& posicion);
// Whether the block of paragraph n, from posicion up to fin (the next paragraph's
// Posicion, or the end of the text), lies inside the text as opened. False after the
// message for a chapter store that does not belong to its text.
bool BloqueDentroDelTexto(int32_t n, int64_t posicion, int64_t fin);
// One positioned read of the .txt, never past the file's end as it is now; false (after a
// message) when it cannot be read or the position lies past the end.
bool LeerBloque(int64_t posicion, int64_t longitud, QString& bloque);

}  // namespace morva::MVModulo
