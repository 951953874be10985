// Every program that writes files, on a disk that fails under it: a full disk and a
// read-only one, each a small tmpfs of its own in a mount namespace of a child process.
// Each writer must give one message naming its file and the reason, and leave every file
// that was on the disk before byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>
#include <map>
#include <regex>
#include <string>

#include "formats/descriptor.hpp"
#include "formats/letras.hpp"
#include "indexar/indexador.hpp"
#include "tests/apoyo/archivos.hpp"
#include "tests/apoyo/proceso.hpp"
#include "tests/apoyo/texto_indexado.hpp"
#include "viewer/salida/guardar.hpp"
#include "viewer/ventana/ajustes.hpp"

namespace morva::salida {
namespace {

namespace fs = std::filesystem;

// Exit status of the child when the machine allows no mount namespace.
constexpr int kSinEspacioDeMontaje = 77;

bool EscribirArchivo(const char* ruta, const std::string& texto) {
    const int fd = ::open(ruta, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool bien = ::write(fd, texto.data(), texto.size()) == ssize_t(texto.size());
    return ::close(fd) == 0 && bien;
}

// A mount namespace of the process's own: as root directly, otherwise inside a user
// namespace where the user is root.
bool EspacioDeMontajePropio() {
    if (::unshare(CLONE_NEWNS) != 0) {
        const std::string uid = "0 " + std::to_string(::getuid()) + " 1";
        const std::string gid = "0 " + std::to_string(::getgid()) + " 1";
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
            !EscribirArchivo("/proc/self/setgroups", "deny") ||
            !EscribirArchivo("/proc/self/uid_map", uid) ||
            !EscribirArchivo("/proc/self/gid_map", gid))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Fills the disk of the folder until a write fails, then frees `libre` bytes again.
bool Llenar(const fs::path& carpeta, size_t libre) {
    const std::string relleno = (carpeta / "relleno").string();
    const int fd = ::open(relleno.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string bloque(4096, 'r');
    off_t tamano = 0;
    while (::write(fd, bloque.data(), bloque.size()) == ssize_t(bloque.size()))
        tamano += off_t(bloque.size());
    const bool bien = ::ftruncate(fd, tamano > off_t(libre) ? tamano - off_t(libre) : 0) == 0;
    return ::close(fd) == 0 && bien;
}

using Contenidos = std::map<std::string, std::string>;

Contenidos Leer(const fs::path& carpeta) {
    Contenidos r;
    for (const auto& e : fs::directory_iterator(carpeta))
        if (e.path().filename() != "relleno")
            r[e.path().filename().string()] =
                e.is_regular_file() ? pruebas::LeerBytes(e.path()) : "<carpeta>";
    return r;
}

enum class Fallo { Lleno, SoloLectura };

struct Caso {
    const char* nombre;
    Fallo fallo;
    size_t libre;  // bytes left on the full disk
    // Writes the files that are there before, on the disk while it still has room.
    std::function<bool(const fs::path& carpeta)> preparar;
    // The write; returns the message it gives.
    std::function<std::string(const fs::path& carpeta)> escribir;
};

// In a child process: a 1 MB tmpfs on the folder, the files of the case, then the fault
// and the write. Returns the message, then one line per file that was there before and
// changed or went, and per file that is new (with its size).
std::string EnDiscoQueFalla(const fs::path& carpeta, const Caso& c, int* estado) {
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) return "<sin tubo>";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        if (!EspacioDeMontajePropio()) ::_exit(kSinEspacioDeMontaje);
        if (::mount("tmpfs", carpeta.c_str(), "tmpfs", 0, "size=1m") != 0) ::_exit(2);
        if (!c.preparar(carpeta)) ::_exit(3);
        const Contenidos antes = Leer(carpeta);
        if (c.fallo == Fallo::Lleno && !Llenar(carpeta, c.libre)) ::_exit(4);
        if (c.fallo == Fallo::SoloLectura &&
            ::mount(nullptr, carpeta.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            ::_exit(5);
        std::string informe = c.escribir(carpeta) + "\n";
        const Contenidos despues = Leer(carpeta);
        for (const auto& [nombre, contenido] : antes) {
            const auto d = despues.find(nombre);
            if (d == despues.end())
                informe += "perdido " + nombre + "\n";
            else if (d->second != contenido)
                informe += "cambiado " + nombre + "\n";
        }
        for (const auto& [nombre, contenido] : despues)
            if (!antes.count(nombre))
                informe += "nuevo " + nombre + " " + std::to_string(contenido.size()) + "\n";
        const bool bien =
            ::write(tubo[1], informe.data(), informe.size()) == ssize_t(informe.size());
        ::_exit(bien ? 0 : 6);
    }
    ::close(tubo[1]);
    std::string r;
    char buf[4096];
    for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;) r.append(buf, size_t(n));
    ::close(tubo[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    *estado = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

// A text of many paragraphs and words (UTF-8): its set needs far more room than the templates.
std::string TextoLargo() {
    std::string t = "#L Libro\r\n#C Capitulo\r\n";
    for (int i = 0; i < 3000; ++i)
        t += "#P " + std::to_string(i) + "\r\nPalabra" + std::to_string(i) + " y otra" +
             std::to_string(i * 7) + " más.\r\n";
    return t;
}

indexar::OpcionesIndexado Opciones(const fs::path& carpeta) {
    indexar::OpcionesIndexado op;
    op.rutaPrograma = MORVA_BIN_DIR;
    op.rutaTexto = (carpeta / "texto").string();
    op.tituloTexto = "Texto";
    return op;
}

bool TextoIndexado(const fs::path& carpeta) {
    return bool(prueba::IndexarTextoUtf8(MORVA_BIN_DIR, Opciones(carpeta).rutaTexto, TextoLargo(),
                                         {.titulo = "Texto"}));
}

AjustesVisor Ajustes() {
    AjustesVisor a;
    a.RutaTextos = QStringLiteral("/textos/");
    a.EstadoPrincipal = 0;
    a.ArribaPrincipal = a.IzquierdaPrincipal = a.AltoPrincipal = a.AnchoPrincipal = 1000.0;
    a.EstadoVentanaTexto = a.ArribaVentanaTexto = a.IzquierdaVentanaTexto = int16_t(0);
    a.AltoVentanaTexto = a.AnchoVentanaTexto = int16_t(3000);
    a.NombreFuente = QStringLiteral("DejaVu Serif");
    a.TamanoFuente = 12.0f;
    a.ColorLetra = a.ColorFondoTexto = 0;
    return a;
}

QString Ruta(const fs::path& carpeta, const char* nombre) {
    return QFile::decodeName((carpeta / nombre).c_str());
}

TEST(FailingDisk, EveryWriterNamesItsFileAndKeepsWhatWasThere) {
    const auto indexar = [](const fs::path& carpeta) {
        // As the indexer's window and the command line run it: an empty descriptor first.
        const auto op = Opciones(carpeta);
        std::string error;
        if (!CrearDescriptorVacio(op.rutaTexto + ".mvi", &error)) return error;
        return indexar::IndexarTexto(op).error;
    };
    const auto texto = [](const fs::path& carpeta) {
        return pruebas::EscribirBytes(carpeta / "texto.txt", Cp1252DesdeUtf8(TextoLargo())) &&
               pruebas::EscribirBytes(carpeta / "otro.txt", "otro\r\n");
    };
    const auto reindexar = [](const fs::path& carpeta) {
        return ReindexarTexto(Ruta(carpeta, "texto"), QStringLiteral(MORVA_BIN_DIR))
            .error.toStdString();
    };
    const auto ini = [](const fs::path& carpeta) {
        return pruebas::EscribirBytes(carpeta / "Morvalet.ini", "/viejos/\r\n0\r\n");
    };
    const auto ajustes = [](const fs::path& carpeta) {
        int numero = 0;
        const QString ruta = Ruta(carpeta, "Morvalet.ini");
        return EscribirAjustes(ruta, Ajustes(), &numero)
                   ? std::string("<escrito>")
                   : MensajeAjustesNoGuardados(ruta, numero).toStdString();
    };
    const auto guardar = [](const fs::path& carpeta) {
        const QString ruta = Ruta(carpeta, "texto.txt");
        return MensajeFallo(GuardarTexto(ruta, QString(100000, u'n')), ruta).toStdString();
    };
    const Caso casos[] = {
        {"indexar", Fallo::Lleno, 96 * 1024, texto, indexar},
        {"indexar", Fallo::SoloLectura, 0, texto, indexar},
        {"reindexar", Fallo::Lleno, 96 * 1024, TextoIndexado, reindexar},
        {"reindexar", Fallo::SoloLectura, 0, TextoIndexado, reindexar},
        {"ajustes", Fallo::Lleno, 0, ini, ajustes},
        {"ajustes", Fallo::SoloLectura, 0, ini, ajustes},
        {"guardar", Fallo::Lleno, 0, texto, guardar},
        {"guardar", Fallo::SoloLectura, 0, texto, guardar},
    };
    const pruebas::CarpetaTemporal tmp("discos_que_fallan");
    const std::string d = tmp.Ruta().string() + "/";
    const std::map<std::string, std::string> esperado[2] = {
        {
            // The descriptor stays empty: the set is marked unfinished.
            {"indexar", "ERROR: no se puede escribir en la base de datos " + d +
                            "texto.cap: el disco está lleno\nnuevo texto.cap 40960\n"
                            "nuevo texto.mvi 0\n"},
            // The new set is made in a working folder of its own, which goes with it.
            {"reindexar", "ERROR: no se puede escribir en la base de datos " + d +
                              ".reindexado-XXXXXX/texto.cap: el disco está lleno\n"},
            {"ajustes", "No se pueden guardar los ajustes en " + d +
                            "Morvalet.ini: el disco está lleno\r\nLos ajustes anteriores se "
                            "conservan.\n"},
            {"guardar", "ERROR: disco lleno o protegido contra escritura\r\n" + d +
                            "texto.txt: el disco está lleno\n"},
        },
        {
            {"indexar", "No se puede escribir el descriptor " + d +
                            "texto.mvi: el disco está protegido contra escritura\n"},
            {"reindexar",
             "No se puede indexar de nuevo el texto: no se puede crear una carpeta "
             "de trabajo en " +
                 tmp.Ruta().string() + " (el disco está protegido contra escritura).\n"},
            {"ajustes", "No se pueden guardar los ajustes en " + d +
                            "Morvalet.ini: el disco está protegido contra escritura\r\nLos "
                            "ajustes anteriores se conservan.\n"},
            {"guardar", "ERROR: disco lleno o protegido contra escritura\r\n" + d +
                            "texto.txt: el disco está protegido contra escritura\n"},
        },
    };
    for (const Caso& c : casos) {
        const bool lleno = c.fallo == Fallo::Lleno;
        SCOPED_TRACE(std::string(c.nombre) + (lleno ? ", disco lleno" : ", solo lectura"));
        int estado = 0;
        // The working folder's name is made at random.
        const std::string informe =
            std::regex_replace(EnDiscoQueFalla(tmp.Ruta(), c, &estado),
                               std::regex("\\.reindexado-[A-Za-z0-9]{6}"), ".reindexado-XXXXXX");
        if (estado == kSinEspacioDeMontaje)
            GTEST_SKIP() << "this machine allows no mount namespace for a small tmpfs";
        ASSERT_EQ(estado, 0);
        EXPECT_EQ(informe, esperado[lleno ? 0 : 1].at(c.nombre));
    }
}

}  // namespace
}  // namespace morva::salida
