// FormBuscar: find in the text view. Each "Buscar Siguiente" finds the next occurrence of
// the string one character after the caret and selects it, so repeated requests walk
// every occurrence, overlapping ones included. While reading (the view holds a window of
// paragraphs) the search goes on past the window's end in the source text: the paragraph
// of the next occurrence is shown, as a jump, with the occurrence selected. The window is not
// modal, closes itself when it loses the activation, and is created anew at each
// opening; the string and the two options survive in its static values.
#pragma once

#include <QString>
#include <cstdint>

#include "viewer/busqueda/comun.hpp"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morva {

class RichTextBox;

class FormBuscar : public busqueda::DialogoBusqueda {
    Q_OBJECT

  public:
    // Values kept for the whole run of the program.
    static inline QString TextoBuscado;
    static inline int32_t inicio = 0;
    static inline int16_t opcion1 = 0;  // whole word
    static inline int16_t opcion2 = 0;  // match case

    // A window on the view; it deletes itself when closed.
    explicit FormBuscar(RichTextBox& vista, QWidget* parent = nullptr);

    void BuscarSiguiente();    // Command1, Enter in Text1
    void Cancelar() override;  // Command2, Escape

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool TeclaIntro(QObject* control) override;
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

  private:
    // The occurrence past the paragraph window, from character desde of the view on: shown
    // and selected; its position in the view, or -1 when the text holds no more.
    int32_t SeguirEnElTexto(int desde, bool palabraCompleta, bool coincidirMayusculas);

    RichTextBox& vista_;
    bool mostrandoMensaje_ = false;
};

}  // namespace morva
