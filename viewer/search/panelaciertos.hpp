// PanelAciertos: the hit list beside the text. After a search it lists every hit (book,
// chapter, paragraph title and the text around the first search word, the words in
// bold); a click or Enter on a row shows that hit, and the selected row follows the
// hit on view when the arrows step through the list. "Copiar la lista" puts the list
// on the clipboard, one line per hit.
//
// The rows come from ModeloAciertos, read only as the view asks for them, so a list of
// tens of thousands of hits opens at once.
#pragma once

#include <QDockWidget>
#include <QStyledItemDelegate>
#include <functional>

#include "viewer/core/mvmodulo.hpp"
#include "viewer/search/modelo_aciertos.hpp"

class QLabel;
class QPushButton;
class QTreeView;

namespace morva {

// Paints a row's text with its search words in bold (ModeloAciertos::kRolPalabras).
class DelegadoNegritas : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
               const QModelIndex& indice) const override;
};

class PanelAciertos : public QDockWidget {
    Q_OBJECT

  public:
    explicit PanelAciertos(QWidget* parent = nullptr);

    // The files of the text just opened; false, with the reason in ErrorString, when
    // they cannot be read (the panel then stays empty).
    bool AbrirTexto();
    void CerrarTexto();

    // Lists the hits of the search on view (the words' hit list, or the topic
    // citations) and selects the one shown. The panel shows itself when the list has
    // hits, unless Visible is off.
    void MostrarBusqueda();
    // Whether a search shows the panel (the command that hides it turns this off).
    bool Visible = true;
    // The citation of a hit for "Copiar la lista" (book, chapter and paragraph title);
    // without it each line carries the three titles themselves.
    std::function<QString(const QString& libro, const QString& capitulo, const QString& parrafo)>
        Citar;
    // Told when the reader closes the panel with its own close button.
    std::function<void()> alCerrar;
    // Selects the row of the hit on view and brings it into sight.
    void SeguirAcierto();
    // The list on the clipboard.
    void CopiarLista();

    ModeloAciertos& Modelo() { return modelo_; }

    QTreeView* ListaAciertos = nullptr;
    QLabel* Cuenta = nullptr;
    QPushButton* CopiarLaLista = nullptr;

  protected:
    void closeEvent(QCloseEvent* evento) override;

  private:
    void IrA(const QModelIndex& indice);
    void AjustarColumnas();

    ModeloAciertos modelo_;
    Busqueda modo_ = Busqueda::Ninguna;  // the search the list belongs to (words or topic)
    bool siguiendo_ = false;             // the selection is being set to follow the hit on view
    bool anchoDado_ = false;             // the first showing has set the panel's width
};

}  // namespace morva
