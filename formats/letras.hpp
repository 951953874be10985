// Windows-1252 text: lower-casing, the word characters and the comparison key.
//
// Source texts, titles and dictionary words are kept as Windows-1252 bytes in
// std::string throughout the program; a byte is one character. Conversion to
// Unicode happens only at the edges (the table store keeps UTF-8, the windows keep
// QString), through the code page of base/cp1252.hpp, which this header brings in.
#pragma once

#include <string>
#include <string_view>

#include "base/cp1252.hpp"

namespace morva {

// Ordinary lower-case form of a byte: A-Z, the accented capitals 0xC0-0xDE (but the
// multiplication sign 0xD7), and Š, Œ, Ž, Ÿ. Other bytes are returned unchanged.
unsigned char Minuscula(unsigned char b);
std::string Minusculas(std::string_view cp1252);

// True for the 63 characters that make words (after lower-casing): a-z, 0-9,
// á é í ó ú ñ, '*', '_', and ç â ê î ô û à è ì ò ù ä ë ï ö ü æ ß å.
bool EsCaracterPalabra(unsigned char minuscula);

// Accent folding of one byte: the small vowels with grave, acute, circumflex,
// diaeresis or ring become the plain vowel, ñ becomes n; nothing else changes
// (no case change; ç, æ, ß stay).
unsigned char QuitarAcento(unsigned char b);
std::string QuitarAcentos(std::string_view cp1252);

// Compares two texts by their QuitarAcentos forms, byte by byte as unsigned values,
// a prefix before its extensions. Returns <0, 0 or >0.
int CompararClave(std::string_view a, std::string_view b);

// Dictionary order: the comparison key first, then the stored forms byte by byte.
bool PrecedeEnDiccionario(std::string_view a, std::string_view b);

}  // namespace morva
