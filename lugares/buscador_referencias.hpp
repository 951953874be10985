// Where a written reference (referencias.hpp) lies in a text: the passage it names, by
// paragraph numbers, found in the chapter store. GUI-free; the viewer's "Ir a" box and
// morva-leer call it.
//
// The book is matched on the text's own book titles, case and accents ignored (the key of
// libros_biblicos.hpp): the whole title first, then a title that begins with what was
// written when only one does, then the table of the Bible's books ("Jn", "1 Co", "Ap",
// "San Juan" ...). "Juan" is never "1 Juan".
//
// Chapters are matched on the number their titles carry ("Capítulo 3", "Cap. 3",
// "Pag. 12", "Título II"): the n-th entry of the book when it carries n (the usual
// numbering, found with a few seeks), else the first that carries n; when no chapter of
// the book carries a number, on their order
// (lists of chapters, "#T" lines, which hold no paragraph, are not counted). Paragraphs the
// same within their chapter ("16", "5. El calendario", "C.2", "[3] ..."). A book without
// chapters, or of one chapter whose title does not carry the number written, takes the
// number as a paragraph ("Judas 3", "Prólogo 2").
//
// It works on the three cursors of the chapter store, which the viewer shares with other
// look-ups: each call sets the index it needs before it seeks and leaves the chapters
// cursor on its "IdLibro" index. Titles are Windows-1252 bytes, as the store hands them
// out; messages are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/almacen.hpp"
#include "lugares/referencias.hpp"

namespace morva {

// The place a reference names, by paragraph numbers (IdParrafo).
struct Pasaje {
    int64_t idLibro = 0;     // 0 in a text without books
    int64_t idCapitulo = 0;  // 0 for a whole book, or a book without chapters
    int32_t primero = 0;   // where the view starts: the paragraph, the chapter's or book's heading
    int32_t ultimo = 0;    // the last paragraph of the passage
    std::string libro;     // the book's title, trimmed (Windows-1252)
    std::string capitulo;  // the chapter's title, trimmed; "" when none
    std::string texto;     // the reference written out: "Juan 3:16-18" (Windows-1252)
};

// A book of the text as the matching sees it.
struct LibroTexto {
    int64_t id = 0;
    std::string titulo;   // trimmed (Windows-1252)
    std::string clave;    // ClaveNombre of the title
    int32_t parrafo = 0;  // IdParrafo of its heading
};

class BuscadorReferencias {
  public:
    BuscadorReferencias(Tabla& libros, Tabla& capitulos, Tabla& parrafos)
        : libros_(libros), capitulos_(capitulos), parrafos_(parrafos) {}

    // The place of a written reference (Windows-1252). False, with ErrorString naming
    // what was not found ("No hay ningún libro «Jua» en este texto.", "Juan no tiene el
    // capítulo 30."); the passage is then left as it was.
    bool Resolver(std::string_view cp1252, Pasaje& pasaje);
    bool Resolver(const Referencia& referencia, Pasaje& pasaje);

    // The text's books, in order (read once; a store does not change while it is open).
    const std::vector<LibroTexto>& Libros();
    // The book a written name stands for (the rules above), or nullptr with ErrorString.
    const LibroTexto* LibroDeNombre(std::string_view cp1252);
    // Titles of the books a reader may mean by what he has typed so far (a title that
    // begins with it, or the book an abbreviation names), in the text's order, at most
    // maximo.
    std::vector<std::string> Completar(std::string_view cp1252, size_t maximo = 12);

    // The reference of paragraph n: the book's title, the chapter's number (title or
    // order) and the paragraph's (0 for a heading). False when the store has no such
    // paragraph.
    bool ReferenciaDe(int32_t n, Referencia& referencia);

    const std::string& ErrorString() const { return error_; }

  private:
    struct Fila {
        int64_t id = 0;
        std::string titulo;
        int32_t parrafo = 0;
        int32_t numero = 0;  // the number its title carries, 0 when none
    };
    std::vector<Fila> CapitulosDe(int64_t idLibro);
    // The paragraphs of a chapter (its heading left out), or of a book without chapters.
    std::vector<Fila> ParrafosDeCapitulo(int64_t idLibro, int64_t idCapitulo);
    std::vector<Fila> ParrafosDeLibro(const LibroTexto& libro);
    bool TieneParrafos(int64_t idLibro, int64_t idCapitulo);
    // The steps of Resolver. The book a reference names: the text's only book (or none)
    // when it names none, else the book of its name (false, with ErrorString, when none).
    bool LibroDeReferencia(const Referencia& r, const LibroTexto*& libro);
    // A reference without a chapter: the whole book, from its heading to its last paragraph.
    bool LibroEntero(const LibroTexto* libro, Pasaje& p);
    // The usual numbering (a Bible's): the n-th chapter entry of the book carries n and the
    // d-th paragraph of that chapter carries d; a few seeks instead of reading the chapter
    // lists. False when the text is numbered otherwise (nothing is reported).
    bool PasajeEnSuSitio(const Referencia& r, const LibroTexto* libro, Pasaje& p);
    // Any other numbering, row by row: the chapter, or one number as a paragraph of a book
    // without chapters (or of one chapter), with a message when it is not there.
    bool PasajeFilaAFila(const Referencia& r, const LibroTexto* libro, Pasaje& p);
    // Where chapter n stands in the book's list: by the number its title carries, or, when
    // no title carries one, by order, lists of chapters ("#T") left out. -1 when none.
    int CapituloNumero(int64_t idLibro, const std::vector<Fila>& capitulos, int32_t n);
    // A chapter found: the whole chapter, or its paragraphs desde to hasta.
    bool PasajeDeCapitulo(const Referencia& r, const LibroTexto* libro, const Fila& c, Pasaje& p);
    // One number for a book without chapters, or of one chapter: a paragraph.
    bool ParrafoSinCapitulo(const Referencia& r, const LibroTexto& libro,
                            const std::vector<Fila>& capitulos, Pasaje& p);
    // Paragraphs desde to hasta in the list of a chapter (capitulo; 0 for a book without
    // chapter numbers).
    bool ParrafosDelPasaje(const std::vector<Fila>& parrafos, const LibroTexto* libro,
                           int32_t capitulo, int32_t desde, int32_t hasta, Pasaje& p);
    // The n-th chapter entry of a book when its title carries n; the paragraph at the n-th
    // place of a chapter when its title carries n (its IdParrafo, else 0).
    bool CapituloEnSuSitio(int64_t idLibro, int32_t n, Fila& c);
    int32_t ParrafoEnSuSitio(int64_t idLibro, const Fila& c, int32_t n);
    int32_t UltimoDeLibro(size_t indiceLibro);
    bool Fallo(std::string mensaje);

    Tabla& libros_;
    Tabla& capitulos_;
    Tabla& parrafos_;
    bool librosLeidos_ = false;
    std::vector<LibroTexto> listaLibros_;
    std::string error_;
};

// Whether a text opens as morva-importar writes a Bible: its first paragraph is the heading
// of a book of the Bible, the second the heading "Capítulo 1" (or "Chapter 1") and the
// third the verse titled "1". Such a text is cited in the Bible form unless the reader
// chose otherwise. Leaves the chapters cursor on its "IdLibro" index.
bool EsBibliaImportada(Tabla& libros, Tabla& capitulos, Tabla& parrafos);

}  // namespace morva
