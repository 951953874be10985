/*
 * Turns a written reference into a span of paragraph IDs by walking the three store cursors.
 * Libros reads and caches the book list. LibroDeNombre matches a name against it. Resolver then
 * tries the direct seeks of PasajeEnSuSitio before the row-by-row lists of PasajeFilaAFila.
 * ReferenciaDe goes the other way, from a paragraph ID back to book, chapter and paragraph numbers
 * counted by the same rules, and every failure stores its Spanish message through Fallo, which
 * returns false so a step can return it directly.
 */
#include "lugares/buscador_referencias.hpp"

#include <algorithm>

#include "formats/letras.hpp"
#include "lugares/libros_biblicos.hpp"

namespace morva {

namespace {

using Cmp = Tabla::Comparacion;

// These markers begin heading rows (a book's, a chapter's, a list of chapters), not numbered
// paragraphs, so paragraph lists skip them.
bool EsEncabezado(std::string_view titulo) {
    return titulo.starts_with("#C") || titulo.starts_with("#T") || titulo.starts_with("#L");
}

// "a", "a o b", "a, b o c".
std::string Enumeracion(const std::vector<std::string>& nombres) {
    std::string r;
    for (size_t i = 0; i < nombres.size(); ++i) {
        // Before the last name the separator is " o ", before any other ", ": with three names,
        // i=1 adds ", " and i=2 adds " o ".
        if (i > 0) r += i + 1 == nombres.size() ? " o " : ", ";
        r += nombres[i];
    }
    return r;
}

// Where a number stands in a list of titles: the first row whose title carries it, or,
// when no title carries a number, the n-th row. -1 when none.
template <class Filas>
int Buscar(const Filas& filas, int32_t n) {
    const bool numerados =
        std::any_of(filas.begin(), filas.end(), [](const auto& f) { return f.numero > 0; });
    // With no numbered row, position counts: n=3 in five rows gives index 2, while n=0 or n=6
    // gives -1.
    if (!numerados) return n >= 1 && size_t(n) <= filas.size() ? n - 1 : -1;
    // The first match wins, so a later row carrying the same number is never reached.
    for (size_t i = 0; i < filas.size(); ++i)
        if (filas[i].numero == n) return int(i);
    return -1;
}

// The label of a book in a written reference: its title without a note "((...))".
std::string EtiquetaLibro(std::string_view titulo) {
    // The search starts at offset 4, so a note is only looked for after the first four bytes:
    // "Juan ((Evangelio)) x" becomes "Juan x".
    const size_t abre = titulo.find(" ((", 4);
    if (abre == std::string_view::npos) return std::string(titulo);
    const size_t cierra = titulo.find("))", abre + 3);
    // An opening " ((" without a closing "))" leaves the title whole.
    if (cierra == std::string_view::npos) return std::string(titulo);
    return std::string(titulo.substr(0, abre)) + std::string(titulo.substr(cierra + 2));
}

// The label of a book in a written reference, "" for a text without books; and its name in
// a message.
std::string EtiquetaDe(const LibroTexto* libro) {
    return libro ? EtiquetaLibro(libro->titulo) : std::string();
}
std::string NombreLibro(const LibroTexto* libro) {
    // A text without books is named "El texto" in messages.
    return libro ? Utf8DesdeCp1252(EtiquetaLibro(libro->titulo)) : "El texto";
}

}  // namespace

const std::vector<LibroTexto>& BuscadorReferencias::Libros() {
    if (librosLeidos_) return listaLibros_;
    // The flag is set before the loop, so an empty table is still read only once and leaves the
    // list empty.
    librosLeidos_ = true;
    // Rows come in IdLibro order. UltimoDeLibro relies on that order to end a book just before the
    // next book's heading.
    libros_.SeleccionarIndice("IdLibro");
    for (libros_.MoverPrimero(); libros_.EnFila(); libros_.MoverSiguiente()) {
        LibroTexto l;
        l.id = libros_.Entero("IdLibro");
        l.titulo = RecortarEscrito(libros_.Texto("Titulo"));
        l.clave = ClaveNombre(l.titulo);
        l.parrafo = int32_t(libros_.Entero("IdParrafo"));
        listaLibros_.push_back(std::move(l));
    }
    return listaLibros_;
}

bool BuscadorReferencias::Fallo(std::string mensaje) {
    error_ = std::move(mensaje);
    return false;
}

const LibroTexto* BuscadorReferencias::LibroDeNombre(std::string_view nombre) {
    const auto& libros = Libros();
    const std::string clave = ClaveNombre(nombre);
    // An empty key fails with an example taken from the text's first book, or "Juan" when the text
    // has no books.
    if (clave.empty()) {
        Fallo("Falta el libro: escriba, por ejemplo, «" +
              (libros.empty() ? std::string("Juan")
                              : Utf8DesdeCp1252(EtiquetaLibro(libros.front().titulo))) +
              " 1».");
        return nullptr;
    }
    // The whole title.
    for (const auto& l : libros)
        if (l.clave == clave) return &l;
    // A title that begins with it, when only one does (books of one title count once).
    std::vector<const LibroTexto*> empiezan;
    for (const auto& l : libros) {
        if (!l.clave.starts_with(clave)) continue;
        // Books whose keys are equal count as one candidate, so two books titled alike do not make
        // the name ambiguous, and the first of them is returned.
        if (std::none_of(empiezan.begin(), empiezan.end(),
                         [&](const LibroTexto* e) { return e->clave == l.clave; }))
            empiezan.push_back(&l);
    }
    // Several candidates do not fail yet: a name the Bible table knows first picks the text's book
    // of that Bible book.
    if (empiezan.size() == 1) return empiezan.front();
    // A Bible book's other title or abbreviation.
    if (const LibroBiblico* biblico = LibroBiblicoDeTitulo(nombre)) {
        // Each text title is mapped through the same table, and the first book that maps to the
        // same entry is taken.
        for (const auto& l : libros)
            if (LibroBiblicoDeTitulo(l.titulo) == biblico) return &l;
    }
    if (empiezan.size() > 1) {
        std::vector<std::string> nombres;
        for (const auto* l : empiezan) nombres.push_back(Utf8DesdeCp1252(EtiquetaLibro(l->titulo)));
        // More than six names are cut to five plus "otros", so the message lists at most six
        // items, and exactly six are all shown.
        if (nombres.size() > 6) {
            nombres.resize(5);
            nombres.push_back("otros");
        }
        Fallo("«" + Utf8DesdeCp1252(RecortarEscrito(nombre)) + "» puede ser " +
              Enumeracion(nombres) + ": escriba más letras del libro.");
        return nullptr;
    }
    // Reached when no title begins with the key and the Bible table matches nothing.
    Fallo("No hay ningún libro «" + Utf8DesdeCp1252(RecortarEscrito(nombre)) + "» en este texto.");
    return nullptr;
}

std::vector<std::string> BuscadorReferencias::Completar(std::string_view escrito, size_t maximo) {
    std::vector<std::string> r;
    const std::string clave = ClaveNombre(escrito);
    // An empty key gives no suggestions.
    if (clave.empty()) return r;
    const LibroBiblico* biblico = LibroBiblicoDeTitulo(escrito);
    for (const auto& l : Libros()) {
        // A maximo of 0 gives an empty list.
        if (r.size() >= maximo) break;
        // Unlike LibroDeNombre, books with equal titles are not merged here, so each of them is
        // offered.
        if (l.clave.starts_with(clave) || (biblico && LibroBiblicoDeTitulo(l.titulo) == biblico))
            r.push_back(EtiquetaLibro(l.titulo));
    }
    return r;
}

std::vector<BuscadorReferencias::Fila> BuscadorReferencias::CapitulosDe(int64_t idLibro) {
    std::vector<Fila> filas;
    capitulos_.SeleccionarIndice("IdLibro");
    // The loop reads rows while IdLibro still matches, so it stops at the first row of another
    // book.
    if (!capitulos_.Buscar(Cmp::Igual, idLibro)) return filas;
    for (; capitulos_.EnFila() && capitulos_.Entero("IdLibro") == idLibro;
         capitulos_.MoverSiguiente()) {
        Fila f;
        f.id = capitulos_.Entero("IdCapitulo");
        f.titulo = RecortarEscrito(capitulos_.Texto("Titulo"));
        f.parrafo = int32_t(capitulos_.Entero("IdParrafo"));
        f.numero = NumeroDeTitulo(f.titulo);
        filas.push_back(std::move(f));
    }
    return filas;
}

std::vector<BuscadorReferencias::Fila> BuscadorReferencias::ParrafosDeCapitulo(int64_t idLibro,
                                                                               int64_t idCapitulo) {
    std::vector<Fila> filas;
    parrafos_.SeleccionarIndice("IdCapitulo");
    if (!parrafos_.Buscar(Cmp::Igual, idCapitulo)) return filas;
    // Paragraphs of a later book written before its first chapter carry this chapter's
    // number too: they are not this chapter's.
    for (; parrafos_.EnFila() && parrafos_.Entero("IdCapitulo") == idCapitulo;
         parrafos_.MoverSiguiente()) {
        std::string titulo = RecortarEscrito(parrafos_.Texto("Titulo"));
        // Only headings are skipped here, and rows of another book are dropped.
        if (EsEncabezado(titulo) || parrafos_.Entero("IdLibro") != idLibro) continue;
        Fila f;
        f.id = parrafos_.Entero("IdParrafo");
        // For a paragraph the row's ID and its paragraph number are the same value.
        f.parrafo = int32_t(f.id);
        f.numero = NumeroDeTitulo(titulo);
        f.titulo = std::move(titulo);
        filas.push_back(std::move(f));
    }
    return filas;
}

std::vector<BuscadorReferencias::Fila> BuscadorReferencias::ParrafosDeLibro(
    const LibroTexto& libro) {
    std::vector<Fila> filas;
    parrafos_.SeleccionarIndice("IdParrafo");
    // Starts at the row after the book's heading and follows IdParrafo order, that is, text order.
    if (!parrafos_.Buscar(Cmp::MayorOIgual, int64_t(libro.parrafo) + 1)) return filas;
    for (; parrafos_.EnFila() && parrafos_.Entero("IdLibro") == libro.id;
         parrafos_.MoverSiguiente()) {
        std::string titulo = RecortarEscrito(parrafos_.Texto("Titulo"));
        // Break rather than skip: the first heading ends the list, so a book without chapters
        // takes only the paragraphs before any heading.
        if (EsEncabezado(titulo)) break;
        Fila f;
        f.id = parrafos_.Entero("IdParrafo");
        f.parrafo = int32_t(f.id);
        f.numero = NumeroDeTitulo(titulo);
        f.titulo = std::move(titulo);
        filas.push_back(std::move(f));
    }
    return filas;
}

bool BuscadorReferencias::CapituloEnSuSitio(int64_t idLibro, int32_t n, Fila& c) {
    capitulos_.SeleccionarIndice("IdLibro");
    if (!capitulos_.Buscar(Cmp::Igual, idLibro)) return false;
    // This guesses that a book's chapters hold consecutive IDs: a first chapter ID of 40 and n=3
    // give 42. The guess stands only if row 42 belongs to the same book and its title carries 3.
    const int64_t id = capitulos_.Entero("IdCapitulo") + n - 1;
    capitulos_.SeleccionarIndice("IdCapitulo");
    const bool hallado = capitulos_.Buscar(Cmp::Igual, id) &&
                         capitulos_.Entero("IdLibro") == idLibro &&
                         NumeroDeTitulo(capitulos_.Texto("Titulo")) == n;
    if (hallado) {
        c.id = id;
        c.titulo = RecortarEscrito(capitulos_.Texto("Titulo"));
        c.parrafo = int32_t(capitulos_.Entero("IdParrafo"));
        c.numero = n;
    }
    // Puts the chapters cursor back on the index the other look-ups expect.
    capitulos_.SeleccionarIndice("IdLibro");
    return hallado;
}

int32_t BuscadorReferencias::ParrafoEnSuSitio(int64_t idLibro, const Fila& c, int32_t n) {
    parrafos_.SeleccionarIndice("IdParrafo");
    // Paragraph n is sought at the chapter heading's ID plus n: a heading at 1000 and n=16 give
    // 1016. The row is accepted only when it is in the same chapter and book, is not a heading and
    // carries 16; otherwise the result is 0.
    if (!parrafos_.Buscar(Cmp::Igual, int64_t(c.parrafo) + n)) return 0;
    const std::string titulo = parrafos_.Texto("Titulo");
    if (parrafos_.Entero("IdCapitulo") != c.id || parrafos_.Entero("IdLibro") != idLibro ||
        EsEncabezado(titulo) || NumeroDeTitulo(titulo) != n)
        return 0;
    return int32_t(parrafos_.Entero("IdParrafo"));
}

bool BuscadorReferencias::TieneParrafos(int64_t idLibro, int64_t idCapitulo) {
    parrafos_.SeleccionarIndice("IdCapitulo");
    // A chapter whose rows are all headings, as a "#T" list, gives false.
    if (!parrafos_.Buscar(Cmp::Igual, idCapitulo)) return false;
    for (; parrafos_.EnFila() && parrafos_.Entero("IdCapitulo") == idCapitulo;
         parrafos_.MoverSiguiente())
        if (!EsEncabezado(parrafos_.Texto("Titulo")) && parrafos_.Entero("IdLibro") == idLibro)
            return true;
    return false;
}

int32_t BuscadorReferencias::UltimoDeLibro(size_t i) {
    const auto& libros = Libros();
    // A book ends just before the next book's heading: a next heading of 5000 gives 4999.
    if (i + 1 < libros.size()) return libros[i + 1].parrafo - 1;
    parrafos_.SeleccionarIndice("IdParrafo");
    parrafos_.MoverUltimo();
    // The last book ends at the store's last paragraph, or at its own heading when the cursor
    // finds no row.
    return parrafos_.EnFila() ? int32_t(parrafos_.Entero("IdParrafo")) : libros[i].parrafo;
}

bool BuscadorReferencias::Resolver(std::string_view texto, Pasaje& pasaje) {
    Referencia r;
    if (!AnalizarReferencia(texto, r, &error_)) return false;
    // A title that ends in a figure ("Carta 2") read whole before "Carta", chapter 2.
    if (r.capitulo > 0 && r.desde == 0) {
        const std::string clave = ClaveNombre(texto);
        for (const auto& l : Libros())
            if (l.clave == clave) return Resolver(Referencia{l.titulo, 0, 0, 0}, pasaje);
    }
    return Resolver(r, pasaje);
}

bool BuscadorReferencias::Resolver(const Referencia& r, Pasaje& pasaje) {
    const LibroTexto* libro = nullptr;
    // Success may leave libro null, in a text without books.
    if (!LibroDeReferencia(r, libro)) return false;
    Pasaje p;
    if (libro) {
        p.idLibro = libro->id;
        p.libro = libro->titulo;
        p.texto = EtiquetaDe(libro);
    }
    // Chapter 0 means the whole book. Otherwise the direct seeks run only when a paragraph is
    // given; when they fail silently, the row-by-row path runs and sets any message.
    const bool hallado = r.capitulo == 0 ? LibroEntero(libro, p)
                                         : (r.desde > 0 && PasajeEnSuSitio(r, libro, p)) ||
                                               PasajeFilaAFila(r, libro, p);
    // p is copied out only on success, so pasaje keeps its old value on failure.
    if (hallado) pasaje = std::move(p);
    return hallado;
}

bool BuscadorReferencias::LibroDeReferencia(const Referencia& r, const LibroTexto*& libro) {
    const auto& libros = Libros();
    // An empty book name is accepted only in a text of one book or none. With more books,
    // LibroDeNombre fails with its message about the missing book.
    if (r.libro.empty() && libros.size() <= 1) {
        libro = libros.empty() ? nullptr : &libros.front();
        return true;
    }
    libro = LibroDeNombre(r.libro);
    return libro != nullptr;
}

bool BuscadorReferencias::LibroEntero(const LibroTexto* libro, Pasaje& p) {
    if (!libro) return Fallo("Escriba el capítulo, como en «3:16».");
    p.primero = libro->parrafo;
    // The index comes from the pointer's offset, which holds because libro points into
    // listaLibros_.
    p.ultimo = UltimoDeLibro(size_t(libro - Libros().data()));
    return true;
}

bool BuscadorReferencias::PasajeEnSuSitio(const Referencia& r, const LibroTexto* libro, Pasaje& p) {
    Fila c;
    if (!CapituloEnSuSitio(p.idLibro, r.capitulo, c)) return false;
    const int32_t a = ParrafoEnSuSitio(p.idLibro, c, r.desde);
    // A reference to one paragraph reuses the first seek.
    const int32_t b = r.hasta == r.desde ? a : ParrafoEnSuSitio(p.idLibro, c, r.hasta);
    if (a <= 0 || b <= 0) return false;
    p.idCapitulo = c.id;
    p.capitulo = c.titulo;
    p.primero = a;
    p.ultimo = b;
    p.texto = EscribirReferencia(EtiquetaDe(libro), {r.capitulo, r.desde}, {r.capitulo, r.hasta});
    return true;
}

bool BuscadorReferencias::PasajeFilaAFila(const Referencia& r, const LibroTexto* libro, Pasaje& p) {
    const auto capitulos = CapitulosDe(p.idLibro);
    const int elegido = CapituloNumero(p.idLibro, capitulos, r.capitulo);
    capitulos_.SeleccionarIndice("IdLibro");
    if (elegido >= 0) return PasajeDeCapitulo(r, libro, capitulos[size_t(elegido)], p);
    // When no chapter matches, one number ("Judas 3", read as chapter 3) in a book of at most one
    // chapter is tried as paragraph 3.
    if (r.desde == 0 && capitulos.size() <= 1 && libro)
        return ParrafoSinCapitulo(r, *libro, capitulos, p);
    if (capitulos.empty()) return Fallo(NombreLibro(libro) + " no tiene capítulos.");
    return Fallo(NombreLibro(libro) + " no tiene el capítulo " + std::to_string(r.capitulo) + ".");
}

int BuscadorReferencias::CapituloNumero(int64_t idLibro, const std::vector<Fila>& capitulos,
                                        int32_t n) {
    // If any chapter carries a number, only carried numbers count, and the first chapter carrying
    // n is taken.
    if (std::any_of(capitulos.begin(), capitulos.end(), [](const Fila& f) { return f.numero > 0; }))
        return Buscar(capitulos, n);
    // By order, lists of chapters ("#T", without paragraphs) left out.
    int32_t cuenta = 0;
    for (size_t i = 0; i < capitulos.size(); ++i)
        if (TieneParrafos(idLibro, capitulos[i].id) && ++cuenta == n) return int(i);
    return -1;
}

bool BuscadorReferencias::PasajeDeCapitulo(const Referencia& r, const LibroTexto* libro,
                                           const Fila& c, Pasaje& p) {
    p.idCapitulo = c.id;
    p.capitulo = c.titulo;
    const auto parrafos = ParrafosDeCapitulo(p.idLibro, c.id);
    if (r.desde == 0) {
        p.primero = c.parrafo;
        // A whole chapter runs from its heading to its last paragraph, or is just the heading when
        // it holds none.
        p.ultimo = parrafos.empty() ? c.parrafo : parrafos.back().parrafo;
        p.texto = EscribirReferencia(EtiquetaDe(libro), {r.capitulo, 0}, {r.capitulo, 0});
        return true;
    }
    return ParrafosDelPasaje(parrafos, libro, r.capitulo, r.desde, r.hasta, p);
}

bool BuscadorReferencias::ParrafoSinCapitulo(const Referencia& r, const LibroTexto& libro,
                                             const std::vector<Fila>& capitulos, Pasaje& p) {
    std::vector<Fila> parrafos;
    // Without chapters, the list is the paragraphs after the book's heading. With one chapter, it
    // is that chapter's paragraphs, and the passage names the chapter.
    if (capitulos.empty()) {
        parrafos = ParrafosDeLibro(libro);
    } else {
        p.idCapitulo = capitulos.front().id;
        p.capitulo = capitulos.front().titulo;
        parrafos = ParrafosDeCapitulo(p.idLibro, p.idCapitulo);
    }
    if (Buscar(parrafos, r.capitulo) < 0)
        return Fallo(NombreLibro(&libro) +
                     (capitulos.empty() ? " no tiene capítulos ni el párrafo "
                                        : " no tiene el capítulo ni el párrafo ") +
                     std::to_string(r.capitulo) + ".");
    // A chapter of 0 writes the reference with the number as a paragraph only.
    return ParrafosDelPasaje(parrafos, &libro, 0, r.capitulo, r.capitulo, p);
}

bool BuscadorReferencias::ParrafosDelPasaje(const std::vector<Fila>& parrafos,
                                            const LibroTexto* libro, int32_t capitulo,
                                            int32_t desde, int32_t hasta, Pasaje& p) {
    const std::string donde =
        NombreLibro(libro) + (capitulo > 0 ? " " + std::to_string(capitulo) : std::string());
    const int i = Buscar(parrafos, desde);
    if (i < 0) return Fallo(donde + " no tiene el párrafo " + std::to_string(desde) + ".");
    const int j = hasta == desde ? i : Buscar(parrafos, hasta);
    if (j < 0) return Fallo(donde + " no tiene el párrafo " + std::to_string(hasta) + ".");
    // A range written backwards, as "3:18-16", fails here because hasta stands before desde in the
    // list.
    if (j < i)
        return Fallo("En " + donde + " el párrafo " + std::to_string(hasta) + " va antes del " +
                     std::to_string(desde) + ".");
    // Positions in the list are turned into the rows' IdParrafo values.
    p.primero = parrafos[size_t(i)].parrafo;
    p.ultimo = parrafos[size_t(j)].parrafo;
    p.texto = EscribirReferencia(EtiquetaDe(libro), {capitulo, desde}, {capitulo, hasta});
    return true;
}

bool BuscadorReferencias::ReferenciaDe(int32_t n, Referencia& r) {
    parrafos_.SeleccionarIndice("IdParrafo");
    // With no such paragraph, r is left unchanged.
    if (!parrafos_.Buscar(Cmp::Igual, int64_t(n))) return false;
    const int64_t idLibro = parrafos_.Entero("IdLibro");
    const int64_t idCapitulo = parrafos_.Entero("IdCapitulo");
    const std::string titulo = RecortarEscrito(parrafos_.Texto("Titulo"));
    Referencia leida;
    const LibroTexto* libro = nullptr;
    for (const auto& l : Libros())
        if (l.id == idLibro) libro = &l;
    if (libro) leida.libro = EtiquetaLibro(libro->titulo);
    // A book's heading gives only the book, with neither chapter nor paragraph filled.
    if (titulo.starts_with("#L")) {
        r = std::move(leida);
        return true;
    }
    // A chapter's heading names its own entry; a paragraph, the chapter before it.
    const auto capitulos = CapitulosDe(idLibro);
    capitulos_.SeleccionarIndice("IdLibro");
    const bool numerados =
        std::any_of(capitulos.begin(), capitulos.end(), [](const Fila& f) { return f.numero > 0; });
    int32_t orden = 0;
    for (const Fila& c : capitulos) {
        // Chapters are counted as CapituloNumero counts them, so the number found resolves back to
        // the same chapter.
        const bool cuenta = numerados || TieneParrafos(idLibro, c.id);
        if (cuenta) ++orden;
        if (c.id == idCapitulo) {
            leida.capitulo = numerados ? c.numero : orden;
            break;
        }
    }
    // A chapter heading gives book and chapter only.
    if (EsEncabezado(titulo)) {
        r = std::move(leida);
        return true;
    }
    // With a chapter found, its paragraphs are used. Otherwise the book's paragraphs after its
    // heading are used, and with no book the list is empty and no paragraph is set.
    const auto parrafos = idCapitulo > 0 && leida.capitulo > 0
                              ? ParrafosDeCapitulo(idLibro, idCapitulo)
                              : (libro ? ParrafosDeLibro(*libro) : std::vector<Fila>{});
    const bool parrafosNumerados =
        std::any_of(parrafos.begin(), parrafos.end(), [](const Fila& f) { return f.numero > 0; });
    for (size_t i = 0; i < parrafos.size(); ++i) {
        if (parrafos[i].parrafo != n) continue;
        // Numbered titles give their number; otherwise the position does, so the third row gives
        // 3.
        leida.desde = leida.hasta = parrafosNumerados ? parrafos[i].numero : int32_t(i + 1);
        break;
    }
    r = std::move(leida);
    return true;
}

bool EsBibliaImportada(Tabla& libros, Tabla& capitulos, Tabla& parrafos) {
    // The titles the store gives paragraphs 1 to 3, in order.
    parrafos.SeleccionarIndice("IdParrafo");
    std::string titulos[3];
    for (int32_t n = 1; n <= 3; ++n) {
        // All three first paragraph IDs must exist.
        if (!parrafos.Buscar(Cmp::Igual, int64_t(n))) return false;
        titulos[n - 1] = RecortarEscrito(parrafos.Texto("Titulo"));
    }
    if (titulos[0] != "#L" || titulos[1] != "#C" || titulos[2] != "1") return false;
    libros.SeleccionarIndice("IdLibro");
    // Book 1 must carry a title the Bible table knows.
    if (!libros.Buscar(Cmp::Igual, int64_t(1)) ||
        !LibroBiblicoDeTitulo(RecortarEscrito(libros.Texto("Titulo"))))
        return false;
    capitulos.SeleccionarIndice("IdCapitulo");
    // Without a chapter 1 the check fails.
    const bool primero = capitulos.Buscar(Cmp::Igual, int64_t(1));
    const std::string capitulo =
        primero ? RecortarEscrito(capitulos.Texto("Titulo")) : std::string();
    // Leaves the chapters cursor on "IdLibro", as the other look-ups expect.
    capitulos.SeleccionarIndice("IdLibro");
    return capitulo == "Cap\xEDtulo 1" || capitulo == "Chapter 1";
}

}  // namespace morva
