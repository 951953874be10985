/*
 * A frameless, always-on-top splash box built in its constructor: three centred labels stacked in
 * a vertical layout over a grey background, sized to fit them and then centred on the primary
 * screen.
 */
#include "viewer/ventana/presentacion_sencilla.hpp"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace morva {

PresentacionSencilla::PresentacionSencilla(QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FormPresentacion"));
    setFrameStyle(QFrame::Box | QFrame::Raised);
    setLineWidth(2);
    // The palette's Window colour set just below is what fills the frame's background.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(p);

    auto* titulo = new QLabel(QStringLiteral("Morvalet"), this);
    QFont f(QStringLiteral("serif"));
    f.setPointSizeF(27.75);
    f.setBold(true);
    f.setItalic(true);
    titulo->setFont(f);
    titulo->setStyleSheet(QStringLiteral("color: #800000"));
    titulo->setAlignment(Qt::AlignCenter);
    auto* lema = new QLabel(QStringLiteral("Programa de tratamiento de textos indexados"), this);
    lema->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(QStringLiteral("Versión 6.2, abril de 2002"), this);
    version->setAlignment(Qt::AlignCenter);
    version->setFrameStyle(QFrame::Box | QFrame::Plain);

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(32, 24, 32, 24);
    capa->setSpacing(16);
    capa->addWidget(titulo);
    capa->addWidget(lema);
    capa->addWidget(version, 0, Qt::AlignHCenter);
    // Sizing comes before centring so width() and height() are the laid-out size; a 400×200 box on
    // a 1920×1080 screen at 0,0 lands at 760,440.
    adjustSize();

    // With no primary screen the box is left where the window system places it.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}

}  // namespace morva
