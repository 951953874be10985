/*
 * Builds the splash window, along with the version text and the screen-centring helper the About
 * window also uses. The splash is a frameless, stay-on-top, raised grey panel holding a title, the
 * program icon, the version and the reading-desk picture. It is fixed to its layout's size and
 * centred, and deletes itself when closed; any mouse press or key closes it.
 */
#include "viewer/herramientas/formpresentacion.hpp"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/unidades.hpp"
#include "viewer/herramientas/dibujos.hpp"

namespace morva::herramientas {

// MORVA_VERSION has to be a string literal defined at build time, since it is joined to the
// literal by adjacent-literal concatenation.
QString TextoVersion() { return QStringLiteral("Versión " MORVA_VERSION); }

void Centrar(QWidget& ventana) {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    // With no primary screen the window stays where it is.
    if (!pantalla) return;
    // Uses the full screen geometry, not the area left free by panels. A 1920-wide screen and a
    // 600-wide window put its left edge at (1920 − 600) / 2 = 660.
    const QRect r = pantalla->geometry();
    ventana.move(r.x() + (r.width() - ventana.width()) / 2,
                 r.y() + (r.height() - ventana.height()) / 2);
}

FormPresentacion::FormPresentacion(QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FormPresentacion"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(3);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    // The one frame inside, holding everything.
    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Label1 = new QLabel(kTituloPresentacion, marco);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titulo(QStringLiteral("serif"));
    titulo.setStyleHint(QFont::Serif);
    titulo.setPointSizeF(27.75);
    titulo.setBold(true);
    titulo.setItalic(true);
    Label1->setFont(titulo);
    Label1->setAlignment(Qt::AlignCenter);
    QPalette rojo = Label1->palette();
    rojo.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    Label1->setPalette(rojo);

    // 855 twips converted with the screen's twips per pixel gives 57 pixels at 15 twips per pixel.
    const int lado = TwipsAPixelesX(855);
    Image2 = new QLabel(marco);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(IconoPrograma().pixmap(lado, lado));
    Image2->setFixedSize(lado, lado);

    Label2 = new QLabel(TextoVersion(), marco);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont version(QStringLiteral("serif"));
    version.setStyleHint(QFont::Serif);
    version.setPointSizeF(12);
    Label2->setFont(version);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label2->setMargin(6);

    Image1 = new QLabel(marco);
    Image1->setObjectName(QStringLiteral("Image1"));
    // 250 × 300 has the 5:6 proportion of DibujarLectura's 200 × 240 grid, so the picture fills
    // the label without margins.
    Image1->setPixmap(ImagenLectura(QSize(250, 300)));
    Image1->setFixedSize(250, 300);

    auto* izquierda = new QVBoxLayout;
    izquierda->addStretch(1);
    izquierda->addWidget(Label1);
    izquierda->addSpacing(18);
    izquierda->addWidget(Image2, 0, Qt::AlignHCenter);
    izquierda->addSpacing(18);
    izquierda->addWidget(Label2, 0, Qt::AlignHCenter);
    izquierda->addStretch(1);
    auto* dentro = new QHBoxLayout(marco);
    dentro->setContentsMargins(24, 18, 18, 18);
    dentro->setSpacing(24);
    dentro->addLayout(izquierda, 1);
    dentro->addWidget(Image1);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(10, 10, 10, 10);
    capa->addWidget(marco);

    // The size is fixed before centring, because Centrar works from the current width and height.
    setFixedSize(sizeHint());
    Centrar(*this);
}

// Any click or key dismisses the splash, and WA_DeleteOnClose then destroys it.
void FormPresentacion::mousePressEvent(QMouseEvent*) { close(); }
void FormPresentacion::keyPressEvent(QKeyEvent*) { close(); }

}  // namespace morva::herramientas
