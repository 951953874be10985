/*
 * Builds and shows the help window. The window is a QTextBrowser loaded from the help file beside
 * the program, with back, forward and contents buttons wired to the browser's history, and a find
 * box that searches from the caret and wraps round once. MostrarAyuda keeps a single window in
 * g_ayuda for the whole run: it creates and loads the window on first use, deletes it again if
 * loading fails, and otherwise shows and raises the existing one. Because the window deletes
 * itself on close, the guarded pointer empties and the next call builds a fresh window.
 */
#include "viewer/herramientas/ayuda.hpp"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/dialogos.hpp"
#include "viewer/herramientas/dibujos.hpp"
#include "viewer/ventana/mvmodulo.hpp"

namespace morva::herramientas {
namespace {

// Guarded pointer to the one help window. It turns null when the window is destroyed, which the
// constructor's WA_DeleteOnClose causes on close, and that is what tells MostrarAyuda to build a
// new one.
QPointer<FormAyuda> g_ayuda;

// Makes a flat tool button with a themed icon. When the theme has no such icon the button falls
// back to text only, so it is never blank.
QToolButton* Boton(QWidget* padre, const QString& nombre, const QString& texto,
                   const QString& icono, const QString& consejo) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setIcon(QIcon::fromTheme(icono));
    b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly
                                             : Qt::ToolButtonTextBesideIcon);
    b->setToolTip(consejo);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

// Plain concatenation with no separator added between the two parts.
QString RutaAyuda() { return MVModulo::RutaPrograma + kArchivoAyuda; }

FormAyuda::FormAyuda(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FormAyuda"));
    setWindowTitle(QStringLiteral("Ayuda de Morvalet"));
    setWindowIcon(IconoPrograma());
    setAttribute(Qt::WA_DeleteOnClose);

    Atras = Boton(this, QStringLiteral("Atras"), QStringLiteral("Atrás"),
                  QStringLiteral("go-previous"), QStringLiteral("Volver a la página anterior"));
    Adelante = Boton(this, QStringLiteral("Adelante"), QStringLiteral("Adelante"),
                     QStringLiteral("go-next"), QStringLiteral("Ir a la página siguiente"));
    Inicio = Boton(this, QStringLiteral("Inicio"), QStringLiteral("Índice"),
                   QStringLiteral("go-home"), QStringLiteral("Volver al índice de la ayuda"));
    auto* etiqueta = new QLabel(QStringLiteral("&Buscar:"), this);
    TextoBuscar = new QLineEdit(this);
    TextoBuscar->setObjectName(QStringLiteral("TextoBuscar"));
    TextoBuscar->setPlaceholderText(QStringLiteral("palabra o frase"));
    TextoBuscar->setClearButtonEnabled(true);
    etiqueta->setBuddy(TextoBuscar);
    auto* siguiente = Boton(this, QStringLiteral("BuscarSiguiente"), QStringLiteral("Siguiente"),
                            QStringLiteral("go-down"),
                            QStringLiteral("Buscar la siguiente aparición (Intro o F3)"));
    Aviso = new QLabel(this);
    Aviso->setObjectName(QStringLiteral("Aviso"));

    Texto1 = new QTextBrowser(this);
    Texto1->setObjectName(QStringLiteral("Texto1"));
    Texto1->setOpenExternalLinks(true);
    // Both history buttons start disabled; the backwardAvailable and forwardAvailable connections
    // below keep them in step with the browser's history from then on.
    Atras->setEnabled(false);
    Adelante->setEnabled(false);
    connect(Atras, &QToolButton::clicked, Texto1, &QTextBrowser::backward);
    connect(Adelante, &QToolButton::clicked, Texto1, &QTextBrowser::forward);
    connect(Inicio, &QToolButton::clicked, Texto1, &QTextBrowser::home);
    connect(Texto1, &QTextBrowser::backwardAvailable, Atras, &QToolButton::setEnabled);
    connect(Texto1, &QTextBrowser::forwardAvailable, Adelante, &QToolButton::setEnabled);
    // Intro in the box, the Siguiente button and F3 all run the same search of the box's current
    // text, each continuing from the current selection.
    connect(TextoBuscar, &QLineEdit::returnPressed, this, [this] { Buscar(TextoBuscar->text()); });
    // Editing the text clears the not-found note; only a failed search sets it again.
    connect(TextoBuscar, &QLineEdit::textEdited, Aviso, &QLabel::clear);
    connect(siguiente, &QToolButton::clicked, this, [this] { Buscar(TextoBuscar->text()); });
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, [this] { Buscar(TextoBuscar->text()); });
    auto* ctrlF = new QShortcut(QKeySequence(QKeySequence::Find), this);
    connect(ctrlF, &QShortcut::activated, this, [this] {
        TextoBuscar->setFocus();
        TextoBuscar->selectAll();
    });

    auto* barra = new QHBoxLayout;
    barra->addWidget(Atras);
    barra->addWidget(Adelante);
    barra->addWidget(Inicio);
    barra->addSpacing(16);
    barra->addWidget(etiqueta);
    barra->addWidget(TextoBuscar, 1);
    barra->addWidget(siguiente);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(barra);
    capa->addWidget(Texto1, 1);
    capa->addWidget(Aviso);

    resize(760, 620);
    // The window starts at 760 × 620, then fits the screen's available area when a primary screen
    // exists: width at most 760, height 85% of that area capped at 820, then centred. An available
    // height of 1000 gives min(850, 820) = 820.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        resize(std::min(760, r.width()), std::min(int(r.height() * 0.85), 820));
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}

bool FormAyuda::Cargar(const QString& ruta) {
    const QFileInfo fi(ruta);
    // A missing or unreadable path fails before the browser is touched.
    if (!fi.isFile() || !fi.isReadable()) return false;
    // The search path is the document's own folder, so relative images and links inside it resolve
    // there.
    Texto1->setSearchPaths({fi.absolutePath()});
    Texto1->setSource(QUrl::fromLocalFile(fi.absoluteFilePath()));
    // A file that loads but yields an empty document also counts as a failure.
    return !Texto1->document()->isEmpty();
}

bool FormAyuda::Buscar(const QString& texto) {
    Aviso->clear();
    if (texto.isEmpty()) return false;
    // find searches forward from the current cursor and selects the match, so the next call starts
    // after it.
    if (Texto1->find(texto)) return true;
    // From the start once more.
    QTextCursor c = Texto1->textCursor();
    // Moving the cursor to the start lets the second find cover the part before the caret; if that
    // fails too, the text is nowhere in the document.
    c.movePosition(QTextCursor::Start);
    Texto1->setTextCursor(c);
    if (Texto1->find(texto)) return true;
    Aviso->setText(QStringLiteral("No se encuentra «%1» en la ayuda.").arg(texto));
    plataforma::dialogos().Pitido();
    return false;
}

void FormAyuda::keyPressEvent(QKeyEvent* evento) {
    // Escape closes the window, which WA_DeleteOnClose also destroys; every other key gets
    // QWidget's default handling.
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

FormAyuda* MostrarAyuda(QWidget* principal) {
    const QString ruta = RutaAyuda();
    if (!g_ayuda) {
        auto* ventana = new FormAyuda(principal);
        // On failure the half-built window is deleted before g_ayuda is set, so the next call
        // tries the file again.
        if (!ventana->Cargar(ruta)) {
            delete ventana;
            plataforma::MsgBox(
                QStringLiteral("No se encuentra el archivo de ayuda:") + MVModulo::FinLinea + ruta,
                plataforma::Icono::Exclamacion);
            return nullptr;
        }
        g_ayuda = ventana;
    }
    // show, raise and activateWindow bring an already-open window to the front, just as they do a
    // new one.
    g_ayuda->show();
    g_ayuda->raise();
    g_ayuda->activateWindow();
    return g_ayuda;
}

}  // namespace morva::herramientas
