/*
 * Allocates a BloqueGrande: requests under 1 MB come straight from the heap, larger ones are
 * rounded up to whole 2 MB pages inside a block one page longer.
 */
#include "indexar/memoria.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace morva::indexar {

BloqueGrande::BloqueGrande(size_t bytes) {
    constexpr size_t kPagina = size_t(2) << 20;
    if (bytes < kPagina / 2) {
        // A zero-byte request still allocates one byte, so Datos() is not null.
        memoria_.reset(new char[bytes ? bytes : 1]);
        datos_ = memoria_.get();
        return;
    }
    // Whole 2 MB pages, aligned, inside a block one page longer.
    const size_t paginas = (bytes + kPagina - 1) / kPagina * kPagina;
    memoria_.reset(new char[paginas + kPagina]);
    const auto inicio = reinterpret_cast<uintptr_t>(memoria_.get());
    // Offset to the next 2 MB boundary, zero when already aligned: a start 0x1000 past a boundary
    // gives 0x1FF000.
    datos_ = memoria_.get() + ((kPagina - (inicio & (kPagina - 1))) & (kPagina - 1));
    ::madvise(datos_, paginas, MADV_HUGEPAGE);
}

}  // namespace morva::indexar
