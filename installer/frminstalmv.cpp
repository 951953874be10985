/*
 * Builds the installer window and connects its four buttons to an Instalacion, which does the work
 * and reports back through three callbacks: status text, busy pointer and start of work. The
 * constructor calls the builders in a fixed order. Labels and buttons must exist before Disponer
 * lays them out and before the callbacks made in CrearInstalacion, which touch Label3, Command1,
 * Command2 and Command3, can run. Each long click handler sets trabajando_ around its call so
 * closeEvent refuses to close during the work. Terminar and closeEvent share terminado_, so
 * programaTerminado is emitted at most once.
 */
#include "installer/frminstalmv.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "dibujo/dibujo.hpp"
#include "installer/desinstalacion.hpp"
#include "installer/textos.hpp"
#include "platform/dialogos.hpp"

#ifndef MORVA_VERSION
// Used when the build defines no version.
#define MORVA_VERSION "0"
#endif

namespace morva {

namespace {

// The window's designed size in twips.
constexpr int kAnchoTwips = 5265;
constexpr int kAltoTwips = 4290;

// A twip is 1/1440 inch. At 96 dpi the window is 5265*96/1440 = 351 by 4290*96/1440 = 286 pixels.
int TwipsAPixeles(int twips, qreal puntosPorPulgada) {
    return qRound(twips * puntosPorPulgada / 1440.0);
}

}  // namespace

// Only a title and a close button, with a hint for a fixed-size frame.
frmInstalMV::frmInstalMV(instalar::Entorno entorno, const QString& carpetaInstalador,
                         QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmInstalMV"));
    setWindowTitle(instalar::textos::TituloVentana);

    CrearTitulos();
    CrearBotones();
    CrearLineaEstado();
    Disponer();
    // entorno is moved here and must not be read after this call.
    CrearInstalacion(std::move(entorno), carpetaInstalador);
    ConectarBotones();
}

// The titles, the remark and the picture of the book.
void frmInstalMV::CrearTitulos() {
    Label1 = new QLabel(instalar::textos::Titulo, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titulo(QStringLiteral("Serif"));
    titulo.setStyleHint(QFont::Serif);
    titulo.setPointSizeF(20);
    titulo.setBold(true);
    Label1->setFont(titulo);
    Label1->setStyleSheet(QStringLiteral("color: #7c2616;"));

    Label2 = new QLabel(instalar::textos::Subtitulo, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont subtitulo = Label2->font();
    subtitulo.setPointSizeF(subtitulo.pointSizeF() * 1.15);
    subtitulo.setBold(true);
    Label2->setFont(subtitulo);

    // A remark only: clicking it does nothing.
    Label4 = new QLabel(instalar::textos::Observacion, this);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont observacion = Label4->font();
    observacion.setItalic(true);
    Label4->setFont(observacion);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The book is drawn at 88 times the device pixel ratio and tagged with that ratio, so a ratio
    // of 2 gives a 176-pixel image shown sharp in the 88×88 label.
    const qreal escala = devicePixelRatioF();
    QPixmap libro = QPixmap::fromImage(dibujo::ImagenLibro(qRound(88 * escala)));
    libro.setDevicePixelRatio(escala);
    Image1->setPixmap(libro);
    Image1->setFixedSize(88, 88);
}

void frmInstalMV::CrearBotones() {
    Command1 = new QPushButton(instalar::textos::BotonPrograma, this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(instalar::textos::BotonTextos, this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(instalar::textos::BotonSalir, this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command4 = new QPushButton(instalar::textos::BotonDesinstalar, this);
    Command4->setObjectName(QStringLiteral("Command4"));
    // With autoDefault, Enter presses whichever button has the focus.
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) b->setAutoDefault(true);
    // The keyboard goes through the buttons as they stand, "Salir" last.
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command4);
    setTabOrder(Command4, Command3);
}

void frmInstalMV::CrearLineaEstado() {
    // Long paths are cut at the window's edge, never widen it.
    Label3 = new QLabel(QStringLiteral("Versión ") + QStringLiteral(MORVA_VERSION), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The Ignored width policy keeps status text from asking for width. The minimum height is
    // fixed from the first text, so the line keeps its height when Estado clears it.
    Label3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Label3->setMinimumHeight(Label3->sizeHint().height());
}

// The picture and titles above, the buttons in the middle, the status line below; the
// window's size in twips, centred on the screen.
void frmInstalMV::Disponer() {
    auto* titulos = new QVBoxLayout;
    titulos->addWidget(Label1);
    titulos->addWidget(Label2);
    titulos->addWidget(Label4);
    titulos->addStretch();
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(Image1, 0, Qt::AlignTop);
    cabecera->addSpacing(12);
    cabecera->addLayout(titulos, 1);

    auto* botones = new QVBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    botones->addWidget(Command4);
    botones->addSpacing(6);
    botones->addWidget(Command3);
    auto* centro = new QHBoxLayout;
    centro->addStretch();
    centro->addLayout(botones, 3);
    centro->addStretch();

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cabecera);
    todo->addStretch();
    todo->addLayout(centro);
    todo->addStretch();
    todo->addWidget(Label3);

    // 96 dpi is assumed when the window has no screen yet.
    const qreal ppp = screen() ? screen()->logicalDotsPerInch() : 96.0;
    QSize tamano(TwipsAPixeles(kAnchoTwips, ppp), TwipsAPixeles(kAltoTwips, ppp));
    // The twip size is only a floor: larger fonts that need more room make the window grow instead
    // of clipping the layout.
    setFixedSize(tamano.expandedTo(todo->minimumSize()));
    if (screen()) move(screen()->availableGeometry().center() - rect().center());
}

// The installation, and what it shows on the window as it goes.
void frmInstalMV::CrearInstalacion(instalar::Entorno entorno, const QString& carpetaInstalador) {
    instalar::Ventana ventana;
    // processEvents repaints the status during the synchronous copy, while excluding user input so
    // no click handler runs in the middle of it.
    ventana.estado = [this](const QString& texto) {
        Label3->setText(texto);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The busy pointer lives as long as the optional holds a CursorOcupado.
    ventana.puntero = [this](bool ocupado) {
        if (ocupado)
            cursor_.emplace();
        else
            cursor_.reset();
    };
    // A program installation disables its own button. Either installation disables the texts
    // button and moves the focus to "Salir".
    ventana.comenzada = [this](bool programa) {
        if (programa) Command1->setEnabled(false);
        Command2->setEnabled(false);
        Command3->setFocus();
    };
    instalacion_ = std::make_unique<instalar::Instalacion>(
        std::move(entorno), carpetaInstalador, plataforma::dialogos(), std::move(ventana));
}

void frmInstalMV::ConectarBotones() {
    connect(Command1, &QPushButton::clicked, this, &frmInstalMV::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmInstalMV::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmInstalMV::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmInstalMV::Command4_Click);
}

frmInstalMV::~frmInstalMV() = default;

void frmInstalMV::Command1_Click() {
    trabajando_ = true;
    const instalar::Resultado r = instalacion_->InstalarPrograma();
    trabajando_ = false;
    // Clears any busy pointer the installation left set, for example when the copy stopped.
    cursor_.reset();
    // After Hecha, Command1 stays disabled by comenzada. Vuelta and Detenida leave the window as
    // it is, so the user can try again or go on.
    if (r == instalar::Resultado::Hecha) {
        // The program is installed once per run; the texts may follow.
        Command2->setEnabled(true);
        Command3->setFocus();
    } else if (r == instalar::Resultado::Terminada) {
        Terminar();
    }
}

void frmInstalMV::Command2_Click() {
    trabajando_ = true;
    const instalar::Resultado r = instalacion_->InstalarTextos();
    trabajando_ = false;
    cursor_.reset();
    // After Hecha, the texts button stays disabled by comenzada.
    if (r == instalar::Resultado::Terminada) Terminar();
}

void frmInstalMV::Command3_Click() {
    instalacion_->Salir();
    Terminar();
}

// Uninstalling builds its own Desinstalacion from the current environment. Its outcome changes no
// button, and the window stays open.
void frmInstalMV::Command4_Click() {
    trabajando_ = true;
    instalar::Desinstalacion desinstalacion(instalacion_->EntornoActual(), plataforma::dialogos());
    desinstalacion.Desinstalar();
    trabajando_ = false;
}

// The window is only hidden, so no closeEvent runs. Ending the process is left to whatever is
// connected to programaTerminado.
void frmInstalMV::Terminar() {
    if (terminado_) return;
    terminado_ = true;
    hide();
    emit programaTerminado();
}

void frmInstalMV::closeEvent(QCloseEvent* evento) {
    // During a copy the window stays: the installation ends in order through its buttons.
    if (trabajando_) {
        evento->ignore();
        return;
    }
    // A close that does not follow Terminar ends the installation once, through Salir, like the
    // "Salir" button.
    if (!terminado_) {
        instalacion_->Salir();
        terminado_ = true;
        emit programaTerminado();
    }
    evento->accept();
}

}  // namespace morva
