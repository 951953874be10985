// Two texts side by side: the place in the second text of a paragraph of the first, found
// by reference, and the second text's paragraphs as the view shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "busqueda/paralelo.hpp"
#include "formats/esquemas.hpp"
#include "tests/apoyo/archivos.hpp"
#include "tests/apoyo/texto_indexado.hpp"

namespace morva {
namespace {

// Two Bibles side by side: a Spanish and an English one, books paired by the Bible's table
// where the title is in it and by their place where it is not ("John" beside "Juan").
TEST(TextoParalelo, FindsTheSameVerseInAnotherBible) {
    pruebas::CarpetaTemporal carpeta("paralelo");
    const std::string dir = carpeta.Ruta().string() + "/";
    ASSERT_TRUE(CrearPlantillas(dir));
    const std::string es = dir + "es", en = dir + "en";
    ASSERT_TRUE(prueba::IndexarTextoUtf8(
        dir, es,
        "#L Génesis\r\n#C Capítulo 1\r\n#P 1\r\nEn el principio\r\n"
        "#L Juan\r\n#C Capítulo 1\r\n#P 1\r\nEn el principio era\r\n"
        "#C Capítulo 3\r\n#P 16\r\nPorque de tal manera\r\n"
        "#P 17\r\nPorque no envió\r\n#L Hechos\r\n#P 1\r\nEn el primer\r\n",
        {.titulo = "Reina-Valera"}));
    ASSERT_TRUE(
        prueba::IndexarTextoUtf8(dir, en,
                                 "#L Genesis\r\n#C Chapter 1\r\n#P 1\r\nIn the beginning\r\n"
                                 "#L John\r\n#C Chapter 1\r\n#P 1\r\nIn the beginning was\r\n"
                                 "#C Chapter 3\r\n#P 15\r\nThat whosoever\r\n"
                                 "#P 16\r\nFor God so loved\r\n",
                                 {.titulo = "King James"}));
    TextoParalelo a, b;
    ASSERT_TRUE(a.Abrir(es + ".mvi")) << a.ErrorString();
    ASSERT_TRUE(b.Abrir(en + ".mvi")) << b.ErrorString();
    EXPECT_EQ(LibroParalelo(a.Buscador().Libros(), 1, b.Buscador().Libros()), 1);
    struct Caso {
        int32_t parrafo;   // in the Spanish text
        int32_t esperado;  // in the English one
        const char* texto;
    };
    // es: 1 #L Génesis, 2 #C, 3 #P 1, 4 #L Juan, 5 #C 1, 6 #P 1, 7 #C 3, 8 #P 16, 9 #P 17,
    //     10 #L Hechos, 11 #P 1
    // en: 1 #L Genesis, 2 #C, 3 #P 1, 4 #L John, 5 #C 1, 6 #P 1, 7 #C 3, 8 #P 15, 9 #P 16
    const std::vector<Caso> casos = {
        {3, 3, "In the beginning"},
        {8, 9, "For God so loved"},  // Juan 3:16 beside John 3:16
        {9, 7, "Chapter 3"},         // no John 3:17: the chapter
        {11, 0, ""},                 // no third book
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.parrafo);
        const int32_t lugar = LugarParalelo(a.Buscador(), c.parrafo, b.Buscador());
        EXPECT_EQ(lugar, c.esperado);
        if (lugar > 0) {
            EXPECT_NE(b.Parrafos(lugar, 1).find(c.texto), std::string::npos);
        }
    }
    // The paragraphs as the view shows them: markers blanked.
    EXPECT_EQ(b.Parrafos(8, 2), "   15\r\nThat whosoever\r\n   16\r\nFor God so loved\r\n");
    EXPECT_FALSE(b.Abrir(carpeta.Ruta().string() + "/nada.mvi"));
}

}  // namespace
}  // namespace morva
