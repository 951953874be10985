// morva-leer: a passage of an indexed text by its reference, from the command line.
//
//   morva-leer RUTA.mvi REFERENCIA...
//
// The reference ("Juan 3:16", "Sal 23", "1 Co 13:4-7") is found as the viewer's "Ir a"
// finds it (lugares/buscador_referencias.hpp); its paragraphs are printed as plain text, one
// per line, then the passage's citation. Arguments are UTF-8 and are converted to the
// Windows-1252 bytes of the text; the output is UTF-8.
#include <QFileInfo>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "busqueda/comprobar_conjunto.hpp"
#include "cita/cita.hpp"
#include "cita/cita_biblica.hpp"
#include "formats/almacen_capitulos.hpp"
#include "formats/letras.hpp"
#include "lineas/opciones.hpp"
#include "lugares/buscador_referencias.hpp"
#include "lugares/referencias.hpp"

namespace {

using namespace morva;

constexpr const char* kAyuda =
    "Uso:\n"
    "  morva-leer RUTA.mvi REFERENCIA\n"
    "\n"
    "Escribe el pasaje de un texto indexado que nombra la referencia, como lo busca\n"
    "«Ir a» en el visor: LIBRO CAPÍTULO[:PÁRRAFO[-PÁRRAFO]], con «:» o «,» entre el\n"
    "capítulo y el párrafo («Juan 3:16», «Romanos 8,28», «1 Corintios 13:4-5»,\n"
    "«Sal 23», «Génesis 1»). La referencia puede ir en un argumento o en varios.\n"
    "\n"
    "El libro se busca entre los títulos de los libros del texto sin distinguir\n"
    "mayúsculas ni acentos: el título entero, después el único título que empieza así\n"
    "y por último las abreviaturas usuales de los libros de la Biblia («Gn», «Sal»,\n"
    "«Jn», «1 Co», «Ap»...). El capítulo y el párrafo se buscan por el número de su\n"
    "título o, si los títulos no llevan números, por su orden. En un texto de un solo\n"
    "libro se puede omitir el libro («2:1»).\n"
    "\n"
    "Salida: un párrafo por línea, en texto llano (sin las líneas de marca; un título\n"
    "de libro o de capítulo se escribe como su propia línea) y, en la última línea, la\n"
    "cita del primer párrafo como la pone el visor al copiar con cita.\n"
    "\n"
    "  -h, --help     muestra esta ayuda y termina.\n"
    "  -V, --version  muestra la versión y termina.\n"
    "\n"
    "Códigos de salida: 0 correcto; 2 error en los argumentos, en los archivos del\n"
    "texto o una referencia que no existe en él.\n";

int Error(const std::string& mensaje) {
    std::fprintf(stderr, "morva-leer: %s\n", mensaje.c_str());
    return 2;
}

const lineas::Orden kOrden{
    .programa = "morva-leer",
    .opciones = {},
    // The reference may take several arguments; none of them is read as an option.
    .opcionesTrasArgumentos = false,
    .ayuda = [] { return std::string(kAyuda); },
    .prefijo = "morva-leer: ",
    .fin = "",
    .pie = "Pruebe «morva-leer --help» para más información.\n",
};

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A paragraph as plain text: its lines after the marker line (a topic line left out)
// joined by single blanks; a paragraph with nothing after its marker line is its title.
std::string TextoLlano(std::string_view bytes) {
    size_t fin = bytes.find('\n');
    std::string_view marca = bytes.substr(0, fin == std::string_view::npos ? bytes.size() : fin);
    std::string_view cuerpo = fin == std::string_view::npos ? "" : bytes.substr(fin + 1);
    // A topic line: the first line of the body that is not blank, when it begins with "\".
    size_t i = 0;
    while (i < cuerpo.size() && EsBlanco(cuerpo[i])) ++i;
    if (i < cuerpo.size() && cuerpo[i] == '\\') {
        const size_t nl = cuerpo.find('\n', i);
        cuerpo = nl == std::string_view::npos ? "" : cuerpo.substr(nl + 1);
    }
    auto plano = [](std::string_view s) {
        std::string r;
        bool blanco = false;
        for (char c : s) {
            if (EsBlanco(c)) {
                blanco = !r.empty();
                continue;
            }
            if (blanco) r += ' ';
            blanco = false;
            r += c;
        }
        return r;
    };
    std::string texto = plano(cuerpo);
    if (texto.empty() && marca.size() >= 2) texto = plano(marca.substr(2));
    return texto;
}

std::string Recortado(std::string s) {
    while (!s.empty() && EsBlanco(s.back())) s.pop_back();
    size_t i = 0;
    while (i < s.size() && EsBlanco(s[i])) ++i;
    return s.substr(i);
}

int Leer(const std::string& ruta, const std::string& referencia) {
    // The set checked as the viewer checks it when it opens a text.
    ConjuntoComprobado conjunto;
    if (!ComprobarConjunto(ruta, conjunto)) return Error(conjunto.Mensaje());
    const std::string txt = ArchivoDelConjunto(conjunto.base, ".txt");
    const std::string cap = ArchivoDelConjunto(conjunto.base, ".cap");
    AlmacenCapitulos almacen;
    std::string motivo;
    if (AbrirAlmacenCapitulos(cap, conjunto.longitudTexto, almacen, motivo) !=
        FalloAlmacen::Ninguno)
        return Error(cap + "\n" + (motivo.empty() ? "El texto no tiene ningún párrafo." : motivo));
    const int64_t longitud = conjunto.longitudTexto;
    // One read transaction for every look-up below: the store is locked and checked once,
    // not at each of its queries.
    almacen.base->ComenzarTransaccion();

    BuscadorReferencias buscador(*almacen.libros, *almacen.capitulos, *almacen.parrafos);
    Pasaje pasaje;
    if (!buscador.Resolver(Cp1252DesdeUtf8(referencia), pasaje))
        return Error(buscador.ErrorString());

    // The passage's bytes at once: from the first paragraph's marker to the marker after
    // the last (or the end of the text).
    Tabla& parrafos = *almacen.parrafos;
    parrafos.SeleccionarIndice("IdParrafo");
    std::vector<int64_t> posiciones;
    std::string tituloPrimero;
    if (parrafos.Buscar(Tabla::Comparacion::Igual, int64_t(pasaje.primero))) {
        tituloPrimero = Recortado(parrafos.Texto("Titulo"));
        for (; parrafos.EnFila() && parrafos.Entero("IdParrafo") <= pasaje.ultimo;
             parrafos.MoverSiguiente())
            posiciones.push_back(parrafos.Entero("Posicion"));
    }
    const int64_t fin = parrafos.EnFila() ? parrafos.Entero("Posicion") : longitud;
    if (posiciones.empty() || fin < posiciones.front() || fin > longitud)
        return Error(cap + "\nEl almacén de capítulos no corresponde al texto.");
    posiciones.push_back(fin);
    std::ifstream f(txt, std::ios::binary);
    std::string bytes(size_t(fin - posiciones.front()), '\0');
    f.seekg(posiciones.front());
    if (!f.read(bytes.data(), std::streamsize(bytes.size())))
        return Error(txt + "\nNo se puede leer el texto.");

    std::string escrito;
    for (size_t i = 0; i + 1 < posiciones.size(); ++i) {
        const int64_t desde = posiciones[i] - posiciones.front();
        const int64_t hasta = posiciones[i + 1] - posiciones.front();
        if (desde < 0 || hasta < desde)
            return Error(cap + "\nEl almacén de capítulos no corresponde al texto.");
        escrito += Utf8DesdeCp1252(
            TextoLlano(std::string_view(bytes).substr(size_t(desde), size_t(hasta - desde))));
        escrito += '\n';
    }
    // The citation of the passage's first paragraph, as "Copiar con cita" gives it.
    const bool encabezado = tituloPrimero.starts_with("#");
    const salida::DatosCita datos{
        salida::ClaveArchivo(QString::fromStdString(conjunto.base)),
        QString::fromStdString(Utf8DesdeCp1252(pasaje.libro)),
        QString::fromStdString(Utf8DesdeCp1252(pasaje.capitulo)),
        encabezado ? QString() : QString::fromStdString(Utf8DesdeCp1252(tituloPrimero))};
    // The text's citation form, as the reader chose it in "Ver"; by default the Bible form
    // for a Bible as morva-importar writes it, the general one for any other text.
    const QString rutaTexto = QFileInfo(QString::fromStdString(conjunto.base)).absoluteFilePath();
    const salida::FormaCita predeterminada =
        EsBibliaImportada(*almacen.libros, *almacen.capitulos, parrafos)
            ? salida::FormaCita::Biblica
            : salida::FormaCita::General;
    if (salida::LeerFormaCita(rutaTexto, predeterminada) == salida::FormaCita::Biblica)
        escrito += Utf8DesdeCp1252(pasaje.texto);
    else
        escrito += salida::ConstruirCita(datos).toStdString();
    escrito += '\n';
    std::fwrite(escrito.data(), 1, escrito.size(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const lineas::OrdenLeida orden = lineas::LeerOrden(argc, argv, kOrden);
    if (orden.salida) return *orden.salida;
    const std::vector<std::string>& args = orden.argumentos;
    if (args.size() < 2)
        return lineas::ErrorDeUso(kOrden, "faltan la ruta del texto y la referencia");
    std::string referencia;
    for (size_t i = 1; i < args.size(); ++i) {
        if (i > 1) referencia += ' ';
        referencia += args[i];
    }
    return Leer(args[0], referencia);
}
