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
        enum Tipo { Mensaje, Texto, Abrir, Guardar, Pitido, Fuente, Color } tipo;
        QString texto;   // message text, prompt, or dialog title
        QString titulo;  // message title
        plataforma::Mensaje mensaje;
        DialogoArchivo archivo;
        EleccionFuente fuente = {};  // what the font chooser was given
        int32_t color = 0;           // what the colour chooser was given
    };

    std::deque<Respuesta> respuestasMensaje;
    std::deque<std::optional<QString>> respuestasTexto;
    std::deque<QString> respuestasArchivo;
    // Answers of the font and colour choosers (nullopt: cancelled); once empty, cancelled.
    // A font answer's colour is ignored: the colour given comes back, as from the real one.
    std::deque<std::optional<EleccionFuente>> respuestasFuente;
    std::deque<std::optional<int32_t>> respuestasColor;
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
        llamadas.push_back({Llamada::Pitido, {}, {}, {}, {}, {}, 0});
    }
    std::optional<EleccionFuente> ElegirFuente(const EleccionFuente& inicial) override;
    std::optional<int32_t> ElegirColor(int32_t inicial) override;

    // Texts of the messages shown so far, in order.
    QStringList Mensajes() const;
    // The calls of one kind, in order.
    std::vector<Llamada> Llamadas(Llamada::Tipo tipo) const;
};

}  // namespace morva::plataforma
