/*
 * Switches the view from reading part of a text to editing all of it, saves the edits, and offers
 * to index the text again. ModificarTexto checks that the source can be saved, warns, loads the
 * whole file into an unlocked view and widens the paragraph window to every paragraph.
 * GuardarTextoActual writes the view back. GuardarYOfrecerReindexar then asks, rebuilds the index
 * through ReindexarConProgreso and reopens the text at the caret's paragraph. AntesDeAbrir offers
 * the same reindexing when a text's index is out of date. These functions share state through
 * MVModulo: the frame, the paths and the paragraph counters.
 */
#include "viewer/output/modificar.hpp"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <optional>

#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "platform/portapapeles.hpp"
#include "viewer/core/mvmodulo.hpp"
#include "viewer/core/richtextbox.hpp"
#include "viewer/output/guardar.hpp"
#include "viewer/search/capitulos.hpp"

namespace morva::salida {
namespace {

namespace MV = MVModulo;
using plataforma::Icono;

// Asks whether to index the text again; true for "Sí".
bool PreguntarReindexar(const QString& texto) {
    plataforma::Mensaje m;
    m.texto = texto;
    m.botones = plataforma::Botones::SiNo;
    m.icono = Icono::Pregunta;
    return plataforma::dialogos().MostrarMensaje(m) == plataforma::Respuesta::Si;
}

// After a save: indexes the text again if the reader wants it, then opens it anew in
// reading mode at the paragraph that held the caret.
void OfrecerReindexarTrasGuardar() {
    // Marco is not checked here; the only caller in this file reaches this point after
    // GuardarTextoActual returned true, which requires a frame.
    RichTextBox& v = MV::Marco->Vista();
    if (!PreguntarReindexar(PreguntaTrasGuardar())) {
        v.setFocus();
        return;
    }
    // The caret and the descriptor path are taken before reindexing, because AbrirTexto replaces
    // the view's content.
    const int caret = v.SelStart();
    const QString descriptor = MV::RutaArchivo(QStringLiteral(".mvi"));
    if (!ReindexarConProgreso(MV::RutaTexto)) {
        v.setFocus();
        return;
    }
    MV::LineaOrdenes = descriptor;
    if (!MV::AbrirTexto()) return;
    // Maps the old caret offset to a paragraph number. With no table the number is 0, and any
    // value of 1 or less leaves the text where AbrirTexto put it.
    const int32_t n =
        MV::TablaParrafos ? ParrafoEnPosicion(*MV::TablaParrafos, caret, MV::NumParrafos) : 0;
    if (n > 1) {
        MV::ParrafoActual = n;
        MV::MostrarParrafo(n);
    }
}

QString TextoFase(indexar::Fase fase) {
    switch (fase) {
        case indexar::Fase::Lectura:
            return QStringLiteral("Indexando de nuevo el texto: lectura del texto...");
        case indexar::Fase::Indices:
            return QStringLiteral("Indexando de nuevo el texto: índice de palabras...");
        case indexar::Fase::TemasLineas:
        case indexar::Fase::TemasFilas:
            break;
    }
    // Both theme phases fall through to this label, and so would any other phase value.
    return QStringLiteral("Indexando de nuevo el texto: fichero de temas...");
}

}  // namespace

QString AvisoModificar() {
    static const char* const kLineas[] = {
        "ATENCION: OPCION PELIGROSA",
        "",
        "Si se modifica un texto, será necesario volverlo a",
        "indexar, si guarda el archivo con las modificaciones.",
        "Si lo cierra sin salvarlo previamente, no guardará",
        "las modificaciones, y no será necesario reindexarlo.",
        "   Para modificar un texto se carga todo entero: puede",
        "tardar un poco, pierde la posición actual y se situará",
        "al principio del texto.",
        "   En esta opción no están disponibles algunas de las",
        "funciones, como la búsqueda por capítulos.",
    };
    QString texto;
    // Each line, the last and the empty one included, is followed by FinLinea, so the empty entry
    // gives a blank line.
    for (const char* l : kLineas) texto += QString::fromUtf8(l) + MV::FinLinea;
    return texto;
}

QString AvisoSoloLectura() {
    return QStringLiteral("ATENCION: el archivo es de sólo lectura.") + MV::FinLinea +
           QStringLiteral("No se puede modificar.");
}

// Returns true only if the file exists, is writable, carries the owner's write bit and sits in a
// writable directory; it returns false if any of these fails.
bool SePuedeGuardar(const QString& rutaFuente) {
    const QFileInfo f(rutaFuente);
    // A file without the owner's write permission is read-only even for the superuser,
    // who could write it anyway.
    if (!f.exists() || !f.isWritable() || !(f.permissions() & QFileDevice::WriteOwner))
        return false;
    return QFileInfo(f.absolutePath()).isWritable();
}

QString PreguntaTrasGuardar() {
    return QStringLiteral(
               "El texto se ha guardado. Su índice (libros, capítulos, párrafos, palabras y "
               "temas) corresponde todavía al texto anterior: mientras no se indexe de nuevo, "
               "los párrafos, las búsquedas y las citas pueden salir de lugares equivocados.") +
           MV::FinLinea + MV::FinLinea +
           QStringLiteral(
               "¿Desea indexarlo de nuevo ahora, con el mismo título y las mismas opciones? "
               "El texto se abrirá otra vez para leerlo.");
}

QString PreguntaIndiceDesfasado(const QString& nombre) {
    return QStringLiteral("El texto ") + nombre +
           QStringLiteral(
               " se ha modificado después de indexarlo: su índice corresponde todavía al "
               "texto anterior, y los párrafos, las búsquedas y las citas pueden salir de "
               "lugares equivocados.") +
           MV::FinLinea + MV::FinLinea +
           QStringLiteral(
               "¿Desea indexarlo de nuevo ahora, con el mismo título y las mismas opciones? "
               "Si responde No, se abrirá tal como está.");
}

// The order matters: the write check comes first, then the warning, then any unsaved edits are
// offered for saving. Only after that is the file reloaded over the view.
void ModificarTexto() {
    if (!MV::Marco || !MV::TextoAbierto()) return;
    RichTextBox& v = MV::Marco->Vista();
    const QString fuente = MV::RutaArchivo(QStringLiteral(".txt"));
    if (!SePuedeGuardar(fuente)) {
        plataforma::MsgBox(AvisoSoloLectura(), Icono::Error);
        return;
    }
    plataforma::Mensaje aviso;
    aviso.texto = AvisoModificar();
    aviso.botones = plataforma::Botones::AceptarCancelar;
    aviso.icono = Icono::Exclamacion;
    aviso.titulo = kTituloModificar;
    aviso.botonPredeterminado = 1;  // Cancel
    if (plataforma::dialogos().MostrarMensaje(aviso) != plataforma::Respuesta::Aceptar) {
        v.setFocus();
        return;
    }
    // Asked again while modifying: the text is loaded afresh from the file.
    if (!v.Locked()) OfrecerGuardarCambios();

    std::optional<plataforma::CursorOcupado> ocupado(std::in_place);
    if (!v.LoadFile(fuente)) {
        ocupado.reset();
        plataforma::MsgBox(QStringLiteral("No se puede leer el texto.") + MV::FinLinea + fuente,
                           Icono::Error);
        v.setFocus();
        return;
    }
    // Unlocking is what marks editing mode; GuardarTextoActual, OfrecerGuardarCambios and printing
    // all test Locked() to tell the two modes apart.
    v.SetLocked(false);
    v.setFocus();

    // The view holds every paragraph: the page keys have nothing to add.
    MV::PrimerParrafo = 1;
    MV::UltimoParrafo = MV::NumParrafos;
    MV::LongitudVentana = v.Longitud();

    // Chapter and theme search are switched off, as the warning says, while the rest of the search
    // menu stays on.
    MV::Marco->HabilitarBoton("BuscarCapítulos", false);
    MV::Marco->HabilitarBoton("BuscarTemas", false);
    MV::Marco->HabilitarMenu("mnuBuscar", true);
    MV::Marco->HabilitarMenu("mnuBuscarCapítulosElemento", false);

    // Every caret move shows its book and chapter.
    MV::ParrafoCursor = 0;
    MV::SeguirCursor = true;

    // Paste is enabled only while the clipboard holds text.
    MV::Marco->HabilitarBoton("Pegar", !plataforma::portapapeles().Texto().isEmpty());
}

// Returns true only when the text was written. It returns false with no open text, when the view
// is locked, or after showing a message when the write fails.
bool GuardarTextoActual() {
    if (!MV::Marco || !MV::TextoAbierto()) return false;
    RichTextBox& v = MV::Marco->Vista();
    // Only the whole text is saved: a paragraph window would destroy the rest.
    if (v.Locked()) return false;
    std::optional<plataforma::CursorOcupado> ocupado(std::in_place);
    const QString ruta = MV::RutaArchivo(QStringLiteral(".txt"));
    const ResultadoEscritura r = GuardarTexto(ruta, v.Text());
    ocupado.reset();
    if (!r.Correcto()) {
        plataforma::MsgBox(MensajeFallo(r, ruta), Icono::Error);
        return false;
    }
    // A disabled Guardar button means there are no unsaved edits; OfrecerGuardarCambios reads this
    // button to decide whether to ask.
    MV::Marco->HabilitarBoton("Guardar", false);
    return true;
}

void GuardarTextoComo() {
    if (!MV::Marco || !MV::TextoAbierto()) return;
    plataforma::DialogoArchivo d;
    d.titulo = QStringLiteral("Guardar texto con nombre distinto");
    d.filtro = QStringLiteral("Ficheros de texto (*.txt)|*.txt|Todos los archivos (*.*)|*.*");
    d.carpeta = MV::RutaTextos;
    const QString destino = plataforma::dialogos().GuardarArchivo(d);
    if (destino.isEmpty()) return;
    std::optional<plataforma::CursorOcupado> ocupado(std::in_place);
    // Copies the source file as it is on disk; edits still in the view are not part of the copy.
    const ResultadoEscritura r = CopiarArchivo(MV::RutaArchivo(QStringLiteral(".txt")), destino);
    ocupado.reset();
    if (!r.Correcto()) plataforma::MsgBox(MensajeFallo(r.fallo), Icono::Error);
}

void GuardarYOfrecerReindexar() {
    if (GuardarTextoActual()) OfrecerReindexarTrasGuardar();
}

void OfrecerGuardarCambios() {
    // Asks only while editing and while Guardar is enabled. "No" leaves the edits in the view,
    // unsaved.
    if (!MV::Marco || MV::Marco->Vista().Locked() ||
        !MV::Marco->BotonHabilitado(QStringLiteral("Guardar")))
        return;
    plataforma::Mensaje m;
    m.texto = QStringLiteral("El texto se ha modificado y no se ha guardado.") + MV::FinLinea +
              QStringLiteral("¿Desea guardar las modificaciones?");
    m.botones = plataforma::Botones::SiNo;
    m.icono = Icono::Pregunta;
    if (plataforma::dialogos().MostrarMensaje(m) == plataforma::Respuesta::Si) GuardarTextoActual();
}

// Returns true only when reindexing completes. A cancel returns false silently, and a failure
// shows its error first. The dialog is application-modal and appears at once.
bool ReindexarConProgreso(const QString& base) {
    QProgressDialog progreso(QApplication::activeWindow());
    progreso.setObjectName(QStringLiteral("ProgresoReindexado"));
    progreso.setWindowTitle(QApplication::applicationName());
    progreso.setLabelText(TextoFase(indexar::Fase::Lectura));
    progreso.setCancelButtonText(QStringLiteral("Cancelar"));
    progreso.setRange(0, 1000);
    progreso.setWindowModality(Qt::ApplicationModal);
    progreso.setMinimumDuration(0);
    progreso.setAutoClose(false);
    progreso.setAutoReset(false);
    progreso.setValue(0);

    // minimo and maximo bound the current phase. maximo is at least desde+1, so the divisor below
    // is never zero.
    int64_t minimo = 0, maximo = 1;
    indexar::Avisos avisos;
    avisos.alComenzarFase = [&](indexar::Fase fase, int64_t desde, int64_t hasta) {
        minimo = desde;
        maximo = std::max(hasta, desde + 1);
        progreso.setLabelText(TextoFase(fase));
        progreso.setValue(0);
    };
    avisos.alAvanzar = [&](indexar::Fase, int64_t valor) {
        // Example: a phase from 100 to 300 with valor 200 gives hecho 100 and v = 100*1000/200 =
        // 500.
        const int64_t hecho = std::clamp<int64_t>(valor - minimo, 0, maximo - minimo);
        const int v = int(hecho * 1000 / (maximo - minimo));
        if (v != progreso.value()) progreso.setValue(v);
        QCoreApplication::processEvents();
        return !progreso.wasCanceled();
    };

    std::optional<plataforma::CursorOcupado> ocupado(std::in_place);
    const ResultadoReindexado r = ReindexarTexto(base, MV::RutaPrograma, avisos);
    ocupado.reset();
    progreso.close();
    switch (r.estado) {
        case indexar::Estado::Completo:
            break;
        case indexar::Estado::Cancelado:
            return false;
        case indexar::Estado::Fallido:
            plataforma::MsgBox(r.error, Icono::Error);
            return false;
    }
    // A successful reindex can also drop the theme file when the text no longer has theme lines;
    // the reader is told of it.
    if (r.temasQuitados)
        plataforma::MsgBox(QStringLiteral("El texto ya no tiene líneas de temas: se ha quitado "
                                          "su fichero de temas."),
                           Icono::Informacion);
    return true;
}

void AntesDeAbrir(const QString& base) {
    // This only offers a reindex. A No, a cancel or a failure returns without stopping the caller,
    // and the text then opens as it is.
    if (!IndiceDesfasado(base)) return;
    if (!PreguntarReindexar(
            PreguntaIndiceDesfasado(MV::ArchivoDelConjunto(base, QStringLiteral(".txt")))))
        return;
    ReindexarConProgreso(base);
}

}  // namespace morva::salida
