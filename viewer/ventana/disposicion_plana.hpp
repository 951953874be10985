// DisposicionPlana: the layout of the view's document while the whole text is edited.
//
// Qt's own layout for a QTextEdit keeps every block at a fixed place in the document and,
// after each change, walks every block of the text to move the ones below: on a whole
// Bible (about 64,000 lines, one block each) a key typed takes a good part of a second.
// This layout keeps the height of each block in a Fenwick tree instead, so that a block's
// place is a sum of heights found in logarithmic time; a change lays out only the blocks
// it touched. It lays out text the way Qt's layout does for a document without tables,
// images, lists or block formats (what the view holds while editing: one block per line,
// character formats only): the root frame's margins, the default text option, lines of
// the width the view gives the document, each line as high as QTextLine::height.
//
// Blocks are laid out in order from the top: those above the lowest point asked for
// (drawn, hit, or whose place was asked) are laid out, the others carry an estimated
// height, and idle moments lay out the rest a few milliseconds at a time. What is shown
// never moves when an estimate becomes exact, as every estimate lies below it.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>
#include <cstdint>
#include <vector>

class QTextBlock;

namespace morva {

class DisposicionPlana : public QAbstractTextDocumentLayout {
    Q_OBJECT

  public:
    explicit DisposicionPlana(QTextDocument* documento);

    void draw(QPainter* pintor, const PaintContext& contexto) override;
    int hitTest(const QPointF& punto, Qt::HitTestAccuracy exactitud) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* marco) const override;
    QRectF blockBoundingRect(const QTextBlock& bloque) const override;

    // Blocks laid out from the top (the rest carry an estimated height).
    int BloquesDispuestos() const { return hechos_; }

  protected:
    void documentChanged(int desde, int quitados, int anadidos) override;
    void timerEvent(QTimerEvent* evento) override;

  private:
    struct Margenes {
        double izquierda, derecha, arriba, abajo;
    };
    // The root frame's margins and the width lines are broken at (0 or less: no breaking),
    // read again on every change of the document: reading a frame's format for every block
    // would take most of the time of a new layout.
    void ActualizarMedidas();
    // Lays the block out (when its layout is not valid) and returns its height.
    int64_t Disponer(const QTextBlock& bloque) const;
    int64_t Estimar(const QTextBlock& bloque) const;
    // Every block laid out anew or estimated: after a change of width, font or options.
    void Reiniciar();
    // Lays blocks out from the top, on from the laid-out part, while block hastaBloque
    // is not laid out or the laid-out part ends above hastaY (document coordinates); for
    // limite milliseconds at most when limite is not negative.
    void DisponerDesdeArriba(int hastaBloque, double hastaY, qint64 limite) const;
    void AvisarTamano() const;

    // Fenwick tree over the blocks' heights.
    void Construir();
    void Sumar(int bloque, int64_t cambio) const;
    int64_t AltoAntesDe(int bloque) const;  // sum of the heights of blocks [0, bloque)
    int BloqueEnAltura(int64_t y) const;    // the block that holds height y from the top

    Margenes margenes_{0, 0, 0, 0};
    double anchoLineas_ = 0;
    mutable std::vector<int64_t> alto_;  // one per block, exact below hechos_

    mutable std::vector<int64_t> arbol_;
    mutable int hechos_ = 0;
    mutable double anchoMaximo_ = 0;  // widest line laid out (for a text that does not wrap)
    int64_t altoLinea_ = 1;           // for the estimates
    double anchoLetra_ = 1;
    mutable QSizeF tamanoAvisado_;
    mutable bool dibujando_ = false;
    mutable bool avisoPendiente_ = false;
    mutable QBasicTimer temporizador_;
};

}  // namespace morva
