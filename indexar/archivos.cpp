#include "indexar/archivos.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "formats/errores.hpp"

namespace fs = std::filesystem;

namespace morva::indexar {

namespace {

// Why a file of this kind cannot be read as a text; empty for a regular file.
std::string MotivoTipo(mode_t modo) {
    if (S_ISREG(modo)) return {};
    if (S_ISDIR(modo)) return MotivoSistema(EISDIR);
    if (S_ISFIFO(modo)) return "no es un archivo normal, sino una tubería (FIFO)";
    if (S_ISCHR(modo) || S_ISBLK(modo)) return "no es un archivo normal, sino un dispositivo";
    if (S_ISSOCK(modo)) return "no es un archivo normal, sino un socket";
    return "no es un archivo normal";
}

std::string MotivoNoEsArchivoNormal(const std::string& ruta) {
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0) return MotivoSistema(errno);
    return MotivoTipo(st.st_mode);
}

// Opens a regular file for reading. The kind is checked before opening and again on the
// open file (the name may have changed in between); the open itself never waits, so a
// FIFO put in the file's place cannot hang the program.
int AbrirArchivoNormal(const std::string& ruta, struct stat& st, std::string& motivo) {
    motivo = MotivoNoEsArchivoNormal(ruta);
    if (!motivo.empty()) return -1;
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        motivo = MotivoSistema(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        motivo = MotivoSistema(errno);
    } else {
        motivo = MotivoTipo(st.st_mode);
        if (motivo.empty()) return fd;
    }
    ::close(fd);
    return -1;
}

// Writes every byte or returns the errno of the failed write.
int EscribirTodo(int fd, const char* datos, size_t n) {
    while (n > 0) {
        const ssize_t e = ::write(fd, datos, std::min<size_t>(n, size_t(1) << 30));
        if (e < 0 && errno == EINTR) continue;
        if (e < 0) return errno;
        if (e == 0) return ENOSPC;
        datos += e;
        n -= size_t(e);
    }
    return 0;
}

}  // namespace

std::string MotivoFuenteIlegible(const std::string& ruta) {
    struct stat st {};
    std::string motivo;
    const int fd = AbrirArchivoNormal(ruta, st, motivo);
    if (fd >= 0) ::close(fd);
    return motivo;
}

bool LeerArchivo(const std::string& ruta, std::string& datos, std::string& motivo) {
    struct stat st {};
    const int fd = AbrirArchivoNormal(ruta, st, motivo);
    if (fd < 0) return false;
    datos.resize(size_t(st.st_size));
    size_t leidos = 0;
    while (leidos < datos.size()) {
        const ssize_t n = ::read(fd, datos.data() + leidos, datos.size() - leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            motivo = MotivoSistema(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;  // the file shrank meanwhile
        leidos += size_t(n);
    }
    datos.resize(leidos);
    ::close(fd);
    return true;
}

ArchivoEnMemoria::~ArchivoEnMemoria() { Cerrar(); }

void ArchivoEnMemoria::Cerrar() {
    if (mapa_) ::munmap(mapa_, longitudMapa_);
    mapa_ = nullptr;
    longitudMapa_ = 0;
    copia_.clear();
    copia_.shrink_to_fit();
    datos_ = {};
}

bool ArchivoEnMemoria::Abrir(const std::string& ruta, std::string& motivo) {
    Cerrar();
    struct stat st {};
    const int fd = AbrirArchivoNormal(ruta, st, motivo);
    if (fd < 0) return false;
    if (st.st_size > 0) {
        void* m = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (m != MAP_FAILED) {
            ::close(fd);
            mapa_ = m;
            longitudMapa_ = size_t(st.st_size);
            datos_ = std::string_view(static_cast<const char*>(m), longitudMapa_);
            return true;
        }
    }
    ::close(fd);
    if (!LeerArchivo(ruta, copia_, motivo)) return false;
    datos_ = copia_;
    return true;
}

bool EscribirArchivo(const std::string& ruta, std::string_view datos, std::string& error) {
    auto fallo = [&](int numero) {
        error = "ERROR: no se puede escribir el archivo " + ruta + ": " + MotivoSistema(numero);
        return false;
    };
    struct stat st {};
    if (::lstat(ruta.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return fallo(EISDIR);
        if (::unlink(ruta.c_str()) != 0) {
            error = "ERROR: no se puede borrar el archivo " + ruta + ": " + MotivoSistema(errno);
            return false;
        }
    }
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return fallo(errno);
    if (const int numero = EscribirTodo(fd, datos.data(), datos.size()); numero != 0) {
        ::close(fd);
        return fallo(numero);
    }
    if (::close(fd) != 0) return fallo(errno);
    return true;
}

bool CopiarPlantilla(const std::string& rutaPrograma, const char* plantilla,
                     const std::string& destino, std::string& error) {
    const std::string origen = rutaPrograma + plantilla;
    struct stat st {};
    if (::stat(origen.c_str(), &st) != 0 && errno == ENOENT) {
        error = "ERROR: no se encuentra la plantilla " + origen;
        return false;
    }
    std::string datos, motivo;
    if (!LeerArchivo(origen, datos, motivo)) {
        error = "ERROR: no se puede leer la plantilla " + origen + ": " + motivo;
        return false;
    }
    // The copy replaces a regular file of that name in place; anything else at that name
    // (a folder, a FIFO, a device) is refused, and the open never waits for a reader.
    const int fd =
        ::open(destino.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        error = "ERROR: no se puede crear el archivo " + destino + ": " + MotivoSistema(errno);
        return false;
    }
    std::string tipo = ::fstat(fd, &st) == 0 ? MotivoTipo(st.st_mode) : MotivoSistema(errno);
    if (!tipo.empty()) {
        ::close(fd);
        error = "ERROR: no se puede crear el archivo " + destino + ": " + tipo;
        return false;
    }
    int numero = ::ftruncate(fd, 0) == 0 ? EscribirTodo(fd, datos.data(), datos.size()) : errno;
    // The copy stays writable for its owner, as the run goes on to change it.
    if (numero == 0 && (st.st_mode & (S_IRUSR | S_IWUSR)) != (S_IRUSR | S_IWUSR))
        ::fchmod(fd, (st.st_mode & 07777) | S_IRUSR | S_IWUSR);
    if (::close(fd) != 0 && numero == 0) numero = errno;
    if (numero != 0) {
        // A part of a database is no database: nothing of it is kept.
        ::unlink(destino.c_str());
        error = "ERROR: no se puede copiar la plantilla " + origen + " en " + destino + ": " +
                MotivoSistema(numero);
        return false;
    }
    return true;
}

void BorrarSiExiste(const std::string& ruta) {
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(ruta, ec))) fs::remove(ruta, ec);
}

int64_t NumeroLinea(std::string_view texto, int64_t posicion) {
    posicion = std::clamp<int64_t>(posicion, 0, int64_t(texto.size()));
    return 1 + std::count(texto.begin(), texto.begin() + posicion, '\r');
}

}  // namespace morva::indexar
