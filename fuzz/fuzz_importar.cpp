// The importer's text path over arbitrary module text: the blanks put around the
// translators' added words, the conversion to the code page, the cleaning of a line and
// the whole source text composed from verses cut out of the input.
//
// Input: an options byte (1: Spanish, for the enclitic rule), then the text; a byte 0x01
// ends a verse, 0x02 a chapter, 0x03 a book.
#include <cstdint>
#include <string>
#include <string_view>

#include "comun.hpp"
#include "importar/anadidas.hpp"
#include "importar/texto_biblico.hpp"
#include "importar/transcripcion.hpp"

namespace {

namespace imp = morva::importar;

// Whether salida is entrada with blanks put in and nothing else changed.
bool SoloBlancosAnadidos(std::string_view entrada, std::string_view salida) {
    std::size_t i = 0;
    for (const char c : salida) {
        if (i < entrada.size() && c == entrada[i])
            ++i;
        else if (c != ' ')
            return false;
    }
    return i == entrada.size();
}

// A cleaned line: no marker or topic sign, no control, no line break, no blank at either
// end or two together.
bool LineaLimpia(std::string_view l) {
    for (std::size_t i = 0; i < l.size(); ++i) {
        const auto b = static_cast<unsigned char>(l[i]);
        if (b < 0x20 || b == 0x7F || b == 0xAD || l[i] == '#' || l[i] == '\\') return false;
        if (l[i] == ' ' && (i == 0 || i + 1 == l.size() || l[i + 1] == ' ')) return false;
    }
    return true;
}

imp::TextoBiblico Cortar(std::string_view texto) {
    imp::TextoBiblico biblia;
    biblia.libros.push_back({"Libro", {{"Capítulo 1", {}}}});
    std::string versiculo;
    int numero = 0;
    auto cerrarVersiculo = [&] {
        biblia.libros.back().capitulos.back().versiculos.push_back({++numero, versiculo});
        versiculo.clear();
    };
    for (const char c : texto) {
        if (c == '\x01') {
            cerrarVersiculo();
        } else if (c == '\x02') {
            cerrarVersiculo();
            biblia.libros.back().capitulos.push_back({versiculo, {}});
        } else if (c == '\x03') {
            cerrarVersiculo();
            biblia.libros.push_back({versiculo, {{"Capítulo 1", {}}}});
        } else {
            versiculo += c;
        }
    }
    cerrarVersiculo();
    return biblia;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    if (tamano < 1) return 0;
    const bool espanol = (datos[0] & 1) != 0;
    const std::string_view texto(reinterpret_cast<const char*>(datos) + 1, tamano - 1);

    const std::string separado = imp::SepararAnadidas(texto, espanol);
    COMPROBAR(SoloBlancosAnadidos(texto, separado));
    if (texto.find("<transChange") == std::string_view::npos) COMPROBAR(separado == texto);

    const imp::TextoWindows1252 convertido = imp::ConvertirAWindows1252(texto);
    for (const char c : convertido.bytes) {
        const auto b = static_cast<unsigned char>(c);
        COMPROBAR(b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D);
    }
    bool ascii = true;
    for (const char c : texto) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) COMPROBAR(convertido.bytes == texto && convertido.SinEquivalente() == 0);

    const std::string limpia = imp::LimpiarLinea(convertido.bytes);
    COMPROBAR(LineaLimpia(limpia));
    COMPROBAR(imp::LimpiarLinea(limpia) == limpia);

    // The composed text: only the markers it wrote begin with "#", one per book, chapter
    // and verse; the line after a verse's marker is never a topic line; CR LF throughout.
    const imp::TextoBiblico biblia = Cortar(texto);
    const imp::TextoCompuesto compuesto = imp::ComponerTexto(biblia);
    const std::string& bytes = compuesto.bytes;
    COMPROBAR(bytes.size() >= 2 && bytes.ends_with("\r\n"));
    long long marcas = 0;
    bool trasVersiculo = false;
    std::size_t inicio = 0;
    while (inicio < bytes.size()) {
        const std::size_t fin = bytes.find("\r\n", inicio);
        COMPROBAR(fin != std::string::npos);
        const std::string_view linea(bytes.data() + inicio, fin - inicio);
        COMPROBAR(linea.find_first_of("\r\n") == std::string_view::npos);
        if (trasVersiculo) COMPROBAR(!linea.starts_with('\\') && !linea.starts_with('#'));
        trasVersiculo = linea.starts_with("#P ");
        if (linea.starts_with('#')) {
            COMPROBAR(linea == "#L" || linea == "#C" || linea.starts_with("#L ") ||
                      linea.starts_with("#C ") || linea.starts_with("#P "));
            ++marcas;
        }
        inicio = fin + 2;
    }
    COMPROBAR(marcas == compuesto.recuento.Marcas());
    return 0;
}
