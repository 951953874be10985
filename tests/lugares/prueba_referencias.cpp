// References to a place ("Jn 3:16", "Primavera 2:5") on a small Bible and on the sample
// texts, indexed by the indexing core; the table of the Bible's books.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formats/almacen.hpp"
#include "formats/letras.hpp"
#include "lugares/libros_biblicos.hpp"
#include "lugares/referencias.hpp"
#include "tests/apoyo/archivos.hpp"
#include "tests/apoyo/texto_indexado.hpp"

using namespace morva;
using morva::prueba::TextoIndexado;

namespace {

// A small Bible: books of the usual titles with "Capítulo n" chapters of numbered verses.
std::string BibliaPequena() {
    // One book: its title, how many chapters it has, and how many verses each of those chapters
    // holds.
    struct Libro {
        const char* titulo;
        int capitulos;
        int versiculos;
    };
    // The cases below depend on these counts. Juan has 3 chapters of 36 verses, so "Juan 2" ends
    // at 2:36 and "Juan 30" is refused. "Jo" begins four titles, and Filemón and Judas have one
    // chapter each.
    const Libro libros[] = {
        {"Génesis", 3, 5},  {"Éxodo", 3, 5},         {"Josué", 2, 3},       {"Job", 2, 3},
        {"Salmos", 23, 6},  {"Joel", 2, 3},          {"Jonás", 2, 3},       {"Juan", 3, 36},
        {"Romanos", 8, 28}, {"1 Corintios", 13, 13}, {"2 Corintios", 2, 3}, {"Filipenses", 2, 3},
        {"Filemón", 1, 25}, {"1 Juan", 4, 10},       {"Judas", 1, 25},      {"Apocalipsis", 2, 3},
    };
    std::string t;
    for (const auto& l : libros) {
        // Lines end in CR LF. "#L" opens a book and "#C" opens a chapter.
        t += std::string("#L ") + l.titulo + "\r\n";
        for (int c = 1; c <= l.capitulos; ++c) {
            t += "#C Capítulo " + std::to_string(c) + "\r\n";
            // Every verse is a "#P" paragraph titled with its number and followed by one body
            // line. Juan thus gives 3 × 36 = 108 verse paragraphs.
            for (int v = 1; v <= l.versiculos; ++v)
                t += "#P " + std::to_string(v) + "\r\nversículo\r\n";
        }
    }
    return t;
}

// A reference as its passage's first and last paragraphs read back ("Juan 3:16"), or the
// message of a refused one.
struct Caso {
    const char* escrito;
    // A single paragraph is written without " .. ". A failed case is "error: " followed by the
    // searcher's message.
    std::string esperado;  // "Libro c:p" of the first paragraph, " .. " and of the last
};

class Referencias : public ::testing::Test {
  protected:
    void Indexar(const std::string& textoUtf8) {
        ASSERT_TRUE(conjunto_.Indexar(textoUtf8));
        // The index is opened from the ".cap" file beside the indexed text; the three tables come
        // from it, and the searcher is built on them, so the tables must exist before the
        // searcher.
        base_ = BaseDatos::Abrir(conjunto_.RutaTexto() + ".cap", true);
        ASSERT_NE(base_, nullptr);
        libros_ = std::make_unique<Tabla>(*base_, "Libros");
        capitulos_ = std::make_unique<Tabla>(*base_, "Capitulos");
        parrafos_ = std::make_unique<Tabla>(*base_, "Parrafos");
        buscador_ = std::make_unique<BuscadorReferencias>(*libros_, *capitulos_, *parrafos_);
    }
    // Sample files are read as raw Windows-1252 bytes and converted to UTF-8 before indexing. An
    // empty read stops the test and names the sample.
    void IndexarMuestra(const char* nombre) {
        const std::string bytes =
            pruebas::LeerBytes(std::string(MORVA_TEXTOS_FUENTE) + "/" + nombre + ".txt");
        ASSERT_FALSE(bytes.empty()) << nombre;
        Indexar(Utf8DesdeCp1252(bytes));
    }
    // Renders paragraph n as a reference. It gives "?" if the searcher cannot place n and leaves
    // out a zero chapter or paragraph. A chapter heading gives "Juan 2" and a book heading gives
    // "Apocalipsis". In a book without chapters the paragraph follows a space, as in "Prólogo 2".
    std::string Escrita(int32_t n) {
        Referencia r;
        if (!buscador_->ReferenciaDe(n, r)) return "?";
        std::string s = Utf8DesdeCp1252(r.libro);
        if (r.capitulo) s += " " + std::to_string(r.capitulo);
        if (r.desde) s += (r.capitulo ? ":" : " ") + std::to_string(r.desde);
        return s;
    }
    // What the case gives: the passage read back, or the message.
    std::string Dar(const char* escrito) {
        Pasaje p;
        // The typed text goes to the searcher in Windows-1252, the encoding the index holds.
        if (!buscador_->Resolver(Cp1252DesdeUtf8(escrito), p))
            return "error: " + buscador_->ErrorString();
        const std::string primero = Escrita(p.primero), ultimo = Escrita(p.ultimo);
        // When the passage is one paragraph its reference is written once. Otherwise both ends are
        // joined, as in "Juan 2 .. Juan 2:36".
        return primero == ultimo ? primero : primero + " .. " + ultimo;
    }
    void Comprobar(const std::vector<Caso>& casos) {
        // EXPECT keeps the loop going, so every failing case is reported. The typed text
        // identifies each case.
        for (const auto& c : casos) EXPECT_EQ(Dar(c.escrito), c.esperado) << c.escrito;
    }

    TextoIndexado conjunto_{"referencias"};
    // Members are destroyed in reverse order, so the searcher goes first, then the tables, then
    // the database they came from.
    std::unique_ptr<BaseDatos> base_;
    std::unique_ptr<Tabla> libros_, capitulos_, parrafos_;
    std::unique_ptr<BuscadorReferencias> buscador_;
};

// Only the parser is tested here, with no index, so the book stays as written ("1 Co", "Jn").
TEST(AnalizarReferencia, Grammar) {
    struct CasoGramatica {
        const char* escrito;
        Referencia esperada;  // libro in UTF-8 here
        const char* error;    // the start of the message, or nullptr
    };
    // The numbers are chapter, first paragraph and last paragraph. A single verse repeats its
    // number (16, 16), and a bare chapter gives 0, 0. A comma, a period or spaces can separate
    // chapter and verse, and an en dash can mark the range.
    const std::vector<CasoGramatica> casos = {
        {"Juan 3:16", {"Juan", 3, 16, 16}, nullptr},
        {"  Romanos 8,28 ", {"Romanos", 8, 28, 28}, nullptr},
        {"1 Corintios 13:4-5", {"1 Corintios", 13, 4, 5}, nullptr},
        {"1 Co 13 : 4 – 5", {"1 Co", 13, 4, 5}, nullptr},
        {"Jn3.16", {"Jn", 3, 16, 16}, nullptr},
        {"Sal 23", {"Sal", 23, 0, 0}, nullptr},
        {"1 Juan", {"1 Juan", 0, 0, 0}, nullptr},
        {"Juan 3:", {"Juan", 3, 0, 0}, nullptr},
        {"3:16", {"", 3, 16, 16}, nullptr},
        {"", {}, "Escriba una referencia"},
        {"Juan 3:18-16", {}, "El párrafo final (16) va antes del primero (18)."},
        {"Juan 40000", {}, "El número 40000 no es"},
        {"Juan 3-5", {}, "No se entiende la referencia «Juan 3-5»"},
    };
    for (const auto& c : casos) {
        Referencia r;
        std::string error;
        const bool bien = AnalizarReferencia(Cp1252DesdeUtf8(c.escrito), r, &error);
        if (c.error) {
            EXPECT_FALSE(bien) << c.escrito;
            // Only the beginning of the message is compared, so the rest of its wording can change
            // freely.
            EXPECT_TRUE(error.starts_with(c.error)) << c.escrito << ": " << error;
        } else {
            ASSERT_TRUE(bien) << c.escrito << ": " << error;
            // The parser returns the book in Windows-1252, and the expected value is UTF-8.
            r.libro = Utf8DesdeCp1252(r.libro);
            EXPECT_EQ(r, c.esperada) << c.escrito;
        }
    }
}

TEST(LibrosBiblicos, KeysAndNames) {
    // Keys are trimmed, lowercased and stripped of accents and the ordinal mark. "I" becomes 1, a
    // digit is split from the letters, and parenthesized parts are dropped.
    EXPECT_EQ(ClaveNombre(Cp1252DesdeUtf8("  1ª  Corintios ")), "1 corintios");
    EXPECT_EQ(ClaveNombre(Cp1252DesdeUtf8("I Juan")), "1 juan");
    EXPECT_EQ(ClaveNombre(Cp1252DesdeUtf8("1Jn")), "1 jn");
    EXPECT_EQ(ClaveNombre(Cp1252DesdeUtf8("Primavera ((notas)) en la huerta")),
              "primavera en la huerta");
    EXPECT_EQ(ClaveNombre(Cp1252DesdeUtf8("ÉXODO")), "exodo");
    // "-" marks a title that matches no book, such as the unknown "Juanes".
    auto nombre = [](const char* s) {
        const LibroBiblico* l = LibroBiblicoDeTitulo(Cp1252DesdeUtf8(s));
        return l ? l->nombre : std::string("-");
    };
    EXPECT_EQ(nombre("Jn"), "Juan");
    EXPECT_EQ(nombre("1 Jn"), "1 Juan");
    EXPECT_EQ(nombre("Evangelio según San Juan"), "Juan");
    EXPECT_EQ(nombre("Primera carta de San Juan"), "-");
    EXPECT_EQ(nombre("Cantar de los Cantares"), "Cantares");
    EXPECT_EQ(nombre("Qo"), "Eclesiastés");
    EXPECT_EQ(nombre("Flp"), "Filipenses");
    EXPECT_EQ(nombre("Flm"), "Filemón");
    EXPECT_EQ(nombre("Sal"), "Salmos");
    EXPECT_EQ(nombre("Juanes"), "-");
    // Every key answers for one book only.
    std::map<std::string, std::string> dueno;
    for (const auto& l : LibrosBiblicos())
        for (const auto& k : l.claves) {
            const auto [it, nuevo] = dueno.emplace(k, l.nombre);
            EXPECT_TRUE(nuevo || it->second == l.nombre)
                << k << ": " << it->second << ", " << l.nombre;
        }
    EXPECT_EQ(LibrosBiblicos().size(), 73u);
}

// The first number in a title is taken, in figures or Roman numerals. 0 means none was found, and
// "Salmo 99999" also gives 0.
TEST(NumeroDeTitulo, FiguresAndRomanNumerals) {
    EXPECT_EQ(NumeroDeTitulo("16"), 16);
    EXPECT_EQ(NumeroDeTitulo(Cp1252DesdeUtf8("Capítulo 3")), 3);
    EXPECT_EQ(NumeroDeTitulo("5. El calendario"), 5);
    EXPECT_EQ(NumeroDeTitulo("C.12"), 12);
    EXPECT_EQ(NumeroDeTitulo("[3] La maestra"), 3);
    EXPECT_EQ(NumeroDeTitulo(Cp1252DesdeUtf8("Título II. De los espacios")), 2);
    EXPECT_EQ(NumeroDeTitulo("Parte XIV"), 14);
    EXPECT_EQ(NumeroDeTitulo("Misterios gozosos"), 0);
    EXPECT_EQ(NumeroDeTitulo("Salmo 99999"), 0);
}

TEST_F(Referencias, ABible) {
    Indexar(BibliaPequena());
    // These cases run against the small Bible, which has no Zacarías, so that book is refused as
    // absent from the text.
    Comprobar({
        {"Juan 3:16", "Juan 3:16"},
        {"juan 3,16", "Juan 3:16"},
        {"JUAN 3.16", "Juan 3:16"},
        {"Jn 3:16", "Juan 3:16"},
        {"Jn3:16", "Juan 3:16"},
        {"San Juan 3:16", "Juan 3:16"},
        {"Juan 2", "Juan 2 .. Juan 2:36"},  // never 1 Juan
        {"1 Juan 2:1", "1 Juan 2:1"},
        {"1Jn 2:1", "1 Juan 2:1"},
        {"I Juan 2:1", "1 Juan 2:1"},
        {"1ª Juan 4:8", "1 Juan 4:8"},
        {"1 Corintios 13:4-5", "1 Corintios 13:4 .. 1 Corintios 13:5"},
        {"1 Co 13:4-7", "1 Corintios 13:4 .. 1 Corintios 13:7"},
        {"Romanos 8,28", "Romanos 8:28"},
        {"Sal 23", "Salmos 23 .. Salmos 23:6"},
        {"Génesis 1", "Génesis 1 .. Génesis 1:5"},
        {"genesis 1:1", "Génesis 1:1"},
        {"Gn 1:1", "Génesis 1:1"},
        {"Ex 2:3", "Éxodo 2:3"},
        {"Fil 1:1", "Filipenses 1:1"},  // a prefix of two books, an abbreviation of one
        {"Flm 3", "Filemón 1:3"},       // a book of one chapter: its verse
        {"Judas 3", "Judas 1:3"},
        {"Judas 1", "Judas 1 .. Judas 1:25"},
        {"Ap 2:3", "Apocalipsis 2:3"},
        {"Apocalipsis", "Apocalipsis .. Apocalipsis 2:3"},
        {"Jo 1", "error: «Jo» puede ser Josué, Job, Joel o Jonás: escriba más letras del libro."},
        {"Zacarías 1", "error: No hay ningún libro «Zacarías» en este texto."},
        {"Juan 30", "error: Juan no tiene el capítulo 30."},
        {"Juan 3:99", "error: Juan 3 no tiene el párrafo 99."},
        {"Juan 3:30-40", "error: Juan 3 no tiene el párrafo 40."},
        {"Judas 30", "error: Judas no tiene el capítulo ni el párrafo 30."},
        {"3:16", "error: Falta el libro: escriba, por ejemplo, «Génesis 1»."},
    });
    // The passage's own fields.
    Pasaje p;
    // "jn 3:16-18" is written back in full as "Juan 3:16-18", with its chapter's heading title.
    // Verses 16 to 18 are consecutive paragraphs, so the last is the first plus 2.
    ASSERT_TRUE(buscador_->Resolver(Cp1252DesdeUtf8("jn 3:16-18"), p));
    EXPECT_EQ(p.texto, "Juan 3:16-18");
    EXPECT_EQ(Utf8DesdeCp1252(p.capitulo), "Capítulo 3");
    EXPECT_EQ(p.ultimo, p.primero + 2);
    // Completion: titles that begin with what was typed, and the book of an abbreviation.
    auto completar = [&](const char* s) {
        std::vector<std::string> r;
        for (const auto& t : buscador_->Completar(Cp1252DesdeUtf8(s)))
            r.push_back(Utf8DesdeCp1252(t));
        return r;
    };
    // Both "Juan" and "Judas" begin with "ju", but "1 Juan" does not. "jn" completes through its
    // abbreviation.
    EXPECT_EQ(completar("ju"), (std::vector<std::string>{"Juan", "Judas"}));
    EXPECT_EQ(completar("1 c"), (std::vector<std::string>{"1 Corintios"}));
    EXPECT_EQ(completar("jn"), (std::vector<std::string>{"Juan"}));
    EXPECT_TRUE(completar("x").empty());
}

// Each sample is indexed into the same set, and the database, tables and searcher are rebuilt.
// Each Comprobar therefore resolves against the latest sample only.
TEST_F(Referencias, TheSampleTexts) {
    IndexarMuestra("Huerta");
    Comprobar({
        {"Primavera 2:5", "Primavera en la huerta 2:5"},
        {"primavera 1:3", "Primavera en la huerta 1:3"},  // after a list of chapters
        {"Verano 3", "Verano 3 .. Verano 3:15"},
        {"Otoño 5:21", "Otoño e invierno 5:21"},
        {"Prólogo 2", "Prólogo 2"},  // a book without chapters
        {"Verano 1", "error: Verano no tiene el capítulo 1."},
        {"Primavera 2:1", "error: Primavera en la huerta 2 no tiene el párrafo 1."},
    });
    // This sample has a single book, so a reference may leave it out ("3", "2:2"). A different
    // title ("Rosario") is still refused.
    IndexarMuestra("Rosario");
    Comprobar({
        {"Santo Rosario 2:1", "Santo Rosario meditado 2:1"},
        {"3", "Santo Rosario meditado 3 .. Santo Rosario meditado 3:2"},  // one book: optional
        {"2:2", "Santo Rosario meditado 2:2"},
        {"Rosario 1", "error: No hay ningún libro «Rosario» en este texto."},
    });
    // "Codigo" without its accent still finds the book, and the chapter numbers come from Roman
    // headings such as "Título II".
    IndexarMuestra("CIC");
    Comprobar({
        {"Codigo 2:5", "Código Interno de Convivencia 2:5"},  // "Título II"
        {"Código 1:3", "Código Interno de Convivencia 1:3"},
        {"Código 3", "error: Código Interno de Convivencia no tiene el capítulo 3."},
    });
    IndexarMuestra("Relatos");
    Comprobar({
        {"Diario 12:2", "Diario del refugio 12:2"},
        {"Relatos 2:4", "Relatos de la sierra 2:4"},
    });
    IndexarMuestra("BJ-Cartas");
    Comprobar({
        {"Cartas 2:3", "Cartas desde el norte 2:3"},
        {"Cartas 3", "Cartas desde el norte 3 .. Cartas desde el norte 3:5"},
    });
}

}  // namespace
