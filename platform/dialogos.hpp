// Message boxes, input boxes and file dialogs, behind one interface so that every
// window flow can run headless with scripted answers (DialogosGuionados).
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace morva::plataforma {

enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar, AbortarReintentarIgnorar };
enum class Icono { Ninguno, Informacion, Pregunta, Exclamacion, Error };
enum class Respuesta { Aceptar, Cancelar, Si, No, Abortar, Reintentar, Ignorar };

struct Mensaje {
    QString texto;
    Botones botones = Botones::Aceptar;
    Icono icono = Icono::Ninguno;
    QString titulo;            // empty: the program's name
    int botonPredeterminado = 0;  // 0 first button, 1 second, 2 third
};

struct DialogoArchivo {
    QString titulo;
    QString filtro;   // in the form "Descripción (*.txt)|*.txt|Todos (*.*)|*.*"
    QString carpeta;  // first folder
    QString nombre;   // initial file name
    int indiceFiltro = 1;  // 1-based
};

class Dialogos {
public:
    virtual ~Dialogos() = default;
    virtual Respuesta MostrarMensaje(const Mensaje& mensaje) = 0;
    // nullopt when the user cancels; an empty string when the user accepts it empty.
    virtual std::optional<QString> PedirTexto(const QString& prompt, const QString& titulo,
                                              const QString& predeterminado) = 0;
    // Empty string when cancelled.
    virtual QString AbrirArchivo(const DialogoArchivo& dialogo) = 0;
    virtual QString GuardarArchivo(const DialogoArchivo& dialogo) = 0;
    virtual void Pitido() = 0;
};

// The dialogs in force (the Qt ones unless a test installs others).
Dialogos& dialogos();
// Installs d (not owned); nullptr restores the Qt dialogs.
void EstablecerDialogos(Dialogos* d);

// Shorthand: a message with the OK button.
Respuesta MsgBox(const QString& texto, Icono icono = Icono::Ninguno, const QString& titulo = {});

// Converts the "desc|pattern|desc|pattern" filter form into Qt's ";;" form.
QString FiltroQt(const QString& filtro);

// Test double: answers from queues, records everything asked.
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
    void Pitido() override { ++pitidos; llamadas.push_back({Llamada::Pitido, {}, {}, {}, {}}); }

    // Texts of the messages shown so far, in order.
    QStringList Mensajes() const;
};

}  // namespace morva::plataforma
