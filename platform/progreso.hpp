// The progress window of a long task: a text, a bar and "Cancelar". The task reports how
// far it has gone; the window keeps the program answering and says whether the reader
// asked to stop.
#pragma once

#include <QProgressDialog>
#include <QString>
#include <cstdint>

class QWidget;

namespace morva::plataforma {

class VentanaProgreso {
  public:
    struct Opciones {
        QString nombre;  // object name of the window (tests find it by it)
        QString texto;   // what is being done
        // Modal to the whole program, or only to its parent window.
        Qt::WindowModality modalidad = Qt::ApplicationModal;
        // Shown only once the task has taken this long (and looks like lasting longer).
        int esperaMs = 0;
    };
    VentanaProgreso(QWidget* padre, const Opciones& opciones);
    ~VentanaProgreso();
    VentanaProgreso(const VentanaProgreso&) = delete;
    VentanaProgreso& operator=(const VentanaProgreso&) = delete;

    // A new stage: its text, and the bar back at its start.
    void Etapa(const QString& texto);
    // hecho of total (any unit, values outside 0..total held at its ends); false once the
    // reader has asked to stop.
    bool Avanzar(int64_t hecho, int64_t total);
    void Cerrar();

  private:
    QProgressDialog dialogo_;
};

}  // namespace morva::plataforma
