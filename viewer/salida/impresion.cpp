#include "viewer/salida/impresion.hpp"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::salida {
namespace {

constexpr double kAumentoFuente = 1.1;
constexpr double kMmPorPulgada = 25.4;
constexpr double kMargenInferiorMm = 10;  // a new page once past the printable height less this
// How often a long print reports progress (and may be cancelled), in printed lines.
constexpr int kLineasEntreAvisos = 200;
constexpr double kAnchoMinimoMm = 10;  // narrower than this, a line is not broken for the paper

QByteArray Bytes(const QString& texto) {
    const std::string b = plataforma::ACp1252(texto);
    return QByteArray(b.data(), qsizetype(b.size()));
}

bool EsImprimible(QChar c) { return c.unicode() >= 21 || c == u'\t'; }

// ---- Sources of lines ----

class DeVista : public FuenteLineas {
  public:
    DeVista(QString texto, int inicio, int longitud, std::function<int(int)> lineaDe)
        : texto_(std::move(texto)),
          pos_(std::clamp(inicio, 0, int(texto_.size()))),
          fin_(std::clamp(inicio + std::max(0, longitud), pos_, int(texto_.size()))),
          inicio_(pos_),
          lineaDe_(std::move(lineaDe)) {}

    bool Siguiente(int64_t& numero, QString& contenido) override {
        if (pos_ >= fin_) return false;
        const int linea = lineaDe_(pos_);
        int hasta = pos_ + 1;
        while (hasta < fin_ && lineaDe_(hasta) == linea) ++hasta;
        numero = linea;
        contenido = texto_.mid(pos_, hasta - pos_);
        pos_ = hasta;
        return true;
    }
    int64_t Hecho() const override { return pos_ - inicio_; }
    int64_t Total() const override { return fin_ - inicio_; }

  private:
    QString texto_;
    int pos_, fin_, inicio_;
    std::function<int(int)> lineaDe_;
};

// Lays out one line of the text at a time and hands out its displayed lines.
class Maquetadas : public FuenteLineas {
  public:
    explicit Maquetadas(const FormaVista& forma) : maquetador_(forma) {}

    bool Siguiente(int64_t& numero, QString& contenido) override {
        while (cola_.empty()) {
            QString linea;
            if (!LeerLinea(linea)) return false;
            // The line feed is not part of the laid-out line (it ends the view's block);
            // it rides along with the last displayed line.
            const bool conSalto = linea.endsWith(u'\n');
            const QString bloque = conSalto ? linea.first(linea.size() - 1) : linea;
            int desde = 0;
            for (const int n : maquetador_.Cortar(bloque)) {
                cola_.push_back(linea.mid(desde, n));
                desde += n;
            }
            if (desde < linea.size()) cola_.back() += linea.mid(desde);
        }
        numero = siguiente_++;
        contenido = std::move(cola_.front());
        cola_.pop_front();
        return true;
    }

  protected:
    // The next line of the text with its line feed; false at the end.
    virtual bool LeerLinea(QString& linea) = 0;

  private:
    Maquetador maquetador_;
    std::deque<QString> cola_;
    int64_t siguiente_ = 0;
};

class DeTexto : public Maquetadas {
  public:
    DeTexto(QString texto, const FormaVista& forma) : Maquetadas(forma), texto_(std::move(texto)) {}
    int64_t Hecho() const override { return pos_; }
    int64_t Total() const override { return texto_.size(); }

  protected:
    // A text that ends with a line feed has one more, empty, line after it, as the view
    // has; it holds nothing to print.
    bool LeerLinea(QString& linea) override {
        if (fin_) return false;
        const qsizetype salto = texto_.indexOf(u'\n', pos_);
        if (salto < 0) {
            linea = texto_.mid(pos_);
            pos_ = texto_.size();
            fin_ = true;
        } else {
            linea = texto_.mid(pos_, salto + 1 - pos_);
            pos_ = salto + 1;
        }
        return true;
    }

  private:
    QString texto_;
    qsizetype pos_ = 0;
    bool fin_ = false;
};

class DeArchivo : public Maquetadas {
  public:
    DeArchivo(std::unique_ptr<QFile> archivo, const FormaVista& forma)
        : Maquetadas(forma), archivo_(std::move(archivo)), total_(archivo_->size()) {}
    int64_t Hecho() const override { return leidos_; }
    int64_t Total() const override { return total_; }
    QString Error() const override { return error_; }

  protected:
    bool LeerLinea(QString& linea) override {
        if (fin_) return false;
        const QByteArray bytes = archivo_->readLine();
        if (archivo_->error() != QFileDevice::NoError) {
            error_ = QStringLiteral("No se puede leer el archivo %1: %2")
                         .arg(archivo_->fileName(), archivo_->errorString());
            fin_ = true;
            return false;
        }
        if (bytes.isEmpty()) {
            // The empty line after a final line feed (or of an empty file); nothing after it.
            fin_ = true;
            if (leidos_ > 0 && !ultimoSalto_) return false;
            linea.clear();
            return true;
        }
        leidos_ += bytes.size();
        ultimoSalto_ = bytes.endsWith('\n');
        linea = DesdeCp1252(std::string_view(bytes.constData(), size_t(bytes.size())));
        return true;
    }

  private:
    std::unique_ptr<QFile> archivo_;
    int64_t total_;
    int64_t leidos_ = 0;
    bool ultimoSalto_ = false;
    bool fin_ = false;
    QString error_;
};

class Encadenadas : public FuenteLineas {
  public:
    Encadenadas(std::unique_ptr<FuenteLineas> a, std::unique_ptr<FuenteLineas> b)
        : a_(std::move(a)), b_(std::move(b)) {}

    bool Siguiente(int64_t& numero, QString& contenido) override {
        if (!enSegunda_) {
            if (a_->Siguiente(numero, contenido)) {
                ultima_ = numero;
                return true;
            }
            enSegunda_ = true;
        }
        if (!b_->Siguiente(numero, contenido)) return false;
        numero += ultima_;
        return true;
    }
    int64_t Hecho() const override { return a_->Hecho() + b_->Hecho(); }
    int64_t Total() const override { return a_->Total() + b_->Total(); }
    QString Error() const override { return a_->Error().isEmpty() ? b_->Error() : a_->Error(); }

  private:
    std::unique_ptr<FuenteLineas> a_, b_;
    bool enSegunda_ = false;
    int64_t ultima_ = 0;
};

}  // namespace

// ---- The print file ----

QString RutaArchivoImpresion(const QString& rutaTemporal) {
    // No folder of the program's own: no place for the file (never the working folder).
    return rutaTemporal.isEmpty() ? QString() : rutaTemporal + kArchivoImpresion;
}

QString ColaSeleccion(const std::optional<QString>& cita) {
    const QString& fin = MVModulo::FinLinea;
    QString cola = fin;
    if (cita) cola += u' ' + fin + *cita + fin;
    return cola;
}

QByteArray ContenidoSeleccion(const QString& seleccion, const std::optional<QString>& cita) {
    return Bytes(seleccion + ColaSeleccion(cita));
}

QByteArray ContenidoTextoEntero(const QString& textoVista) {
    return Bytes(textoVista + MVModulo::FinLinea);
}

bool BorrarArchivoImpresion(const QString& rutaTemporal) {
    const QString ruta = RutaArchivoImpresion(rutaTemporal);
    return ruta.isEmpty() || !QFile::exists(ruta) || QFile::remove(ruta);
}

// ---- Margins ----

double Desplazamiento(int margen, double bordeImpresora) {
    return std::max(0.0, margen - bordeImpresora);
}

// ---- Layout ----

FormaVista FormaDeDocumento(const QTextDocument& documento) {
    const QTextFrameFormat marco = documento.rootFrame()->frameFormat();
    const qreal bordes = 2 * (marco.border() + marco.padding());
    return {documento.defaultFont(),
            documento.textWidth() - marco.leftMargin() - marco.rightMargin() - bordes,
            documento.defaultTextOption()};
}

Maquetador::Maquetador(FormaVista forma) : forma_(std::move(forma)) {}

std::vector<int> Maquetador::Cortar(const QString& linea) const {
    // The view never hands a carriage return to its document (TextoAVista): the same
    // character is laid out here.
    // A document without a text width does not wrap: one displayed line per line.
    if (forma_.anchoLinea <= 0) return {int(linea.size())};
    QTextLayout disposicion(TextoAVista(linea), forma_.fuente);
    disposicion.setTextOption(forma_.opcion);
    disposicion.setCacheEnabled(false);
    std::vector<int> longitudes;
    disposicion.beginLayout();
    for (QTextLine l = disposicion.createLine(); l.isValid(); l = disposicion.createLine()) {
        l.setLineWidth(forma_.anchoLinea);
        longitudes.push_back(l.textLength());
    }
    disposicion.endLayout();
    if (longitudes.empty()) longitudes.push_back(0);
    return longitudes;
}

// ---- Sources ----

std::unique_ptr<FuenteLineas> LineasDeVista(QString texto, int inicio, int longitud,
                                            std::function<int(int)> lineaDe) {
    return std::make_unique<DeVista>(std::move(texto), inicio, longitud, std::move(lineaDe));
}

std::unique_ptr<FuenteLineas> LineasDeTexto(QString texto, const FormaVista& forma) {
    return std::make_unique<DeTexto>(std::move(texto), forma);
}

std::unique_ptr<FuenteLineas> LineasDeArchivo(const QString& ruta, const FormaVista& forma) {
    auto archivo = std::make_unique<QFile>(ruta);
    if (!archivo->open(QIODevice::ReadOnly)) return nullptr;
    return std::make_unique<DeArchivo>(std::move(archivo), forma);
}

std::unique_ptr<FuenteLineas> Encadenar(std::unique_ptr<FuenteLineas> primera,
                                        std::unique_ptr<FuenteLineas> segunda) {
    return std::make_unique<Encadenadas>(std::move(primera), std::move(segunda));
}

std::unique_ptr<FuenteLineas> LineasDeSeleccion(const QString& textoVista, int inicio, int longitud,
                                                std::function<int(int)> lineaDe,
                                                const std::optional<QString>& cita,
                                                const FormaVista& forma) {
    return Encadenar(LineasDeVista(textoVista, inicio, longitud, std::move(lineaDe)),
                     LineasDeTexto(ColaSeleccion(cita), forma));
}

std::unique_ptr<FuenteLineas> LineasDeArchivoDeVista(const QString& ruta, int inicio, int longitud,
                                                     std::function<int(int)> lineaDe,
                                                     const FormaVista& forma) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return nullptr;
    const QString contenido =
        DesdeCp1252(std::string_view(bytes.constData(), size_t(bytes.size())));
    const int enVista = std::clamp(longitud, 0, int(contenido.size()));
    auto desplazada = [inicio, lineaDe = std::move(lineaDe)](int p) { return lineaDe(inicio + p); };
    return Encadenar(LineasDeVista(contenido, 0, enVista, std::move(desplazada)),
                     LineasDeTexto(contenido.mid(enVista), forma));
}

QString Imprimibles(const QString& contenido) {
    QString r;
    r.reserve(contenido.size());
    for (const QChar c : contenido)
        if (EsImprimible(c)) r += c;
    return r;
}

// ---- The pages ----

namespace {

class Paginas {
  public:
    Paginas(QPrinter& impresora, QPainter& pintor, const OpcionesImpresion& op)
        : impresora_(impresora), pintor_(pintor) {
        QFont fuente(op.fuente);
        fuente.setPointSizeF(op.puntos * kAumentoFuente);
        pintor_.setFont(fuente);
        metricas_.emplace(pintor_.font(), &impresora_);
        const QFontMetricsF& m = *metricas_;
        ppmX_ = impresora_.logicalDpiX() / kMmPorPulgada;
        ppmY_ = impresora_.logicalDpiY() / kMmPorPulgada;
        altoLinea_ = m.lineSpacing() / ppmY_;
        alto_ = impresora_.height() / ppmY_;
        // The painter's origin is the corner of the printable area; the margins are
        // counted from the paper's edge.
        const QRectF area = impresora_.pageLayout().paintRect(QPageLayout::Millimeter);
        arriba_ = Desplazamiento(op.margenSuperior, area.top());
        izquierda_ = Desplazamiento(op.margenIzquierdo, area.left());
        opcion_.setWrapMode(QTextOption::NoWrap);
        opcion_.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        opcion_.setTabStopDistance(op.tabuladorMm > 0 ? op.tabuladorMm * ppmX_
                                                      : 8 * m.horizontalAdvance(u' '));
        opcionCorte_ = opcion_;
        opcionCorte_.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const double ancho = impresora_.width() - izquierda_ * ppmX_;
        anchoPapel_ = ancho > kAnchoMinimoMm * ppmX_ ? ancho : 0;
        y_ = arriba_;
    }

    // One line end, and a new page when the position is past the bottom. False when the
    // printer refuses the new page.
    bool SaltoDeLinea() {
        ++lineas_;
        y_ += altoLinea_;
        if (y_ > alto_ - kMargenInferiorMm) {
            if (!impresora_.newPage()) return false;
            ++paginas_;
            y_ = arriba_;
        }
        return true;
    }

    // Writes one displayed line. A line wider than the paper, from the left offset to the
    // printable area's right edge, goes on over the next printed lines, broken at blanks
    // (inside a word only when the word alone is wider), so nothing is cut off at the edge.
    // False when one of those lines needs a page the printer refuses.
    bool Escribir(const QString& renglon) {
        if (renglon.isEmpty()) return true;
        std::vector<std::pair<int, int>> trozos;  // start and length of each printed line
        if (anchoPapel_ > 0 && metricas_->horizontalAdvance(renglon, opcion_) > anchoPapel_) {
            QTextLayout disposicion(renglon, pintor_.font(), &impresora_);
            disposicion.setTextOption(opcionCorte_);
            disposicion.setCacheEnabled(false);
            disposicion.beginLayout();
            for (QTextLine l = disposicion.createLine(); l.isValid();
                 l = disposicion.createLine()) {
                l.setLineWidth(anchoPapel_);
                trozos.emplace_back(l.textStart(), l.textLength());
            }
            disposicion.endLayout();
        }
        if (trozos.empty()) trozos.emplace_back(0, int(renglon.size()));
        for (size_t i = 0; i < trozos.size(); ++i) {
            if (i > 0 && !SaltoDeLinea()) return false;
            const QPointF origen(izquierda_ * ppmX_, y_ * ppmY_);
            pintor_.drawText(QRectF(origen, QSizeF(1e6, altoLinea_ * ppmY_ * 2)),
                             renglon.mid(trozos[i].first, trozos[i].second), opcion_);
        }
        return true;
    }

    // True when the line fits between the left offset and the paper's right edge.
    bool Cabe(const QString& renglon) const {
        return anchoPapel_ <= 0 || metricas_->horizontalAdvance(renglon, opcion_) <= anchoPapel_;
    }

    int NumPaginas() const { return paginas_; }
    int64_t Lineas() const { return lineas_; }

  private:
    QPrinter& impresora_;
    QPainter& pintor_;
    std::optional<QFontMetricsF> metricas_;  // of the printer's font, on the printer
    QTextOption opcion_;
    QTextOption opcionCorte_;     // opcion_, wrapping where a line is wider than the paper
    double anchoPapel_ = 0;       // from the left offset to the right edge; 0: no wrapping
    double ppmX_ = 1, ppmY_ = 1;  // device units per millimetre
    double altoLinea_ = 5, alto_ = 0, arriba_ = 0, izquierda_ = 0, y_ = 0;
    int paginas_ = 1;
    int64_t lineas_ = 1;
};

// The displayed lines of one paragraph of the text (up to a line end of the text), printed
// as the screen breaks them while each fits the paper; when one does not, the whole
// paragraph is laid out again at the paper's width, broken at blanks, so that no printed
// line ends with a word or two cut from the screen line above.
class Parrafo {
  public:
    explicit Parrafo(Paginas& paginas) : paginas_(paginas) {}

    // The next displayed line of the paragraph (the printer's characters only).
    void Agregar(const QString& renglon) { renglones_.push_back(renglon); }

    // Prints the lines gathered, with one line end between two of them; false when the
    // printer refuses a page.
    bool Escribir() {
        if (renglones_.empty()) return true;
        bool caben = true;
        for (const QString& r : renglones_) caben = caben && paginas_.Cabe(r);
        bool hecho = true;
        if (caben) {
            for (size_t i = 0; i < renglones_.size() && hecho; ++i) {
                if (i > 0) hecho = paginas_.SaltoDeLinea();
                if (hecho) hecho = paginas_.Escribir(renglones_[i]);
            }
        } else {
            // The screen broke these lines after a blank or inside a word too long for its
            // width: put together they are the paragraph's text as it stands.
            QString entero;
            for (const QString& r : renglones_) entero += r;
            hecho = paginas_.Escribir(entero);
        }
        renglones_.clear();
        return hecho;
    }

  private:
    Paginas& paginas_;
    std::vector<QString> renglones_;
};

QString MensajeNoComienza(const QPrinter& impresora) {
    if (impresora.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("No se puede escribir el archivo PDF %1.")
            .arg(impresora.outputFileName());
    return QStringLiteral(
               "No se puede imprimir en la impresora «%1». Compruebe que está encendida y "
               "conectada, o elija otra en «Configuración de la impresora».")
        .arg(impresora.printerName());
}

QString MensajeFalloDurante(const QPrinter& impresora) {
    if (impresora.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("Error al escribir el archivo PDF %1: el documento no está completo.")
            .arg(impresora.outputFileName());
    return QStringLiteral("Error de la impresora «%1»: la impresión no se ha completado.")
        .arg(impresora.printerName());
}

}  // namespace

ResultadoImpresion Imprimir(QPrinter& impresora, FuenteLineas& lineas,
                            const OpcionesImpresion& opciones, const Progreso& progreso) {
    ResultadoImpresion r;
    QPainter pintor;
    if (!pintor.begin(&impresora)) {
        r.estado = EstadoImpresion::Fallida;
        r.error = MensajeNoComienza(impresora);
        return r;
    }
    Paginas paginas(impresora, pintor, opciones);

    int64_t numero = 0;
    QString contenido, renglon;
    Parrafo parrafo(paginas);
    bool primera = true, cancelada = false, fallida = false;
    bool finDeParrafo = false;  // the displayed line being gathered ends its paragraph
    int64_t actual = 0;
    int desdeAviso = 0;
    while (lineas.Siguiente(numero, contenido)) {
        if (primera) {
            actual = numero;  // the displayed line where printing starts
            primera = false;
        }
        const QString imprimibles = Imprimibles(contenido);
        const bool salto = contenido.contains(u'\n');
        if (imprimibles.isEmpty()) {
            if (salto && numero == actual) finDeParrafo = true;
            continue;
        }
        if (numero > actual) {
            parrafo.Agregar(renglon);
            renglon.clear();
            // A paragraph ends at a line end of the text, and where screen lines were passed
            // over (an empty line between). Inside a paragraph its lines are only gathered:
            // the line ends between them are printed with them.
            if (finDeParrafo || numero > actual + 1) {
                fallida = !parrafo.Escribir();
                for (int64_t k = actual; k < numero && !fallida; ++k)
                    fallida = !paginas.SaltoDeLinea();
            }
            finDeParrafo = false;
            if (fallida) break;
            actual = numero;
            if (++desdeAviso >= kLineasEntreAvisos) {
                desdeAviso = 0;
                if (progreso && !progreso(lineas.Hecho(), lineas.Total())) {
                    cancelada = true;
                    break;
                }
            }
        }
        renglon += imprimibles;
        if (salto) finDeParrafo = true;
    }
    if (!cancelada && !fallida) {
        parrafo.Agregar(renglon);
        fallida = !parrafo.Escribir();
    }
    const QString errorLectura = lineas.Error();
    if (cancelada) impresora.abort();
    const bool terminada = pintor.end();
    r.paginas = paginas.NumPaginas();
    r.lineas = primera ? 0 : paginas.Lineas();
    if (!errorLectura.isEmpty()) {
        r.estado = EstadoImpresion::Fallida;
        r.error = errorLectura;
    } else if (fallida ||
               (!cancelada && (!terminada || impresora.printerState() == QPrinter::Error))) {
        r.estado = EstadoImpresion::Fallida;
        r.error = MensajeFalloDurante(impresora);
    } else if (cancelada) {
        r.estado = EstadoImpresion::Cancelada;
    } else if (progreso) {
        progreso(lineas.Total(), lineas.Total());
    }
    return r;
}

}  // namespace morva::salida
