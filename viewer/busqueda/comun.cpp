/*
 * Implements the base of the search dialogs and two layout helpers. DialogoBusqueda filters the
 * key presses of the controls registered through VerTeclasDe. Escape becomes Cancelar, and Enter
 * and other keys go to overridable hooks before the control sees them. Centrar places a window,
 * and AgregarColumna builds a captioned list column inside a splitter.
 */
#include "viewer/busqueda/comun.hpp"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace morva::busqueda {

DialogoBusqueda::DialogoBusqueda(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void DialogoBusqueda::VerTeclasDe(std::initializer_list<QWidget*> controles) {
    // Each control gets this dialog as its event filter, so eventFilter runs before the control's
    // own key handling.
    for (QWidget* w : controles) w->installEventFilter(this);
}

bool DialogoBusqueda::TeclaIntro(QObject* control) {
    // Enter on a button clicks it and consumes the key. On any other control it returns false, so
    // the key reaches the control unchanged.
    if (auto* b = qobject_cast<QPushButton*>(control)) {
        b->click();
        return true;
    }
    return false;
}

// By default no other key is consumed; subclasses override this to claim keys.
bool DialogoBusqueda::OtraTecla(QObject*, int) { return false; }

bool DialogoBusqueda::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_Escape) {
            Cancelar();
            return true;
        }
        // Key_Return is the main keyboard key and Key_Enter the keypad one; both go to TeclaIntro.
        // A true from either hook ends the event here.
        if (k == Qt::Key_Return || k == Qt::Key_Enter ? TeclaIntro(objeto) : OtraTecla(objeto, k))
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Not calling QDialog::reject leaves hiding the window, and any result code, to the subclass's
// Cancelar.
void DialogoBusqueda::reject() { Cancelar(); }

void Centrar(QWidget* ventana) {
    // A window not shown yet may have no screen, so the primary screen is used. With no screen at
    // all, the position is left as it is.
    QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    // frameGeometry includes the title bar, so the whole frame is centred; moveCenter keeps the
    // rectangle's size.
    QRect marco = ventana->frameGeometry();
    marco.moveCenter(pantalla->availableGeometry().center());
    ventana->move(marco.topLeft());
}

// Results come back through the etiqueta and lista references. Zero margins line the caption up
// with the list, and stretch 1 gives the list all spare height.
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
    v->addWidget(lista, 1);
    divisor->addWidget(caja);
}

}  // namespace morva::busqueda
