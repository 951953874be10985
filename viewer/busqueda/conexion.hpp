// The search windows of an open text, plugged into the main window: the word search
// (or, while the view is editable, find in text), the book and chapter browser and the
// topic browser. They are created hidden when a text opens (the topic browser only for a
// text with a topic file) and discarded when it closes.
#pragma once

#include <QPointer>

namespace morva {

class MDIForm1;
class FormPalabras;
class FormCapitulos;
class FormTemas;
class FormBuscar;
class PanelAciertos;
class PanelDistribucion;

// The windows of the text now open (null when none).
struct VentanasBusqueda {
    static inline QPointer<FormPalabras> Palabras;
    static inline QPointer<FormCapitulos> Capitulos;
    static inline QPointer<FormTemas> Temas;
    static inline QPointer<FormBuscar> Buscar;
    // The hit list beside the text: made once with the main window, emptied with the text.
    static inline QPointer<PanelAciertos> Aciertos;
    // The chart of the hits per book, below the list: made once, hidden until asked for.
    static inline QPointer<PanelDistribucion> Distribucion;
};

// Plugs the commands "mnuBuscarPalabrasElemento", "mnuBuscarCapítulosElemento" and
// "mnuBuscarTemasElemento" (and so their toolbar buttons) and the loading and discarding
// of the windows into the main window, and docks the hit list beside the text with its
// command "mnuListaAciertosElemento" (a check mark: on, a search shows the list), and
// "mnuBuscarEnTextoElemento" (find in the text), adds the "Ir a" box to the toolbar with its
// command "mnuIrAElemento", and the history "Atrás" / "Adelante", and the chart of the hits
// per book with its command "mnuDistribucionElemento" (a check mark: on, the chart follows
// every word search).
void ConectarBusqueda(MDIForm1& principal);

// "Buscar en el texto" (Ctrl+F): the find window on the view, in reading and in modifying
// mode alike.
void BuscarEnElTexto(MDIForm1& principal);

// The command "Por palabras o combinaciones": find in text while the view is editable,
// else the word search.
void BuscarPalabras(MDIForm1& principal);

}  // namespace morva
