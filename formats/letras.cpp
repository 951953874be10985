/*
 * Builds three 256-entry tables, indexed by the unsigned value of a Windows-1252 byte, once at
 * compile time, and answers every function by lookup in them: lower-casing, word-character
 * membership and accent folding. CompararClave orders texts by their folded bytes.
 * PrecedeEnDiccionario breaks ties of that key with the raw bytes, so texts that differ only in
 * accents still get a fixed order.
 */
#include "formats/letras.hpp"

#include <array>

namespace morva {
namespace {

// The constexpr constructor lets kTablas be filled at compile time, so no lookup can run before
// the tables exist.
struct Tablas {
    std::array<unsigned char, 256> minuscula{};
    std::array<bool, 256> palabra{};
    std::array<unsigned char, 256> sinAcento{};

    constexpr Tablas() {
        // Both mapping tables start as identity, so every byte not named below is returned
        // unchanged.
        for (size_t b = 0; b < 256; ++b) {
            minuscula[b] = static_cast<unsigned char>(b);
            sinAcento[b] = static_cast<unsigned char>(b);
        }
        // Adding 32 moves 'A' (0x41) to 'a' (0x61); the accented capitals 0xC0-0xDE use the same
        // offset, landing on 0xE0-0xFE.
        for (size_t b = 'A'; b <= 'Z'; ++b) minuscula[b] = static_cast<unsigned char>(b + 32);
        for (size_t b = 0xC0; b <= 0xDE; ++b)
            if (b != 0xD7) minuscula[b] = static_cast<unsigned char>(b + 32);
        minuscula[0x8A] = 0x9A;  // Š
        minuscula[0x8C] = 0x9C;  // Œ
        minuscula[0x8E] = 0x9E;  // Ž
        minuscula[0x9F] = 0xFF;  // Ÿ

        // palabra starts all false; only the bytes set here become true, and capitals are never
        // set, so callers must lower-case first.
        for (size_t b = 'a'; b <= 'z'; ++b) palabra[b] = true;
        for (size_t b = '0'; b <= '9'; ++b) palabra[b] = true;
        palabra['*'] = palabra['_'] = true;
        // á é í ó ú ñ, then ç â ê î ô û à è ì ò ù ä ë ï ö ü æ ß å
        constexpr unsigned char otras[] = {0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xF1, 0xE7, 0xE2, 0xEA,
                                           0xEE, 0xF4, 0xFB, 0xE0, 0xE8, 0xEC, 0xF2, 0xF9, 0xE4,
                                           0xEB, 0xEF, 0xF6, 0xFC, 0xE6, 0xDF, 0xE5};
        for (unsigned char b : otras) palabra[b] = true;

        // Only lower-case bytes are folded; capitals map to themselves, so the key is
        // case-sensitive unless the caller lower-cases.
        for (size_t b : {0xE1u, 0xE0u, 0xE2u, 0xE4u, 0xE5u}) sinAcento[b] = 'a';
        for (size_t b : {0xE9u, 0xE8u, 0xEAu, 0xEBu}) sinAcento[b] = 'e';
        for (size_t b : {0xEDu, 0xECu, 0xEEu, 0xEFu}) sinAcento[b] = 'i';
        for (size_t b : {0xF3u, 0xF2u, 0xF4u, 0xF6u}) sinAcento[b] = 'o';
        for (size_t b : {0xFAu, 0xF9u, 0xFBu, 0xFCu}) sinAcento[b] = 'u';
        sinAcento[0xF1] = 'n';
    }
};

constexpr Tablas kTablas;

}  // namespace

unsigned char Minuscula(unsigned char b) { return kTablas.minuscula[b]; }

std::string Minusculas(std::string_view cp1252) {
    std::string s(cp1252);
    // The cast to unsigned char keeps bytes above 0x7F from becoming negative indexes where char
    // is signed.
    for (char& c : s) c = static_cast<char>(kTablas.minuscula[static_cast<unsigned char>(c)]);
    return s;
}

bool EsCaracterPalabra(unsigned char minuscula) { return kTablas.palabra[minuscula]; }

unsigned char QuitarAcento(unsigned char b) { return kTablas.sinAcento[b]; }

std::string QuitarAcentos(std::string_view cp1252) {
    std::string s(cp1252);
    for (char& c : s) c = static_cast<char>(kTablas.sinAcento[static_cast<unsigned char>(c)]);
    return s;
}

int CompararClave(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const int x = kTablas.sinAcento[static_cast<unsigned char>(a[i])];
        const int y = kTablas.sinAcento[static_cast<unsigned char>(b[i])];
        // The difference of the folded values gives the sign. Example: "más" and "mas" fold to the
        // same bytes, so the loop finds no difference.
        if (x != y) return x - y;
    }
    // With a common prefix the shorter text comes first: "cas" against "casa" gives -1.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool PrecedeEnDiccionario(std::string_view a, std::string_view b) {
    const int c = CompararClave(a, b);
    if (c != 0) return c < 0;
    // Same key: the stored forms decide, byte by byte as unsigned values.
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y;
    }
    // Any byte above 0x7F follows every ASCII byte here, so a plain spelling precedes an accented
    // spelling with the same key. Equal texts give false, keeping the order strict.
    return a.size() < b.size();
}

}  // namespace morva
