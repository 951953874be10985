// "Ir a": the box of the toolbar where the reader types a reference ("Jn 3:16", "Sal 23",
// "Primavera 2:5") and goes there, with the book names completed as he types. The menu
// item "Buscar > Ir a ..." (Ctrl+L) puts the focus in the box. The finding is the
// reference core's (buscador_referencias.hpp); a reference the text does not hold gets its
// message and the view stays where it was.
#pragma once

#include <QString>

class QLineEdit;

namespace morva {

class MDIForm1;

// Adds the box to the main window's toolbar and plugs in "mnuIrAElemento". The box is
// enabled while a text is open.
void InstalarIrA(MDIForm1& principal);

// Goes to the place a reference names in the open text: the paragraph window from its
// first paragraph, in the mode of the chapter browser (the next and previous commands step
// a paragraph). False, with the message shown and nothing changed, when the text does not
// hold it or no text is open.
bool IrAReferencia(const QString& referencia);

class BuscadorReferencias;
// The reference finder of the open text (made at its first use, over its chapter store);
// null when no text is open.
BuscadorReferencias* BuscadorDelTexto();

// The box, while the main window lives (tests).
QLineEdit* CajaIrA();

}  // namespace morva
