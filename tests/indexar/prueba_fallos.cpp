// Runs that stop early: counters past 32,767, write failures, missing templates, an empty
// text, cancels at the progress points; and the command-line indexer.
#include <sys/wait.h>

#include <cstdio>

#include "comun.hpp"

using namespace prueba;
using morva::indexar::Estado;
using morva::indexar::Fase;
using morva::indexar::TipoError;
using Filas_ = std::vector<std::vector<std::string>>;

namespace {

class Failures : public Carpeta {
  protected:
    // The descriptor as the window leaves it before the run: empty.
    void DescriptorVacio() { Escribir(dir_ + "texto.mvi", ""); }
};

TEST_F(Failures, MoreThan32767ParagraphsNamesTheCounterAndThePosition) {
    DescriptorVacio();
    const auto r = Indexar(Repetir("#P\r\n", 32768));
    ASSERT_EQ(r.estado, Estado::Fallido);
    EXPECT_EQ(r.error,
              "ERROR: el texto pasa de 32.767 párrafos: la marca de la línea 32768 "
              "(posición 131068) ya no se puede numerar");
    // The rows scanned so far are kept, the word table is removed, nothing looks complete.
    EXPECT_EQ(Filas(base_ + ".cap", "Parrafos", "IdParrafo", {"IdParrafo"}).size(), 32767u);
    EXPECT_FALSE(Existe(dir_ + "textotemp.mdb"));
    EXPECT_FALSE(Existe(dir_ + "texto.in1"));
    EXPECT_EQ(Leer(dir_ + "texto.mvi"), "");
}

TEST_F(Failures, WordInParagraphZeroAndEveryParagraphPassesTheCount) {
    // "p" before the first marker and in every "#P" line: 32,768 paragraphs for one word.
    const auto r = Indexar("p\r\n" + Repetir("#P\r\n", 32767));
    ASSERT_EQ(r.estado, Estado::Fallido);
    EXPECT_EQ(r.error,
              "ERROR: la palabra «p» aparece en más de 32.767 párrafos (línea 32768, "
              "posición 131069)");
}

TEST_F(Failures, PostingsPathIsAFolder) {
    DescriptorVacio();
    fs::create_directories(dir_ + "texto.in2/dentro");
    const auto r = Indexar("#P uno\r\n");
    ASSERT_EQ(r.estado, Estado::Fallido);
    EXPECT_EQ(r.tipoError, TipoError::Otro);
    EXPECT_EQ(r.error, "ERROR: no se puede escribir el archivo " + dir_ +
                           "texto.in2: hay una carpeta con ese nombre");
    EXPECT_TRUE(fs::is_directory(dir_ + "texto.in2/dentro"));
    EXPECT_FALSE(Existe(dir_ + "texto.in1"));
    EXPECT_FALSE(Existe(dir_ + "textotemp.mdb"));
    EXPECT_EQ(Leer(dir_ + "texto.mvi"), "");
}

TEST_F(Failures, ChapterStorePathIsAFolderOrTemplateMissing) {
    fs::create_directories(dir_ + "texto.cap");
    auto r = Indexar("#P uno\r\n");
    ASSERT_EQ(r.estado, Estado::Fallido);
    EXPECT_EQ(r.error, "ERROR: no se puede crear el archivo " + dir_ +
                           "texto.cap: hay una carpeta con ese nombre");
    fs::remove(dir_ + "texto.cap");
    fs::remove(dir_ + "MorvaPal.mdb");
    r = Indexar("#P uno\r\n");
    ASSERT_EQ(r.estado, Estado::Fallido);
    EXPECT_EQ(r.error, "ERROR: no se encuentra la plantilla " + dir_ + "MorvaPal.mdb");
}

TEST_F(Failures, FailedChapterStoreWriteEndsTheRunWithTheRowsBeforeIt) {
    DescriptorVacio();
    {
        // The store refuses paragraph 1000, as a full disk would refuse a page.
        auto plantilla = morva::BaseDatos::Abrir(dir_ + "MorvaCap.mdb", false);
        ASSERT_TRUE(plantilla);
        ASSERT_TRUE(plantilla->Ejecutar(
            "CREATE TRIGGER lleno BEFORE INSERT ON Parrafos WHEN NEW.IdParrafo = 1000 "
            "BEGIN SELECT RAISE(ABORT, 'sin sitio'); END"));
    }
    const auto r = Indexar("#L Libro\r\n" + Repetir("#P uno dos\r\n", 3000));
    ASSERT_EQ(r.estado, Estado::Fallido);
    EXPECT_EQ(r.error,
              "ERROR: no se puede escribir en la base de datos " + dir_ + "texto.cap: sin sitio");
    // Whole batches before the refused row stay, numbered from 1 without gaps.
    const auto filas = Filas(base_ + ".cap", "Parrafos", "IdParrafo", {"IdParrafo"});
    ASSERT_FALSE(filas.empty());
    EXPECT_LT(filas.size(), 1000u);
    for (size_t i = 0; i < filas.size(); ++i) EXPECT_EQ(filas[i][0], std::to_string(i + 1));
    EXPECT_FALSE(Existe(dir_ + "texto.in2"));
    EXPECT_FALSE(Existe(dir_ + "texto.in1"));
    EXPECT_FALSE(Existe(dir_ + "textotemp.mdb"));
    EXPECT_EQ(Leer(dir_ + "texto.mvi"), "");
}

TEST_F(Failures, ATemplateWithoutATableItsRunNeedsIsRefusedByName) {
    // Each template loses one table its run writes to; the run stops before writing anything,
    // naming the template (the word and chapter templates say which table is missing).
    struct Caso {
        const char* plantilla;
        const char* tabla;
        bool temas;  // checked by the topic pass
        const char* mensaje;
    };
    const Caso casos[] = {
        {"MorvaPal.mdb", "TablaPalabras", false, "ERROR: la plantilla MorvaPal.mdb no es válida: "},
        {"MorvaCap.mdb", "Capitulos", false, "ERROR: la plantilla MorvaCap.mdb no es válida: "},
        {"MorvaTem1.mdb", "Temas", true, "ERROR: la plantilla MorvaTem1.mdb no es válida: "},
        {"MorvaTem2.mdb", "Subtemas", true, "ERROR: la plantilla MorvaTem2.mdb no es válida"},
    };
    const std::string texto = "#P uno\r\n\\FE: ACTO\r\nTexto.\r\n";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.plantilla);
        std::string error;
        ASSERT_TRUE(morva::CrearPlantillas(dir_, &error)) << error;
        DescriptorVacio();
        if (c.temas) {
            ASSERT_EQ(Indexar(texto).estado, Estado::Completo);
        }
        {
            auto bd = morva::BaseDatos::Abrir(dir_ + c.plantilla, false);
            ASSERT_TRUE(bd);
            ASSERT_TRUE(bd->Ejecutar(std::string("DROP TABLE ") + c.tabla));
        }
        const std::string err = c.temas ? Temas().error : Indexar(texto).error;
        if (c.temas && std::string(c.plantilla) == "MorvaTem2.mdb") {
            EXPECT_EQ(err, c.mensaje);
        } else {
            EXPECT_TRUE(err.starts_with(c.mensaje) && err.size() > std::string(c.mensaje).size())
                << err;
        }
        if (!c.temas) {
            EXPECT_FALSE(Existe(dir_ + "texto.in2"));
        }
    }
}

TEST_F(Failures, EmptyTextKeepsTheCopiedDatabases) {
    const auto r = Indexar("");
    ASSERT_EQ(r.estado, Estado::Fallido);
    EXPECT_EQ(r.tipoError, TipoError::ArchivoVacio);
    EXPECT_EQ(r.error, "ERROR: el archivo está vacío");
    EXPECT_TRUE(Existe(dir_ + "texto.cap"));
    EXPECT_TRUE(Existe(dir_ + "textotemp.mdb"));
    EXPECT_FALSE(Existe(dir_ + "texto.in2"));
}

TEST_F(Failures, CancelDuringTheScanKeepsTheRowsAndTheWordTable) {
    DescriptorVacio();
    // Cancel at the progress point of the byte just after the second marker's "#".
    const std::string texto = "#L Libro\r\n#P uno dos\r\n#P tres\r\n";
    morva::indexar::Avisos avisos;
    avisos.alAvanzar = [](Fase f, int64_t v) { return !(f == Fase::Lectura && v == 12); };
    const auto r = Indexar(texto, false, avisos);
    ASSERT_EQ(r.estado, Estado::Cancelado);
    EXPECT_EQ(Filas(base_ + ".cap", "Parrafos", "IdParrafo", {"IdParrafo", "Titulo"}),
              (Filas_{{"1", "#L"}, {"2", "uno dos"}}));
    // Rows of the word table in the order met, Puntero still the serial.
    EXPECT_EQ(Filas(dir_ + "textotemp.mdb", "TablaPalabras", "IndicePalabras",
                    {"Palabra", "Contador", "Puntero"}),
              (Filas_{{"l", "1", "1"}, {"libro", "1", "2"}}));
    EXPECT_FALSE(Existe(dir_ + "texto.in2"));
    EXPECT_FALSE(Existe(dir_ + "texto.in1"));
    EXPECT_EQ(Leer(dir_ + "texto.mvi"), "");
}

TEST_F(Failures, CancelDuringThePostingsPassLeavesAPartialFile) {
    DescriptorVacio();
    Escribir(dir_ + "texto.in1", "anterior");
    morva::indexar::Avisos avisos;
    // Rows are visited at 2, 3, ...: cancel before the third row.
    avisos.alAvanzar = [](Fase f, int64_t v) { return !(f == Fase::Indices && v == 4); };
    const auto r = Indexar("#P c\r\n#P b a\r\n", false, avisos);
    ASSERT_EQ(r.estado, Estado::Cancelado);
    // a (paragraph 2) and b (paragraph 2) are written; the dictionary is not touched yet.
    EXPECT_EQ(Leer(dir_ + "texto.in2"), std::string("\x02\0\0\0\x02\0\0\0", 8));
    EXPECT_EQ(Leer(dir_ + "texto.in1"), "anterior");
    EXPECT_EQ(Filas(dir_ + "textotemp.mdb", "TablaPalabras", "IndicePalabras",
                    {"Palabra", "Contador", "Puntero"}),
              (Filas_{{"a", "1", "0"}, {"b", "1", "4"}, {"c", "1", "2"}, {"p", "2", "1"}}));
    EXPECT_EQ(Leer(dir_ + "texto.mvi"), "");
}

TEST_F(Failures, CompletedRunWithTopicParagraphsLeavesTheWordTableForTheTopicPass) {
    // The program goes on to the topic question and pass, where a cancel ends it at once:
    // the word-table database must then hold the whole table, Puntero being the offsets.
    DescriptorVacio();
    const auto r = Indexar("#P c\r\n\\FE: ACTO\r\n#P b a\r\n");
    ASSERT_EQ(r.estado, Estado::Completo);
    EXPECT_EQ(r.parrafosTematicos, 1);
    EXPECT_EQ(Filas(dir_ + "textotemp.mdb", "TablaPalabras", "IndicePalabras",
                    {"Palabra", "Contador", "Puntero"}),
              (Filas_{{"a", "1", "0"},
                      {"acto", "1", "4"},
                      {"b", "1", "8"},
                      {"c", "1", "12"},
                      {"fe", "1", "16"},
                      {"p", "2", "20"}}));
}

// ---------------------------------------------------------------- morva-indexar

struct Salida {
    int estado = -1;
    std::string texto;  // stdout and stderr together
};

Salida Ejecutar(const std::string& argumentos) {
    Salida s;
    const std::string orden = std::string(MORVA_INDEXAR_CLI) + " " + argumentos + " 2>&1";
    FILE* p = ::popen(orden.c_str(), "r");
    if (!p) return s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) s.texto.append(buf, n);
    const int st = ::pclose(p);
    s.estado = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return s;
}

class CommandLine : public Carpeta {};

TEST_F(CommandLine, WritesTheSameSetAsTheCore) {
    const std::string texto = "#L Libro\r\n#C Uno\r\n#P 1 Primera palabra\r\n\\FE\r\nTexto.\r\n";
    ASSERT_EQ(Indexar(texto, true).estado, Estado::Completo);
    fs::create_directories(dir_ + "cli");
    Escribir(dir_ + "cli/Otro.TXT", texto);
    const Salida s =
        Ejecutar("--primera-palabra --temas --titulo Prueba '" + dir_ + "cli/Otro.TXT'");
    ASSERT_EQ(s.estado, 0) << s.texto;
    for (const char* ext : {".in1", ".in2", ".mvi"})
        EXPECT_EQ(Leer(dir_ + "cli/Otro" + ext), Leer(dir_ + "texto" + ext)) << ext;
    const std::vector<std::string> campos = {"IdLibro", "IdCapitulo", "IdParrafo", "Titulo",
                                             "Posicion"};
    EXPECT_EQ(Filas(dir_ + "cli/Otro.cap", "Parrafos", "IdParrafo", campos),
              Filas(dir_ + "texto.cap", "Parrafos", "IdParrafo", campos));
    EXPECT_TRUE(Existe(dir_ + "cli/Otro.mdb"));
    EXPECT_FALSE(Existe(dir_ + "cli/Otrotemp.mdb"));
}

TEST_F(CommandLine, HelpAndErrors) {
    Salida s = Ejecutar("--help");
    EXPECT_EQ(s.estado, 0);
    EXPECT_NE(s.texto.find("Uso: morva-indexar"), std::string::npos);

    Escribir(dir_ + "texto.doc", "#P 1\r\n");
    s = Ejecutar("--titulo X '" + dir_ + "texto.doc'");
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.texto, "ERROR: el archivo a indexar debe tener la extensión .txt\n");
    EXPECT_FALSE(Existe(dir_ + "texto.mvi"));

    Escribir(dir_ + "vacio.txt", "");
    s = Ejecutar("--titulo X '" + dir_ + "vacio.txt'");
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.texto, "ERROR: el archivo está vacío\n");

    s = Ejecutar("'" + dir_ + "vacio.txt'");
    EXPECT_EQ(s.estado, 2);
    EXPECT_NE(s.texto.find("--titulo"), std::string::npos);

    // A text that is not there: the message says so and no file of the set is made.
    s = Ejecutar("--titulo X '" + dir_ + "noexiste.txt'");
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.texto.find("no existe el archivo o su carpeta"), std::string::npos) << s.texto;
    EXPECT_FALSE(Existe(dir_ + "noexiste.mvi"));
    EXPECT_FALSE(Existe(dir_ + "noexiste.cap"));
}

}  // namespace
