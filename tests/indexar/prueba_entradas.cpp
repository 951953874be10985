// Hostile input and failing disks for the indexer: sources that are not regular files,
// titles that would break the descriptor, a descriptor that cannot be made, a file-size
// limit and a full disk. Each ends with one message that names the file and the reason,
// and leaves nothing behind that looks like an indexed set.
#include <sys/stat.h>
#include <unistd.h>

#include "comun.hpp"
#include "tests/apoyo/proceso.hpp"

using namespace prueba;
using namespace morva::pruebas;
using morva::indexar::Estado;

namespace {

class HostileInput : public Carpeta {
  protected:
    // Runs morva-indexar (its templates are those of the build) with a title and a path.
    Ejecucion Cli(const std::string& titulo, const std::string& ruta, const Limites& lim = {}) {
        return Ejecutar({MORVA_INDEXAR_CLI, "--titulo", titulo, ruta}, lim);
    }
    // No file of a set beside the base path: nothing was written.
    void SinConjunto(const std::string& base) {
        for (const char* ext : {".mvi", ".cap", "temp.mdb", ".in1", ".in2"})
            EXPECT_FALSE(fs::exists(fs::symlink_status(base + ext))) << base << ext;
    }
};

// The core, as the window runs it: a source that is not a regular file or a title with a
// line end is refused before any file is made.
TEST_F(HostileInput, CoreRefusesADeviceSourceAndABrokenTitleBeforeWriting) {
    struct Caso {
        const char* destino;  // what texto.txt links to, or nullptr for a plain text
        std::string titulo;
        std::string error;
    } casos[] = {
        {"/dev/null", "Prueba", "no es un archivo normal, sino un dispositivo"},
        {"/dev/zero", "Prueba", "no es un archivo normal, sino un dispositivo"},
        {nullptr, "Uno\r\nFalse", "ERROR: el nombre del texto no puede tener saltos de línea"},
        {nullptr, "   ", "ERROR: el nombre del texto no puede estar en blanco"},
    };
    for (const auto& c : casos) {
        const std::string base = dir_ + "texto";
        fs::remove(base + ".txt");
        if (c.destino)
            fs::create_symlink(c.destino, base + ".txt");
        else
            Escribir(base + ".txt", "#P uno\r\n");
        morva::indexar::OpcionesIndexado op;
        op.rutaPrograma = dir_;
        op.rutaTexto = base;
        op.tituloTexto = c.titulo;
        const auto r = morva::indexar::IndexarTexto(op);
        EXPECT_EQ(r.estado, Estado::Fallido) << c.error;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        if (c.destino) {
            EXPECT_NE(r.error.find(base + ".txt"), std::string::npos) << r.error;
        }
        SinConjunto(base);
    }
}

// The command-line indexer refuses what it cannot index, at once, naming the file and the
// true reason, with no file of the set made.
TEST_F(HostileInput, CommandLineRefusesSourcesAndTitlesWithTheTrueReason) {
    struct Caso {
        const char* nombre;
        void (*preparar)(const std::string& ruta);
        std::string titulo;
        int estado;
        std::string mensaje;
    } casos[] = {
        {"fifo", [](const std::string& r) { ASSERT_EQ(::mkfifo(r.c_str(), 0644), 0); }, "X", 1,
         "no es un archivo normal, sino una tubería (FIFO)"},
        {"nulo", [](const std::string& r) { fs::create_symlink("/dev/null", r); }, "X", 1,
         "no es un archivo normal, sino un dispositivo"},
        {"cero", [](const std::string& r) { fs::create_symlink("/dev/zero", r); }, "X", 1,
         "no es un archivo normal, sino un dispositivo"},
        {"bucle", [](const std::string& r) { fs::create_symlink(r, r); }, "X", 1,
         "la ruta tiene demasiados enlaces simbólicos encadenados"},
        {"carpeta", [](const std::string& r) { fs::create_directory(r); }, "X", 1,
         "hay una carpeta con ese nombre"},
        {"lineas", [](const std::string& r) { Escribir(r, "#P uno\r\n"); }, "Uno\r\nFalse", 2,
         "ERROR: el nombre del texto no puede tener saltos de línea"},
        {"blancos", [](const std::string& r) { Escribir(r, "#P uno\r\n"); }, "  ", 2,
         "ERROR: el nombre del texto no puede estar en blanco"},
    };
    for (const auto& c : casos) {
        const std::string base = dir_ + c.nombre;
        c.preparar(base + ".txt");
        Limites lim;
        lim.segundos = 20;
        const Ejecucion e = Cli(c.titulo, base + ".txt", lim);
        EXPECT_FALSE(e.colgado) << c.nombre;
        EXPECT_EQ(e.estado, c.estado) << c.nombre << ": " << e.salida;
        EXPECT_NE(e.salida.find(c.mensaje), std::string::npos) << c.nombre << ": " << e.salida;
        // A refused source is named; a refused title is a wrong command line.
        EXPECT_EQ(e.salida.find(base + ".txt") != std::string::npos, c.estado == 1) << e.salida;
        SinConjunto(base);
    }
}

TEST_F(HostileInput, DescriptorThatCannotBeMadeIsNamedWithItsReason) {
    Escribir(dir_ + "texto.txt", "#P uno\r\n");
    // A folder in the descriptor's place.
    fs::create_directory(dir_ + "texto.mvi");
    Ejecucion e = Cli("X", dir_ + "texto.txt");
    EXPECT_EQ(e.estado, 1);
    EXPECT_EQ(e.salida, "ERROR: no se puede crear el descriptor " + dir_ +
                            "texto.mvi: hay una carpeta con ese nombre\n");
    fs::remove(dir_ + "texto.mvi");

    // A folder the user may read but not write (an ordinary user when the tests run as
    // root, who would otherwise write anywhere).
    fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    Limites lim;
    lim.sinPrivilegios = true;
    e = Cli("X", dir_ + "texto.txt", lim);
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(e.estado, 1) << e.salida;
    EXPECT_EQ(e.salida, "ERROR: no se puede crear el descriptor " + dir_ +
                            "texto.mvi: no hay permiso para usar el archivo o su carpeta\n");
    EXPECT_EQ(Leer(dir_ + "texto.txt"), "#P uno\r\n");
    EXPECT_FALSE(Existe(dir_ + "texto.cap"));
}

// Past a file-size limit the program is not killed by the signal: the failed write gives
// its message naming the file, the run ends in order and removes the word-table database.
TEST_F(HostileInput, FileSizeLimitEndsTheRunWithItsMessage) {
    std::string texto = "#L Libro\r\n";
    for (int i = 0; i < 6000; ++i) texto += "#P uno dos tres " + std::to_string(i) + "\r\n";
    Escribir(dir_ + "texto.txt", texto);
    Limites lim;
    lim.tamanoMaximoArchivo = 96 * 1024;
    const Ejecucion e = Cli("X", dir_ + "texto.txt", lim);
    EXPECT_EQ(e.senal, 0) << "ended by signal " << e.senal;
    EXPECT_EQ(e.estado, 1) << e.salida;
    EXPECT_EQ(e.salida, "ERROR: no se puede escribir en la base de datos " + dir_ +
                            "texto.cap: el archivo pasa del tamaño máximo permitido\n");
    EXPECT_FALSE(Existe(dir_ + "textotemp.mdb"));
    EXPECT_FALSE(Existe(dir_ + "texto.in1"));
    EXPECT_EQ(Leer(dir_ + "texto.mvi"), "");
    EXPECT_EQ(Leer(dir_ + "texto.txt"), texto);
}

// A full disk while a template is copied: the message says so and names both files; no
// part of a database stays behind. Needs a small tmpfs of its own, in a mount namespace.
TEST_F(HostileInput, FullDiskWhileCopyingATemplate) {
    if (Ejecutar({"/usr/bin/unshare", "-rm", "/bin/true"}).estado != 0)
        GTEST_SKIP() << "this machine allows no mount namespace for a small tmpfs";
    fs::create_directory(dir_ + "lleno");
    Escribir(dir_ + "texto.txt", "#P uno\r\n");
    // 40 KB: the text, the empty descriptor and the word-table template fit, the chapter
    // store's does not. The listing is taken before the namespace, and its tmpfs, go away.
    const std::string guion =
        "mount -t tmpfs -o size=40k tmpfs \"$1\" && cp \"$2\" \"$1/\" && "
        "\"$3\" --titulo X \"$1/texto.txt\"; echo \"estado $?\"; "
        "cd \"$1\" && stat -c '%n %s' *";
    const Ejecucion e = Ejecutar({"/usr/bin/unshare", "-rm", "/bin/sh", "-c", guion, "sh",
                                  dir_ + "lleno", dir_ + "texto.txt", MORVA_INDEXAR_CLI});
    EXPECT_EQ(e.salida, "ERROR: no se puede copiar la plantilla " +
                            fs::path(MORVA_INDEXAR_CLI).parent_path().string() +
                            "/MorvaCap.mdb en " + dir_ +
                            "lleno/texto.cap: el disco está lleno\n"
                            "estado 1\n"
                            "texto.mvi 0\n"
                            "texto.txt 8\n");
}

}  // namespace
