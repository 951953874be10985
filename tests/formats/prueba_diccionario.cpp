#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "formats/diccionario.hpp"

using namespace morva;
namespace fs = std::filesystem;

namespace {

void Escribir(const fs::path& ruta, const std::string& datos) {
    std::ofstream(ruta, std::ios::binary).write(datos.data(), std::streamsize(datos.size()));
}

class IndiceTemporal : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("morva_dic_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_);
        base_ = (dir_ / "texto").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
    std::string base_;
};

}  // namespace

TEST(Diccionario, RecordBytes) {
    std::string r;
    AnexarRegistro(r, "dios", 2, 8);
    EXPECT_EQ(
        r, std::string("dios") + std::string(12, ' ') + std::string("\x02\x00\x08\x00\x00\x00", 6));
    r.clear();
    AnexarRegistro(r, "constitucionalme", -2, 0x01020304);
    EXPECT_EQ(r.size(), 22u);
    EXPECT_EQ(r.substr(0, 16), "constitucionalme");  // no padding blank
    const RegistroDiccionario d = DecodificarRegistro(r.data());
    EXPECT_EQ(d.palabra(), "constitucionalme");
    EXPECT_EQ(d.Contador, -2);
    EXPECT_EQ(d.Puntero, 0x01020304);
}

TEST_F(IndiceTemporal, ReadsRecordsAndBlocks) {
    // Three words with counts 2, 1, 4: offsets 0, 8, 12 and 28 bytes of postings.
    std::string in1, in2;
    AnexarRegistro(in1, "a", 2, 0);
    AnexarRegistro(in1, "b", 1, 8);
    AnexarRegistro(in1, "c", 4, 12);
    for (int p : {3, 9, 5, 0, 1, 2, 7}) AnexarEntero32(in2, p);
    Escribir(base_ + ".in1", in1);
    Escribir(base_ + ".in2", in2);

    IndicePalabras indice;
    ASSERT_TRUE(indice.Abrir(base_)) << indice.ErrorString();
    EXPECT_EQ(indice.NumRegistros(), 3);
    RegistroDiccionario r;
    ASSERT_TRUE(indice.Registro(3, r));
    std::vector<int32_t> parrafos;
    ASSERT_TRUE(indice.Parrafos(r, parrafos));
    EXPECT_EQ(parrafos, (std::vector<int32_t>{0, 1, 2, 7}));
    EXPECT_FALSE(indice.Registro(0, r));
    EXPECT_FALSE(indice.Registro(4, r));
}

// Mapped, the index reads the same words (every length up to the whole field, a letter of
// Windows-1252 above 127 last) and the same blocks as through its files.
TEST_F(IndiceTemporal, AMappedIndexReadsWhatItsFilesHold) {
    const std::vector<std::string> palabras = {
        "a", "abcdefg", "abcdefgh", "abcdefghi", "abcdefghijklmn\xe9", "abcdefghijklmnop", "b\xe9"};
    const std::vector<std::vector<int32_t>> bloques = {
        {1}, {2, 0x01020304}, {7, 8, 9}, {0x7fffffff}, {5, 6}, {1, 2, 3, 4, 5}, {3}};
    std::string in1, in2;
    for (size_t i = 0; i < palabras.size(); ++i) {
        AnexarRegistro(in1, palabras[i], int16_t(bloques[i].size()), int32_t(in2.size()));
        for (int32_t p : bloques[i]) AnexarEntero32(in2, p);
    }
    Escribir(base_ + ".in1", in1);
    Escribir(base_ + ".in2", in2);

    IndicePalabras indice;
    ASSERT_TRUE(indice.Abrir(base_)) << indice.ErrorString();
    ASSERT_TRUE(indice.Mapear());
    for (int n = 1; n <= indice.NumRegistros(); ++n) {
        SCOPED_TRACE(n);
        const size_t i = size_t(n - 1);
        EXPECT_EQ(indice.PalabraMapeada(n), palabras[i]);
        RegistroDiccionario r;
        ASSERT_TRUE(indice.Registro(n, r));
        std::vector<int32_t> parrafos;
        ASSERT_TRUE(indice.Parrafos(r, parrafos));
        EXPECT_EQ(parrafos, bloques[i]);
        if (!indice.PuedeVerParrafos()) continue;  // a machine of another byte order
        std::span<const int32_t> vista;
        ASSERT_TRUE(indice.VerParrafos(r, vista));
        EXPECT_EQ(std::vector<int32_t>(vista.begin(), vista.end()), bloques[i]);
    }
    // A block out of its file is refused as Parrafos refuses it.
    RegistroDiccionario fuera;
    ASSERT_TRUE(indice.Registro(indice.NumRegistros(), fuera));
    fuera.Contador = 100;
    std::span<const int32_t> vista;
    if (indice.PuedeVerParrafos()) {
        EXPECT_FALSE(indice.VerParrafos(fuera, vista));
        EXPECT_NE(indice.ErrorString().find("apunta fuera"), std::string::npos);
    }
}

TEST_F(IndiceTemporal, RefusesDamagedFiles) {
    std::string in1, in2;
    AnexarRegistro(in1, "a", 3, 0);  // three numbers claimed, two present
    AnexarEntero32(in2, 1);
    AnexarEntero32(in2, 2);
    Escribir(base_ + ".in2", in2);

    Escribir(base_ + ".in1", in1 + "x");  // not a whole number of records
    IndicePalabras indice;
    EXPECT_FALSE(indice.Abrir(base_));
    EXPECT_NE(indice.ErrorString().find("múltiplo de 22"), std::string::npos);

    Escribir(base_ + ".in1", in1);
    ASSERT_TRUE(indice.Abrir(base_));
    RegistroDiccionario r;
    ASSERT_TRUE(indice.Registro(1, r));
    std::vector<int32_t> parrafos;
    EXPECT_FALSE(indice.Parrafos(r, parrafos));
    EXPECT_TRUE(parrafos.empty());

    fs::remove(base_ + ".in2");
    EXPECT_FALSE(indice.Abrir(base_));
}

namespace {

struct CasoDanado {
    const char* nombre;
    std::vector<std::tuple<std::string, int16_t, int32_t>> registros;  // word, Contador, Puntero
    int bytesPostings;
    const char* error;  // part of the message; nullptr for a sound index
};

}  // namespace

// The whole-index check finds each kind of damage the lookup would otherwise trust, and
// names the dictionary and the first record at fault.
TEST_F(IndiceTemporal, IntegrityCheckFindsEveryKindOfDamage) {
    const std::vector<CasoDanado> casos = {
        {"sano", {{"a", 2, 0}, {"b", 1, 8}, {"c", 4, 12}}, 28, nullptr},
        {"desordenado", {{"b", 1, 0}, {"a", 1, 4}}, 8, "no está en orden: «a» va detrás de «b»"},
        {"repetido", {{"a", 1, 0}, {"a", 1, 4}}, 8, "no está en orden"},
        {"contador cero", {{"a", 0, 0}, {"b", 1, 0}}, 8, "«a» no está en ningún párrafo"},
        {"contador negativo", {{"a", -1, 0}}, 4, "no está en ningún párrafo"},
        {"puntero no múltiplo de 4", {{"a", 1, 0}, {"b", 1, 6}}, 8, "«b» no apunta a su sitio"},
        {"palabra en blanco", {{"", 1, 0}}, 4, "palabra en blanco"},
        {"apariciones de más", {{"a", 1, 0}}, 8, "debería tener 4 bytes y tiene 8"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::string in1;
        for (const auto& [palabra, contador, puntero] : c.registros)
            AnexarRegistro(in1, palabra, contador, puntero);
        Escribir(base_ + ".in1", in1);
        Escribir(base_ + ".in2", std::string(size_t(c.bytesPostings), '\0'));
        IndicePalabras indice;
        ASSERT_TRUE(indice.Abrir(base_)) << indice.ErrorString();
        EXPECT_EQ(indice.Comprobar(), c.error == nullptr);
        if (c.error) {
            EXPECT_NE(indice.ErrorString().find(c.error), std::string::npos)
                << indice.ErrorString();
            EXPECT_NE(indice.ErrorString().find(base_ + ".in"), std::string::npos)
                << indice.ErrorString();
        }
    }
}

TEST_F(IndiceTemporal, BlockAtAnOffsetThatIsNotAMultipleOf4IsRefused) {
    std::string in1, in2;
    AnexarRegistro(in1, "a", 1, 2);
    AnexarEntero32(in2, 1);
    AnexarEntero32(in2, 0x01000000);
    Escribir(base_ + ".in1", in1);
    Escribir(base_ + ".in2", in2);
    IndicePalabras indice;
    ASSERT_TRUE(indice.Abrir(base_));
    RegistroDiccionario r;
    ASSERT_TRUE(indice.Registro(1, r));
    std::vector<int32_t> parrafos;
    EXPECT_FALSE(indice.Parrafos(r, parrafos));
    EXPECT_TRUE(parrafos.empty());
}

// No dictionary holds more words than its postings file has room for (4 bytes a word at
// least): a larger count is damage, and near 2^31 records it would take the record
// numbers of the lookup past the range of a 4-byte integer.
TEST_F(IndiceTemporal, MoreWordsThanThePostingsCanHoldAreRefused) {
    std::string in1;
    for (const char* w : {"a", "b", "c"}) AnexarRegistro(in1, w, 1, 0);
    Escribir(base_ + ".in1", in1);
    Escribir(base_ + ".in2", std::string(8, '\0'));
    IndicePalabras indice;
    EXPECT_FALSE(indice.Abrir(base_));
    EXPECT_NE(indice.ErrorString().find("tiene 3 palabras"), std::string::npos)
        << indice.ErrorString();
    EXPECT_NE(indice.ErrorString().find("sólo da para 2"), std::string::npos)
        << indice.ErrorString();

    // 2^31 - 1 records, as a sparse file: nothing of it is read.
    Escribir(base_ + ".in1", "");
    fs::resize_file(base_ + ".in1", uint64_t(kLongitudRegistro) * 0x7FFFFFFFu);
    Escribir(base_ + ".in2", std::string(4096, '\0'));
    EXPECT_FALSE(indice.Abrir(base_));
    EXPECT_NE(indice.ErrorString().find("tiene 2147483647 palabras"), std::string::npos)
        << indice.ErrorString();
}
