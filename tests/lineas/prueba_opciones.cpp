// The command-line reader of the command-line tools, on two sample programs: one that reads
// options anywhere and has an option with a value, one whose words after its first argument
// are all arguments (a query).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lineas/opciones.hpp"

namespace {

using morva::lineas::AnalizarOrden;
using morva::lineas::Orden;
using morva::lineas::OrdenLeida;

const Orden kIndexa{
    .programa = "indexa",
    .opciones = {{"temas"}, {"titulo", true, "falta el nombre"}, {"testamento", true}},
    .opcionesTrasArgumentos = true,
    .ayuda = [] { return std::string("Uso: indexa\n"); },
    .prefijo = "ERROR: ",
    .fin = ".",
    .pie = "Use «indexa --help».\n",
};

const Orden kBusca{
    .programa = "busca",
    .opciones = {{"contexto"}, {"lista"}},
    .opcionesTrasArgumentos = false,
    .ayuda = [] { return std::string("Uso: busca\n"); },
    .prefijo = "busca: ",
    .fin = "",
    .pie = "Pruebe «busca --help».\n",
};

using Args = std::vector<std::string>;

// Lines that end the program at once: the help, the version, a wrong line.
TEST(AnalizarOrden, HelpVersionAndWrongLinesEndAtOnceWithSpanishTexts) {
    struct Caso {
        const Orden* orden;
        Args argumentos;
        int salida;
        std::string salidaEstandar;  // the beginning of it
        std::string salidaError;
    };
    const std::string version = "indexa (Morvalet) ";
    const Caso casos[] = {
        {&kIndexa, {"--help"}, 0, "Uso: indexa\n", ""},
        {&kIndexa, {"-h"}, 0, "Uso: indexa\n", ""},
        {&kIndexa, {"--ayuda"}, 0, "Uso: indexa\n", ""},
        {&kIndexa, {"--version"}, 0, version, ""},
        {&kIndexa, {"-V"}, 0, version, ""},
        {&kIndexa, {"a.txt", "--temas", "-h"}, 0, "Uso: indexa\n", ""},
        {&kBusca, {"r.mvi", "dios", "--help"}, 0, "Uso: busca\n", ""},
        {&kBusca, {"r.mvi", "dios", "-V"}, 0, "busca (Morvalet) ", ""},
        {&kIndexa, {"--zz"}, 2, "", "ERROR: opción desconocida «--zz».\nUse «indexa --help».\n"},
        {&kIndexa,
         {"a.txt", "-zz=1"},
         2,
         "",
         "ERROR: opción desconocida «-zz=1».\nUse «indexa --help».\n"},
        {&kIndexa,
         {"--temas=sí"},
         2,
         "",
         "ERROR: opción desconocida «--temas=sí».\nUse «indexa --help».\n"},
        {&kIndexa,
         {"--\xE1rbol"},
         2,
         "",
         "ERROR: opción desconocida «--\xE1rbol».\nUse «indexa --help».\n"},
        {&kIndexa, {"a.txt", "--titulo"}, 2, "", "ERROR: falta el nombre.\nUse «indexa --help».\n"},
        {&kIndexa,
         {"a.txt", "--testamento"},
         2,
         "",
         "ERROR: falta el valor de --testamento.\nUse «indexa --help».\n"},
        {&kIndexa,
         {"--zz", "--help"},
         2,
         "",
         "ERROR: opción desconocida «--zz».\nUse «indexa --help».\n"},
        {&kBusca,
         {"-r.mvi", "dios"},
         2,
         "",
         "busca: opción desconocida «-r.mvi»\nPruebe «busca --help».\n"},
        {&kBusca,
         {"--contexto", "--zz", "r.mvi"},
         2,
         "",
         "busca: opción desconocida «--zz»\nPruebe «busca --help».\n"},
    };
    for (const Caso& c : casos) {
        std::string linea;
        for (const std::string& a : c.argumentos) linea += a + ' ';
        SCOPED_TRACE(c.orden->programa + " " + linea);
        const OrdenLeida l = AnalizarOrden(c.argumentos, *c.orden);
        ASSERT_TRUE(l.salida.has_value());
        EXPECT_EQ(*l.salida, c.salida);
        EXPECT_TRUE(l.salidaEstandar.starts_with(c.salidaEstandar)) << l.salidaEstandar;
        EXPECT_EQ(c.salidaEstandar.empty(), l.salidaEstandar.empty()) << l.salidaEstandar;
        EXPECT_EQ(l.salidaError, c.salidaError);
        EXPECT_TRUE(l.argumentos.empty());
    }
    // The version text is the one every program prints.
    const OrdenLeida v = AnalizarOrden({"-V"}, kIndexa);
    EXPECT_NE(v.salidaEstandar.find("Licencia GPL-2.0 o posterior"), std::string::npos);
}

// Lines the program goes on with: its arguments as typed, its options and their values.
TEST(AnalizarOrden, ArgumentsAndOptionsAsTyped) {
    struct Caso {
        const Orden* orden;
        Args argumentos;
        Args posicionales;
        Args dadas;
        std::string titulo;
    };
    const Caso casos[] = {
        {&kIndexa, {"a.txt", "--temas"}, {"a.txt"}, {"temas"}, ""},
        {&kIndexa, {"--titulo", "Uno", "a", "--titulo=Dos", "b"}, {"a", "b"}, {"titulo"}, "Dos"},
        // The value of an option is the next word, whatever it looks like.
        {&kIndexa, {"--titulo", "--help", "a"}, {"a"}, {"titulo"}, "--help"},
        {&kIndexa, {"-titulo", "-", "-"}, {"-"}, {"titulo"}, "-"},
        {&kIndexa, {"--titulo="}, {}, {"titulo"}, ""},
        // "--" ends the options.
        {&kIndexa, {"--", "--zz", "-h", "-"}, {"--zz", "-h", "-"}, {}, ""},
        {&kIndexa, {"--temas", "--", "--temas"}, {"--temas"}, {"temas"}, ""},
        // Bytes that are not UTF-8 come back unchanged.
        {&kIndexa,
         {"--titulo", "\xE1rbol\xFF",
          "c\xF3"
          "digo.txt"},
         {"c\xF3"
          "digo.txt"},
         {"titulo"},
         "\xE1rbol\xFF"},
        // After the first argument of a query, every word is one.
        {&kBusca,
         {"r.mvi", "-dios", "Y", "--zz", "O", "--", "--lista"},
         {"r.mvi", "-dios", "Y", "--zz", "O", "--", "--lista"},
         {},
         ""},
        {&kBusca, {"--contexto", "r.mvi", "--contexto"}, {"r.mvi", "--contexto"}, {"contexto"}, ""},
        {&kBusca, {"--lista", "--", "-r.mvi", "--help"}, {"-r.mvi", "--help"}, {"lista"}, ""},
    };
    for (const Caso& c : casos) {
        std::string linea;
        for (const std::string& a : c.argumentos) linea += a + ' ';
        SCOPED_TRACE(c.orden->programa + " " + linea);
        const OrdenLeida l = AnalizarOrden(c.argumentos, *c.orden);
        ASSERT_FALSE(l.salida.has_value()) << l.salidaEstandar << l.salidaError;
        EXPECT_EQ(l.argumentos, c.posicionales);
        EXPECT_EQ(l.dadas, c.dadas);
        EXPECT_EQ(l.Valor("titulo"), c.titulo);
        EXPECT_TRUE(l.salidaEstandar.empty() && l.salidaError.empty());
    }
}

}  // namespace
