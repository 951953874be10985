// Word search over the word index of an open text (dictionary ".in1" and postings
// ".in2", layout described in formats/diccionario.hpp), without loading either file:
// every lookup is a binary search on the dictionary records, every chosen word reads
// its own block of the postings file. GUI-free; the word window and morva-buscar call it.
//
// The dictionary is ordered by the comparison key (QuitarAcentos, then the stored
// forms); the lookup relies on that order and on each postings block being strictly
// ascending, and checks the latter before a block is merged into a result.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/diccionario.hpp"

namespace morva {

// The listing never shows more than this many words, and a combination holds at most
// this many chosen words.
inline constexpr int kMaxListado = 11;
inline constexpr int kMaxPalabrasBusqueda = 10;

enum class Operador { Ninguno, Y, O };

// One row of the listing: the record number (1-based), the record itself and the number
// of hits the word gives (its Contador less paragraph 0, which no window can show).
struct PalabraListada {
    int32_t entrada = 0;
    RegistroDiccionario registro;
    int32_t aciertos = 0;
};

class DiccionarioPalabras {
  public:
    // Works on files of its own, or on an index held elsewhere (the viewer keeps the two
    // files in its shared state, where closing the text closes them).
    DiccionarioPalabras() = default;
    explicit DiccionarioPalabras(IndicePalabras& indice) : indice_(&indice) {}
    DiccionarioPalabras(const DiccionarioPalabras&) = delete;
    DiccionarioPalabras& operator=(const DiccionarioPalabras&) = delete;

    // Opens rutaTexto + ".in1" and ".in2" for reading; false with a Spanish ErrorString
    // when a file is missing, the dictionary is not a whole number of records or has
    // more records than its postings file has room for.
    bool Abrir(const std::string& rutaTexto);
    // The same with the two files named one by one (as found on disk).
    bool Abrir(const std::string& rutaDiccionario, const std::string& rutaPostings);
    void Cerrar();
    bool Abierto() const { return indice_->Abierto(); }

    // NumEntradasDiccionario: the number of dictionary records.
    int32_t NumEntradas() const { return indice_->NumRegistros(); }

    // LocalizarPalabra: binary search on the folded key of the typed text (blanks trimmed,
    // lower-cased as the indexer lowers words, Windows-1252 bytes) against each record's folded
    // 16-byte word, blanks included; then the records from five before to five after the final
    // bracket are scanned for the first whose word begins exactly with the lowered text. Returns
    // that record number, or the bracket's upper end + 6 when none does. EntradaDiccionario() holds
    // the record on which the lookup stopped (the last one scanned when nothing matched). An empty
    // dictionary reads nothing and returns 7.
    int32_t LocalizarPalabra(std::string_view texto);
    const RegistroDiccionario& EntradaDiccionario() const { return entrada_; }

    // The words listed while the reader types: from the record found by LocalizarPalabra,
    // at most 11 records are examined and those whose folded word begins with the folded
    // typed text are listed, each with the count of its hits (one more read per word).
    // Nothing for an empty (or all-blank) text.
    std::vector<PalabraListada> Listar(std::string_view texto);

    // The word that a choice takes for the typed text: the first word listed, so that a
    // choice never takes a word the reader was not shown. False when nothing is listed.
    bool ElegirPalabra(std::string_view texto, PalabraListada& elegida);

    // The paragraphs of a word's block, ascending. Paragraph 0 (words written before the
    // first marker) is left out: no paragraph window can show it. False with a Spanish
    // ErrorString when the block lies outside the postings file or is not strictly
    // ascending; the list is then empty.
    bool LeerAciertos(const RegistroDiccionario& registro, std::vector<int32_t>& aciertos);

    // The number of hits a word gives: Contador, less one when the block begins with
    // paragraph 0 (LeerAciertos leaves it out). Contador when the block cannot be read.
    int32_t ContarAciertos(const RegistroDiccionario& registro);

    // The number of paragraphs of the text (from its chapter store): LeerAciertos then
    // also refuses a block with a paragraph past it. Negative (the default) for no limit.
    void LimitarParrafos(int32_t numParrafos) { numParrafos_ = numParrafos; }

    const std::string& ErrorString() const { return error_; }

  private:
    bool Leer(int32_t n, RegistroDiccionario& registro);

    IndicePalabras propio_;
    IndicePalabras* indice_ = &propio_;
    RegistroDiccionario entrada_{};
    int32_t numParrafos_ = -1;
    std::string error_;
};

// The 16-byte word field of a record as it stands, blanks included.
inline std::string_view CampoPalabra(const RegistroDiccionario& r) {
    return {r.Palabra.data(), r.Palabra.size()};
}

// Merges of two strictly ascending paragraph lists, each one linear pass.
// Interseccion ("Y"): the paragraphs in both; Union ("O"): the paragraphs in either,
// each once, ascending.
void Interseccion(std::span<const int32_t> a, std::span<const int32_t> b,
                  std::vector<int32_t>& resultado);
void Union(std::span<const int32_t> a, std::span<const int32_t> b, std::vector<int32_t>& resultado);

// Combines a chosen word's paragraphs into the result list: Ninguno replaces it,
// Y intersects, O unites.
void Combinar(std::vector<int32_t>& aciertos, std::span<const int32_t> nuevos, Operador operador);

}  // namespace morva
