// A Bible read from a module, and the marked-up source text written from it.
//
// The source text is single-byte Windows-1252 with CR LF line ends and ends with a line end:
//
//   #L <book name>            one line per book
//   #C <chapter title>        one line per chapter ("Capítulo 3", "Chapter 3")
//   #P <verse number>         one line per verse ...
//   <verse text>              ... and its text, on one line of its own
//
// Every marker line numbers a paragraph, and the paragraph numbers are 2-byte signed, so a
// text holds at most 32,767 markers; a text with more is refused before anything is written.
// A verse text never holds what the indexer would read as markup: every "#" becomes "Nº",
// so no "#L", "#C", "#T" or "#P" and no line beginning with "#" remain, and every "\" becomes
// "/", so the line after a "#P" line is never taken for a topic line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/reglas.hpp"

namespace morva::importar {

// Texts and names in UTF-8, as the module gives them.
struct Versiculo {
    int numero = 0;
    std::string texto;
};

struct Capitulo {
    std::string titulo;
    std::vector<Versiculo> versiculos;
};

struct Libro {
    std::string nombre;
    std::vector<Capitulo> capitulos;
};

struct TextoBiblico {
    std::vector<Libro> libros;
};

struct Recuento {
    int libros = 0;
    int capitulos = 0;
    int versiculos = 0;

    long long Marcas() const { return static_cast<long long>(libros) + capitulos + versiculos; }
};

Recuento ContarMarcas(const TextoBiblico& texto);

// A line of the source text made safe: blanks, tabs and line breaks collapse to one blank,
// the ends are trimmed, control characters and soft hyphens are dropped, "#" becomes "Nº"
// and "\" becomes "/". Works on Windows-1252 bytes.
std::string LimpiarLinea(std::string_view linea);

struct TextoCompuesto {
    std::string bytes;  // the whole source text
    Recuento recuento;
    int transcritos = 0;   // characters outside Windows-1252 written as a near equivalent
    int desconocidos = 0;  // characters outside Windows-1252 written as "?"
};

// Builds the whole source text in memory.
TextoCompuesto ComponerTexto(const TextoBiblico& texto);

struct ResultadoEscritura {
    bool correcto = false;
    std::string error;         // Spanish message when not correct
    TextoCompuesto compuesto;  // what was written (or only the count, when refused)
};

// Writes the source text to `ruta` through a temporary file in the same folder that replaces
// `ruta` only once it is complete, so a failure leaves an older file as it was and no
// half-written one. A text with more than `limite` markers is refused and nothing is written.
ResultadoEscritura EscribirTexto(const TextoBiblico& texto, const std::string& ruta,
                                 int limite = reglas::kMaximoContador);

}  // namespace morva::importar
