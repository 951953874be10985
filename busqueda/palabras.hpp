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
#include <utility>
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

    // The words listed while the reader types: the dictionary words whose folded form
    // (accents and case ignored) begins with the folded typed text, in dictionary order, at
    // most 11, each with the count of its hits (one more read per word). "corazon" lists
    // "corazón", "corazones"...; "jehova" lists "jehová". Nothing for an empty (or all-blank)
    // text or one longer than a word can be. The folded forms are kept in memory from Abrir.
    std::vector<PalabraListada> Listar(std::string_view texto);

    // The words a typed text searches:
    //   1. the word itself when the dictionary holds it as typed (lowered): "esta" is not
    //      "está", Spanish accents tell words apart;
    //   2. otherwise every word that folds to it: "corazon" searches "corazón", "jehova"
    //      "jehová";
    //   3. otherwise one word: the first listed that begins with the typed text exactly
    //      (accents included), else the first listed.
    // Empty when nothing is listed. The first form is left in EntradaDiccionario().
    std::vector<PalabraListada> ElegirFormas(std::string_view texto);
    // Rules 1 and 2 only (a whole word, as the words of a phrase are taken): empty when
    // the word is in the text in no form.
    std::vector<PalabraListada> FormasExactas(std::string_view palabra);
    // The first of ElegirFormas, for callers that take one word. False when it is empty.
    bool ElegirPalabra(std::string_view texto, PalabraListada& elegida);

    // The hits of a choice of forms: the union of their paragraphs (LeerAciertos of each).
    bool LeerAciertos(std::span<const PalabraListada> formas, std::vector<int32_t>& aciertos);

    // The paragraphs of a word's block, ascending. Paragraph 0 (words written before the
    // first marker) is left out: no paragraph window can show it. False with a Spanish
    // ErrorString when the block lies outside the postings file or is not strictly
    // ascending; the list is then empty.
    bool LeerAciertos(const RegistroDiccionario& registro, std::vector<int32_t>& aciertos);
    // The same hits, seen where they lie in a mapped index (no copy), else read into copia
    // and seen there. The same checks and errors; the view lasts as long as the index
    // stays open (or copia unchanged).
    bool VerAciertos(const RegistroDiccionario& registro, std::span<const int32_t>& aciertos,
                     std::vector<int32_t>& copia);

    // The number of hits a word gives: Contador, less one when the block begins with
    // paragraph 0 (LeerAciertos leaves it out). Contador when the block cannot be read.
    int32_t ContarAciertos(const RegistroDiccionario& registro);

    // The number of paragraphs of the text (from its chapter store): LeerAciertos then
    // also refuses a block with a paragraph past it. Negative (the default) for no limit.
    void LimitarParrafos(int32_t numParrafos) { numParrafos_ = numParrafos; }

    const std::string& ErrorString() const { return error_; }

  private:
    bool Leer(int32_t n, RegistroDiccionario& registro);
    // The checks of a block read (strictly ascending from 0 up, no paragraph past the
    // text's); false with ErrorString.
    bool BloqueValido(const RegistroDiccionario& registro, std::span<const int32_t> bloque);
    // Reads the dictionary into registros_ and plegadas_ unless they hold it already (an
    // index opened by its owner is read on its first use here). A mapped index
    // (IndicePalabras::Mapear) is not read: its records are taken from the mapping as the
    // look-ups reach them.
    bool CargarTabla();
    // Record k (0-based) of the table, and its word as compared (CompararClave folds it):
    // folded from the table, or as stored in the mapping.
    size_t TamanoTabla() const;
    RegistroDiccionario RegistroTabla(size_t k) const;
    std::string_view ClaveTabla(size_t k) const;
    // The first record (0-based) whose folded word is not below q (hasta: above q).
    size_t PrimeraPlegada(std::string_view q, bool hasta) const;
    // The records (0-based) whose folded word equals q.
    std::pair<size_t, size_t> IgualesPlegadas(const std::string& q) const;

    // The whole dictionary and each word folded (QuitarAcentos of the trimmed word), read
    // once when the index is opened unless it is mapped; the folded words are ascending
    // (dictionary order).
    std::vector<RegistroDiccionario> registros_;
    std::vector<std::string> plegadas_;

    IndicePalabras propio_;
    IndicePalabras* indice_ = &propio_;
    RegistroDiccionario entrada_{};
    std::vector<int32_t> primeros_;  // ContarAciertos' reading, kept between calls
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
