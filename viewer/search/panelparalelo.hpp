// PanelParalelo ("Ver > Texto en paralelo ..."): a second text beside the text on view,
// kept at the same place by reference (LugarParalelo): as the reader moves through the
// first text, the panel shows the second from the corresponding paragraph on. The first
// text keeps its own search marks; the second shows its text plain.
#pragma once

#include <QDockWidget>
#include <QTimer>
#include <memory>

#include "viewer/search/paralelo.hpp"

class QLabel;
class QTextBrowser;

namespace morva {

class MDIForm1;

class PanelParalelo : public QDockWidget {
    Q_OBJECT

  public:
    explicit PanelParalelo(QWidget* parent = nullptr);

    // Asks for the second text's descriptor (open dialog) and shows it; false when the
    // reader cancels or the text cannot be opened (with its message).
    bool Elegir();
    // Opens the second text; false with a message.
    bool AbrirParalelo(const QString& descriptor);
    // The first text opened or closed.
    void TextoAbierto();
    void TextoCerrado();
    // Moves the second text to the place of paragraph n of the first (0: where the view is).
    void Seguir(int32_t n = 0);

    int32_t ParrafoMostrado() const { return mostrado_; }
    QTextBrowser* Vista = nullptr;
    QLabel* Lugar = nullptr;

  private:
    std::unique_ptr<TextoParalelo> segundo_ = std::make_unique<TextoParalelo>();
    std::unique_ptr<BuscadorReferencias> primero_;
    QTimer reloj_;
    int32_t seguido_ = -1;  // the paragraph of the first text last followed
    int32_t mostrado_ = 0;  // the paragraph of the second text shown first
};

// Plugs "Ver > Texto en paralelo ..." (mnuTextoParaleloElemento) into the main window.
void InstalarTextoParalelo(MDIForm1& principal);

}  // namespace morva
