// The program's help: the Spanish HTML document "Morvalet.html" beside the programs,
// shown by a window of our own (FormAyuda) that needs no browser: a QTextBrowser with
// back, forward, the contents and a find box.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QToolButton;
class QLabel;

namespace morva::herramientas {

inline const QString kArchivoAyuda = QStringLiteral("Morvalet.html");

// RutaPrograma + "Morvalet.html".
QString RutaAyuda();

class FormAyuda : public QWidget {
    Q_OBJECT

  public:
    explicit FormAyuda(QWidget* parent = nullptr);

    // Loads the document; false when it cannot be read.
    bool Cargar(const QString& ruta);
    // Finds the text from the caret onwards, going round to the start once; false (and a
    // note under the box) when it is nowhere.
    bool Buscar(const QString& texto);

    QTextBrowser* Texto1 = nullptr;
    QLineEdit* TextoBuscar = nullptr;
    QToolButton* Atras = nullptr;
    QToolButton* Adelante = nullptr;
    QToolButton* Inicio = nullptr;
    QLabel* Aviso = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
};

// "&Ayuda" and the toolbar button "Ayuda": shows the help window (one for the whole run,
// brought to the front when already open). When the document is missing or unreadable, a
// message says where it was looked for. Returns the window shown, or null.
FormAyuda* MostrarAyuda(QWidget* principal);

}  // namespace morva::herramientas
