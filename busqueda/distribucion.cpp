/*
 * Counts a search's hits per book. For each hit, a binary search over the book headings' paragraph
 * numbers finds the last heading at or before it. It also records the place in the hit list of
 * each book's first hit.
 */
#include "busqueda/distribucion.hpp"

#include <algorithm>

namespace morva {

std::vector<AciertosLibro> ContarPorLibro(const std::vector<LibroTexto>& libros,
                                          std::span<const int32_t> aciertos) {
    std::vector<AciertosLibro> r;
    r.reserve(libros.size());
    std::vector<int32_t> inicios;  // each book's heading, ascending
    inicios.reserve(libros.size());
    for (const LibroTexto& l : libros) {
        r.push_back({l.titulo, l.parrafo, 0, 0});
        inicios.push_back(l.parrafo);
    }
    // With headings out of order the binary search would be meaningless, so every count is left at
    // 0.
    if (!std::is_sorted(inicios.begin(), inicios.end())) return r;
    for (size_t i = 0; i < aciertos.size(); ++i) {
        const auto p = std::upper_bound(inicios.begin(), inicios.end(), aciertos[i]);
        if (p == inicios.begin()) continue;  // before the first book
        AciertosLibro& libro = r[size_t(p - inicios.begin() - 1)];
        // primero is the first hit in list order, not the smallest paragraph, since aciertos may
        // be in any order.
        if (libro.cuenta++ == 0) libro.primero = int32_t(i + 1);
    }
    return r;
}

}  // namespace morva
