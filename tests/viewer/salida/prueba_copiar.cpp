// What the copy commands put on the clipboard.
#include <gtest/gtest.h>

#include "viewer/salida/copiar.hpp"

namespace morva::salida {
namespace {

// One clipboard case: its name, the request given to TextoCopiado, and the text expected. An empty
// optional means that nothing is written at all.
struct CasoCopia {
    const char* nombre;
    // Judging by the rows, the request holds, in order: the selection, the text's title, whether
    // to append, the clipboard's current text, and the citation. When appending, a blank line goes
    // between the old text and the new one, and the citation goes only after the new one.
    PeticionCopia peticion;
    std::optional<QString> esperado;
};

void PrintTo(const CasoCopia& c, std::ostream* os) { *os << c.nombre; }

// Only this exact title is reflowed into one line. "El Nuevo Testamento" is left as selected.
const QString kRV = QStringLiteral("Nuevo Testamento RV");
// Reflowing joins the lines without adding a blank, so "Dios\r\nal" becomes "Diosal". The doubled
// blank in "mundo,  que" becomes one.
const QString kVersos =
    QStringLiteral("16 Porque de tal manera amó Dios\r\nal mundo,  que\r\n17 ha dado");

class Copy : public ::testing::TestWithParam<CasoCopia> {};

// The optional is compared whole, so "no write" and "write an empty text" are different results.
TEST_P(Copy, WritesTheTextOfTheCase) {
    const CasoCopia& c = GetParam();
    EXPECT_EQ(TextoCopiado(c.peticion), c.esperado);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Portapapeles, Copy, ::testing::Values(
    CasoCopia{"SinAnadir", {QStringLiteral("uno\r\ndos"), QStringLiteral("Texto"), false, QStringLiteral("antes"), {}},
              QStringLiteral("uno\r\ndos")},
    CasoCopia{"Anadir", {QStringLiteral("dos"), QStringLiteral("Texto"), true, QStringLiteral("uno"), {}},
              QStringLiteral("uno\r\n\r\ndos")},
    CasoCopia{"AnadirConPortapapelesVacio", {QStringLiteral("dos"), QStringLiteral("Texto"), true, QString(), {}},
              QStringLiteral("\r\n\r\ndos")},
    CasoCopia{"ConCita", {QStringLiteral("dos"), QStringLiteral("Texto"), false, QStringLiteral("x"), QStringLiteral("(B, C, 3)")},
              QStringLiteral("dos (B, C, 3)")},
    CasoCopia{"AnadirConCitaSoloParaElSegundo", {QStringLiteral("dos"), QStringLiteral("Texto"), true, QStringLiteral("uno"), QStringLiteral("(B, C, 3)")},
              QStringLiteral("uno\r\n\r\ndos (B, C, 3)")},
    CasoCopia{"SinSeleccionNoEscribeNada", {QString(), QStringLiteral("Texto"), true, QStringLiteral("uno"), QStringLiteral("(c)")},
              std::nullopt},
    CasoCopia{"NuevoTestamentoEnUnaLinea", {kVersos, kRV, false, {}, {}},
              QStringLiteral("16 Porque de tal manera amó Diosal mundo, que17 ha dado")},
    CasoCopia{"AntiguoTestamentoConCita", {QStringLiteral("  a \r\n b\t\tc"), QStringLiteral("Antiguo Testamento"), false, {}, QStringLiteral("(G, 1, 1)")},
              QStringLiteral(" a b\t\tc (G, 1, 1)")},
    CasoCopia{"OtroTituloNoSeRefluye", {kVersos, QStringLiteral("El Nuevo Testamento"), false, {}, {}},
              kVersos}
), [](const auto& caso) { return std::string(caso.param.nombre); });
// clang-format on

TEST(Refluir, RemovesTheLineEndsAndMergesTheBlanks) {
    // The line ends go with no blank in their place: "a", " b  ", "  c", "d", "e" give "a b
    // cde", and merging the blanks gives "a b cde".
    EXPECT_EQ(Refluir(QStringLiteral("a\r\n b  \r\n  c\rd\ne")), QStringLiteral("a b cde"));
    // A run of blanks alone shrinks to one blank, not to an empty text.
    EXPECT_EQ(Refluir(QStringLiteral("   ")), QStringLiteral(" "));
    // Only spaces are merged. Tabs and the spaces between them stay, as the "b\t\tc" row of the
    // Antiguo Testamento case also shows.
    EXPECT_EQ(Refluir(QStringLiteral("\t \t")), QStringLiteral("\t \t"));
}

}  // namespace
}  // namespace morva::salida
