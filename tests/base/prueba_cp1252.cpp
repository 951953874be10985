// The Windows-1252 code page: each byte to its character and back, and whole texts
// between the code page and UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "base/cp1252.hpp"

namespace morva {
namespace {

TEST(Cp1252, EachByteDecodesToItsCharacterAndBack) {
    struct Caso {
        unsigned char byte;
        char32_t caracter;
    };
    const Caso casos[] = {
        {0x00, 0x0000},
        {0x41, U'A'},
        {0x7F, 0x007F},
        {0x80, U'€'},
        {0x8A, U'Š'},
        {0x93, U'“'},
        {0x9F, U'Ÿ'},
        {0xA0, 0x00A0},
        {0xE9, U'é'},
        {0xF1, U'ñ'},
        {0xFF, U'ÿ'},
        // The five bytes the code page leaves unassigned: the C1 control of the same value.
        {0x81, 0x0081},
        {0x8D, 0x008D},
        {0x8F, 0x008F},
        {0x90, 0x0090},
        {0x9D, 0x009D},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(DecodificarByte(c.byte), c.caracter);
        unsigned char byte = 0;
        EXPECT_TRUE(CodificarCaracter(c.caracter, byte));
        EXPECT_EQ(byte, c.byte);
    }
    // What the code page cannot hold: the C1 controls whose bytes carry letters, and
    // characters past it.
    for (const char32_t c : {char32_t(0x0080), char32_t(0x009F), U'α', U'Ā', char32_t(0x1F600)}) {
        unsigned char byte = 0;
        EXPECT_FALSE(CodificarCaracter(c, byte)) << uint32_t(c);
    }
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string todos;
    for (int b = 0; b < 256; ++b) todos.push_back(char(b));
    EXPECT_EQ(Cp1252DesdeUtf8(Utf8DesdeCp1252(todos)), todos);
    EXPECT_EQ(Utf8DesdeCp1252("\x80\x93\x81"), "\xE2\x82\xAC\xE2\x80\x9C\xC2\x81");
    int perdidos = 0;
    EXPECT_EQ(Cp1252DesdeUtf8("a\xE2\x82\xAC\xCE\xB1", &perdidos), "a\x80?");  // €, alpha
    EXPECT_EQ(perdidos, 1);
}

}  // namespace
}  // namespace morva
