#include "busqueda/comprobar_conjunto.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "formats/almacen_capitulos.hpp"
#include "formats/descriptor.hpp"

namespace morva {

namespace {

namespace fs = std::filesystem;

bool IgualesSinMayusculas(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool Fallo(ConjuntoComprobado& c, std::string archivo, std::string motivo) {
    c.archivo = std::move(archivo);
    c.motivo = std::move(motivo);
    return false;
}

// Modification time in nanoseconds; false when the file cannot be looked at.
bool Momento(const std::string& ruta, int64_t& ns) {
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0) return false;
    ns = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

}  // namespace

std::string ArchivoDelFalloIndice(const std::string& error, const std::string& in1,
                                  const std::string& in2) {
    // A postings file too short for the words of its dictionary.
    if (error.find("sólo da para") != std::string::npos) return in2;
    if (error.find("no es un archivo normal") != std::string::npos) {
        struct stat st {};
        return ::stat(in1.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? in2 : in1;
    }
    const size_t p1 = error.find(in1), p2 = error.find(in2);
    return p2 < p1 ? in2 : in1;
}

std::string ArchivoDelConjunto(const std::string& base, const std::string& extension) {
    // The exact name whenever the folder has an entry of that name, even a link that leads
    // nowhere: the check then says what is wrong with it.
    const std::string exacto = base + extension;
    struct stat st {};
    if (::lstat(exacto.c_str(), &st) == 0) return exacto;
    const fs::path p(exacto);
    const std::string nombre = p.filename().string();
    std::error_code ec;
    const fs::path carpeta = p.has_parent_path() ? p.parent_path() : fs::path(".");
    // Any kind of entry counts (a folder in the file's place is refused by name, not missed).
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string otro = it->path().filename().string();
        if (IgualesSinMayusculas(otro, nombre)) return (p.parent_path() / otro).string();
    }
    return exacto;
}

bool IndiceDesfasado(const std::string& base) {
    int64_t texto = 0;
    if (!Momento(ArchivoDelConjunto(base, ".txt"), texto)) return false;
    int64_t masAntiguo = std::numeric_limits<int64_t>::max();
    for (const char* extension : kExtensionesIndice) {
        int64_t t = 0;
        if (!Momento(ArchivoDelConjunto(base, extension), t)) return false;
        masAntiguo = std::min(masAntiguo, t);
    }
    return texto > masAntiguo + int64_t(kToleranciaDesfaseSegundos) * 1000000000;
}

std::string ConjuntoComprobado::Mensaje() const {
    if (base.empty()) return motivo + "\n" + archivo;  // not a descriptor's name
    if (motivo.find(base) != std::string::npos) return motivo;
    return archivo + "\n" + motivo;
}

bool ComprobarConjunto(const std::string& descriptor, ConjuntoComprobado& c,
                       DiccionarioPalabras* diccionario, AlmacenCapitulos* almacenAbierto) {
    c = {};
    const bool mvi =
        descriptor.size() >= 4 &&
        IgualesSinMayusculas(std::string_view(descriptor).substr(descriptor.size() - 3), "mvi");
    if (!mvi) return Fallo(c, descriptor, "Error: el archivo indicado no tiene la extensión .MVI");
    c.base = descriptor.substr(0, descriptor.size() - 4);

    // The descriptor: the file named, in whatever letter case it was named. A folder, a FIFO
    // or a device in its place is refused before it is opened (a FIFO would wait for ever).
    struct stat st {};
    if (::stat(descriptor.c_str(), &st) != 0) return Fallo(c, descriptor, "El archivo no existe.");
    if (!S_ISREG(st.st_mode)) return Fallo(c, descriptor, "El descriptor no es un archivo normal.");
    Descriptor d;
    if (!LeerDescriptor(descriptor, d)) {
        if (::access(descriptor.c_str(), R_OK) != 0)
            return Fallo(c, descriptor, "No se puede leer el archivo.");
        if (st.st_size == 0)
            return Fallo(c, descriptor,
                         "El descriptor está vacío (quizá la indexación no terminó). Indexe el "
                         "texto de nuevo.");
        return Fallo(c, descriptor,
                     "El descriptor tiene una sola línea: le falta la línea que dice si el texto "
                     "se puede modificar.");
    }
    c.titulo = d.TituloTexto();
    c.modificable = d.TextoModificable();

    const std::string txt = ArchivoDelConjunto(c.base, ".txt");
    if (::stat(txt.c_str(), &st) != 0) return Fallo(c, txt, "El texto no existe.");
    if (!S_ISREG(st.st_mode)) return Fallo(c, txt, "El texto no es un archivo normal.");
    if (const int fd = ::open(txt.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); fd < 0)
        return Fallo(c, txt, "No se puede leer el texto.");
    else
        ::close(fd);
    if (st.st_size > std::numeric_limits<int32_t>::max())
        return Fallo(c, txt, "El texto es demasiado grande (más de 2 GB).");
    c.longitudTexto = st.st_size;

    // The chapter store, which must fit the text and hold at least one paragraph: a text
    // without paragraph markers has nothing to show or to search.
    const std::string cap = ArchivoDelConjunto(c.base, ".cap");
    AlmacenCapitulos almacen;
    std::string motivo;
    switch (AbrirAlmacenCapitulos(cap, st.st_size, almacen, motivo)) {
        case FalloAlmacen::Ninguno:
            break;
        case FalloAlmacen::Texto:
            return Fallo(c, txt, std::move(motivo));
        case FalloAlmacen::Almacen:
        case FalloAlmacen::SinParrafos:
            return Fallo(c, cap, std::move(motivo));
    }
    c.numParrafos = almacen.numParrafos;

    if (diccionario) {
        const std::string in1 = ArchivoDelConjunto(c.base, ".in1");
        const std::string in2 = ArchivoDelConjunto(c.base, ".in2");
        if (!diccionario->Abrir(in1, in2)) {
            const std::string& error = diccionario->ErrorString();
            return Fallo(c, ArchivoDelFalloIndice(error, in1, in2), error);
        }
        diccionario->LimitarParrafos(c.numParrafos);
    }
    if (almacenAbierto) *almacenAbierto = std::move(almacen);
    return true;
}

}  // namespace morva
