#include "indexar/tabla_palabras.hpp"

#include <algorithm>
#include <cstddef>

#include "formats/letras.hpp"

namespace morva::indexar {

const std::array<uint8_t, 256>& TablaLetras() {
    static const std::array<uint8_t, 256> letras = [] {
        std::array<uint8_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const unsigned char m = Minuscula(static_cast<unsigned char>(b));
            t[size_t(b)] = EsCaracterPalabra(m) ? m : 0;
        }
        return t;
    }();
    return letras;
}

namespace {

uint64_t ABigEndian(uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(v);
    return v;
}

}  // namespace

// The key of a word is its folded form and then its stored form, each zero-padded to 16 bytes and
// read as big-endian integers: a zero byte is below every word character, so a prefix comes before
// its extensions, and folding never makes a zero, so this is the order of the folded forms, then of
// the stored forms, byte by byte.
std::vector<int32_t> OrdenDiccionario(const std::vector<EntradaPalabra>& entradas) {
    std::array<unsigned char, 256> plegar{};
    for (int b = 0; b < 256; ++b) plegar[size_t(b)] = QuitarAcento(static_cast<unsigned char>(b));
    // Sorted in place with the folded form at hand; the stored forms, needed only when
    // two folded forms are equal, are read from the entries.
    struct Clave {
        uint64_t plegada[2];
        int32_t serial;
    };
    std::vector<Clave> claves(entradas.size());
    for (size_t s = 0; s < claves.size(); ++s) {
        unsigned char p[16];
        std::memcpy(p, &entradas[s].clave, 16);
        for (unsigned char& c : p) c = plegar[c];
        std::memcpy(claves[s].plegada, p, 16);
        for (uint64_t& k : claves[s].plegada) k = ABigEndian(k);
        claves[s].serial = int32_t(s);
    }
    // First by the first 8 folded bytes, a byte at a time from the last (each pass
    // stable): no comparisons, so no mispredicted branches. Then each run that shares
    // them is put in full order.
    std::vector<Clave> otro(claves.size());
    for (int desplazamiento = 0; desplazamiento < 64; desplazamiento += 8) {
        std::array<size_t, 257> inicio{};
        for (const Clave& c : claves) ++inicio[((c.plegada[0] >> desplazamiento) & 0xFF) + 1];
        if (claves.empty() ||
            inicio[((claves[0].plegada[0] >> desplazamiento) & 0xFF) + 1] == claves.size())
            continue;  // one byte value throughout: this pass changes nothing
        for (size_t b = 1; b < inicio.size(); ++b) inicio[b] += inicio[b - 1];
        for (const Clave& c : claves) otro[inicio[(c.plegada[0] >> desplazamiento) & 0xFF]++] = c;
        claves.swap(otro);
    }
    const auto completo = [&](const Clave& x, const Clave& y) {
        if (x.plegada[1] != y.plegada[1]) return x.plegada[1] < y.plegada[1];
        const ClavePalabra& fx = entradas[size_t(x.serial)].clave;
        const ClavePalabra& fy = entradas[size_t(y.serial)].clave;
        if (fx.a != fy.a) return ABigEndian(fx.a) < ABigEndian(fy.a);
        return ABigEndian(fx.b) < ABigEndian(fy.b);
    };
    for (size_t i = 0; i < claves.size();) {
        size_t j = i + 1;
        while (j < claves.size() && claves[j].plegada[0] == claves[i].plegada[0]) ++j;
        if (j - i > 1)
            std::sort(claves.begin() + ptrdiff_t(i), claves.begin() + ptrdiff_t(j), completo);
        i = j;
    }
    std::vector<int32_t> orden(claves.size());
    for (size_t i = 0; i < claves.size(); ++i) orden[i] = claves[i].serial;
    return orden;
}

}  // namespace morva::indexar
