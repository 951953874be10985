// Message boxes, input boxes and file dialogs, behind one interface so that every
// window flow can run headless with scripted answers (DialogosGuionados, tests/apoyo).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace morva::plataforma {

enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar, AbortarReintentarIgnorar };
enum class Icono { Ninguno, Informacion, Pregunta, Exclamacion, Error };
enum class Respuesta { Aceptar, Cancelar, Si, No, Abortar, Reintentar, Ignorar };

struct Mensaje {
    QString texto;
    Botones botones = Botones::Aceptar;
    Icono icono = Icono::Ninguno;
    QString titulo;               // empty: the program's name
    int botonPredeterminado = 0;  // 0 first button, 1 second, 2 third
};

struct DialogoArchivo {
    QString titulo;
    QString filtro;        // in the form "Descripción (*.txt)|*.txt|Todos (*.*)|*.*"
    QString carpeta;       // first folder
    QString nombre;        // initial file name
    int indiceFiltro = 1;  // 1-based
};

// What the font chooser is given and gives back. Colours are colour numbers (red +
// 256 * green + 65536 * blue).
struct EleccionFuente {
    QString nombre;
    double puntos = 0;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    bool tachado = false;
    int32_t color = 0;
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
    // The font chooser without its effects: the user picks name, size, bold and italic;
    // underline and strike-through come back off and the colour as it was given.
    // nullopt when cancelled.
    virtual std::optional<EleccionFuente> ElegirFuente(const EleccionFuente& inicial) = 0;
    // The colour chooser, without the custom colours section, starting at inicial.
    // nullopt when cancelled.
    virtual std::optional<int32_t> ElegirColor(int32_t inicial) = 0;
};

// The dialogs in force (the Qt ones unless a test installs others). While one is up the
// pointer is the normal one, even during a busy operation (CursorOcupado); the busy
// pointer is back when it closes.
Dialogos& dialogos();
// Installs d (not owned); nullptr restores the Qt dialogs.
void EstablecerDialogos(Dialogos* d);

// Shorthand: a message with the OK button.
Respuesta MsgBox(const QString& texto, Icono icono = Icono::Ninguno, const QString& titulo = {});

// Converts the "desc|pattern|desc|pattern" filter form into Qt's ";;" form.
QString FiltroQt(const QString& filtro);

}  // namespace morva::plataforma
