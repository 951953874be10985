#include "indexar/archivos.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "formats/errores.hpp"

namespace fs = std::filesystem;

namespace morva::indexar {

bool LeerArchivo(const std::string& ruta, std::string& datos, std::string& motivo) {
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        motivo = MotivoSistema(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        motivo = S_ISDIR(st.st_mode) ? MotivoSistema(EISDIR) : MotivoSistema(errno);
        ::close(fd);
        return false;
    }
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
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        motivo = MotivoSistema(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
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
    size_t escritos = 0;
    while (escritos < datos.size()) {
        const size_t trozo = std::min<size_t>(datos.size() - escritos, size_t(1) << 30);
        const ssize_t n = ::write(fd, datos.data() + escritos, trozo);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int numero = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return fallo(numero);
        }
        escritos += size_t(n);
    }
    if (::close(fd) != 0) return fallo(errno);
    return true;
}

bool CopiarPlantilla(const std::string& rutaPrograma, const char* plantilla,
                     const std::string& destino, std::string& error) {
    const std::string origen = rutaPrograma + plantilla;
    std::error_code ec;
    if (!fs::is_regular_file(origen, ec)) {
        error = "ERROR: no se encuentra la plantilla " + origen;
        return false;
    }
    if (fs::is_directory(destino, ec)) {
        error = "ERROR: no se puede crear el archivo " + destino + ": " + MotivoSistema(EISDIR);
        return false;
    }
    fs::copy_file(origen, destino, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::permissions(destino, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, ec);
    if (ec) {
        error = "ERROR: no se puede copiar la plantilla " + origen + " en " + destino + ": " +
                MotivoSistema(ec.value());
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
