// Colour numbers, as the settings and the text view store them.
#pragma once

#include <cstdint>

namespace morva {

// Colour numbers are red + 256 * green + 65536 * blue.
constexpr int32_t NumeroColor(int rojo, int verde, int azul) {
    return rojo + 256 * verde + 65536 * azul;
}

}  // namespace morva
