// Two texts side by side: the place of a second text that stands where the first one is,
// found by reference (book, chapter and paragraph numbers, as "Ir a" reads them), so that
// "Juan 3:16" of one Bible sits beside "John 3:16" of another. GUI-free; the parallel view
// calls it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "busqueda/consulta.hpp"
#include "busqueda/contexto.hpp"
#include "formats/almacen_capitulos.hpp"
#include "lugares/buscador_referencias.hpp"

namespace morva {

// The book of the second text that stands for book i (0-based) of the first: the same
// book of the Bible's table when both titles name one, else the book at the same place in
// the text's order; -1 when the second text has no book there.
int LibroParalelo(const std::vector<LibroTexto>& origen, size_t i,
                  const std::vector<LibroTexto>& destino);

// The paragraph of the second text at the place of paragraph n of the first: the same
// chapter and paragraph numbers in the paired book; the chapter (or the book) when the
// paragraph (or the chapter) is missing there. 0 when nothing fits.
int32_t LugarParalelo(BuscadorReferencias& origen, int32_t n, BuscadorReferencias& destino);

// A second text open beside the first: its checked chapter store and the paragraphs read
// from its source text.
class TextoParalelo {
  public:
    // Checks and opens the set of a descriptor; false with a Spanish ErrorString.
    bool Abrir(const std::string& descriptor);
    bool Abierto() const { return buscador_ != nullptr; }
    const std::string& Titulo() const { return titulo_; }  // Windows-1252
    BuscadorReferencias& Buscador() { return *buscador_; }
    // Paragraphs desde..desde+cuantos-1 as the view shows them (markers blanked),
    // Windows-1252 bytes; empty when they cannot be read.
    std::string Parrafos(int32_t desde, int32_t cuantos);
    int32_t NumParrafos() const { return almacen_.numParrafos; }
    const std::string& ErrorString() const { return error_; }

    // The query on the second text's own word index (opened, and checked whole, at the
    // first search), as the library searches a text: a word the text lacks is found in no
    // paragraph (resultado.ausente names it), a phrase reads its candidate paragraphs from
    // the source text. False with a Spanish ErrorString when the index cannot be read.
    bool Buscar(const Consulta& consulta, ResultadoConsulta& resultado);

  private:
    DiccionarioPalabras diccionario_;
    ContextoAciertos fuente_;
    AlmacenCapitulos almacen_;
    std::unique_ptr<BuscadorReferencias> buscador_;
    std::string base_, titulo_, error_;
    int64_t longitud_ = 0;
};

}  // namespace morva
