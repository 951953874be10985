/*
 * Serves the system's printers through Qt, or whatever Impresoras a test installs with
 * EstablecerImpresoras. impresoras() falls back to one function-local ImpresorasQt, built on first
 * use.
 */
#include "platform/impresora.hpp"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace morva::plataforma {
namespace {

class ImpresorasQt : public Impresoras {
  public:
    bool HayImpresora() override { return !QPrinterInfo::defaultPrinter().isNull(); }
    // Counts every printer Qt lists, whether or not it is the default, in place of the base
    // class's one-or-zero answer.
    int NumImpresoras() override { return int(QPrinterInfo::availablePrinterNames().size()); }

    std::unique_ptr<QPrinter> Predeterminada() override {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) return nullptr;
        // HighResolution makes the printer work at the printer's own resolution rather than the
        // screen's.
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }

    bool Configurar(QPrinter& impresora, QWidget* padre) override {
        QPrintDialog dialogo(&impresora, padre);
        return dialogo.exec() == QDialog::Accepted;
    }
};

Impresoras* g_impresoras = nullptr;

}  // namespace

Impresoras& impresoras() {
    static ImpresorasQt qt;
    return g_impresoras ? *g_impresoras : qt;
}

void EstablecerImpresoras(Impresoras* i) { g_impresoras = i; }

}  // namespace morva::plataforma
