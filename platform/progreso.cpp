/*
 * Wraps a QProgressDialog whose bar runs from 0 to kPasos. Etapa relabels the dialog and restarts
 * the bar, and Avanzar reports progress, processes events and reports cancellation.
 */
#include "platform/progreso.hpp"

#include <QApplication>
#include <algorithm>

namespace morva::plataforma {
namespace {
constexpr int kPasos = 1000;  // the bar's steps
}

VentanaProgreso::VentanaProgreso(QWidget* padre, const Opciones& opciones) : dialogo_(padre) {
    dialogo_.setObjectName(opciones.nombre);
    dialogo_.setWindowTitle(QApplication::applicationName());
    dialogo_.setLabelText(opciones.texto);
    dialogo_.setCancelButtonText(QStringLiteral("Cancelar"));
    dialogo_.setRange(0, kPasos);
    dialogo_.setWindowModality(opciones.modalidad);
    dialogo_.setMinimumDuration(opciones.esperaMs);
    // With both turned off, reaching the maximum neither hides the dialog nor clears its cancelled
    // state. Only Cerrar or the destructor closes it.
    dialogo_.setAutoClose(false);
    dialogo_.setAutoReset(false);
    dialogo_.setValue(0);
}

VentanaProgreso::~VentanaProgreso() { dialogo_.close(); }

void VentanaProgreso::Etapa(const QString& texto) {
    dialogo_.setLabelText(texto);
    dialogo_.setValue(0);
}

bool VentanaProgreso::Avanzar(int64_t hecho, int64_t total) {
    // Scales to kPasos: 250 of 1000 gives 250, and 3 of 2 is held to 2 of 2, which gives 1000. A
    // total of 0 or less gives 0.
    const int v = total > 0 ? int(std::clamp<int64_t>(hecho, 0, total) * kPasos / total) : 0;
    if (v != dialogo_.value()) dialogo_.setValue(v);
    QCoreApplication::processEvents();
    return !dialogo_.wasCanceled();
}

void VentanaProgreso::Cerrar() { dialogo_.close(); }

}  // namespace morva::plataforma
