#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
