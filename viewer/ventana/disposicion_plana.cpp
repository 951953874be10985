/*
 * Lays out a QTextDocument as a plain column of blocks, one below the other, with no frames or
 * tables. Every block starts with a height estimated from its character count, and blocks are then
 * laid out for real from the top in short idle slices driven by a timer. Painting, hit tests and
 * block rectangles also lay out on demand, far enough to reach what they need. hechos_ counts the
 * blocks laid out so far, always a prefix of the document. The heights live in alto_, and their
 * running sums in the Fenwick tree arbol_, which gives a block's top and the block at a height in
 * logarithmic time.
 */
#include "viewer/ventana/disposicion_plana.hpp"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace morva {
namespace {

// A change of more blocks than this (a long paste) is laid out as the rest of the text
// is, from the top and a little at a time, not at once.
constexpr int kBloquesDeUnaVez = 256;
// What one idle moment lays out, in milliseconds.
constexpr qint64 kMilisegundosPorRato = 4;
// Line width for a layout with no page width, and the extent of full repaints: large enough that
// no line wraps.
constexpr double kSinLimite = double(std::numeric_limits<int>::max());

}  // namespace

DisposicionPlana::DisposicionPlana(QTextDocument* documento)
    : QAbstractTextDocumentLayout(documento) {
    ActualizarMedidas();
}

// Margins include the root frame's border and padding on each side. With no page width,
// anchoLineas_ is 0, which makes Disponer give each line kSinLimite, so no line wraps.
void DisposicionPlana::ActualizarMedidas() {
    const QTextFrameFormat f = document()->rootFrame()->frameFormat();
    const double borde = f.border() + f.padding();
    margenes_ = {f.leftMargin() + borde, f.rightMargin() + borde, f.topMargin() + borde,
                 f.bottomMargin() + borde};
    const double pagina = document()->pageSize().width();
    anchoLineas_ = pagina > 0 ? pagina - margenes_.izquierda - margenes_.derecha : 0;
}

// Lays out only a block whose layout was cleared. A block already laid out just reports its height
// again. The height is the bottom of the last line, rounded up; a block with no lines counts 0.
int64_t DisposicionPlana::Disponer(const QTextBlock& bloque) const {
    QTextLayout* l = bloque.layout();
    if (l->lineCount() == 0) {
        QTextOption opcion = document()->defaultTextOption();
        if (opcion.textDirection() == Qt::LayoutDirectionAuto)
            opcion.setTextDirection(bloque.textDirection());
        l->setTextOption(opcion);
        const double ancho = anchoLineas_;
        double y = 0;
        l->beginLayout();
        for (QTextLine linea = l->createLine(); linea.isValid(); linea = l->createLine()) {
            linea.setLineWidth(ancho > 0 ? ancho : kSinLimite);
            linea.setPosition(QPointF(0, y));
            y += linea.height();
            // The widest line gives documentSize its width when the page has none.
            anchoMaximo_ = std::max(anchoMaximo_, linea.naturalTextWidth());
        }
        l->endLayout();
    }
    if (l->lineCount() == 0) return 0;
    const QTextLine ultima = l->lineAt(l->lineCount() - 1);
    return int64_t(std::ceil(ultima.y() + ultima.height()));
}

// Guess without layout: for 120 characters at 8 px a letter on a 400 px line, ceil(2.4) gives 3
// lines; with a line height of 20 that is 60. Any block counts at least one line, and a block with
// no line width counts exactly one.
int64_t DisposicionPlana::Estimar(const QTextBlock& bloque) const {
    const double ancho = anchoLineas_;
    int64_t lineas = 1;
    if (ancho > 0)
        lineas = std::max<int64_t>(1, int64_t(std::ceil(bloque.length() * anchoLetra_ / ancho)));
    return lineas * altoLinea_;
}

// Drops every layout and starts the top-down pass again: new metrics, estimated heights, a rebuilt
// tree, a full repaint. A zero-interval timer then runs DisponerDesdeArriba whenever the event
// loop is idle.
void DisposicionPlana::Reiniciar() {
    QTextDocument* d = document();
    const QFontMetricsF metricas = paintDevice() ? QFontMetricsF(d->defaultFont(), paintDevice())
                                                 : QFontMetricsF(d->defaultFont());
    // Line height is at least 1, so estimates never collapse to zero.
    altoLinea_ = std::max<int64_t>(1, int64_t(std::ceil(metricas.ascent() + metricas.descent())));
    anchoLetra_ = std::max(1.0, metricas.averageCharWidth());
    anchoMaximo_ = 0;
    // alto_ is sized to the current block count, and the loop stops at whichever runs out first.
    alto_.assign(size_t(d->blockCount()), 0);
    size_t i = 0;
    for (QTextBlock b = d->begin(); b.isValid() && i < alto_.size(); b = b.next(), ++i) {
        b.clearLayout();
        alto_[i] = Estimar(b);
    }
    hechos_ = 0;
    Construir();
    AvisarTamano();
    emit update(QRectF(0, 0, kSinLimite, kSinLimite));
    if (!alto_.empty()) temporizador_.start(0, this);
}

void DisposicionPlana::documentChanged(int desde, int quitados, int anadidos) {
    Q_UNUSED(quitados);
    ActualizarMedidas();
    QTextDocument* d = document();
    const int n = d->blockCount();
    const int viejos = int(alto_.size());
    // A new text, width, font or text option: everything again.
    if (viejos == 0 || (desde == 0 && anadidos >= d->characterCount())) {
        Reiniciar();
        return;
    }
    // The blocks that now hold the change, and the ones they replace: those before the
    // first keep their numbers, those after the last move by the change in their count.
    const QTextBlock primero = d->findBlock(desde);
    // The last block holding the change. It is clamped to the last character, since the document's
    // characterCount includes the closing separator.
    const QTextBlock ultimo = d->findBlock(std::min(desde + anadidos, d->characterCount() - 1));
    if (!primero.isValid() || !ultimo.isValid()) {
        Reiniciar();
        return;
    }
    const int inicio = primero.blockNumber();
    const int fin = ultimo.blockNumber();
    const int diferencia = n - viejos;
    // Index the changed range ended at before the change. Example: splitting block 4 of 10 into
    // three gives n = 12, diferencia = 2, fin = 6 and finViejo = 4, so old height 4 is replaced by
    // three new ones.
    const int finViejo = fin - diferencia;
    // Any range that does not fit the old table falls back to a full restart rather than a wrong
    // splice.
    if (fin < inicio || finViejo < inicio || finViejo >= viejos) {
        Reiniciar();
        return;
    }
    const int cuantos = fin - inicio + 1;
    // Inside the laid-out part the changed blocks are laid out at once, so that it stays
    // whole; below it they are only estimated, as the rest is.
    const bool disponer = inicio < hechos_ && cuantos <= kBloquesDeUnaVez;
    std::vector<int64_t> nuevos;
    nuevos.reserve(size_t(cuantos));
    QTextBlock b = primero;
    for (int i = 0; i < cuantos && b.isValid(); ++i, b = b.next()) {
        b.clearLayout();
        nuevos.push_back(disponer ? Disponer(b) : Estimar(b));
    }
    if (int(nuevos.size()) != cuantos) {
        Reiniciar();
        return;
    }
    // Keeps hechos_ a prefix of laid-out blocks. Estimated blocks cut it back to inicio. When the
    // blocks were laid out at once, it shifts with the block count if it ended past the change;
    // otherwise it now ends just after the changed blocks.
    if (inicio < hechos_)
        hechos_ = !disponer ? inicio : (finViejo < hechos_ ? hechos_ + diferencia : fin + 1);
    // Only a single block that kept its height and block count can be repainted alone.
    const bool mismoAlto = diferencia == 0 && cuantos == 1 && nuevos[0] == alto_[size_t(inicio)];
    // With an unchanged count, the tree is patched per block. A splice shifts every later index,
    // so the tree is rebuilt instead.
    if (diferencia == 0) {
        for (int i = 0; i < cuantos; ++i) {
            const size_t k = size_t(inicio + i);
            if (nuevos[size_t(i)] != alto_[k]) Sumar(int(k), nuevos[size_t(i)] - alto_[k]);
            alto_[k] = nuevos[size_t(i)];
        }
    } else {
        alto_.erase(alto_.begin() + inicio, alto_.begin() + finViejo + 1);
        alto_.insert(alto_.begin() + inicio, nuevos.begin(), nuevos.end());
        Construir();
    }
    if (mismoAlto) {
        emit updateBlock(primero);
    } else {
        const Margenes& m = margenes_;
        // Everything from the changed block's top down may have moved.
        emit update(QRectF(0, m.arriba + double(AltoAntesDe(inicio)), kSinLimite, kSinLimite));
    }
    AvisarTamano();
    // Restarts the idle pass if a change left blocks below the laid-out prefix.
    if (hechos_ < n && !temporizador_.isActive()) temporizador_.start(0, this);
}

// Lays out blocks after hechos_ until it passes both hastaBloque and the y position hastaY,
// correcting alto_ and the tree as real heights replace estimates. A negative limite means no time
// limit.
void DisposicionPlana::DisponerDesdeArriba(int hastaBloque, double hastaY, qint64 limite) const {
    const int n = int(alto_.size());
    // A block count that differs from the table means a change whose notice has not arrived yet;
    // nothing is laid out then.
    if (hechos_ >= n || n != document()->blockCount()) return;
    const double arriba = margenes_.arriba;
    int64_t acumulado = AltoAntesDe(hechos_);
    QElapsedTimer reloj;
    if (limite >= 0) reloj.start();
    bool cambio = false;
    QTextBlock b = document()->findBlockByNumber(hechos_);
    while (b.isValid() && hechos_ < n &&
           (hechos_ <= hastaBloque || arriba + double(acumulado) <= hastaY)) {
        const size_t k = size_t(hechos_);
        const int64_t h = Disponer(b);
        if (h != alto_[k]) {
            Sumar(hechos_, h - alto_[k]);
            alto_[k] = h;
            cambio = true;
        }
        acumulado += h;
        ++hechos_;
        b = b.next();
        // The clock is read only when hechos_ is a multiple of 16, so a slice may overrun limite
        // by up to 15 blocks.
        if (limite >= 0 && (hechos_ & 15) == 0 && reloj.elapsed() >= limite) break;
    }
    // The idle timer stops once the whole document is laid out.
    if (hechos_ >= n) temporizador_.stop();
    if (cambio) AvisarTamano();
}

// Each idle tick lays out toward the end of the document for at most kMilisegundosPorRato
// milliseconds.
void DisposicionPlana::timerEvent(QTimerEvent* evento) {
    if (evento->timerId() != temporizador_.timerId()) {
        QAbstractTextDocumentLayout::timerEvent(evento);
        return;
    }
    DisponerDesdeArriba(int(alto_.size()), kSinLimite, kMilisegundosPorRato);
}

// Emits documentSizeChanged only when the size differs from the last one sent. During draw it
// queues a single retry instead of emitting.
void DisposicionPlana::AvisarTamano() const {
    const QSizeF tamano = documentSize();
    if (tamano == tamanoAvisado_) return;
    auto* yo = const_cast<DisposicionPlana*>(this);
    if (dibujando_) {
        // Not while the view paints: its scroll bars would change under the painting.
        if (!avisoPendiente_) {
            avisoPendiente_ = true;
            QMetaObject::invokeMethod(
                yo,
                [yo] {
                    yo->avisoPendiente_ = false;
                    yo->AvisarTamano();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    tamanoAvisado_ = tamano;
    emit yo->documentSizeChanged(tamano);
}

QSizeF DisposicionPlana::documentSize() const {
    const Margenes& m = margenes_;
    const double pagina = document()->pageSize().width();
    // Without a page width, the document is as wide as the widest line laid out so far plus the
    // margins.
    const double ancho = pagina > 0 ? pagina : anchoMaximo_ + m.izquierda + m.derecha;
    return {ancho, m.arriba + double(AltoAntesDe(int(alto_.size()))) + m.abajo};
}

QRectF DisposicionPlana::frameBoundingRect(QTextFrame* marco) const {
    if (marco != document()->rootFrame()) return {};
    return {QPointF(0, 0), documentSize()};
}

QRectF DisposicionPlana::blockBoundingRect(const QTextBlock& bloque) const {
    if (!bloque.isValid() || bloque.document() != document()) return {};
    const int i = bloque.blockNumber();
    // Asked between a change and its notice, the heights are still the old ones.
    if (i < 0 || i >= int(alto_.size())) return {};
    // Asking for a block below the prefix lays out every block down to it, so its top is exact
    // rather than estimated.
    if (i >= hechos_) DisponerDesdeArriba(i, -1, -1);
    const Margenes& m = margenes_;
    const double ancho = anchoLineas_;
    return {m.izquierda, m.arriba + double(AltoAntesDe(i)), ancho > 0 ? ancho : anchoMaximo_,
            double(alto_[size_t(i)])};
}

// Maps a point to a character position. It first lays out down to the point's height, then finds
// the block with the tree and the line inside that block's layout.
int DisposicionPlana::hitTest(const QPointF& punto, Qt::HitTestAccuracy exactitud) const {
    const int n = int(alto_.size());
    if (n == 0 || n != document()->blockCount()) return -1;
    const bool exacto = exactitud == Qt::ExactHit;
    const Margenes& m = margenes_;
    DisponerDesdeArriba(-1, punto.y(), -1);
    // Above the text: its start; below it: its end (as Qt's layout answers).
    const double y = punto.y() - m.arriba;
    if (y < 0) return exacto ? -1 : 0;
    if (y > double(AltoAntesDe(n))) return exacto ? -1 : document()->characterCount() - 1;
    // BloqueEnAltura gives the block containing the height. The min keeps the result in range when
    // the point lies exactly at the bottom.
    int i = std::min(n - 1, BloqueEnAltura(int64_t(std::floor(y))));
    // The edge between two blocks belongs to the upper one.
    if (i > 0 && y == double(AltoAntesDe(i))) --i;
    if (i >= hechos_) DisponerDesdeArriba(i, -1, -1);
    const QTextBlock b = document()->findBlockByNumber(i);
    const QTextLayout* l = b.layout();
    const QPointF local(punto.x() - m.izquierda, y - double(AltoAntesDe(i)));
    // The line under the point; between lines (or below the last), the end of the one above.
    int desplazamiento = 0;
    bool sobreTexto = false;
    for (int k = 0; l && k < l->lineCount(); ++k) {
        const QTextLine linea = l->lineAt(k);
        const QRectF r = linea.naturalTextRect();
        // A line below the point does not move the result past its start. A line above it pushes
        // the result to its end. A line containing the point decides the result and ends the
        // search.
        if (r.top() > local.y()) {
            desplazamiento = std::min(desplazamiento, linea.textStart());
        } else if (r.bottom() <= local.y()) {
            desplazamiento = std::max(desplazamiento, linea.textStart() + linea.textLength());
        } else {
            sobreTexto = r.left() <= local.x() && r.right() >= local.x();
            desplazamiento =
                linea.xToCursor(local.x(), exacto ? QTextLine::CursorOnCharacter
                                                  : QTextLine::CursorBetweenCharacters);
            break;
        }
    }
    if (exacto && !sobreTexto) return -1;
    // The result never reaches past the document's closing separator.
    return std::min(b.position() + desplazamiento, document()->characterCount() - 1);
}

// Paints only laid-out blocks, from the one at the clip's top down to the clip's bottom. Before
// painting, it lays out down to that bottom.
void DisposicionPlana::draw(QPainter* pintor, const PaintContext& contexto) {
    QTextDocument* d = document();
    const int n = int(alto_.size());
    if (n == 0 || n != d->blockCount()) return;
    const Margenes& m = margenes_;
    const QRectF recorte =
        contexto.clip.isValid() ? contexto.clip : QRectF(QPointF(0, 0), documentSize());
    // dibujando_ makes any size change found while laying out below wait for a queued notice.
    dibujando_ = true;
    DisponerDesdeArriba(-1, recorte.bottom(), -1);
    bool hayAncho = false;
    int anchoCursor = property("cursorWidth").toInt(&hayAncho);
    if (!hayAncho) anchoCursor = 1;
    const double y0 = recorte.top() - m.arriba;
    // A clip starting above the text starts at block 0.
    int i = y0 < 0 ? 0 : std::min(n - 1, BloqueEnAltura(int64_t(std::floor(y0))));
    double y = m.arriba + double(AltoAntesDe(i));
    pintor->setPen(contexto.palette.color(QPalette::Text));
    for (QTextBlock b = d->findBlockByNumber(i);
         b.isValid() && i < hechos_ && y <= recorte.bottom(); b = b.next(), ++i) {
        QTextLayout* l = b.layout();
        const int posicion = b.position();
        const int longitud = b.length();
        QList<QTextLayout::FormatRange> selecciones;
        for (const Selection& s : contexto.selections) {
            const int desde = s.cursor.selectionStart() - posicion;
            const int hasta = s.cursor.selectionEnd() - posicion;
            QTextLayout::FormatRange r;
            r.format = s.format;
            if (desde < longitud && hasta > 0 && hasta > desde) {
                r.start = desde;
                r.length = hasta - desde;
                selecciones.append(r);
            } else if (!s.cursor.hasSelection() &&
                       s.format.hasProperty(QTextFormat::FullWidthSelection) &&
                       b.contains(s.cursor.position())) {
                // A whole line marked from a caret position alone.
                const QTextLine linea = l->lineForTextPosition(s.cursor.position() - posicion);
                r.start = linea.textStart();
                r.length = linea.textLength();
                // When the caret's line reaches the block's end, the range also covers the block
                // separator, so the mark spans the full line.
                if (r.start + r.length == longitud - 1) ++r.length;
                selecciones.append(r);
            }
        }
        const QPointF origen(m.izquierda, y);
        l->draw(pintor, origen, selecciones, recorte);
        const int cursor = contexto.cursorPosition;
        if (cursor >= posicion && cursor < posicion + longitud)
            l->drawCursor(pintor, origen, cursor - posicion, anchoCursor);
        else if (cursor < -1 && !l->preeditAreaText().isEmpty())
            l->drawCursor(pintor, origen, l->preeditAreaPosition() - (cursor + 2), anchoCursor);
        y += double(alto_[size_t(i)]);
    }
    dibujando_ = false;
}

// Builds the Fenwick tree in linear time. Each node adds itself into its parent i + lowbit(i). For
// heights [5,3,2] this gives arbol_ = [0,5,8,2], and AltoAntesDe(3) = arbol_[3] + arbol_[2] = 10.
void DisposicionPlana::Construir() {
    const size_t n = alto_.size();
    arbol_.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        arbol_[i] += alto_[i - 1];
        // ~i + 1 is -i in unsigned arithmetic, so i & (~i + 1) keeps only the lowest set bit.
        const size_t j = i + (i & (~i + 1));
        if (j <= n) arbol_[j] += arbol_[i];
    }
}

// Adds cambio to every tree node covering this block, so the tops of all later blocks move with
// it.
void DisposicionPlana::Sumar(int bloque, int64_t cambio) const {
    const size_t n = alto_.size();
    for (size_t k = size_t(bloque) + 1; k <= n; k += k & (~k + 1)) arbol_[k] += cambio;
}

// Sum of the heights of the blocks before bloque, which is that block's top below the top margin.
// The index is clamped to 0..n.
int64_t DisposicionPlana::AltoAntesDe(int bloque) const {
    int64_t suma = 0;
    for (size_t k = std::min(size_t(std::max(0, bloque)), alto_.size()); k > 0; k -= k & (~k + 1))
        suma += arbol_[k];
    return suma;
}

// Descends the tree by powers of two, taking each step whose sum still fits under y. For the
// heights [5,3,2], y = 6 skips arbol_[2] = 8, then takes arbol_[1] = 5 and returns block 1. A
// height exactly on a boundary, such as y = 5, goes to the lower block.
int DisposicionPlana::BloqueEnAltura(int64_t y) const {
    const size_t n = alto_.size();
    size_t paso = 1;
    while (paso * 2 <= n) paso *= 2;
    size_t bloque = 0;
    for (; paso > 0; paso /= 2) {
        if (bloque + paso <= n && arbol_[bloque + paso] <= y) {
            bloque += paso;
            y -= arbol_[bloque];
        }
    }
    return int(bloque);
}

}  // namespace morva
