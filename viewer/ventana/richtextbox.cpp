#include "viewer/ventana/richtextbox.hpp"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>

#include "lugares/buscar_texto.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "platform/unidades.hpp"
#include "viewer/ventana/comandos.hpp"
#include "viewer/ventana/disposicion_plana.hpp"

namespace morva {
namespace {

constexpr char16_t kRetornoEnVista = 0x200B;  // zero-width space stands for CR

// Keys the main window's menus own even while the view has the focus: the shortcuts of
// the command table.
bool EsAtajoDeMenu(const QKeyEvent* e) {
    const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                        Qt::MetaModifier);
    return Comandos::AtajosDeMenu().contains(QKeyCombination(mods, Qt::Key(e->key())));
}

}  // namespace

QString TextoAVista(const QString& texto) {
    QString vista = texto;
    vista.replace(u'\r', QChar(kRetornoEnVista));
    return vista;
}

QString VistaATexto(QString vista) {
    for (QChar& c : vista) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
        else if (c == QChar(kRetornoEnVista))
            c = u'\r';
    }
    return vista;
}

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    // Latin text needs no shaping (kerning, ligatures); without it laying out a whole
    // text again after a change of font takes about half the time.
    QFont f = font();
    f.setStyleStrategy(QFont::PreferNoShaping);
    setFont(f);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // The texts are single-byte Latin text, always left to right: said once here, the
    // layout does not scan every line's characters for their direction after each key
    // typed, which on a whole Bible halves the time a key takes to show.
    QTextOption opcion = document()->defaultTextOption();
    opcion.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(opcion);
    // The widget's own document, for what is read; kept by the view (not by the widget,
    // which would delete it when the editing document takes its place).
    lectura_ = document();
    lectura_->setParent(this);
    Vigilar(lectura_);
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::AlMoverCursor);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::AlMoverCursor);
}

const QString& RichTextBox::Text() const {
    if (!textoValido_) {
        QTextCursor todo(document());
        todo.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        texto_ = VistaATexto(todo.selectedText());
        textoValido_ = true;
    }
    return texto_;
}

void RichTextBox::Vigilar(QTextDocument* documento) {
    connect(documento, &QTextDocument::contentsChange, this,
            [this, documento](int posicion, int quitados, int anadidos) {
                if (documento == document()) AlCambiarContenido(posicion, quitados, anadidos);
            });
}

QTextDocument* RichTextBox::DocumentoDeEdicion() {
    if (!edicion_) {
        edicion_ = new QTextDocument(this);
        edicion_->setDocumentLayout(new DisposicionPlana(edicion_));
        Vigilar(edicion_);
    }
    return edicion_;
}

void RichTextBox::UsarDocumento(QTextDocument* nuevo) {
    QTextDocument* viejo = document();
    if (nuevo == viejo) return;
    // The font, options and margins the view gave its document go on with it.
    nuevo->setDefaultFont(viejo->defaultFont());
    nuevo->setDefaultTextOption(viejo->defaultTextOption());
    nuevo->rootFrame()->setFrameFormat(viejo->rootFrame()->frameFormat());
    nuevo->documentLayout()->setPaintDevice(viewport());
    escribiendo_ = true;
    ajustandoCursor_ = true;
    setDocument(nuevo);
    ajustandoCursor_ = false;
    escribiendo_ = false;
    textoValido_ = false;
    primeraLinea_.clear();
    // The whole text edited before is not kept once the view reads again.
    if (viejo == edicion_) edicion_->clear();
}

void RichTextBox::SetText(const QString& texto) {
    UsarDocumento(lectura_);
    Escribir(texto);
}

void RichTextBox::Escribir(const QString& texto) {
    escribiendo_ = true;
    // QTextEdit::setPlainText gives the whole new text the format of the caret: the caret
    // goes to 0 with no format of its own first, so that a coloured word under it does
    // not colour everything (and a selection is not reformatted on its way out).
    QTextCursor sinFormato(document());
    sinFormato.setCharFormat(QTextCharFormat());
    setTextCursor(sinFormato);
    // The widget's own setPlainText leaves the layout to be done as the text is shown and
    // puts the caret at 0 itself; the document's, followed by setTextCursor, would lay the
    // whole text out at once (seconds for a whole Bible). It also keeps the load out of
    // the undo history.
    QTextEdit::setPlainText(TextoAVista(texto));
    escribiendo_ = false;
    texto_ = texto;
    textoValido_ = true;
    AplicarSangria();
    AlMoverCursor();
    emit Change();
}

int RichTextBox::SelStart() const { return textCursor().selectionStart(); }

void RichTextBox::SetSelStart(int posicion) {
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(posicion, 0, Longitud()));
    setTextCursor(c);
}

int RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::SetSelLength(int longitud) {
    QTextCursor c = textCursor();
    const int inicio = c.selectionStart();
    c.setPosition(inicio);
    c.setPosition(std::clamp(inicio + std::max(0, longitud), inicio, Longitud()),
                  QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const {
    const QTextCursor c = textCursor();
    return Text().mid(c.selectionStart(), c.selectionEnd() - c.selectionStart());
}

void RichTextBox::SetSelText(const QString& texto) {
    QTextCursor c = textCursor();
    c.insertText(TextoAVista(texto));
    setTextCursor(c);
}

void RichTextBox::SetSelTextEnFuente(const QString& texto, const QString& fuente, double puntos) {
    QTextCharFormat formato;
    if (!fuente.isEmpty()) formato.setFontFamilies(QStringList{fuente});
    if (puntos > 0) formato.setFontPointSize(puntos * escala_);
    QTextCursor c = textCursor();
    c.insertText(TextoAVista(texto), formato);
    setTextCursor(c);
}

void RichTextBox::SetSelRTF(const QString& rtf) {
    QTextCursor c = textCursor();
    if (c.hasSelection()) c.removeSelectedText();
    if (!rtf.isEmpty()) c.insertText(TextoAVista(rtf));
    setTextCursor(c);
}

QTextCharFormat RichTextBox::FormatoEnSeleccion() const {
    QTextCursor c = textCursor();
    if (c.hasSelection()) {
        // The format of the first selected character.
        const int inicio = c.selectionStart();
        c.setPosition(inicio);
        c.setPosition(inicio + 1, QTextCursor::KeepAnchor);
    }
    return c.charFormat();
}

void RichTextBox::CambiarFormato(const QTextCharFormat& formato) {
    soloFormato_ = true;
    mergeCurrentCharFormat(formato);
    soloFormato_ = false;
}

QString RichTextBox::SelFontName() const {
    const QFont f = FormatoEnSeleccion().font().resolve(font());
    return f.families().value(0, f.family());
}

void RichTextBox::SetSelFontName(const QString& nombre) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{nombre});
    CambiarFormato(f);
}

double RichTextBox::SelFontSize() const {
    return FormatoEnSeleccion().font().resolve(font()).pointSizeF() / escala_;
}

void RichTextBox::SetSelFontSize(double puntos) {
    QTextCharFormat f;
    f.setFontPointSize(puntos * escala_);
    CambiarFormato(f);
}

int32_t RichTextBox::SelColor() const {
    const QTextCharFormat f = FormatoEnSeleccion();
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        return NumeroDesdeColor(f.foreground().color());
    return ColorLetraBase();
}

void RichTextBox::SetSelColor(int32_t color) {
    QTextCharFormat f;
    f.setForeground(ColorDesdeNumero(color));
    CambiarFormato(f);
}

bool RichTextBox::SelBold() const { return FormatoEnSeleccion().font().resolve(font()).bold(); }

void RichTextBox::SetSelBold(bool valor) {
    QTextCharFormat f;
    f.setFontWeight(valor ? QFont::Bold : QFont::Normal);
    CambiarFormato(f);
}

bool RichTextBox::SelItalic() const { return FormatoEnSeleccion().font().resolve(font()).italic(); }

void RichTextBox::SetSelItalic(bool valor) {
    QTextCharFormat f;
    f.setFontItalic(valor);
    CambiarFormato(f);
}

bool RichTextBox::SelUnderline() const {
    return FormatoEnSeleccion().font().resolve(font()).underline();
}

void RichTextBox::SetSelUnderline(bool valor) {
    QTextCharFormat f;
    f.setFontUnderline(valor);
    CambiarFormato(f);
}

bool RichTextBox::SelStrikeThru() const {
    return FormatoEnSeleccion().font().resolve(font()).strikeOut();
}

void RichTextBox::SetSelStrikeThru(bool valor) {
    QTextCharFormat f;
    f.setFontStrikeOut(valor);
    CambiarFormato(f);
}

void RichTextBox::SetSelIndent(int twips) {
    sangriaTwips_ = std::max(0, twips);
    AplicarSangria();
}

void RichTextBox::AplicarSangria() {
    QTextFrame* raiz = document()->rootFrame();
    QTextFrameFormat f = raiz->frameFormat();
    f.setLeftMargin(document()->documentMargin() + TwipsAPixelesX(sangriaTwips_));
    soloFormato_ = true;
    raiz->setFrameFormat(f);
    soloFormato_ = false;
}

int32_t RichTextBox::BackColor() const { return NumeroDesdeColor(palette().color(QPalette::Base)); }

void RichTextBox::SetBackColor(int32_t color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, ColorDesdeNumero(color));
    setPalette(p);
}

int32_t RichTextBox::ColorLetraBase() const {
    return NumeroDesdeColor(palette().color(QPalette::Text));
}

void RichTextBox::EstablecerFuenteBase(const QString& nombre, double puntos) {
    QFont f = font();
    f.setFamilies(QStringList{nombre});
    if (puntos > 0) f.setPointSizeF(puntos * escala_);
    soloFormato_ = true;
    setFont(f);  // QTextEdit hands it on to the document as its default font
    soloFormato_ = false;
    primeraLinea_.clear();
}

void RichTextBox::EstablecerFuenteBase(const QFont& fuente) {
    QFont f = fuente;
    f.setStyleStrategy(font().styleStrategy());
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * escala_);
    soloFormato_ = true;
    setFont(f);
    document()->setDefaultFont(f);
    soloFormato_ = false;
    primeraLinea_.clear();
}

void RichTextBox::SetEscala(double escala) {
    if (!(escala > 0) || escala == escala_) return;
    const double factor = escala / escala_;
    escala_ = escala;
    QFont f = font();
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * factor);
    soloFormato_ = true;
    setFont(f);
    document()->setDefaultFont(f);
    soloFormato_ = false;
    primeraLinea_.clear();
    CambiarFormatos([factor](QTextCharFormat& formato) {
        if (!formato.hasProperty(QTextFormat::FontPointSize)) return false;
        formato.setFontPointSize(formato.fontPointSize() * factor);
        return true;
    });
}

void RichTextBox::wheelEvent(QWheelEvent* evento) {
    if (!(evento->modifiers() & Qt::ControlModifier)) {
        QTextEdit::wheelEvent(evento);
        return;
    }
    // One step per notch (120 eighths of a degree), fine-grained wheels gathered.
    evento->accept();
    ruedaAcumulada_ += evento->angleDelta().y();
    const int pasos = ruedaAcumulada_ / 120;
    ruedaAcumulada_ -= pasos * 120;
    if (pasos != 0 && RuedaConControl) RuedaConControl(pasos);
}

void RichTextBox::CambiarFormatos(const std::function<bool(QTextCharFormat&)>& cambiar) {
    // The document keeps each distinct format once, by index: ask about those first.
    QHash<int, QTextCharFormat> nuevos;
    const QList<QTextFormat> formatos = document()->allFormats();
    for (int i = 0; i < formatos.size(); ++i) {
        if (!formatos[i].isCharFormat()) continue;
        QTextCharFormat f = formatos[i].toCharFormat();
        if (cambiar(f)) nuevos.insert(i, f);
    }
    if (!nuevos.isEmpty()) {
        // The runs to change, gathered before any change merges runs under the walk.
        struct Tramo {
            int inicio, longitud, formato;  // longitud -1: the line end of a block
        };
        std::vector<Tramo> tramos;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            if (nuevos.contains(b.charFormatIndex()))
                tramos.push_back({b.position(), -1, b.charFormatIndex()});
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fr = it.fragment();
                if (fr.isValid() && nuevos.contains(fr.charFormatIndex()))
                    tramos.push_back({fr.position(), fr.length(), fr.charFormatIndex()});
            }
        }
        soloFormato_ = true;
        QTextCursor c(document());
        c.beginEditBlock();
        for (const Tramo& t : tramos) {
            c.setPosition(t.inicio);
            if (t.longitud < 0) {
                c.setBlockCharFormat(nuevos.value(t.formato));
                continue;
            }
            c.setPosition(t.inicio + t.longitud, QTextCursor::KeepAnchor);
            c.setCharFormat(nuevos.value(t.formato));
        }
        c.endEditBlock();
        soloFormato_ = false;
    }
    // What is typed next at the caret takes the new format too (with a selection the
    // runs above already hold it).
    QTextCharFormat actual = currentCharFormat();
    if (!textCursor().hasSelection() && cambiar(actual)) setCurrentCharFormat(actual);
}

void RichTextBox::EstablecerColoresBase(int32_t colorLetra, int32_t colorFondo) {
    QPalette p = palette();
    p.setColor(QPalette::Text, ColorDesdeNumero(colorLetra));
    p.setColor(QPalette::Base, ColorDesdeNumero(colorFondo));
    setPalette(p);
}

void RichTextBox::SetRightMargin(int twips) {
    margenDerechoTwips_ = std::max(0, twips);
    if (margenDerechoTwips_ > 0) {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(std::max(1, TwipsAPixelesX(margenDerechoTwips_)));
    } else {
        setLineWrapMode(QTextEdit::WidgetWidth);
    }
    primeraLinea_.clear();
}

void RichTextBox::SetLocked(bool bloqueado) {
    bloqueado_ = bloqueado;
    setReadOnly(bloqueado);
    // A locked view still shows a caret that the keys move: the reader pages with it.
    setTextInteractionFlags(bloqueado ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                      : Qt::TextEditorInteraction);
}

int RichTextBox::Find(const QString& buscado, int inicio, int fin, int opciones) {
    const QString& t = Text();
    const int n = int(buscado.size());
    if (n == 0) return -1;
    const int limite = (fin < 0 || fin > t.size()) ? int(t.size()) : fin;
    const Qt::CaseSensitivity cs =
        (opciones & kCoincidirMayusculas) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int desde = std::max(0, inicio);
    while (desde + n <= limite) {
        const int p = int(t.indexOf(buscado, desde, cs));
        if (p < 0 || p + n > limite) return -1;
        if ((opciones & kPalabraCompleta) && !EsPalabraCompleta(t, p, n)) {
            desde = p + 1;
            continue;
        }
        if (!(opciones & kSinSeleccionar)) {
            QTextCursor c = textCursor();
            c.setPosition(p);
            c.setPosition(p + n, QTextCursor::KeepAnchor);
            setTextCursor(c);
        }
        return p;
    }
    return -1;
}

void RichTextBox::CalcularLineas() {
    const int ancho = int(document()->textWidth());
    if (!primeraLinea_.empty() && ancho == anchoLineas_) return;
    primeraLinea_.clear();
    anchoLineas_ = ancho;
    QAbstractTextDocumentLayout* disposicion = document()->documentLayout();
    int linea = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        disposicion->blockBoundingRect(b);  // lays the block out
        primeraLinea_.push_back(linea);
        linea += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    }
}

int RichTextBox::GetLineFromChar(int posicion) {
    posicion = std::clamp(posicion, 0, Longitud());
    CalcularLineas();
    const QTextBlock b = document()->findBlock(posicion);
    if (!b.isValid() || b.blockNumber() >= int(primeraLinea_.size())) return 0;
    int dentro = 0;
    if (const QTextLayout* l = b.layout(); l && l->lineCount() > 0) {
        const QTextLine linea = l->lineForTextPosition(posicion - b.position());
        dentro = linea.isValid() ? linea.lineNumber() : l->lineCount() - 1;
    }
    return primeraLinea_[size_t(b.blockNumber())] + dentro;
}

bool RichTextBox::LoadFile(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    // A whole text to edit: laid out a block at a time (see DisposicionPlana).
    UsarDocumento(DocumentoDeEdicion());
    Escribir(DesdeCp1252(std::string_view(bytes.constData(), size_t(bytes.size()))));
    return true;
}

void RichTextBox::EnviarTecla(int tecla, Qt::KeyboardModifiers modificadores,
                              const QString& texto) {
    QKeyEvent pulsar(QEvent::KeyPress, tecla, modificadores, texto);
    QCoreApplication::sendEvent(this, &pulsar);
    QKeyEvent soltar(QEvent::KeyRelease, tecla, modificadores, texto);
    QCoreApplication::sendEvent(this, &soltar);
}

void RichTextBox::keyPressEvent(QKeyEvent* evento) {
    if (KeyDown && KeyDown(evento->key(), evento->modifiers())) {
        evento->accept();
        return;
    }
    if (!bloqueado_ && !textCursor().hasSelection() &&
        (evento->key() == Qt::Key_Backspace || evento->key() == Qt::Key_Delete) &&
        evento->modifiers() == Qt::NoModifier) {
        // A line end goes as a whole: CR and LF together.
        QTextCursor c = textCursor();
        const int p = c.position();
        const int desde = evento->key() == Qt::Key_Backspace ? p - 2 : p;
        if (EntreRetornoYSalto(desde + 1)) {
            c.setPosition(desde);
            c.setPosition(desde + 2, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            setTextCursor(c);
            evento->accept();
            return;
        }
    }
    if (!bloqueado_ && !evento->text().isEmpty() && evento->text()[0].unicode() >= 0x20 &&
        evento->text()[0].unicode() != 0x7F) {
        // Typed text is one character per byte of the file: what the code page cannot
        // hold is not put in, and the reader is told why.
        const QString perdidos = plataforma::CaracteresSinCp1252(evento->text());
        if (!perdidos.isEmpty()) {
            emit CaracteresNoAdmitidos(perdidos, false);
            evento->accept();
            return;
        }
    }
    if (!bloqueado_ && (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
        // A line typed by the reader ends like every other line of the text.
        SetSelText(QStringLiteral("\r\n"));
        ensureCursorVisible();
        evento->accept();
        return;
    }
    QTextEdit::keyPressEvent(evento);
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* evento) {
    // Composed characters (dead keys, input methods) follow the rule of typed ones.
    const QString perdidos =
        bloqueado_ ? QString() : plataforma::CaracteresSinCp1252(evento->commitString());
    if (perdidos.isEmpty()) {
        QTextEdit::inputMethodEvent(evento);
        return;
    }
    QString admitido;
    for (const QChar c : evento->commitString())
        if (!perdidos.contains(c)) admitido += c;
    QInputMethodEvent filtrado(evento->preeditString(), evento->attributes());
    filtrado.setCommitString(admitido, evento->replacementStart(), evento->replacementLength());
    QTextEdit::inputMethodEvent(&filtrado);
    emit CaracteresNoAdmitidos(perdidos, false);
}

bool RichTextBox::event(QEvent* evento) {
    if (evento->type() == QEvent::ShortcutOverride &&
        EsAtajoDeMenu(static_cast<QKeyEvent*>(evento))) {
        evento->ignore();  // the menu's shortcut runs, not the view's own
        return true;
    }
    return QTextEdit::event(evento);
}

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    QString t = SelText();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    auto* datos = new QMimeData;
    datos->setText(t);
    return datos;
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* origen) const {
    return !bloqueado_ && origen->hasText();
}

void RichTextBox::insertFromMimeData(const QMimeData* origen) {
    if (bloqueado_ || !origen->hasText()) return;
    QString t = origen->text();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(u'\n', QStringLiteral("\r\n"));
    // Only what the text's code page can hold goes in; the rest becomes '?', and the
    // reader is told.
    SetSelText(DesdeCp1252(plataforma::ACp1252(t)));
    ensureCursorVisible();
    if (const QString perdidos = plataforma::CaracteresSinCp1252(t); !perdidos.isEmpty())
        emit CaracteresNoAdmitidos(perdidos, true);
}

void RichTextBox::resizeEvent(QResizeEvent* evento) {
    QTextEdit::resizeEvent(evento);
    primeraLinea_.clear();
    ColocarBarraLectura();
}

void RichTextBox::MostrarBarraLectura(bool mostrar) {
    if (!barraLectura_) {
        if (!mostrar) return;
        barraLectura_ = new QScrollBar(Qt::Vertical, this);
        barraLectura_->setObjectName(QStringLiteral("BarraLectura"));
    }
    if (mostrar == barraLectura_->isVisibleTo(this)) return;
    setVerticalScrollBarPolicy(mostrar ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setViewportMargins(0, 0, mostrar ? barraLectura_->sizeHint().width() : 0, 0);
    barraLectura_->setVisible(mostrar);
    ColocarBarraLectura();
}

void RichTextBox::ColocarBarraLectura() {
    if (!barraLectura_ || !barraLectura_->isVisibleTo(this)) return;
    const QRect interior = contentsRect();
    const int ancho = barraLectura_->sizeHint().width();
    barraLectura_->setGeometry(interior.right() + 1 - ancho, interior.top(), ancho,
                               interior.height());
}

void RichTextBox::AlCambiarContenido(int, int, int) {
    primeraLinea_.clear();
    if (soloFormato_) return;
    textoValido_ = false;
    if (!escribiendo_) emit Change();
}

bool RichTextBox::EntreRetornoYSalto(int pos) const {
    const QTextDocument* d = document();
    if (pos <= 0 || pos >= d->characterCount() - 1) return false;
    return d->characterAt(pos - 1) == QChar(kRetornoEnVista) &&
           d->characterAt(pos) == QChar::ParagraphSeparator;
}

void RichTextBox::AlMoverCursor() {
    if (ajustandoCursor_) return;
    {
        QTextCursor c = textCursor();
        const int pos = c.position();
        const int ancla = c.anchor();
        int nuevaPos = pos;
        // Moving right steps over the pair; any other way in lands before the CR.
        if (EntreRetornoYSalto(pos)) nuevaPos = posicionAnterior_ == pos - 1 ? pos + 1 : pos - 1;
        int nuevaAncla = ancla == pos ? nuevaPos : ancla;
        if (ancla != pos && EntreRetornoYSalto(ancla))
            nuevaAncla = nuevaPos > ancla ? ancla - 1 : ancla + 1;
        if (nuevaPos != pos || nuevaAncla != ancla) {
            ajustandoCursor_ = true;
            c.setPosition(nuevaAncla);
            c.setPosition(nuevaPos, QTextCursor::KeepAnchor);
            setTextCursor(c);
            ajustandoCursor_ = false;
        }
        posicionAnterior_ = nuevaPos;
    }
    const QTextCursor c = textCursor();
    const int inicio = c.selectionStart();
    const int longitud = c.selectionEnd() - inicio;
    if (inicio == ultimoInicio_ && longitud == ultimaLongitud_) return;
    ultimoInicio_ = inicio;
    ultimaLongitud_ = longitud;
    emit SelChange();
}

QString AvisoCaracteresNoAdmitidos(const QString& caracteres, bool pegados) {
    const bool varios = caracteres.toUcs4().size() > 1;
    const QString que = varios ? QStringLiteral("Los caracteres ") : QStringLiteral("El carácter ");
    const QString no = varios ? QStringLiteral(" no existen") : QStringLiteral(" no existe");
    return que + caracteres + no +
           QStringLiteral(" en la codificación del texto (Windows-1252): ") +
           (pegados ? QStringLiteral("se han pegado como \"?\".")
                    : QStringLiteral("no se ha escrito."));
}

}  // namespace morva
