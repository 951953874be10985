#include "installer/bibliotecas.hpp"

namespace morva::instalar {

const std::vector<Biblioteca>& TablaBibliotecas() {
    static const std::vector<Biblioteca> tabla;
    return tabla;
}

}  // namespace morva::instalar
