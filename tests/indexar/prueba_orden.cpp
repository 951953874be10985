// The indexer's radix order of the word table against the dictionary comparison of the
// formats library (PrecedeEnDiccionario: accent-folded forms first, then stored forms).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "formats/diccionario.hpp"
#include "formats/letras.hpp"
#include "indexar/tabla_palabras.hpp"

namespace {

using morva::indexar::EntradaPalabra;

// The words in the order OrdenDiccionario gives to a word table holding them, serials in
// the order of the list. Checks that the order is a permutation of the entries.
std::vector<std::string> OrdenRadix(const std::vector<std::string>& palabras) {
    std::vector<EntradaPalabra> entradas;
    for (const std::string& p : palabras)
        entradas.push_back({morva::indexar::EmpaquetarPalabra(p), 1, 1});
    const std::vector<int32_t> orden = morva::indexar::OrdenDiccionario(entradas);
    std::vector<int32_t> vistos = orden;
    std::sort(vistos.begin(), vistos.end());
    std::vector<int32_t> todos(palabras.size());
    for (size_t i = 0; i < todos.size(); ++i) todos[i] = int32_t(i);
    EXPECT_EQ(vistos, todos) << "no es una permutación";
    std::vector<std::string> r;
    for (int32_t s : orden)
        if (s >= 0 && size_t(s) < palabras.size())
            r.push_back(std::string(morva::indexar::Palabra(entradas[size_t(s)].clave)));
    return r;
}

std::vector<std::string> OrdenComparacion(std::vector<std::string> palabras) {
    std::sort(palabras.begin(), palabras.end(), [](const std::string& a, const std::string& b) {
        return morva::PrecedeEnDiccionario(a, b);
    });
    return palabras;
}

// Stored forms are at most 16 bytes.
std::vector<std::string> Cortadas(std::vector<std::string> palabras) {
    for (std::string& p : palabras) p = p.substr(0, morva::kLongitudPalabra);
    return palabras;
}

// Random words of 1 to 20 bytes (cut to 16) over an alphabet; a small alphabet makes long
// shared prefixes and accent-only differences frequent.
std::vector<std::string> Aleatorias(std::mt19937& azar, size_t cuantas, const std::string& letras) {
    std::uniform_int_distribution<size_t> longitud(1, 20), letra(0, letras.size() - 1);
    std::vector<std::string> palabras(cuantas);
    for (std::string& p : palabras) {
        const size_t n = longitud(azar);
        for (size_t i = 0; i < n; ++i) p += letras[letra(azar)];
    }
    return Cortadas(palabras);
}

TEST(OrdenDiccionario, RadixOrderIsTheDictionaryComparison) {
    // The order stated for the dictionary, independently of both implementations.
    EXPECT_EQ(OrdenRadix({"anillo", "a\xF1o", "anual", "ab", "\xE1", "a"}),
              (std::vector<std::string>{"a", "\xE1", "ab", "anillo", "a\xF1o", "anual"}));

    const std::string prefijo15 = "abcdefghijklmno";
    const std::vector<std::vector<std::string>> adversarias = {
        {},
        {"x"},
        // Accent-only differences, the accent at every place of the first 8 bytes and past.
        {"papa", "pap\xE1", "p\xE1pa", "p\xE0pa", "p\xE4pa", "pap\xE0", "pap\xE2",
         "pa\xF1"
         "a",
         "pana", "papas", "pap"},
        // Equal folded prefixes past the first 8 bytes, up to the full 16, and words that are
        // the same once cut to 16 bytes (duplicates).
        Cortadas({prefijo15 + "z", prefijo15 + "a", prefijo15 + "\xE1", prefijo15 + "\xE0",
                  prefijo15, prefijo15 + "a" + "resto", prefijo15 + "a" + "otro",
                  "abcdefgh\xEDjklmnoa", "abcdefgh", "abcdefghi",
                  "\xE1"
                  "bcdefghijklmnoa"}),
        // Every first-8-byte pass sees a single byte value.
        {"aaaaaaaab", "aaaaaaaac", "aaaaaaaa\xE1", "aaaaaaaaa", "aaaaaaaa"},
        // 1-byte and 16-byte words, bytes 0x80 and up (folding and not), duplicates.
        {"\xFF", "\x80", "\x9F", "\xE6", "\xDF", "\xE7", "\xF6", "o", "\xF3", "z", "0", "*", "_",
         "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF",
         "\xF3\xF3\xF3\xF3\xF3\xF3\xF3\xF3\xF3\xF3\xF3\xF3\xF3\xF3\xF3\xF3", "oooooooooooooooo",
         "o", "\xF3", "oooooooooooooooo"},
    };
    for (size_t c = 0; c < adversarias.size(); ++c) {
        SCOPED_TRACE("caso " + std::to_string(c));
        EXPECT_EQ(OrdenRadix(adversarias[c]), OrdenComparacion(adversarias[c]));
    }

    std::mt19937 azar(20240517);
    std::string todos;
    for (int b = 1; b < 256; ++b) todos += char(b);
    std::string palabra;  // the word characters, as the scan stores them
    for (int b = 1; b < 256; ++b)
        if (morva::EsCaracterPalabra(static_cast<unsigned char>(b))) palabra += char(b);
    const std::vector<std::string> alfabetos = {"a\xE1\xE0n\xF1", "ab", palabra, todos};
    for (const std::string& letras : alfabetos) {
        for (const size_t cuantas : {size_t(2), size_t(50), size_t(3000)}) {
            SCOPED_TRACE("alfabeto de " + std::to_string(letras.size()) + ", " +
                         std::to_string(cuantas) + " palabras");
            const std::vector<std::string> palabras = Aleatorias(azar, cuantas, letras);
            EXPECT_EQ(OrdenRadix(palabras), OrdenComparacion(palabras));
        }
    }
}

}  // namespace
