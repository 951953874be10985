// The clipboard commands of the menu "&Editar   " and their toolbar buttons, on the text
// view of the main window in force (MVModulo::Marco) and the clipboard in force
// (plataforma::portapapeles()):
//
//   Copiar               "&Copiar", button "Copiar"
//   Copiar(true)         "C&opiar con cita", button "CopiarCita"
//   Cortar               "Cor&tar", button "Cortar"
//   Pegar                "&Pegar", button "Pegar"
//   VaciarPortapapeles   "&Vaciar Portapapeles"
//   SeleccionarTodo      "&Seleccionar todo"
//
// "&Añadir a lo copiado" is a check mark that Copiar reads. The enabled state of the
// four buttons is the master of the commands' availability: Copiar and Cortar enable
// "Pegar" as they fill the clipboard, VaciarPortapapeles disables it.
//
// The clipboard holds the text with CR LF line ends, as the view does (the system's
// clipboard hands other programs the desktop's own line ends, portapapeles.hpp).
#pragma once

namespace morva::salida {

// Copies the selection (reflowed for the two testament texts), followed by one blank and
// the citation of its first paragraph when conCita; in append mode after what the
// clipboard held and two line ends. No selection: the clipboard ends empty. Afterwards
// the view shows the start of what it holds, nothing selected.
void Copiar(bool conCita = false);
// Moves the selection to the clipboard (editable view only).
void Cortar();
// Replaces the selection by the clipboard's text (editable view only). Its line ends
// become CR LF and characters the text's code page cannot hold become '?'.
void Pegar();
void VaciarPortapapeles();
// Selects everything the view holds: the paragraph window while reading, the whole text
// while it is being modified.
void SeleccionarTodo();

}  // namespace morva::salida
