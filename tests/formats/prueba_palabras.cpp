/*
 * Checks the Windows-1252 word rules: lower-casing, the set of bytes that count as word
 * characters, accent folding, the comparison key, and the dictionary order built on that key.
 * Texts are written as UTF-8 and turned into code-page bytes by W, so the expectations stay
 * readable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/letras.hpp"

using namespace morva;

namespace {
// Test texts are written in UTF-8 here and turned into the bytes of the code page.
std::string W(const char* utf8) { return Cp1252DesdeUtf8(utf8); }
}  // namespace

TEST(Cp1252, LowerCasing) {
    struct Caso {
        const char* entrada;
        const char* salida;
    } casos[] = {{"ABCXYZ", "abcxyz"},
                 {"ÁÉÍÓÚÑÇÜÆÅ", "áéíóúñçüæå"},
                 {"ŠŒŽŸ", "šœžÿ"},
                 {"×ß÷", "×ß÷"},
                 {"123#*_", "123#*_"}};
    // Capital letters of the code page, including Š, Œ, Ž and Ÿ, map to their small forms. Signs
    // that have no case come back unchanged.
    for (const auto& c : casos) EXPECT_EQ(Minusculas(W(c.entrada)), W(c.salida)) << c.entrada;
}

TEST(Cp1252, ExactlySixtyThreeWordCharacters) {
    std::string palabra;
    for (int b = 0; b < 256; ++b)
        if (EsCaracterPalabra(static_cast<unsigned char>(b))) palabra.push_back(char(b));
    // Exactly 63 bytes count as word characters: the asterisk, the digits, the underscore and the
    // listed small letters. Every other byte separates words.
    EXPECT_EQ(palabra.size(), 63u);
    EXPECT_EQ(palabra, W("*0123456789_abcdefghijklmnopqrstuvwxyzßàáâäåæçèéêëìíîïñòóôöùúûü"));
    // Some small accented letters, such as ý, ÿ, ã, õ, ø and œ, are separators too, as are the
    // apostrophe and the hyphen.
    for (const char* separador : {"ý", "ÿ", "ã", "õ", "ø", "œ", "'", "-", "\\", ":", "#", " "})
        EXPECT_FALSE(EsCaracterPalabra(static_cast<unsigned char>(W(separador)[0]))) << separador;
}

TEST(Cp1252, QuitarAcentosFoldsOnlySmallAccentedVowelsAndEnye) {
    // Every small accented vowel folds to its bare vowel, and ñ folds to n.
    EXPECT_EQ(QuitarAcentos(W("áàâäå éèêë íìîï óòôö úùûü ñ")), "aaaaa eeee iiii oooo uuuu n");
    // Capitals and other letters, such as ç, æ and ß, are left as they are.
    EXPECT_EQ(QuitarAcentos(W("çæßÁÑ")), W("çæßÁÑ"));
}

TEST(Cp1252, ComparisonKey) {
    struct Caso {
        const char* a;
        const char* b;
        int signo;
    } casos[] = {{"camion", "camión", 0}, {"nino", "niño", 0}, {"zorro", "ç", -1},
                 {"ab", "abc", -1},       {"abd", "abc", 1},   {"año", "anual", -1}};
    for (const auto& c : casos) {
        // Only the sign of the result is checked. "año" sorts before "anual" because its key is
        // "ano", and "ano" < "anu".
        const int r = CompararClave(W(c.a), W(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.signo) << c.a << " / " << c.b;
    }
}

TEST(Cp1252, DictionaryOrderBreaksKeyTiesByStoredForm) {
    std::vector<std::string> palabras = {W("anual"), W("año"), W("anillo"),
                                         W("ab"),    W("á"),   W("a")};
    // PrecedeEnDiccionario orders by key first and breaks a tie by the stored bytes. So "a"
    // precedes "á", and "camion" precedes "camión" but not the other way round.
    std::sort(palabras.begin(), palabras.end(), PrecedeEnDiccionario);
    const std::vector<std::string> esperado = {W("a"),      W("á"),   W("ab"),
                                               W("anillo"), W("año"), W("anual")};
    EXPECT_EQ(palabras, esperado);
    EXPECT_TRUE(PrecedeEnDiccionario(W("camion"), W("camión")));
    EXPECT_FALSE(PrecedeEnDiccionario(W("camión"), W("camion")));
}
