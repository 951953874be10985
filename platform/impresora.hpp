// The printer, behind one interface so that printing runs in tests against a PDF file
// or against no printer at all (tests/apoyo).
#pragma once

#include <memory>

class QPrinter;
class QWidget;

namespace morva::plataforma {

class Impresoras {
  public:
    virtual ~Impresoras() = default;
    // True when the system has a default printer.
    virtual bool HayImpresora() = 0;
    // How many printers the system has, the default one or not.
    virtual int NumImpresoras() { return HayImpresora() ? 1 : 0; }
    // A printer on the default one; null when there is none.
    virtual std::unique_ptr<QPrinter> Predeterminada() = 0;
    // The printer set-up dialog on impresora, modal over padre. False when cancelled.
    virtual bool Configurar(QPrinter& impresora, QWidget* padre) = 0;
};

// The printers in force (the system's unless a test installs others).
Impresoras& impresoras();
// Installs i (not owned); nullptr restores the system's.
void EstablecerImpresoras(Impresoras* i);

}  // namespace morva::plataforma
