// The descriptor RutaTexto + ".mvi": Windows-1252 text of exactly two lines, each ended
// by CR LF. Line 1 is the name of the text as typed in the indexer (untrimmed); line 2
// is "True" when the viewer may modify the source text (the viewer also accepts
// "Verdadero"; anything else makes the text read-only).
#pragma once

#include <string>
#include <string_view>

namespace morva {

struct Descriptor {
    std::string Titulo;  // line 1 as stored, Windows-1252
    std::string Linea2;  // line 2 as stored

    // Line 1 with blanks trimmed at both ends: the window title.
    std::string TituloTexto() const;
    bool TextoModificable() const { return Linea2 == "True" || Linea2 == "Verdadero"; }
};

// Why a name cannot be the title of a text, or empty when it can: a line end (or any
// other control character) would split line 1 and change line 2, and a name of blanks
// would leave the window without a title. Works on Windows-1252 and UTF-8 alike.
std::string MotivoTituloNoValido(std::string_view titulo);

// Creates (or empties) the descriptor file.
bool CrearDescriptorVacio(const std::string& ruta, std::string* error = nullptr);
// Writes the two lines, replacing the content: the title and linea2 ("True" for a text
// the viewer may modify). A title refused by MotivoTituloNoValido is not written.
bool EscribirDescriptor(const std::string& ruta, const std::string& titulo,
                        std::string* error = nullptr, const std::string& linea2 = "True");
// Fails (with a Spanish reason) when the file is missing, unreadable, empty, or has
// fewer than two lines.
bool LeerDescriptor(const std::string& ruta, Descriptor& descriptor, std::string* error = nullptr);

}  // namespace morva
