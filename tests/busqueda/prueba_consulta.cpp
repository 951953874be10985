// A query as typed: its parts, and the words and operators read from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "busqueda/consulta.hpp"

namespace morva {
namespace {

// PartesDeConsulta cuts the typed line at runs of blanks and keeps a quoted phrase as one part,
// quotes included, so "de tal manera" reaches AnalizarConsulta as a single part.
TEST(Consulta, PartsAndErrors) {
    EXPECT_EQ(PartesDeConsulta("  dios Y  \"de tal manera\" o amor "),
              (std::vector<std::string>{"dios", "Y", "\"de tal manera\"", "o", "amor"}));
    struct Caso {
        std::vector<std::string> partes;
        const char* error;
    };
    // Each case checks only that the error contains its fragment, so the rest of a message can
    // change without breaking the table.
    const std::vector<Caso> casos = {
        {{}, "falta la palabra"},
        {{"dios", "Y"}, "falta una palabra después"},
        {{"dios", "amor"}, "unidas por Y u O"},
        {{"dios", "X", "amor"}, "en lugar de «X»"},
    };
    for (const auto& c : casos) {
        Consulta q;
        std::string error;
        EXPECT_FALSE(AnalizarConsulta(c.partes, q, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    Consulta q;
    std::string error;
    // "y" and "O" are read as operators in either letter case, but a part right after an operator
    // is read as a word. The parts give three words, converted to CP-1252 (ó becomes \xF3), with
    // Ninguno before the first word.
    ASSERT_TRUE(AnalizarConsulta({"canción", "y", "y", "O", "o"}, q, error)) << error;
    EXPECT_EQ(q.palabras, (std::vector<std::string>{"canci\xF3n", "y", "o"}));
    EXPECT_EQ(q.operadores, (std::vector<Operador>{Operador::Ninguno, Operador::Y, Operador::O}));
}

}  // namespace
}  // namespace morva
