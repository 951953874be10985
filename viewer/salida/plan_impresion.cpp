/*
 * Turns the reader's print choices into a plan, then carries that plan out either on a printer or
 * into a file. PlanearImpresion fixes what is printed (contenido) and which citation goes with it,
 * from the scope and the view's state. EjecucionImpresion then reads the matching text: paragraphs
 * of the source text through MVModulo, the view's selection, the editable view's whole text, or
 * the source file itself. On a printer, most contents are written to a temporary print file that
 * is printed line by line with a progress window and then deleted. EscribirEn produces the same
 * contents as bytes at a chosen path, or copies the source file.
 */
#include "viewer/salida/plan_impresion.hpp"

#include <QFileInfo>
#include <QPrinter>
#include <optional>
#include <utility>

#include "cita/cita.hpp"
#include "cita/cita_biblica.hpp"
#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "platform/progreso.hpp"
#include "viewer/salida/cita_visor.hpp"
#include "viewer/salida/como_se_lee.hpp"
#include "viewer/salida/guardar.hpp"
#include "viewer/salida/impresion.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/parrafos_internos.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva {
namespace {

namespace MV = MVModulo;
using plataforma::Icono;

// The failure's own wording from salida::MensajeFallo follows the path on a second line.
QString MensajeEscritura(const QString& ruta, const salida::ResultadoEscritura& r) {
    return QStringLiteral("No se puede escribir el archivo de impresión ") + ruta + u'.' +
           MV::FinLinea + salida::MensajeFallo(r.fallo);
}

QString MensajeLectura(const QString& ruta) {
    return QStringLiteral("No se puede leer el archivo ") + ruta +
           QStringLiteral(" para imprimirlo.");
}

void Fallo(const QString& mensaje) { plataforma::MsgBox(mensaje, Icono::Error); }

// A long print shows how far it has gone and can be stopped.
class Avance {
  public:
    // The progress window is window-modal over padre, so the reader can stop the print from it.
    explicit Avance(QWidget* padre)
        : ventana_(padre, {QStringLiteral("ProgresoImpresion"),
                           QStringLiteral("Imprimiendo el texto..."), Qt::WindowModal, 1000}) {}
    // The returned callable holds this, so the Avance must outlive the print call it is handed to;
    // each caller keeps it as a local for that call.
    salida::Progreso Funcion() {
        return [this](int64_t hecho, int64_t total) { return ventana_.Avanzar(hecho, total); };
    }

  private:
    plataforma::VentanaProgreso ventana_;
};

// The citation the plan asks for, or none.
std::optional<QString> Cita(PlanImpresion::Cita cita, int32_t primero, int32_t ultimo) {
    switch (cita) {
        case PlanImpresion::Cita::Ninguna:
            break;
        case PlanImpresion::Cita::DeSeleccion:
            return MV::ConstruirCita();
        case PlanImpresion::Cita::DeParrafos:
            return MV::CitaDeParrafos(primero, ultimo);
    }
    return std::nullopt;
}

}  // namespace

// A selection scope without a selection returns before any content is chosen, leaving the plan's
// defaults. "Cómo se lee" wins over every scope. Chapter and book print whole paragraphs, and the
// whole text is the view's text when editable, otherwise the file on disk. For example, Seleccion
// with comoSeLee and conCita gives ComoSeLee content cited by its paragraphs, not by the
// selection.
PlanImpresion PlanearImpresion(const EleccionImpresion& e) {
    using Alcance = PlanImpresion::Alcance;
    using Contenido = PlanImpresion::Contenido;
    PlanImpresion plan;
    plan.alcance = e.alcance;
    plan.aArchivo = e.aArchivo;
    // Without a selection nothing is produced and nothing is printed.
    if (e.alcance == Alcance::Seleccion && !e.haySeleccion) return plan;
    if (e.comoSeLee)
        plan.contenido = Contenido::ComoSeLee;
    else if (e.alcance == Alcance::Capitulo || e.alcance == Alcance::Libro)
        plan.contenido = Contenido::Parrafos;
    else if (e.alcance == Alcance::Seleccion)
        plan.contenido = Contenido::Seleccion;
    else
        plan.contenido = e.vistaEditable ? Contenido::TextoVista : Contenido::TextoFuente;
    // The whole text is printed without a citation; the selection as it stands is cited as
    // copying cites it, any other range by its paragraphs.
    if (e.conCita && e.alcance != Alcance::Todo)
        plan.cita = e.alcance == Alcance::Seleccion && !e.comoSeLee
                        ? PlanImpresion::Cita::DeSeleccion
                        : PlanImpresion::Cita::DeParrafos;
    return plan;
}

// Each scope needs an open text and all three tables. Chapter and book widen from the first
// paragraph of the selection only, so a selection across two chapters prints the first one.
bool ParrafosDelAlcance(PlanImpresion::Alcance alcance, int32_t& primero, int32_t& ultimo) {
    using Alcance = PlanImpresion::Alcance;
    if (!MV::TextoAbierto() || !MV::TablaLibros || !MV::TablaCapitulos || !MV::TablaParrafos)
        return false;
    if (alcance == Alcance::Todo) {
        primero = 1;
        ultimo = MV::NumParrafos;
        // An open text with no paragraphs has nothing to print.
        return ultimo >= 1;
    }
    if (!MV::ParrafosDeSeleccion(primero, ultimo)) return false;
    if (alcance == Alcance::Seleccion) return true;
    salida::Rango rango;
    const bool hallado =
        alcance == Alcance::Capitulo
            ? salida::RangoDeCapitulo(*MV::TablaCapitulos, *MV::TablaParrafos, primero, rango)
            : salida::RangoDeLibro(*MV::TablaLibros, *MV::TablaParrafos, primero, MV::NumParrafos,
                                   rango);
    if (!hallado) return false;
    primero = rango.primero;
    ultimo = rango.ultimo;
    return true;
}

EjecucionImpresion::EjecucionImpresion(RichTextBox& vista, salida::OpcionesImpresion opciones,
                                       QWidget* padre)
    : vista_(vista), opciones_(std::move(opciones)), padre_(padre) {}

// With deVista, the file's lines are laid out as the view breaks them from inicio, through the
// view's own line numbering. A null line source means the file could not be read. Only a failed
// print is reported and returns false; any other state of the print counts as done.
bool EjecucionImpresion::ImprimirArchivo(QPrinter& impresora, const QString& archivo, bool deVista,
                                         int inicio, int longitud) {
    const salida::FormaVista forma = salida::FormaDeDocumento(*vista_.document());
    std::unique_ptr<salida::FuenteLineas> lineas =
        deVista ? salida::LineasDeArchivoDeVista(
                      archivo, inicio, longitud,
                      [this](int p) { return vista_.GetLineFromChar(p); }, forma)
                : salida::LineasDeArchivo(archivo, forma);
    if (!lineas) {
        Fallo(MensajeLectura(archivo));
        return false;
    }
    Avance avance(padre_);
    const salida::ResultadoImpresion r =
        salida::Imprimir(impresora, *lineas, opciones_, avance.Funcion());
    if (r.estado == salida::EstadoImpresion::Fallida) {
        Fallo(r.error);
        return false;
    }
    return true;
}

bool EjecucionImpresion::LeerParrafos(int32_t primero, int32_t ultimo, QString& texto) {
    // hasta starts at the text's length, which is kept when ultimo is the last paragraph.
    int64_t desde = 0, hasta = MV::LongitudTexto;
    if (!MV::PosicionDe(primero, desde)) {
        Fallo(MensajeLectura(MV::RutaArchivo(QStringLiteral(".txt"))));
        return false;
    }
    // The block ends where the next paragraph starts: paragraphs 3 to 5 of 10 read from the start
    // of 3 up to the start of 6.
    if (ultimo < MV::NumParrafos && !MV::PosicionDe(ultimo + 1, hasta)) {
        Fallo(MensajeLectura(MV::RutaArchivo(QStringLiteral(".txt"))));
        return false;
    }
    // A next paragraph placed before the first gives an empty block, not a negative length.
    if (hasta < desde) hasta = desde;
    return MV::LeerBloque(desde, hasta - desde, texto);
}

bool EjecucionImpresion::LeerRango(const PlanImpresion& plan, QString& texto,
                                   std::optional<QString>& cita) {
    int32_t primero = 0, ultimo = 0;
    // A scope with no paragraphs only beeps and shows no message.
    if (!ParrafosDelAlcance(plan.alcance, primero, ultimo)) {
        plataforma::dialogos().Pitido();
        return false;
    }
    if (!LeerParrafos(primero, ultimo, texto)) return false;
    // The citation is built after the read, from the same paragraph range.
    cita = Cita(plan.cita, primero, ultimo);
    return true;
}

// Returns false for an empty plan or after a message.
bool EjecucionImpresion::ImprimirEn(QPrinter& impresora, const PlanImpresion& plan) {
    using Contenido = PlanImpresion::Contenido;
    const QString temporal = salida::RutaArchivoImpresion(MV::RutaTemporal);
    bool hecho = true;
    // The print file, printed as the source text is (deVista: with the view's lines from
    // inicio); false after a message.
    auto imprimirBytes = [&](const QByteArray& bytes, bool deVista, int inicio, int longitud) {
        const salida::ResultadoEscritura r = salida::EscribirBytes(temporal, bytes);
        if (!r.Correcto()) {
            Fallo(MensajeEscritura(temporal, r));
            return false;
        }
        return ImprimirArchivo(impresora, temporal, deVista, inicio, longitud);
    };
    // ComoSeLee and Nada return straight away and write no print file. Every case that breaks out
    // of the switch reaches the deletion below, including TextoFuente, which wrote none.
    switch (plan.contenido) {
        case Contenido::Nada:
            return false;
        // Printed from the reading pieces directly, without a print file.
        case Contenido::ComoSeLee: {
            QString texto;
            std::optional<QString> cita;
            if (!LeerRango(plan, texto, cita)) return false;
            Avance avance(padre_);
            const salida::ResultadoImpresion r =
                salida::ImprimirComoSeLee(impresora, salida::PiezasDeLectura(texto),
                                          cita.value_or(QString()), opciones_, avance.Funcion());
            if (r.estado == salida::EstadoImpresion::Fallida) {
                Fallo(r.error);
                return false;
            }
            return true;
        }
        case Contenido::Parrafos: {
            // The paragraphs' source text, as the whole text is printed.
            QString texto;
            std::optional<QString> cita;
            if (!LeerRango(plan, texto, cita)) return false;
            // The citation tail goes after the paragraphs without its first two characters.
            if (cita) texto += salida::ColaSeleccion(cita).mid(2);
            hecho =
                imprimirBytes(QByteArray::fromStdString(plataforma::ACp1252(texto)), false, 0, 0);
            break;
        }
        case Contenido::Seleccion: {
            // The citation of the selection, which is still in place.
            std::optional<QString> cita;
            if (plan.cita == PlanImpresion::Cita::DeSeleccion) cita = MV::ConstruirCita();
            // The selected text is printed with the view's line breaks, starting at the
            // selection's first character.
            hecho = imprimirBytes(salida::ContenidoSeleccion(vista_.SelText(), cita), true,
                                  vista_.SelStart(), vista_.SelLength());
            break;
        }
        case Contenido::TextoFuente: {
            // Reading: the source text itself, which the printer reads where it is.
            const QString fuente = MV::RutaArchivo(QStringLiteral(".txt"));
            if (!QFileInfo(fuente).isReadable()) {
                Fallo(MensajeLectura(fuente));
                hecho = false;
            } else {
                // The source file is printed where it lies, so it is not copied first.
                hecho = ImprimirArchivo(impresora, fuente, false, 0, 0);
            }
            break;
        }
        case Contenido::TextoVista:
            // The whole text of an editable view starts at its first character.
            hecho = imprimirBytes(salida::ContenidoTextoEntero(vista_.Text()), true, 0,
                                  vista_.Longitud());
            break;
    }
    salida::BorrarArchivoImpresion(MV::RutaTemporal);
    return hecho;
}

// Mirrors ImprimirEn, with the same content and citation choices, but writes bytes at ruta.
// ComoSeLee becomes plain text here instead of a printed layout. True only when the file was
// written.
bool EjecucionImpresion::EscribirEn(const QString& ruta, const PlanImpresion& plan) {
    using Contenido = PlanImpresion::Contenido;
    QByteArray bytes;
    switch (plan.contenido) {
        case Contenido::Nada:
            return false;
        case Contenido::ComoSeLee:
        case Contenido::Parrafos: {
            QString texto;
            std::optional<QString> cita;
            if (!LeerRango(plan, texto, cita)) return false;
            if (plan.contenido == Contenido::ComoSeLee)
                texto = salida::TextoComoSeLee(salida::PiezasDeLectura(texto),
                                               cita.value_or(QString()));
            else if (cita)
                texto += salida::ColaSeleccion(cita).mid(2);
            bytes = QByteArray::fromStdString(plataforma::ACp1252(texto));
            break;
        }
        case Contenido::Seleccion: {
            std::optional<QString> cita;
            if (plan.cita == PlanImpresion::Cita::DeSeleccion) cita = MV::ConstruirCita();
            bytes = salida::ContenidoSeleccion(vista_.SelText(), cita);
            break;
        }
        case Contenido::TextoFuente: {
            const QString fuente = MV::RutaArchivo(QStringLiteral(".txt"));
            if (!QFileInfo(fuente).isReadable()) {
                Fallo(MensajeLectura(fuente));
                return false;
            }
            // The source text is copied byte for byte, with no conversion through QString.
            const salida::ResultadoEscritura r = salida::CopiarArchivo(fuente, ruta);
            if (!r.Correcto()) Fallo(MensajeEscritura(ruta, r));
            return r.Correcto();
        }
        case Contenido::TextoVista:
            bytes = salida::ContenidoTextoEntero(vista_.Text());
            break;
    }
    // Every case that breaks out of the switch ends here with one write; a failure is told with
    // the destination's path.
    const salida::ResultadoEscritura r = salida::EscribirBytes(ruta, bytes);
    if (!r.Correcto()) Fallo(MensajeEscritura(ruta, r));
    return r.Correcto();
}

}  // namespace morva
