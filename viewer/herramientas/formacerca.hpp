// FormAcerca: the About window, opened modal by "A&cerca de". A picture across the top,
// what the program is, where it was made, what it needs to run, and two buttons:
// "Aceptar" (also Escape) and "Información del sistema", which starts a system
// information program (InformacionSistema) with both buttons disabled meanwhile. Centred
// on the screen; no close box.
#pragma once

#include <QDialog>

#include "viewer/herramientas/programas_externos.hpp"

class QLabel;
class QPushButton;

namespace morva::herramientas {

inline const QString kTextoAcerca1 = QStringLiteral("Programa de tratamiento de textos indexados");
// The version (the build's, the same as the splash's) and the earlier ones.
QString TextoAcerca3();
inline const QString kTextoLicencia = QStringLiteral(
    "Software libre, bajo la Licencia Pública General de GNU (GPL), versión 2 o, a su "
    "elección, cualquier versión posterior.");
inline const QString kTextoAcerca4 = QStringLiteral(
    "Necesita, para su correcto funcionamiento, Linux con escritorio gráfico y Qt 6.");

class FormAcerca : public QDialog {
    Q_OBJECT

  public:
    // buscar: the search of the disk the system information button uses.
    explicit FormAcerca(QWidget* parent = nullptr, Buscador buscar = BuscarEnDisco);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* LabelLicencia = nullptr;  // the licence of the program
    QLabel* Estado = nullptr;         // what the system information button is doing
    QPushButton* Command1 = nullptr;  // "Aceptar"
    QPushButton* Command2 = nullptr;  // "Información del sistema"

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

  private:
    void InformacionDelSistema();

    Buscador buscar_;
    bool ocupado_ = false;
};

// "A&cerca de": shows the About window, modal, until it is closed.
void MostrarAcerca(QWidget* principal);

}  // namespace morva::herramientas
