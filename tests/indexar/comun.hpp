// Fixtures of the indexer tests: a scratch folder with the four templates, texts written as
// Windows-1252 bytes, and readers of the written files that do not go through the writers'
// own code (the dictionary and postings bytes are decoded here by hand).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "formats/almacen.hpp"
#include "formats/esquemas.hpp"
#include "indexar/indexador.hpp"
#include "tests/apoyo/archivos.hpp"

namespace prueba {

namespace fs = std::filesystem;

inline std::string Leer(const std::string& ruta) { return morva::pruebas::LeerBytes(ruta); }

inline void Escribir(const std::string& ruta, const std::string& bytes) {
    ASSERT_TRUE(morva::pruebas::EscribirBytes(ruta, bytes)) << ruta;
}

inline std::string Repetir(const std::string& s, int veces) {
    std::string r;
    r.reserve(s.size() * size_t(veces));
    for (int i = 0; i < veces; ++i) r += s;
    return r;
}

// One dictionary entry with its block of paragraph numbers.
struct Entrada {
    std::string palabra;
    std::vector<int32_t> parrafos;
    bool operator==(const Entrada&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Entrada& e) {
    os << e.palabra << ":";
    for (int32_t p : e.parrafos) os << " " << p;
    return os;
}

inline int32_t LE32(const std::string& s, size_t i) {
    return int32_t(uint32_t(uint8_t(s[i])) | uint32_t(uint8_t(s[i + 1])) << 8 |
                   uint32_t(uint8_t(s[i + 2])) << 16 | uint32_t(uint8_t(s[i + 3])) << 24);
}

// The dictionary and postings files of a base path, decoded record by record; also checks
// the invariants that tie the two files together.
inline std::vector<Entrada> LeerIndice(const std::string& rutaTexto) {
    const std::string in1 = Leer(rutaTexto + ".in1");
    const std::string in2 = Leer(rutaTexto + ".in2");
    EXPECT_EQ(in1.size() % 22, 0u);
    std::vector<Entrada> entradas;
    int64_t esperado = 0;
    for (size_t r = 0; r + 22 <= in1.size(); r += 22) {
        std::string palabra = in1.substr(r, 16);
        while (!palabra.empty() && palabra.back() == ' ') palabra.pop_back();
        const int contador =
            int16_t(uint16_t(uint8_t(in1[r + 16])) | uint16_t(uint8_t(in1[r + 17])) << 8);
        const int32_t puntero = LE32(in1, r + 18);
        EXPECT_EQ(puntero, esperado) << palabra;
        Entrada e{palabra, {}};
        for (int k = 0; k < contador && size_t(puntero) + 4 * size_t(k) + 4 <= in2.size(); ++k)
            e.parrafos.push_back(LE32(in2, size_t(puntero) + 4 * size_t(k)));
        esperado += 4 * int64_t(contador);
        entradas.push_back(std::move(e));
    }
    EXPECT_EQ(int64_t(in2.size()), esperado);
    return entradas;
}

// All rows of a table in the order of an index, each as the listed fields in text form.
inline std::vector<std::vector<std::string>> Filas(const std::string& rutaBase,
                                                   const std::string& tabla,
                                                   const std::string& indice,
                                                   const std::vector<std::string>& campos) {
    std::vector<std::vector<std::string>> filas;
    auto bd = morva::BaseDatos::Abrir(rutaBase, true);
    if (!bd) {
        ADD_FAILURE() << "no se abre " << rutaBase;
        return filas;
    }
    morva::Tabla t(*bd, tabla);
    EXPECT_TRUE(t.SeleccionarIndice(indice)) << tabla << "." << indice;
    for (t.MoverPrimero(); !t.EOF_(); t.MoverSiguiente()) {
        std::vector<std::string> f;
        for (const auto& c : campos) f.push_back(t.Texto(c));
        filas.push_back(std::move(f));
    }
    return filas;
}

inline int AnchoCampo(const std::string& rutaBase, const std::string& tabla,
                      const std::string& campo) {
    auto bd = morva::BaseDatos::Abrir(rutaBase, true);
    if (!bd) return 0;
    morva::Tabla t(*bd, tabla);
    return t.AnchoCampo(campo);
}

// A scratch folder per test holding the templates (as the program folder) and the texts.
class Carpeta : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string nombre = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : nombre)
            if (c == '/') c = '_';
        // The process number keeps runs of the suite side by side (two build trees on one
        // machine) out of each other's folders.
        dir_ = (fs::temp_directory_path() /
                ("morva_indexar_" + nombre + "_" + std::to_string(::getpid())))
                   .string() +
               "/";
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::string error;
        ASSERT_TRUE(morva::CrearPlantillas(dir_, &error)) << error;
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }

    // Writes RutaTexto + ".txt" and runs the indexer on it.
    morva::indexar::ResultadoIndexado Indexar(const std::string& texto, bool primeraPalabra = false,
                                              const morva::indexar::Avisos& avisos = {},
                                              const std::string& nombre = "texto") {
        base_ = dir_ + nombre;
        Escribir(base_ + ".txt", texto);
        morva::indexar::OpcionesIndexado op;
        op.rutaPrograma = dir_;
        op.rutaTexto = base_;
        op.tituloTexto = "Prueba";
        op.soloPrimeraPalabra = primeraPalabra;
        return morva::indexar::IndexarTexto(op, avisos);
    }

    morva::indexar::ResultadoTematico Temas(const morva::indexar::Avisos& avisos = {}) {
        return morva::indexar::ConstruirFicheroTematico({dir_, dir_, base_, {}}, avisos);
    }

    bool Existe(const std::string& ruta) const { return fs::exists(ruta); }

    std::string dir_;
    std::string base_;
};

}  // namespace prueba
