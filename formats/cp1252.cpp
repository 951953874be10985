/*
 * Converts between Windows-1252 bytes and Unicode, and folds bytes for matching. Single characters
 * are translated through kAlto, and the two UTF-8 functions apply that over whole strings. Tables
 * built at compile time give each byte's lowercase form, its word-character flag and its form
 * without accent. The two comparison functions order strings by the accent-free form, then by raw
 * bytes.
 */
#include "formats/cp1252.hpp"

#include <array>

namespace morva {
namespace {

// Code points of bytes 0x80-0x9F; unassigned bytes keep their own value.
constexpr char16_t kAlto[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct Tablas {
    std::array<unsigned char, 256> minuscula{};
    std::array<bool, 256> palabra{};
    std::array<unsigned char, 256> sinAcento{};

    // Every table starts as the identity (or as false), and only the listed bytes are changed.
    // Because kTablas is constexpr, it is filled at compile time.
    constexpr Tablas() {
        for (size_t b = 0; b < 256; ++b) {
            minuscula[b] = static_cast<unsigned char>(b);
            sinAcento[b] = static_cast<unsigned char>(b);
        }
        for (size_t b = 'A'; b <= 'Z'; ++b) minuscula[b] = static_cast<unsigned char>(b + 32);
        for (size_t b = 0xC0; b <= 0xDE; ++b)
            if (b != 0xD7) minuscula[b] = static_cast<unsigned char>(b + 32);
        minuscula[0x8A] = 0x9A;  // Š
        minuscula[0x8C] = 0x9C;  // Œ
        minuscula[0x8E] = 0x9E;  // Ž
        minuscula[0x9F] = 0xFF;  // Ÿ

        // Only lowercase letters are marked, so EsCaracterPalabra expects a byte already passed
        // through Minuscula; an uppercase letter reads as false.
        for (size_t b = 'a'; b <= 'z'; ++b) palabra[b] = true;
        for (size_t b = '0'; b <= '9'; ++b) palabra[b] = true;
        palabra['*'] = palabra['_'] = true;
        // á é í ó ú ñ, then ç â ê î ô û à è ì ò ù ä ë ï ö ü æ ß å
        constexpr unsigned char otras[] = {0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xF1, 0xE7, 0xE2, 0xEA,
                                           0xEE, 0xF4, 0xFB, 0xE0, 0xE8, 0xEC, 0xF2, 0xF9, 0xE4,
                                           0xEB, 0xEF, 0xF6, 0xFC, 0xE6, 0xDF, 0xE5};
        for (unsigned char b : otras) palabra[b] = true;

        // Accents are removed from lowercase bytes only. An uppercase accented byte maps to
        // itself, so it must be lowercased first to lose its accent.
        for (size_t b : {0xE1u, 0xE0u, 0xE2u, 0xE4u, 0xE5u}) sinAcento[b] = 'a';
        for (size_t b : {0xE9u, 0xE8u, 0xEAu, 0xEBu}) sinAcento[b] = 'e';
        for (size_t b : {0xEDu, 0xECu, 0xEEu, 0xEFu}) sinAcento[b] = 'i';
        for (size_t b : {0xF3u, 0xF2u, 0xF4u, 0xF6u}) sinAcento[b] = 'o';
        for (size_t b : {0xFAu, 0xF9u, 0xFBu, 0xFCu}) sinAcento[b] = 'u';
        sinAcento[0xF1] = 'n';
    }
};

constexpr Tablas kTablas;

void AnexarUtf8(std::string& s, char32_t c) {
    // Writes c as one to four UTF-8 bytes, chosen by its size. For example, 0x100 gives 0xC4 0x80:
    // its top five bits after the 0xC0 marker and its low six after 0x80.
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

char32_t DecodificarByte(unsigned char b) {
    // Bytes outside 0x80 to 0x9F have the same value as their code point.
    if (b >= 0x80 && b <= 0x9F) return kAlto[b - 0x80];
    return b;
}

bool CodificarCaracter(char32_t c, unsigned char& b) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        b = static_cast<unsigned char>(c);
        return true;
    }
    // This linear search inverts DecodificarByte. The 32 entries are distinct, so every byte
    // returns from its own code point; a code point found nowhere gives false.
    for (int i = 0; i < 32; ++i) {
        if (kAlto[i] == c) {
            b = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

std::string Utf8DesdeCp1252(std::string_view cp1252) {
    std::string s;
    s.reserve(cp1252.size() + cp1252.size() / 8);
    for (char c : cp1252) AnexarUtf8(s, DecodificarByte(static_cast<unsigned char>(c)));
    return s;
}

std::string Cp1252DesdeUtf8(std::string_view utf8, int* perdidos) {
    std::string s;
    s.reserve(utf8.size());
    int perdidas = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        char32_t c;
        size_t largo;
        // The lead byte gives the sequence length and its payload bits. Any other lead byte, such
        // as a stray continuation byte, becomes one '?' and the scan moves on by one byte.
        if (b0 < 0x80) {
            c = b0, largo = 1;
        } else if ((b0 >> 5) == 0x6) {
            c = b0 & 0x1F, largo = 2;
        } else if ((b0 >> 4) == 0xE) {
            c = b0 & 0x0F, largo = 3;
        } else if ((b0 >> 3) == 0x1E) {
            c = b0 & 0x07, largo = 4;
        } else {
            s.push_back('?'), ++perdidas, ++i;
            continue;
        }
        bool valido = i + largo <= utf8.size();
        for (size_t k = 1; valido && k < largo; ++k) {
            const auto bk = static_cast<unsigned char>(utf8[i + k]);
            if ((bk & 0xC0) != 0x80)
                valido = false;
            else
                c = (c << 6) | (bk & 0x3F);
        }
        if (!valido) {
            s.push_back('?'), ++perdidas, ++i;
            continue;
        }
        i += largo;
        unsigned char b;
        if (CodificarCaracter(c, b))
            s.push_back(static_cast<char>(b));
        else
            s.push_back('?'), ++perdidas;
    }
    if (perdidos) *perdidos = perdidas;
    return s;
}

unsigned char Minuscula(unsigned char b) { return kTablas.minuscula[b]; }

std::string Minusculas(std::string_view cp1252) {
    std::string s(cp1252);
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

// Compares byte by byte after removing accents and returns the difference of the first unequal
// mapped bytes. When one string is a prefix of the other, the shorter comes first: "ab" against
// "abc" gives -1.
int CompararClave(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const int x = kTablas.sinAcento[static_cast<unsigned char>(a[i])];
        const int y = kTablas.sinAcento[static_cast<unsigned char>(b[i])];
        if (x != y) return x - y;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool PrecedeEnDiccionario(std::string_view a, std::string_view b) {
    // Strings that are equal once accents are removed still get a strict order, so two spellings
    // compare as equivalent only when their bytes match.
    const int c = CompararClave(a, b);
    if (c != 0) return c < 0;
    // Same key: the stored forms decide, byte by byte as unsigned values.
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

}  // namespace morva
