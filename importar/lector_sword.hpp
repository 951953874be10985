// Reads an installed SWORD Bible module as plain text, through the library's own plain-text
// rendering, into a TextoBiblico.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "importar/texto_biblico.hpp"

namespace morva::importar {

enum class Testamento { Ambos, Antiguo, Nuevo };

struct ModuloLeido {
    bool correcto = false;
    bool desconocido = false;  // no installed module has that name
    std::string error;         // Spanish message when not correct
    std::string descripcion;   // the module's own description, e.g. "Reina Valera 1909"
    std::string idioma;        // the module's language code, e.g. "es"
    int versiculosVacios = 0;  // verses of the versification that the module leaves empty
    TextoBiblico texto;
};

// Called once per book before it is read, with the book's 1-based position, the number of
// books to read and its name (UTF-8).
using ProgresoLectura = std::function<void(int libro, int libros, const std::string& nombre)>;

// Book names come from the library's locale for the module's language (English names when
// it has none); chapters are titled "Capítulo N" for Spanish modules, "Chapter N" otherwise.
// Verses, chapters and books the module leaves empty are left out. Notes, cross references,
// headings, Strong's numbers and other word annotations are not part of the text. Words
// the translators added are parted by a blank from the words the module writes them
// against (SepararAnadidas).
ModuloLeido LeerModulo(const std::string& nombre, Testamento testamento,
                       const ProgresoLectura& progreso = {});

// Names of the installed Bible modules.
std::vector<std::string> ModulosBiblicos();

// The chapter title for a module of language `idioma`.
std::string TituloCapitulo(const std::string& idioma, int numero);

}  // namespace morva::importar
