/*
 * Turns a marked-up source text into reading pieces and renders them as plain text, as a Qt text
 * document, or as printed pages, and finds the paragraph range of a chapter or book in the store.
 * PiezasDeLectura cuts the text at each marker and Pieza sorts each slice into book, chapter or
 * paragraph, dropping markers and topic lines. TextoComoSeLee and DocumentoComoSeLee both read
 * that vector; ImprimirComoSeLee builds the document and paints it page by page onto the printer.
 * RangoDeCapitulo and RangoDeLibro move the cursors and selected indexes of the tables they are
 * given.
 */
#include "viewer/salida/como_se_lee.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "formats/almacen.hpp"
#include "formats/reglas.hpp"

namespace morva::salida {
namespace {

constexpr double kAumentoFuente = 1.1;  // the printer's font: the view's, a tenth larger
// Turns the printer's dots per inch into dots per millimetre.
constexpr double kMmPorPulgada = 25.4;
constexpr double kMargenInferiorMm = 10;
// The same threshold, in vertical millimetres, also decides whether the 10 mm bottom margin is
// kept.
constexpr double kAnchoMinimoMm = 20;  // narrower than this, the margins are left out
// Heading sizes relative to the printer font: with a 12 pt view font the printer uses 13.2 pt, a
// book heading 21.12 pt and a chapter heading 16.5 pt.
constexpr double kAumentoLibro = 1.6;
constexpr double kAumentoCapitulo = 1.25;

// "16", "16.": a title that is the paragraph's number.
bool EsNumero(const QString& titulo) {
    QString t = titulo;
    // Only one trailing dot is dropped: "16." is a number, "16.." and "." are not.
    if (t.endsWith(u'.')) t.chop(1);
    if (t.isEmpty()) return false;
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The lines of a paragraph's text, blanks trimmed, without empty lines at either end.
QStringList Lineas(QStringView cuerpo) {
    QStringList lineas;
    // Splitting on LF alone is enough for CR LF text, since trimmed() also removes the trailing
    // CR.
    for (QStringView l : cuerpo.split(u'\n')) lineas << l.trimmed().toString();
    while (!lineas.isEmpty() && lineas.front().isEmpty()) lineas.removeFirst();
    while (!lineas.isEmpty() && lineas.back().isEmpty()) lineas.removeLast();
    return lineas;
}

// The slice always starts with a two-character marker and has at least two characters, so marca[1]
// is the marker's letter and the title is the rest of the first line.
PiezaLectura Pieza(QStringView parrafo) {
    PiezaLectura p;
    const qsizetype fin = parrafo.indexOf(u'\n');
    QStringView marca = fin < 0 ? parrafo : parrafo.left(fin);
    QStringView cuerpo = fin < 0 ? QStringView() : parrafo.mid(fin + 1);
    const QChar letra = marca[1];
    p.titulo = marca.mid(2).trimmed().toString();
    // Any letter other than the book and paragraph ones is taken as a chapter heading.
    if (letra == QLatin1Char(reglas::kMarcaLibro))
        p.tipo = PiezaLectura::Tipo::Libro;
    else if (letra == QLatin1Char(reglas::kMarcaParrafo))
        p.tipo = PiezaLectura::Tipo::Parrafo;
    else
        p.tipo = PiezaLectura::Tipo::Capitulo;
    if (p.tipo == PiezaLectura::Tipo::Parrafo) {
        // A "*" title means the paragraph has none.
        if (p.titulo == QStringLiteral("*")) p.titulo.clear();
        p.numero = EsNumero(p.titulo);
        // A topic line: the first line of the text that is not blank, when it begins
        // with the topics' sign.
        qsizetype i = 0;
        while (i < cuerpo.size() && cuerpo[i].isSpace()) ++i;
        if (i < cuerpo.size() && cuerpo[i] == QLatin1Char(reglas::kBarraTemas)) {
            const qsizetype nl = cuerpo.indexOf(u'\n', i);
            // When the topic line is the body's only line, nothing of the body is kept.
            cuerpo = nl < 0 ? QStringView() : cuerpo.mid(nl + 1);
        }
    }
    p.lineas = Lineas(cuerpo);
    return p;
}

}  // namespace

std::vector<PiezaLectura> PiezasDeLectura(const QString& texto) {
    std::vector<PiezaLectura> piezas;
    qsizetype inicio = -1;
    // A marker needs a character after it, hence i + 1; the ++i below skips the marker's letter so
    // it cannot start another marker. Each slice runs from one marker up to the next.
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (!reglas::EsMarcaEn(texto, i)) continue;
        if (inicio >= 0) piezas.push_back(Pieza(QStringView(texto).mid(inicio, i - inicio)));
        inicio = i;
        ++i;
    }
    if (inicio >= 0) piezas.push_back(Pieza(QStringView(texto).mid(inicio)));
    return piezas;
}

QString TextoComoSeLee(const std::vector<PiezaLectura>& piezas, const QString& cita) {
    const QString fin = QStringLiteral("\r\n");
    QString r;
    for (const PiezaLectura& p : piezas) {
        if (p.tipo != PiezaLectura::Tipo::Parrafo) {
            // A heading is followed by an empty line, then by any lines of its own text.
            r += p.titulo + fin + fin;
            for (const QString& l : p.lineas) r += l + fin;
            continue;
        }
        QStringList lineas = p.lineas;
        // "16" with first line "Porque…" gives "16 Porque…"; a numbered paragraph with no text
        // falls to the next branch and prints its number alone; a title of words gets its own line
        // above.
        if (p.numero && !lineas.isEmpty())
            lineas.front() = p.titulo + u' ' + lineas.front();
        else if (!p.titulo.isEmpty())
            lineas.prepend(p.titulo);
        for (const QString& l : lineas) r += l + fin;
    }
    // The previous line already ends with CR LF, so this extra one leaves an empty line before the
    // citation.
    if (!cita.isEmpty()) r += fin + cita + fin;
    return r;
}

std::unique_ptr<QTextDocument> DocumentoComoSeLee(const std::vector<PiezaLectura>& piezas,
                                                  const QString& cita, const QFont& fuente) {
    auto documento = std::make_unique<QTextDocument>();
    documento->setDefaultFont(fuente);
    // No document margin, so the page size set when printing is all text area.
    documento->setDocumentMargin(0);
    QTextCursor c(documento.get());
    QTextCharFormat normal;
    normal.setFont(fuente);
    QTextCharFormat negrita = normal;
    negrita.setFontWeight(QFont::Bold);
    auto encabezado = [&normal](double aumento) {
        QTextCharFormat f = normal;
        QFont letra = f.font();
        letra.setPointSizeF(letra.pointSizeF() * aumento);
        letra.setBold(true);
        f.setFont(letra);
        return f;
    };
    const QTextCharFormat libro = encabezado(kAumentoLibro);
    const QTextCharFormat capitulo = encabezado(kAumentoCapitulo);
    // The body font's line spacing sets the heading gaps: one line above, half a line below.
    const double renglon = QFontMetricsF(fuente).lineSpacing();

    bool primero = true;
    auto bloque = [&](const QTextBlockFormat& formato) {
        // A new document already has one empty block; the first piece reformats it instead of
        // inserting another, so the output does not open with an empty line.
        if (primero)
            c.setBlockFormat(formato);
        else
            c.insertBlock(formato);
        primero = false;
    };
    QTextBlockFormat texto;
    QTextBlockFormat titulo;
    titulo.setTopMargin(renglon);
    titulo.setBottomMargin(renglon / 2);
    titulo.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    for (const PiezaLectura& p : piezas) {
        if (p.tipo != PiezaLectura::Tipo::Parrafo) {
            QTextBlockFormat f = titulo;
            if (p.tipo == PiezaLectura::Tipo::Libro) f.setAlignment(Qt::AlignHCenter);
            bloque(f);
            c.insertText(p.titulo, p.tipo == PiezaLectura::Tipo::Libro ? libro : capitulo);
            for (const QString& l : p.lineas) {
                bloque(texto);
                c.insertText(l, normal);
            }
            continue;
        }
        // A title of words goes in its own bold block; a numeric title is written inline in front
        // of the first line instead.
        if (!p.numero && !p.titulo.isEmpty()) {
            bloque(texto);
            c.insertText(p.titulo, negrita);
        }
        for (qsizetype i = 0; i < p.lineas.size(); ++i) {
            bloque(texto);
            if (i == 0 && p.numero) c.insertText(p.titulo + u' ', negrita);
            c.insertText(p.lineas[i], normal);
        }
        // A numbered paragraph without text still shows its number, as TextoComoSeLee does.
        if (p.lineas.isEmpty() && p.numero) {
            bloque(texto);
            c.insertText(p.titulo, negrita);
        }
    }
    if (!cita.isEmpty()) {
        QTextBlockFormat f;
        // The top margin of one line stands in for the empty line before the citation.
        f.setTopMargin(renglon);
        bloque(f);
        c.insertText(cita, normal);
    }
    return documento;
}

ResultadoImpresion ImprimirComoSeLee(QPrinter& impresora, const std::vector<PiezaLectura>& piezas,
                                     const QString& cita, const OpcionesImpresion& opciones,
                                     const Progreso& progreso) {
    ResultadoImpresion r;
    QFont fuente(opciones.fuente);
    fuente.setPointSizeF(opciones.puntos * kAumentoFuente);
    std::unique_ptr<QTextDocument> documento = DocumentoComoSeLee(piezas, cita, fuente);
    // Laid out with the printer's own measures.
    documento->documentLayout()->setPaintDevice(&impresora);

    QPainter pintor;
    // When the painter cannot start, nothing is printed and the message depends on whether the
    // output is a PDF file or a printer.
    if (!pintor.begin(&impresora)) {
        r.estado = EstadoImpresion::Fallida;
        r.error = impresora.outputFormat() == QPrinter::PdfFormat
                      ? QStringLiteral("No se puede escribir el archivo PDF %1.")
                            .arg(impresora.outputFileName())
                      : QStringLiteral(
                            "No se puede imprimir en la impresora «%1». Compruebe que está "
                            "encendida y conectada, o elija otra en «Configuración de la "
                            "impresora».")
                            .arg(impresora.printerName());
        return r;
    }
    const double ppmX = impresora.logicalDpiX() / kMmPorPulgada;
    const double ppmY = impresora.logicalDpiY() / kMmPorPulgada;
    // The painter's origin is the corner of the printable area; the margins are counted
    // from the paper's edges.
    const QRectF area = impresora.pageLayout().paintRect(QPageLayout::Millimeter);
    const double arriba = Desplazamiento(opciones.margenSuperior, area.top()) * ppmY;
    double izquierda = Desplazamiento(opciones.margenIzquierdo, area.left()) * ppmX;
    // The right margin mirrors the left; if that leaves less than 20 mm of width, both side
    // margins are dropped and the full device width is used.
    double ancho = impresora.width() - 2 * izquierda;
    if (ancho < kAnchoMinimoMm * ppmX) {
        izquierda = 0;
        ancho = impresora.width();
    }
    double alto = impresora.height() - arriba - kMargenInferiorMm * ppmY;
    if (alto < kAnchoMinimoMm * ppmY) alto = impresora.height() - arriba;
    // Giving the document a page size makes it paginate itself, so pageCount is the number of
    // sheets of height alto.
    documento->setPageSize(QSizeF(ancho, alto));
    const int paginas = documento->pageCount();

    bool fallida = false, cancelada = false;
    for (int i = 0; i < paginas; ++i) {
        if (i > 0 && !impresora.newPage()) {
            fallida = true;
            break;
        }
        pintor.save();
        // The document is one tall layout; shifting up by i * alto brings page i's slice (from y =
        // i * alto) to the top of the sheet, e.g. with alto 1000 the second page is drawn shifted
        // up 1000, and the clip hides the neighbouring pages' lines.
        pintor.translate(izquierda, arriba - i * alto);
        const QRectF pagina(0, i * alto, ancho, alto);
        pintor.setClipRect(pagina);
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = pagina;
        // Text is forced to black whatever the application palette holds.
        contexto.palette.setColor(QPalette::Text, Qt::black);
        documento->documentLayout()->draw(&pintor, contexto);
        pintor.restore();
        // Pages are counted as they are drawn, so a failure or cancellation reports how many went
        // out.
        r.paginas = i + 1;
        if (progreso && !progreso(i + 1, paginas)) {
            cancelada = true;
            break;
        }
    }
    // A cancelled job is aborted; the result of end() is then not treated as a failure.
    if (cancelada) impresora.abort();
    const bool terminada = pintor.end();
    // One block per paper paragraph: headings, lines and the citation.
    r.lineas = documento->blockCount();
    // Failure when a new page could not be started, or when, not cancelled, the painter could not
    // finish or the printer reports an error.
    if (fallida || (!cancelada && (!terminada || impresora.printerState() == QPrinter::Error))) {
        r.estado = EstadoImpresion::Fallida;
        r.error =
            impresora.outputFormat() == QPrinter::PdfFormat
                ? QStringLiteral(
                      "Error al escribir el archivo PDF %1: el documento no está completo.")
                      .arg(impresora.outputFileName())
                : QStringLiteral("Error de la impresora «%1»: la impresión no se ha completado.")
                      .arg(impresora.printerName());
    } else if (cancelada) {
        r.estado = EstadoImpresion::Cancelada;
    }
    return r;
}

// ---- Passages of the chapter store ----

bool RangoDeCapitulo(Tabla& capitulos, Tabla& parrafos, int32_t n, Rango& rango) {
    using Cmp = Tabla::Comparacion;
    parrafos.SeleccionarIndice("IdParrafo");
    // The paragraph's row gives its chapter and book; the chapter's own row gives the IdParrafo of
    // its heading, which starts the range.
    if (!parrafos.Buscar(Cmp::Igual, int64_t(n))) return false;
    const int64_t idCapitulo = parrafos.Entero("IdCapitulo");
    const int64_t idLibro = parrafos.Entero("IdLibro");
    if (idCapitulo <= 0) return false;
    capitulos.SeleccionarIndice("IdCapitulo");
    const bool hallado = capitulos.Buscar(Cmp::Igual, idCapitulo);
    const int64_t encabezado = hallado ? capitulos.Entero("IdParrafo") : 0;
    // From here on capitulos is left on its IdLibro index, whether the heading was found or not.
    capitulos.SeleccionarIndice("IdLibro");
    if (encabezado <= 0) return false;
    // Starting at the heading keeps the range from ending before it.
    int64_t ultimo = encabezado;
    parrafos.SeleccionarIndice("IdCapitulo");
    // Every paragraph of the chapter with the same book counts; the largest IdParrafo ends the
    // range, e.g. heading 120 and rows up to 155 give {120, 155}.
    if (parrafos.Buscar(Cmp::Igual, idCapitulo))
        for (; parrafos.EnFila() && parrafos.Entero("IdCapitulo") == idCapitulo;
             parrafos.MoverSiguiente())
            if (parrafos.Entero("IdLibro") == idLibro)
                ultimo = std::max(ultimo, parrafos.Entero("IdParrafo"));
    // Every successful return leaves parrafos on its IdParrafo index.
    parrafos.SeleccionarIndice("IdParrafo");
    rango = {int32_t(encabezado), int32_t(ultimo)};
    return true;
}

bool RangoDeLibro(Tabla& libros, Tabla& parrafos, int32_t n, int32_t numParrafos, Rango& rango) {
    using Cmp = Tabla::Comparacion;
    parrafos.SeleccionarIndice("IdParrafo");
    if (!parrafos.Buscar(Cmp::Igual, int64_t(n))) return false;
    const int64_t idLibro = parrafos.Entero("IdLibro");
    if (idLibro <= 0) return false;
    libros.SeleccionarIndice("IdLibro");
    if (!libros.Buscar(Cmp::Igual, idLibro)) return false;
    const int64_t encabezado = libros.Entero("IdParrafo");
    int64_t ultimo = numParrafos;
    // Books are taken as numbered one after another: the next book's heading minus one ends this
    // book, e.g. headings 500 and 900 give {500, 899}; the last book ends at numParrafos.
    if (libros.Buscar(Cmp::Igual, idLibro + 1)) ultimo = libros.Entero("IdParrafo") - 1;
    // Rejects a book with no heading or whose next heading does not come after its own.
    if (encabezado <= 0 || ultimo < encabezado) return false;
    rango = {int32_t(encabezado), int32_t(ultimo)};
    return true;
}

}  // namespace morva::salida
