// frmInstalMV: the window of MorvaInstal. Command1 installs the program, Command2 the
// texts, Command3 "Salir" closes the log, names it and ends; closing the window does the
// same. Label3 is the status line. The work is done by Instalacion (installer/instalacion.hpp).
//
// The window never ends the process itself: it marks itself ended and emits
// programaTerminado, which the program connects to the application's quit. Tests drive it
// through the buttons with scripted dialogs and read Terminado().
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "installer/instalacion.hpp"
#include "platform/aplicacion.hpp"

class QLabel;
class QPushButton;

namespace morva {

class frmInstalMV : public QWidget {
    Q_OBJECT

  public:
    // carpetaInstalador: the distribution folder (the installer's own folder in the program).
    frmInstalMV(instalar::Entorno entorno, const QString& carpetaInstalador,
                QWidget* parent = nullptr);
    ~frmInstalMV() override;

    bool Terminado() const { return terminado_; }
    instalar::Instalacion& Instalacion() { return *instalacion_; }

  signals:
    void programaTerminado();

  protected:
    void closeEvent(QCloseEvent* evento) override;

  private:
    // The builders of the window, in the order its controls are made.
    void CrearTitulos();
    void CrearBotones();
    void CrearLineaEstado();
    void Disponer();
    void CrearInstalacion(instalar::Entorno entorno, const QString& carpetaInstalador);
    void ConectarBotones();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Terminar();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Image1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;  // "Desinstalar"
    QLabel* Label3;

    std::unique_ptr<instalar::Instalacion> instalacion_;
    std::optional<plataforma::CursorOcupado> cursor_;
    bool terminado_ = false;
    bool trabajando_ = false;
};

}  // namespace morva
