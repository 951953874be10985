// FormPresentacion: the splash window shown while the viewer starts. Light grey, framed,
// without title bar or task bar entry, centred on the screen: the program's long title,
// its icon and version on the left, a picture on the right. A click on it, or a key while
// it has the focus, closes it (and the window is deleted).
#pragma once

#include <QFrame>

class QLabel;

namespace morva::herramientas {

inline const QString kTituloPresentacion = QStringLiteral("Morvalet\nLector de textos indexados");
// "Versión " and the build's version (the project's), as the About window shows it too.
QString TextoVersion();

class FormPresentacion : public QFrame {
    Q_OBJECT

  public:
    explicit FormPresentacion(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label2 = nullptr;

  protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
};

// Places the window in the middle of the primary screen: left = (screen width - window
// width) / 2, top likewise (negative on a screen smaller than the window).
void Centrar(QWidget& ventana);

}  // namespace morva::herramientas
