// Bookmarks: places of a text the reader keeps, each with an optional note. A place is
// kept by the book's title and the numbers of its chapter and paragraph as the reference
// core reads them (buscador_referencias.hpp), never by byte position or paragraph number, so a
// bookmark still finds its place after the text is indexed again, and after lines are
// added before it.
//
// They live in "Marcadores.ini", a QSettings file in INI form in the desktop's
// configuration folder (CarpetaAjustes, beside "Lectura.ini"), text by text:
//
//   [Textos]
//   size=1
//   1\Texto=/ruta/BibliaRV1909        RutaTexto of the text
//   1\Marcas\size=2
//   1\Marcas\1\Libro=Juan             the book's title ("" for a text without books)
//   1\Marcas\1\Capitulo=3             0: none (a book's heading or a book without chapters)
//   1\Marcas\1\Parrafo=16             0: the heading of the chapter (or of the book)
//   1\Marcas\1\Referencia=Juan 3:16   as written when it was added, for the list
//   1\Marcas\1\Nota=Dios amó al mundo
//
// GUI-free; the menu "Marcadores" and its list window are in formmarcadores.hpp.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace morva {

class BuscadorReferencias;

struct Marcador {
    QString libro;
    int32_t capitulo = 0;
    int32_t parrafo = 0;
    QString referencia;
    QString nota;

    // The same place (the note and the written reference aside).
    bool MismoLugar(const Marcador& otro) const {
        return libro == otro.libro && capitulo == otro.capitulo && parrafo == otro.parrafo;
    }
};

inline constexpr int kMaximoMarcadores = 500;

// "Marcadores.ini" in the desktop's configuration folder.
QString RutaArchivoMarcadores();

// The bookmarks of the text at rutaTexto, in the order they were added (none when the
// file is missing or cannot be read).
std::vector<Marcador> LeerMarcadores(const QString& rutaTexto);
// Replaces them (an empty list takes the text out of the file). False when the file
// cannot be written; it is then left as it was.
bool GuardarMarcadores(const QString& rutaTexto, const std::vector<Marcador>& marcadores);

// The bookmark of paragraph n of the text the finder reads (without a note). False when
// the text has no such paragraph.
bool MarcadorDeParrafo(BuscadorReferencias& buscador, int32_t n, Marcador& marcador);
// The paragraph a bookmark stands for now. False, with the finder's message naming what
// is missing, when the text no longer holds that place.
bool ParrafoDeMarcador(BuscadorReferencias& buscador, const Marcador& marcador, int32_t& n);

}  // namespace morva
