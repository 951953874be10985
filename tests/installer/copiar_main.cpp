// copiar ORIGEN DESTINO: the installer's copy of one file, for the test that kills it at each
// of its system calls (prueba_cortes_copia.sh). Exit status 0, or the system's error number.
#include <QString>

#include "installer/instalacion.hpp"

int main(int argc, char** argv) {
    if (argc != 3) return 64;
    return morva::instalar::Instalacion::CopiarArchivo(QString::fromLocal8Bit(argv[1]),
                                                       QString::fromLocal8Bit(argv[2]));
}
