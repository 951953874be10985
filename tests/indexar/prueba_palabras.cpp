// Word extraction, the dictionary order and the postings, checked through the bytes of the
// written ".in1" and ".in2" files.
#include "comun.hpp"

using namespace prueba;
using morva::indexar::Estado;

namespace {

class Palabras : public Carpeta {};

// The text puts two words before the first "#P" line, giving them paragraph 0, as "antes" and "y"
// show. The "#P" markers are themselves indexed, as "p" and the numbers. Upper case is folded to
// lower, so "DIOS" and "\xd1" join the lower-case forms. The apostrophe and hyphen split words,
// and a word longer than 16 bytes is cut.
TEST_F(Palabras, WordsOfTheTextInDictionaryOrder) {
    const auto r = Indexar(
        "antes y\r\n"
        "#P 1\r\nDios, \xd1"
        "and\xfa y \xdc"
        "BER. l'amour co-operar a\xf1o"
        "2000 S\xe3o abc#def "
        "constitucionalmente dios DIOS\r\n"
        "#P 2\r\nDios * __ a \xe1 ab anillo a\xf1o anual\r\n"
        "#P 3\r\nfinal");
    ASSERT_EQ(r.estado, Estado::Completo) << r.error;
    // Entries in dictionary order, each with its paragraphs ascending. A word repeated within one
    // paragraph, like "dios DIOS", lists that paragraph once.
    const std::vector<Entrada> esperado = {
        {"*", {2}},
        {"1", {1}},
        {"2", {2}},
        {"3", {3}},
        {"__", {2}},
        {"a", {2}},
        {"\xe1", {2}},
        {"ab", {2}},
        {"amour", {1}},
        {"anillo", {2}},
        {"a\xf1o", {2}},
        {"a\xf1o"
         "2000",
         {1}},
        {"antes", {0}},
        {"anual", {2}},
        {"co", {1}},
        {"constitucionalme", {1}},
        {"def", {1}},
        {"dios", {1, 2}},
        {"l", {1}},
        {"\xf1"
         "and\xfa",
         {1}},
        {"o", {1}},
        {"operar", {1}},
        {"p", {1, 2, 3}},
        {"s", {1}},
        {"\xfc"
         "ber",
         {1}},
        {"y", {0, 1}},
    };
    EXPECT_EQ(LeerIndice(base_), esperado);
    EXPECT_EQ(r.numPalabras, int64_t(esperado.size()));

    // A 16-character word fills its field: no blank before the count.
    const std::string in1 = Leer(base_ + ".in1");
    const size_t i = in1.find("constitucionalme");
    ASSERT_NE(i, std::string::npos);
    // Records are 22 bytes, so a match at a multiple of 22 is the start of a record and not text
    // inside another.
    EXPECT_EQ(i % 22, 0u);
    // The 16-bit little-endian paragraph count, 1 here, follows the 16 word bytes directly.
    EXPECT_EQ(in1.substr(i + 16, 2), std::string("\x01\x00", 2));
}

// Unnumbered "#P" lines still count paragraphs 1 and 2.
TEST_F(Palabras, RecordBytesOfOneWord) {
    // "b" has the block at 0 (two paragraphs), "dios" the one after it.
    const auto r = Indexar("#P\r\nb dios\r\n#P\r\nb dios dios\r\n");
    ASSERT_EQ(r.estado, Estado::Completo) << r.error;
    const std::string in1 = Leer(base_ + ".in1");
    ASSERT_EQ(in1.size(), 3u * 22);  // b, dios, p
    // The record is "dios" padded with blanks to 16 bytes, count 2, then the 32-bit offset 8 into
    // ".in2". That offset skips the two 4-byte postings of "b".
    EXPECT_EQ(in1.substr(22, 22), std::string("dios            \x02\x00\x08\x00\x00\x00", 22));
    // Six 32-bit little-endian paragraph numbers, two per word in record order. The second "dios"
    // in paragraph 2 adds nothing.
    EXPECT_EQ(Leer(base_ + ".in2"),
              std::string("\x01\0\0\0\x02\0\0\0\x01\0\0\0\x02\0\0\0\x01\0\0\0\x02\0\0\0", 24));
}

TEST_F(Palabras, TextWithoutWordsWritesEmptyIndexFiles) {
    const auto r = Indexar(" ,;\r\n--\r\n");
    ASSERT_EQ(r.estado, Estado::Completo) << r.error;
    ASSERT_TRUE(Existe(base_ + ".in1"));
    ASSERT_TRUE(Existe(base_ + ".in2"));
    // Both files exist even though no word was found, and both are empty.
    EXPECT_EQ(Leer(base_ + ".in1"), "");
    EXPECT_EQ(Leer(base_ + ".in2"), "");
    EXPECT_EQ(Leer(base_ + ".mvi"), "Prueba\r\nTrue\r\n");
}

TEST_F(Palabras, ExistingIndexFilesAreReplaced) {
    // 1000-byte files left in place must be overwritten, not appended to, or the records read back
    // would be wrong.
    Escribir(dir_ + "texto.in1", std::string(1000, 'v'));
    Escribir(dir_ + "texto.in2", std::string(1000, 'v'));
    ASSERT_EQ(Indexar("#P uno\r\n").estado, Estado::Completo);
    EXPECT_EQ(LeerIndice(base_), (std::vector<Entrada>{{"p", {1}}, {"uno", {1}}}));
}

}  // namespace
