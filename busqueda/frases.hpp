// Exact phrases: a search term written between double quotes ("de tal manera amó") finds
// the paragraphs that hold its words one after another, in that order. The paragraph lists
// of the words are intersected first, then each candidate paragraph is read from the
// source text and its words compared in turn. GUI-free; the word window, morva-buscar and
// any other search over an indexed text call it.
//
// The words of a paragraph are taken as the indexer takes them (formats/letras.hpp): the
// word characters lowered, each word cut to 16 characters, anything else a separator, so
// that punctuation and line ends between the words of a phrase do not matter; a "#"
// drops the word it ends, and the marker letter begins the first word of a marker line,
// as in the index. A phrase never spans two paragraphs.
//
// Each word of the phrase is taken whole, as DiccionarioPalabras::FormasExactas takes it:
// itself when the text holds it as written, else every word that folds to it ("amo"
// stands for "amó" when the text has no "amo").
//
// Texts are Windows-1252 bytes, as the files hold them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "busqueda/palabras.hpp"

namespace morva {

// True when the term (blanks trimmed) begins with a double quote.
bool EsFrase(std::string_view termino);
// The text of a phrase term without its quotes (the closing one may be missing).
std::string_view TextoDeFrase(std::string_view termino);

// The words of a text as the indexer records them, in order (see above). A word still
// being read when the text ends is left out, as the indexer leaves out the last word of a
// file or the word that a following marker cuts.
std::vector<std::string> PalabrasDelTexto(std::string_view texto);

// Where the words of a query stand in a text, to mark them: (first byte, length) of each
// word of the text (taken as the indexer takes them, the last one too) that is one of the
// chosen words (ResultadoConsulta::elegidas: a word, several forms joined by "|", or a
// phrase, its words joined by blanks, marked only where they stand one after another), in
// the text's order.
std::vector<std::pair<size_t, size_t>> PalabrasMarcadas(std::string_view texto,
                                                        const std::vector<std::string>& elegidas);

// A phrase ready to search: for each of its words, the dictionary forms it stands for.
struct Frase {
    std::vector<std::string> escritas;                // the words as written (lowered)
    std::vector<std::vector<PalabraListada>> formas;  // per word, its forms (never empty)
    // The phrase as the text writes it, first form of each word, joined by blanks.
    std::string Texto() const;
};

// Takes the words of the phrase and their forms. False when the phrase has no word or a
// word is in the text in no form; falta then holds that word (lowered).
bool PrepararFrase(DiccionarioPalabras& diccionario, std::string_view texto, Frase& frase,
                   std::string& falta);

// True when the words of the paragraph (its bytes) hold the words of the phrase one after
// another, each being one of its forms.
bool ContieneFrase(std::string_view parrafo, const Frase& frase);

// Reads the bytes of paragraph n from the source text; false with a Spanish message.
using LectorParrafo = std::function<bool(int32_t n, std::string& bytes, std::string& error)>;

// The paragraphs that hold the phrase, ascending. False with a Spanish error when a
// postings block or a paragraph cannot be read.
bool BuscarFrase(DiccionarioPalabras& diccionario, const Frase& frase, const LectorParrafo& leer,
                 std::vector<int32_t>& aciertos, std::string& error);

}  // namespace morva
