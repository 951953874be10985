/*
 * Builds pieces of the search windows: centring a window on a screen, and one column made of a
 * caption above a list. AgregarColumna hands the new label and list back through its reference
 * parameters, so the caller's member pointers are set. The box that holds them is added to the
 * splitter.
 */
#include "viewer/search/comun.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace morva::busqueda {

void Centrar(QWidget* ventana) {
    // A window not yet shown may have no screen, so the primary screen is used. With no screen at
    // all, the window does not move.
    QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    // The frame geometry includes the title bar, so the whole window is centred, not just its
    // contents.
    QRect marco = ventana->frameGeometry();
    marco.moveCenter(pantalla->availableGeometry().center());
    ventana->move(marco.topLeft());
}

void AgregarColumna(QSplitter* divisor, const char* nombreEtiqueta, const QString& titulo,
                    const char* nombreLista, double anchoMinimoTwips, bool centrada,
                    QObject* filtro, QLabel*& etiqueta, QListWidget*& lista) {
    auto* caja = new QWidget(divisor);
    auto* v = new QVBoxLayout(caja);
    v->setContentsMargins(0, 0, 0, 0);
    etiqueta = new QLabel(titulo, caja);
    etiqueta->setObjectName(QString::fromLatin1(nombreEtiqueta));
    if (centrada) etiqueta->setAlignment(Qt::AlignCenter);
    QFont negrita = etiqueta->font();
    negrita.setBold(true);
    etiqueta->setFont(negrita);
    lista = new QListWidget(caja);
    lista->setObjectName(QString::fromLatin1(nombreLista));
    lista->setMinimumWidth(Twips(anchoMinimoTwips, 0).width());
    lista->installEventFilter(filtro);
    v->addWidget(etiqueta);
    // A stretch of 1 gives all extra height to the list, not the caption.
    v->addWidget(lista, 1);
    divisor->addWidget(caja);
}

}  // namespace morva::busqueda
