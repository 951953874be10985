// The text's own rules, in one place: the marker lines of a source text, the limit of
// the 2-byte signed counters and trimming of stored titles.
//
// A marker is '#' followed by one of the letters L (book), C (chapter), T (chapter-list
// title) or P (paragraph); every marker starts a paragraph. The viewer shows a marker
// as two blanks, so a character of the view is still one byte of the text.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/color.hpp"

namespace morva::reglas {

inline constexpr char kAlmohadilla = '#';
inline constexpr char kMarcaLibro = 'L';
inline constexpr char kMarcaCapitulo = 'C';
inline constexpr char kMarcaTitulo = 'T';
inline constexpr char kMarcaParrafo = 'P';

// True for the letter that follows '#' in a marker. Works for char, char16_t and QChar
// values alike (anything comparable with a char).
template <typename C>
constexpr bool EsLetraMarca(C c) {
    return c == kMarcaLibro || c == kMarcaCapitulo || c == kMarcaTitulo || c == kMarcaParrafo;
}

// True when position i of text starts a marker ('#' and a marker letter).
// The index is of the text's own size type (size_t for strings, qsizetype for QString).
template <typename Texto, typename Indice>
constexpr bool EsMarcaEn(const Texto& texto, Indice i) {
    return i + 1 < Indice(texto.size()) && texto[i] == kAlmohadilla && EsLetraMarca(texto[i + 1]);
}

// Replaces every marker of the text by two blanks, in place; positions do not move.
template <typename Texto>
void BlanquearMarcas(Texto& texto) {
    using Indice = decltype(texto.size());
    for (Indice i = 0; i + 1 < texto.size(); ++i) {
        if (!EsMarcaEn(texto, i)) continue;
        texto[Indice(i)] = ' ';
        texto[Indice(i + 1)] = ' ';
        ++i;
    }
}

// A topic line, which files a "#P" paragraph under subjects, begins with this character;
// it also separates the line's entries.
inline constexpr char kBarraTemas = '\\';

// Counts of books, chapters, paragraphs, subjects and references are 2-byte signed:
// a text holds at most this many of each.
inline constexpr int kMaximoContador = 32767;

// Blanks (only blanks, as titles are stored) trimmed at both ends.
constexpr std::string_view RecortarBlancos(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.substr(a, b - a);
}

// The colours live in base/color.hpp; the settings code (viewer/ventana/ajustes.*) still spells
// these three through reglas until it names them from there.
using ::morva::kColorBlanco;
using ::morva::kColorMaximo;
using ::morva::kColorNegro;

}  // namespace morva::reglas
