/*
 * Maps text positions and book, chapter and paragraph numbers onto rows of three indexed tables.
 * Each method picks the index it searches before it moves a table's cursor, because one table is
 * read by several methods under different indexes. Lists are built by seeking the first row with
 * an equal key and walking forward while the key still matches.
 */
#include "viewer/search/capitulos.hpp"

namespace morva {

// Finds the first paragraph that starts after posicion and returns its IdParrafo minus one. For
// example, if paragraphs 5 and 6 start at 100 and 200, a posicion of 150 finds the row at 200 and
// returns 5. A position past the last start, or an id outside 1..numParrafos+1, gives numParrafos.
int32_t ParrafoEnPosicion(Tabla& parrafos, int64_t posicion, int32_t numParrafos) {
    parrafos.SeleccionarIndice("Posicion");
    // Searching from posicion + 1 makes a position exactly at a start belong to that paragraph.
    // Position 200 skips paragraph 6's row and lands on paragraph 7, so the result is 6.
    if (!parrafos.Buscar(Tabla::Comparacion::MayorOIgual, posicion + 1)) return numParrafos;
    const int64_t siguiente = parrafos.Entero("IdParrafo");
    if (siguiente < 1 || siguiente > int64_t(numParrafos) + 1) return numParrafos;
    return int32_t(siguiente - 1);
}

namespace {

using Cmp = Tabla::Comparacion;

// Pairs the current row's title with the number read from campoNumero.
EntradaIndice Entrada(const Tabla& t, std::string_view campoNumero) {
    return {t.Texto("Titulo"), t.Entero(campoNumero)};
}

}  // namespace

void IndiceCapitulos::PrepararIndices() {
    libros_.SeleccionarIndice("IdLibro");
    capitulos_.SeleccionarIndice("IdLibro");
    parrafos_.SeleccionarIndice("IdCapitulo");
}

std::vector<EntradaIndice> IndiceCapitulos::Libros() {
    std::vector<EntradaIndice> lista;
    libros_.SeleccionarIndice("IdLibro");
    for (libros_.MoverPrimero(); libros_.EnFila(); libros_.MoverSiguiente())
        lista.push_back(Entrada(libros_, "IdLibro"));
    return lista;
}

std::vector<EntradaIndice> IndiceCapitulos::CapitulosDe(int64_t idLibro) {
    std::vector<EntradaIndice> lista;
    capitulos_.SeleccionarIndice("IdLibro");
    if (!capitulos_.Buscar(Cmp::Igual, idLibro)) return lista;
    for (; capitulos_.EnFila() && capitulos_.Entero("IdLibro") == idLibro;
         capitulos_.MoverSiguiente())
        lista.push_back(Entrada(capitulos_, "IdCapitulo"));
    return lista;
}

std::vector<EntradaIndice> IndiceCapitulos::ParrafosDe(int64_t idCapitulo) {
    std::vector<EntradaIndice> lista;
    parrafos_.SeleccionarIndice("IdCapitulo");
    // The first row of a chapter is its own heading.
    if (!parrafos_.Buscar(Cmp::Igual, idCapitulo)) return lista;
    // Stepping once before the test skips the heading row that Buscar stopped on.
    for (parrafos_.MoverSiguiente();
         parrafos_.EnFila() && parrafos_.Entero("IdCapitulo") == idCapitulo;
         parrafos_.MoverSiguiente())
        lista.push_back(Entrada(parrafos_, "IdParrafo"));
    return lista;
}

std::optional<int32_t> IndiceCapitulos::ComienzoDeLibro(int64_t idLibro) {
    libros_.SeleccionarIndice("IdLibro");
    if (!libros_.Buscar(Cmp::Igual, idLibro)) return std::nullopt;
    // A book's row holds its first paragraph in IdParrafo.
    return int32_t(libros_.Entero("IdParrafo"));
}

std::optional<int32_t> IndiceCapitulos::ComienzoDeCapitulo(int64_t idCapitulo) {
    capitulos_.SeleccionarIndice("IdCapitulo");
    std::optional<int32_t> parrafo;
    if (capitulos_.Buscar(Cmp::Igual, idCapitulo))
        parrafo = int32_t(capitulos_.Entero("IdParrafo"));
    // The index goes back to IdLibro on every path, found or not, so the cursor is left ordered by
    // book.
    capitulos_.SeleccionarIndice("IdLibro");
    return parrafo;
}

}  // namespace morva
