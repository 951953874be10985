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

#include "busqueda/modelo_aciertos.hpp"
#include "viewer/ventana/mvmodulo.hpp"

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
    // Selects the row of the hit on view and brings it into sight; after a jump that left
    // the search (the chapter browser) the list is marked as the previous search's.
    void SeguirAcierto();
    // The list on the clipboard.
    void CopiarLista();
    // F6: the focus from the text to the list (on the hit shown) and back.
    void CambiarFoco();
    // The share of the main window's width the panel takes (kept in "Lectura.ini");
    // the panel keeps it as the window changes size.
    double Parte() const { return parte_; }
    void PonerParte(double parte);

    ModeloAciertos& Modelo() { return modelo_; }

    QTreeView* ListaAciertos = nullptr;
    QLabel* Cuenta = nullptr;
    QPushButton* CopiarLaLista = nullptr;

  protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void IrA(const QModelIndex& indice);
    // The number of hits, and whether they are of the search being walked.
    void PonerCuenta();
    void AjustarColumnas();

    ModeloAciertos modelo_;
    Busqueda modo_ = Busqueda::Ninguna;  // the search the list belongs to (words or topic)
    bool siguiendo_ = false;             // the selection is being set to follow the hit on view
    // Gives the panel its share of the window's width.
    void AjustarAncho();
    double parte_ = 0;        // share of the main window's width
    int anchoPrincipal_ = 0;  // the main window's width when the share was last applied
    bool ajustando_ = false;  // the width is being set by the program
};

}  // namespace morva
