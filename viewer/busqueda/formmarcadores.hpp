// The menu "Marcadores": "Añadir marcador ..." keeps the place being read (the paragraph of
// the caret when it is in sight, else the one at the top of the view) with an optional
// note; "Lista de marcadores ..." shows the text's bookmarks in FormMarcadores, where the
// reader goes to one (a jump, which "Atrás" undoes) or deletes it. The bookmarks are kept
// per text (marcadores.hpp). The menu is on while a text is open.
#pragma once

#include <QDialog>
#include <vector>

#include "lugares/marcadores.hpp"

class QListWidget;
class QPushButton;

namespace morva {

class MDIForm1;

// Plugs "mnuAnadirMarcadorElemento" and "mnuListaMarcadoresElemento" into the main window.
void InstalarMarcadores(MDIForm1& principal);

// Adds the place being read to the open text's bookmarks, asking for the note (a
// cancelled question adds nothing). The same place again only takes the new note. False
// when nothing was added.
bool AnadirMarcador();
// Goes to a bookmark of the open text: the paragraph window from its place, as "Ir a"
// does. False, with a message naming what is missing, when the text no longer holds it.
bool IrAMarcador(const Marcador& marcador);

// The list of the open text's bookmarks: "Ir" (or Enter, or a double click) goes to the
// chosen one and closes the window, "Borrar" deletes it, "Cerrar" (or Escape) closes.
class FormMarcadores : public QDialog {
    Q_OBJECT

  public:
    explicit FormMarcadores(QWidget* parent = nullptr);

    void Ir();
    void Borrar();

    QListWidget* ListaMarcadores = nullptr;
    QPushButton* CommandIr = nullptr;
    QPushButton* CommandBorrar = nullptr;
    QPushButton* CommandCerrar = nullptr;

  private:
    void Llenar(int fila);
    std::vector<Marcador> marcadores_;
};

}  // namespace morva
