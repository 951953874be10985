// PanelParalelo ("Ver > Texto en paralelo ..."): a second text beside the text on view,
// kept at the same place by reference (LugarParalelo): as the reader moves through the
// first text, the panel shows the second from the corresponding paragraph on. Each text
// keeps its own search marks: the first the word search's, the second those of the search
// typed in the panel ("palabra Y palabra O palabra", on the second text's own index), in
// the same blue.
#pragma once

#include <QDockWidget>
#include <QTimer>
#include <memory>

#include "busqueda/paralelo.hpp"

class QLabel;
class QLineEdit;
class QPushButton;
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

    // Searches the second text for what Text1 holds and marks the words found; an empty
    // box takes the marks away.
    void Buscar();

    int32_t ParrafoMostrado() const { return mostrado_; }
    QTextBrowser* Vista = nullptr;
    QLabel* Lugar = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr;

  private:
    // Shows the paragraphs from mostrado_ on, with the marks.
    void Mostrar();

    std::vector<std::string> marcadas_;  // the words chosen by the panel's search
    std::unique_ptr<TextoParalelo> segundo_ = std::make_unique<TextoParalelo>();
    std::unique_ptr<BuscadorReferencias> primero_;
    QTimer reloj_;
    int32_t seguido_ = -1;  // the paragraph of the first text last followed
    int32_t mostrado_ = 0;  // the paragraph of the second text shown first
};

// Plugs "Ver > Texto en paralelo ..." (mnuTextoParaleloElemento) into the main window.
void InstalarTextoParalelo(MDIForm1& principal);

}  // namespace morva
