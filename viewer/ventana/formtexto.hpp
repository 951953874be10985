// FormTexto: the text window, a child of the main window that holds only the view
// RichTextBox1. Its events go to the module procedures: text changed, selection
// changed, keys (before the view sees them), the wheel and the scroll bar (reading on), and
// the close box, which closes the text.
#pragma once

#include <QWidget>

namespace morva {

class RichTextBox;

class FormTexto : public QWidget {
    Q_OBJECT

  public:
    explicit FormTexto(QWidget* parent = nullptr);

    RichTextBox* RichTextBox1 = nullptr;

  protected:
    void resizeEvent(QResizeEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    // The wheel on the view reads on (MVModulo::SeguirLectura) before the view scrolls.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  public:
    // The reading bar set from the view: shown while reading on, at the place in sight.
    void SincronizarBarraLectura();

  private:
    bool completarPendiente_ = false;  // a filling of the view waits for the event loop
    bool sincronizando_ = false;       // the reading bar is being set, not moved by the reader
};

}  // namespace morva
