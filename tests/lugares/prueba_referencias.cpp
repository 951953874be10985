// Written references taken apart and written out, the numbers titles carry, the table of the
// Bible's books and the hits per book. Where a reference lies in a text is
// prueba_buscador_referencias's.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "formats/letras.hpp"
#include "lugares/buscador_referencias.hpp"
#include "lugares/libros_biblicos.hpp"

using namespace morva;

namespace {

TEST(AnalizarReferencia, Grammar) {
    struct CasoGramatica {
        const char* escrito;
        Referencia esperada;  // libro in UTF-8 here
        const char* error;    // the start of the message, or nullptr
    };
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
            EXPECT_TRUE(error.starts_with(c.error)) << c.escrito << ": " << error;
        } else {
            ASSERT_TRUE(bien) << c.escrito << ": " << error;
            r.libro = Utf8DesdeCp1252(r.libro);
            EXPECT_EQ(r, c.esperada) << c.escrito;
        }
    }
}

// The Bible citations' forms (ranges, headings) are in prueba_cita_biblica; here what the
// passages found add: no book, and the book's bytes kept as they are.
TEST(EscribirReferencia, WithoutABookAndInTheBooksOwnBytes) {
    struct Caso {
        const char* libro;
        NumerosReferencia desde, hasta;
        const char* escrita;
    };
    const std::vector<Caso> casos = {
        {"", {3, 16}, {3, 18}, "3:16-18"},
        {"", {0, 5}, {0, 5}, "5"},
        {"", {0, 0}, {0, 0}, ""},
        {"G\xE9nesis", {1, 2}, {2, 3}, "G\xE9nesis 1:2-2:3"},
        {"Juan", {3, 18}, {3, 16}, "Juan 3:18"},  // an end before the start is left out
    };
    for (const auto& c : casos)
        EXPECT_EQ(EscribirReferencia(c.libro, c.desde, c.hasta), c.escrita) << c.escrita;
}

TEST(LibrosBiblicos, KeysAndNames) {
    EXPECT_EQ(ClaveNombre(Cp1252DesdeUtf8("  1ª  Corintios ")), "1 corintios");
    EXPECT_EQ(ClaveNombre(Cp1252DesdeUtf8("I Juan")), "1 juan");
    EXPECT_EQ(ClaveNombre(Cp1252DesdeUtf8("1Jn")), "1 jn");
    EXPECT_EQ(ClaveNombre(Cp1252DesdeUtf8("Primavera ((notas)) en la huerta")),
              "primavera en la huerta");
    EXPECT_EQ(ClaveNombre(Cp1252DesdeUtf8("ÉXODO")), "exodo");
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

}  // namespace
