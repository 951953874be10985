// Opening and closing a text; the shared values.
#include "viewer/ventana/mvmodulo.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <optional>

#include "base/color.hpp"
#include "busqueda/comprobar_conjunto.hpp"
#include "formats/almacen_capitulos.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "viewer/ventana/estado_ordenes.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::MVModulo {
namespace {

using plataforma::Icono;

// The situation the commands were last set for, on the main window in force: a caret
// move that changes nothing of it costs nothing.
std::optional<SituacionOrdenes> g_ordenesAplicadas;

// Turns a path into the local 8-bit encoding Qt uses for file names, which is the form that
// ComprobarConjunto and morva::ArchivoDelConjunto are given.
std::string Nativa(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }

// A set that has passed every check, ready to replace the open text.
struct ConjuntoLeido {
    QString titulo;
    bool modificable = false;
    int32_t longitud = 0;
    // Filled by ComprobarConjunto through its fourth argument while it checks. AbrirTexto moves
    // its base and three tables into the shared cursors only after the old text has closed.
    AlmacenCapitulos almacen;
};

// Checks the descriptor, the .txt and the .cap of the set (the one check every reader of a
// set makes) before anything of the open text is touched. On failure, archivo and motivo
// say what is wrong.
bool LeerConjunto(const QString& descriptor, ConjuntoLeido& c, QString& archivo, QString& motivo) {
    ConjuntoComprobado comprobado;
    // The set is checked and its chapter store filled in one pass. On failure, the path of the
    // offending file is decoded back from native bytes.
    if (!ComprobarConjunto(Nativa(descriptor), comprobado, nullptr, &c.almacen)) {
        archivo = QFile::decodeName(QByteArray::fromStdString(comprobado.archivo));
        motivo = QString::fromStdString(comprobado.motivo);
        return false;
    }
    // The title arrives as Windows-1252 bytes and becomes one QString character per byte.
    c.titulo = DesdeCp1252(comprobado.titulo);
    c.modificable = comprobado.modificable;
    c.longitud = int32_t(comprobado.longitudTexto);
    return true;
}

// Rounds a twip value to the nearest whole number and clamps it into int16_t, so an out-of-range
// place is pinned rather than wrapped. For example, 40000.4 becomes 32767 and -12.6 becomes -13.
int16_t A16(double v) {
    return int16_t(std::clamp(std::round(v), double(std::numeric_limits<int16_t>::min()),
                              double(std::numeric_limits<int16_t>::max())));
}

// Accepts 0 through kColorMaximo. Any negative value is refused.
bool ColorValido(int32_t c) { return c >= 0 && c <= kColorMaximo; }

}  // namespace

// Both parts are converted to native bytes for the lookup, and the path found is decoded back to a
// QString.
QString ArchivoDelConjunto(const QString& base, const QString& extension) {
    return QFile::decodeName(
        QByteArray::fromStdString(morva::ArchivoDelConjunto(Nativa(base), Nativa(extension))));
}

// Resolves against RutaTexto, the base of the open set.
QString RutaArchivo(const QString& extension) { return ArchivoDelConjunto(RutaTexto, extension); }

// Releases the chapter store and closes the dictionary files, then returns each shared value
// listed here to its start value. Forgetting g_ordenesAplicadas makes the next ActualizarOrdenes
// apply every command again.
void Reiniciar() {
    TablaLibros.reset();
    TablaCapitulos.reset();
    TablaParrafos.reset();
    BaseCapitulos.reset();
    Diccionario.Cerrar();
    RutaPrograma.clear();
    RutaTemporal.clear();
    RutaTextos.clear();
    LineaOrdenes.clear();
    RutaTexto.clear();
    TituloTexto.clear();
    LongitudTexto = 0;
    TextoModificable = false;
    TemasDisponibles = false;
    PosicionBloque = LongitudBloque = 0;
    NumParrafos = ParrafoActual = PrimerParrafo = UltimoParrafo = 0;
    ParrafoCursor = PosicionCursor = LongitudVentana = 0;
    SeguirCursor = false;
    TituloLibroActual.clear();
    TituloCapituloActual.clear();
    TituloParrafoActual.clear();
    ModoBusqueda = Busqueda::Ninguna;
    Ocupado = false;
    Aciertos.clear();
    NumAciertos = NumAciertosPrevio = AciertoActual = 0;
    PalabrasBusqueda = {};
    NumPalabras = 0;
    NumEntradasDiccionario = EntradaEncontrada = 0;
    EntradaDiccionario = {};
    LibroElegido = CapituloElegido = 0;
    PrimeraVezCapitulos = PrimeraVezTemas = true;
    RefsTema.clear();
    NumRefsTema = RefTemaActual = 0;
    ArribaVentanaTexto = IzquierdaVentanaTexto = AltoVentanaTexto = AnchoVentanaTexto = 0;
    LlenarVentana = kLlenarVentanaPredeterminado;
    EscalaVista = 1;
    PresentacionPredeterminada();
    AntesDeLeerConjunto = nullptr;
    AntesDeDescartarEdicion = nullptr;
    AlSaltar = nullptr;
    HayTexto = false;
    EdicionSinGuardar = HayCopiado = false;
    HistorialAtras = HistorialAdelante = false;
    g_ordenesAplicadas.reset();
}

bool TextoAbierto() { return Marco && HayTexto; }

// Builds the whole situation each time and compares it with the one last applied. Repeated calls
// with nothing changed therefore send nothing to the main window.
void ActualizarOrdenes() {
    if (!Marco) return;
    const RichTextBox& v = Marco->Vista();
    SituacionOrdenes s;
    s.textoAbierto = HayTexto;
    // A locked view is reading mode, so modifying means a text is open and the view is unlocked.
    s.modificando = HayTexto && !v.Locked();
    s.modificable = TextoModificable;
    s.temas = TemasDisponibles;
    s.seleccion = v.SelLength() > 0;
    s.cambiosSinGuardar = EdicionSinGuardar;
    s.paraPegar = HayCopiado;
    s.atras = HistorialAtras;
    s.adelante = HistorialAdelante;
    if (g_ordenesAplicadas == s) return;
    g_ordenesAplicadas = s;
    const EstadoOrdenes e = CalcularOrdenes(s);
    for (const EstadoOrdenes::Boton& b : e.botones) Marco->HabilitarBoton(b.clave, b.habilitado);
    for (const EstadoOrdenes::Menu& m : e.menus) Marco->HabilitarMenu(m.nombre, m.habilitado);
}

// The scale is always applied. Font and colours are then applied independently: a refused font
// still lets valid colours through, and the result is false if either part was refused.
bool AplicarFuenteYColores() {
    if (!Marco) return false;
    RichTextBox& v = Marco->Vista();
    bool ok = true;
    v.SetEscala(EscalaVista);
    // A blank name, or a size outside (0, kTamanoFuenteMaximo], leaves the view's font as it was.
    if (NombreFuente.trimmed().isEmpty() ||
        !(TamanoFuente > 0 && TamanoFuente <= kTamanoFuenteMaximo))
        ok = false;
    else
        v.EstablecerFuenteBase(NombreFuente, TamanoFuente);
    if (ColorValido(ColorLetra) && ColorValido(ColorFondoTexto))
        v.EstablecerColoresBase(ColorLetra, ColorFondoTexto);
    else
        ok = false;
    return ok;
}

QString ElegirTextoIndexado(const QString& titulo) {
    plataforma::DialogoArchivo d;
    d.titulo = titulo;
    d.filtro =
        QStringLiteral("Ficheros de texto indexados (*.MVI)|*.mvi|Todos los archivos (*.*)|*.*");
    d.carpeta = RutaTextos;
    return plataforma::dialogos().AbrirArchivo(d);
}

bool AbrirTexto() {
    if (!Marco) return false;
    QString ruta;
    // A command-line path is used once. Surrounding quotes are stripped, LineaOrdenes is emptied
    // so a later open shows the dialog, and a relative path is made absolute against the current
    // folder.
    if (!LineaOrdenes.isEmpty()) {
        ruta = LineaOrdenes;
        if (ruta.startsWith(u'"')) ruta.remove(0, 1);
        if (ruta.endsWith(u'"')) ruta.chop(1);
        LineaOrdenes.clear();
        if (!ruta.isEmpty() && QFileInfo(ruta).isRelative())
            ruta = QFileInfo(ruta).absoluteFilePath();
    } else {
        ruta = ElegirTextoIndexado(QStringLiteral("Abrir texto"));
        if (ruta.isEmpty()) return false;
    }

    // The folder is remembered, trailing slash included, before any check. The next dialog starts
    // there even if this open fails.
    const int barra = int(ruta.lastIndexOf(u'/'));
    if (barra >= 0) RutaTextos = ruta.left(barra + 1);

    // Only the last three letters are compared, ignoring case. For example, "a/Biblia.MVI" passes
    // and gives the base "a/Biblia".
    if (ruta.right(3).compare(QLatin1String("mvi"), Qt::CaseInsensitive) != 0) {
        plataforma::MsgBox(QStringLiteral("Error: el archivo indicado no tiene la extensión .MVI") +
                               FinLinea + ruta,
                           Icono::Error);
        return false;
    }

    const QString base = ruta.left(ruta.size() - 4);
    // Changes not saved are dealt with first: saved, they are what the index is checked
    // against.
    if (!DejarModificacion(true)) return false;
    if (AntesDeLeerConjunto) AntesDeLeerConjunto(base);
    // Shows the busy cursor until this function returns.
    const plataforma::CursorOcupado ocupado;
    ConjuntoLeido nuevo;
    QString archivo, motivo;
    // The new set is fully checked before CerrarTexto runs, so a set that fails leaves the old
    // text open and untouched.
    if (!LeerConjunto(ruta, nuevo, archivo, motivo)) {
        plataforma::MsgBox(
            QStringLiteral("No se puede abrir el texto.") + FinLinea + archivo + FinLinea + motivo,
            Icono::Error);
        return false;
    }

    // If the old text stays open, the checked set is dropped along with nuevo.
    if (!CerrarTexto()) return false;
    // Lets the events queued by closing be handled before the new text's values are set.
    QCoreApplication::processEvents();

    RutaTexto = base;
    TituloTexto = nuevo.titulo;
    TextoModificable = nuevo.modificable;
    LongitudTexto = nuevo.longitud;

    // The topic search is offered only when a .mdb file of the set exists.
    const bool conTemas = QFileInfo::exists(RutaArchivo(QStringLiteral(".mdb")));
    TemasDisponibles = conTemas;
    HayTexto = true;
    EdicionSinGuardar = false;
    RichTextBox& v = Marco->Vista();
    // Read-only from the start (a text closed while modified left the view editable).
    v.SetLocked(true);
    ActualizarOrdenes();

    Marco->MostrarVentanaTexto();
    v.SetSelIndent(100);

    bool presentado = AplicarFuenteYColores();
    // A remembered state outside 0..2, or the normal state with no remembered size, counts as a
    // presentation failure. After the message, the window is then shown maximised (state 2).
    if (EstadoVentanaTexto < 0 || EstadoVentanaTexto > 2 ||
        (EstadoVentanaTexto == 0 && (AltoVentanaTexto <= 0 || AnchoVentanaTexto <= 0))) {
        presentado = false;
    } else {
        // The remembered place is also where a maximised window is restored to.
        if (AltoVentanaTexto > 0 && AnchoVentanaTexto > 0)
            Marco->LugarVentanaTexto({double(ArribaVentanaTexto), double(IzquierdaVentanaTexto),
                                      double(AltoVentanaTexto), double(AnchoVentanaTexto)});
        Marco->EstadoVentanaTexto(EstadoVentanaTexto);
    }
    if (!presentado) {
        plataforma::MsgBox(QStringLiteral("Error al abrir y presentar un archivo"));
        Marco->EstadoVentanaTexto(2);
    }

    Marco->TituloVentanaTexto(TituloTexto);
    v.SetSelStart(0);

    // The store enters the shared cursors only now, after CerrarTexto has released the old ones.
    BaseCapitulos = std::move(nuevo.almacen.base);
    TablaLibros = std::move(nuevo.almacen.libros);
    TablaCapitulos = std::move(nuevo.almacen.capitulos);
    TablaParrafos = std::move(nuevo.almacen.parrafos);
    NumParrafos = nuevo.almacen.numParrafos;
    // Where the reader left the text, when that is one of its paragraphs.
    const int32_t lugar = LugarDeLectura(RutaTexto);
    // For example, a saved place of 250 in a text of 200 paragraphs, or a place of 0, opens at
    // paragraph 1.
    ParrafoActual = lugar >= 1 && lugar <= NumParrafos ? lugar : 1;
    MostrarParrafo(ParrafoActual);

    SeguirCursor = false;
    ModoBusqueda = Busqueda::Ninguna;

    // The search windows are loaded after the store is in place, with the topic browser only when
    // the .mdb exists.
    Marco->CargarVentanasTexto(conTemas);
    Marco->FocoPrincipal();
    AnotarTextoReciente(ruta, TituloTexto);
    return true;
}

bool DejarModificacion(bool cierra) {
    // There is nothing to ask when no text is open, when the view is locked (reading mode), or
    // when no handler is set. The caller then goes on.
    if (!TextoAbierto() || Marco->Vista().Locked() || !AntesDeDescartarEdicion) return true;
    return AntesDeDescartarEdicion(cierra);
}

bool CerrarTexto() {
    if (!TextoAbierto()) return true;
    if (!DejarModificacion(true)) return false;
    // The reading place is saved before the view is emptied, since ParrafoEnPantalla reads it from
    // what is on view.
    GuardarLugarDeLectura(RutaTexto, ParrafoEnPantalla());
    Diccionario.Cerrar();
    PrimeraVezCapitulos = true;
    PrimeraVezTemas = true;

    // The window's state and normal-state place are taken before it is hidden, for the next
    // AbrirTexto to restore. A16 keeps each value inside int16_t.
    EstadoVentanaTexto = int16_t(Marco->EstadoVentanaTexto());
    const MarcoVisor::Lugar lugar = Marco->LugarVentanaTexto();
    ArribaVentanaTexto = A16(lugar.arriba);
    IzquierdaVentanaTexto = A16(lugar.izquierda);
    AltoVentanaTexto = A16(lugar.alto);
    AnchoVentanaTexto = A16(lugar.ancho);

    RichTextBox& v = Marco->Vista();
    // Empties the text, the selection's formatted text and the tag, so nothing of the closed text
    // remains in the view.
    v.SetText(QString());
    v.SetSelRTF(QString());
    v.SetTag(QString());
    Marco->OcultarVentanaTexto();

    SeguirCursor = false;
    ModoBusqueda = Busqueda::Ninguna;

    // Clears the search and title panels of the status bar.
    for (const char* p : {"TituloBusqueda", "TituloLibro", "TituloCapitulo"})
        Marco->PonerPanel(QString::fromUtf8(p), QString());

    // HayTexto turns false before ActualizarOrdenes, so the commands are set for no open text.
    HayTexto = false;
    EdicionSinGuardar = false;
    ActualizarOrdenes();

    // The store is released last, after the search windows are discarded.
    Marco->DescargarVentanasTexto();
    TablaLibros.reset();
    TablaCapitulos.reset();
    TablaParrafos.reset();
    BaseCapitulos.reset();
    return true;
}

}  // namespace morva::MVModulo
