/*
 * Paints the book picture with QPainter. DibujarLibro maps a fixed 128-unit grid onto the largest
 * square centred in the target rectangle, then draws the page block, cover, spine, title plate and
 * ribbon in that order, so each later shape covers the earlier ones. ImagenLibro runs it on a
 * transparent square image. The painter's state is saved and restored around the drawing, so the
 * caller's pen, brush and transform come back unchanged.
 */
#include "dibujo/dibujo.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace morva::dibujo {

void DibujarLibro(QPainter& p, const QRectF& r) {
    // The side of the square: for a 200 × 100 rectangle it is 100, and the translation below
    // centres that square horizontally.
    const qreal lado = qMin(r.width(), r.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 128 × 128 grid.
    p.translate(r.center().x() - lado / 2, r.center().y() - lado / 2);
    // After this scale, grid coordinates 0 to 128 fill the square; at a side of 64 each grid unit
    // is half a pixel.
    p.scale(lado / 128.0, lado / 128.0);

    const QColor papel(0xf3, 0xea, 0xd2), oro(0xe2, 0xb2, 0x4f), granate(0x8e, 0x32, 0x1f);

    // The page block, seen at the bottom and right edges.
    QPainterPath paginas;
    paginas.moveTo(30, 14);
    paginas.lineTo(106, 14);
    // Each arc rounds a corner on the right: this one the top, the one below the bottom.
    paginas.arcTo(100, 14, 12, 12, 90, -90);
    paginas.lineTo(112, 110);
    paginas.arcTo(100, 104, 12, 12, 0, -90);
    paginas.lineTo(30, 116);
    paginas.closeSubpath();
    p.setPen(QPen(QColor(0x6b, 0x4a, 0x2a), 2));
    p.setBrush(papel);
    p.drawPath(paginas);
    p.setPen(QPen(QColor(0xd8, 0xcb, 0xa8), 1.5));
    for (qreal y : {102.0, 106.0, 110.0}) p.drawLine(QPointF(34, y), QPointF(108, y));

    // The cover.
    QLinearGradient tapa(16, 8, 104, 104);
    tapa.setColorAt(0, QColor(0xb5, 0x48, 0x2f));
    tapa.setColorAt(1, QColor(0x7c, 0x26, 0x16));
    p.setPen(QPen(QColor(0x4a, 0x13, 0x0a), 2));
    p.setBrush(tapa);
    // Drawn after the pages, the cover hides all of them except the strips right of x 104 and
    // below y 104.
    p.drawRoundedRect(QRectF(16, 8, 88, 96), 6, 6);

    // The spine with its two gilt bands.
    QLinearGradient lomo(16, 0, 32, 0);
    lomo.setColorAt(0, QColor(0x5e, 0x1a, 0x0e));
    lomo.setColorAt(1, granate);
    p.setPen(Qt::NoPen);
    p.setBrush(lomo);
    // Inset one unit inside the cover and drawn without a pen, so the cover's outline stays
    // visible around the spine.
    p.drawRoundedRect(QRectF(17, 9, 15, 94), 5, 5);
    p.setPen(QPen(oro, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 22), QPointF(29, 22));
    p.drawLine(QPointF(20, 90), QPointF(29, 90));

    // The title plate and its lines of text.
    p.setPen(QPen(oro, 2.5));
    p.setBrush(papel);
    p.drawRoundedRect(QRectF(44, 26, 48, 36), 3, 3);
    p.setPen(QPen(granate, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(51, 36), QPointF(85, 36));
    p.drawLine(QPointF(51, 44), QPointF(85, 44));
    p.drawLine(QPointF(51, 52), QPointF(75, 52));

    // The ribbon.
    QPainterPath cinta;
    cinta.moveTo(86, 100);
    cinta.lineTo(86, 124);
    cinta.lineTo(91, 118);
    cinta.lineTo(96, 124);
    cinta.lineTo(96, 100);
    cinta.closeSubpath();
    p.setPen(QPen(QColor(0x8a, 0x6a, 0x1e), 1.5));
    p.setBrush(oro);
    p.drawPath(cinta);
    p.restore();
}

QImage ImagenLibro(int lado) {
    // A premultiplied ARGB image filled transparent, so everything outside the drawing stays
    // clear; the painter is ended before the image is returned.
    QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    DibujarLibro(pintor, QRectF(0, 0, lado, lado));
    pintor.end();
    return imagen;
}

}  // namespace morva::dibujo
