// References to a place of a text as readers write them: "Juan 3:16", "Romanos 8,28",
// "1 Corintios 13:4-5", "Sal 23", "Génesis 1", "Primavera 2:5". GUI-free.
//
// Grammar: LIBRO [CAPÍTULO [SEP PÁRRAFO [- PÁRRAFO]]], SEP one of ":", "," or "."; blanks
// around the signs are optional ("Jn3:16"), "–" stands for "-". A text of one book (or
// none) may leave the book out ("3:16").
//
// Takes a written reference apart and writes one out; where it lies in a text is
// buscador_referencias.hpp's. Windows-1252 bytes in; messages are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
// UTF-8). The passages BuscadorReferencias finds (buscador_referencias.hpp) and the Bible
// form of citations are written with it.
std::string EscribirReferencia(std::string_view libro, NumerosReferencia desde,
                               NumerosReferencia hasta);

// The number a title carries: its first run of figures, else a Roman numeral in capitals
// standing as a word ("Título II"); 0 when none (or beyond reglas::kMaximoContador).
int32_t NumeroDeTitulo(std::string_view cp1252);

// Blanks, tabs and line ends trimmed at both ends.
std::string RecortarEscrito(std::string_view cp1252);

}  // namespace morva
