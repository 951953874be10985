// The chapter core on chapter stores built by the indexing core, through three cursors
// opened as the viewer opens them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formats/almacen.hpp"
#include "formats/esquemas.hpp"
#include "formats/letras.hpp"
#include "lugares/capitulos.hpp"
#include "tests/apoyo/texto_indexado.hpp"

using namespace morva;
using morva::prueba::TextoIndexado;

namespace morva {
void PrintTo(const RangoParrafos& r, std::ostream* os) {
    *os << "párrafos " << r.primero << "-" << r.ultimo << ", bytes " << r.posicion << "-" << r.fin
        << ", fallo " << int(r.fallo) << " en " << r.parrafo;
}
}  // namespace morva

namespace {

// The marker example, and a second book with a single chapter.
const std::string kTextoCapitulos =
    "#L Primero\r\n"       // 1
    "#C Uno\r\n"           // 2
    "#P 1\r\nuno\r\n"      // 3
    "#T Nota\r\n"          // 4
    "#P 2\r\ndos\r\n"      // 5
    "#C Dos\r\n"           // 6
    "#P 3\r\ntres\r\n"     // 7
    "#L Segundo\r\n"       // 8
    "#C Único\r\n"         // 9
    "#P 4\r\ncuatro\r\n";  // 10

// Titles in UTF-8 with the numbers they carry.
using Lista = std::vector<std::pair<std::string, int64_t>>;
Lista Ver(const std::vector<EntradaIndice>& entradas) {
    Lista v;
    for (const auto& e : entradas) v.emplace_back(Utf8DesdeCp1252(e.titulo), e.numero);
    return v;
}

class ChaptersCore : public ::testing::Test {
  protected:
    void Abrir(const std::string& ruta) {
        indice_.reset();
        libros_.reset(), capitulos_.reset(), parrafos_.reset();
        base_ = BaseDatos::Abrir(ruta, true);
        ASSERT_NE(base_, nullptr);
        libros_ = std::make_unique<Tabla>(*base_, "Libros");
        capitulos_ = std::make_unique<Tabla>(*base_, "Capitulos");
        parrafos_ = std::make_unique<Tabla>(*base_, "Parrafos");
        indice_ = std::make_unique<IndiceCapitulos>(*libros_, *capitulos_, *parrafos_);
    }
    void Indexar(const std::string& texto) {
        ASSERT_TRUE(conjunto_.Indexar(texto));
        Abrir(conjunto_.RutaTexto() + ".cap");
    }
    // The number of a title in a list.
    static int64_t Numero(const std::vector<EntradaIndice>& l, const std::string& titulo) {
        for (const auto& e : l)
            if (Utf8DesdeCp1252(e.titulo) == titulo) return e.numero;
        ADD_FAILURE() << titulo;
        return -1;
    }

    TextoIndexado conjunto_{"capitulos"};
    std::unique_ptr<BaseDatos> base_;
    std::unique_ptr<Tabla> libros_, capitulos_, parrafos_;
    std::unique_ptr<IndiceCapitulos> indice_;
};

TEST_F(ChaptersCore, BooksChaptersParagraphsAndJumps) {
    Indexar(kTextoCapitulos);
    // The viewer moves the shared cursors' indexes for its own look-ups meanwhile.
    capitulos_->SeleccionarIndice("IdCapitulo");
    parrafos_->SeleccionarIndice("Posicion");

    const auto libros = indice_->Libros();
    EXPECT_EQ(Ver(libros), (Lista{{"Primero", 1}, {"Segundo", 2}}));
    const auto capitulos = indice_->CapitulosDe(1);
    EXPECT_EQ(Ver(capitulos), (Lista{{"Uno", 1}, {"Nota", 2}, {"Dos", 3}}));
    EXPECT_EQ(Ver(indice_->CapitulosDe(2)), (Lista{{"Único", 4}}));

    // A chapter's heading is not one of its paragraphs; a "#T" entry has none.
    EXPECT_EQ(Ver(indice_->ParrafosDe(Numero(capitulos, "Uno"))), (Lista{{"1", 3}, {"2", 5}}));
    EXPECT_TRUE(indice_->ParrafosDe(Numero(capitulos, "Nota")).empty());
    EXPECT_EQ(Ver(indice_->ParrafosDe(Numero(capitulos, "Dos"))), (Lista{{"3", 7}}));

    // Jumps go to the heading of the book or chapter.
    EXPECT_EQ(indice_->ComienzoDeLibro(1), 1);
    EXPECT_EQ(indice_->ComienzoDeLibro(2), 8);
    EXPECT_EQ(indice_->ComienzoDeCapitulo(Numero(capitulos, "Nota")), 4);
    EXPECT_EQ(indice_->ComienzoDeCapitulo(4), 9);
    // ... and leave the chapters cursor on its book index: book 2's chapter, not
    // chapter 2.
    ASSERT_TRUE(capitulos_->Buscar(Tabla::Comparacion::Igual, int64_t(2)));
    EXPECT_EQ(Utf8DesdeCp1252(capitulos_->Texto("Titulo")), "Único");

    // Numbers the store does not hold.
    EXPECT_TRUE(indice_->CapitulosDe(3).empty());
    EXPECT_TRUE(indice_->ParrafosDe(99).empty());
    EXPECT_EQ(indice_->ComienzoDeLibro(3), std::nullopt);
    EXPECT_EQ(indice_->ComienzoDeCapitulo(99), std::nullopt);
}

TEST_F(ChaptersCore, PreparingTheIndexesSetsTheListIndexes) {
    Indexar(kTextoCapitulos);
    capitulos_->SeleccionarIndice("IdCapitulo");
    parrafos_->SeleccionarIndice("IdParrafo");
    indice_->PrepararIndices();
    // Seeking 2 finds the first chapter of book 2 and the heading row of chapter 2.
    ASSERT_TRUE(capitulos_->Buscar(Tabla::Comparacion::Igual, int64_t(2)));
    EXPECT_EQ(Utf8DesdeCp1252(capitulos_->Texto("Titulo")), "Único");
    ASSERT_TRUE(parrafos_->Buscar(Tabla::Comparacion::Igual, int64_t(2)));
    EXPECT_EQ(parrafos_->Entero("IdParrafo"), 4);
}

TEST_F(ChaptersCore, BookWithoutChaptersAndEmptyStore) {
    // A book whose paragraphs stand before any chapter: no chapter entries, and its jump
    // goes to its heading.
    Indexar("#L Solo\r\n#P 1\r\nuno\r\n#L Otro\r\n#C Capítulo\r\n#P 2\r\ndos\r\n");
    EXPECT_EQ(Ver(indice_->Libros()), (Lista{{"Solo", 1}, {"Otro", 2}}));
    EXPECT_TRUE(indice_->CapitulosDe(1).empty());
    EXPECT_EQ(indice_->ComienzoDeLibro(1), 1);
    EXPECT_EQ(Ver(indice_->ParrafosDe(indice_->CapitulosDe(2).at(0).numero)), (Lista{{"2", 5}}));

    // The empty chapter store (the template the indexer copies).
    Abrir(conjunto_.Plantilla(kPlantillaCapitulos));
    indice_->PrepararIndices();
    EXPECT_TRUE(indice_->Libros().empty());
    EXPECT_TRUE(indice_->CapitulosDe(1).empty());
    EXPECT_TRUE(indice_->ParrafosDe(1).empty());
    EXPECT_EQ(indice_->ComienzoDeLibro(1), std::nullopt);
    EXPECT_EQ(indice_->ComienzoDeCapitulo(1), std::nullopt);
}

// Which paragraph holds a byte (positions as the store keeps them): the first and last
// position of each paragraph, the lines before the first marker, the last paragraph to the
// end; a damaged IdParrafo counts as none found.
TEST_F(ChaptersCore, ParagraphThatHoldsAByte) {
    const std::string texto = "prólogo\r\n" + kTextoCapitulos;
    Indexar(texto);
    const int32_t n = 10;
    // Where each paragraph starts, as stored; paragraph k runs to where k + 1 starts.
    std::vector<int64_t> inicio = {0};
    parrafos_->SeleccionarIndice("IdParrafo");
    for (int64_t k = 1; k <= n; ++k) {
        ASSERT_TRUE(parrafos_->Buscar(Tabla::Comparacion::Igual, k)) << k;
        inicio.push_back(parrafos_->Entero("Posicion"));
    }
    inicio.push_back(int64_t(texto.size()));
    ASSERT_GT(inicio[1], 0);
    EXPECT_EQ(ParrafoEnPosicion(*parrafos_, 0, n), 0);
    EXPECT_EQ(ParrafoEnPosicion(*parrafos_, inicio[1] - 1, n), 0);
    for (int32_t k = 1; k <= n; ++k) {
        EXPECT_EQ(ParrafoEnPosicion(*parrafos_, inicio[size_t(k)], n), k) << k;
        EXPECT_EQ(ParrafoEnPosicion(*parrafos_, inicio[size_t(k) + 1] - 1, n), k) << k;
    }
    EXPECT_EQ(ParrafoEnPosicion(*parrafos_, int64_t(texto.size()) + 100, n), n);

    // Rows whose number lies outside the text's range: the paragraphs before them are
    // reported as the last one, never as a number the store does not have.
    const std::string cap = conjunto_.RutaTexto() + ".cap";
    for (const int64_t numero : {int64_t(0), int64_t(-3), int64_t(n) + 2, int64_t(1) << 40}) {
        SCOPED_TRACE(numero);
        indice_.reset();
        libros_.reset(), capitulos_.reset(), parrafos_.reset();
        base_.reset();
        Indexar(texto);
        {
            auto bd = BaseDatos::Abrir(cap, false);
            ASSERT_TRUE(bd);
            ASSERT_TRUE(bd->Ejecutar("UPDATE Parrafos SET IdParrafo = " + std::to_string(numero) +
                                     " WHERE IdParrafo = 5"));
        }
        Abrir(cap);
        EXPECT_EQ(ParrafoEnPosicion(*parrafos_, inicio[4], n), n);
        EXPECT_EQ(ParrafoEnPosicion(*parrafos_, inicio[6], n), 6);
    }
}

// The range a jump shows, from the paragraphs' positions alone: five paragraphs of a
// 400-byte text, and stores that lack a row or place one outside the text.
TEST(RangoAMostrar, TopicReferencesShortParagraphsAndDamagedStores) {
    using Fallo = RangoParrafos::Fallo;
    using Posiciones = std::map<int64_t, int64_t>;
    const Posiciones sanas{{1, 10}, {2, 20}, {3, 30}, {4, 300}, {5, 320}};
    struct Caso {
        const char* que;
        Posiciones posiciones;
        PeticionRango peticion;
        RangoParrafos esperado;
    };
    const Caso casos[] = {
        {"one paragraph", sanas, {2}, {2, 2, 20, 30}},
        {"the last runs to the end of the text", sanas, {5}, {5, 5, 320, 400}},
        {"a topic reference shown whole", sanas, {2, 4}, {2, 4, 20, 320}},
        {"a reference past the last paragraph", sanas, {2, 9}, {2, 5, 20, 400}},
        {"a reference ending before its start", sanas, {3, 2}, {3, 3, 30, 300}},
        {"the next ones until 250 bytes", sanas, {1, 0, 250}, {1, 3, 10, 300}},
        {"250 bytes not reached before the end", sanas, {4, 0, 250}, {4, 5, 300, 400}},
        {"the paragraph asked for is missing", sanas, {7}, {7, 0, 0, 0, Fallo::FaltaParrafo, 7}},
        {"a row past the paragraphs the store counts",
         {{1, 10}, {2, 20}, {3, 30}, {4, 300}, {5, 320}, {6, 350}},
         {6},
         {6, 0, 0, 0, Fallo::FaltaParrafo, 6}},
        {"paragraph 0", {{0, 0}, {1, 10}}, {0}, {0, 0, 0, 0, Fallo::FaltaParrafo, 0}},
        {"a paragraph on the way is missing",
         {{1, 10}, {2, 20}, {4, 300}, {5, 320}},
         {2, 0, 250},
         {2, 0, 20, 0, Fallo::FaltaParrafo, 3}},
        {"the next row lies past the end",
         {{1, 10}, {2, 20}, {3, 30}, {4, 500}, {5, 320}},
         {3},
         {3, 0, 30, 500, Fallo::FueraDelTexto, 3}},
        {"a row on the way lies past the end",
         {{1, 10}, {2, 20}, {3, 500}, {4, 300}, {5, 320}},
         {2, 0, 250},
         {2, 0, 20, 500, Fallo::FueraDelTexto, 2}},
        {"the next row lies before the paragraph",
         {{1, 10}, {2, 20}, {3, 15}, {4, 300}, {5, 320}},
         {2},
         {2, 0, 20, 15, Fallo::FueraDelTexto, 2}},
        {"the paragraph starts past the end",
         {{1, 10}, {2, 20}, {3, 30}, {4, 300}, {5, 450}},
         {5},
         {5, 0, 450, 400, Fallo::FueraDelTexto, 5}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const auto posicionDe = [&c](int64_t k) -> std::optional<int64_t> {
            const auto it = c.posiciones.find(k);
            if (it == c.posiciones.end()) return {};
            return it->second;
        };
        EXPECT_EQ(RangoAMostrar(c.peticion, 5, 400, posicionDe), c.esperado);
    }
}

}  // namespace
