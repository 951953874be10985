#include "viewer/search/panelparalelo.hpp"

#include <QFile>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "viewer/core/mdiform1.hpp"
#include "viewer/core/mvmodulo.hpp"

namespace morva {

namespace M = MVModulo;

namespace {
// Paragraphs shown at once: a screen or two of verses.
constexpr int32_t kParrafosMostrados = 40;
}  // namespace

PanelParalelo::PanelParalelo(QWidget* parent)
    : QDockWidget(QStringLiteral("Texto en paralelo"), parent) {
    setObjectName(QStringLiteral("PanelParalelo"));
    auto* cuerpo = new QWidget(this);
    auto* columna = new QVBoxLayout(cuerpo);
    columna->setContentsMargins(4, 4, 4, 4);
    Lugar = new QLabel(cuerpo);
    Lugar->setObjectName(QStringLiteral("Lugar"));
    Lugar->setWordWrap(true);
    Vista = new QTextBrowser(cuerpo);
    Vista->setObjectName(QStringLiteral("Vista"));
    columna->addWidget(Lugar);
    columna->addWidget(Vista, 1);
    setWidget(cuerpo);
    // The view of the first text moves by many ways (keys, wheel, hits, the chapter
    // browser): its place is looked at a few times a second, which costs one look-up.
    reloj_.setInterval(250);
    connect(&reloj_, &QTimer::timeout, this, [this] { Seguir(); });
}

bool PanelParalelo::Elegir() {
    plataforma::DialogoArchivo d;
    d.titulo = QStringLiteral("Texto en paralelo");
    d.filtro =
        QStringLiteral("Ficheros de texto indexados (*.MVI)|*.mvi|Todos los archivos (*.*)|*.*");
    d.carpeta = M::RutaTextos;
    const QString ruta = plataforma::dialogos().AbrirArchivo(d);
    return !ruta.isEmpty() && AbrirParalelo(ruta);
}

bool PanelParalelo::AbrirParalelo(const QString& descriptor) {
    // The text shown so far stays until the new one has opened.
    auto nuevo = std::make_unique<TextoParalelo>();
    if (!nuevo->Abrir(QFile::encodeName(descriptor).toStdString())) {
        plataforma::MsgBox(QString::fromStdString(nuevo->ErrorString()), plataforma::Icono::Error);
        return false;
    }
    segundo_ = std::move(nuevo);
    mostrado_ = 0;
    setWindowTitle(QStringLiteral("Texto en paralelo: ") +
                   plataforma::DesdeCp1252(segundo_->Titulo()));
    TextoAbierto();
    show();
    return true;
}

void PanelParalelo::TextoAbierto() {
    primero_.reset();
    seguido_ = -1;
    if (M::TablaLibros && M::TablaCapitulos && M::TablaParrafos)
        primero_ = std::make_unique<BuscadorReferencias>(*M::TablaLibros, *M::TablaCapitulos,
                                                         *M::TablaParrafos);
    if (segundo_->Abierto() && primero_) {
        reloj_.start();
        Seguir();
    }
}

void PanelParalelo::TextoCerrado() {
    reloj_.stop();
    primero_.reset();
    seguido_ = -1;
}

void PanelParalelo::Seguir(int32_t n) {
    if (!primero_ || !segundo_->Abierto() || !isVisible()) return;
    if (n == 0) n = M::ParrafoEnPantalla();
    if (n < 1 || n == seguido_) return;
    seguido_ = n;
    const int32_t lugar = LugarParalelo(*primero_, n, segundo_->Buscador());
    // The look-ups move the first text's cursors: their indexes are set again by whoever
    // uses them next, as every user of those cursors does.
    if (lugar < 1) {
        Lugar->setText(QStringLiteral("Este lugar no está en el texto en paralelo."));
        return;
    }
    Referencia r;
    QString donde;
    if (segundo_->Buscador().ReferenciaDe(lugar, r)) {
        donde = plataforma::DesdeCp1252(r.libro);
        if (r.capitulo > 0) donde += QStringLiteral(" %1").arg(r.capitulo);
        if (r.desde > 0) donde += QStringLiteral(":%1").arg(r.desde);
    }
    Lugar->setText(donde);
    if (lugar == mostrado_) return;
    mostrado_ = lugar;
    Vista->setPlainText(plataforma::DesdeCp1252(segundo_->Parrafos(lugar, kParrafosMostrados)));
    Vista->moveCursor(QTextCursor::Start);
}

void InstalarTextoParalelo(MDIForm1& principal) {
    MDIForm1* p = &principal;
    auto* panel = new PanelParalelo(p);
    p->addDockWidget(Qt::RightDockWidgetArea, panel);
    panel->hide();
    p->EstablecerAccion("mnuTextoParaleloElemento", [panel] { panel->Elegir(); });
    p->alCargarVentanasTexto.push_back([panel](bool) { panel->TextoAbierto(); });
    p->alDescargarVentanasTexto.push_back([panel] { panel->TextoCerrado(); });
}

}  // namespace morva
