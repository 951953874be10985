// MVModulo: the values every window of the viewer shares, and the procedures that open
// and close a text, build the paragraph window and walk the hit lists.
//
// The values are program-wide, as the windows expect: a search window leaves its result
// here (ModoBusqueda, ParrafoActual, a hit list) and calls MostrarParrafo; the
// next/previous commands walk that list. Lists and arrays are 1-based like the
// paragraph numbers they hold: slot 0 is never used.
//
// The procedures reach the windows only through MarcoVisor (the main window's services)
// and the text view it hands out. Tests drive them on a main window that is never shown.
//
// Texts here are QStrings holding one character per byte of the Windows-1252 files
// (DesdeCp1252, lugares/texto_cp1252.hpp); paths are QStrings with '/' separators.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "busqueda/palabras.hpp"
#include "formats/almacen.hpp"
#include "formats/diccionario.hpp"
#include "formats/reglas.hpp"
#include "viewer/ventana/ajustes.hpp"
#include "viewer/ventana/comandos.hpp"
#include "viewer/ventana/lectura.hpp"

namespace morva {

class RichTextBox;

// What the module procedures ask of the main window (MDIForm1 implements it).
class MarcoVisor {
  public:
    virtual ~MarcoVisor() = default;

    // Status bar panels, by key ("TituloLibro", "TituloCapitulo", "TituloBusqueda", ...).
    virtual void PonerPanel(const QString& clave, const QString& texto) = 0;
    virtual QString Panel(const QString& clave) const = 0;
    // Toolbar buttons, by key; MVModulo::ActualizarOrdenes says which are available.
    virtual void HabilitarBoton(ClaveBoton clave, bool habilitado) = 0;
    virtual bool BotonHabilitado(const QString& clave) const = 0;
    // Menus and menu items, by name ("mnuBuscar", "mnuModificarTextoElemento", ...).
    virtual void HabilitarMenu(NombreMenu nombre, bool habilitado) = 0;
    virtual bool MenuHabilitado(const QString& nombre) const = 0;
    virtual void MarcarMenu(NombreMenu nombre, bool marcado) = 0;
    virtual bool MenuMarcado(const QString& nombre) const = 0;

    // The text window FormTexto and its view RichTextBox1.
    virtual RichTextBox& Vista() = 0;
    virtual void MostrarVentanaTexto() = 0;
    virtual void OcultarVentanaTexto() = 0;
    virtual void TituloVentanaTexto(const QString& titulo) = 0;
    // State 0 normal, 1 minimised, 2 maximised; place and size in twips.
    virtual int EstadoVentanaTexto() const = 0;
    virtual void EstadoVentanaTexto(int estado) = 0;
    struct Lugar {
        double arriba = 0, izquierda = 0, alto = 0, ancho = 0;
    };
    // Place of the window when in the normal state (the last one it had).
    virtual Lugar LugarVentanaTexto() const = 0;
    virtual void LugarVentanaTexto(const Lugar& lugar) = 0;
    virtual void FocoPrincipal() = 0;

    // The search windows of the text: loaded hidden when a text opens (the topic browser
    // only when the text has a topic file), discarded when it closes.
    virtual void CargarVentanasTexto(bool conTemas) = 0;
    virtual void DescargarVentanasTexto() = 0;

    // Told when a search has left a new hit list (or emptied it), listaNueva, and when
    // another hit of the list is shown; the hit list panel follows.
    virtual void AciertosCambiados(bool listaNueva) { (void)listaNueva; }
    // A short word in the status bar that goes by itself (a refused key, ...).
    virtual void MostrarAviso(const QString& texto) { (void)texto; }
};

// What the hit list in force comes from: a jump of the chapter browser (the next and
// previous commands then step one paragraph at a time), a word search or a topic.
enum class Busqueda { Ninguna, Capitulos, Palabras, Temas };

namespace MVModulo {

// ---- Program, folders and command line (set at start) ----
inline QString RutaPrograma;  // program folder, trailing '/'
// The program's own folder for temporary files, inside TEMP, else TMPDIR, else /tmp
// (plataforma::CarpetaTemporalPropia); trailing '/'; "" when it could not be made.
inline QString RutaTemporal;
inline QString RutaTextos;  // folder the open dialog starts in, trailing '/'
inline const QString FinLinea = QStringLiteral("\r\n");
// The command-line arguments as one text; emptied once used. (Kept in its own letter
// case: file names on this system are case-sensitive.)
inline QString LineaOrdenes;

// ---- The open text ----
inline bool HayTexto = false;      // a text is open (TextoAbierto)
inline QString RutaTexto;          // descriptor path without ".mvi"
inline QString TituloTexto;        // line 1 of the descriptor, trimmed
inline int32_t LongitudTexto = 0;  // bytes of the .txt, taken at opening
inline bool TextoModificable = false;
// The topic search can be offered: the text has a topic file that could be read.
inline bool TemasDisponibles = false;

// ---- The paragraph window ----
inline int32_t PosicionBloque = 0;  // byte offset of the block read last
inline int32_t LongitudBloque = 0;
inline int32_t NumParrafos = 0;
inline int32_t ParrafoActual = 0;  // paragraph last asked for
inline int32_t PrimerParrafo = 0;  // first and last paragraph held in the view
inline int32_t UltimoParrafo = 0;
inline int32_t ParrafoCursor = 0;     // paragraph under the caret; 0 = not computed
inline int32_t PosicionCursor = 0;    // caret position at the last key press
inline int32_t LongitudVentana = 0;   // characters in the view
inline bool SeguirCursor = false;     // every caret move recomputes ParrafoCursor and panels
inline QString TituloLibroActual;     // titles of the paragraph looked up last
inline QString TituloCapituloActual;  // "" when it has no chapter
inline QString TituloParrafoActual;   // "" for headings

// ---- Searches and hit lists ----
inline Busqueda ModoBusqueda = Busqueda::Ninguna;
inline bool Ocupado = false;           // word colouring or caret placing running
inline std::vector<int32_t> Aciertos;  // Aciertos[1..NumAciertos]: ascending paragraphs
inline int32_t NumAciertos = 0;
inline int32_t NumAciertosPrevio = 0;
inline int32_t AciertoActual = 0;  // 0 = none
// PalabrasBusqueda[1..kMaxPalabrasBusqueda]: the dictionary words of the search.
inline std::array<QString, kMaxPalabrasBusqueda + 1> PalabrasBusqueda;
inline int16_t NumPalabras = 0;
inline int32_t NumEntradasDiccionario = 0;
inline int32_t EntradaEncontrada = 0;
inline RegistroDiccionario EntradaDiccionario;
// CanalDiccionario and CanalPunteros: the .in1 and .in2 files while the word window
// uses them; CerrarTexto closes them.
inline IndicePalabras Diccionario;
inline int16_t LibroElegido = 0;
inline int16_t CapituloElegido = 0;
inline bool PrimeraVezCapitulos = true;  // the browser must fill its lists again
inline bool PrimeraVezTemas = true;
struct RefTema {
    int32_t Comienzo = 0;  // column 1: first paragraph
    int32_t Final = 0;     // column 2: last paragraph
};
inline std::vector<RefTema> RefsTema;  // RefsTema[1..NumRefsTema]
inline int16_t NumRefsTema = 0;
inline int16_t RefTemaActual = 0;

// ---- What the commands depend on besides the above (ActualizarOrdenes) ----
// The text being modified has changes not saved ("Guardar").
inline bool EdicionSinGuardar = false;
// Something was copied or cut here, or was on the clipboard when modifying began, that
// can be pasted into the text being modified ("Pegar").
inline bool HayCopiado = false;
// The reading history has a place behind and one ahead ("Atras", "Adelante"; set by the
// history).
inline bool HistorialAtras = false;
inline bool HistorialAdelante = false;

// ---- Remembered window and display settings (settings file, ajustes.hpp) ----
inline int16_t EstadoVentanaTexto = kEstadoVentanaTextoPredeterminado;
inline int16_t ArribaVentanaTexto = 0;
inline int16_t IzquierdaVentanaTexto = 0;
inline int16_t AltoVentanaTexto = 0;
inline int16_t AnchoVentanaTexto = 0;
inline QString NombreFuente = QString::fromUtf8(kFuentePredeterminada);
inline float TamanoFuente = kTamanoPredeterminado;
inline int32_t ColorLetra = kColorLetraPredeterminado;
inline int32_t ColorFondoTexto = kColorFondoPredeterminado;
// "Llenar la ventana" (the reader's own settings file, lectura.hpp): a paragraph window
// shorter than the view gets the paragraphs that follow it until the view is full.
inline bool LlenarVentana = kLlenarVentanaPredeterminado;
// The scale of the view's letters over TamanoFuente (lectura.hpp; "Ver > Ampliar").
inline double EscalaVista = 1;

// ---- The chapter store of the open text: three cursors, released by CerrarTexto ----
inline std::unique_ptr<BaseDatos> BaseCapitulos;
inline std::unique_ptr<Tabla> TablaLibros;     // "Libros"
inline std::unique_ptr<Tabla> TablaCapitulos;  // "Capitulos"
inline std::unique_ptr<Tabla> TablaParrafos;   // "Parrafos"

// The main window in force (set by MDIForm1).
inline MarcoVisor* Marco = nullptr;

// Called by AbrirTexto with the base path of a set (the descriptor's path without ".mvi")
// before the set is read, so that a set can be brought up to date first (the output
// module offers to index again a text changed after its indexing). Emptied by Reiniciar.
inline std::function<void(const QString& base)> AntesDeLeerConjunto;
// Called while the view is editable (the whole text being modified) before its text is
// given up: cierra is true when the text is closed (closing, opening a text, exiting),
// false when a paragraph window of it is shown. The output module asks what to do with
// changes not saved. False when the caller must leave the view as it is: the reader went
// back to the editing, a save failed, or the saved text was indexed again and opened
// anew. Emptied by Reiniciar.
inline std::function<bool(bool cierra)> AntesDeDescartarEdicion;
// Called by MostrarParrafo before it shows paragraph hacia in place of the read-only window
// that starts at the top of the view at desde (0 when none): the history of the places
// visited follows the jumps. Emptied by Reiniciar.
inline std::function<void(int32_t desde, int32_t hacia)> AlSaltar;

// ---- Procedures ----

// Back to the values of a fresh start (tests); closes the chapter store. Keeps Marco.
void Reiniciar();

// The descriptor of an indexed text the reader picks in the open dialog with that title
// (indexed texts "*.mvi" first, then all files), starting in RutaTextos; "" when the dialog
// is cancelled. Opening a text, a parallel text and adding a folder to the library ask with it.
QString ElegirTextoIndexado(const QString& titulo);

// Opens a text: the path in LineaOrdenes when it is not empty (quotes stripped, then
// emptied), else the one the user picks in the open dialog. A cancelled dialog changes
// nothing; a wrong extension or a set that cannot be read shows one message and leaves
// the text open before on view. True when the new text is open.
bool AbrirTexto();
// The file of the open set with that extension (".txt", ".cap", ".in1", ...):
// RutaTexto + extension, or, when no such file exists, the file of the folder whose
// name differs from it only in letter case (sets copied from systems that ignore case).
QString RutaArchivo(const QString& extension);
// The same for any base path.
QString ArchivoDelConjunto(const QString& base, const QString& extension);
// Before the view gives up the text being modified (nothing to do in reading mode): the
// question of AntesDeDescartarEdicion. True when the caller may go on.
bool DejarModificacion(bool cierra);
// Closes the open text (nothing when none is open) and remembers its window. False when
// the text stays open: the reader chose to go back to the changes not saved, or saving
// them failed.
bool CerrarTexto();
// True while a text is open.
bool TextoAbierto();
// Enables and disables every command of the main window as the shared values above and
// the view (editable or not, a selection) say (estado_ordenes.hpp). Called by whatever
// changes one of them.
void ActualizarOrdenes();

// Shows the paragraph window that starts at n (the caller sets ParrafoActual = n and
// ModoBusqueda first). With LlenarVentana, a window shorter than the view gets the
// paragraphs that follow it until the view is full. False, with a message and the view unchanged,
// when the chapter store has no paragraph n or the .txt cannot be read.
bool MostrarParrafo(int32_t n);
// After the view has grown: with LlenarVentana, the paragraphs that follow the read-only
// window are added until the view is full again (the caret and the scrolling stay).
void CompletarVista();
// Titles of paragraph n into TituloLibroActual, TituloCapituloActual,
// TituloParrafoActual ("" for a missing row).
void BuscarTitulos(int32_t n);
// ParrafoCursor from the caret, and the panels "TituloLibro" and "TituloCapitulo".
void ActualizarUbicacion();
// The paragraph that holds the first character at the top of the view (where the
// reader is); 0 when no text is shown.
int32_t ParrafoEnPantalla();
// Colours the words PalabrasBusqueda[1..NumPalabras] in the view (blue, bold), where
// LugaresDePalabras finds them: the words as the indexer cuts them, and the phrases.
void MarcarPalabras();

// Next and previous entry of the hit list of ModoBusqueda; a beep when there is none.
// Entries that name no paragraph (a citation without a first paragraph) are stepped
// over.
void ResultadoSiguiente();
void ResultadoAnterior();
// Shows hit k (1-based) of the list of ModoBusqueda and sets the panel
// "TituloBusqueda"; a beep, and false, when k is no entry or names no paragraph.
bool MostrarAcierto(int32_t k);
// Put paragraph n before / after the window (the page keys).
void MostrarAnterior(int32_t n);
void MostrarSiguiente(int32_t n);
// Key handler of the view: true when the key was consumed.
bool TeclaEnVista(int tecla, Qt::KeyboardModifiers modificadores);
// "Párrafo  3 de  17": the text of the panel "TituloBusqueda" for hit k of n.
QString TextoPanelBusqueda(int32_t k, int32_t n);

// The events of the view (connected by the text window).
void CambioEnVista();
void CambioDeSeleccion();

// Applies NombreFuente, TamanoFuente, ColorLetra and ColorFondoTexto to the view (what
// it holds and what it is given later). False when a value cannot be applied.
bool AplicarFuenteYColores();

}  // namespace MVModulo
}  // namespace morva
