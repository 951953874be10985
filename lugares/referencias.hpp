// References to a place of a text as readers write them: "Juan 3:16", "Romanos 8,28",
// "1 Corintios 13:4-5", "Sal 23", "Génesis 1", "Primavera 2:5". GUI-free; the viewer's
// "Ir a" box and morva-leer call it.
//
// Grammar: LIBRO [CAPÍTULO [SEP PÁRRAFO [- PÁRRAFO]]], SEP one of ":", "," or "."; blanks
// around the signs are optional ("Jn3:16"), "–" stands for "-". A text of one book (or
// none) may leave the book out ("3:16").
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

namespace morva {

// A reference as written, taken apart.
struct Referencia {
    std::string libro;     // the book as written (Windows-1252), trimmed; "" when none
    int32_t capitulo = 0;  // 0: none (the whole book)
    int32_t desde = 0;     // first paragraph; 0: none (the whole chapter)
    int32_t hasta = 0;     // last paragraph (desde when no range was written)
    bool operator==(const Referencia&) const = default;
};

// Takes a written reference apart (Windows-1252). False, with a Spanish message (UTF-8),
// for an empty text, a number too large for a chapter or paragraph, or a range that ends
// before it begins.
bool AnalizarReferencia(std::string_view cp1252, Referencia& referencia, std::string* error);

// One end of a reference written out: its chapter and paragraph numbers, 0 when none.
struct NumerosReferencia {
    int32_t capitulo = 0;
    int32_t parrafo = 0;
};

// A reference written out: the book, then "C:P" ("Juan 3:16"), the chapter alone when
// there is no paragraph ("Juan 3"), the paragraph alone when there is no chapter ("Judas
// 3"). The end hasta is added when both ends have a paragraph and hasta comes after desde:
// "-P" in the same chapter ("Juan 3:15-17", "Judas 3-5"), "-C:P" in another ("Juan
// 3:36-4:2"). A blank goes between the book and the numbers only when there is a book. The
// book's bytes are copied as they are: the text keeps their encoding (Windows-1252 or
// UTF-8). The passages found here and the Bible form of citations are written with it.
std::string EscribirReferencia(std::string_view libro, NumerosReferencia desde,
                               NumerosReferencia hasta);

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

// The number a title carries: its first run of figures, else a Roman numeral in capitals
// standing as a word ("Título II"); 0 when none (or beyond reglas::kMaximoContador).
int32_t NumeroDeTitulo(std::string_view cp1252);

// Whether a text opens as morva-importar writes a Bible: its first paragraph is the heading
// of a book of the Bible, the second the heading "Capítulo 1" (or "Chapter 1") and the
// third the verse titled "1". Such a text is cited in the Bible form unless the reader
// chose otherwise. Leaves the chapters cursor on its "IdLibro" index.
bool EsBibliaImportada(Tabla& libros, Tabla& capitulos, Tabla& parrafos);

}  // namespace morva
