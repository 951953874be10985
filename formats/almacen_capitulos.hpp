// The chapter store of an indexed text (".cap", tables in esquemas.hpp) opened for reading
// and checked before anyone trusts it: the three tables with the indexes the readers
// select, at least one paragraph, paragraph 1 present, the last paragraph's number within
// what a text can hold (reglas::kMaximoContador) and its Posicion inside the source text.
// Rows in between are not visited here; the readers check each position they use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "formats/almacen.hpp"

namespace morva {

struct AlmacenCapitulos {
    std::unique_ptr<BaseDatos> base;
    std::unique_ptr<Tabla> libros;     // "Libros", index "IdLibro" selected
    std::unique_ptr<Tabla> capitulos;  // "Capitulos", index "IdCapitulo" selected
    std::unique_ptr<Tabla> parrafos;   // "Parrafos", index "IdParrafo" selected
    int32_t numParrafos = 0;           // IdParrafo of the last paragraph
};

enum class FalloAlmacen {
    Ninguno,
    Almacen,      // the chapter store itself is missing, unreadable or damaged
    Texto,        // the store is sound but does not fit the source text (of longitudTexto bytes)
    SinParrafos,  // a sound store of a text without paragraph markers: nothing to show
};

// Opens ruta read-only and checks it against a source text of longitudTexto bytes. On
// failure returns the kind of fault and sets motivo to a Spanish sentence (UTF-8).
FalloAlmacen AbrirAlmacenCapitulos(const std::string& ruta, int64_t longitudTexto,
                                   AlmacenCapitulos& almacen, std::string& motivo);

}  // namespace morva
