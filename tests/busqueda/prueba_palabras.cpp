#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <random>

#include "busqueda/comprobar_conjunto.hpp"
#include "busqueda/palabras.hpp"
#include "tests/apoyo/archivos.hpp"
#include "tests/apoyo/conjunto.hpp"

using namespace morva;
using morva::prueba::ConjuntoPalabras;
using morva::prueba::Entrada;

namespace {

std::vector<Entrada> DiccionarioEjemplo() {
    std::vector<Entrada> e = {
        {"a", {1}},          {"á", {2}},          {"ab", {3}},        {"amor", {2, 4}},
        {"amores", {5}},     {"anillo", {6}},     {"año", {7}},       {"anual", {8}},
        {"camión", {9}},     {"canción", {1, 2}}, {"canciones", {3}}, {"constitucionalme", {4}},
        {"dios", {1, 3, 5}}, {"diosa", {2}},      {"ñandú", {6}},     {"über", {7}},
        {"zorro", {8}},      {"corazón", {1, 2}}, {"corazones", {3}}, {"esta", {4}},
        {"está", {5}},       {"jehová", {6}},     {"sábana", {5, 6}}, {"sabaná", {6, 7}},
    };
    for (char c = 'a'; c <= 'o'; ++c) e.push_back({std::string("p") + c, {int32_t(c)}});
    // Eleven words that begin with "niñ" before the first that begins with "nin".
    for (const char* w :
         {"niña", "niñas", "niñata", "niñato", "niñear", "niñera", "niñeras", "niñería", "niñero",
          "niñeros", "niñez", "ningún", "ninguno", "niño", "niños"})
        e.push_back({w, {9}});
    return e;
}

std::vector<std::string> Palabras(const std::vector<PalabraListada>& lista) {
    std::vector<std::string> v;
    for (const auto& p : lista) v.push_back(Utf8DesdeCp1252(p.registro.palabra()));
    return v;
}

class WordSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string base = conjunto_.Escribir(DiccionarioEjemplo());
        ASSERT_TRUE(diccionario_.Abrir(base)) << diccionario_.ErrorString();
    }
    ConjuntoPalabras conjunto_{"busqueda"};
    DiccionarioPalabras diccionario_;
};

struct CasoBusqueda {
    const char* escrito;                // typed, UTF-8
    std::vector<std::string> listadas;  // the words listed
    std::vector<std::string> elegidas;  // the words the choice searches
};

TEST_F(WordSearch, ListingAndChoiceOfTheTypedWord) {
    const std::vector<CasoBusqueda> casos = {
        {"dios", {"dios", "diosa"}, {"dios"}},
        {"  dios ", {"dios", "diosa"}, {"dios"}},
        // Capitals are lowered as the indexer lowers words, accented ones included.
        {"Dios", {"dios", "diosa"}, {"dios"}},
        {"AMOR", {"amor", "amores"}, {"amor"}},
        {"CANCIÓN", {"canción", "canciones"}, {"canción"}},
        {"ÑANDÚ", {"ñandú"}, {"ñandú"}},
        {"Über", {"über"}, {"über"}},
        // Accents are ignored in the listing; a word not in the text as typed searches
        // the words that fold to it, never a longer word.
        {"cancion", {"canción", "canciones"}, {"canción"}},
        {"canción", {"canción", "canciones"}, {"canción"}},
        {"corazon", {"corazón", "corazones"}, {"corazón"}},
        {"jehova", {"jehová"}, {"jehová"}},
        {"JEHOVA", {"jehová"}, {"jehová"}},
        {"camion", {"camión"}, {"camión"}},
        {"uber", {"über"}, {"über"}},
        {"sabana", {"sabaná", "sábana"}, {"sabaná", "sábana"}},
        // A word in the text as typed keeps its own hits: accents tell words apart.
        {"esta", {"esta", "está"}, {"esta"}},
        {"está", {"esta", "está"}, {"está"}},
        {"ESTÁ", {"esta", "está"}, {"está"}},
        // A beginning chooses the first listed word that begins with it exactly.
        {"an", {"anillo", "año", "anual"}, {"anillo"}},
        {"añ", {"anillo", "año", "anual"}, {"año"}},
        {"a", {"a", "á", "ab", "amor", "amores", "anillo", "año", "anual"}, {"a"}},
        {"á", {"a", "á", "ab", "amor", "amores", "anillo", "año", "anual"}, {"á"}},
        {"constitucionalme", {"constitucionalme"}, {"constitucionalme"}},  // 16 letters
        {"constitucionalmente", {}, {}},  // longer than a word can be
        {"p", {"pa", "pb", "pc", "pd", "pe", "pf", "pg", "ph", "pi", "pj", "pk"}, {"pa"}},
        // Eleven niñ... words come first; none begins with "nin" exactly, and the choice
        // never takes a word the reader was not shown.
        {"nin",
         {"niña", "niñas", "niñata", "niñato", "niñear", "niñera", "niñeras", "niñería", "niñero",
          "niñeros", "niñez"},
         {"niña"}},
        {"ning", {"ningún", "ninguno"}, {"ningún"}},
        {"zorro", {"zorro"}, {"zorro"}},  // the last record
        {"zz", {}, {}},                   // past the last record
        {"", {}, {}},
        {"   ", {}, {}},
        {"*", {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito);
        const std::string escrito = Cp1252DesdeUtf8(c.escrito);
        EXPECT_EQ(Palabras(diccionario_.Listar(escrito)), c.listadas);
        const std::vector<PalabraListada> formas = diccionario_.ElegirFormas(escrito);
        EXPECT_EQ(Palabras(formas), c.elegidas);
        PalabraListada elegida;
        const bool hay = diccionario_.ElegirPalabra(escrito, elegida);
        ASSERT_EQ(hay, !c.elegidas.empty());
        if (hay) {
            EXPECT_EQ(Utf8DesdeCp1252(elegida.registro.palabra()), c.elegidas.front());
            EXPECT_EQ(Utf8DesdeCp1252(diccionario_.EntradaDiccionario().palabra()),
                      c.elegidas.front());
        }
    }
}

TEST_F(WordSearch, LocatingAWordReturnsTheRecordThatBeginsWithWhatWasTyped) {
    // canción is record 10 and canciones 11 of the dictionary order.
    EXPECT_EQ(diccionario_.LocalizarPalabra(Cp1252DesdeUtf8("canción")), 10);
    EXPECT_EQ(Utf8DesdeCp1252(diccionario_.EntradaDiccionario().palabra()), "canción");
    EXPECT_EQ(diccionario_.LocalizarPalabra("cancion"), 11);
    EXPECT_EQ(diccionario_.LocalizarPalabra("constitucionalme"), 12);
    // Nothing in the scan window begins with the text: past the window, and the record
    // left behind is the last one scanned.
    const int32_t r = diccionario_.LocalizarPalabra("camion");
    EXPECT_GT(r, diccionario_.LocalizarPalabra(Cp1252DesdeUtf8("camión")) + 5);
}

TEST_F(WordSearch, AWordWithoutAccentsSearchesEveryFormOfIt) {
    // sábana (5, 6) and sabaná (6, 7): typed "sabana", the hits of both, each once.
    std::vector<int32_t> aciertos;
    ASSERT_TRUE(diccionario_.LeerAciertos(diccionario_.ElegirFormas("sabana"), aciertos));
    EXPECT_EQ(aciertos, (std::vector<int32_t>{5, 6, 7}));
    // The listing gives each word its record number.
    for (const PalabraListada& p : diccionario_.Listar("sabana")) {
        RegistroDiccionario r;
        IndicePalabras indice;
        ASSERT_TRUE(indice.Abrir(conjunto_.Carpeta().string() + "/texto"));
        ASSERT_TRUE(indice.Registro(p.entrada, r));
        EXPECT_EQ(r.palabra(), p.registro.palabra());
    }
}

TEST_F(WordSearch, AWordGivesItsParagraphs) {
    PalabraListada elegida;
    ASSERT_TRUE(diccionario_.ElegirPalabra("dios", elegida));
    std::vector<int32_t> aciertos;
    ASSERT_TRUE(diccionario_.LeerAciertos(elegida.registro, aciertos));
    EXPECT_EQ(aciertos, (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ(int(aciertos.size()), elegida.registro.Contador);
}

// The union as the neighbour-exchange walk would compute it, to show that the linear
// merge gives the same list.
std::vector<int32_t> UnionPorIntercambios(std::vector<int32_t> a, const std::vector<int32_t>& b) {
    const size_t viejo = a.size();
    size_t c = 0;
    for (int32_t p : b) {
        bool presente = false;
        for (size_t i = c; i < viejo; ++i) {
            if (a[i] == p) {
                presente = true, c = i;
                break;
            }
            if (a[i] > p) {
                c = i > 0 ? i - 1 : 0;
                break;
            }
        }
        if (!presente) a.push_back(p);
    }
    for (size_t k = 0; k + 1 < a.size();) {
        if (a[k] < a[k + 1]) {
            ++k;
        } else {
            std::swap(a[k], a[k + 1]);
            k = k > 0 ? k - 1 : 0;
        }
    }
    return a;
}

struct CasoMezcla {
    const char* nombre;
    std::vector<int32_t> a, b, y, o;
};

TEST(Merges, TableOfCases) {
    const std::vector<CasoMezcla> casos = {
        {"consigo misma", {1, 3, 5}, {1, 3, 5}, {1, 3, 5}, {1, 3, 5}},
        {"disjuntas", {1, 3}, {2, 4}, {}, {1, 2, 3, 4}},
        {"primera vacía", {}, {2, 4}, {}, {2, 4}},
        {"segunda vacía", {2, 4}, {}, {}, {2, 4}},
        {"ambas vacías", {}, {}, {}, {}},
        {"solapadas", {1, 2, 5, 9}, {2, 3, 9, 10}, {2, 9}, {1, 2, 3, 5, 9, 10}},
        {"una dentro de otra", {4, 5, 6}, {1, 5, 9}, {5}, {1, 4, 5, 6, 9}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<int32_t> r = c.a;
        Combinar(r, c.b, Operador::Y);
        EXPECT_EQ(r, c.y);
        r = c.a;
        Combinar(r, c.b, Operador::O);
        EXPECT_EQ(r, c.o);
        r = c.a;
        Combinar(r, c.b, Operador::Ninguno);
        EXPECT_EQ(r, c.b);
    }
}

TEST(Merges, TheLinearUnionMatchesTheUnionBySwaps) {
    std::mt19937 azar(12345);
    for (int vuelta = 0; vuelta < 200; ++vuelta) {
        auto lista = [&](int n) {
            std::vector<int32_t> v;
            std::uniform_int_distribution<int> paso(1, 4);
            int32_t p = 0;
            for (int i = 0; i < n; ++i) v.push_back(p += paso(azar));
            return v;
        };
        const auto a = lista(int(azar() % 40)), b = lista(int(azar() % 40));
        std::vector<int32_t> r = a;
        Combinar(r, b, Operador::O);
        EXPECT_EQ(r, UnionPorIntercambios(a, b));
    }
}

// A short list against a long one ("dios Y amor"), in either order, with hits at the ends
// and past the end of the other: the same as a plain merge.
TEST(Merges, TheIntersectionOfAShortAndALongListMatchesTheMerge) {
    std::mt19937 azar(2468);
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        auto lista = [&](int n, int pasoMaximo) {
            std::vector<int32_t> v;
            std::uniform_int_distribution<int> paso(1, pasoMaximo);
            int32_t p = int32_t(azar() % 3);
            for (int i = 0; i < n; ++i) v.push_back(p += paso(azar));
            return v;
        };
        const auto corta = lista(int(azar() % 12), 60), larga = lista(int(azar() % 400), 3);
        std::vector<int32_t> esperada;
        std::set_intersection(corta.begin(), corta.end(), larga.begin(), larga.end(),
                              std::back_inserter(esperada));
        std::vector<int32_t> r = corta;
        Combinar(r, larga, Operador::Y);
        EXPECT_EQ(r, esperada);
        r = larga;
        Combinar(r, corta, Operador::Y);
        EXPECT_EQ(r, esperada);
    }
}

// Words met before the first marker: paragraph 0 is no hit, and the count listed beside
// each word is the number of hits its choice gives.
TEST(WordIndex, ParagraphZeroIsLeftOutOfTheHitsAndTheCount) {
    ConjuntoPalabras conjunto("cero");
    DiccionarioPalabras d;
    ASSERT_TRUE(d.Abrir(conjunto.Escribir(
        {{"prólogo", {0, 3, 5}}, {"solo", {0}}, {"sola", {2, 4}}, {"soltar", {0, 7}}})));
    const std::vector<PalabraListada> lista = d.Listar("sol");
    ASSERT_EQ(Palabras(lista), (std::vector<std::string>{"sola", "solo", "soltar"}));
    for (const PalabraListada& p : lista) {
        SCOPED_TRACE(std::string(p.registro.palabra()));
        std::vector<int32_t> aciertos;
        ASSERT_TRUE(d.LeerAciertos(p.registro, aciertos));
        EXPECT_EQ(p.aciertos, int32_t(aciertos.size()));
    }
    EXPECT_EQ(lista[0].aciertos, 2);
    EXPECT_EQ(lista[1].aciertos, 0);
    EXPECT_EQ(lista[2].aciertos, 1);

    std::vector<int32_t> aciertos;
    PalabraListada elegida;
    ASSERT_TRUE(d.ElegirPalabra(Cp1252DesdeUtf8("prólogo"), elegida));
    EXPECT_EQ(elegida.aciertos, 2);
    ASSERT_TRUE(d.LeerAciertos(elegida.registro, aciertos));
    EXPECT_EQ(aciertos, (std::vector<int32_t>{3, 5}));
}

TEST(WordIndex, AnEmptyDictionaryNeitherListsNorChoosesAnything) {
    ConjuntoPalabras conjunto("vacio");
    DiccionarioPalabras d;
    ASSERT_TRUE(d.Abrir(conjunto.EscribirCrudo("", "")));
    EXPECT_EQ(d.NumEntradas(), 0);
    EXPECT_EQ(d.LocalizarPalabra("a"), 7);
    EXPECT_TRUE(d.Listar("a").empty());
    PalabraListada elegida;
    EXPECT_FALSE(d.ElegirPalabra("a", elegida));
}

TEST(WordIndex, DamagedFiles) {
    ConjuntoPalabras conjunto("danado");
    DiccionarioPalabras d;
    // A dictionary that is not a whole number of records is refused when opened.
    std::string in1;
    AnexarRegistro(in1, "dios", 1, 0);
    EXPECT_FALSE(d.Abrir(conjunto.EscribirCrudo(in1 + "x", std::string(4, '\0'))));
    EXPECT_NE(d.ErrorString().find("múltiplo de 22"), std::string::npos) << d.ErrorString();

    // A block past the end of the postings file: the integrity check refuses the set when
    // it opens; an index opened without it still never reads outside the file.
    std::string in2;
    in1.clear();
    AnexarRegistro(in1, "fuera", 4, 0);  // 16 bytes from 0 in a file of 12
    AnexarEntero32(in2, 5);
    AnexarEntero32(in2, 9);
    AnexarEntero32(in2, 3);
    const std::string base = conjunto.EscribirCrudo(in1, in2);
    EXPECT_FALSE(d.Abrir(base));
    EXPECT_NE(d.ErrorString().find("no corresponde"), std::string::npos) << d.ErrorString();
    std::vector<int32_t> aciertos{42};
    PalabraListada elegida;
    {
        IndicePalabras indice;
        ASSERT_TRUE(indice.Abrir(base));
        DiccionarioPalabras sinComprobar(indice);
        ASSERT_TRUE(sinComprobar.ElegirPalabra("fuera", elegida));
        EXPECT_FALSE(sinComprobar.LeerAciertos(elegida.registro, aciertos));
        EXPECT_TRUE(aciertos.empty());
        EXPECT_NE(sinComprobar.ErrorString().find("dañado"), std::string::npos)
            << sinComprobar.ErrorString();
    }

    // A block out of order, in a dictionary that is otherwise sound.
    in1.clear();
    AnexarRegistro(in1, "revuelta", 3, 0);
    ASSERT_TRUE(d.Abrir(conjunto.EscribirCrudo(in1, in2)));
    ASSERT_TRUE(d.ElegirPalabra("revuelta", elegida));
    EXPECT_FALSE(d.LeerAciertos(elegida.registro, aciertos));
    EXPECT_NE(d.ErrorString().find("orden creciente"), std::string::npos) << d.ErrorString();

    // A missing dictionary.
    EXPECT_FALSE(d.Abrir((conjunto.Carpeta() / "no-existe").string()));
    EXPECT_NE(d.ErrorString().find("No se puede abrir"), std::string::npos) << d.ErrorString();
}

// A set is stale when its text is newer than the oldest of its descriptor, dictionary,
// postings file and chapter store by more than the tolerance; a set that lacks one of them
// is not judged. Each case writes the files it names, with their times in milliseconds
// from the moment the text was written (negative: before it).
TEST(WordIndex, StaleSetRule) {
    struct Archivo {
        const char* nombre;
        int milisegundos;
    };
    struct Caso {
        const char* nombre;
        std::vector<Archivo> archivos;
        bool desfasado;
    };
    const int tolerancia = kToleranciaDesfaseSegundos * 1000;
    const Caso casos[] = {
        {"just indexed",
         {{"t.txt", 0}, {"t.mvi", 0}, {"t.in1", 0}, {"t.in2", 0}, {"t.cap", 0}},
         false},
        {"text edited a minute later",
         {{"t.txt", 0}, {"t.mvi", -60000}, {"t.in1", -60000}, {"t.in2", -60000}, {"t.cap", -60000}},
         true},
        {"only one index file older",
         {{"t.txt", 0}, {"t.mvi", 0}, {"t.in1", 0}, {"t.in2", -60000}, {"t.cap", 0}},
         true},
        {"older by the tolerance exactly",
         {{"t.txt", 0}, {"t.mvi", 0}, {"t.in1", 0}, {"t.in2", 0}, {"t.cap", -tolerancia}},
         false},
        {"older by just over the tolerance",
         {{"t.txt", 0}, {"t.mvi", 0}, {"t.in1", 0}, {"t.in2", 0}, {"t.cap", -tolerancia - 1}},
         true},
        {"index written after the text",
         {{"t.txt", 0}, {"t.mvi", 60000}, {"t.in1", 60000}, {"t.in2", 60000}, {"t.cap", 60000}},
         false},
        {"a dictionary missing",
         {{"t.txt", 0}, {"t.mvi", -60000}, {"t.in2", -60000}, {"t.cap", -60000}},
         false},
        {"no text",
         {{"t.mvi", -60000}, {"t.in1", -60000}, {"t.in2", -60000}, {"t.cap", -60000}},
         false},
        {"text named in capitals",
         {{"t.TXT", 0}, {"t.mvi", -60000}, {"t.in1", -60000}, {"t.in2", -60000}, {"t.cap", -60000}},
         true},
        {"older index file named in capitals",
         {{"t.txt", 0}, {"t.mvi", 0}, {"t.in1", 0}, {"t.IN2", -60000}, {"t.cap", 0}},
         true},
    };
    pruebas::CarpetaTemporal carpeta("morva_buscar_desfase");
    const auto escrito = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto dentro = carpeta.Ruta() / std::to_string(++n);
        std::filesystem::create_directories(dentro);
        for (const Archivo& a : c.archivos) {
            ASSERT_TRUE(pruebas::EscribirBytes(dentro / a.nombre, "x"));
            std::filesystem::last_write_time(dentro / a.nombre,
                                             escrito + std::chrono::milliseconds(a.milisegundos));
        }
        EXPECT_EQ(IndiceDesfasado((dentro / "t").string()), c.desfasado);
    }
}

}  // namespace
