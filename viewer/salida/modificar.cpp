#include "viewer/salida/modificar.hpp"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "busqueda/comprobar_conjunto.hpp"
#include "lugares/capitulos.hpp"
#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "platform/portapapeles.hpp"
#include "platform/progreso.hpp"
#include "viewer/salida/guardar.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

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

// Before the view's text is written: characters the text's code page cannot hold would
// be written as "?". They are listed and the reader chooses; true to write anyway.
bool AceptarCaracteresPerdidos(const QString& texto) {
    const QString perdidos = plataforma::CaracteresSinCp1252(texto);
    if (perdidos.isEmpty()) return true;
    plataforma::Mensaje m;
    m.texto = PreguntaCaracteresPerdidos(perdidos);
    m.botones = plataforma::Botones::SiNo;
    m.icono = Icono::Exclamacion;
    m.botonPredeterminado = 1;
    return plataforma::dialogos().MostrarMensaje(m) == plataforma::Respuesta::Si;
}

enum class TrasGuardar { SinIndexar, Indexado, Reabierto };

// After a save: indexes the text again if the reader wants it. When the text stays open
// (reabrir), it is then opened anew in reading mode at the paragraph that held the caret;
// when it is being closed, the index is only brought up to date. What happened, as
// TrasGuardar.
TrasGuardar OfrecerReindexarTrasGuardar(bool reabrir) {
    RichTextBox& v = MV::Marco->Vista();
    if (!PreguntarReindexar(PreguntaTrasGuardar())) {
        if (reabrir) v.setFocus();
        return TrasGuardar::SinIndexar;
    }
    const int caret = v.SelStart();
    const QString descriptor = MV::RutaArchivo(QStringLiteral(".mvi"));
    if (!ReindexarConProgreso(MV::RutaTexto)) {
        if (reabrir) v.setFocus();
        return TrasGuardar::SinIndexar;
    }
    if (!reabrir) return TrasGuardar::Indexado;
    // The saved text needs no question any more on its way out of the view.
    MV::EdicionSinGuardar = false;
    MV::ActualizarOrdenes();
    MV::LineaOrdenes = descriptor;
    if (!MV::AbrirTexto()) return TrasGuardar::Indexado;
    const int32_t n =
        MV::TablaParrafos ? ParrafoEnPosicion(*MV::TablaParrafos, caret, MV::NumParrafos) : 0;
    if (n > 1) {
        MV::ParrafoActual = n;
        MV::MostrarParrafo(n);
    }
    return TrasGuardar::Reabierto;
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
    for (const char* l : kLineas) texto += QString::fromUtf8(l) + MV::FinLinea;
    return texto;
}

QString AvisoSoloLectura() {
    return QStringLiteral("ATENCION: el archivo es de sólo lectura.") + MV::FinLinea +
           QStringLiteral("No se puede modificar.");
}

QString AvisoCarpetaSoloLectura(const QString& carpeta) {
    return QStringLiteral("ATENCION: no se puede escribir en la carpeta del texto:") +
           MV::FinLinea + carpeta + MV::FinLinea + QStringLiteral("No se puede modificar.");
}

QString MotivoNoSePuedeGuardar(const QString& rutaFuente) {
    const QFileInfo f(rutaFuente);
    // A file without the owner's write permission is read-only even for the superuser,
    // who could write it anyway.
    if (!f.exists() || !f.isWritable() || !(f.permissions() & QFileDevice::WriteOwner))
        return AvisoSoloLectura();
    if (!QFileInfo(f.absolutePath()).isWritable()) return AvisoCarpetaSoloLectura(f.absolutePath());
    return {};
}

bool SePuedeGuardar(const QString& rutaFuente) {
    return MotivoNoSePuedeGuardar(rutaFuente).isEmpty();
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

QString PreguntaCaracteresPerdidos(const QString& perdidos) {
    return QStringLiteral(
               "El texto tiene caracteres que su codificación (Windows-1252) no "
               "admite: ") +
           perdidos + MV::FinLinea + QStringLiteral("Se guardarían como \"?\".") + MV::FinLinea +
           MV::FinLinea +
           QStringLiteral("¿Desea guardarlo así? Pulse No para volver al texto y cambiarlos.");
}

void ModificarTexto() {
    if (!MV::Marco || !MV::TextoAbierto()) return;
    RichTextBox& v = MV::Marco->Vista();
    const QString fuente = MV::RutaArchivo(QStringLiteral(".txt"));
    if (const QString motivo = MotivoNoSePuedeGuardar(fuente); !motivo.isEmpty()) {
        plataforma::MsgBox(motivo, Icono::Error);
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
    // Asked again while modifying: the text is loaded afresh from the file, once the
    // changes not saved are dealt with.
    if (!v.Locked() && CambiosSinGuardar(false) == Desenlace::Volver) {
        v.setFocus();
        return;
    }

    const plataforma::CursorOcupado ocupado;
    if (!v.LoadFile(fuente)) {
        plataforma::MsgBox(QStringLiteral("No se puede leer el texto.") + MV::FinLinea + fuente,
                           Icono::Error);
        v.setFocus();
        return;
    }
    v.SetLocked(false);
    // What was just loaded is the file: nothing to save yet (a reload while modifying
    // changed the view's text). What can be pasted is what the clipboard holds.
    MV::EdicionSinGuardar = false;
    MV::HayCopiado = !plataforma::portapapeles().Texto().isEmpty();
    MV::ActualizarOrdenes();
    v.setFocus();

    // The view holds every paragraph: the page keys have nothing to add.
    MV::PrimerParrafo = 1;
    MV::UltimoParrafo = MV::NumParrafos;
    MV::LongitudVentana = v.Longitud();

    // Every caret move shows its book and chapter, starting with where the caret is now
    // (the titles of the window shown before belong to no place of this view; text before
    // the first marker has none). The search counter belongs to the walk that just ended.
    MV::ParrafoCursor = 0;
    MV::SeguirCursor = true;
    MV::ActualizarUbicacion();
    if (MV::ParrafoCursor < 1) {
        MV::Marco->PonerPanel(QStringLiteral("TituloLibro"), QString());
        MV::Marco->PonerPanel(QStringLiteral("TituloCapitulo"), QString());
    }
    MV::Marco->PonerPanel(QStringLiteral("TituloBusqueda"), QString());
}

bool GuardarTextoActual() {
    if (!MV::Marco || !MV::TextoAbierto()) return false;
    RichTextBox& v = MV::Marco->Vista();
    // Only the whole text is saved: a paragraph window would destroy the rest.
    if (v.Locked()) return false;
    if (!AceptarCaracteresPerdidos(v.Text())) return false;
    const plataforma::CursorOcupado ocupado;
    const QString ruta = MV::RutaArchivo(QStringLiteral(".txt"));
    const ResultadoEscritura r = GuardarTexto(ruta, v.Text());
    if (!r.Correcto()) {
        plataforma::MsgBox(MensajeFallo(r, ruta), Icono::Error);
        return false;
    }
    MV::EdicionSinGuardar = false;
    MV::ActualizarOrdenes();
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
    RichTextBox& v = MV::Marco->Vista();
    const QString fuente = MV::RutaArchivo(QStringLiteral(".txt"));
    if (v.Locked()) {
        const plataforma::CursorOcupado ocupado;
        const ResultadoEscritura r = CopiarArchivo(fuente, destino);
        if (!r.Correcto()) plataforma::MsgBox(MensajeFallo(r, destino), Icono::Error);
        return;
    }
    // Modifying: what is on screen, as "Guardar" would write it, so that the changes can
    // always be kept somewhere. Over the open text's own file it is "Guardar".
    const QString mismo = QFileInfo(fuente).canonicalFilePath();
    if (!mismo.isEmpty() && QFileInfo(destino).canonicalFilePath() == mismo) {
        GuardarYOfrecerReindexar();
        return;
    }
    if (!AceptarCaracteresPerdidos(v.Text())) return;
    const plataforma::CursorOcupado ocupado;
    const ResultadoEscritura r = GuardarTexto(destino, v.Text());
    if (!r.Correcto()) plataforma::MsgBox(MensajeFallo(r, destino), Icono::Error);
    v.setFocus();
}

void GuardarYOfrecerReindexar() {
    if (GuardarTextoActual()) OfrecerReindexarTrasGuardar(true);
}

QString PreguntaCambiosSinGuardar() {
    return QStringLiteral("El texto se ha modificado y no se ha guardado.") + MV::FinLinea +
           QStringLiteral("¿Desea guardar las modificaciones?") + MV::FinLinea + MV::FinLinea +
           QStringLiteral("Pulse Cancelar para volver al texto sin perder las modificaciones.");
}

Desenlace CambiosSinGuardar(bool cierra) {
    if (!MV::Marco || MV::Marco->Vista().Locked() || !MV::EdicionSinGuardar)
        return Desenlace::Seguir;
    RichTextBox& v = MV::Marco->Vista();
    plataforma::Mensaje m;
    m.texto = PreguntaCambiosSinGuardar();
    m.botones = plataforma::Botones::SiNoCancelar;
    m.icono = Icono::Pregunta;
    switch (plataforma::dialogos().MostrarMensaje(m)) {
        case plataforma::Respuesta::Si:
            break;
        case plataforma::Respuesta::No:
            // Given up on purpose: nothing more is asked on the way out.
            MV::EdicionSinGuardar = false;
            MV::ActualizarOrdenes();
            return Desenlace::Seguir;
        default:
            v.setFocus();
            return Desenlace::Volver;
    }
    if (!GuardarTextoActual()) {
        v.setFocus();
        return Desenlace::Volver;
    }
    return OfrecerReindexarTrasGuardar(!cierra) == TrasGuardar::Reabierto ? Desenlace::Reabierto
                                                                          : Desenlace::Seguir;
}

bool ReindexarConProgreso(const QString& base) {
    plataforma::VentanaProgreso progreso(
        QApplication::activeWindow(),
        {QStringLiteral("ProgresoReindexado"), TextoFase(indexar::Fase::Lectura)});
    int64_t minimo = 0, maximo = 1;
    indexar::Avisos avisos;
    avisos.alComenzarFase = [&](indexar::Fase fase, int64_t desde, int64_t hasta) {
        minimo = desde;
        maximo = std::max(hasta, desde + 1);
        progreso.Etapa(TextoFase(fase));
    };
    avisos.alAvanzar = [&](indexar::Fase, int64_t valor) {
        return progreso.Avanzar(valor - minimo, maximo - minimo);
    };

    const plataforma::CursorOcupado ocupado;
    const ResultadoReindexado r = ReindexarTexto(base, MV::RutaPrograma, avisos);
    progreso.Cerrar();
    switch (r.estado) {
        case indexar::Estado::Completo:
            break;
        case indexar::Estado::Cancelado:
            return false;
        case indexar::Estado::Fallido:
            plataforma::MsgBox(r.error, Icono::Error);
            return false;
    }
    if (r.temasQuitados)
        plataforma::MsgBox(QStringLiteral("El texto ya no tiene líneas de temas: se ha quitado "
                                          "su fichero de temas."),
                           Icono::Informacion);
    return true;
}

void AntesDeAbrir(const QString& base) {
    if (!IndiceDesfasado(QFile::encodeName(base).toStdString())) return;
    if (!PreguntarReindexar(
            PreguntaIndiceDesfasado(MV::ArchivoDelConjunto(base, QStringLiteral(".txt")))))
        return;
    ReindexarConProgreso(base);
}

}  // namespace morva::salida
