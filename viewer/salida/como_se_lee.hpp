// Printing "como se lee": a passage laid out as a reader reads it, not as its source text
// is marked up. The paragraphs go at the paper's width; a book's or chapter's heading
// ("#L", "#C", "#T") is printed as a heading; no marker and no topic line reaches the
// paper; a paragraph whose title is its number ("#P 16") carries the number at the head of
// its text ("16 Porque de tal manera…"), and one with a title of words has the title on a
// line of its own, in bold, above its text. Each line of the source text is a paragraph
// on paper, as the view shows it. The citation of the passage closes it, after an empty
// line.
//
// The same passage written to a file ("Imprimir a Archivo") is plain text in Windows-1252
// with CR LF line ends: headings and paragraphs one per line, an empty line after each
// heading, then an empty line and the citation.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "viewer/salida/impresion.hpp"

class QPrinter;
class QTextDocument;

namespace morva {
class Tabla;
}

namespace morva::salida {

// One paragraph of the source text as it is read.
struct PiezaLectura {
    enum class Tipo { Libro, Capitulo, Parrafo };
    Tipo tipo = Tipo::Parrafo;
    QString titulo;       // the heading's text; for a paragraph, its title ("" when "*")
    bool numero = false;  // a paragraph whose title is a number, put before its text
    QStringList lineas;   // its text, line by line, blanks trimmed (no marker, no topic line)
};

// The paragraphs of texto, the source text from one paragraph's marker to the end of
// another's (as decoded from Windows-1252). Text before the first marker is left out.
std::vector<PiezaLectura> PiezasDeLectura(const QString& texto);

// The passage written out as plain text (see above), ending with a line end.
QString TextoComoSeLee(const std::vector<PiezaLectura>& piezas, const QString& cita);

// The passage as a document in the font given (the printer's): headings larger and bold,
// numbers in bold before their text, the citation at the end.
std::unique_ptr<QTextDocument> DocumentoComoSeLee(const std::vector<PiezaLectura>& piezas,
                                                  const QString& cita, const QFont& fuente);

// Prints the passage: the view's font enlarged by a tenth, the margins of the window from
// the paper's edges (the right one as wide as the left one), 10 mm free at the bottom of
// each page; lines are never split between pages.
ResultadoImpresion ImprimirComoSeLee(QPrinter& impresora, const std::vector<PiezaLectura>& piezas,
                                     const QString& cita, const OpcionesImpresion& opciones,
                                     const Progreso& progreso = {});

// ---- Passages of the chapter store ----

struct Rango {
    int32_t primero = 0;  // IdParrafo of the first paragraph (a heading for a chapter or book)
    int32_t ultimo = 0;
};
// The chapter of paragraph n: from its heading to its last paragraph (paragraphs of a later
// book written before that book's first chapter are not its own). False when n belongs to
// no chapter.
bool RangoDeCapitulo(Tabla& capitulos, Tabla& parrafos, int32_t n, Rango& rango);
// The book of paragraph n: from its heading to the paragraph before the next book's
// heading (or the last paragraph, numParrafos). False when n belongs to no book.
bool RangoDeLibro(Tabla& libros, Tabla& parrafos, int32_t n, int32_t numParrafos, Rango& rango);

}  // namespace morva::salida
