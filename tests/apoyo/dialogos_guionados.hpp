// Scripted message boxes, input boxes and file dialogs for tests: every answer comes
// from a queue, every question is recorded, and nothing is ever shown.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dialogos.hpp"

namespace morva::plataforma {

// Answers from queues; an unscripted question gets the least harmful answer.
class DialogosGuionados : public Dialogos {
  public:
    struct Llamada {
        enum Tipo { Mensaje, Texto, Abrir, Guardar, Pitido } tipo;
        QString texto;   // message text, prompt, or dialog title
        QString titulo;  // message title
        plataforma::Mensaje mensaje;
        DialogoArchivo archivo;
    };

    std::deque<Respuesta> respuestasMensaje;
    std::deque<std::optional<QString>> respuestasTexto;
    std::deque<QString> respuestasArchivo;
    std::vector<Llamada> llamadas;
    int pitidos = 0;
    // Called before answering a message (e.g. to check the window's state meanwhile).
    std::function<void(const plataforma::Mensaje&)> alMostrarMensaje;

    Respuesta MostrarMensaje(const plataforma::Mensaje& mensaje) override;
    std::optional<QString> PedirTexto(const QString& prompt, const QString& titulo,
                                      const QString& predeterminado) override;
    QString AbrirArchivo(const DialogoArchivo& dialogo) override;
    QString GuardarArchivo(const DialogoArchivo& dialogo) override;
    void Pitido() override {
        ++pitidos;
        llamadas.push_back({Llamada::Pitido, {}, {}, {}, {}});
    }

    // Texts of the messages shown so far, in order.
    QStringList Mensajes() const;
};

}  // namespace morva::plataforma
