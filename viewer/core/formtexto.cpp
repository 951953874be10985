/*
 * Hosts the text view: a white-filled widget whose RichTextBox child starts hidden at the corner,
 * passes its key presses, text changes and selection changes to MVModulo, follows the widget's
 * size, and turns a close request into closing the text.
 */
#include "viewer/core/formtexto.hpp"

#include <QCloseEvent>
#include <QResizeEvent>

#include "platform/unidades.hpp"
#include "viewer/core/mvmodulo.hpp"
#include "viewer/core/richtextbox.hpp"

namespace morva {

FormTexto::FormTexto(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FormTexto"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->move(0, 0);
    RichTextBox1->hide();
    RichTextBox1->KeyDown = [](int tecla, Qt::KeyboardModifiers mods) {
        return MVModulo::TeclaEnVista(tecla, mods);
    };
    connect(RichTextBox1, &RichTextBox::Change, this, [] { MVModulo::CambioEnVista(); });
    connect(RichTextBox1, &RichTextBox::SelChange, this, [] { MVModulo::CambioDeSeleccion(); });
}

void FormTexto::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    const QSize interior = evento->size();
    QSize vista = RichTextBox1->size();
    // Below 400 twips high or 100 twips wide, the box keeps its previous size in that direction
    // instead of following the widget.
    if (PixelesATwipsY(interior.height()) > 400) vista.setHeight(interior.height());
    if (PixelesATwipsX(interior.width()) > 100) vista.setWidth(interior.width());
    RichTextBox1->resize(vista);
    const double anchoTwips = PixelesATwipsX(vista.width());
    // The right margin is the width less 400 twips, e.g. 6000 twips wide gives 5600; at 400 or
    // less the earlier margin stays.
    if (anchoTwips > 400) RichTextBox1->SetRightMargin(int(anchoTwips - 400));
}

void FormTexto::closeEvent(QCloseEvent* evento) {
    // The window stays; closing it closes the text, as the menu "Cerrar" does.
    evento->ignore();
    MVModulo::CerrarTexto();
}

}  // namespace morva
