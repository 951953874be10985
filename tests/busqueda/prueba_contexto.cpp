// The hits' context (place and excerpt) and the hit list model over it, on texts indexed
// by the indexing core.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>
#include <filesystem>
#include <string>
#include <vector>

#include "busqueda/contexto.hpp"
#include "busqueda/modelo_aciertos.hpp"
#include "formats/letras.hpp"
#include "tests/apoyo/texto_indexado.hpp"

using namespace morva;
using morva::prueba::TextoIndexado;

namespace {

// The excerpt in UTF-8 with its search words in brackets, to read cases at a glance.
std::string Marcado(const Extracto& e) {
    // The loop expects e.palabras to hold (start, length) pairs into e.texto, ascending and not
    // overlapping. It copies the gap before each pair, then the word in brackets, then the tail
    // after the last pair. Each piece is converted on its own, which works because CP-1252 has one
    // byte per character, so no offset falls inside a character.
    std::string s;
    size_t desde = 0;
    for (const auto& [p, n] : e.palabras) {
        s += Utf8DesdeCp1252(e.texto.substr(desde, size_t(p) - desde)) + "[" +
             Utf8DesdeCp1252(e.texto.substr(size_t(p), size_t(n))) + "]";
        desde = size_t(p + n);
    }
    return s + Utf8DesdeCp1252(e.texto.substr(desde));
}

// n of zero or less gives an empty string.
std::string Repetir(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// The words and phrases the view colours, cut as the indexer cuts words.
TEST(LugaresDePalabras, TableOfCases) {
    struct Caso {
        const char* nombre;
        std::string texto;  // UTF-8
        std::vector<std::string> palabras;
        std::string esperado;
    };
    // A search word may hold forms separated by | and be padded with trailing blanks, as
    // dictionary words are. Where two search items start at the same place, the longer one is
    // marked. A 16-letter word matches a longer text word whole, because the dictionary keeps only
    // the first 16 letters.
    const std::vector<Caso> casos = {
        {"palabra entera, sin mayúsculas ni dentro de otra",
         "Dios, diosa y dios.",
         {"dios"},
         "[Dios], diosa y [dios]."},
        {"pegada a un apóstrofo o a signos",
         "'dios' (dios) ¡dios! ¿dios? -dios-",
         {"dios"},
         "'[dios]' ([dios]) ¡[dios]! ¿[dios]? -[dios]-"},
        {"formas separadas por |, blancos de relleno",
         "amó y amo      ",
         {"amo|amó    "},
         "[amó] y [amo]      "},
        {"frase: sólo las palabras seguidas",
         "dios es amor; dios, es amor. es amor",
         {"dios es amor"},
         "[dios es amor]; [dios, es amor]. es amor"},
        {"en un sitio empiezan dos: la más larga",
         "dios es amor",
         {"dios", "dios es amor"},
         "[dios es amor]"},
        {"una palabra larga cortada a 16",
         "misericordiosamente",
         {"misericordiosame"},
         "[misericordiosamente]"},
        {"los caracteres de palabra de la página de códigos",
         "a*b_c çà",
         {"a*b_c", "çà"},
         "[a*b_c] [çà]"},
        {"la entrada en mayúsculas", "Él y dios", {"DIOS", "él"}, "[Él] y [dios]"},
        {"nada", "sin aciertos", {"dios"}, "sin aciertos"},
    };
    // LugaresDePalabras works on CP-1252 bytes, so the text and the words are converted before the
    // call. The marked result is converted back to UTF-8 only for the comparison.
    for (const Caso& c : casos) {
        const std::string texto = Cp1252DesdeUtf8(c.texto);
        std::vector<std::string> palabras;
        for (const std::string& p : c.palabras) palabras.push_back(Cp1252DesdeUtf8(p));
        std::string marcado;
        size_t desde = 0;
        // This is the same bracket marking as Marcado, but on the raw pairs that LugaresDePalabras
        // returns.
        for (const auto& [p, n] : LugaresDePalabras(texto, palabras)) {
            marcado += texto.substr(desde, size_t(p) - desde) + "[" +
                       texto.substr(size_t(p), size_t(n)) + "]";
            desde = size_t(p + n);
        }
        EXPECT_EQ(Utf8DesdeCp1252(marcado + texto.substr(desde)), c.esperado) << c.nombre;
    }
}

TEST(ExtraerContexto, TableOfCases) {
    struct Caso {
        const char* nombre;
        std::string parrafo;  // UTF-8
        std::vector<std::string> palabras;
        std::string esperado;
    };
    // 13 characters times 6 gives 78. In the "la palabra lejos" case the word sits after 78
    // characters and before 156, so the cut happens on both sides.
    const std::string relleno = Repetir("uno dos tres ", 6);  // 78 characters
    // The excerpt leaves out the marker line unless the word is only there or the marker is all
    // there is. It folds blanks, tabs and line breaks into one blank, cuts far text at blanks with
    // an ellipsis on each cut side, and skips a cut that would save little. A search word made
    // only of blanks matches nothing.
    const std::vector<Caso> casos = {
        {"cuerpo sin la línea de la marca",
         "#P 1\r\nEN el principio creó Dios los cielos.\r\n",
         {"dios"},
         "EN el principio creó [Dios] los cielos."},
        {"varias palabras y apariciones, no dentro de otra",
         "#P 2\r\nDios, diosa y Amor: dios.\r\n",
         {"amor", "dios"},
         "[Dios], diosa y [Amor]: [dios]."},
        {"mayúsculas acentuadas",
         "#P 3\r\nEL ÁNGEL DE JEHOVÁ\r\n",
         {"ángel", "jehová"},
         "EL [ÁNGEL] DE [JEHOVÁ]"},
        {"blancos, tabuladores y líneas hechos un blanco",
         "#P 4\r\n  uno\t\tdos\r\n\r\n tres  \r\n",
         {"dos"},
         "uno [dos] tres"},
        {"una palabra de más de 16 letras, cortada como en el diccionario",
         "#P 5\r\nconstitucionalmente dicho\r\n",
         {"constitucionalme"},
         "[constitucionalmente] dicho"},
        {"sin palabra buscada: el principio", "#P 6\r\nnada que ver\r\n", {"dios"}, "nada que ver"},
        {"la palabra sólo en la línea de la marca",
         "#P Dios\r\nnada aquí\r\n",
         {"dios"},
         "[Dios] nada aquí"},
        {"un título sin más líneas", "#C Capítulo de Dios\r\n", {"dios"}, "Capítulo de [Dios]"},
        {"la palabra lejos: cortes en blancos con puntos",
         "#P 7\r\n" + relleno + "Dios " + relleno + relleno + "\r\n",
         {"dios"},
         "…tres uno dos tres [Dios] " + Repetir("uno dos tres ", 10) + "uno dos…"},
        {"la palabra poco lejos: un corte que ahorraría poco no se hace",
         "#P 8\r\nEN el principio creó Dios los cielos y la tierra\r\n",
         {"dios"},
         "EN el principio creó [Dios] los cielos y la tierra"},
        {"palabras de relleno en otro sitio",
         "#P 8\r\nYo soy el Dios de Abraham\r\n",
         {"dios", "  "},
         "Yo soy el [Dios] de Abraham"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<std::string> palabras;
        for (const auto& p : c.palabras) palabras.push_back(Cp1252DesdeUtf8(p));
        const Extracto e = ExtraerContexto(Cp1252DesdeUtf8(c.parrafo), palabras);
        EXPECT_EQ(Marcado(e), c.esperado);
        // The ellipsis is one byte in CP-1252, so the +2 leaves room for one at each end beyond
        // kContextoLargo.
        EXPECT_LE(e.texto.size(), size_t(kContextoLargo) + 2);
    }
}

// Book 1: a paragraph before its first chapter, then two chapters; book 2 without a
// chapter of its own.
const std::string kTexto =
    "#L Génesis\r\n"                                    // 1
    "#P Prólogo\r\nEstos son los nombres\r\n"           // 2
    "#C Capítulo 1\r\n"                                 // 3
    "#P 1\r\nEN el principio creó Dios los cielos\r\n"  // 4
    "#P 2\r\nY la tierra estaba desordenada\r\n"        // 5
    "#C Capítulo 2\r\n"                                 // 6
    "#P 1\r\nY fueron acabados los cielos\r\n"          // 7
    "#L Éxodo\r\n"                                      // 8
    "#P 1\r\nEstos son los hijos\r\n";                  // 9

// SetUp indexes kTexto as a set named "contexto" and opens ContextoAciertos on its chapter store
// and its text. Ruta adds an extension to the indexed text's path. Tests that open something else
// call Cerrar first.
class Contexto : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(conjunto_.Indexar(kTexto));
        ASSERT_TRUE(contexto_.Abrir(Ruta(".cap"), Ruta(".txt"))) << contexto_.ErrorString();
    }
    std::string Ruta(const char* ext) const { return conjunto_.RutaTexto() + ext; }
    // Reads row n, checks that the row reports paragraph n, and returns the line from LineaAcierto
    // in UTF-8: book, chapter, paragraph title and excerpt, separated by tabs.
    std::string Linea(int32_t n) {
        FilaAcierto f;
        EXPECT_TRUE(contexto_.Fila(n, f)) << contexto_.ErrorString();
        EXPECT_EQ(f.parrafo, n);
        return Utf8DesdeCp1252(LineaAcierto(f));
    }
    // conjunto_ is declared first, so it is built before contexto_ and destroyed after it. The
    // paragraph numbers passed to Linea count every marker line of kTexto, 1 to 9.
    TextoIndexado conjunto_{"contexto"};
    ContextoAciertos contexto_;
};

TEST_F(Contexto, PlaceAndTextOfEachParagraph) {
    // The word is padded with blanks as in the dictionary. The mark still covers only the 9
    // letters of "principio".
    contexto_.PonerPalabras({"principio  "});
    EXPECT_EQ(Linea(4), "Génesis\tCapítulo 1\t1\tEN el principio creó Dios los cielos");
    EXPECT_EQ(Linea(7), "Génesis\tCapítulo 2\t1\tY fueron acabados los cielos");
    // Headings carry no paragraph title; a book's heading no chapter.
    EXPECT_EQ(Linea(1), "Génesis\t\t\tGénesis");
    EXPECT_EQ(Linea(6), "Génesis\tCapítulo 2\t\tCapítulo 2");
    // Before the text's first chapter there is none.
    EXPECT_EQ(Linea(2), "Génesis\t\tPrólogo\tEstos son los nombres");
    // The last paragraph runs to the end of the text; the store gives it the chapter
    // before its book.
    EXPECT_EQ(Linea(9), "Éxodo\tCapítulo 2\t1\tEstos son los hijos");

    FilaAcierto f;
    ASSERT_TRUE(contexto_.Fila(4, f));
    ASSERT_EQ(f.extracto.palabras.size(), 1u);
    // The 10-byte slice includes the blank that follows, showing that the mark starts at the word
    // while its length, checked next, leaves the blank out.
    EXPECT_EQ(f.extracto.texto.substr(size_t(f.extracto.palabras[0].first), 10), "principio ");
    EXPECT_EQ(f.extracto.palabras[0].second, 9);
}

TEST_F(Contexto, FailuresWithTheirReason) {
    FilaAcierto f;
    // Paragraph 99 lies past the 9 in the store. Fila still sets f.parrafo, so a caller can name
    // the failing row.
    EXPECT_FALSE(contexto_.Fila(99, f));
    EXPECT_EQ(f.parrafo, 99);
    EXPECT_NE(contexto_.ErrorString().find("no tiene el párrafo 99"), std::string::npos);
    EXPECT_TRUE(contexto_.Fila(4, f));  // one bad row does not spoil the next

    ContextoAciertos otro;
    // A store that cannot be opened makes Abrir fail and leaves the object closed, with a reason
    // set.
    EXPECT_FALSE(otro.Abrir(Ruta(".no"), Ruta(".txt")));
    EXPECT_FALSE(otro.Abierto());
    EXPECT_FALSE(otro.ErrorString().empty());
    // The store opens but the text does not. Abrir still fails with its own reason, and the object
    // stays closed, so Fila fails as well.
    EXPECT_FALSE(otro.Abrir(Ruta(".cap"), Ruta(".no")));
    EXPECT_NE(otro.ErrorString().find("No se puede leer el texto"), std::string::npos);
    EXPECT_FALSE(otro.Abierto());
    EXPECT_FALSE(otro.Fila(4, f));
}

// A text shortened after indexing: the positions run past its end, and the row says
// what there is, without reading past it.
TEST_F(Contexto, TextShortenedAfterIndexing) {
    contexto_.Cerrar();
    const std::string bytes = Cp1252DesdeUtf8(kTexto);
    // The cut falls just before the first " los cielos", inside paragraph 4. Paragraph 4 keeps
    // "…creó Dios", and paragraph 9, which starts past the cut, gives an empty excerpt instead of
    // failing.
    std::filesystem::resize_file(Ruta(".txt"), bytes.find(" los cielos"));
    ASSERT_TRUE(contexto_.Abrir(Ruta(".cap"), Ruta(".txt")));
    FilaAcierto f;
    EXPECT_TRUE(contexto_.Fila(9, f));
    EXPECT_EQ(f.extracto.texto, "");
    EXPECT_TRUE(contexto_.Fila(4, f));
    EXPECT_EQ(Utf8DesdeCp1252(f.extracto.texto), "EN el principio creó Dios");
}

TEST_F(Contexto, ModelOfTheHitList) {
    contexto_.Cerrar();
    ModeloAciertos modelo;
    ASSERT_TRUE(modelo.Abrir(Ruta(".cap"), Ruta(".txt"))) << modelo.ErrorString().toStdString();
    EXPECT_EQ(modelo.rowCount(), 0);
    EXPECT_EQ(modelo.columnCount(), 4);
    EXPECT_EQ(modelo.headerData(1, Qt::Horizontal).toString(), "Capítulo");

    // The counter shows that each PonerAciertos call resets the model exactly once, not once per
    // row.
    int reinicios = 0;
    QObject::connect(&modelo, &QAbstractItemModel::modelReset, [&] { ++reinicios; });
    // 99 is no paragraph of the store, yet it still gets a row, the third.
    modelo.PonerAciertos({4, 7, 99}, {"principio"});
    EXPECT_EQ(reinicios, 1);
    ASSERT_EQ(modelo.rowCount(), 3);
    EXPECT_EQ(modelo.ParrafoDe(1), 7);
    // Rows run from 0 to 2, so row 3 is out of range and ParrafoDe returns 0.
    EXPECT_EQ(modelo.ParrafoDe(3), 0);
    auto celda = [&](int fila, int columna, int rol = Qt::DisplayRole) {
        return modelo.data(modelo.index(fila, columna), rol);
    };
    EXPECT_EQ(celda(0, ModeloAciertos::ColumnaLibro).toString(), "Génesis");
    EXPECT_EQ(celda(1, ModeloAciertos::ColumnaCapitulo).toString(), "Capítulo 2");
    EXPECT_EQ(celda(0, ModeloAciertos::ColumnaParrafo).toString(), "1");
    const QString texto = celda(0, ModeloAciertos::ColumnaTexto).toString();
    EXPECT_EQ(texto, "EN el principio creó Dios los cielos");
    // kRolPalabras gives a flat list of start and length values for the marked words. Here there
    // is one pair: the start of "principio" and its 9 characters.
    const auto palabras =
        celda(0, ModeloAciertos::ColumnaTexto, ModeloAciertos::kRolPalabras).value<QList<int>>();
    ASSERT_EQ(palabras.size(), 2);
    // mid can take byte offsets here because each CP-1252 byte becomes one character of the
    // QString.
    EXPECT_EQ(texto.mid(palabras[0], palabras[1]), "principio");  // one character per byte
    EXPECT_EQ(celda(1, 0, ModeloAciertos::kRolParrafo).toInt(), 7);
    // A row the store lacks says why, and the list goes on.
    EXPECT_TRUE(celda(2, ModeloAciertos::ColumnaTexto).toString().contains("párrafo 99"));

    // There is one CRLF-ended, tab-separated line per row. The row that failed has empty place
    // fields and its reason in parentheses in place of the excerpt.
    EXPECT_EQ(modelo.TextoParaCopiar().toStdString(),
              "Génesis\tCapítulo 1\t1\tEN el principio creó Dios los cielos\r\n"
              "Génesis\tCapítulo 2\t1\tY fueron acabados los cielos\r\n"
              "\t\t\t(El almacén de capítulos no tiene el párrafo 99)\r\n");

    // A new list replaces the rows read before.
    modelo.PonerAciertos({9}, {});
    EXPECT_EQ(reinicios, 2);
    EXPECT_EQ(modelo.rowCount(), 1);
    EXPECT_EQ(celda(0, ModeloAciertos::ColumnaLibro).toString(), "Éxodo");
    // Cerrar drops the rows read so far, leaving the model empty.
    modelo.Cerrar();
    EXPECT_EQ(modelo.rowCount(), 0);
}

}  // namespace
