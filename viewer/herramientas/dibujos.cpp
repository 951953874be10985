/*
 * Paints the viewer's pictures with QPainter in fixed book colours. Each public Dibujar function
 * saves the painter, maps a fixed design grid into the target rectangle with Encajar, draws in
 * grid units and restores, so callers get their painter state back unchanged. Pintar turns such a
 * function into a transparent pixmap sized for the screen's pixel ratio. LibroAbierto draws the
 * open book both scenes share, while the program icon comes from dibujo::ImagenLibro rendered at
 * seven sizes.
 */
#include "viewer/herramientas/dibujos.hpp"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

#include "dibujo/dibujo.hpp"

namespace morva::herramientas {
namespace {

// The colours of the program's book.
const QColor kPapel(0xf3, 0xea, 0xd2);
const QColor kPapelSombra(0xd8, 0xcb, 0xa8);
const QColor kOro(0xe2, 0xb2, 0x4f);
const QColor kGranate(0x8e, 0x32, 0x1f);
const QColor kCuero(0x6b, 0x4a, 0x2a);
const QColor kTinta(0x7a, 0x6a, 0x55);

// Maps a grid of ancho × alto units into the rectangle, in proportion and centred.
void Encajar(QPainter& p, const QRectF& r, qreal ancho, qreal alto) {
    // The smaller of the two ratios keeps the proportions, and the translate centres the scaled
    // grid. A 400 × 240 rectangle on a 200 × 240 grid gives escala min(2, 1) = 1 and a shift of
    // 200 − 100 = 100, leaving 100 blank units on each side.
    const qreal escala = qMin(r.width() / ancho, r.height() / alto);
    p.translate(r.center().x() - ancho * escala / 2, r.center().y() - alto * escala / 2);
    p.scale(escala, escala);
}

// An open book whose spine stands at (x, y), each page ancho wide and alto high.
void LibroAbierto(QPainter& p, qreal x, qreal y, qreal ancho, qreal alto) {
    // The cover under the pages.
    p.setPen(QPen(kCuero.darker(130), 1.5));
    p.setBrush(kGranate);
    QPainterPath tapa;
    // The cover reaches 6 units past each page's outer edge and below its bottom, with curved top
    // and bottom edges meeting at the spine, so a rim of it shows around the pages.
    tapa.moveTo(x, y + alto + 6);
    tapa.quadTo(x - ancho / 2, y + alto - 2, x - ancho - 6, y + alto + 4);
    tapa.lineTo(x - ancho - 6, y + 2);
    tapa.quadTo(x - ancho / 2, y - 6, x, y + 4);
    tapa.quadTo(x + ancho / 2, y - 6, x + ancho + 6, y + 2);
    tapa.lineTo(x + ancho + 6, y + alto + 4);
    tapa.quadTo(x + ancho / 2, y + alto - 2, x, y + alto + 6);
    p.drawPath(tapa);

    // The two pages, curving down into the spine.
    for (int lado : {-1, 1}) {
        QPainterPath pagina;
        pagina.moveTo(x, y + 6);
        pagina.quadTo(x + lado * ancho / 2, y - 8, x + lado * ancho, y);
        pagina.lineTo(x + lado * ancho, y + alto);
        pagina.quadTo(x + lado * ancho / 2, y + alto - 8, x, y + alto + 2);
        pagina.closeSubpath();
        // The gradient runs across the page from spine to outer edge and is darker in the first
        // quarter near the spine.
        QLinearGradient sombra(x, 0, x + lado * ancho, 0);
        sombra.setColorAt(0, kPapelSombra);
        sombra.setColorAt(0.25, kPapel);
        sombra.setColorAt(1, kPapel);
        p.setPen(QPen(kCuero, 1));
        p.setBrush(sombra);
        p.drawPath(pagina);

        // Lines of text, following the curve of the page.
        p.setPen(QPen(kTinta, 1.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // There is one line per 7 units of page height, less one. alto 46 gives int(6.57) − 1 = 5
        // lines spaced 46/6 apart, and a page under 14 units high gets none.
        const int lineas = int(alto / 7) - 1;
        for (int i = 1; i <= lineas; ++i) {
            const qreal t = i * alto / (lineas + 1);
            const qreal desde = x + lado * ancho * 0.14, hasta = x + lado * ancho * 0.88;
            // Every fifth line stops at 60% of the width, like the end of a paragraph.
            const qreal fin = (i % 5 == 0) ? x + lado * ancho * 0.6 : hasta;
            QPainterPath linea;
            linea.moveTo(desde, y + t + 1);
            // The control point lies about 5 units above the line, a little less further down the
            // page (t/alto·2 adds up to 2). The end sits 2 units above the start, so each line
            // follows the page's curve.
            linea.quadTo((desde + fin) / 2, y + t - 5 + t / alto * 2, fin, y + t - 1);
            p.drawPath(linea);
        }
    }
    // The ribbon.
    p.setPen(Qt::NoPen);
    p.setBrush(kOro.darker(115));
    QPainterPath cinta;
    // The ribbon hangs from just beside the spine to about 22 units below the pages, ending in a
    // forked tip.
    cinta.moveTo(x + 2, y + alto - 4);
    cinta.lineTo(x + 7, y + alto + 22);
    cinta.lineTo(x + 4, y + alto + 18);
    cinta.lineTo(x + 1, y + alto + 23);
    cinta.lineTo(x - 1, y + alto - 2);
    cinta.closeSubpath();
    p.drawPath(cinta);
}

QPixmap Pintar(const QSize& tamano, void (*dibujar)(QPainter&, const QRectF&)) {
    // Without a QGuiApplication the ratio is 1. The pixmap holds tamano × razon device pixels but
    // reports tamano as its logical size, so 250 × 300 at ratio 2 is a sharp 500 × 600 pixmap.
    const qreal razon = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap imagen(tamano * razon);
    imagen.setDevicePixelRatio(razon);
    // Filled transparent first, so any part of the grid left unpainted shows through rather than
    // keeping whatever the new pixmap held.
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    // The rectangle is in logical units; the pixel ratio set above makes the painter scale it to
    // the device pixels.
    dibujar(p, QRectF(QPointF(0, 0), QSizeF(tamano)));
    return imagen;
}

}  // namespace

void DibujarLectura(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // On the 200 × 240 grid the window and sky fill the top 170 units and the desk spans 184 to
    // 238.
    Encajar(p, r, 200, 240);

    // The night behind, through an arched window.
    QLinearGradient noche(0, 0, 0, 170);
    noche.setColorAt(0, QColor(0x0f, 0x16, 0x33));
    noche.setColorAt(1, QColor(0x2a, 0x2f, 0x55));
    QPainterPath ventana;
    ventana.moveTo(20, 170);
    ventana.lineTo(20, 70);
    // The arc is a half ellipse from 180° to 0° in the box 20–180 × 10–130. It gives the window
    // its rounded top and meets the straight sides at y = 70.
    ventana.arcTo(20, 10, 160, 120, 180, -180);
    ventana.lineTo(180, 170);
    ventana.closeSubpath();
    p.setPen(QPen(kCuero, 4));
    p.setBrush(noche);
    p.drawPath(ventana);
    // The moon behind a cloud, and a few stars.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf4, 0xe9, 0xb8));
    p.drawEllipse(QPointF(138, 52), 15, 15);
    // A disc of the sky's lower colour, offset up and to the right, covers part of the moon to
    // leave a crescent.
    p.setBrush(QColor(0x2a, 0x2f, 0x55, 220));
    p.drawEllipse(QPointF(146, 46), 13, 13);
    p.setBrush(QColor(0x5a, 0x60, 0x85, 200));
    p.drawRoundedRect(QRectF(96, 66, 70, 12), 6, 6);
    p.setBrush(QColor(0xf4, 0xe9, 0xb8));
    for (const QPointF& estrella :
         {QPointF(52, 48), QPointF(78, 30), QPointF(104, 44), QPointF(60, 96), QPointF(160, 104),
          QPointF(40, 132), QPointF(92, 118)})
        p.drawEllipse(estrella, 1.4, 1.4);
    // The window's cross bars.
    p.setPen(QPen(kCuero, 3));
    p.drawLine(QPointF(100, 10), QPointF(100, 170));
    p.drawLine(QPointF(20, 100), QPointF(180, 100));

    // The glow of the candle on the window.
    QRadialGradient brillo(QPointF(48, 150), 120);
    brillo.setColorAt(0, QColor(0xff, 0xd9, 0x7a, 150));
    brillo.setColorAt(1, QColor(0xff, 0xd9, 0x7a, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(brillo);
    p.drawPath(ventana);

    // The desk.
    QLinearGradient mesa(0, 180, 0, 240);
    mesa.setColorAt(0, QColor(0x8a, 0x5a, 0x2e));
    mesa.setColorAt(1, QColor(0x4e, 0x30, 0x16));
    p.setPen(QPen(QColor(0x3a, 0x22, 0x10), 2));
    p.setBrush(mesa);
    p.drawRect(QRectF(2, 184, 196, 54));

    // The candle in its brass holder.
    p.setPen(QPen(QColor(0x8a, 0x64, 0x1c), 1.5));
    p.setBrush(kOro);
    p.drawEllipse(QRectF(26, 184, 44, 12));
    QLinearGradient cera(38, 0, 58, 0);
    cera.setColorAt(0, QColor(0xf7, 0xf0, 0xdc));
    cera.setColorAt(1, QColor(0xd9, 0xcd, 0xae));
    p.setPen(QPen(QColor(0xb8, 0xa8, 0x80), 1));
    p.setBrush(cera);
    p.drawRect(QRectF(40, 138, 16, 50));
    p.setPen(QPen(QColor(0x33, 0x22, 0x11), 1.5));
    p.drawLine(QPointF(48, 138), QPointF(48, 132));
    QPainterPath llama;
    llama.moveTo(48, 108);
    llama.cubicTo(56, 120, 56, 132, 48, 134);
    llama.cubicTo(40, 132, 40, 120, 48, 108);
    QRadialGradient fuego(QPointF(48, 128), 14);
    fuego.setColorAt(0, QColor(0xff, 0xfb, 0xe0));
    fuego.setColorAt(0.5, QColor(0xff, 0xd2, 0x4a));
    fuego.setColorAt(1, QColor(0xf0, 0x7a, 0x1a));
    p.setPen(Qt::NoPen);
    p.setBrush(fuego);
    p.drawPath(llama);

    // The open book lies right of the candle, with its spine top at (128, 172) and each page 58 ×
    // 46, so it rises across the desk's top edge.
    LibroAbierto(p, 128, 172, 58, 46);
    p.restore();
}

void DibujarEstante(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // On the 400 × 100 grid the wall fills the top and the shelf board runs from y 84 to 100.
    Encajar(p, r, 400, 100);

    // The wall and the shelf board.
    QLinearGradient pared(0, 0, 0, 100);
    pared.setColorAt(0, QColor(0xe9, 0xdf, 0xc6));
    pared.setColorAt(1, QColor(0xcf, 0xbf, 0x9a));
    p.setPen(Qt::NoPen);
    p.setBrush(pared);
    p.drawRect(QRectF(0, 0, 400, 100));
    p.setBrush(QColor(0x6b, 0x43, 0x1f));
    p.drawRect(QRectF(0, 86, 400, 14));
    p.setBrush(QColor(0x8a, 0x5a, 0x2e));
    p.drawRect(QRectF(0, 84, 400, 4));

    // The spines: width, height and colour, left to right.
    struct Lomo {
        qreal ancho, alto;
        QColor color;
    };
    // Fourteen spines; their widths set where the leaning book falls.
    const std::array<Lomo, 14> lomos = {{
        {16, 66, kGranate},
        {12, 58, QColor(0x2f, 0x4a, 0x3a)},
        {18, 70, QColor(0x23, 0x34, 0x5e)},
        {14, 62, QColor(0x9a, 0x6b, 0x2a)},
        {20, 72, kGranate.darker(120)},
        {12, 54, QColor(0x4a, 0x2a, 0x45)},
        {16, 66, QColor(0x2f, 0x4a, 0x3a)},
        {22, 74, kGranate},
        {14, 60, QColor(0x23, 0x34, 0x5e)},
        {12, 56, QColor(0x9a, 0x6b, 0x2a)},
        {18, 68, QColor(0x4a, 0x2a, 0x45)},
        {16, 64, kGranate.darker(110)},
        {12, 58, QColor(0x2f, 0x4a, 0x3a)},
        {20, 70, QColor(0x23, 0x34, 0x5e)},
    }};
    // x starts 14 units in and advances by each width plus a 1.5 gap. After all fourteen it
    // reaches 14 + 222 + 21 = 257.
    qreal x = 14;
    for (const Lomo& l : lomos) {
        // Every spine stands on the board's top at y 84, so its height alone sets its top.
        const QRectF lomo(x, 84 - l.alto, l.ancho, l.alto);
        QLinearGradient luz(lomo.left(), 0, lomo.right(), 0);
        luz.setColorAt(0, l.color.darker(140));
        luz.setColorAt(0.45, l.color.lighter(115));
        luz.setColorAt(1, l.color.darker(150));
        p.setPen(QPen(l.color.darker(200), 0.8));
        p.setBrush(luz);
        p.drawRoundedRect(lomo, 2, 2);
        p.setPen(QPen(kOro, 1.6));
        for (qreal y : {lomo.top() + 8, lomo.top() + 11, lomo.bottom() - 9})
            p.drawLine(QPointF(lomo.left() + 2, y), QPointF(lomo.right() - 2, y));
        p.setPen(Qt::NoPen);
        p.setBrush(kOro);
        p.drawRect(QRectF(lomo.left() + 3, lomo.top() + 18, l.ancho - 6, 9));
        x += l.ancho + 1.5;
    }
    // A book leaning on the last one.
    p.save();
    // The leaning book is drawn about its bottom corner at (x + 6, 84) and rotated 18°
    // anticlockwise, so it tips back toward the last spine. The inner save and restore undo that
    // transform for what follows.
    p.translate(x + 6, 84);
    p.rotate(-18);
    p.setPen(QPen(kGranate.darker(200), 0.8));
    p.setBrush(kGranate);
    p.drawRoundedRect(QRectF(0, -66, 16, 66), 2, 2);
    p.setPen(QPen(kOro, 1.6));
    p.drawLine(QPointF(2, -58), QPointF(14, -58));
    p.drawLine(QPointF(2, -9), QPointF(14, -9));
    p.restore();

    // The open book lies right of the row, with its spine top at (318, 50) and pages 56 × 30.
    LibroAbierto(p, 318, 50, 56, 30);
    p.restore();
}

QPixmap ImagenLectura(const QSize& tamano) { return Pintar(tamano, DibujarLectura); }
QPixmap ImagenEstante(const QSize& tamano) { return Pintar(tamano, DibujarEstante); }

// Seven pixmaps from 16 to 256 pixels; QIcon picks the closest one for each size requested.
QIcon IconoPrograma() {
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64, 128, 256})
        icono.addPixmap(QPixmap::fromImage(dibujo::ImagenLibro(lado)));
    return icono;
}

}  // namespace morva::herramientas
