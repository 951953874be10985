// Twips (1/1440 inch) and colour numbers, the units the settings file and the windows
// of the programs speak in. Twips are converted with the primary screen's logical dots
// per inch (96 when there is no screen).
//
// The names live in morva itself, not in plataforma: the windows use them as plain
// units, like the pixels they stand for.
#pragma once

#include <QColor>
#include <QSize>
#include <cstdint>

namespace morva {

// Twips per pixel along each axis of the primary screen (15 at 96 dots per inch).
double TwipsPorPixelX();
double TwipsPorPixelY();

int TwipsAPixelesX(double twips);
int TwipsAPixelesY(double twips);
double PixelesATwipsX(int pixeles);
double PixelesATwipsY(int pixeles);
// A size given in twips, in pixels.
QSize TwipsAPixeles(double anchoTwips, double altoTwips);

// Colour number: red + 256 * green + 65536 * blue.
QColor ColorDesdeNumero(int32_t numero);
int32_t NumeroDesdeColor(const QColor& color);

}  // namespace morva
