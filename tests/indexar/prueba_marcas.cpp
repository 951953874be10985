// Markers, numbering, titles and progress points of the scan, read back through the
// chapter store.
#include "comun.hpp"

using namespace prueba;
using morva::indexar::Estado;
using morva::indexar::Fase;
using Filas_ = std::vector<std::vector<std::string>>;

namespace {

class Markers : public Carpeta {};

TEST_F(Markers, NumberingOfBooksChapterEntriesAndParagraphs) {
    // The marker example, then a second book followed directly by a paragraph.
    const auto r = Indexar(
        "#L Primero\r\n#C Uno\r\n#P 1\r\n#T Nota\r\n#P 2\r\n#C Dos\r\n#P 3\r\n"
        "#L Segundo\r\n#P 4\r\n");
    ASSERT_EQ(r.estado, Estado::Completo) << r.error;
    EXPECT_EQ(r.numParrafos, 9);
    EXPECT_EQ(r.numLibros, 2);
    EXPECT_EQ(r.numCapitulos, 3);
    const std::string cap = base_ + ".cap";

    EXPECT_EQ(Filas(cap, "Libros", "IdLibro", {"IdLibro", "Titulo", "IdParrafo"}),
              (Filas_{{"1", "Primero", "1"}, {"2", "Segundo", "8"}}));
    EXPECT_EQ(
        Filas(cap, "Capitulos", "IdCapitulo", {"IdLibro", "IdCapitulo", "Titulo", "IdParrafo"}),
        (Filas_{{"1", "1", "Uno", "2"}, {"1", "2", "Nota", "4"}, {"1", "3", "Dos", "6"}}));
    EXPECT_EQ(Filas(cap, "Parrafos", "IdParrafo",
                    {"IdLibro", "IdCapitulo", "IdParrafo", "Titulo", "Posicion"}),
              (Filas_{{"1", "0", "1", "#L", "0"},
                      {"1", "1", "2", "#C", "12"},
                      {"1", "1", "3", "1", "20"},
                      {"1", "2", "4", "#C", "26"},
                      {"1", "1", "5", "2", "35"},
                      {"1", "3", "6", "#C", "41"},
                      {"1", "3", "7", "3", "49"},
                      {"2", "0", "8", "#L", "55"},
                      {"2", "3", "9", "4", "67"}}));
    // The paragraphs of entry 1 by the index the viewer uses: the heading first.
    EXPECT_EQ(Filas(cap, "Parrafos", "IdCapitulo", {"IdCapitulo", "Titulo"}), (Filas_{{"0", "#L"},
                                                                                      {"0", "#L"},
                                                                                      {"1", "#C"},
                                                                                      {"1", "1"},
                                                                                      {"1", "2"},
                                                                                      {"2", "#C"},
                                                                                      {"3", "#C"},
                                                                                      {"3", "3"},
                                                                                      {"3", "4"}}));
    EXPECT_EQ(Leer(base_ + ".mvi"), "Prueba\r\nTrue\r\n");
}

TEST_F(Markers, MarkersAnywhereAndFalseMarkers) {
    // Lower-case and spaced letters are no markers; "#P" inside a line is one; a text
    // without "#L" numbers every row with book 0.
    const auto r = Indexar("#p no\r\n# P no\r\ntexto #P dentro\r\n#Cx\r\n");
    ASSERT_EQ(r.estado, Estado::Completo) << r.error;
    EXPECT_EQ(Filas(base_ + ".cap", "Parrafos", "IdParrafo",
                    {"IdLibro", "IdCapitulo", "Titulo", "Posicion"}),
              (Filas_{{"0", "0", "dentro", "21"}, {"0", "1", "#C", "32"}}));
    EXPECT_TRUE(Filas(base_ + ".cap", "Libros", "IdLibro", {"Titulo"}).empty());
}

struct CasoTitulo {
    const char* nombre;
    std::string texto;
    bool primeraPalabra;
    const char* tabla;    // the row whose title is checked: the first of this table
    std::string ventana;  // the title as the 80-byte window gives it, before any cut
};

// A title longer than w - 3 characters is cut to w - 3 characters and "...".
std::string Cortado(const std::string& t, int ancho) {
    return int(t.size()) > ancho - 3 ? t.substr(0, size_t(ancho - 3)) + "..." : t;
}

void PrintTo(const CasoTitulo& c, std::ostream* os) { *os << c.nombre; }

class Titles : public Carpeta, public ::testing::WithParamInterface<CasoTitulo> {};

TEST_P(Titles, TitleFromTheWindow) {
    const CasoTitulo& c = GetParam();
    const auto r = Indexar(c.texto, c.primeraPalabra);
    ASSERT_EQ(r.estado, Estado::Completo) << r.error;
    const std::string cap = base_ + ".cap";
    // Paragraph titles are cut against their own field, book and chapter titles against
    // the book table's.
    const bool parrafo = std::string(c.tabla) == "Parrafos";
    const int ancho = AnchoCampo(cap, parrafo ? "Parrafos" : "Libros", "Titulo");
    ASSERT_GT(ancho, 3);
    const auto filas = Filas(cap, c.tabla, parrafo ? "IdParrafo" : "IdLibro", {"Titulo"});
    ASSERT_FALSE(filas.empty());
    EXPECT_EQ(filas[0][0], Cortado(c.ventana, ancho));
    EXPECT_LE(filas[0][0].size(), size_t(ancho));
}

const std::string kAes = std::string(60, 'a');
const std::string kBes = std::string(30, 'b');

INSTANTIATE_TEST_SUITE_P(
    Casos, Titles,
    ::testing::Values(
        CasoTitulo{"Vacio", "#P\r\nx\r\n", false, "Parrafos", "*"},
        CasoTitulo{"SoloBlancos", "#P    \r\n", false, "Parrafos", "*"},
        CasoTitulo{"Completo", "#P 12. En el principio\r\n", false, "Parrafos",
                   "12. En el principio"},
        CasoTitulo{"PrimeraPalabra", "#P 12. En el principio\r\n", true, "Parrafos", "12."},
        CasoTitulo{"PrimeraPalabraUnica", "#P   7   \r\n", true, "Parrafos", "7"},
        CasoTitulo{"SinBlancoTrasLaMarca", "#LG\xe9nesis\r\n", false, "Libros", "G\xe9nesis"},
        CasoTitulo{"BlancosRecortados", "#L   G\xe9nesis  \r\n", false, "Libros", "G\xe9nesis"},
        CasoTitulo{"FinDeArchivoSinSalto", "#P 7", false, "Parrafos", "7"},
        // The window holds 80 bytes: only 16 of the b's fit after the marker and 61 bytes.
        CasoTitulo{"VentanaDe80", "#L " + kAes + " " + kBes + "\r\n", false, "Libros",
                   kAes + " " + std::string(16, 'b')},
        CasoTitulo{"LibroLargoCortado", "#L" + std::string(100, 'x') + "\r\n", false, "Libros",
                   std::string(78, 'x')},
        CasoTitulo{"CapituloLargoCortado", "#C" + std::string(100, 'y') + "\r\n", false,
                   "Capitulos", std::string(78, 'y')},
        CasoTitulo{"ParrafoDe100", "#P " + std::string(97, 'z') + "\r\n", false, "Parrafos",
                   std::string(77, 'z')}),
    [](const ::testing::TestParamInfo<CasoTitulo>& i) { return std::string(i.param.nombre); });

TEST_F(Markers, TopicParagraphsCountOnlyWhenTheNextLineBeginsWithBackslash) {
    struct Caso {
        std::string texto;
        int esperados;
    } casos[] = {
        {"#P 1\r\n\\FE\r\n", 1},
        {"#P 1\r\n\\A\\B\\C\r\n#P 2\r\n\\D\r\n#P 3\r\nnada\r\n", 2},
        {"#P 1\r\n\r\n\\FE\r\n", 0},  // an empty line first
        {"#P 1\\FE\r\n", 0},          // no line end: the marker letter decides
        {"#P" + std::string(76, 'x') + "\r\n\\FE\r\n", 0},  // the next line is past the window
        {"#P" + std::string(75, 'x') + "\r\n\\FE\r\n", 1},
        {"#C 1\r\n\\FE\r\n", 0},  // only "#P" paragraphs count
    };
    for (const auto& c : casos) {
        const auto r = Indexar(c.texto);
        ASSERT_EQ(r.estado, Estado::Completo) << r.error;
        EXPECT_EQ(r.parrafosTematicos, c.esperados) << c.texto;
    }
}

TEST_F(Markers, ProgressPointsOfTheScanAndTheWritingPasses) {
    EXPECT_EQ(morva::indexar::PasoProgreso(1), 1);
    EXPECT_EQ(morva::indexar::PasoProgreso(299), 1);
    EXPECT_EQ(morva::indexar::PasoProgreso(600), 2);
    EXPECT_EQ(morva::indexar::PasoProgreso(300000), 1000);
    EXPECT_EQ(morva::indexar::PasoProgreso(50000000), 1000);

    std::vector<int64_t> lectura, indices;
    std::vector<std::tuple<Fase, int64_t, int64_t>> fases;
    morva::indexar::Avisos avisos;
    avisos.alComenzarFase = [&](Fase f, int64_t a, int64_t b) { fases.emplace_back(f, a, b); };
    avisos.alAvanzar = [&](Fase f, int64_t v) {
        (f == Fase::Lectura ? lectura : indices).push_back(v);
        return true;
    };
    // 600 bytes, three distinct words: "p", "1" and "uno".
    std::string texto = "#P 1\r\n" + Repetir("uno ", 148) + "\r\n";
    ASSERT_EQ(texto.size(), 600u);
    const auto r = Indexar(texto, false, avisos);
    ASSERT_EQ(r.estado, Estado::Completo) << r.error;
    ASSERT_EQ(lectura.size(), 300u);
    EXPECT_EQ(lectura.front(), 2);
    EXPECT_EQ(lectura.back(), 600);
    EXPECT_EQ(indices, (std::vector<int64_t>{2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(fases.size(), 2u);
    EXPECT_EQ(fases[0], std::make_tuple(Fase::Lectura, int64_t(1), int64_t(600)));
    EXPECT_EQ(fases[1], std::make_tuple(Fase::Indices, int64_t(1), int64_t(7)));

    lectura.clear();
    ASSERT_EQ(Indexar("x", false, avisos).estado, Estado::Completo);
    EXPECT_EQ(lectura, (std::vector<int64_t>{1}));
}

}  // namespace
