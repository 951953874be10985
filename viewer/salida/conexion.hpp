// The output commands plugged into the main window: the clipboard commands of the menu
// "&Editar   " and their four buttons (the items kept in step with the buttons), "&Modificar texto
// actual", "&Guardar" and its button, "G&uardar como ...", "&Imprimir" and its button; and the
// offers that keep a saved text's index in step (to save changes before they are given up, to index
// again a text that changed after its indexing).
#pragma once

namespace morva {

class MDIForm1;

void ConectarSalida(MDIForm1& principal);

}  // namespace morva
