// The picture of Morvalet: a closed book in the colours of the viewer's toolbar, with a
// title plate and a ribbon. The installer's window shows it, and the build draws the
// program's icons from it (morva-icono).
#pragma once

#include <QImage>

class QPainter;
class QRectF;

namespace morva::dibujo {

// Draws the book into the square of side min(width, height) centred in the rectangle.
void DibujarLibro(QPainter& pintor, const QRectF& rectangulo);

// The picture on a transparent square image of the given side.
QImage ImagenLibro(int lado);

}  // namespace morva::dibujo
