/*
 * Exercises the database layer on files created from the Capitulos and Temas2 templates, and on a
 * stored damaged topic file. It covers seeks and walks by index, field widths and case-insensitive
 * names, edits, refusals on read-only opens and on non-database files, and the batch writer with
 * and without a writer thread. The fixture writes seven rows of Parrafos inside a transaction.
 * Each test then reopens that file read-only or writable. Every test works on its own file in the
 * temporary directory and removes it at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "formats/almacen.hpp"
#include "formats/almacen_lotes.hpp"
#include "formats/esquemas.hpp"

using namespace morva;
namespace fs = std::filesystem;

namespace {

class AlmacenCapitulos : public ::testing::Test {
  protected:
    void SetUp() override {
        // The path carries the test's name, so no two tests share a file.
        ruta_ = (fs::temp_directory_path() /
                 (std::string("morva_almacen_") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".cap"))
                    .string();
        ASSERT_TRUE(CrearPlantilla(Plantilla::Capitulos, ruta_));
        // The second argument is the read-only flag; false opens the file for writing, which the
        // fixture needs to add rows.
        auto bd = BaseDatos::Abrir(ruta_, false);
        ASSERT_TRUE(bd);
        Tabla parrafos(*bd, "Parrafos");
        ASSERT_TRUE(parrafos.Valida());
        // The rows of "#L Primero, #C Uno, #P 1, #T Nota, #P 2, #C Dos, #P 3".
        struct Fila {
            int capitulo;
            const char* titulo;
            int posicion;
        } filas[] = {{0, "#L", 0}, {1, "#C", 12}, {1, "1", 20}, {2, "#C", 30},
                     {1, "2", 40}, {3, "#C", 50}, {3, "3", 58}};
        ASSERT_TRUE(bd->ComenzarTransaccion());
        int id = 0;
        for (const auto& f : filas)
            ASSERT_TRUE(
                parrafos.AgregarFila({"IdLibro", "IdCapitulo", "IdParrafo", "Titulo", "Posicion"},
                                     {int64_t(1), int64_t(f.capitulo), int64_t(++id),
                                      std::string(f.titulo), int64_t(f.posicion)}));
        ASSERT_TRUE(bd->ConfirmarTransaccion());
    }
    void TearDown() override { fs::remove(ruta_); }
    std::string ruta_;
};

}  // namespace

TEST_F(AlmacenCapitulos, EqualKeysComeInInsertionOrder) {
    auto bd = BaseDatos::Abrir(ruta_, true);
    ASSERT_TRUE(bd);
    Tabla t(*bd, "Parrafos");
    // Chapter 1 has three rows, with IdParrafo 2, 3 and 5. The seek lands on the first of them,
    // and the walk stops at the first row of another chapter. The lower-case "titulo" works
    // because column names are matched without regard to case.
    ASSERT_TRUE(t.SeleccionarIndice("IdCapitulo"));
    ASSERT_TRUE(t.Buscar("=", int64_t(1)));
    std::vector<std::string> titulos;
    for (; !t.EOF_() && t.Entero("IdCapitulo") == 1; t.MoverSiguiente())
        titulos.push_back(t.Texto("titulo"));
    EXPECT_EQ(titulos, (std::vector<std::string>{"#C", "1", "2"}));
    // Chapter 2 has only the row with IdParrafo 4, so one step onward reaches chapter 3.
    ASSERT_TRUE(t.Buscar("=", int64_t(2)));
    t.MoverSiguiente();
    EXPECT_EQ(t.Entero("IdCapitulo"), 3);  // the "#T" entry has no paragraphs of its own
    // A failed seek leaves the cursor past the end.
    EXPECT_FALSE(t.Buscar("=", int64_t(9)));
    EXPECT_TRUE(t.EOF_());
}

TEST_F(AlmacenCapitulos, SeekAtLeastAndMoves) {
    auto bd = BaseDatos::Abrir(ruta_, true);
    ASSERT_TRUE(bd);
    Tabla t(*bd, "Parrafos");
    ASSERT_TRUE(t.SeleccionarIndice("Posicion"));
    // No row has Posicion 21, so the seek lands on the next one, 30 (IdParrafo 4). A seek for 20
    // matches exactly, and 59 is past the last position, 58.
    ASSERT_TRUE(t.Buscar(">=", int64_t(21)));
    EXPECT_EQ(t.Entero("IdParrafo"), 4);
    ASSERT_TRUE(t.Buscar(">=", int64_t(20)));
    EXPECT_EQ(t.Entero("IdParrafo"), 3);
    EXPECT_FALSE(t.Buscar(">=", int64_t(59)));

    ASSERT_TRUE(t.SeleccionarIndice("IdParrafo"));
    t.MoverUltimo();
    EXPECT_EQ(t.Entero("IdParrafo"), 7);
    t.MoverSiguiente();
    EXPECT_TRUE(t.EOF_());
    t.MoverPrimero();
    EXPECT_EQ(t.Entero("IdParrafo"), 1);
    t.MoverAnterior();
    EXPECT_TRUE(t.BOF_());
    EXPECT_EQ(t.NumeroFilas(), 7);
    EXPECT_FALSE(t.SeleccionarIndice("NoExiste"));
}

TEST_F(AlmacenCapitulos, WidthsNamesAndEdits) {
    auto bd = BaseDatos::Abrir(ruta_, false);
    ASSERT_TRUE(bd);
    Tabla libros(*bd, "Libros");
    EXPECT_EQ(libros.AnchoCampo("Titulo"), 80);
    // The upper-case column name finds the same field as "Titulo".
    EXPECT_EQ(Tabla(*bd, "Parrafos").AnchoCampo("TITULO"), 50);
    EXPECT_FALSE(Tabla(*bd, "NoExiste").Valida());

    // Accented text goes in and comes out as the same Windows-1252 bytes.
    ASSERT_TRUE(libros.AgregarFila({"IdLibro", "Titulo", "IdParrafo"},
                                   {int64_t(1), std::string("G\xE9nesis \x93x\x94"), int64_t(1)}));
    ASSERT_TRUE(libros.SeleccionarIndice("IdLibro"));
    ASSERT_TRUE(libros.Buscar("=", int64_t(1)));
    EXPECT_EQ(libros.Texto("Titulo"), "G\xE9nesis \x93x\x94");
    // EditarFila changes the current row. The seek that follows shows that the change is in the
    // file and not only under the cursor.
    ASSERT_TRUE(libros.EditarFila({"Titulo"}, {std::string("Otro")}));
    EXPECT_EQ(libros.Texto("Titulo"), "Otro");
    ASSERT_TRUE(libros.Buscar("=", int64_t(1)));
    EXPECT_EQ(libros.Texto("Titulo"), "Otro");
}

TEST_F(AlmacenCapitulos, ReadOnlyOpenNeverWrites) {
    auto bd = BaseDatos::Abrir(ruta_, true);
    ASSERT_TRUE(bd);
    Tabla t(*bd, "Libros");
    // Opened read-only, the table refuses the insert and leaves a message.
    EXPECT_FALSE(t.AgregarFila({"IdLibro"}, {int64_t(5)}));
    EXPECT_FALSE(t.ErrorString().empty());
}

// Keys of a damaged file that do not read back as stored (text that is not UTF-8, a real
// or a blob in a whole-number column): a walk by the index visits every row once, either
// way, and ends.
TEST(Almacen, WalksEndOverKeysThatDoNotReadBackAsStored) {
    // The process id in the name keeps parallel runs of the suite apart.
    const std::string ruta = (fs::temp_directory_path() /
                              ("morva_almacen_claves_" + std::to_string(::getpid()) + ".mdb"))
                                 .string();
    ASSERT_TRUE(CrearPlantilla(Plantilla::Temas2, ruta));
    {
        auto bd = BaseDatos::Abrir(ruta, false);
        ASSERT_TRUE(bd);
        // Three keys of Temas are stored as something other than plain whole numbers or text: two
        // are bytes cast to text and one is a blob. Subtemas gets real and blob values in its
        // whole-number IdTema column.
        ASSERT_TRUE(bd->Ejecutar(
            "INSERT INTO Temas (IdTema, Tema) VALUES (1, CAST(x'4E494542BB41' AS TEXT)), "
            "(2, 'OFICIOS'), (3, CAST(x'4E494542BB41' AS TEXT)), (4, x'FF00'), (5, 'PUEBLO')"));
        ASSERT_TRUE(
            bd->Ejecutar("INSERT INTO Subtemas (IdTema, SubTema, IdReferencia) VALUES "
                         "(1, 'a', 1), (1.5, 'b', 2), (2, 'c', 3), (1.5, 'd', 4), "
                         "(x'01', 'e', 5)"));
    }
    auto bd = BaseDatos::Abrir(ruta, true);
    ASSERT_TRUE(bd);
    // Each table is walked both ways by its index. The cap of 50 steps stops a walk that loops.
    // The multiset keeps duplicates, so a row visited twice also fails the comparison.
    for (const auto& [tabla, indice] :
         {std::pair{"Temas", "IndiceTemas"}, std::pair{"Subtemas", "IndiceSubtemas"}}) {
        SCOPED_TRACE(tabla);
        Tabla t(*bd, tabla);
        ASSERT_TRUE(t.SeleccionarIndice(indice));
        std::multiset<int64_t> adelante, atras;
        int pasos = 0;
        for (t.MoverPrimero(); t.EnFila() && pasos < 50; t.MoverSiguiente(), ++pasos)
            adelante.insert(t.Entero(tabla == std::string("Temas") ? "IdTema" : "IdReferencia"));
        pasos = 0;
        for (t.MoverUltimo(); t.EnFila() && pasos < 50; t.MoverAnterior(), ++pasos)
            atras.insert(t.Entero(tabla == std::string("Temas") ? "IdTema" : "IdReferencia"));
        const std::multiset<int64_t> todas{1, 2, 3, 4, 5};
        EXPECT_EQ(adelante, todas);
        EXPECT_EQ(atras, todas);
    }
    // The database is closed before its file is removed.
    bd.reset();
    fs::remove(ruta);
}

// A topic file whose index is out of order (found by fuzzing): a seek past a row leads back
// to it. Every walk ends after at most as many steps as the table has rows.
TEST(Almacen, AWalkOverAnIndexOutOfOrderEnds) {
    const std::string copia =
        (fs::temp_directory_path() / ("morva_indice_" + std::to_string(::getpid()) + ".mdb"))
            .string();
    // The walk runs on a copy, so the stored data file stays as it is.
    fs::copy_file(MORVA_DATOS_PRUEBA "indice-desordenado.mdb", copia,
                  fs::copy_options::overwrite_existing);
    {
        auto bd = BaseDatos::Abrir(copia, true);
        ASSERT_TRUE(bd);
        for (const auto& [tabla, indice] :
             {std::pair{"Temas", "IndiceTemas"}, std::pair{"Subtemas", "IndiceSubtemas"},
              std::pair{"Referencias", "IndiceReferencias"}}) {
            SCOPED_TRACE(tabla);
            Tabla t(*bd, tabla);
            // A table or index missing from the damaged file is skipped, not failed.
            if (!t.Valida() || !t.SeleccionarIndice(indice)) continue;
            const int64_t filas = t.NumeroFilas();
            int64_t pasos = 0;
            // The cap of filas+1 ends a walk that loops, and pasos then exceeds filas, so the
            // EXPECT_LE below reports it.
            for (t.MoverPrimero(); t.EnFila() && pasos <= filas + 1; t.MoverSiguiente()) ++pasos;
            EXPECT_LE(pasos, filas);
            pasos = 0;
            for (t.MoverUltimo(); t.EnFila() && pasos <= filas + 1; t.MoverAnterior()) ++pasos;
            EXPECT_LE(pasos, filas);
        }
    }
    fs::remove(copia);
}

TEST(Almacen, RefusesFilesThatAreNoDatabase) {
    const std::string ruta = (fs::temp_directory_path() / "morva_nobd.cap").string();
    std::ofstream(ruta) << "esto no es una base de datos, aunque lo parezca por el nombre";
    std::string error;
    EXPECT_EQ(BaseDatos::Abrir(ruta, true, &error), nullptr);
    EXPECT_NE(error.find("no es una base de datos"), std::string::npos);
    fs::remove(ruta);
    // Once the file is removed, opening the missing path read-only also returns null.
    EXPECT_EQ(BaseDatos::Abrir(ruta, true, &error), nullptr);
}

// The batch writer, on the caller's thread and on a writer thread: the same rows in the
// same order, and a refused batch ends the writing with the engine's message, the batches
// before it kept.
TEST(Almacen, BatchWriterOnEitherThreadKeepsOrderAndReportsTheFirstFailure) {
    for (const bool conHilo : {false, true}) {
        SCOPED_TRACE(conHilo ? "con hilo" : "sin hilo");
        const std::string ruta =
            (fs::temp_directory_path() / (conHilo ? "morva_lotes_hilo.cap" : "morva_lotes.cap"))
                .string();
        ASSERT_TRUE(CrearPlantilla(Plantilla::Capitulos, ruta));
        auto bd = BaseDatos::Abrir(ruta, false);
        ASSERT_TRUE(bd);
        // The trigger refuses only the row with IdParrafo 23. With batches of 4 rows, the batches
        // 1–4 through 17–20 are stored, the batch 21–24 fails, and rows 1 to 20 remain.
        ASSERT_TRUE(
            bd->Ejecutar("CREATE TRIGGER lleno BEFORE INSERT ON Parrafos WHEN NEW.IdParrafo = 23 "
                         "BEGIN SELECT RAISE(ABORT, 'sin sitio'); END"));
        ASSERT_TRUE(bd->ComenzarTransaccion());
        std::optional<HiloEscritor> hilo;
        if (conHilo) hilo.emplace();
        {
            InsercionPorLotes filas(*bd, "Parrafos",
                                    {"IdLibro", "IdCapitulo", "IdParrafo", "Titulo", "Posicion"}, 4,
                                    conHilo ? &*hilo : nullptr);
            bool ok = true;
            for (int p = 1; p <= 30 && ok; ++p)
                ok = filas.Agregar({1, 0, p, "canci\xF3n " + std::to_string(p), 10 * p});
            // Vaciar is left of &&, so it runs even after a failed Agregar; the error can surface
            // only at the flush or at Esperar.
            ok = filas.Vaciar() && ok;
            if (hilo) ok = hilo->Esperar() && ok;
            EXPECT_FALSE(ok);
            EXPECT_EQ(filas.ErrorString(), "sin sitio");
            // The writer thread is ended while the batch writer still exists.
            hilo.reset();
        }
        // Committing keeps the batches written before the failure.
        ASSERT_TRUE(bd->ConfirmarTransaccion());
        bd.reset();

        std::vector<std::vector<std::string>> esperadas, leidas;
        // Texto reads whole-number columns back as decimal text, so the expected rows hold
        // strings.
        for (int p = 1; p <= 20; ++p)
            esperadas.push_back(
                {std::to_string(p), "canci\xF3n " + std::to_string(p), std::to_string(10 * p)});
        bd = BaseDatos::Abrir(ruta, true);
        ASSERT_TRUE(bd);
        Tabla t(*bd, "Parrafos");
        // Read back in insertion order (the Posicion index follows it here).
        ASSERT_TRUE(t.SeleccionarIndice("Posicion"));
        for (t.MoverPrimero(); !t.EOF_(); t.MoverSiguiente())
            leidas.push_back({t.Texto("IdParrafo"), t.Texto("Titulo"), t.Texto("Posicion")});
        EXPECT_EQ(leidas, esperadas);
        bd.reset();
        fs::remove(ruta);
    }
}
