// The in-memory word table of the indexing run and its dictionary order.
//
// Every distinct word gets a serial (1 for the first word met, 2 for the next, ...) and an
// entry with its stored form, packed into a ClavePalabra, its latest paragraph and its
// Contador. MapaPalabras is the exact lookup from a packed word to its serial;
// SerialesEnOrden holds Apariciones, the serials of every recorded occurrence in text
// order. OrdenDiccionario puts the entries in the order of the dictionary and postings
// files (PrecedeEnDiccionario).
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "formats/diccionario.hpp"
#include "indexar/memoria.hpp"

namespace morva::indexar {

// How the scan treats each byte: the lower-cased byte when it is a word character, else 0
// (word characters are never 0, nor is "#").
const std::array<uint8_t, 256>& TablaLetras();

// A stored word form (at most 16 bytes, never a zero byte) packed into two integers,
// zero-padded: the key of the in-memory word table. Its bytes lie in memory in the order
// of the word.
struct ClavePalabra {
    uint64_t a = 0;
    uint64_t b = 0;
    bool operator==(const ClavePalabra&) const = default;
};

// The shift that puts byte n (0 to 15) of a word in its place in its half of the packed
// form, whose halves are read from memory as native integers.
constexpr int DesplazamientoByte(int n) {
    return std::endian::native == std::endian::little ? 8 * (n & 7) : 56 - 8 * (n & 7);
}

// The packed form of a stored word (its first 16 bytes).
inline ClavePalabra EmpaquetarPalabra(std::string_view palabra) {
    ClavePalabra clave;
    std::memcpy(&clave, palabra.data(), std::min<size_t>(palabra.size(), kLongitudPalabra));
    return clave;
}

// The stored form of a packed word, read in place.
inline std::string_view Palabra(const ClavePalabra& clave) {
    const char* bytes = reinterpret_cast<const char*>(&clave);
    return std::string_view(bytes, ::strnlen(bytes, kLongitudPalabra));
}

// One distinct word, by serial - 1: its stored form, the latest paragraph it was recorded
// for and its Contador. Serials follow first appearance, so the frequent words sit close
// together at the front.
struct EntradaPalabra {
    ClavePalabra clave;
    int32_t ultimo = 0;
    int32_t contador = 0;
};

// The exact-lookup side of the word table ("IndicePalabras"): open addressing over small
// slots (part of the hash and the serial), the words themselves kept in the entries.
class MapaPalabras {
  public:
    explicit MapaPalabras(size_t capacidad = 1024) {
        size_t c = 1024;
        while (c < capacidad) c *= 2;
        ranuras_.assign(c, Ranura{});
        mascara_ = c - 1;
        desplazamiento_ = 64 - std::countr_zero(c);
    }

    // The serial of a word, or 0 when it is new: its slot then takes the serial nuevo, and
    // the caller appends the entry of that serial.
    int32_t Buscar(const ClavePalabra& k, const std::vector<EntradaPalabra>& entradas,
                   int32_t nuevo) {
        const uint64_t h = Dispersion(k);
        const auto firma = uint32_t(h);
        for (size_t i = h >> desplazamiento_;; i = (i + 1) & mascara_) {
            Ranura& r = ranuras_[i];
            if (r.serial == 0) {
                // At most half full: a new word past that grows the table and looks again.
                if ((usadas_ + 1) * 2 > ranuras_.size()) {
                    Crecer(entradas);
                    return Buscar(k, entradas, nuevo);
                }
                r = {firma, nuevo};
                ++usadas_;
                return 0;
            }
            if (r.firma == firma && entradas[size_t(r.serial) - 1].clave == k) return r.serial;
        }
    }

  private:
    struct Ranura {
        uint32_t firma = 0;
        int32_t serial = 0;
    };

    static uint64_t Dispersion(const ClavePalabra& k) {
        uint64_t h = k.a * 0x9E3779B97F4A7C15ull ^ k.b * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 32;
        return h * 0xD6E8FEB86659FD93ull;
    }

    void Crecer(const std::vector<EntradaPalabra>& entradas) {
        const size_t c = ranuras_.size() * 2;
        ranuras_.assign(c, Ranura{});
        mascara_ = c - 1;
        desplazamiento_ = 64 - std::countr_zero(c);
        for (size_t s = 0; s < entradas.size(); ++s) {
            const uint64_t h = Dispersion(entradas[s].clave);
            size_t i = h >> desplazamiento_;
            while (ranuras_[i].serial != 0) i = (i + 1) & mascara_;
            ranuras_[i] = {uint32_t(h), int32_t(s + 1)};
        }
    }

    std::vector<Ranura> ranuras_;
    size_t mascara_ = 0;
    int desplazamiento_ = 64;
    size_t usadas_ = 0;
};

// Apariciones as one sequence of serials whose greatest length is known beforehand (a word
// and the byte that ends it take two bytes at least), so it never moves.
class SerialesEnOrden {
  public:
    void Reservar(size_t capacidad) {
        bloque_ = BloqueGrande(capacidad * sizeof(int32_t));
        datos_ = reinterpret_cast<int32_t*>(bloque_.Datos());
        n_ = 0;
    }
    [[gnu::always_inline]] void push_back(int32_t serial) { datos_[n_++] = serial; }
    size_t size() const { return n_; }
    int32_t operator[](size_t i) const { return datos_[i]; }
    void Liberar() {
        bloque_.Liberar();
        datos_ = nullptr;
        n_ = 0;
    }

  private:
    BloqueGrande bloque_;
    int32_t* datos_ = nullptr;
    size_t n_ = 0;
};

// The entries' indexes (serial - 1) in dictionary order: by the folded forms (QuitarAcento),
// then by the stored forms, byte by byte, a prefix before its extensions.
std::vector<int32_t> OrdenDiccionario(const std::vector<EntradaPalabra>& entradas);

}  // namespace morva::indexar
