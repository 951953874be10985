#include "formats/descriptor.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "formats/errores.hpp"

namespace morva {

std::string Descriptor::TituloTexto() const {
    size_t a = 0, b = Titulo.size();
    while (a < b && Titulo[a] == ' ') ++a;
    while (b > a && Titulo[b - 1] == ' ') --b;
    return Titulo.substr(a, b - a);
}

namespace {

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

bool EscribirDescriptor(const std::string& ruta, const std::string& titulo, std::string* error) {
    if (const std::string motivo = MotivoTituloNoValido(titulo); !motivo.empty()) {
        if (error) *error = "No se puede escribir el descriptor " + ruta + ": " + motivo;
        errno = EINVAL;
        return false;
    }
    return Escribir(ruta, titulo + "\r\nTrue\r\n", error);
}

bool LeerDescriptor(const std::string& ruta, Descriptor& descriptor, std::string* error) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        if (error) *error = "No se puede abrir el descriptor " + ruta + ": " + MotivoSistema(errno);
        return false;
    }
    std::ostringstream todo;
    todo << f.rdbuf();
    if (f.bad()) {
        if (error) *error = "No se puede leer el descriptor " + ruta;
        return false;
    }
    const std::string datos = todo.str();
    size_t pos = 0;
    std::string l1, l2;
    if (!LeerLinea(datos, pos, l1)) {
        if (error) *error = "El descriptor " + ruta + " está vacío";
        return false;
    }
    if (!LeerLinea(datos, pos, l2)) {
        if (error) *error = "El descriptor " + ruta + " tiene una sola línea";
        return false;
    }
    descriptor.Titulo = l1;
    descriptor.Linea2 = l2;
    return true;
}

}  // namespace morva
