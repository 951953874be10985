// FormIndexar: the window of the program Indexar. One start performs at most one run:
// the start-up dialogs (Cargar), then Command1 "Indexar" runs the indexing core with the
// progress bar and the status line Label3; Command2 "Cancelar", or Esc anywhere in the
// window, ends the program at once (during a run, at the next progress point).
//
// The window never ends the process itself: it marks itself ended and emits
// programaTerminado, which the program connects to the application's quit. Tests drive the
// window through Cargar and the buttons with scripted dialogs and read Terminado().
#pragma once

#include <QLocale>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "indexar/indexador.hpp"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace morva {

class FormIndexar : public QWidget {
    Q_OBJECT

  public:
    explicit FormIndexar(QWidget* parent = nullptr);

    // Folder of the templates; the program's own folder unless set before Cargar.
    void EstablecerRutaPrograma(const QString& ruta);

    // Window load: the warning, the open dialog, the checks, the empty descriptor and the
    // name of the text. Afterwards either the program has ended or the window waits.
    void Cargar();

    bool Terminado() const { return terminado_; }
    const QString& RutaPrograma() const { return rutaPrograma_; }
    const QString& RutaTextos() const { return rutaTextos_; }
    const QString& RutaTexto() const { return rutaTexto_; }
    const QString& TituloTexto() const { return tituloTexto_; }

    // The timing text of Label3 for a run of the given seconds, with the locale's decimal
    // separator and the "##.##" rules.
    static QString TextoTiempo(double segundos, const QLocale& locale = QLocale());

    // Called at every progress point before pending events are handled (tests use it to
    // press Esc or click Command2 in the middle of a run).
    std::function<void(indexar::Fase fase, qint64 valor)> alPuntoDeProgreso;

  signals:
    void programaTerminado();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

  private:
    void Command1_Click();
    void Command2_Click();
    void TerminarPrograma();
    void MostrarNombre(const QString& texto);
    void MostrarError(const std::string& mensaje, bool conIcono);
    indexar::Avisos AvisosDeVentana();

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Command1;
    QPushButton* Command2;
    QProgressBar* ProgressBar1;
    QLabel* Label3;
    QCheckBox* Check1;

    QString rutaPrograma_;
    QString rutaTextos_;
    QString rutaTexto_;
    QString rutaFuente_;  // the file as chosen (its extension may be ".TXT")
    QString tituloTexto_;
    int altoDiseno_ = 0;
    bool terminado_ = false;
    bool enEjecucion_ = false;
};

}  // namespace morva
