#include "formats/descriptor.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "formats/errores.hpp"
#include "formats/reglas.hpp"

namespace morva {

std::string Descriptor::TituloTexto() const { return std::string(reglas::RecortarBlancos(Titulo)); }

namespace {

// Two lines of a descriptor never come near this; what lies beyond is not read.
constexpr off_t kLongitudMaximaDescriptor = 1 << 20;

// Replaces the file's content. On failure errno holds the system's reason.
bool Escribir(const std::string& ruta, const std::string& contenido, std::string* error) {
    int numero = 0;
    // Never waits: a FIFO at that name without a reader is refused at once.
    const int fd = ::open(ruta.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        numero = errno;
    } else {
        size_t hecho = 0;
        while (numero == 0 && hecho < contenido.size()) {
            const ssize_t n = ::write(fd, contenido.data() + hecho, contenido.size() - hecho);
            if (n > 0)
                hecho += size_t(n);
            else if (n == 0)
                numero = ENOSPC;
            else if (errno != EINTR)
                numero = errno;
        }
        if (::close(fd) != 0 && numero == 0) numero = errno;
    }
    if (numero == 0) return true;
    if (error) *error = "No se puede escribir el descriptor " + ruta + ": " + MotivoSistema(numero);
    errno = numero;
    return false;
}

// One line ended by CR LF (or LF, or the end of the file); false at the end.
bool LeerLinea(const std::string& datos, size_t& pos, std::string& linea) {
    if (pos >= datos.size()) return false;
    size_t fin = datos.find('\n', pos);
    if (fin == std::string::npos) fin = datos.size();
    linea = datos.substr(pos, fin - pos);
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    pos = fin + 1;
    return true;
}

}  // namespace

std::string MotivoTituloNoValido(std::string_view titulo) {
    for (const char c : titulo)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "el nombre del texto no puede tener saltos de línea ni otros caracteres de "
                   "control";
    if (titulo.find_first_not_of(' ') == std::string_view::npos)
        return "el nombre del texto no puede estar en blanco";
    return {};
}

bool CrearDescriptorVacio(const std::string& ruta, std::string* error) {
    return Escribir(ruta, {}, error);
}

bool EscribirDescriptor(const std::string& ruta, const std::string& titulo, std::string* error,
                        const std::string& linea2) {
    if (const std::string motivo = MotivoTituloNoValido(titulo); !motivo.empty()) {
        if (error) *error = "No se puede escribir el descriptor " + ruta + ": " + motivo;
        errno = EINVAL;
        return false;
    }
    return Escribir(ruta, titulo + "\r\n" + linea2 + "\r\n", error);
}

bool LeerDescriptor(const std::string& ruta, Descriptor& descriptor, std::string* error) {
    auto fallo = [&](std::string texto) {
        if (error) *error = std::move(texto);
        return false;
    };
    // Never waits (a FIFO in the descriptor's place is refused, not read), and reads no
    // more than two lines can sensibly take.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return fallo("No se puede abrir el descriptor " + ruta + ": " + MotivoSistema(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fallo("El descriptor " + ruta + " no es un archivo normal");
    }
    std::string datos(size_t(std::min<off_t>(st.st_size, kLongitudMaximaDescriptor)), '\0');
    size_t leidos = 0;
    while (leidos < datos.size()) {
        const ssize_t n = ::read(fd, datos.data() + leidos, datos.size() - leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int numero = errno;
            ::close(fd);
            return fallo("No se puede leer el descriptor " + ruta + ": " + MotivoSistema(numero));
        }
        if (n == 0) break;
        leidos += size_t(n);
    }
    ::close(fd);
    datos.resize(leidos);
    size_t pos = 0;
    std::string l1, l2;
    if (!LeerLinea(datos, pos, l1)) return fallo("El descriptor " + ruta + " está vacío");
    if (!LeerLinea(datos, pos, l2)) return fallo("El descriptor " + ruta + " tiene una sola línea");
    descriptor.Titulo = l1;
    descriptor.Linea2 = l2;
    return true;
}

}  // namespace morva
