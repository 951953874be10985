// Small helpers the search windows share.
#pragma once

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

// Centres a window on the screen it will show on.
void Centrar(QWidget* ventana);

// A column of a browser window: a bold caption above a list, added to the splitter. The
// list gets the objectName nombreLista, a least width in twips, and filtro as its event
// filter (the window sees the list's keys first).
void AgregarColumna(QSplitter* divisor, const char* nombreEtiqueta, const QString& titulo,
                    const char* nombreLista, double anchoMinimoTwips, bool centrada,
                    QObject* filtro, QLabel*& etiqueta, QListWidget*& lista);

}  // namespace morva::busqueda
