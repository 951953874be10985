// The hits of a search counted per book.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "busqueda/distribucion.hpp"

namespace morva {
namespace {

// Hits per book: counted from each book's heading up to the next's, whatever the order
// of the hits; those before the first book in none; the first hit of each book by its
// place in the list.
TEST(Distribucion, HitsPerBook) {
    const std::vector<LibroTexto> libros = {
        {1, "Uno", "uno", 3}, {2, "Dos", "dos", 10}, {3, "Tres", "tres", 20}};
    const std::vector<int32_t> aciertos = {1, 25, 3, 4, 9, 20, 21, 2, 30};
    const auto r = ContarPorLibro(libros, aciertos);
    ASSERT_EQ(r.size(), 3u);
    struct Esperado {
        const char* titulo;
        int32_t cuenta, primero;
    };
    const Esperado esperados[] = {{"Uno", 3, 3}, {"Dos", 0, 0}, {"Tres", 4, 2}};
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].titulo, esperados[i].titulo);
        EXPECT_EQ(r[i].cuenta, esperados[i].cuenta) << r[i].titulo;
        EXPECT_EQ(r[i].primero, esperados[i].primero) << r[i].titulo;
    }
    EXPECT_EQ(ContarPorLibro({}, aciertos).size(), 0u);
}

}  // namespace
}  // namespace morva
