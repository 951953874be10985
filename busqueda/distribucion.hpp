// Where the hits of a search are: how many fall in each book of the text, in the books'
// order, and the first hit of each (what "Buscar > Distribución de los aciertos" draws).
// GUI-free.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "lugares/buscador_referencias.hpp"

namespace morva {

struct AciertosLibro {
    std::string titulo;   // the book's title, trimmed (Windows-1252)
    int32_t parrafo = 0;  // IdParrafo of its heading
    int32_t cuenta = 0;   // hits in the book
    int32_t primero = 0;  // place (from 1) in the hit list of its first hit; 0 when none
};

// One entry per book of libros (the text's books in order, as BuscadorReferencias::Libros
// gives them), with the hits of aciertos (paragraph numbers, in any order) that fall from
// its heading up to the next book's. Hits before the first book belong to none.
std::vector<AciertosLibro> ContarPorLibro(const std::vector<LibroTexto>& libros,
                                          std::span<const int32_t> aciertos);

}  // namespace morva
