// Twips (1/1440 inch) and colour numbers, the units the settings file and the
// windows of the viewer speak in.
#pragma once

#include <QColor>
#include <cstdint>

namespace morva {

// Twips per pixel along each axis of the primary screen (15 at 96 dots per inch).
double TwipsPorPixelX();
double TwipsPorPixelY();

int TwipsAPixelesX(double twips);
int TwipsAPixelesY(double twips);
double PixelesATwipsX(int pixeles);
double PixelesATwipsY(int pixeles);

// Colour number: red + 256 * green + 65536 * blue.
QColor ColorDesdeNumero(int32_t numero);
int32_t NumeroDesdeColor(const QColor& color);

}  // namespace morva
