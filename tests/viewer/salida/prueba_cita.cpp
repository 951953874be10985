// The citation: the eighteen rules in their order and the three labels, as one table.
#include <gtest/gtest.h>

#include "cita/cita.hpp"

namespace morva::salida {
namespace {

// One row of the rules table. The four middle fields are passed to ConstruirCita in this order:
// file key, book title, chapter title, paragraph title. The row name becomes the test's name, and
// the citation is the exact text expected.
struct Caso {
    const char* nombre;
    // Key rules match the whole key and its case. The table shows this: "CIC" takes rule 8, while
    // "CICX" and "arrieta" fall through to the general form.
    const char* clave;
    const char* libro;
    const char* capitulo;
    // Most rules keep only the leading number: "27 El deseo" gives "27", and "12\tx y" gives
    // "12\tx". The "Pag." rows and the rosary rows keep the title as it is.
    const char* parrafo;
    // This is compared byte for byte with the UTF-8 of the result, so doubled blanks such as
    // "(Relatos de la sierra,  1)" are part of what is expected.
    const char* cita;
};

// Google Test calls this overload to show a failing parameter. Printing only the row name keeps
// the report short, instead of dumping the struct's char pointers.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

// clang-format off
const Caso kCasos[] = {
    // 1: "Cap." with a bracketed paragraph: the chapter without "Cap.", no paragraph part.
    {"R1_CapYCorchete", "Relatos", "Relatos de la sierra", "Cap. 1", "[1]", "(Relatos de la sierra,  1)"},
    {"R1_CapSinCorchete_General", "Relatos", "Relatos", "Cap. 1", "1 uno", "(Relatos, Cap. 1, 1)"},
    {"R1_CapMinusculas_General", "Relatos", "Relatos", "cap. 1", "[1]", "(Relatos, cap. 1, [1])"},
    // 2-6: book label, chapter label, raw paragraph title.
    {"R2_Pag", "Diario", "Diario", "Pag. 12", "1 Martes", "(Diario, 12, 1 Martes)"},
    {"R2_PagSinBlanco_General", "Diario", "Diario", "Pag.12", "1 Martes", "(Diario, Pag.12, 1)"},
    {"R2_PagMinusculas_General", "Diario", "Diario", "pag. 12", "1 Martes", "(Diario, pag. 12, 1)"},
    {"R2_AntesQueSacerdotes", "LinoII-Sacerdotes", "CARTAS A LOS SACERDOTES", "Pag. 9", "4 x", "(CARTAS A LOS SACERDOTES, 9, 4 x)"},
    {"R2_AntesQueBJ", "BJ-Cartas", "Cartas ((nota)) x", "Pag. 3", "No 4", "(Cartas x, 3, No 4)"},
    {"R3_SantoRosario", "Rosario", "Santo Rosario meditado", "Misterios gozosos", "1 La Anunciación", "(Santo Rosario meditado, Misterios gozosos, 1 La Anunciación)"},
    {"R4_SaintRosaire", "x", "Saint Rosaire ((fr)) 2", "Joyeux", "3 x", "(Saint Rosaire 2, Joyeux, 3 x)"},
    {"R5_HolyRosary", "x", "Holy Rosary", "", "", "(Holy Rosary, , )"},
    {"R6_BJNo", "BJ-Cartas", "Carta 1", "Saludo", "No 12 y más", "(Carta 1, Saludo, No 12 y más)"},
    {"R7_BJ", "BJ-Cartas", "Carta 1", "Saludo", "12 y más", "(Carta 1, 12 y más)"},
    {"R7_BJSoloPrefijo", "BJ-", "Carta", "C", "P", "(Carta, P)"},
    {"R7_bjMinusculas_General", "bj-Cartas", "Carta", "C", "12 y", "(Carta, C, 12)"},
    // 8-17: whole file keys.
    {"R8_CIC", "CIC", "Libro I", "Título 1", "C. 204 §1", "(CIC,  204 §1)"},
    {"R8_CICSinC_General", "CIC", "Libro I", "Título 1", "204", "(Libro I, Título 1, 204)"},
    {"R8_CICMayor_General", "CICX", "Libro I", "T", "C. 2", "(Libro I, T, C. 2)"},
    {"R9_Breviario", "LectBreviario", "Adviento ((I)) x", "Semana 1", "3 lunes", "(Lecturas del Breviario, Adviento ((I)) x, Semana 1, 3)"},
    {"R10_Catecismo", "CatecismoIglesia", "Parte 1", "Art. 2", "27 El deseo", "(Catecismo de la Iglesia Católica, 27)"},
    {"R11_Compilador", "Arrieta", "Símbolos", "Cap", "150 Credo", "(Arrieta, 150)"},
    {"R11_ClaveEnMinusculas_General", "arrieta", "S", "C", "150 Credo", "(S, C, 150)"},
    {"R12_Concilio", "ConcilioVatic-II", "Lumen gentium ((LG))", "Cap. 1", "1 Cristo", "(Concilio Vaticano II, Lumen gentium ((LG)), 1)"},
    {"R13_PrimerPapa", "LinoII-Enciclicas", "De la esperanza", "Intr.", "7 x", "(Lino II, De la esperanza, 7)"},
    {"R14_SegundoPapa", "EvaristoII-Enciclicas", "Sobre el trabajo", "I", "3", "(Evaristo II, Sobre el trabajo, 3)"},
    {"R15_Sacerdotes", "LinoII-Sacerdotes", "CARTAS A LOS SACERDOTES", "1979", "4 x", "(CARTAS A LOS SACERDOTES, 1979, 4)"},
    {"R15_SacerdotesOtroLibro", "LinoII-Sacerdotes", "Jueves Santo", "1980", "2 x", "(Lino II, Jueves Santo, 2)"},
    {"R16_Antologia", "Olaberri", "Libro ((n)) z", "Cap 8", "5 x", "(J. Olaberri, Antología de Textos, Cap 8, 5)"},
    {"R17_CEE", "DocumCEE", "Plan ((n)) z", "Parte 2", "9 x", "(Conferencia Episcopal Española, Plan ((n)) z, Parte 2, 9)"},
    // 18: the general form, and the labels at their edges.
    {"R18_General", "biblia", "Génesis", "Capítulo 1", "1", "(Génesis, Capítulo 1, 1)"},
    {"R18_SinCapitulo", "biblia", "Génesis", "", "3", "(Génesis, , 3)"},
    {"R18_Encabezado", "biblia", "Génesis", "Capítulo 1", "", "(Génesis, Capítulo 1, )"},
    {"Libro_NotaEnMedio", "t", "Éxodo ((libro 2)) de Moisés", "C", "P", "(Éxodo de Moisés, C, P)"},
    {"Libro_NotaEnQuinto", "t", "Abcd ((n)) e", "C", "P", "(Abcd e, C, P)"},
    {"Libro_NotaEnCuarto", "t", "Abc ((n)) e", "C", "P", "(Abc ((n)) e, C, P)"},
    {"Libro_NotaAlFinal", "t", "Abcde ((n))", "C", "P", "(Abcde, C, P)"},
    {"Libro_NotaSinCerrar", "t", "Abcde ((n) y ((m)) f", "C", "P", "(Abcde f, C, P)"},
    {"Libro_SinCierreNinguno", "t", "Abcde ((n) y f", "C", "P", "(Abcde ((n) y f, C, P)"},
    {"Libro_DosNotas", "t", "Abcde ((n)) f ((m)) g", "C", "P", "(Abcde f ((m)) g, C, P)"},
    {"Libro_CierreAntesDeAbrir", "t", "Ab)) cde ((n", "C", "P", "(Ab)) cde ((n, C, P)"},
    {"Libro_CierrePegado", "t", "Abcde (())x", "C", "P", "(Abcdex, C, P)"},
    {"Parrafo_CifraYPalabras", "t", "B", "C", "12 En el principio", "(B, C, 12)"},
    {"Parrafo_SoloCifra", "t", "B", "C", "120", "(B, C, 120)"},
    {"Parrafo_LetraConCifra", "t", "B", "C", "Salmo 23 x", "(B, C, Salmo 23 x)"},
    {"Parrafo_CifraConTab", "t", "B", "C", "12\tx y", "(B, C, 12\tx)"},
    {"Parrafo_CifraYBlancoDoble", "t", "B", "C", "1  dos", "(B, C, 1)"},
    {"Capitulo_PagSolo", "t", "B", "Pag. ", "3 x", "(B, , 3 x)"},
};
// clang-format on

class Cita : public ::testing::TestWithParam<Caso> {};

// Each row is one call, and it passes only when the first rule that holds is the right one. For
// example, "LinoII-Sacerdotes" with "Pag. 9" yields "(CARTAS A LOS SACERDOTES, 9, 4 x)". So rule 2
// must be tried before rule 15, which would otherwise drop the words after "4".
TEST_P(Cita, FollowsTheFirstRuleThatHolds) {
    const Caso& c = GetParam();
    // Every field goes through QString::fromUtf8, so accented titles such as "Anunciación" reach
    // ConstruirCita intact. The result goes back through toStdString so that both sides compare as
    // UTF-8.
    EXPECT_EQ(ConstruirCita({QString::fromUtf8(c.clave), QString::fromUtf8(c.libro),
                             QString::fromUtf8(c.capitulo), QString::fromUtf8(c.parrafo)})
                  .toStdString(),
              c.cita);
}

// The lambda names each generated test after its row. Google Test accepts only names that are
// unique and made of letters, digits and underscores, so a new row needs such a name.
INSTANTIATE_TEST_SUITE_P(Reglas, Cita, ::testing::ValuesIn(kCasos),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

// The key is the text after the last slash. Dots in folder names play no part, and a name with no
// slash comes back whole.
TEST(ClaveArchivo, IsWhatFollowsTheLastSlash) {
    EXPECT_EQ(ClaveArchivo(QStringLiteral("/home/a/Textos/CIC")), QStringLiteral("CIC"));
    EXPECT_EQ(ClaveArchivo(QStringLiteral("/a.b/BJ-Cartas")), QStringLiteral("BJ-Cartas"));
    EXPECT_EQ(ClaveArchivo(QStringLiteral("suelto")), QStringLiteral("suelto"));
}

}  // namespace
}  // namespace morva::salida
