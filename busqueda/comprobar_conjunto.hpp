// The check an indexed text set passes before anyone opens or searches it; the viewer, the
// library, the parallel text and the command-line tools all make this one: a complete
// descriptor, a source text that is a readable regular file, a chapter store that fits it
// and holds at least one paragraph; then, when asked, the word index as a whole (the
// dictionary's order and each block's place in the postings file). A set left by an
// unfinished indexing run, or with a file of the wrong kind, is refused with the file at
// fault and a Spanish reason.
//
// Besides, a set whose source text was changed after it was indexed (IndiceDesfasado) no
// longer matches its positions: the library names it and leaves it out of its searches.
//
// Files of the set are taken with the extension in lower case, or else in any other letter
// case (sets copied from systems that ignore it). GUI-free; morva-buscar and the library
// call it.
#pragma once

#include <cstdint>
#include <string>

#include "busqueda/palabras.hpp"
#include "formats/almacen_capitulos.hpp"

namespace morva {

// base + extension as found on disk: the exact name, or else the first file of the folder
// whose name differs from it only in letter case; the exact name when neither exists.
std::string ArchivoDelConjunto(const std::string& base, const std::string& extension);

// Which of the word index's two files a message of IndicePalabras blames: the one it names
// first, the postings file when it is too short for the dictionary, the one that is not a
// regular file.
std::string ArchivoDelFalloIndice(const std::string& error, const std::string& in1,
                                  const std::string& in2);

// A source text changed this many seconds (or less) after its index still counts as indexed:
// the indexer writes the index files right after it reads the text.
inline constexpr int kToleranciaDesfaseSegundos = 2;
// The files whose times tell when the set was indexed.
inline constexpr const char* const kExtensionesIndice[] = {".mvi", ".in1", ".in2", ".cap"};

// True when base + ".txt" is newer than the oldest of the descriptor, the dictionary, the
// postings file and the chapter store by more than the tolerance. False when any is missing.
bool IndiceDesfasado(const std::string& base);

struct ConjuntoComprobado {
    std::string base;           // the descriptor's path without ".mvi"
    std::string titulo;         // line 1 of the descriptor, blanks trimmed (Windows-1252)
    bool modificable = false;   // line 2 allows modifying the text
    int64_t longitudTexto = 0;  // bytes of the source text
    int32_t numParrafos = 0;    // paragraphs of the chapter store
    std::string archivo;        // on failure: the file at fault
    std::string motivo;         // on failure: why (Spanish, UTF-8); it may name the file
    // The message as one text: the reason, after the file when the reason does not name it.
    std::string Mensaje() const;
};

// The descriptor and the files beside it. With a dictionary, its word index is opened and
// checked too and stays open on success, limited to the store's paragraphs; with almacen,
// the chapter store checked stays open there on success (its tables, ready to read). False
// with archivo and motivo set on the first fault; almacen is then left as it was.
bool ComprobarConjunto(const std::string& descriptor, ConjuntoComprobado& conjunto,
                       DiccionarioPalabras* diccionario = nullptr,
                       AlmacenCapitulos* almacen = nullptr);

}  // namespace morva
