/*
 * Checks the two-line descriptor format. EscribirDescriptor writes a title line and a "True" line,
 * both ended by CR LF, and LeerDescriptor reads them back into a Descriptor. MotivoTituloNoValido
 * decides which titles may be written at all. Each test uses its own file in the temporary
 * directory and removes it at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/descriptor.hpp"

using namespace morva;
namespace fs = std::filesystem;

TEST(Descriptor, WritesTwoLinesAndReadsThemBack) {
    const std::string ruta = (fs::temp_directory_path() / "morva_desc.mvi").string();
    // The title goes to disk with its surrounding blanks and its byte above 127. Only the value
    // read back through TituloTexto comes out trimmed.
    ASSERT_TRUE(EscribirDescriptor(ruta, "  Biblia \xE1 "));
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), "  Biblia \xE1 \r\nTrue\r\n");

    Descriptor d;
    ASSERT_TRUE(LeerDescriptor(ruta, d));
    EXPECT_EQ(d.TituloTexto(), "Biblia \xE1");
    EXPECT_TRUE(d.TextoModificable());
    fs::remove(ruta);
}

// Only the exact words "Verdadero" or "True" on the second line make the text modifiable.
// Lower-case "true" still reads as valid, but not modifiable. A file with one line, or with none,
// is refused with a message.
TEST(Descriptor, SecondLineDecidesModifiability) {
    const std::string ruta = (fs::temp_directory_path() / "morva_desc2.mvi").string();
    struct Caso {
        const char* contenido;
        bool valido;
        bool modificable;
    } casos[] = {{"T\r\nVerdadero\r\n", true, true},
                 {"T\r\nFalse\r\n", true, false},
                 {"T\r\ntrue\r\n", true, false},
                 {"T\r\n", false, false},
                 {"", false, false}};
    for (const auto& c : casos) {
        // The temporary stream truncates the file and is closed at the end of this statement, so
        // LeerDescriptor sees the whole case.
        std::ofstream(ruta, std::ios::binary) << c.contenido;
        Descriptor d;
        std::string error;
        EXPECT_EQ(LeerDescriptor(ruta, d, &error), c.valido) << c.contenido;
        if (c.valido)
            EXPECT_EQ(d.TextoModificable(), c.modificable) << c.contenido;
        else
            EXPECT_FALSE(error.empty());
    }
    fs::remove(ruta);
    // Once the file is gone, reading it must fail as well.
    Descriptor d;
    EXPECT_FALSE(LeerDescriptor(ruta, d));
}

// A line break of any kind, a tab, a NUL byte, or a title that is empty or only blanks is refused.
// Bytes above 127 are accepted whether or not they form UTF-8, and so are surrounding blanks.
TEST(Descriptor, RefusesATitleThatWouldBreakItsLines) {
    const std::string ruta = (fs::temp_directory_path() / "morva_desc3.mvi").string();
    struct Caso {
        std::string titulo;
        bool valido;
    } casos[] = {
        {"Uno\r\nFalse", false},
        {"Uno\nFalse", false},
        {"Uno\rFalse", false},
        {"a\tb", false},
        {std::string("a\0b", 3), false},
        {"   ", false},
        {"", false},
        {"  Biblia  ", true},
        {"T\xEDtulo \x80", true},
        {"T\xC3\xADtulo", true},
    };
    for (const auto& c : casos) {
        // Seeds the file, so a refused title can be seen to leave it untouched.
        std::ofstream(ruta, std::ios::binary) << "antes";
        std::string error;
        EXPECT_EQ(MotivoTituloNoValido(c.titulo).empty(), c.valido) << c.titulo;
        EXPECT_EQ(EscribirDescriptor(ruta, c.titulo, &error), c.valido) << c.titulo;
        std::ifstream f(ruta, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        // A refused title leaves the file as it was.
        EXPECT_EQ(s.str(), c.valido ? c.titulo + "\r\nTrue\r\n" : "antes") << c.titulo;
        if (!c.valido) {
            // The error of a refused write names the path it was meant to write.
            EXPECT_NE(error.find(ruta), std::string::npos) << error;
        }
    }
    fs::remove(ruta);
}
