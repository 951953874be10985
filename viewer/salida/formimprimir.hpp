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
#include <cstdint>
#include <memory>
#include <optional>

#include "viewer/salida/impresion.hpp"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace morva {

class RichTextBox;

// What "Aceptar" does with the window's choices, settled before anything is done: which
// text, by paragraphs or as the view holds it, with which citation, to the printer or to
// a file.
struct PlanImpresion {
    // The paragraphs the options name: the whole text, those the selection touches, the
    // chapter or the book of the caret.
    enum class Alcance { Todo, Seleccion, Capitulo, Libro };
    enum class Contenido {
        Nada,         // the selection asked for and none made: nothing is produced
        ComoSeLee,    // the paragraphs of the range as a reader reads them (como_se_lee.hpp)
        Parrafos,     // the paragraphs' source text, as the whole text is printed
        Seleccion,    // the characters selected, with the view's lines
        TextoFuente,  // the whole source text, read where it is (reading)
        TextoVista,   // the whole text of the editable view
    };
    enum class Cita {
        Ninguna,
        DeSeleccion,  // the selection's, as copying cites it
        DeParrafos,   // the range's paragraphs'
    };

    Contenido contenido = Contenido::Nada;
    Alcance alcance = Alcance::Todo;
    Cita cita = Cita::Ninguna;
    bool aArchivo = false;  // to a file the reader names; else to the printer

    bool operator==(const PlanImpresion&) const = default;
};

// The window's choices, and the view they apply to.
struct EleccionImpresion {
    PlanImpresion::Alcance alcance = PlanImpresion::Alcance::Todo;
    bool aArchivo = false;   // "Imprimir a Archivo"
    bool conCita = false;    // "Poner cita"
    bool comoSeLee = false;  // "Como se lee"
    bool haySeleccion = false;
    bool vistaEditable = false;  // the whole text being modified
};

PlanImpresion PlanearImpresion(const EleccionImpresion& eleccion);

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
    QSpinBox* CrearMargen(const char* nombre, int valor);
    // The printer to print on: the chosen one, the default one, or (with no printer) a
    // PDF file the reader names. Null when the reader gives up; propia then owns a printer
    // made here.
    QPrinter* ImpresoraParaImprimir(std::unique_ptr<QPrinter>& propia);
    // Prints the lines of the produced file on the printer; false after a message.
    bool ImprimirArchivo(QPrinter& impresora, const QString& archivo, bool deVista, int inicio,
                         int longitud);
    // The options as they stand.
    EleccionImpresion Eleccion() const;
    // The paragraphs of the range (selection, chapter, book, whole text); false when there
    // are none.
    bool Parrafos(PlanImpresion::Alcance alcance, int32_t& primero, int32_t& ultimo);
    // The citation the plan asks for, or none.
    std::optional<QString> Cita(PlanImpresion::Cita cita, int32_t primero, int32_t ultimo);
    // The plan carried out on the printer (the preview's included); false after a message.
    bool ImprimirEn(QPrinter& impresora, const PlanImpresion& plan);
    // The plan carried out into the file the reader named; false after a message.
    bool EscribirEn(const QString& ruta, const PlanImpresion& plan);
    // The source text of paragraphs primero to ultimo; false after a message.
    bool LeerParrafos(int32_t primero, int32_t ultimo, QString& texto);
    // The source text of the paragraphs of the plan's range and their citation (none when
    // not asked for); false, with a beep or a message, when there is nothing to print.
    bool LeerRango(const PlanImpresion& plan, QString& texto, std::optional<QString>& cita);

    RichTextBox& vista_;
};

// "&Imprimir" and the button "Imprimir": the print window over the main window's view.
void ImprimirTexto(QWidget* padre);

}  // namespace morva
