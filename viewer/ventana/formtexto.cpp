#include "viewer/ventana/formtexto.hpp"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include "platform/unidades.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/parrafos_internos.hpp"
#include "viewer/ventana/richtextbox.hpp"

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
    // Reading on with the wheel and the scroll bar, as with the keys.
    RichTextBox1->viewport()->installEventFilter(this);
    connect(RichTextBox1->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int accion) {
                const int sentido = accion == QAbstractSlider::SliderSingleStepAdd ||
                                            accion == QAbstractSlider::SliderPageStepAdd
                                        ? 1
                                    : accion == QAbstractSlider::SliderSingleStepSub ||
                                            accion == QAbstractSlider::SliderPageStepSub
                                        ? -1
                                        : 0;
                // After the move: the slider takes its new value only once this returns.
                QTimer::singleShot(0, this, [sentido] {
                    MVModulo::SeguirLectura(sentido);
                    MVModulo::RecortarLectura();
                });
            });
    // The reading bar: the whole book, the place in sight on it. The view's moves set it;
    // its arrows and page steps move the view as the view's own bar would; a drag, once
    // let go, or a jump to an end shows the paragraph at that place.
    RichTextBox1->MostrarBarraLectura(true);
    QScrollBar* lectura = RichTextBox1->BarraLectura();
    lectura->setTracking(false);
    RichTextBox1->MostrarBarraLectura(false);
    QScrollBar* propia = RichTextBox1->verticalScrollBar();
    connect(propia, &QAbstractSlider::valueChanged, this, [this] { SincronizarBarraLectura(); });
    connect(propia, &QAbstractSlider::rangeChanged, this, [this] { SincronizarBarraLectura(); });
    connect(lectura, &QAbstractSlider::actionTriggered, this, [this, lectura, propia](int accion) {
        if (accion == QAbstractSlider::SliderMove || accion == QAbstractSlider::SliderNoAction)
            return;
        if (accion == QAbstractSlider::SliderToMinimum ||
            accion == QAbstractSlider::SliderToMaximum)
            return;  // a jump: valueChanged below
        sincronizando_ = true;
        propia->triggerAction(QAbstractSlider::SliderAction(accion));
        sincronizando_ = false;
        // The bar's own step is replaced by the place the view has reached.
        MVModulo::UbicacionLectura u;
        if (MVModulo::UbicacionEnLectura(u)) lectura->setSliderPosition(int(u.arriba - u.desde));
    });
    connect(lectura, &QAbstractSlider::valueChanged, this, [this, lectura](int valor) {
        if (sincronizando_ || lectura->isSliderDown()) return;
        MVModulo::UbicacionLectura u;
        if (!MVModulo::UbicacionEnLectura(u) || valor == int(u.arriba - u.desde)) return;
        MVModulo::IrAPosicionLectura(u.desde + valor);
    });
    connect(RichTextBox1, &RichTextBox::SelChange, this, [] { MVModulo::CambioDeSeleccion(); });
    connect(RichTextBox1, &RichTextBox::CaracteresNoAdmitidos, this,
            [](const QString& caracteres, bool pegados) {
                if (MVModulo::Marco)
                    MVModulo::Marco->MostrarAviso(AvisoCaracteresNoAdmitidos(caracteres, pegados));
            });
}

void FormTexto::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    const QSize interior = evento->size();
    QSize vista = RichTextBox1->size();
    if (PixelesATwipsY(interior.height()) > 400) vista.setHeight(interior.height());
    if (PixelesATwipsX(interior.width()) > 100) vista.setWidth(interior.width());
    const bool cambia = vista != RichTextBox1->size();
    RichTextBox1->resize(vista);
    const double anchoTwips = PixelesATwipsX(vista.width());
    if (anchoTwips > 400) RichTextBox1->SetRightMargin(int(anchoTwips - 400));
    // A view taller or wider than before may leave room below the window: filled once
    // the resizing is over.
    if (cambia && !completarPendiente_) {
        completarPendiente_ = true;
        QTimer::singleShot(0, this, [this] {
            completarPendiente_ = false;
            MVModulo::CompletarVista();
        });
    }
}

void FormTexto::SincronizarBarraLectura() {
    if (sincronizando_) return;
    MVModulo::UbicacionLectura u;
    const bool enLectura = MVModulo::UbicacionEnLectura(u);
    RichTextBox1->MostrarBarraLectura(enLectura);
    if (!enLectura) return;
    QScrollBar* barra = RichTextBox1->BarraLectura();
    if (barra->isSliderDown()) return;
    sincronizando_ = true;
    const int longitud = int(u.hasta - u.desde);
    barra->setRange(0, std::max(0, longitud - int(u.pantalla)));
    barra->setPageStep(int(u.pantalla));
    barra->setSingleStep(std::max(1, int(u.pantalla / 20)));
    barra->setValue(int(u.arriba - u.desde));
    sincronizando_ = false;
    MVModulo::ActualizarUbicacionEnPantalla();
}

bool FormTexto::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == RichTextBox1->viewport() && evento->type() == QEvent::Wheel) {
        const auto* rueda = static_cast<QWheelEvent*>(evento);
        if (!(rueda->modifiers() & Qt::ControlModifier) && rueda->angleDelta().y() != 0)
            MVModulo::SeguirYRecortarLectura(rueda->angleDelta().y() < 0 ? 1 : -1);
    }
    return QWidget::eventFilter(objeto, evento);
}

void FormTexto::closeEvent(QCloseEvent* evento) {
    // The window stays; closing it closes the text, as the menu "Cerrar" does.
    evento->ignore();
    MVModulo::CerrarTexto();
}

}  // namespace morva
