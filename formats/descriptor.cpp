#include "formats/descriptor.hpp"

#include "formats/errores.hpp"

#include <cerrno>
#include <fstream>
#include <sstream>

namespace morva {

std::string Descriptor::TituloTexto() const {
    size_t a = 0, b = Titulo.size();
    while (a < b && Titulo[a] == ' ') ++a;
    while (b > a && Titulo[b - 1] == ' ') --b;
    return Titulo.substr(a, b - a);
}

namespace {

bool Escribir(const std::string& ruta, const std::string& contenido, std::string* error) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    if (f) f.write(contenido.data(), std::streamsize(contenido.size()));
    if (f) f.close();
    if (!f) {
        if (error) *error = "No se puede escribir el archivo " + ruta + ": " + MotivoSistema(errno);
        return false;
    }
    return true;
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

bool CrearDescriptorVacio(const std::string& ruta, std::string* error) {
    return Escribir(ruta, {}, error);
}

bool EscribirDescriptor(const std::string& ruta, const std::string& titulo, std::string* error) {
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
