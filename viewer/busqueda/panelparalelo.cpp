/*
 * Keeps a second indexed text beside the first, showing it from the paragraph that corresponds to
 * where the reader is in the first. The constructor lays out the place label, the view, the search
 * box and its message label, and sends Enter and the button to Buscar. AbrirParalelo swaps in the
 * new text only after it opens, then TextoAbierto builds primero_ from the module's tables and
 * starts the 250 ms timer; TextoCerrado stops it. Each tick runs Seguir, which maps the paragraph
 * through LugarParalelo and redraws through Mostrar. Buscar fills marcadas_, and Mostrar paints
 * those words in the view.
 */
#include "viewer/busqueda/panelparalelo.hpp"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include "base/color.hpp"
#include "formats/letras.hpp"
#include "formats/reglas.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "platform/unidades.hpp"
#include "viewer/busqueda/comun.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"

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
    auto* busqueda = new QHBoxLayout;
    Text1 = new QLineEdit(cuerpo);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setPlaceholderText(QStringLiteral("Buscar en este texto: palabra Y palabra O palabra"));
    Command1 = new QPushButton(QStringLiteral("Buscar"), cuerpo);
    Command1->setObjectName(QStringLiteral("Command1"));
    busqueda->addWidget(Text1, 1);
    busqueda->addWidget(Command1);
    Label1 = new QLabel(cuerpo);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    columna->addWidget(Lugar);
    columna->addWidget(Vista, 1);
    columna->addLayout(busqueda);
    columna->addWidget(Label1);
    setWidget(cuerpo);
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Buscar(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Buscar(); });
    // The view of the first text moves by many ways (keys, wheel, hits, the chapter
    // browser): its place is looked at a few times a second, which costs one look-up.
    reloj_.setInterval(250);
    // The timer is only set up here; TextoAbierto starts it once both texts are open and primero_
    // exists.
    connect(&reloj_, &QTimer::timeout, this, [this] { Seguir(); });
}

bool PanelParalelo::Elegir() {
    const QString ruta = M::ElegirTextoIndexado(QStringLiteral("Texto en paralelo"));
    // An empty path means the reader cancelled, so AbrirParalelo is not called and the text shown
    // stays.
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
    // Setting mostrado_ to 0 makes the next Seguir redraw even when the new text's place has the
    // old number. The old search's marks and message are dropped, but Text1 keeps what was typed.
    mostrado_ = 0;
    marcadas_.clear();
    Label1->clear();
    setWindowTitle(QStringLiteral("Texto en paralelo: ") + DesdeCp1252(segundo_->Titulo()));
    // TextoAbierto sets seguido_ back to -1, so its Seguir looks the place up again for the new
    // text instead of returning on an unchanged paragraph.
    TextoAbierto();
    show();
    return true;
}

void PanelParalelo::TextoAbierto() {
    // primero_ stays null when any of the three tables is missing; the timer then does not start
    // and Seguir returns at once.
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
    // While the panel is hidden, the timer's ticks return here without touching seguido_, so the
    // panel catches up when it is shown again.
    if (!primero_ || !segundo_->Abierto() || !isVisible()) return;
    if (n == 0) n = M::ParrafoEnPantalla();
    // The look-up runs only when the paragraph on screen has changed. A value below 1 means there
    // is no paragraph to follow, and the view stays as it is.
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
    // For example, libro "Jn", capitulo 3 and desde 16 give "Jn 3:16", and a zero chapter or verse
    // is left out. A failed look-up leaves the label empty.
    if (segundo_->Buscador().ReferenciaDe(lugar, r)) {
        donde = DesdeCp1252(r.libro);
        if (r.capitulo > 0) donde += QStringLiteral(" %1").arg(r.capitulo);
        if (r.desde > 0) donde += QStringLiteral(":%1").arg(r.desde);
    }
    Lugar->setText(donde);
    // The label follows every move, but two paragraphs of the first text that map to one paragraph
    // of the second leave the view and its scrolling alone.
    if (lugar == mostrado_) return;
    mostrado_ = lugar;
    Mostrar();
}

void PanelParalelo::Mostrar() {
    // One character per byte, and a line end one character: the marks' places in the bytes
    // are their places in the view.
    std::string bytes = segundo_->Parrafos(mostrado_, kParrafosMostrados);
    // Each '\r' is removed so that a line end is one byte, keeping the offsets from
    // PalabrasMarcadas equal to positions in the document.
    std::erase(bytes, '\r');
    Vista->setPlainText(DesdeCp1252(bytes));
    if (!marcadas_.empty()) {
        QTextCharFormat marca;
        marca.setForeground(ColorDesdeNumero(kColorBusqueda));
        marca.setFontWeight(QFont::Bold);
        QTextCursor c(Vista->document());
        for (const auto& [inicio, largo] : PalabrasMarcadas(bytes, marcadas_)) {
            c.setPosition(int(inicio));
            c.setPosition(int(inicio + largo), QTextCursor::KeepAnchor);
            c.mergeCharFormat(marca);
        }
    }
    Vista->moveCursor(QTextCursor::Start);
}

void PanelParalelo::Buscar() {
    // Marks and message are cleared first, so an empty box, a bad query or a failed search ends
    // with no marks once the last line redraws.
    marcadas_.clear();
    Label1->clear();
    const QString linea = Text1->text().trimmed();
    if (!linea.isEmpty()) {
        Consulta consulta;
        ResultadoConsulta r;
        std::string error;
        if (!AnalizarConsulta(PartesDeConsulta(linea.toStdString()), consulta, error)) {
            Label1->setText(QString::fromStdString(error));
            busqueda::Pitido();
        } else if (!segundo_->Buscar(consulta, r)) {
            Label1->setText(QString::fromStdString(segundo_->ErrorString()));
            busqueda::Pitido();
        } else {
            for (const std::string& e : r.elegidas)
                if (!e.empty()) marcadas_.push_back(e);
            QString resumen =
                r.aciertos.size() == 1
                    ? QStringLiteral("1 párrafo en este texto.")
                    : QStringLiteral("%1 párrafos en este texto.").arg(r.aciertos.size());
            // When r.ausente is 0 or more, the query word at that index is named as missing from
            // this text, converted from CP1252 for the label.
            if (r.ausente >= 0)
                resumen += QStringLiteral(" El texto no tiene «%1».")
                               .arg(QString::fromStdString(
                                   Utf8DesdeCp1252(consulta.palabras[size_t(r.ausente)])));
            Label1->setText(resumen);
        }
    }
    // With nothing drawn yet (mostrado_ 0), the marks wait for the first Mostrar that Seguir
    // makes.
    if (segundo_->Abierto() && mostrado_ > 0) Mostrar();
}

void InstalarTextoParalelo(MDIForm1& principal) {
    MDIForm1* p = &principal;
    auto* panel = new PanelParalelo(p);
    p->addDockWidget(Qt::RightDockWidgetArea, panel);
    // The panel starts hidden, and AbrirParalelo shows it. The callbacks below follow the first
    // text opening (the bool is ignored) and closing.
    panel->hide();
    p->EstablecerAccion("mnuTextoParaleloElemento", [panel] { panel->Elegir(); });
    p->alCargarVentanasTexto.push_back([panel](bool) { panel->TextoAbierto(); });
    p->alDescargarVentanasTexto.push_back([panel] { panel->TextoCerrado(); });
}

}  // namespace morva
