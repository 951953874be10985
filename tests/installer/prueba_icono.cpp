// The desktop's scalable icon (installer/morvalet.svg) is written by hand; the sized icons
// are drawn by the program from DibujarLibro. Both must show the same picture: rendered at
// the sizes the desktop uses, the two images agree pixel by pixel up to antialiasing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>

#include "dibujo/dibujo.hpp"

namespace {

QImage Svg(int lado) {
    QSvgRenderer svg(QStringLiteral(MORVA_ICONO_SVG));
    EXPECT_TRUE(svg.isValid());
    QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    svg.render(&pintor);
    return imagen;
}

struct Diferencia {
    double media = 0;         // mean absolute difference per channel, 0-255
    double muyDistintos = 0;  // share of pixels with a channel more than 64 apart
};

Diferencia Comparar(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Diferencia d;
    long long suma = 0, distintos = 0;
    for (int fila = 0; fila < x.height(); ++fila)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, fila), q = y.pixel(col, fila);
            const int canales[4] = {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))};
            int mayor = 0;
            for (int c : canales) {
                suma += c;
                mayor = std::max(mayor, c);
            }
            if (mayor > 64) ++distintos;
        }
    const double pixeles = double(x.width()) * x.height();
    d.media = double(suma) / (pixeles * 4);
    d.muyDistintos = double(distintos) / pixeles;
    return d;
}

TEST(Icono, TheScalableIconShowsTheDrawnPicture) {
    for (int lado : {32, 48, 128, 256}) {
        SCOPED_TRACE(lado);
        const QImage dibujada = morva::dibujo::ImagenLibro(lado);
        ASSERT_EQ(dibujada.size(), QSize(lado, lado));
        const Diferencia d = Comparar(Svg(lado), dibujada);
        EXPECT_LT(d.media, 6.0);
        EXPECT_LT(d.muyDistintos, 0.03);
    }
}

// The comparison itself tells pictures apart: the icon against itself moved by an eighth
// of its side is far off.
TEST(Icono, TheComparisonSeesAShiftedPicture) {
    const QImage svg = Svg(128);
    QImage movida(128, 128, QImage::Format_ARGB32_Premultiplied);
    movida.fill(Qt::transparent);
    QPainter(&movida).drawImage(16, 0, svg);
    const Diferencia d = Comparar(svg, movida);
    EXPECT_GT(d.muyDistintos, 0.03);
}

}  // namespace
