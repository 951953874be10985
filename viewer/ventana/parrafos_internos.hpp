// Helpers shared by the paragraph window, the reading navigation and the text window.
#pragma once

#include <QString>
#include <cstdint>

#include "lugares/capitulos.hpp"

namespace morva::MVModulo {

// One error message naming the file and what is wrong with it.
void AvisarFallo(const QString& archivo, const QString& motivo);
// Posicion of paragraph n (index "IdParrafo" left selected); false when missing.
bool PosicionDe(int32_t n, int64_t& posicion);
// The range a jump shows (RangoAMostrar over the open text's store). False after the
// message when the store lacks a paragraph on the way or places the range outside the
// text as opened (a chapter store that does not belong to its text).
bool RangoLeido(const PeticionRango& peticion, RangoParrafos& rango);
// One positioned read of the .txt, never past the file's end as it is now; false (after a
// message) when it cannot be read or the position lies past the end.
bool LeerBloque(int64_t posicion, int64_t longitud, QString& bloque);

// Reading on, with LlenarVentana, in the read-only view: called before the view moves
// (sentido 1 down: Down, Av Pág, the wheel; -1 up; 0 either way: the scroll bar). When the
// part in sight comes within a screen of either end of what the view holds, the
// paragraphs beyond are added (a screen of them: the window grows, PrimerParrafo and
// UltimoParrafo with it). The part in sight and the caret stay where they were.
void SeguirLectura(int sentido);
// After the view has moved: the paragraphs that lie more than a few screens away from what
// is in sight are taken out (the window shrinks), so the view holds a few screens however
// far one reads. The part in sight stays where it was.
void RecortarLectura();
// Both, the second once the view's own move is over (from the event loop).
void SeguirYRecortarLectura(int sentido);
// Alt+Av Pág (sentido 1) and Alt+Re Pág (-1): the paragraph window from
// the heading of the next chapter, or of the chapter being read (from its heading, the
// chapter before), a book's heading passed over for its first chapter's; a jump, in the
// mode of the chapter browser. A beep, and false, when there is none.
bool SaltarCapitulo(int sentido);

// Where the reader is in the book being read, in bytes of the source text: the book from
// its heading to the next book's (the whole text when it has no books), the first byte in
// sight and about how many bytes a screen shows. False when the view is not reading on
// (LlenarVentana off, the whole text being edited, no text open).
struct UbicacionLectura {
    int64_t desde = 0, hasta = 0, arriba = 0, pantalla = 0;
};
bool UbicacionEnLectura(UbicacionLectura& u);
// A jump to the paragraph that holds byte `posicion` of the text (the reading bar moved
// by hand), in the mode of the chapter browser.
bool IrAPosicionLectura(int64_t posicion);
// The book and chapter panels from the paragraph on top of the view when the caret is out
// of sight (the view scrolled by the wheel or a bar).
void ActualizarUbicacionEnPantalla();
}  // namespace morva::MVModulo
