/*
 * Turns the chapter store's three table cursors into what the browser and jumps need: the
 * paragraph that holds a byte, the byte range a jump shows, the lists of books, chapters and
 * paragraphs, and where a book or chapter starts. The cursors are shared with the viewer, so each
 * function selects the index it walks before it seeks. RangoAMostrar reads positions only through
 * the posicionDe callback and never touches a cursor.
 */
#include "lugares/capitulos.hpp"

#include <algorithm>

namespace morva {

int32_t ParrafoEnPosicion(Tabla& parrafos, int64_t posicion, int32_t numParrafos) {
    parrafos.SeleccionarIndice("Posicion");
    // Seeks the first paragraph that starts strictly past the byte; the one before it holds the
    // byte. Example: paragraphs 1 and 2 start at 0 and 50; posicion 49 finds row 2, so 1 is
    // returned; posicion 50 finds no row when there are only 2, so numParrafos, 2, is returned.
    if (!parrafos.Buscar(Tabla::Comparacion::MayorOIgual, posicion + 1)) return numParrafos;
    const int64_t siguiente = parrafos.Entero("IdParrafo");
    // A found row numbered numParrafos + 1 is accepted and gives numParrafos; one numbered 1 gives
    // 0, before the first paragraph.
    if (siguiente < 1 || siguiente > int64_t(numParrafos) + 1) return numParrafos;
    return int32_t(siguiente - 1);
}

RangoParrafos RangoAMostrar(const PeticionRango& peticion, int32_t numParrafos,
                            int64_t longitudTexto, const PosicionDeParrafo& posicionDe) {
    using Fallo = RangoParrafos::Fallo;
    RangoParrafos r;
    r.primero = peticion.parrafo;
    // A row numbered past the paragraphs the store counts (a damaged index) is no paragraph
    // of the text: a window from it would run past the last one.
    const bool contado = peticion.parrafo >= 1 && peticion.parrafo <= numParrafos;
    const std::optional<int64_t> inicio =
        contado ? posicionDe(peticion.parrafo) : std::optional<int64_t>();
    if (!inicio) {
        r.fallo = Fallo::FaltaParrafo;
        r.parrafo = peticion.parrafo;
        return r;
    }
    r.posicion = *inicio;
    auto dentro = [&](int64_t fin) {
        return r.posicion >= 0 && r.posicion < longitudTexto && fin >= r.posicion &&
               fin <= longitudTexto;
    };
    // Wide enough to step past the last paragraph whatever the store holds.
    int64_t j = peticion.parrafo;
    // finalTema is capped at numParrafos, so the walk never starts past the last paragraph.
    // Example: parrafo 10 and finalTema 14 start j at 14, and the first ++j reads paragraph 15's
    // start as the range's end.
    const int32_t finalTema = std::min(peticion.finalTema, numParrafos);
    if (finalTema > peticion.parrafo) j = finalTema;
    // A do-while, so fin is set at least once even when minimoBytes is 0.
    do {
        ++j;
        if (j > numParrafos) {
            r.fin = longitudTexto;
            break;
        }
        const std::optional<int64_t> siguiente = posicionDe(j);
        if (!siguiente) {
            r.fallo = Fallo::FaltaParrafo;
            r.parrafo = j;
            return r;
        }
        r.fin = *siguiente;
        // Every row on the way must lie inside the text, not only the last one.
        if (!dentro(r.fin)) break;
    } while (r.fin - r.posicion < peticion.minimoBytes);
    // Also reached through the break inside the loop, so a row outside the text stops the walk and
    // is reported against the paragraph asked for.
    if (!dentro(r.fin)) {
        r.fallo = Fallo::FueraDelTexto;
        r.parrafo = peticion.parrafo;
        return r;
    }
    // j is the paragraph whose start ended the range, or numParrafos + 1 at the text's end, so the
    // last one shown is the one before it.
    r.ultimo = int32_t(j - 1);
    return r;
}

namespace {

using Cmp = Tabla::Comparacion;

// Reads the cursor's current row, so callers call it only while the cursor is on a row.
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
    // The loop stops at the first row of another book, so it relies on the "IdLibro" index keeping
    // a book's chapters together.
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
    // Starts with MoverSiguiente to step over the heading row that Buscar landed on.
    for (parrafos_.MoverSiguiente();
         parrafos_.EnFila() && parrafos_.Entero("IdCapitulo") == idCapitulo;
         parrafos_.MoverSiguiente())
        lista.push_back(Entrada(parrafos_, "IdParrafo"));
    return lista;
}

std::optional<int32_t> IndiceCapitulos::ComienzoDeLibro(int64_t idLibro) {
    libros_.SeleccionarIndice("IdLibro");
    if (!libros_.Buscar(Cmp::Igual, idLibro)) return std::nullopt;
    return int32_t(libros_.Entero("IdParrafo"));
}

std::optional<int32_t> IndiceCapitulos::ComienzoDeCapitulo(int64_t idCapitulo) {
    capitulos_.SeleccionarIndice("IdCapitulo");
    std::optional<int32_t> parrafo;
    if (capitulos_.Buscar(Cmp::Igual, idCapitulo))
        parrafo = int32_t(capitulos_.Entero("IdParrafo"));
    // The chapters cursor goes back to "IdLibro" whether or not the chapter was found.
    capitulos_.SeleccionarIndice("IdLibro");
    return parrafo;
}

}  // namespace morva
