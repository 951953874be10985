/*
 * Converts twips to pixels and back with the primary screen's logical dots per inch, read on each
 * call, and converts colour numbers to QColor and back.
 */
#include "platform/unidades.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "base/color.hpp"

namespace morva {
namespace {

double PuntosPorPulgada(bool horizontal) {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    double ppp = 0;
    if (pantalla)
        ppp = horizontal ? pantalla->logicalDotsPerInchX() : pantalla->logicalDotsPerInchY();
    // A screen reporting 1 or less, or no screen at all, falls back to 96 dots per inch, which is
    // 15 twips per pixel.
    return ppp > 1 ? ppp : 96.0;
}

}  // namespace

double TwipsPorPixelX() { return 1440.0 / PuntosPorPulgada(true); }
double TwipsPorPixelY() { return 1440.0 / PuntosPorPulgada(false); }

// Rounds to the nearest pixel: 100 twips at 15 per pixel is 6.67, so 7.
int TwipsAPixelesX(double twips) { return int(std::lround(twips / TwipsPorPixelX())); }
int TwipsAPixelesY(double twips) { return int(std::lround(twips / TwipsPorPixelY())); }
double PixelesATwipsX(int pixeles) { return pixeles * TwipsPorPixelX(); }
double PixelesATwipsY(int pixeles) { return pixeles * TwipsPorPixelY(); }

QSize TwipsAPixeles(double anchoTwips, double altoTwips) {
    return {TwipsAPixelesX(anchoTwips), TwipsAPixelesY(altoTwips)};
}

QColor ColorDesdeNumero(int32_t numero) {
    // Takes the bytes from low to high as red, green and blue, so 0x0000FF is pure red.
    return QColor(numero & 0xFF, (numero >> 8) & 0xFF, (numero >> 16) & 0xFF);
}

int32_t NumeroDesdeColor(const QColor& color) {
    return NumeroColor(color.red(), color.green(), color.blue());
}

}  // namespace morva
