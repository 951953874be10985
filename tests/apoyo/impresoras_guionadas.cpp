/*
 * Predeterminada builds a high-resolution printer that writes a PDF to archivoPdf only while that
 * path is set. Configurar counts each request, then answers from the queue and cancels once it is
 * empty.
 */
#include "tests/apoyo/impresoras_guionadas.hpp"

#include <QPrinter>

namespace morva::plataforma {

std::unique_ptr<QPrinter> ImpresorasGuionadas::Predeterminada() {
    if (!HayImpresora()) return nullptr;
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora->setOutputFormat(QPrinter::PdfFormat);
    impresora->setOutputFileName(archivoPdf);
    return impresora;
}

bool ImpresorasGuionadas::Configurar(QPrinter&, QWidget*) {
    ++configuraciones;
    if (respuestasConfigurar.empty()) return false;
    const bool r = respuestasConfigurar.front();
    respuestasConfigurar.pop_front();
    return r;
}

}  // namespace morva::plataforma
