/*
 * Turns a TextoBiblico into the marked-up Windows-1252 source text and writes it. ComponerTexto
 * walks books, chapters and verses in order. It writes a "#L" line per book, a "#C" line per
 * chapter, and for each verse a "#P" line followed by the verse text. Each name or text is
 * converted by ConvertirAWindows1252 and then cleaned by LimpiarLinea, and the conversion counts
 * are summed. EscribirTexto counts markers first and refuses an oversized text before composing
 * anything, then writes the whole buffer through QSaveFile.
 */
#include "importar/texto_biblico.hpp"

#include <QSaveFile>
#include <QString>

#include "importar/transcripcion.hpp"

namespace morva::importar {
namespace {

// Written after every line, including the last, so the text always ends with a line end.
constexpr std::string_view kFinLinea = "\r\n";
constexpr char kOrdinalMasculino = '\xBA';  // "º" in Windows-1252
constexpr char kGuionSuave = '\xAD';

// Only ASCII blanks count; the Windows-1252 no-break space 0xA0 is neither a blank nor a control,
// so LimpiarLinea keeps it as it is.
bool EsBlanco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Converts before cleaning, because LimpiarLinea works on Windows-1252 bytes. The blank after the
// marker is added only when both marker and text are non-empty. A book with an empty name gives a
// bare "#L", and an empty verse still gives an empty line ending in CR LF.
void AnadirLinea(TextoCompuesto& compuesto, std::string_view marca, const std::string& utf8) {
    const TextoWindows1252 convertido = ConvertirAWindows1252(utf8);
    compuesto.transcritos += convertido.transcritos;
    compuesto.desconocidos += convertido.desconocidos;
    const std::string limpio = LimpiarLinea(convertido.bytes);
    compuesto.bytes += marca;
    if (!marca.empty() && !limpio.empty()) compuesto.bytes += ' ';
    compuesto.bytes += limpio;
    compuesto.bytes += kFinLinea;
}

}  // namespace

Recuento ContarMarcas(const TextoBiblico& texto) {
    Recuento recuento;
    for (const Libro& libro : texto.libros) {
        ++recuento.libros;
        for (const Capitulo& capitulo : libro.capitulos) {
            ++recuento.capitulos;
            recuento.versiculos += static_cast<int>(capitulo.versiculos.size());
        }
    }
    return recuento;
}

std::string LimpiarLinea(std::string_view linea) {
    std::string salida;
    salida.reserve(linea.size() + 8);
    bool blancoPendiente = false;
    for (const char c : linea) {
        if (EsBlanco(c)) {
            // Marks a blank as pending only when something has been written, and writes it only
            // before the next kept byte. This drops both leading and trailing blanks and turns any
            // run of blanks into one.
            blancoPendiente = !salida.empty();
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        // Dropped bytes leave any pending blank as it is: "a \x01 b" becomes "a b", and "a\xADb"
        // becomes "ab".
        if (byte < 0x20 || byte == 0x7F || c == kGuionSuave) continue;
        if (blancoPendiente) {
            salida += ' ';
            blancoPendiente = false;
        }
        if (c == '#') {
            salida += 'N';
            salida += kOrdinalMasculino;
        } else if (c == '\\') {
            salida += '/';
        } else {
            salida += c;
        }
    }
    return salida;
}

TextoCompuesto ComponerTexto(const TextoBiblico& texto) {
    TextoCompuesto compuesto;
    compuesto.recuento = ContarMarcas(texto);
    // About 130 bytes per verse in a whole Bible; one allocation avoids regrowing 4 MB.
    compuesto.bytes.reserve(static_cast<std::size_t>(compuesto.recuento.versiculos) * 140 + 64);
    for (const Libro& libro : texto.libros) {
        AnadirLinea(compuesto, "#L", libro.nombre);
        for (const Capitulo& capitulo : libro.capitulos) {
            AnadirLinea(compuesto, "#C", capitulo.titulo);
            for (const Versiculo& versiculo : capitulo.versiculos) {
                // A verse number is written directly, since its digits need neither conversion nor
                // cleaning.
                compuesto.bytes += "#P ";
                compuesto.bytes += std::to_string(versiculo.numero);
                compuesto.bytes += kFinLinea;
                AnadirLinea(compuesto, "", versiculo.texto);
            }
        }
    }
    return compuesto;
}

ResultadoEscritura EscribirTexto(const TextoBiblico& texto, const std::string& ruta, int limite) {
    ResultadoEscritura resultado;
    // Counting first means an oversized text is refused without being composed. The refused result
    // still carries the count in compuesto.recuento.
    const Recuento recuento = ContarMarcas(texto);
    if (recuento.Marcas() > limite) {
        resultado.compuesto.recuento = recuento;
        resultado.error = "El texto tendría " + std::to_string(recuento.Marcas()) +
                          " marcas de libro, capítulo y párrafo, y un texto admite como "
                          "máximo " +
                          std::to_string(limite) +
                          ". Importe un solo testamento (--testamento antiguo o nuevo). "
                          "No se ha escrito nada.";
        return resultado;
    }
    resultado.compuesto = ComponerTexto(texto);

    const QString nombre = QString::fromStdString(ruta);
    QSaveFile fichero(nombre);
    if (!fichero.open(QIODevice::WriteOnly)) {
        resultado.error =
            "No se puede crear «" + ruta + "»: " + fichero.errorString().toStdString();
        return resultado;
    }
    const std::string& bytes = resultado.compuesto.bytes;
    const qint64 escritos = fichero.write(bytes.data(), static_cast<qint64>(bytes.size()));
    const bool completo = escritos == static_cast<qint64>(bytes.size());
    // A short write counts as a failure, and commit is then not attempted. QSaveFile discards its
    // temporary file when it is destroyed uncommitted, so the destination stays as it was.
    if (!completo || !fichero.commit()) {
        resultado.error = "No se pudo escribir «" + ruta +
                          "»: " + fichero.errorString().toStdString() + ". No se ha escrito nada.";
        return resultado;
    }
    resultado.correcto = true;
    return resultado;
}

}  // namespace morva::importar
