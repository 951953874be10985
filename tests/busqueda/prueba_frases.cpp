#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "busqueda/contexto.hpp"
#include "busqueda/frases.hpp"
#include "formats/letras.hpp"
#include "tests/apoyo/texto_indexado.hpp"

using namespace morva;

namespace {

// Verses with the cases a phrase meets: at the start of a paragraph and at its end,
// punctuation and a line end between its words, repeated words, words in another order,
// a phrase cut by a paragraph marker.
const char* const kTexto =
    "#L Juan\r\n"
    "#C Capítulo 3\r\n"
    "#P 16\r\nPorque de tal manera amó Dios al mundo, que ha dado a su Hijo unigénito\r\n"
    "#P 17\r\nPorque no envió Dios a su Hijo al mundo, para que condene al mundo\r\n"
    "#P 18\r\nEl que en él cree, no es condenado; creyó en el nombre del unigénito Hijo de "
    "Dios.\r\n"
    "#P 19\r\nSanto, santo, santo es el Señor. De tal\r\nmanera lo dijo\r\n"
    "#P 20\r\nmanera de tal al mundo Dios amó\r\n"
    "#P 21\r\nal mundo\r\n"
    "#P 22\r\nmundo. Final de tal\r\n"
    "#P 23\r\nmanera empieza aquí\r\n";

// The plain scan: every paragraph of the source (a marker starts one), lowered, every
// character that is not a word character made a blank, searched for the phrase's words
// separated by single blanks.
std::vector<int32_t> Escanear(const std::string& fuente, const std::string& frase) {
    std::vector<std::string> parrafos;
    for (size_t i = 0; i < fuente.size(); ++i) {
        if (fuente[i] == '#' && i + 1 < fuente.size() &&
            std::string("LCTP").find(fuente[i + 1]) != std::string::npos)
            parrafos.emplace_back();
        if (!parrafos.empty()) parrafos.back() += fuente[i];
    }
    std::vector<int32_t> hallados;
    const std::string buscado = " " + frase + " ";
    for (size_t n = 0; n < parrafos.size(); ++n) {
        std::string linea = " ";
        for (char c : parrafos[n]) {
            const unsigned char m = Minuscula(static_cast<unsigned char>(c));
            const char b = EsCaracterPalabra(m) ? char(m) : ' ';
            if (b != ' ' || linea.back() != ' ') linea += b;
        }
        if (linea.back() != ' ') linea += ' ';
        if (linea.find(buscado) != std::string::npos) hallados.push_back(int32_t(n + 1));
    }
    return hallados;
}

class Frases : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(texto_.Indexar(kTexto));
        ASSERT_TRUE(diccionario_.Abrir(texto_.RutaTexto())) << diccionario_.ErrorString();
        ASSERT_TRUE(fuente_.Abrir(texto_.RutaTexto() + ".cap", texto_.RutaTexto() + ".txt"))
            << fuente_.ErrorString();
    }
    std::vector<int32_t> Buscar(const std::string& escrito) {
        Frase frase;
        std::string falta, error;
        std::vector<int32_t> aciertos;
        if (!PrepararFrase(diccionario_, Cp1252DesdeUtf8(escrito), frase, falta)) return {-1};
        const LectorParrafo leer = [this](int32_t n, std::string& b, std::string& e) {
            if (fuente_.LeerParrafo(n, b)) return true;
            e = fuente_.ErrorString();
            return false;
        };
        EXPECT_TRUE(BuscarFrase(diccionario_, frase, leer, aciertos, error)) << error;
        return aciertos;
    }
    prueba::TextoIndexado texto_{"frases"};
    DiccionarioPalabras diccionario_;
    ContextoAciertos fuente_;
};

TEST_F(Frases, AgreeWithAPlainScanOfTheText) {
    const std::string fuente = Cp1252DesdeUtf8(kTexto);
    struct Caso {
        const char* frase;
        size_t esperados;  // how many paragraphs the scan finds, to keep the table honest
    };
    const std::vector<Caso> casos = {
        {"de tal manera", 2},             // 16, and 19 across a line end and a capital
        {"porque de tal manera amó", 1},  // the first words of a paragraph
        {"hijo de dios", 1},              // the last words, before the final stop
        {"al mundo", 4},                  // 21 is the phrase alone
        {"santo santo santo", 1},         // repeated words with commas between them
        {"santo santo", 1},
        {"santo santo santo santo", 0},
        {"mundo final", 1},         // a full stop between the words
        {"tal manera empieza", 0},  // the words run into the next paragraph
        {"dios al mundo", 1},
        {"mundo dios", 1},  // 20: the words in another order elsewhere
        {"amó dios al mundo que", 1},
        {"p 16 porque", 1},  // the marker line's words, as the index has them
        {"de", 5},
        {"capítulo 3", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.frase);
        const std::vector<int32_t> escaneo = Escanear(fuente, Cp1252DesdeUtf8(c.frase));
        EXPECT_EQ(escaneo.size(), c.esperados);
        EXPECT_EQ(Buscar(std::string("\"") + c.frase + "\""), escaneo);
    }
}

TEST_F(Frases, WordsAreTakenWholeAndWithoutTheirAccentsWhenNeeded) {
    // "amo" is not in the text: it stands for "amó"; the closing quote may be missing.
    EXPECT_EQ(Buscar("\"de tal manera amo\""), (std::vector<int32_t>{3}));
    EXPECT_EQ(Buscar("\"DE TAL MANERA AMO"), (std::vector<int32_t>{3}));
    EXPECT_EQ(Buscar("\"de tal, manera\""), (std::vector<int32_t>{3, 6}));
    // A beginning of a word is no word of a phrase, nor is a word the text lacks.
    Frase frase;
    std::string falta;
    EXPECT_FALSE(PrepararFrase(diccionario_, "\"de tal maner\"", frase, falta));
    EXPECT_EQ(falta, "maner");
    EXPECT_FALSE(PrepararFrase(diccionario_, "\"\"", frase, falta));
    EXPECT_TRUE(falta.empty());
    ASSERT_TRUE(PrepararFrase(diccionario_, "\"de tal manera amo\"", frase, falta));
    EXPECT_EQ(Utf8DesdeCp1252(frase.Texto()), "de tal manera amó");
}

TEST(PalabrasDelTexto, AsTheIndexerTakesThem) {
    EXPECT_EQ(
        PalabrasDelTexto(Cp1252DesdeUtf8("Dios, Ñandú y ÜBER.")),
        (std::vector<std::string>{"dios", Cp1252DesdeUtf8("ñandú"), "y", Cp1252DesdeUtf8("über")}));
    EXPECT_EQ(PalabrasDelTexto("abc#def constitucionalmente "),
              (std::vector<std::string>{"def", "constitucionalme"}));
    EXPECT_EQ(PalabrasDelTexto("l'amour sin fin"),
              (std::vector<std::string>{"l", "amour", "sin"}));  // "fin" has no separator after
}

// The words a search marks in a passage: each chosen word wherever the text has it whole,
// in any letter case, the last word of the passage too; a phrase only where its words
// stand together.
TEST(PalabrasMarcadas, TheChosenWordsWholeAndPhrasesTogether) {
    struct Caso {
        const char* texto;
        std::vector<std::string> elegidas;  // UTF-8
        std::vector<std::string> marcadas;  // the marked bytes, UTF-8
    };
    const std::vector<Caso> casos = {
        {"Dios es amor; el amor de Dios", {"dios"}, {"Dios", "Dios"}},
        {"amores y amor, amor", {"amor"}, {"amor", "amor"}},
        {"El corazón y el corazon", {"corazón|corazon"}, {"corazón", "corazon"}},
        {"de tal manera, y de tal modo: tal manera", {"de tal manera"}, {"de", "tal", "manera"}},
        {"luz y tinieblas\nluz", {"tinieblas", "luz"}, {"luz", "tinieblas", "luz"}},
        {"   16  constitucionalmente dicho", {"constitucionalme"}, {"constitucionalmente"}},
        {"nada que ver", {"dios", ""}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const std::string texto = Cp1252DesdeUtf8(c.texto);
        std::vector<std::string> elegidas;
        for (const std::string& e : c.elegidas) elegidas.push_back(Cp1252DesdeUtf8(e));
        std::vector<std::string> marcadas;
        for (const auto& [inicio, largo] : PalabrasMarcadas(texto, elegidas))
            marcadas.push_back(Utf8DesdeCp1252(texto.substr(inicio, largo)));
        EXPECT_EQ(marcadas, c.marcadas);
    }
}

}  // namespace
