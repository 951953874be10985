#include "installer/bibliotecas.hpp"

namespace morva::instalar {

const std::vector<Biblioteca>& TablaBibliotecas() {
    // The file name comes from the build, which names the library by its SOVERSION.
    static const std::vector<Biblioteca> tabla = {
        {QStringLiteral(MORVA_BIBLIOTECA_PROPIA), true},
    };
    return tabla;
}

}  // namespace morva::instalar
