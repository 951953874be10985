/*
 * Sets up the Qt application and converts from QString to Windows-1252. CargarTraducciones and
 * MostrarFocoSiempre act on the QApplication at start-up. EstiloFocoVisible wraps the current
 * style, marks every focused control's options as keyboard-focused, and paints its own focus
 * frame. CarpetaTemporalPropia keeps one private temporary folder in statics, and ACp1252 and
 * CaracteresSinCp1252 encode through CodificarCaracter.
 */
#include "platform/aplicacion.hpp"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTranslator>
#include <memory>

#include "base/cp1252.hpp"

namespace morva::plataforma {

void CargarTraducciones(QApplication& app) {
    const QString ruta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* nombre : {"qtbase_es", "qt_es"}) {
        // A translator that loads is parented to app and lives as long as it does; one that fails
        // is deleted at once. Both catalogues are tried, so either may be absent.
        auto* t = new QTranslator(&app);
        if (t->load(QString::fromLatin1(nombre), ruta))
            app.installTranslator(t);
        else
            delete t;
    }
}

namespace {

class EstiloFocoVisible : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcion, QPainter* pintor,
                       const QWidget* control) const override {
        if (elemento == PE_FrameFocusRect) {
            Marco(opcion->rect, opcion->palette, pintor);
            return;
        }
        QProxyStyle::drawPrimitive(elemento, ComoDelTeclado(opcion), pintor, control);
    }
    void drawControl(ControlElement elemento, const QStyleOption* opcion, QPainter* pintor,
                     const QWidget* control) const override {
        QProxyStyle::drawControl(elemento, ComoDelTeclado(opcion), pintor, control);
        // Some styles mark a focused button only by a tint of its border.
        if (elemento == CE_PushButton && (opcion->state & State_HasFocus))
            Marco(subElementRect(SE_PushButtonFocusRect, opcion, control), opcion->palette, pintor);
    }
    void drawComplexControl(ComplexControl elemento, const QStyleOptionComplex* opcion,
                            QPainter* pintor, const QWidget* control) const override {
        QProxyStyle::drawComplexControl(
            elemento, static_cast<const QStyleOptionComplex*>(ComoDelTeclado(opcion)), pintor,
            control);
    }

  private:
    // The styles show the focus only when the keyboard moved it: a focused control is
    // drawn as if it had. (The options are the caller's own objects, made for this call.)
    static const QStyleOption* ComoDelTeclado(const QStyleOption* opcion) {
        if (opcion && (opcion->state & State_HasFocus))
            const_cast<QStyleOption*>(opcion)->state |= State_KeyboardFocusChange;
        return opcion;
    }
    // A frame two pixels wide in the highlight colour.
    static void Marco(const QRect& r, const QPalette& paleta, QPainter* pintor) {
        pintor->save();
        pintor->setRenderHint(QPainter::Antialiasing, false);
        pintor->setPen(QPen(paleta.color(QPalette::Active, QPalette::Highlight), 2));
        pintor->setBrush(Qt::NoBrush);
        // The 2-pixel pen straddles the path, so moving each edge in by 1 keeps the whole stroke
        // inside r.
        pintor->drawRect(QRectF(r).adjusted(1, 1, -1, -1));
        pintor->restore();
    }
};

}  // namespace

// QApplication takes ownership of the style.
void MostrarFocoSiempre(QApplication& app) { app.setStyle(new EstiloFocoVisible); }

QString RutaPrograma() { return QCoreApplication::applicationDirPath() + '/'; }

QString CarpetaTemporalPropia(const QString& temporal) {
    // mkdtemp: a new folder with mode 0700, never one that was there already.
    QString base = temporal;
    while (base.size() > 1 && base.endsWith(u'/')) base.chop(1);
    // The statics keep the folder until the program ends, when QTemporaryDir removes it. A call
    // with another base replaces the object, which removes the old folder.
    static std::unique_ptr<QTemporaryDir> carpeta;
    static QString dentroDe;
    if (!carpeta || !carpeta->isValid() || dentroDe != base) {
        carpeta = std::make_unique<QTemporaryDir>(base + QStringLiteral("/Morvalet-XXXXXX"));
        dentroDe = base;
    }
    return carpeta->isValid() ? carpeta->path() + u'/' : QString();
}

std::string ACp1252(const QString& texto) {
    std::string s;
    s.reserve(size_t(texto.size()));
    for (QChar c : texto) {
        unsigned char b;
        // One byte per UTF-16 unit, so the result always has texto.size() bytes.
        s.push_back(CodificarCaracter(c.unicode(), b) ? char(b) : '?');
    }
    return s;
}

QString CaracteresSinCp1252(const QString& texto) {
    QString vistos;
    unsigned char b = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char32_t c = texto[i].unicode();
        QString caracter(texto[i]);
        // A surrogate pair is tested as one code point, and both units are kept in caracter, so
        // vistos lists it once; i then skips the low half.
        if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(texto[i], texto[i + 1]);
            caracter += texto[++i];
        }
        if (!CodificarCaracter(c, b) && !vistos.contains(caracter)) vistos += caracter;
    }
    return vistos;
}

// Override cursors form a stack: each object pushes one and pops it, so nested objects unwind in
// order.
CursorOcupado::CursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
CursorOcupado::~CursorOcupado() { QApplication::restoreOverrideCursor(); }

}  // namespace morva::plataforma
