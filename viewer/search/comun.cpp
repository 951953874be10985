#include "viewer/search/comun.hpp"

#include <QGuiApplication>
#include <QScreen>

namespace morva::busqueda {

void Centrar(QWidget* ventana) {
    QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    QRect marco = ventana->frameGeometry();
    marco.moveCenter(pantalla->availableGeometry().center());
    ventana->move(marco.topLeft());
}

}  // namespace morva::busqueda
