// FormImprimir: the print window. It prints the selection (optionally followed by its
// citation), the chapter or the book of the caret, or the whole text on the printer, with
// the screen's line breaks, or writes the same text to a file (impresion.hpp has the print
// file and the layout). "Como se lee" prints the paragraphs of the selection, chapter, book
// or text as a reader reads them instead, at the paper's width, with the citation of the
// passage at the end (como_se_lee.hpp). "Vista previa" shows the pages before printing.
// Modal, made anew at each opening, so every opening starts at margins 25 and 20 mm, no
// file, no citation.
//
// The printer is the one chosen in "Configuración de la impresora" during this run of the
// program (ImpresoraElegida), else the system's default one. With neither, the reader is
// told so and may write the pages to a PDF file instead.
#pragma once

#include <QDialog>
#include <QPrinter>
#include <memory>

#include "viewer/salida/impresion.hpp"
#include "viewer/salida/plan_impresion.hpp"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace morva {

class RichTextBox;

class FormImprimir : public QDialog {
    Q_OBJECT

  public:
    // The printer chosen in the set-up dialog, kept for the prints that follow while the
    // program runs; null until the dialog is accepted once.
    static inline std::unique_ptr<QPrinter> ImpresoraElegida;

    // The window over the text view (load: options and margins from the view's selection).
    explicit FormImprimir(RichTextBox& vista, QWidget* parent = nullptr);
    ~FormImprimir() override;

    int MargenSuperior() const;
    int MargenIzquierdo() const;
    // The margins and the view's font, as both ways of printing take them.
    salida::OpcionesImpresion Opciones() const;

    void Configurar();   // Command1
    void Aceptar();      // Command3
    void Cancelar();     // Command4, Escape
    void VistaPrevia();  // Command5: the pages that "Aceptar" would print

    QLabel* Label5 = nullptr;  // title band
    QLabel* Label6 = nullptr;  // "Advertencia"
    QLabel* Label7 = nullptr;  // the warning text
    QPushButton* Command1 = nullptr;
    QFrame* Picture1 = nullptr;
    QRadioButton* Option1 = nullptr;  // "Imprimir todo el texto"
    QRadioButton* Option2 = nullptr;  // "Imprimir sólo la selección"
    QRadioButton* Option3 = nullptr;  // "Imprimir el capítulo"
    QRadioButton* Option4 = nullptr;  // "Imprimir el libro"
    QCheckBox* Check1 = nullptr;      // "Imprimir a Archivo"
    QCheckBox* Check2 = nullptr;      // "Poner cita"
    QCheckBox* Check3 = nullptr;      // "Como se lee"
    QLabel* Label8 = nullptr;         // "Margen superior (en mm.)"
    // The margins: a white box each, typed or moved with its arrows (and the arrow and
    // page keys), from 0 to 200 mm.
    QSpinBox* Label1 = nullptr;  // top margin
    QLabel* Label9 = nullptr;    // "Margen izquierdo (en mm.)"
    QSpinBox* Label2 = nullptr;  // left margin
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;  // "Vista previa"

  protected:
    void reject() override;

  private:
    // The builders of the window, in the order its controls are made (the focus order).
    void CrearTitulo();
    void CrearAdvertencia();
    void CrearOpciones();
    void CrearMargenes();
    void CrearBotones();
    void Disponer();
    void ConectarOrdenes();
    void Cargar();
    void Centrar(QWidget* parent);

    QSpinBox* CrearMargen(const char* nombre, int valor);
    // The printer to print on: the chosen one, the default one, or (with no printer) a
    // PDF file the reader names. Null when the reader gives up; propia then owns a printer
    // made here.
    QPrinter* ImpresoraParaImprimir(std::unique_ptr<QPrinter>& propia);
    // The options as they stand.
    EleccionImpresion Eleccion() const;
    // The plan carried out with the window's margins over its view.
    EjecucionImpresion Ejecucion();

    RichTextBox& vista_;
};

// "&Imprimir" and the button "Imprimir": the print window over the main window's view.
void ImprimirTexto(QWidget* padre);

}  // namespace morva
