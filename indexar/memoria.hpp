// Large working buffers of the indexing run.
#pragma once

#include <cstddef>
#include <memory>

namespace morva::indexar {

// A large working buffer of fixed size, not cleared. Its pages are asked to be 2 MB where
// the system offers them: the big buffers are filled once, at scattered places, and memory
// fresh from the system would cost a fault per 4 KB page, and many address-translation
// misses. Only the pages written are ever taken. The memory comes from the heap, so a
// process that indexes again gets the same memory back.
class BloqueGrande {
  public:
    BloqueGrande() = default;
    explicit BloqueGrande(size_t bytes);

    char* Datos() const { return datos_; }

    void Liberar() {
        memoria_.reset();
        datos_ = nullptr;
    }

  private:
    std::unique_ptr<char[]> memoria_;
    char* datos_ = nullptr;
};

}  // namespace morva::indexar
