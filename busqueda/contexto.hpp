// Where a hit stands and what it says: the book, chapter and title of a paragraph from
// the chapter store (".cap", tables "Libros", "Capitulos", "Parrafos") and a short
// excerpt of its text from the source text (".txt") around the first search word.
// GUI-free; the hit list and morva-buscar --contexto call it.
//
// The excerpt is one line: markers blanked, every run of blanks, tabs and line ends
// made one blank. It starts after the paragraph's marker line (the title is shown on
// its own) unless the paragraph has nothing else or the word stands only there. A
// search word in the text is a word as the indexer cuts it (the word characters of
// formats/letras.hpp) whose lower-case form, cut to 16 characters, is the dictionary
// word.
//
// Texts are Windows-1252 bytes, as the files hold them.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/almacen.hpp"

namespace morva {

// Around the first search word the excerpt keeps this many characters before it, and
// this many in all; a cut is made at a blank and shown by "…".
inline constexpr int kContextoAntes = 20;
inline constexpr int kContextoLargo = 160;

// A paragraph is read up to this many bytes: enough for any excerpt of a text made of
// paragraphs, and a bound for a damaged store whose positions run far apart.
inline constexpr int64_t kMaximoLeido = 1 << 20;

// An excerpt and the search words in it, each as (first byte, length) in texto.
struct Extracto {
    std::string texto;
    std::vector<std::pair<int, int>> palabras;
    bool operator==(const Extracto&) const = default;
};

// The excerpt of a paragraph (its bytes as the source text holds them, marker line
// included) around the first occurrence of any of the words (dictionary forms, lower
// case; trailing blanks are ignored). An entry may hold several words, separated by
// blanks (a phrase) or by "|" (the forms a word without accents searches): each counts. Without an
// occurrence, the paragraph's beginning.
Extracto ExtraerContexto(std::string_view parrafo, std::span<const std::string> palabras);

// Where the search words stand in a text (Windows-1252 bytes, as the view shows it): each
// (first byte, length) of a word as the indexer cuts it whose stored form is a search word,
// or of a run of such words that makes a phrase. An entry holds a word or a phrase (words
// separated by blanks), or several forms of it separated by "|", in either case; padding
// blanks are ignored. In text order, without overlaps; at a place where several entries start, the
// longest run is taken.
std::vector<std::pair<int, int>> LugaresDePalabras(std::string_view texto,
                                                   std::span<const std::string> palabras);

// One hit as a list shows it; the titles are trimmed, the paragraph title is empty for
// a heading (a book, chapter or chapter-list line) and the chapter title for a
// paragraph outside any chapter.
struct FilaAcierto {
    int32_t parrafo = 0;
    std::string libro;
    std::string capitulo;
    std::string titulo;
    Extracto extracto;
};

// The line of a hit for a script or the clipboard: book, chapter, paragraph title and
// excerpt separated by tabs (tabs inside a title become blanks), no line end.
std::string LineaAcierto(const FilaAcierto& fila);

class ContextoAciertos {
  public:
    ContextoAciertos();
    ~ContextoAciertos();
    ContextoAciertos(const ContextoAciertos&) = delete;
    ContextoAciertos& operator=(const ContextoAciertos&) = delete;

    // Opens the chapter store read-only and the source text. False, with a Spanish
    // ErrorString, when either cannot be read; nothing stays open then.
    bool Abrir(const std::string& rutaCapitulos, const std::string& rutaTexto);
    void Cerrar();
    bool Abierto() const { return base_ != nullptr; }

    // The words the excerpts are made around (dictionary forms; blanks trimmed here).
    void PonerPalabras(std::vector<std::string> palabras);
    const std::vector<std::string>& Palabras() const { return palabras_; }

    // The row of paragraph n. False, with ErrorString, when the store has no such
    // paragraph or the text cannot be read; fila then holds the number alone.
    bool Fila(int32_t n, FilaAcierto& fila);

    // The bytes of paragraph n as the source text holds them (marker line included, up to
    // kMaximoLeido bytes). False, with ErrorString, as Fila. The store's row of n is left
    bool LeerParrafo(int32_t n, std::string& bytes) { return LeerParrafo(n, bytes, nullptr); }

    const std::string& ErrorString() const { return error_; }

  private:
    struct Ubicacion {
        int64_t idLibro = 0, idCapitulo = 0;
        std::string titulo;
    };
    bool LeerParrafo(int32_t n, std::string& bytes, Ubicacion* ubicacion);
    const std::string& TituloLibro(int64_t id);
    const std::string& TituloCapitulo(int64_t id);

    std::unique_ptr<BaseDatos> base_;
    std::unique_ptr<Tabla> libros_, capitulos_, parrafos_;
    std::ifstream texto_;
    int64_t longitudTexto_ = 0;
    // The few book and chapter titles, read once each.
    std::unordered_map<int64_t, std::string> libro_, capitulo_;
    std::vector<std::string> palabras_;
    std::string error_;
};

}  // namespace morva
