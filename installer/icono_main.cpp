// morva-icono LADO ARCHIVO.png: writes the program's picture as a square PNG icon. The build
// draws the icons of the distribution with it, so the picture lives in one place.
#include <QImage>
#include <QString>
#include <cstdio>

#include "dibujo/dibujo.hpp"

int main(int argc, char** argv) {
    // Drawing into an image needs no display, hence no application object.
    bool ok = false;
    const int lado = argc == 3 ? QString::fromLocal8Bit(argv[1]).toInt(&ok) : 0;
    if (!ok || lado < 16 || lado > 1024) {
        std::fputs("Uso: morva-icono LADO ARCHIVO.png   (LADO entre 16 y 1024 píxeles)\n", stderr);
        return 2;
    }
    if (!morva::dibujo::ImagenLibro(lado).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "No se puede escribir %s\n", argv[2]);
        return 1;
    }
    return 0;
}
