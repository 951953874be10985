// A clipboard for tests: a text in memory, and how often each operation was used.
#pragma once

#include <QString>

#include "platform/portapapeles.hpp"

namespace morva::plataforma {

class PortapapelesGuionado : public Portapapeles {
  public:
    QString texto;  // what the clipboard holds
    int lecturas = 0;
    int escrituras = 0;
    int vaciados = 0;

    QString Texto() override {
        ++lecturas;
        return texto;
    }
    void EstablecerTexto(const QString& t) override {
        ++escrituras;
        texto = t;
    }
    void Vaciar() override {
        ++vaciados;
        texto.clear();
    }
};

}  // namespace morva::plataforma
