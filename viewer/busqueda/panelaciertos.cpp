/*
 * Builds the dockable hit list of the open text and keeps it in step with the search on view.
 * MostrarBusqueda copies the hit paragraphs (or topic starts) and search words from MVModulo into
 * ModeloAciertos; SeguirAcierto then selects the row of the hit shown, and a click or Enter on a
 * row goes back through IrA to MVModulo::MostrarAcierto. The flag siguiendo_ marks selections made
 * by the program so that IrA does not answer them. The panel's width is a share of the main
 * window's: AjustarAncho applies it when the window changes size, and resizeEvent records a new
 * share when the reader drags the splitter.
 */
#include "viewer/busqueda/panelaciertos.hpp"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "platform/portapapeles.hpp"
#include "viewer/busqueda/comun.hpp"
#include "viewer/ventana/lectura.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva {

namespace M = MVModulo;

void DelegadoNegritas::paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
                             const QModelIndex& indice) const {
    // The role holds (start, length) pairs of character positions in the row's text, one pair per
    // word to set in bold.
    const QList<int> palabras = indice.data(ModeloAciertos::kRolPalabras).value<QList<int>>();
    if (palabras.isEmpty()) {
        QStyledItemDelegate::paint(pintor, opcion, indice);
        return;
    }
    // The text is taken out of the option so that the style draws the row without it, and the
    // laid-out text is drawn over it afterwards.
    QStyleOptionViewItem o = opcion;
    initStyleOption(&o, indice);
    const QString texto = o.text;
    o.text.clear();
    const QWidget* vista = o.widget;
    QStyle* estilo = vista ? vista->style() : QApplication::style();
    // Background, selection and focus as any row; the text drawn here.
    estilo->drawControl(QStyle::CE_ItemViewItem, &o, pintor, vista);
    const QRect r = estilo->subElementRect(QStyle::SE_ItemViewItemText, &o, vista);

    QList<QTextLayout::FormatRange> negritas;
    // Each pair becomes one bold range; a trailing odd element is ignored. Example: {4, 5, 20, 3}
    // makes characters 4 to 8 and 20 to 22 bold.
    for (qsizetype i = 0; i + 1 < palabras.size(); i += 2) {
        QTextLayout::FormatRange f;
        f.start = palabras[i];
        f.length = palabras[i + 1];
        f.format.setFontWeight(QFont::Bold);
        negritas << f;
    }
    QTextLayout linea(texto, o.font);
    linea.setFormats(negritas);
    linea.beginLayout();
    QTextLine l = linea.createLine();
    l.setLineWidth(1e6);  // one line; what does not fit is clipped
    linea.endLayout();

    // The pen follows the same colour group and role the style would use, so the text stays
    // readable on a selected row and in an inactive window.
    const bool elegida = o.state & QStyle::State_Selected;
    const QPalette::ColorGroup grupo =
        o.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    pintor->save();
    pintor->setClipRect(r);
    pintor->setPen(o.palette.color(grupo, elegida ? QPalette::HighlightedText : QPalette::Text));
    // The text starts a focus-frame margin plus one pixel inside the text rectangle and is centred
    // vertically on the single line's height.
    const qreal margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, &o, vista) + 1;
    linea.draw(pintor, QPointF(r.left() + margen, r.top() + (r.height() - l.height()) / 2));
    pintor->restore();
}

PanelAciertos::PanelAciertos(QWidget* parent)
    : QDockWidget(QStringLiteral("Lista de aciertos"), parent) {
    setObjectName(QStringLiteral("PanelAciertos"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);

    auto* contenido = new QWidget(this);
    ListaAciertos = new QTreeView(contenido);
    ListaAciertos->setObjectName(QStringLiteral("ListaAciertos"));
    ListaAciertos->setRootIsDecorated(false);
    // Every row is given the height of the first, so scrolling needs no row read from the model.
    ListaAciertos->setUniformRowHeights(true);  // no row is measured to scroll
    ListaAciertos->setAllColumnsShowFocus(true);
    ListaAciertos->setSelectionMode(QAbstractItemView::SingleSelection);
    ListaAciertos->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListaAciertos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListaAciertos->setItemDelegateForColumn(ModeloAciertos::ColumnaTexto,
                                            new DelegadoNegritas(ListaAciertos));
    ListaAciertos->setModel(&modelo_);
    // Widths from the font, never from the rows: measuring them would read them all.
    const int letra = ListaAciertos->fontMetrics().averageCharWidth();
    ListaAciertos->header()->setStretchLastSection(true);
    ListaAciertos->setColumnWidth(ModeloAciertos::ColumnaLibro, 12 * letra);
    ListaAciertos->setColumnWidth(ModeloAciertos::ColumnaCapitulo, 11 * letra);
    ListaAciertos->setColumnWidth(ModeloAciertos::ColumnaParrafo, 6 * letra);

    Cuenta = new QLabel(contenido);
    Cuenta->setObjectName(QStringLiteral("Cuenta"));
    // A long count wraps rather than widening the panel over the text.
    Cuenta->setWordWrap(true);
    // The minimum width keeps about twelve average characters of the list visible however far the
    // splitter is dragged.
    ListaAciertos->setMinimumWidth(ListaAciertos->fontMetrics().averageCharWidth() * 12);
    ListaAciertos->setToolTip(QStringLiteral("F6: pasar del texto a la lista y volver"));
    CopiarLaLista = new QPushButton(QStringLiteral("Copiar la lista"), contenido);
    CopiarLaLista->setObjectName(QStringLiteral("CopiarLista"));
    // Stays disabled until MostrarBusqueda puts at least one hit in the list.
    CopiarLaLista->setEnabled(false);

    auto* pie = new QHBoxLayout;
    pie->addWidget(Cuenta, 1);
    pie->addWidget(CopiarLaLista);
    auto* todo = new QVBoxLayout(contenido);
    todo->setContentsMargins(2, 2, 2, 2);
    todo->addWidget(ListaAciertos, 1);
    todo->addLayout(pie);
    setWidget(contenido);

    // Click and activation (Enter, or a double click, as the style decides) both lead to IrA,
    // which ignores them while siguiendo_ is set.
    connect(ListaAciertos, &QTreeView::clicked, this, [this](const QModelIndex& i) { IrA(i); });
    connect(ListaAciertos, &QTreeView::activated, this, [this](const QModelIndex& i) { IrA(i); });
    connect(CopiarLaLista, &QPushButton::clicked, this, [this] { CopiarLista(); });

    // The saved share of the window's width; the filter on the parent reapplies it whenever the
    // main window's width changes.
    parte_ = LeerParteListaAciertos();
    if (parent) parent->installEventFilter(this);
}

void PanelAciertos::PonerParte(double parte) {
    // Example: a share of 0.3 in a main window 1000 pixels wide asks resizeDocks for 300 pixels,
    // once clamped to the allowed range.
    parte_ = std::clamp(parte, kParteListaMinima, kParteListaMaxima);
    AjustarAncho();
}

void PanelAciertos::AjustarAncho() {
    auto* principal = qobject_cast<QMainWindow*>(parentWidget());
    // Nothing is applied while the panel is hidden, floating or not docked in a QMainWindow.
    if (!principal || !isVisible() || isFloating()) return;
    // The width recorded here lets eventFilter skip resizes that leave the width as it was, and
    // lets resizeEvent tell a splitter drag from a change of the window.
    anchoPrincipal_ = principal->width();
    // While ajustando_ is set, resizeEvent takes the resizes caused here as the program's and does
    // not record them as a new share.
    ajustando_ = true;
    principal->resizeDocks({this}, {int(parte_ * principal->width())}, Qt::Horizontal);
    // Activating the layout at once makes those resizes happen before ajustando_ is cleared.
    if (principal->layout()) principal->layout()->activate();
    ajustando_ = false;
}

bool PanelAciertos::eventFilter(QObject* objeto, QEvent* evento) {
    // The window changed size: the panel keeps its share of it (a maximised window gives
    // the list room for its text column; a small one leaves the text most of it).
    if (objeto == parentWidget() && evento->type() == QEvent::Resize) {
        auto* principal = static_cast<QWidget*>(objeto);
        // The share is applied from the event loop, after the parent has finished handling its
        // resize, instead of inside this event.
        if (principal->width() != anchoPrincipal_)
            QTimer::singleShot(0, this, [this] { AjustarAncho(); });
    }
    // The event is never consumed here; the main window still handles its resize.
    return QDockWidget::eventFilter(objeto, evento);
}

void PanelAciertos::resizeEvent(QResizeEvent* evento) {
    QDockWidget::resizeEvent(evento);
    auto* principal = qobject_cast<QMainWindow*>(parentWidget());
    // The reader drags the line between the text and the list: the new share is kept.
    if (!principal || ajustando_ || isFloating() || !isVisible() ||
        principal->width() != anchoPrincipal_ || principal->width() <= 0 ||
        !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    // Example: a panel dragged to 250 pixels in a window 1000 wide gives a share of 0.25, clamped
    // and saved for the next session.
    parte_ = std::clamp(double(width()) / principal->width(), kParteListaMinima, kParteListaMaxima);
    GuardarParteListaAciertos(parte_);
}

void PanelAciertos::CambiarFoco() {
    RichTextBox* vista = M::Marco ? &M::Marco->Vista() : nullptr;
    // With the list focused, F6 returns the focus to the text view, or leaves it where it is when
    // the view is hidden.
    if (ListaAciertos->hasFocus()) {
        if (vista && vista->isVisible()) vista->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    // A hidden or empty list cannot take the focus: a beep instead.
    if (!isVisible() || modelo_.rowCount() == 0) {
        busqueda::Pitido();
        return;
    }
    if (!ListaAciertos->currentIndex().isValid()) {
        siguiendo_ = true;  // only the focus moves: no jump
        ListaAciertos->setCurrentIndex(modelo_.index(0, 0));
        siguiendo_ = false;
    }
    ListaAciertos->setFocus(Qt::ShortcutFocusReason);
}

bool PanelAciertos::AbrirTexto() {
    // The chapter and text files of the open text, with paths in the file system's encoding as the
    // model's std::string interface needs.
    const bool abierto =
        modelo_.Abrir(QFile::encodeName(M::RutaArchivo(QStringLiteral(".cap"))).toStdString(),
                      QFile::encodeName(M::RutaArchivo(QStringLiteral(".txt"))).toStdString());
    // The count and copy button are reset whether or not the files opened; MostrarBusqueda fills
    // them again.
    Cuenta->clear();
    CopiarLaLista->setEnabled(false);
    return abierto;
}

void PanelAciertos::CerrarTexto() {
    modelo_.Cerrar();
    Cuenta->clear();
    CopiarLaLista->setEnabled(false);
}

void PanelAciertos::MostrarBusqueda() {
    std::vector<int32_t> parrafos;
    std::vector<std::string> palabras;
    modo_ = M::ModoBusqueda;
    if (modo_ == Busqueda::Palabras) {
        // The hit array is 1-based (element 0 is not a hit), so at most size - 1 hits are read.
        // Example: NumAciertos 5 with an array of 4 elements gives 3 rows, from Aciertos[1] to
        // Aciertos[3].
        const auto n = std::min<size_t>(size_t(std::max(M::NumAciertos, 0)),
                                        M::Aciertos.empty() ? 0 : M::Aciertos.size() - 1);
        parrafos.assign(M::Aciertos.begin() + 1, M::Aciertos.begin() + 1 + ptrdiff_t(n));
        // The search words are 1-based too, and are converted to CP1252, the encoding of the texts
        // the model reads.
        const int cuantas = std::min<int>(M::NumPalabras, int(M::PalabrasBusqueda.size()) - 1);
        for (int i = 1; i <= cuantas; ++i)
            palabras.push_back(plataforma::ACp1252(M::PalabrasBusqueda[size_t(i)]));
    } else if (modo_ == Busqueda::Temas) {
        // A topic search lists the starting paragraph of each of its citations, counted from index
        // 1.
        for (int k = 1; k <= M::NumRefsTema && k < int(M::RefsTema.size()); ++k)
            parrafos.push_back(M::RefsTema[size_t(k)].Comienzo);
    } else {
        // Any other mode gives an empty list that IrA will not walk.
        modo_ = Busqueda::Ninguna;
    }
    const auto n = parrafos.size();
    modelo_.PonerAciertos(std::move(parrafos), std::move(palabras));
    PonerCuenta();
    CopiarLaLista->setEnabled(n > 0);
    AjustarColumnas();
    // The panel shows itself only when hidden with hits to list and Visible on; an empty result
    // leaves it as it is.
    if (n > 0 && Visible && !isVisible()) {
        show();
        // Its share of the window; the text window takes its new size now, so that the
        // paragraph window about to be shown fills the room that is left.
        AjustarAncho();
    }
    SeguirAcierto();
}

void PanelAciertos::AjustarColumnas() {
    // Widths from the first rows (those a first screen reads anyway), never from all.
    const QFontMetrics medidas(ListaAciertos->font());
    // At most 60 rows are measured. Each column is as wide as its widest measured cell or header
    // plus 16 pixels, but no more than 16 average characters: a widest cell of 70 pixels with
    // 7-pixel characters gives min(86, 112) = 86.
    const int filas = std::min(modelo_.rowCount(), 60);
    for (int c : {ModeloAciertos::ColumnaLibro, ModeloAciertos::ColumnaCapitulo,
                  ModeloAciertos::ColumnaParrafo}) {
        int ancho = medidas.horizontalAdvance(modelo_.headerData(c, Qt::Horizontal).toString());
        for (int f = 0; f < filas; ++f)
            ancho = std::max(
                ancho, medidas.horizontalAdvance(modelo_.data(modelo_.index(f, c)).toString()));
        ListaAciertos->setColumnWidth(c, std::min(ancho + 16, 16 * medidas.averageCharWidth()));
    }
}

void PanelAciertos::PonerCuenta() {
    const int n = modelo_.rowCount();
    // An empty list shows no count at all.
    QString cuenta = n == 0   ? QString()
                     : n == 1 ? QStringLiteral("1 acierto")
                              : QStringLiteral("%1 aciertos").arg(n);
    // Moving by chapters leaves the search behind (its counter in the status bar is gone):
    // the list says whose it is, and a click on it takes that search up again.
    if (n > 0 && M::ModoBusqueda != modo_)
        cuenta += QStringLiteral(" de la búsqueda anterior (un click vuelve a ella)");
    Cuenta->setText(cuenta);
}

void PanelAciertos::SeguirAcierto() {
    PonerCuenta();
    int k = 0;
    // The current hit (1-based) is used only when the list belongs to the search being walked;
    // otherwise k stays 0 and the selection is cleared.
    if (M::ModoBusqueda == modo_ && modo_ == Busqueda::Palabras)
        k = M::AciertoActual;
    else if (M::ModoBusqueda == modo_ && modo_ == Busqueda::Temas)
        k = M::RefTemaActual;
    // The flag makes IrA ignore any signal raised while the selection is moved here.
    siguiendo_ = true;
    if (k >= 1 && k <= modelo_.rowCount()) {
        const QModelIndex i = modelo_.index(k - 1, 0);
        ListaAciertos->setCurrentIndex(i);
        ListaAciertos->scrollTo(i);
    } else {
        ListaAciertos->clearSelection();
    }
    siguiendo_ = false;
}

void PanelAciertos::IrA(const QModelIndex& indice) {
    // A list of mode Ninguna has nothing to walk.
    if (siguiendo_ || !indice.isValid() || modo_ == Busqueda::Ninguna) return;
    // After a jump of the chapter browser the list is still the last search's: a click
    // on it walks that search again.
    M::ModoBusqueda = modo_;
    M::MostrarAcierto(indice.row() + 1);
    // The selection and count are brought back in step with the hit now shown, and the "previous
    // search" note disappears.
    SeguirAcierto();
}

void PanelAciertos::CopiarLista() {
    if (modelo_.rowCount() == 0) return;
    // The busy cursor lasts until the clipboard holds the text.
    plataforma::CursorOcupado ocupado;
    // Left empty when Citar is not set; TextoParaCopiar then makes each line itself.
    std::function<QString(const FilaAcierto&)> linea;
    if (Citar) {
        // The passage and its citation, as "Copiar con cita" puts them.
        linea = [this](const FilaAcierto& f) {
            // Book, chapter and title are converted from CP1252 before being given to Citar.
            return DesdeCp1252(f.extracto.texto) + u' ' +
                   Citar(DesdeCp1252(f.libro), DesdeCp1252(f.capitulo), DesdeCp1252(f.titulo));
        };
    }
    plataforma::portapapeles().EstablecerTexto(modelo_.TextoParaCopiar(linea));
}

void PanelAciertos::closeEvent(QCloseEvent* evento) {
    QDockWidget::closeEvent(evento);
    // Called after the base class has handled the close, so the caller sees the panel already
    // closing.
    if (alCerrar) alCerrar();
}

}  // namespace morva
