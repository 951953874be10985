// Printers for tests: either none at all, or a "default printer" that writes a PDF
// file; the set-up dialog answers from a queue.
#pragma once

#include <QString>
#include <deque>
#include <memory>

#include "platform/impresora.hpp"

namespace morva::plataforma {

class ImpresorasGuionadas : public Impresoras {
  public:
    // Empty: the system has no printer. Otherwise the default printer prints into this
    // PDF file.
    QString archivoPdf;
    // Answers of the set-up dialog in order; once empty, it is cancelled.
    std::deque<bool> respuestasConfigurar;
    int configuraciones = 0;  // times the set-up dialog was asked for

    // Printers the system has besides a default one (none of them the default).
    int otrasImpresoras = 0;

    bool HayImpresora() override { return !archivoPdf.isEmpty(); }
    int NumImpresoras() override { return (HayImpresora() ? 1 : 0) + otrasImpresoras; }
    std::unique_ptr<QPrinter> Predeterminada() override;
    bool Configurar(QPrinter& impresora, QWidget* padre) override;
};

}  // namespace morva::plataforma
