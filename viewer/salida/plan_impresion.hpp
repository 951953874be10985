// The print plan: what "Aceptar" of the print window does with its choices, settled before
// anything is done (PlanearImpresion), and carrying it out over a text view, on a printer
// (the preview's included) or into a file (EjecucionImpresion). impresion.hpp has the print
// file and the layout, como_se_lee.hpp the paragraphs as a reader reads them.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "viewer/salida/impresion.hpp"

class QPrinter;
class QWidget;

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

// The paragraphs of the range (selection, chapter, book, whole text) of the open text;
// false when there are none.
bool ParrafosDelAlcance(PlanImpresion::Alcance alcance, int32_t& primero, int32_t& ultimo);

// A plan carried out over the view, with the margins and font of opciones; a long print
// shows its progress over padre. Each way out after a fault has told the reader already.
class EjecucionImpresion {
  public:
    EjecucionImpresion(RichTextBox& vista, salida::OpcionesImpresion opciones, QWidget* padre);

    // The plan carried out on the printer (the preview's included); false after a message.
    bool ImprimirEn(QPrinter& impresora, const PlanImpresion& plan);
    // The plan carried out into the file the reader named; false after a message.
    bool EscribirEn(const QString& ruta, const PlanImpresion& plan);

  private:
    // Prints the lines of the produced file on the printer; false after a message.
    bool ImprimirArchivo(QPrinter& impresora, const QString& archivo, bool deVista, int inicio,
                         int longitud);
    // The source text of paragraphs primero to ultimo; false after a message.
    bool LeerParrafos(int32_t primero, int32_t ultimo, QString& texto);
    // The source text of the paragraphs of the plan's range and their citation (none when
    // not asked for); false, with a beep or a message, when there is nothing to print.
    bool LeerRango(const PlanImpresion& plan, QString& texto, std::optional<QString>& cita);

    RichTextBox& vista_;
    salida::OpcionesImpresion opciones_;
    QWidget* padre_;
};

}  // namespace morva
