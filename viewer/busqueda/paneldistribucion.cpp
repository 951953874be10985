/*
 * Draws a bar chart of the hits of a word search per book and lets the reader go to a book's first
 * hit from it. Medir computes one geometry from the area and font, which DibujarDistribucion
 * paints from and BarraEn uses to map a point back to a book, so clicks and tooltips land on the
 * bars drawn. The same drawing serves the widget, the clipboard image and the PNG and SVG files.
 * PanelDistribucion counts the hits per book from MVModulo's hit array with ContarPorLibro and
 * passes the result to GraficoAciertos, whose clicks come back to IrALibro.
 */
#include "viewer/busqueda/paneldistribucion.hpp"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImage>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "viewer/ventana/mvmodulo.hpp"

namespace morva {
namespace {

namespace M = MVModulo;

// Space left and right of the chart, in pixels.
constexpr double kMargen = 8;
const QColor kColorBarra(40, 90, 160);

// The number with the digit grouping of the Spanish locale, in counts, tooltips and the title.
QString Numero(int32_t n) { return QLocale(QLocale::Spanish).toString(n); }

QString Libro(const AciertosLibro& l) { return DesdeCp1252(l.titulo); }

// Where each part of the chart goes.
struct Geometria {
    QRectF titulo;
    // Each book owns a column of paso pixels starting at izquierda; its bar and labels are centred
    // in that column.
    double izquierda = 0, paso = 0;  // the first bar's left edge and the width per book
    double base = 0;                 // the bars' foot
    double alto = 0;                 // the tallest bar's height
    double pie = 0;                  // the band of the books' names under the bars
    bool cuentasGiradas = false;     // the counts written upwards (narrow bars)
    int32_t maximo = 0;
};

Geometria Medir(const QRectF& area, const QFontMetricsF& m,
                const std::vector<AciertosLibro>& libros) {
    Geometria g;
    // The title band is one and a half lines high at the top of the area.
    g.titulo =
        QRectF(area.left() + kMargen, area.top() + 2, area.width() - 2 * kMargen, m.height() * 1.5);
    for (const AciertosLibro& l : libros) g.maximo = std::max(g.maximo, l.cuenta);
    // At least one column, so an empty list divides by 1 and not by 0.
    const size_t n = std::max<size_t>(libros.size(), 1);
    g.izquierda = area.left() + kMargen;
    // Example: an area 416 pixels wide with 66 books gives (416 - 16) / 66, about 6.06 pixels per
    // book.
    g.paso = (area.width() - 2 * kMargen) / double(n);
    double nombres = 0;
    for (const AciertosLibro& l : libros)
        nombres = std::max(nombres, m.horizontalAdvance(Libro(l)));
    // The names' band fits the longest name plus 6 pixels, but takes at most 30% of the area's
    // height.
    g.pie = std::min(nombres + 6, area.height() * 0.3);
    const double anchoCuenta = m.horizontalAdvance(Numero(g.maximo));
    // The count of the tallest bar is taken as the widest; when it is wider than a column, every
    // count is written upwards.
    g.cuentasGiradas = anchoCuenta > g.paso;
    const double cuentas = (g.cuentasGiradas ? anchoCuenta : m.height()) + 4;
    g.base = area.bottom() - g.pie;
    // The bars' height is what is left between the title and the foot after room for the counts
    // above them. Example: base 220, title bottom 26 and counts 20 high give 174 pixels; never
    // negative.
    g.alto = std::max(0.0, g.base - g.titulo.bottom() - cuentas);
    return g;
}

// The height of a bar of cuenta hits (at least a line, to be seen and clicked).
double AltoBarra(const Geometria& g, int32_t cuenta) {
    // Example: a height of 174 with a maximum of 200 hits makes a bar of 10 hits 8.7 pixels high;
    // a tiny count still gets 1 pixel, and a chart with no hits gets none.
    return g.maximo > 0 ? std::max(1.0, g.alto * cuenta / g.maximo) : 0.0;
}

// Which of the labels (one per book, written upwards, as wide as a line of text) fit
// without overlapping, given in order of preference: the books with most hits first.
// A label that would also cover something else (a neighbouring bar) is refused by cubre.
std::vector<bool> Rotulos(const Geometria& g, double alto, const std::vector<size_t>& orden,
                          const std::function<bool(size_t, double, double)>& cubre = {}) {
    // Horizontal spans already taken by accepted labels; a new label is accepted only if its span
    // [a, b) meets none of them.
    std::vector<std::pair<double, double>> ocupados;
    std::vector<bool> r;
    for (size_t i : orden) {
        // The result is indexed by book and grows as needed; books not in orden stay false, so
        // callers resize it to the number of books.
        if (i >= r.size()) r.resize(i + 1, false);
        const double centro = g.izquierda + g.paso * (double(i) + 0.5);
        // The label is centred on its column and is as wide as alto. Example: a 16-pixel line on
        // 6-pixel columns blocks the labels of the two books on each side.
        const double a = centro - alto / 2, b = centro + alto / 2;
        const bool libre = std::none_of(ocupados.begin(), ocupados.end(), [a, b](const auto& o) {
            return a < o.second && o.first < b;
        });
        if (!libre || (cubre && cubre(i, a, b))) continue;
        ocupados.emplace_back(a, b);
        r[i] = true;
    }
    return r;
}

}  // namespace

void DibujarDistribucion(QPainter& pintor, const QRectF& area, const QString& titulo,
                         const std::vector<AciertosLibro>& libros) {
    pintor.save();
    // Without antialiasing the bars and axis keep sharp edges on the pixel grid.
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.fillRect(area, Qt::white);
    const QFont fuente = pintor.font();
    const QFontMetricsF m(fuente, pintor.device());
    const Geometria g = Medir(area, m, libros);

    QFont negrita = fuente;
    negrita.setBold(true);
    pintor.setFont(negrita);
    pintor.setPen(Qt::black);
    pintor.drawText(g.titulo, Qt::AlignLeft | Qt::AlignVCenter, titulo);
    pintor.setFont(fuente);

    // The axis along the foot of the bars.
    const double derecha = g.izquierda + g.paso * double(libros.size());
    pintor.setPen(QPen(Qt::darkGray, 1));
    pintor.drawLine(QPointF(g.izquierda, g.base), QPointF(derecha, g.base));

    // Where there is no room for every name or count, those of the books with most hits.
    std::vector<size_t> orden(libros.size());
    for (size_t i = 0; i < orden.size(); ++i) orden[i] = i;
    // A stable sort keeps books with equal counts in book order, so the earlier book wins a tie
    // for a label.
    std::stable_sort(orden.begin(), orden.end(),
                     [&libros](size_t a, size_t b) { return libros[a].cuenta > libros[b].cuenta; });
    // Names are placed for every book, those without hits included; counts only for books with
    // hits.
    std::vector<bool> nombres = Rotulos(g, m.height(), orden);
    nombres.resize(libros.size(), false);
    std::vector<size_t> conAciertos;
    for (size_t i : orden)
        if (libros[i].cuenta > 0) conAciertos.push_back(i);
    // A bar takes 80% of its column, at least 1 pixel.
    const double ancho = std::max(1.0, g.paso * 0.8);
    // A count written upwards is as wide as a line of text, often wider than its bar: it
    // must not run into a neighbouring bar that rises past the foot of the count.
    const auto cubreOtraBarra = [&](size_t i, double a, double b) {
        // The count sits 2 pixels above its bar; a neighbouring bar taller than that foot, within
        // the count's span, refuses it.
        const double pie = AltoBarra(g, libros[i].cuenta) + 2;
        for (size_t j = 0; j < libros.size(); ++j) {
            const double centro = g.izquierda + g.paso * (double(j) + 0.5);
            if (j != i && centro - ancho / 2 < b && a < centro + ancho / 2 &&
                AltoBarra(g, libros[j].cuenta) > pie)
                return true;
        }
        return false;
    };
    std::vector<bool> cuentas = Rotulos(g, m.height(), conAciertos, cubreOtraBarra);
    cuentas.resize(libros.size(), false);
    for (size_t i = 0; i < libros.size(); ++i) {
        const AciertosLibro& l = libros[i];
        const double x = g.izquierda + g.paso * double(i);
        const double centro = x + g.paso / 2;
        // Books without hits get no bar and no count, only their name, drawn in grey.
        if (l.cuenta > 0 && g.maximo > 0) {
            const double h = AltoBarra(g, l.cuenta);
            const QRectF barra(centro - ancho / 2, g.base - h, ancho, h);
            pintor.fillRect(barra, kColorBarra);
            // The count over the bar, across or upwards as there is room.
            const QString cuenta = Numero(l.cuenta);
            pintor.setPen(Qt::black);
            // Horizontal counts are each as wide as their column, so all of them are drawn; upward
            // counts only where Rotulos accepted them.
            if (!g.cuentasGiradas) {
                pintor.drawText(QRectF(x, barra.top() - m.height() - 2, g.paso, m.height()),
                                Qt::AlignHCenter | Qt::AlignBottom, cuenta);
            } else if (cuentas[i]) {
                pintor.save();
                // After the rotation the x axis points up, so the count starts 2 pixels above the
                // bar top and runs upwards.
                pintor.translate(centro, barra.top() - 2);
                pintor.rotate(-90);
                pintor.drawText(
                    QRectF(0, -m.height() / 2, m.horizontalAdvance(cuenta) + 2, m.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, cuenta);
                pintor.restore();
            }
        }
        // A names' band of 6 pixels or less leaves no room for the 4-pixel gap and any text.
        if (nombres[i] && g.pie > 6) {
            pintor.save();
            pintor.setPen(l.cuenta > 0 ? Qt::black : Qt::gray);
            // The origin is the bottom of the names' band; right-aligned in pie - 4 pixels, the
            // rotated name ends just under the axis and is elided at its far end when too long.
            pintor.translate(centro, g.base + g.pie);
            pintor.rotate(-90);
            const double largo = g.pie - 4;
            pintor.drawText(QRectF(0, -m.height() / 2, largo, m.height()),
                            Qt::AlignRight | Qt::AlignVCenter,
                            m.elidedText(Libro(l), Qt::ElideRight, largo));
            pintor.restore();
        }
    }
    pintor.restore();
}

int BarraEn(const QRectF& area, const std::vector<AciertosLibro>& libros, QPointF punto) {
    if (libros.empty()) return -1;
    // Measured with a default font, the one GraficoAciertos sets on itself, so the geometry
    // matches the painted one.
    const QFontMetricsF m{QFont()};
    const Geometria g = Medir(area, m, libros);
    // Points in the title band, below the names' band, or with no column width hit no bar.
    if (punto.y() < g.titulo.bottom() || punto.y() > g.base + g.pie || g.paso <= 0) return -1;
    // The whole column counts, gaps between bars and the name under them included. Example:
    // izquierda 8 and paso 6 put x = 20 in column floor(12 / 6) = 2, the third book.
    const double i = std::floor((punto.x() - g.izquierda) / g.paso);
    if (i < 0 || i >= double(libros.size())) return -1;
    return int(i);
}

GraficoAciertos::GraficoAciertos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GraficoAciertos"));
    setMinimumSize(200, 160);
    // The widget keeps the default font that BarraEn measures with, not one inherited from its
    // parent.
    setFont(QFont());
}

void GraficoAciertos::Poner(QString titulo, std::vector<AciertosLibro> libros) {
    titulo_ = std::move(titulo);
    libros_ = std::move(libros);
    // Only schedules a repaint; the drawing is made in paintEvent from the stored title and books.
    update();
}

void GraficoAciertos::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.setFont(font());
    DibujarDistribucion(pintor, rect(), titulo_, libros_);
}

void GraficoAciertos::mousePressEvent(QMouseEvent* evento) {
    const int i = BarraEn(rect(), libros_, evento->position());
    // Any mouse button chooses the bar; with no alElegir set the click does nothing.
    if (i >= 0 && alElegir) alElegir(i);
}

bool GraficoAciertos::event(QEvent* evento) {
    // Tooltip events are all handled here: over a bar, its book and count; elsewhere the tooltip
    // is hidden.
    if (evento->type() == QEvent::ToolTip) {
        auto* ayuda = static_cast<QHelpEvent*>(evento);
        const int i = BarraEn(rect(), libros_, ayuda->pos());
        if (i >= 0) {
            const AciertosLibro& l = libros_[size_t(i)];
            QToolTip::showText(
                ayuda->globalPos(),
                Libro(l) + QStringLiteral(": ") + Numero(l.cuenta) +
                    (l.cuenta == 1 ? QStringLiteral(" acierto") : QStringLiteral(" aciertos")),
                this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(evento);
}

PanelDistribucion::PanelDistribucion(QWidget* parent) : QDockWidget(parent) {
    setObjectName(QStringLiteral("PanelDistribucion"));
    setWindowTitle(QStringLiteral("Distribución de los aciertos"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    auto* contenido = new QWidget(this);
    Grafico = new GraficoAciertos(contenido);
    Grafico->setToolTip(QStringLiteral("Pulse una barra para ir al primer acierto de ese libro"));
    CopiarLaImagen = new QPushButton(QStringLiteral("Copiar imagen"), contenido);
    CopiarLaImagen->setObjectName(QStringLiteral("CopiarImagen"));
    GuardarLaImagen = new QPushButton(QStringLiteral("Guardar imagen..."), contenido);
    GuardarLaImagen->setObjectName(QStringLiteral("GuardarImagen"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(CopiarLaImagen);
    botones->addWidget(GuardarLaImagen);
    auto* capas = new QVBoxLayout(contenido);
    capas->setContentsMargins(4, 4, 4, 4);
    capas->addWidget(Grafico, 1);
    capas->addLayout(botones);
    setWidget(contenido);

    Grafico->alElegir = [this](int i) { IrALibro(i); };
    connect(CopiarLaImagen, &QPushButton::clicked, this, [this] { CopiarImagen(); });
    connect(GuardarLaImagen, &QPushButton::clicked, this, [this] { GuardarImagen(); });
}

void PanelDistribucion::MostrarBusqueda() {
    // The chart needs a word search with at least one hit and the three reference tables;
    // otherwise it shows an explanatory title over an empty chart.
    if (M::ModoBusqueda != Busqueda::Palabras || M::NumAciertos < 1 || !M::TablaLibros ||
        !M::TablaCapitulos || !M::TablaParrafos) {
        Grafico->Poner(QStringLiteral("Sin aciertos de una búsqueda por palabras"), {});
        return;
    }
    BuscadorReferencias buscador(*M::TablaLibros, *M::TablaCapitulos, *M::TablaParrafos);
    // The hits are read from index 1, as the array is 1-based, and never past its end.
    const size_t n = std::min(size_t(M::NumAciertos), M::Aciertos.size() - 1);
    std::vector<AciertosLibro> libros =
        ContarPorLibro(buscador.Libros(), std::span<const int32_t>(M::Aciertos).subspan(1, n));
    // Only books with at least one hit count towards the "en N libros" of the title.
    const auto conAciertos = std::count_if(libros.begin(), libros.end(),
                                           [](const AciertosLibro& l) { return l.cuenta; });
    const QString titulo =
        QStringLiteral("%1 %2 en %3 %4")
            .arg(Numero(M::NumAciertos),
                 M::NumAciertos == 1 ? QStringLiteral("acierto") : QStringLiteral("aciertos"),
                 Numero(int32_t(conAciertos)),
                 conAciertos == 1 ? QStringLiteral("libro") : QStringLiteral("libros"));
    Grafico->Poner(titulo, std::move(libros));
}

void PanelDistribucion::IrALibro(int indice) {
    const auto& libros = Grafico->Libros();
    // A book without hits (first hit below 1) or an index out of range gives a beep instead of a
    // jump.
    if (indice < 0 || size_t(indice) >= libros.size() || libros[size_t(indice)].primero < 1) {
        plataforma::dialogos().Pitido();
        return;
    }
    // The mode is set back to the word search so that MostrarAcierto walks its hits even after the
    // chapter browser left it.
    M::ModoBusqueda = Busqueda::Palabras;
    M::MostrarAcierto(libros[size_t(indice)].primero);
}

QImage PanelDistribucion::Imagen(QSize tamano) const {
    // An empty size means the chart's current size, grown to at least its size hint.
    if (tamano.isEmpty()) tamano = Grafico->size().expandedTo(Grafico->sizeHint());
    QImage imagen(tamano, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    pintor.setFont(Grafico->font());
    DibujarDistribucion(pintor, QRectF(QPointF(0, 0), QSizeF(tamano)), Grafico->Titulo(),
                        Grafico->Libros());
    return imagen;
}

void PanelDistribucion::CopiarImagen() { QApplication::clipboard()->setImage(Imagen()); }

bool PanelDistribucion::EscribirImagen(const QString& ruta) const {
    const QSize tamano = Grafico->size().expandedTo(Grafico->sizeHint());
    // The suffix decides the format: "svg" in any case gives vector output, any other suffix is
    // written as PNG data.
    if (QFileInfo(ruta).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        // The SVG is generated in memory, so the file is opened only after painting has succeeded.
        QBuffer bytes;
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(tamano);
        svg.setViewBox(QRect(QPoint(0, 0), tamano));
        svg.setTitle(windowTitle());
        svg.setDescription(Grafico->Titulo());
        QPainter pintor;
        if (!pintor.begin(&svg)) return false;
        pintor.setFont(Grafico->font());
        DibujarDistribucion(pintor, QRectF(QPointF(0, 0), QSizeF(tamano)), Grafico->Titulo(),
                            Grafico->Libros());
        if (!pintor.end()) return false;
        QFile f(ruta);
        // Success needs the file opened, every byte written and the flush to succeed.
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               f.write(bytes.data()) == bytes.data().size() && f.flush();
    }
    return Imagen(tamano).save(ruta, "PNG");
}

bool PanelDistribucion::GuardarImagen() {
    plataforma::DialogoArchivo d;
    d.titulo = QStringLiteral("Guardar la distribución de los aciertos");
    // Filters come as description|pattern pairs separated by bars.
    d.filtro = QStringLiteral(
        "Imagen PNG (*.png)|*.png|Imagen SVG (*.svg)|*.svg|Todos los archivos (*.*)|*.*");
    d.carpeta = M::RutaTextos;
    d.nombre = QStringLiteral("aciertos.png");
    QString ruta = plataforma::dialogos().GuardarArchivo(d);
    // An empty path means the dialog was cancelled: false without a message.
    if (ruta.isEmpty()) return false;
    // A name without a suffix is saved as PNG with ".png" added.
    if (QFileInfo(ruta).suffix().isEmpty()) ruta += QStringLiteral(".png");
    if (!EscribirImagen(ruta)) {
        plataforma::MsgBox(QStringLiteral("No se puede escribir la imagen ") + ruta + u'.',
                           plataforma::Icono::Error);
        return false;
    }
    return true;
}

void PanelDistribucion::closeEvent(QCloseEvent* evento) {
    QDockWidget::closeEvent(evento);
    // Runs after the base class has handled the close, as in the hit list panel.
    if (alCerrar) alCerrar();
}

}  // namespace morva
