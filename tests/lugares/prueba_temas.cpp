// The topic core on topic files built by the indexing core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/almacen.hpp"
#include "formats/esquemas.hpp"
#include "formats/letras.hpp"
#include "formats/reglas.hpp"
#include "lugares/temas.hpp"
#include "tests/apoyo/texto_indexado.hpp"

using namespace morva;
using morva::prueba::TextoIndexado;

namespace {

// Paragraph 5 files FE: ACTO and ESPERANZA, paragraph 9 FE: ACTO; CARIDAD has three
// subtopics, the last with nothing after the colon (its "_General").
const std::string kTextoTemas =
    "#P 1\r\nuno\r\n"
    "#P 2\r\ndos\r\n"
    "#P 3\r\n\\CARIDAD: OBRAS\r\ntres\r\n"
    "#P 4\r\ncuatro\r\n"
    "#P 5\r\n\\FE: ACTO\\ESPERANZA\r\ncinco\r\n"
    "#P 6\r\nseis\r\n"
    "#P 7\r\n\\caridad: virtud\\CARIDAD:\r\nsiete\r\n"
    "#P 8\r\nocho\r\n"
    "#P 9\r\n\\FE: ACTO\r\nnueve\r\n";

std::vector<std::string> Textos(const std::vector<SubtemaListado>& subtemas) {
    std::vector<std::string> v;
    for (const auto& s : subtemas) v.push_back(Utf8DesdeCp1252(s.texto));
    return v;
}

std::vector<std::string> Utf8(const std::vector<std::string>& textos) {
    std::vector<std::string> v;
    for (const auto& t : textos) v.push_back(Utf8DesdeCp1252(t));
    return v;
}

std::vector<int64_t> Grupos(const std::vector<SubtemaListado>& subtemas) {
    std::vector<int64_t> v;
    for (const auto& s : subtemas) v.push_back(s.idReferencia);
    return v;
}

class TopicsCore : public ::testing::Test {
  protected:
    void Abrir(const std::string& texto) {
        ASSERT_TRUE(conjunto_.Indexar(texto, true));
        ASSERT_TRUE(fichero_.Abrir(conjunto_.RutaTexto() + ".mdb")) << fichero_.ErrorString();
    }
    TextoIndexado conjunto_{"temas"};
    FicheroTemas fichero_;
};

TEST_F(TopicsCore, TopicsSubtopicsCountsAndCitations) {
    Abrir(kTextoTemas);
    EXPECT_EQ(Utf8(fichero_.Temas()), (std::vector<std::string>{"CARIDAD", "ESPERANZA", "FE"}));

    const auto caridad = fichero_.Subtemas("CARIDAD");
    EXPECT_EQ(Textos(caridad), (std::vector<std::string>{"OBRAS", "VIRTUD", "_General"}));
    EXPECT_EQ(fichero_.ContarCitas(caridad), 3);
    for (const auto& s : caridad) EXPECT_EQ(fichero_.ContarCitas(s.idReferencia), 1) << s.texto;
    // The whole topic: every subtopic's citations, in list order.
    EXPECT_EQ(fichero_.Citas(Grupos(caridad)), (std::vector<CitaTema>{{3, 0}, {7, 0}, {7, 0}}));

    const auto fe = fichero_.Subtemas("FE");
    EXPECT_EQ(Textos(fe), (std::vector<std::string>{"ACTO"}));
    EXPECT_EQ(fichero_.ContarCitas(fe), 2);
    EXPECT_EQ(fichero_.Citas(Grupos(fe)), (std::vector<CitaTema>{{5, 0}, {9, 0}}));

    // Names the file does not hold: nothing listed, counted or collected.
    EXPECT_TRUE(fichero_.Subtemas("fe").empty());  // the key is the topic text as stored
    EXPECT_TRUE(fichero_.Subtemas("").empty());
    EXPECT_EQ(fichero_.ContarCitas(999), 0);
    EXPECT_TRUE(fichero_.Citas(std::vector<int64_t>{999}).empty());
}

// Rows the indexer never writes but a topic file may hold: a subtopic with an empty text,
// a citation without a first paragraph, a last paragraph stored as text.
TEST_F(TopicsCore, RowsTheIndexerDoesNotWrite) {
    ASSERT_TRUE(conjunto_.Indexar(kTextoTemas, true));
    const std::string ruta = conjunto_.RutaTexto() + ".mdb";
    {
        auto bd = BaseDatos::Abrir(ruta, false);
        ASSERT_NE(bd, nullptr);
        Tabla temas(*bd, "Temas"), subtemas(*bd, "Subtemas"), referencias(*bd, "Referencias");
        ASSERT_TRUE(temas.SeleccionarIndice("IndiceTemas"));
        ASSERT_TRUE(temas.Buscar(Tabla::Comparacion::Igual, std::string("FE")));
        const int64_t idTema = temas.Entero("IdTema");
        ASSERT_TRUE(subtemas.SeleccionarIndice("IndiceSubtemas"));
        ASSERT_TRUE(subtemas.Buscar(Tabla::Comparacion::Igual, idTema));
        const int64_t acto = subtemas.Entero("IdReferencia");
        ASSERT_TRUE(subtemas.AgregarFila({"IdTema", "SubTema", "IdReferencia"},
                                         {idTema, std::string(), int64_t(900)}));
        ASSERT_TRUE(
            referencias.AgregarFila({"IdReferencia", "Comienzo"}, {int64_t(900), int64_t(1)}));
        ASSERT_TRUE(
            referencias.AgregarFila({"IdReferencia", "Final"}, {acto, std::string("12 bis")}));
    }
    ASSERT_TRUE(fichero_.Abrir(ruta)) << fichero_.ErrorString();
    const auto fe = fichero_.Subtemas("FE");
    EXPECT_EQ(Textos(fe), (std::vector<std::string>{"ACTO"}));
    EXPECT_EQ(fichero_.ContarCitas(fe), 3);
    EXPECT_EQ(fichero_.Citas(Grupos(fe)), (std::vector<CitaTema>{{5, 0}, {9, 0}, {0, 12}}));
}

// The hit list holds at most 32,767 citations: a whole-topic search stops there, after
// the complete first subtopic and the beginning of the second; the counts are not cut.
TEST_F(TopicsCore, TheCitationsStopAtTheCounterLimit) {
    constexpr int kPrimero = reglas::kMaximoContador - 7;
    std::string texto = "#P 1\r\n";
    for (int i = 0; i < kPrimero; ++i) texto += "\\FE: A";
    texto += "\r\nuno\r\n#P 2\r\n";
    for (int i = 0; i < 10; ++i) texto += "\\FE: B";
    texto += "\r\ndos\r\n";
    Abrir(texto);
    const auto fe = fichero_.Subtemas("FE");
    ASSERT_EQ(Textos(fe), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(fichero_.ContarCitas(fe), kPrimero + 10);

    const std::vector<CitaTema> citas = fichero_.Citas(Grupos(fe));
    ASSERT_EQ(int(citas.size()), reglas::kMaximoContador);
    EXPECT_EQ(citas[size_t(kPrimero - 1)], (CitaTema{1, 0}));
    EXPECT_EQ(citas[size_t(kPrimero)], (CitaTema{2, 0}));
    EXPECT_EQ(citas.back(), (CitaTema{2, 0}));
    // Each subtopic alone is under the limit and comes whole.
    EXPECT_EQ(int(fichero_.Citas(std::vector<int64_t>{fe[0].idReferencia}).size()), kPrimero);
    EXPECT_EQ(int(fichero_.Citas(std::vector<int64_t>{fe[1].idReferencia}).size()), 10);
}

TEST_F(TopicsCore, EmptyFileAndFilesThatAreNotTopicFiles) {
    // The empty topic file (the template the indexer copies): nothing to list.
    ASSERT_TRUE(conjunto_.Indexar("#P 1\r\nuno\r\n"));
    ASSERT_TRUE(fichero_.Abrir(conjunto_.Plantilla(kPlantillaTemas2))) << fichero_.ErrorString();
    EXPECT_TRUE(fichero_.Temas().empty());
    EXPECT_TRUE(fichero_.Subtemas("FE").empty());
    EXPECT_EQ(fichero_.ContarCitas(1), 0);
    EXPECT_TRUE(fichero_.Citas(std::vector<int64_t>{1}).empty());

    // A missing file and a database without the topic tables: refused with a reason, and
    // nothing stays open.
    for (const std::string& ruta :
         {conjunto_.RutaTexto() + ".mdb", conjunto_.RutaTexto() + ".cap"}) {
        SCOPED_TRACE(ruta);
        EXPECT_FALSE(fichero_.Abrir(ruta));
        EXPECT_FALSE(fichero_.ErrorString().empty());
        EXPECT_FALSE(fichero_.Abierto());
        EXPECT_TRUE(fichero_.Temas().empty());
    }
}

// The topic list's order: Spanish alphabetical order, without regard to case or accents.
TEST(TopicOrder, SpanishOrderIgnoringCaseAndAccents) {
    struct Caso {
        std::vector<std::string> temas;  // as the file gives them
        std::vector<std::string> lista;  // as the reader sees them
    };
    const std::vector<Caso> casos = {
        // Accented capitals with their plain letters, not after Z.
        {{"AMOR", "BIEN", "ÁNGELES", "ZELO", "ÉXODO"},
         {"AMOR", "ÁNGELES", "BIEN", "ÉXODO", "ZELO"}},
        {{"bien", "Amor", "ángel", "ÚLTIMOS", "obras"},
         {"Amor", "ángel", "bien", "obras", "ÚLTIMOS"}},
        // Ñ is a letter of its own, between N and O.
        {{"ÑANDÚ", "OBRAS", "NUBE", "NIÑO", "NINGUNO"},
         {"NINGUNO", "NIÑO", "NUBE", "ÑANDÚ", "OBRAS"}},
        // Texts equal but for case keep their order; punctuation before letters.
        {{"fe", "FE", "FEL", "_X"}, {"_X", "fe", "FE", "FEL"}},
        {{"FE", "fe"}, {"FE", "fe"}},
    };
    for (const Caso& c : casos) {
        std::vector<std::string> temas;
        for (const auto& t : c.temas) temas.push_back(Cp1252DesdeUtf8(t));
        OrdenarTemas(temas);
        EXPECT_EQ(Utf8(temas), c.lista);
    }
}

TEST_F(TopicsCore, TheTopicListFollowsThatOrder) {
    // The file's index sorts "_X" after the capitals and ÁGAPE after ZELO.
    Abrir("#P 1\r\n\\ZELO\\_X\\ÁGAPE\\AMOR\r\nuno\r\n");
    EXPECT_EQ(Utf8(fichero_.Temas()), (std::vector<std::string>{"_X", "ÁGAPE", "AMOR", "ZELO"}));
}

}  // namespace
