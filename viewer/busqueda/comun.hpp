// Small helpers the search windows share.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QListWidgetItem>
#include <QSize>
#include <QSplitter>
#include <QString>
#include <QWidget>

#include "platform/dialogos.hpp"
#include "platform/unidades.hpp"

namespace morva::busqueda {

inline void Pitido() { plataforma::dialogos().Pitido(); }

// A count with its noun in the form the number asks for: "1 acierto", "2 aciertos",
// "0 aciertos".
inline QString Cuenta(qint64 n, const QString& singular, const QString& plural) {
    return QString::number(n) + u' ' + (n == 1 ? singular : plural);
}

inline QSize Twips(double ancho, double alto) {
    return {TwipsAPixelesX(ancho), TwipsAPixelesY(alto)};
}

// A list entry with its hidden number beside the text shown.
inline void AgregarConNumero(QListWidget* lista, const QString& texto, qlonglong numero) {
    auto* item = new QListWidgetItem(texto, lista);
    item->setData(Qt::UserRole, numero);
}
inline qlonglong NumeroDe(const QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}
// The selected entry of a single-selection list, or nullptr.
inline QListWidgetItem* Seleccionado(const QListWidget* lista) {
    const auto s = lista->selectedItems();
    return s.isEmpty() ? nullptr : s.front();
}

// The base of the search windows: a dialog that sees the keys of its controls before
// they do. Escape, on a control or on the window, and the window's own
// close are "Cancelar"; Enter is the default action of the control that has the focus
// (by default: a button is pressed, other controls keep the key).
class DialogoBusqueda : public QDialog {
    Q_OBJECT

  public:
    explicit DialogoBusqueda(QWidget* parent, Qt::WindowFlags flags);

    // Leaves the window ("Cancelar" and Escape).
    virtual void Cancelar() = 0;

  protected:
    // The window sees these controls' keys first.
    void VerTeclasDe(std::initializer_list<QWidget*> controles);
    // Enter on a control; true when the key was used.
    virtual bool TeclaIntro(QObject* control);
    // Any other key on a control but Escape; true when it was used.
    virtual bool OtraTecla(QObject* control, int tecla);

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;  // Escape on the window itself and its close
};

// Centres a window on the screen it will show on.
void Centrar(QWidget* ventana);

// A column of a browser window: a bold caption above a list, added to the splitter. The
// list gets the objectName nombreLista, a least width in twips, and filtro as its event
// filter (the window sees the list's keys first).
void AgregarColumna(QSplitter* divisor, const char* nombreEtiqueta, const QString& titulo,
                    const char* nombreLista, double anchoMinimoTwips, bool centrada,
                    QObject* filtro, QLabel*& etiqueta, QListWidget*& lista);

}  // namespace morva::busqueda
