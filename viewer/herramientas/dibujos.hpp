// The viewer's own pictures, drawn with QPainter in the colours of the program's book
// (the icon the installer draws): a reading desk by candlelight for the splash window, a
// shelf of books for the About window, and the program's icon.
#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;
class QRectF;

namespace morva::herramientas {

// An open book on a desk beside a candle, at night; drawn on a 200 × 240 grid scaled into
// the rectangle (kept in proportion, centred).
void DibujarLectura(QPainter& pintor, const QRectF& rectangulo);
// A shelf of books with an open one lying in front; a 400 × 100 grid, same rules.
void DibujarEstante(QPainter& pintor, const QRectF& rectangulo);

// The pictures as images of the given size in pixels (device-independent; drawn for the
// screen's pixel ratio).
QPixmap ImagenLectura(const QSize& tamano);
QPixmap ImagenEstante(const QSize& tamano);

// The program's icon (the closed book), at the usual sizes.
QIcon IconoPrograma();

}  // namespace morva::herramientas
