/*
 * Converts between Windows-1252 bytes and Unicode code points, both one at a time and for whole
 * texts. Bytes below 0x80 and from 0xA0 up equal their code point, while 0x80-0x9F go through one
 * 32-entry table. Encoding searches that same table in reverse. Decoding UTF-8 writes '?' for any
 * malformed sequence or any character the code page cannot hold.
 */
#include "base/cp1252.hpp"

namespace morva {
namespace {

// Code points of bytes 0x80-0x9F; unassigned bytes keep their own value.
constexpr char16_t kAlto[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Picks 1 to 4 bytes by the code point's range; for example U+20AC, from byte 0x80, is at least
// 0x800 and becomes E2 82 AC.
void AnexarUtf8(std::string& s, char32_t c) {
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
    if (b >= 0x80 && b <= 0x9F) return kAlto[b - 0x80];
    return b;
}

// Searches the table linearly; U+0080 is not in it and fails, but U+0081 matches entry 1 and gives
// back byte 0x81.
bool CodificarCaracter(char32_t c, unsigned char& b) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        b = static_cast<unsigned char>(c);
        return true;
    }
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
    // Reserves an extra eighth as a guess for the bytes that grow to two or three in UTF-8; more
    // growth only reallocates.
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
        // Also fails when the sequence runs past the end of the input.
        bool valido = i + largo <= utf8.size();
        for (size_t k = 1; valido && k < largo; ++k) {
            const auto bk = static_cast<unsigned char>(utf8[i + k]);
            if ((bk & 0xC0) != 0x80)
                valido = false;
            else
                c = (c << 6) | (bk & 0x3F);
        }
        // Only one byte is consumed here, so each stray continuation byte after it fails as a lead
        // byte and adds its own '?'.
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

}  // namespace morva
