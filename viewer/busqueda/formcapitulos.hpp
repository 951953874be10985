// FormCapitulos ("FormCapítulos"): the book and chapter browser. Three lists side by
// side, books, chapter entries of the chosen book and paragraphs of the chosen chapter,
// read from the chapter store through the three cursors the text was opened with
// (MVModulo::TablaLibros, TablaCapitulos, TablaParrafos). A click on a book or chapter
// opens the next list; a double click on a book or chapter, a click on a paragraph or
// Enter closes the window and shows the text from that place.
//
// The lists are divided by a splitter (the platform's own), which keeps each list at
// least 300 twips wide; the window cannot be made smaller than 5300 x 3000 twips. The
// tables are read by the chapter core (lugares/capitulos.hpp).
#pragma once

#include <optional>

#include "viewer/busqueda/comun.hpp"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSplitter;

namespace morva {

class FormCapitulos : public busqueda::DialogoBusqueda {
    Q_OBJECT

  public:
    explicit FormCapitulos(QWidget* parent = nullptr);

    // Activation: sets the cursors' indexes and fills the book list when the text is new
    // to the window. False (with a beep) when no chapter store is open.
    bool Activar();
    // Activation, then the window shown modally until a jump or "Cancelar".
    void Mostrar();

    void ClickLibro();
    void ClickCapitulo();
    void DobleClickLibro(QListWidgetItem* item);
    void DobleClickCapitulo(QListWidgetItem* item);
    void ClickParrafo(QListWidgetItem* item);
    void Intro();              // Enter
    void Cancelar() override;  // Command1, Escape

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QListWidget* List3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Command1 = nullptr;
    QSplitter* Divisor = nullptr;

  protected:
    bool TeclaIntro(QObject* control) override;

  private:
    // Hides the window and shows the text from the paragraph; a beep when there is none.
    void IrA(std::optional<int32_t> parrafo);
};

}  // namespace morva
