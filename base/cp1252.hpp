// The Windows-1252 code page: one byte to one character and back, and whole texts between
// the code page and UTF-8.
//
// Bytes 0x80-0x9F follow the code page; the five bytes the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, so every byte
// survives a round trip. No Qt and no other library: the formats and the platform layer
// both convert through it.
#pragma once

#include <string>
#include <string_view>

namespace morva {

// Unicode code point of one Windows-1252 byte.
char32_t DecodificarByte(unsigned char b);

// Windows-1252 byte of a code point; false when the code page cannot hold it.
bool CodificarCaracter(char32_t c, unsigned char& b);

std::string Utf8DesdeCp1252(std::string_view cp1252);
// Characters the code page cannot hold become '?'; *perdidos counts them.
std::string Cp1252DesdeUtf8(std::string_view utf8, int* perdidos = nullptr);

}  // namespace morva
