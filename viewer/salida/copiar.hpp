// What the clipboard commands put on the clipboard, as plain texts: the passage copied,
// with or without its citation, added to what the clipboard held in append mode, and the
// reflow of the two testament texts. The windows read the selection and the clipboard,
// call these, and write the result.
#pragma once

#include <QString>
#include <optional>

namespace morva::salida {

// True for the texts whose copied passages are reflowed: titles beginning with
// "Nuevo Testamento" or "Antiguo Testamento".
bool TextoDeTestamento(const QString& tituloTexto);

// The reflow: every carriage return and line feed removed (nothing in their place), then
// each run of blanks made one blank. Tabs are not blanks; a leading blank stays.
QString Refluir(const QString& seleccion);

struct PeticionCopia {
    QString seleccion;     // the selected text ("" when nothing is selected)
    QString tituloTexto;   // TituloTexto of the open text
    bool anadir = false;   // append mode ("&Añadir a lo copiado")
    QString portapapeles;  // the clipboard's text before the copy (read in append mode)
    // The citation for "C&opiar con cita"; nullopt for a plain copy.
    std::optional<QString> cita;
};

// The text Copy and Copy with citation write to the clipboard after clearing it; nullopt
// when nothing is written (no selection: the clipboard ends empty whatever the mode).
// In append mode the passage follows the clipboard's text and two line ends; with a
// citation, the passage is followed by one blank and the citation.
std::optional<QString> TextoCopiado(const PeticionCopia& peticion);

}  // namespace morva::salida
