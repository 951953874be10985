// Colour numbers, as the settings and the text view store them, and the viewer's colours.
#pragma once

#include <cstdint>

namespace morva {

// Colour numbers are red + 256 * green + 65536 * blue.
constexpr int32_t NumeroColor(int rojo, int verde, int azul) {
    return rojo + 256 * verde + 65536 * azul;
}

inline constexpr int32_t kColorMaximo = 16777215;  // white, the largest colour number
inline constexpr int32_t kColorBlanco = kColorMaximo;
inline constexpr int32_t kColorNegro = 0;
inline constexpr int32_t kColorBusqueda = NumeroColor(0, 0, 255);  // the search words' blue

}  // namespace morva
