/*
 * Builds the modal About dialog. A grey sunken frame holds the shelf picture, the program's
 * description, version, requirements and licence, the Aceptar and system-information buttons, and
 * a status line. The dialog is fixed to its layout's size hint and centred on the screen. The
 * system-information button passes InformacionSistema three things: a callback that enables or
 * disables both buttons, the disk search given to the constructor, and a callback that writes
 * notes into Estado. While that call runs, ocupado_ blocks closing.
 */
#include "viewer/herramientas/formacerca.hpp"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "viewer/herramientas/dibujos.hpp"
#include "viewer/herramientas/formpresentacion.hpp"

namespace morva::herramientas {
namespace {

// A 2-pixel strip filled with one palette colour; a grey strip followed by a white one makes an
// etched divider.
QFrame* Raya(QWidget* padre, const QString& nombre, const QColor& color) {
    auto* raya = new QFrame(padre);
    raya->setObjectName(nombre);
    raya->setFixedHeight(2);
    raya->setAutoFillBackground(true);
    QPalette p = raya->palette();
    p.setColor(QPalette::Window, color);
    raya->setPalette(p);
    return raya;
}

QLabel* Recuadro(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setMargin(6);
    return l;
}

}  // namespace

QString TextoAcerca3() {
    // Appends the earlier versions to the same version text the splash window shows.
    return TextoVersion() + QStringLiteral(
                                ". Antes: v.6, Roma;  v.5 Castellón; v.3, Jaén. Durante largas y "
                                "procelosas noches");
}

FormAcerca::FormAcerca(QWidget* parent, Buscador buscar)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      buscar_(std::move(buscar)) {
    setObjectName(QStringLiteral("FormAcerca"));
    setWindowTitle(QStringLiteral("Acerca de Morvalet"));
    setWindowIcon(IconoPrograma());
    setModal(true);

    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    marco->setAutoFillBackground(true);
    QPalette gris = marco->palette();
    gris.setColor(QPalette::Window, QColor(192, 192, 192));
    gris.setColor(QPalette::WindowText, Qt::black);
    marco->setPalette(gris);

    constexpr int kAncho = 480;
    Image1 = new QLabel(marco);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is 480 × 120, the same 4:1 proportion as DibujarEstante's 400 × 100 grid, so
    // Encajar leaves no blank margins.
    Image1->setPixmap(ImagenEstante(QSize(kAncho, kAncho / 4)));
    Image1->setFixedSize(kAncho, kAncho / 4);

    Label1 = Recuadro(marco, QStringLiteral("Label1"), kTextoAcerca1);
    QFont negrita = Label1->font();
    negrita.setPointSizeF(12);
    negrita.setBold(true);
    Label1->setFont(negrita);

    Label3 = Recuadro(marco, QStringLiteral("Label3"), TextoAcerca3());
    QFont cursiva = Label3->font();
    cursiva.setPointSizeF(9.75);
    cursiva.setItalic(true);
    Label3->setFont(cursiva);

    Label4 = new QLabel(kTextoAcerca4, marco);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setWordWrap(true);
    Estado = new QLabel(marco);
    Estado->setObjectName(QStringLiteral("Estado"));
    Estado->setAlignment(Qt::AlignCenter);
    Estado->setWordWrap(true);
    // Room for the line from the start: the window has a fixed size.
    Estado->setMinimumHeight(Estado->fontMetrics().lineSpacing() * 2);
    LabelLicencia = new QLabel(kTextoLicencia, marco);
    LabelLicencia->setObjectName(QStringLiteral("LabelLicencia"));
    LabelLicencia->setAlignment(Qt::AlignCenter);
    LabelLicencia->setWordWrap(true);

    Command1 = new QPushButton(QStringLiteral("Aceptar"), marco);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Aceptar is the default button, so Intro in the dialog presses it.
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("Información del sistema"), marco);
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &FormAcerca::InformacionDelSistema);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Command1);
    botones->addSpacing(24);
    botones->addWidget(Command2);
    botones->addStretch(1);
    auto* dentro = new QVBoxLayout(marco);
    dentro->setContentsMargins(12, 12, 12, 12);
    dentro->setSpacing(10);
    dentro->addWidget(Image1, 0, Qt::AlignHCenter);
    dentro->addWidget(Label1);
    dentro->addWidget(Label3);
    dentro->addWidget(Raya(marco, QStringLiteral("Line1"), QColor(0x80, 0x80, 0x80)));
    dentro->addWidget(Raya(marco, QStringLiteral("Line2"), Qt::white));
    dentro->addWidget(Label4);
    dentro->addWidget(LabelLicencia);
    dentro->addSpacing(4);
    dentro->addLayout(botones);
    dentro->addWidget(Estado);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(8, 8, 8, 8);
    capa->addWidget(marco);

    // The size is fixed to what the layout asks for once every widget is in place. Text set later
    // in Estado relies on the minimum height reserved above.
    setFixedSize(sizeHint());
    Centrar(*this);
}

void FormAcerca::InformacionDelSistema() {
    // ocupado_ is true only for the duration of InformacionSistema, and closeEvent refuses to
    // close while it is set.
    ocupado_ = true;
    InformacionSistema(
        [this](bool si) {
            Command1->setEnabled(si);
            Command2->setEnabled(si);
        },
        buscar_, [this](const QString& aviso) { Estado->setText(aviso); });
    ocupado_ = false;
}

void FormAcerca::keyPressEvent(QKeyEvent* evento) {
    // Escape anywhere in the window is "Aceptar" (and nothing while it is disabled).
    if (evento->key() == Qt::Key_Escape) {
        // click() goes through the button, so Escape accepts only while Aceptar is enabled. The
        // event is consumed either way, so QDialog's own Escape handling never rejects the dialog.
        if (Command1->isEnabled()) Command1->click();
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FormAcerca::closeEvent(QCloseEvent* evento) {
    // Not while a system information program is being looked for.
    if (ocupado_) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void MostrarAcerca(QWidget* principal) {
    // The dialog lives on the stack: exec runs the modal loop, and the dialog is destroyed when
    // this function returns.
    FormAcerca acerca(principal);
    acerca.exec();
}

}  // namespace morva::herramientas
