// The chapter store of an open text (".cap": tables "Libros", "Capitulos" and
// "Parrafos", laid out in formats/esquemas.hpp) as the book and chapter browser reads it.
// GUI-free; the window FormCapitulos calls it and writes what it returns.
//
// It works on the three cursors opened with the text, which the viewer's own look-ups
// share: each call sets the index it needs before it seeks, and leaves the chapters
// cursor on its "IdLibro" index.
//
// The "Parrafos" rows of a chapter, in "IdCapitulo" order, begin with the chapter's own
// heading, which is not one of its paragraphs; a book's heading has IdCapitulo 0.
// Titles are Windows-1252 bytes, as the table store hands them out.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/almacen.hpp"

namespace morva {

// One entry of a browser list: the title shown and the number it carries (IdLibro,
// IdCapitulo or IdParrafo).
struct EntradaIndice {
    std::string titulo;
    int64_t numero = 0;
    bool operator==(const EntradaIndice&) const = default;
};

// The paragraph that holds byte `posicion` (from 0) of the source text, looked up in the
// "Parrafos" table of a chapter store (its cursor is left on the index "Posicion"): the
// one before the first paragraph that starts past that byte, 0 before the first marker,
// and numParrafos when no paragraph starts past it. A damaged row, whose IdParrafo lies
// outside 1 to numParrafos + 1, counts as none found.
int32_t ParrafoEnPosicion(Tabla& parrafos, int64_t posicion, int32_t numParrafos);

// What a jump to a paragraph shows: the paragraphs from `primero` to `ultimo` and the bytes
// [posicion, fin) of the source text they cover. When the store cannot give it, `fallo`
// says why: it lacks paragraph `parrafo`, or a row places the range outside the text
// (posicion and fin are then the ones found).
struct RangoParrafos {
    enum class Fallo { Ninguno, FaltaParrafo, FueraDelTexto };
    int32_t primero = 0;
    int32_t ultimo = 0;
    int64_t posicion = 0;
    int64_t fin = 0;
    Fallo fallo = Fallo::Ninguno;
    int64_t parrafo = 0;
    bool operator==(const RangoParrafos&) const = default;
};

struct PeticionRango {
    int32_t parrafo = 0;      // the paragraph asked for
    int32_t finalTema = 0;    // a topic reference is shown whole: its last paragraph (0: none)
    int64_t minimoBytes = 0;  // following paragraphs are added until the range is this long
};

// Where paragraph k starts in the source text; nothing when the store has no such row.
using PosicionDeParrafo = std::function<std::optional<int64_t>(int64_t k)>;

// The range a jump shows, from the positions of the paragraphs: the one asked for, up to
// the end of a topic reference that starts there, then the next ones while the range is
// shorter than minimoBytes. The last paragraph runs to the end of the text. Every
// position met must lie inside the text (0 to longitudTexto), the range's end included.
// A paragraph outside 1 to numParrafos is missing, whatever row the store may hold.
RangoParrafos RangoAMostrar(const PeticionRango& peticion, int32_t numParrafos,
                            int64_t longitudTexto, const PosicionDeParrafo& posicionDe);

class IndiceCapitulos {
  public:
    IndiceCapitulos(Tabla& libros, Tabla& capitulos, Tabla& parrafos)
        : libros_(libros), capitulos_(capitulos), parrafos_(parrafos) {}

    // The indexes the lists walk by: books "IdLibro", chapters "IdLibro", paragraphs
    // "IdCapitulo" (set again at every showing: the viewer moves them meanwhile).
    void PrepararIndices();

    // Every book in "IdLibro" order, with its IdLibro.
    std::vector<EntradaIndice> Libros();
    // The chapter entries of a book in table order, with their IdCapitulo.
    std::vector<EntradaIndice> CapitulosDe(int64_t idLibro);
    // The paragraphs of a chapter, its heading left out, with their IdParrafo.
    std::vector<EntradaIndice> ParrafosDe(int64_t idCapitulo);

    // Where a jump to a book or a chapter shows the text from: the IdParrafo of its row;
    // nothing when the store has no such book or chapter.
    std::optional<int32_t> ComienzoDeLibro(int64_t idLibro);
    std::optional<int32_t> ComienzoDeCapitulo(int64_t idCapitulo);

  private:
    Tabla& libros_;
    Tabla& capitulos_;
    Tabla& parrafos_;
};

}  // namespace morva
