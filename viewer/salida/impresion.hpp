// Printing: the print file, the line layout of the text view, and the pages.
//
// The print file (Windows-1252 bytes, the source text's own code page) holds what is
// printed, and is what "Imprimir a Archivo" writes:
//
//   selection             the selected text, CR LF; with the citation, then " " CR LF, the
//                         citation and CR LF
//   whole text, reading   the source text file itself, byte for byte
//   whole text, modifying the view's whole text and CR LF
//
// On paper each printed line holds the characters that share one displayed line of the
// text view, so lines break where the screen breaks them, soft wraps included. Bytes below
// 21 other than the tab are never printed; a change of displayed line gives one line end
// per line passed, so an empty screen line gives an empty printed line. Where a screen line
// is wider than the paper, its whole paragraph (up to a line end of the text) is laid out
// at the paper's width instead, broken at blanks: nothing is cut off at the page's right
// edge, and no printed line is left holding the last word or two of a screen line.
//
// Where the characters printed are not the view's own (the whole text in reading mode,
// when the view holds only a window of paragraphs, and what the print file adds after a
// selection) they are laid out as the view would lay them out if it held them: the same
// font, the same line width, the same wrap rule (Maquetador). The whole text is laid out
// one line of the file at a time as the pages are printed, so memory stays flat.
//
// The pages: the printer's font is the view's font enlarged by a tenth. The margins are
// counted from the paper's edges: the first line's top is the top margin below the
// paper's top edge and its first character starts the left margin from the paper's left
// edge (where the printer cannot print that near the edge, at the printable area's edge).
// After each line end, when the vertical position is beyond the printable height less
// 10 mm, a new page begins at the top.
#pragma once

#include <QFont>
#include <QIODevice>
#include <QString>
#include <QTextOption>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;
class QTextDocument;

namespace morva::salida {

// ---- The print file ----

inline const QString kArchivoImpresion = QStringLiteral("ArXtxyzIpryzx.txt");
// The temporary print file in the temporary folder (given with its trailing '/').
QString RutaArchivoImpresion(const QString& rutaTemporal);

// What the print file adds after a selection: CR LF, and with a citation " " CR LF, the
// citation, CR LF.
QString ColaSeleccion(const std::optional<QString>& cita);
// The print file of a selection, with or without citation.
QByteArray ContenidoSeleccion(const QString& seleccion, const std::optional<QString>& cita);
// The print file of the whole text in modifying mode: the view's text and CR LF.
QByteArray ContenidoTextoEntero(const QString& textoVista);
// (In reading mode the print file is the source text: CopiarArchivo, guardar.hpp.)

// Deletes the temporary print file when it exists. False when it exists and stays.
bool BorrarArchivoImpresion(const QString& rutaTemporal);

// ---- Margins ----

inline constexpr int kMargenMinimo = 0;
inline constexpr int kMargenMaximo = 200;
inline constexpr int kMargenSuperiorInicial = 25;
inline constexpr int kMargenIzquierdoInicial = 20;
// A margin of the window (from the paper's edge) as an offset into the printable area,
// whose edge the printer keeps bordeImpresora millimetres from the paper's: the margin
// less that border, never below 0. In millimetres.
double Desplazamiento(int margen, double bordeImpresora);

// ---- The view's line layout ----

// What the view's line breaking depends on.
struct FormaVista {
    QFont fuente;        // the font its text is shown in
    qreal anchoLinea;    // width a line may take, in the view's device units (pixels)
    QTextOption opcion;  // wrap mode and tab stops
};
// The layout of the text view's document: its default font, text width less the root
// frame's margins (the left one holds the view's indent), and its default text option.
FormaVista FormaDeDocumento(const QTextDocument& documento);

// Breaks text as the view does.
class Maquetador {
  public:
    explicit Maquetador(FormaVista forma);
    // The lengths of the displayed lines of one line of text (without its line feed; a
    // carriage return at its end included). An empty line gives one line of length 0.
    std::vector<int> Cortar(const QString& linea) const;

  private:
    FormaVista forma_;
};

// ---- Displayed lines, in order ----

// A source of displayed lines for the printer: each with its number (ascending, not
// necessarily consecutive) and its characters as the print file holds them (line ends and
// control characters included; the printer skips them).
class FuenteLineas {
  public:
    virtual ~FuenteLineas() = default;
    // The next line; false at the end.
    virtual bool Siguiente(int64_t& numero, QString& contenido) = 0;
    // Progress, in units of the source's choosing (characters or bytes).
    virtual int64_t Hecho() const = 0;
    virtual int64_t Total() const = 0;
    // Why the source ended early (a file that could not be read); "" when it did not.
    virtual QString Error() const { return {}; }
};

// The characters [inicio, inicio + longitud) of the view's text, each on the view's own
// displayed line: lineaDe(posicion) is GetLineFromChar of the view.
std::unique_ptr<FuenteLineas> LineasDeVista(QString texto, int inicio, int longitud,
                                            std::function<int(int)> lineaDe);
// A text laid out as the view lays it out; its first line is number 0.
std::unique_ptr<FuenteLineas> LineasDeTexto(QString texto, const FormaVista& forma);
// A file of Windows-1252 bytes laid out as the view lays it out, read one line at a time.
// nullptr when the file cannot be opened.
std::unique_ptr<FuenteLineas> LineasDeArchivo(const QString& ruta, const FormaVista& forma);
// The lines of primera, then those of segunda continuing its last line: segunda's line 0
// is primera's last line.
std::unique_ptr<FuenteLineas> Encadenar(std::unique_ptr<FuenteLineas> primera,
                                        std::unique_ptr<FuenteLineas> segunda);

// The lines printed for a selection: the selected characters on the view's lines, then the
// print file's addition after them (ColaSeleccion) laid out from the next line on.
std::unique_ptr<FuenteLineas> LineasDeSeleccion(const QString& textoVista, int inicio, int longitud,
                                                std::function<int(int)> lineaDe,
                                                const std::optional<QString>& cita,
                                                const FormaVista& forma);

// A print file made from the view (a selection, or the whole text being modified), read
// back: its first longitud characters are those of the view from position inicio, on the
// view's lines (lineaDe is GetLineFromChar of the view); what follows them is laid out
// from the next line on. nullptr when the file cannot be read.
std::unique_ptr<FuenteLineas> LineasDeArchivoDeVista(const QString& ruta, int inicio, int longitud,
                                                     std::function<int(int)> lineaDe,
                                                     const FormaVista& forma);

// ---- The pages ----

struct OpcionesImpresion {
    int margenSuperior = kMargenSuperiorInicial;    // millimetres, as set in the window
    int margenIzquierdo = kMargenIzquierdoInicial;  // millimetres
    QString fuente = QStringLiteral("Arial");       // the view's font at the selection
    double puntos = 11;                             // its size; printed a tenth larger
    // Distance between tab stops on paper, in millimetres; 0 = eight blanks of the
    // printer's font.
    double tabuladorMm = 0;
};

enum class EstadoImpresion { Hecha, Cancelada, Fallida };

struct ResultadoImpresion {
    EstadoImpresion estado = EstadoImpresion::Hecha;
    int paginas = 0;
    int64_t lineas = 0;  // printed lines, empty ones included
    QString error;       // Spanish message when Fallida
};

// Progress as the pages are made (hecho of total, the source's units); false cancels.
using Progreso = std::function<bool(int64_t hecho, int64_t total)>;

// Prints the lines on the printer, page by page as they fill. The printer is used as it is
// (a real printer, or a PDF file through QPrinter::PdfFormat). A cancel stops at once and
// ends the document with the pages made so far.
ResultadoImpresion Imprimir(QPrinter& impresora, FuenteLineas& lineas,
                            const OpcionesImpresion& opciones, const Progreso& progreso = {});

// The characters of a line that reach the printer: codes 21 and above, and the tab.
QString Imprimibles(const QString& contenido);

}  // namespace morva::salida
