// The books of the Bible as Spanish readers name them: each book's usual title, the other
// titles editions give it, and the usual abbreviations ("Gn", "1 Co", "Jn", "Ap" ...).
// One table, read wherever a book name is read: a reference typed by the reader, a
// citation found in a text, a book of one Bible set beside the same book of another.
//
// Names are compared by their key (ClaveNombre): lower case, accents folded, anything
// but letters and digits made a blank, notes "((...))" left out, and a leading book
// number written as a plain figure followed by a blank ("1Co", "1ª Co", "I Co" and
// "1 Co" are one key).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morva {

struct LibroBiblico {
    int orden = 0;                    // 1..73 in the order of Catholic editions
    std::string nombre;               // usual Spanish title, UTF-8 ("1 Corintios")
    std::vector<std::string> claves;  // keys of every title and abbreviation it answers to
};

// The key of a name or title (Windows-1252 bytes).
std::string ClaveNombre(std::string_view cp1252);

// The whole table, in order.
const std::vector<LibroBiblico>& LibrosBiblicos();

// The book a name written by a reader stands for (a title, another title of it or an
// abbreviation, Windows-1252); nullptr when it names none.
const LibroBiblico* LibroBiblicoDeNombre(std::string_view cp1252);

// The book a text's own book title stands for: the title as it is, or without a leading
// "San", "Evangelio según" and the like; nullptr for a title of no Bible book.
const LibroBiblico* LibroBiblicoDeTitulo(std::string_view cp1252);

}  // namespace morva
