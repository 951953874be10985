// The rich-text view: character i of the view is byte i of the text it was given,
// CR and LF one character each, whatever QTextDocument does with line breaks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>

#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "viewer/ventana/disposicion_plana.hpp"
#include "viewer/ventana/richtextbox.hpp"

using morva::RichTextBox;

namespace {

QString Bytes(std::string_view cp1252) { return morva::DesdeCp1252(cp1252); }

// Three lines, an accented word, a non-breaking space (0xA0), a lone CR and a lone LF.
const QString kTexto = Bytes(
    "  Primera l\xEDnea\r\n"
    "segunda\xA0l\xEDnea con \xC1rbol\r\n"
    "\r\n"
    "tercera\rcuarta\nquinta y \xFAltima");

TEST(View, TextAndPositionsMatchTheBytes) {
    RichTextBox v;
    v.SetText(kTexto);
    EXPECT_EQ(v.Text(), kTexto);
    EXPECT_EQ(v.document()->characterCount() - 1, kTexto.size());
    EXPECT_EQ(v.SelStart(), 0);

    // Every word selected by its byte position reads back as those bytes.
    for (const QString& palabra : {QString("segunda"), Bytes("\xC1rbol"), QString("cuarta"),
                                   QString("quinta"), Bytes("\xFAltima")}) {
        const int i = int(kTexto.indexOf(palabra));
        v.SetSelStart(i);
        v.SetSelLength(int(palabra.size()));
        EXPECT_EQ(v.SelStart(), i);
        EXPECT_EQ(v.SelText(), palabra) << palabra.toStdString();
    }
    // A selection across line ends carries both CR and LF.
    v.SetSelStart(int(kTexto.indexOf(Bytes("l\xEDnea\r\n"))));
    v.SetSelLength(9);
    EXPECT_EQ(v.SelText(), Bytes("l\xEDnea\r\nse"));
}

TEST(View, TheCursorMovedWithKeysLandsOnTheByteOfEachLine) {
    RichTextBox v;
    v.SetLocked(true);
    v.SetText(kTexto);
    v.EnviarTecla(Qt::Key_Down);  // start of line 2: just past the first CR LF
    EXPECT_EQ(v.SelStart(), int(kTexto.indexOf("segunda")));
    v.EnviarTecla(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(v.SelStart(), kTexto.size());
    v.EnviarTecla(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(v.SelStart(), 0);
    EXPECT_EQ(v.SelText(), kTexto);
}

TEST(View, WritingIntoTheSelectionKeepsTheRestAndThePositions) {
    RichTextBox v;
    v.SetText(QStringLiteral("uno\r\ndos\r\ntres"));
    v.SetSelStart(5);
    v.SetSelLength(3);
    v.SetSelText(QStringLiteral("DOS\r\nY MEDIO"));
    EXPECT_EQ(v.Text(), QStringLiteral("uno\r\nDOS\r\nY MEDIO\r\ntres"));
    EXPECT_EQ(v.SelStart(), 5 + 12);
    v.SetSelStart(0);
    v.SetSelLength(3);
    v.SetSelRTF(QString());
    EXPECT_EQ(v.Text(), QStringLiteral("\r\nDOS\r\nY MEDIO\r\ntres"));
}

TEST(View, EnterTypedInAnEditableViewIsCrLf) {
    RichTextBox v;
    v.SetLocked(false);
    v.SetText(QStringLiteral("ab"));
    v.SetSelStart(1);
    v.EnviarTecla(Qt::Key_Return);
    v.EnviarTecla(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(v.Text(), QStringLiteral("a\r\n\r\nb"));
    EXPECT_EQ(v.SelStart(), 5);
}

TEST(View, PastingNormalizesTheLineEnds) {
    RichTextBox v;
    v.SetLocked(false);
    v.SetText(QStringLiteral("[]"));
    v.SetSelStart(1);
    QApplication::clipboard()->setText(QStringLiteral("a\nb\r\nc\rd\u0151"));
    v.paste();
    EXPECT_EQ(v.Text(), QStringLiteral("[a\r\nb\r\nc\r\nd?]"));

    v.SetLocked(true);
    v.paste();  // a locked view takes nothing
    EXPECT_EQ(v.Text(), QStringLiteral("[a\r\nb\r\nc\r\nd?]"));
}

struct CasoBuscar {
    const char* texto;
    const char* buscado;
    int inicio, fin, opciones;
    int esperado;
};

class ViewFind : public ::testing::TestWithParam<CasoBuscar> {};

TEST_P(ViewFind, ReturnsTheBytePosition) {
    const CasoBuscar& c = GetParam();
    RichTextBox v;
    v.SetText(Bytes(c.texto));
    const QString buscado = Bytes(c.buscado);
    EXPECT_EQ(v.Find(buscado, c.inicio, c.fin, c.opciones), c.esperado);
    if (c.esperado >= 0 && !(c.opciones & RichTextBox::kSinSeleccionar)) {
        EXPECT_EQ(v.SelStart(), c.esperado);
        EXPECT_EQ(v.SelLength(), buscado.size());
    } else {
        EXPECT_EQ(v.SelLength(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ViewFind,
    ::testing::Values(
        // Letter case is ignored, accents included, unless option 4.
        CasoBuscar{"x\r\ny\r\nEl \xC1RBOL", "\xE1rbol", 0, -1, 0, 9},
        CasoBuscar{"x\r\ny\r\nEl \xC1RBOL", "\xE1rbol", 0, -1, 4, -1},
        // Whole words: a word inside another is skipped; the apostrophe is a letter.
        CasoBuscar{"pandero pan", "pan", 0, -1, 2, 8},
        CasoBuscar{"d'amor amor", "amor", 0, -1, 2, 7}, CasoBuscar{"amor'", "amor", 0, -1, 2, -1},
        CasoBuscar{"(amor)", "amor", 0, -1, 2, 1},
        // From a start, up to an end (exclusive) that must hold the whole match.
        CasoBuscar{"ab ab ab", "ab", 1, -1, 0, 3}, CasoBuscar{"ab ab ab", "ab", 4, 7, 0, -1},
        CasoBuscar{"ab ab ab", "ab", 4, 8, 0, 6},
        // Option 8: found but not selected.
        CasoBuscar{"uno dos", "dos", 0, -1, 8, 4}, CasoBuscar{"uno", "", 0, -1, 0, -1}));

TEST(View, FormattingNeitherChangesTheTextNorSignalsAChange) {
    RichTextBox v;
    v.SetText(QStringLiteral("uno\r\ndos tres"));
    QSignalSpy cambios(&v, &RichTextBox::Change);
    v.SetSelStart(5);
    v.SetSelLength(3);
    v.SetSelColor(255 * 65536);
    v.SetSelBold(true);
    v.SetSelFontName(QStringLiteral("Serif"));
    v.SetSelFontSize(14.5);
    v.SetSelItalic(true);
    v.SetSelUnderline(true);
    v.SetSelStrikeThru(true);
    EXPECT_EQ(cambios.count(), 0);
    EXPECT_EQ(v.SelColor(), 255 * 65536);
    EXPECT_TRUE(v.SelBold());
    EXPECT_TRUE(v.SelItalic());
    EXPECT_TRUE(v.SelUnderline());
    EXPECT_TRUE(v.SelStrikeThru());
    EXPECT_EQ(v.SelFontName(), QStringLiteral("Serif"));
    EXPECT_DOUBLE_EQ(v.SelFontSize(), 14.5);
    EXPECT_EQ(v.Text(), QStringLiteral("uno\r\ndos tres"));
    // The next character was not touched.
    v.SetSelStart(9);
    v.SetSelLength(1);
    EXPECT_FALSE(v.SelBold());

    // Writing the text replaces the formatting and tells of the change, even with the
    // caret on the formatted word.
    v.SetSelStart(5);
    v.SetSelLength(3);
    v.SetText(QStringLiteral("nuevo"));
    EXPECT_EQ(cambios.count(), 1);
    EXPECT_EQ(v.SelStart(), 0);
    EXPECT_EQ(v.SelLength(), 0);
    v.SetSelLength(5);
    EXPECT_FALSE(v.SelBold());
    EXPECT_FALSE(v.SelItalic());
    EXPECT_EQ(v.SelColor(), v.ColorLetraBase());
    EXPECT_NE(v.SelFontName(), QStringLiteral("Serif"));
}

TEST(View, TypedTextTakesTheBaseFontAndColours) {
    RichTextBox v;
    v.EstablecerFuenteBase(QStringLiteral("Serif"), 13);
    v.EstablecerColoresBase(0x0000FF, 0x00FFFF);
    v.SetText(QStringLiteral("abc"));
    v.SetSelLength(3);
    EXPECT_EQ(v.SelFontName(), QStringLiteral("Serif"));
    EXPECT_DOUBLE_EQ(v.SelFontSize(), 13);
    EXPECT_EQ(v.SelColor(), 0x0000FF);
    EXPECT_EQ(v.BackColor(), 0x00FFFF);
}

TEST(View, LineOfACharacterInAMultiLineText) {
    RichTextBox v;
    v.resize(400, 300);
    v.SetText(QStringLiteral("a\r\nbb\r\n\r\nccc"));
    EXPECT_EQ(v.GetLineFromChar(0), 0);
    EXPECT_EQ(v.GetLineFromChar(1), 0);  // the CR closes line 0
    EXPECT_EQ(v.GetLineFromChar(3), 1);
    EXPECT_EQ(v.GetLineFromChar(7), 2);  // the empty line
    EXPECT_EQ(v.GetLineFromChar(9), 3);
    EXPECT_EQ(v.GetLineFromChar(12), 3);  // after the last character
}

TEST(View, TheKeyShortcutReachesTheHandlerThatConsumesIt) {
    RichTextBox v;
    v.SetLocked(true);
    v.SetText(QStringLiteral("uno\r\ndos"));
    int vistas = 0;
    v.KeyDown = [&](int tecla, Qt::KeyboardModifiers) {
        ++vistas;
        return tecla == Qt::Key_Down;  // consumes Down only
    };
    v.EnviarTecla(Qt::Key_Down);
    EXPECT_EQ(v.SelStart(), 0);
    v.EnviarTecla(Qt::Key_End);
    EXPECT_EQ(v.SelStart(), 3);
    EXPECT_EQ(vistas, 2);
}

// The menus' shortcuts pass the view by (it does not claim them), so they reach the
// main window's menus; the view keeps its own editing keys.
TEST(View, MenuShortcutsPassThrough) {
    RichTextBox v;
    v.SetLocked(false);
    v.SetText(QStringLiteral("uno dos"));
    v.SetSelStart(0);
    v.SetSelLength(3);
    auto reclama = [&v](int tecla, Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::ShortcutOverride, tecla, mods);
        e.ignore();
        QCoreApplication::sendEvent(&v, &e);
        return e.isAccepted();
    };
    for (int tecla :
         {Qt::Key_X, Qt::Key_C, Qt::Key_I, Qt::Key_V, Qt::Key_E, Qt::Key_P, Qt::Key_B, Qt::Key_T})
        EXPECT_FALSE(reclama(tecla, Qt::ControlModifier)) << tecla;
    EXPECT_TRUE(reclama(Qt::Key_A, Qt::ControlModifier));  // select all: the view's own
    EXPECT_TRUE(reclama(Qt::Key_Z, Qt::ControlModifier));  // undo
}

// Between the CR and the LF of a line end no caret may rest: typing there would split
// the pair in the file.
TEST(View, TheCursorNeverEndsUpBetweenCarriageReturnAndLineFeed) {
    RichTextBox v;
    v.SetLocked(false);
    v.SetText(QStringLiteral("uno\r\ndos"));
    v.EnviarTecla(Qt::Key_End);
    EXPECT_EQ(v.SelStart(), 3);
    v.EnviarTecla(Qt::Key_Right);
    EXPECT_EQ(v.SelStart(), 5);
    v.EnviarTecla(Qt::Key_Left);
    EXPECT_EQ(v.SelStart(), 3);
    v.EnviarTecla(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(v.SelText(), QStringLiteral("\r\n"));
    v.SetSelStart(4);  // asked for by the program: put before the CR
    EXPECT_EQ(v.SelStart(), 3);
    v.SetSelStart(2);
    v.SetSelLength(2);  // a selection never ends inside the pair
    EXPECT_EQ(v.SelText(), QStringLiteral("o"));

    v.SetSelStart(3);
    v.EnviarTecla(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_EQ(v.Text(), QStringLiteral("unox\r\ndos"));
    v.EnviarTecla(Qt::Key_Delete);
    EXPECT_EQ(v.Text(), QStringLiteral("unoxdos"));
    v.EnviarTecla(Qt::Key_Return);
    v.EnviarTecla(Qt::Key_Backspace);
    EXPECT_EQ(v.Text(), QStringLiteral("unoxdos"));
}

TEST(View, LoadingAFileReadsItsBytes) {
    RichTextBox v;
    EXPECT_FALSE(v.LoadFile(QStringLiteral("/no/existe/ninguno.txt")));
}

// A loaded text is edited in a document laid out a block at a time; what is read keeps
// Qt's own layout. Both must show a text alike: each character in the same place, each
// point of the view on the same character, the same height to scroll through, whatever
// was typed, pasted or undone in the edited one.
class EditedView : public ::testing::Test {
  protected:
    static constexpr int kAncho = 420, kAlto = 260;

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Lines of every length (wrapped once, several times, not at all), empty lines,
        // accented letters.
        for (int i = 0; i < 120; ++i) {
            QString linea;
            for (int j = 0; j < (i * 37) % 61; ++j)
                linea += j % 5 == 0 ? Bytes("cami\xF3n ") : QStringLiteral("palabra ");
            texto_ += linea.trimmed() + QStringLiteral("\r\n");
        }
        ruta_ = dir_.filePath(QStringLiteral("texto.txt"));
        QFile f(ruta_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const std::string bytes = morva::plataforma::ACp1252(texto_);
        f.write(bytes.data(), qint64(bytes.size()));
    }

    // Both views alike: size, indent, wrap width.
    static void Preparar(RichTextBox& v, int margenDerecho) {
        v.resize(kAncho, kAlto);
        v.SetSelIndent(150);
        v.SetRightMargin(margenDerecho);
        v.show();
    }

    // The edited view against a reading view of the same text, every block laid out.
    static void EsperarComoLeida(RichTextBox& editada, int margenDerecho, const char* paso) {
        SCOPED_TRACE(paso);
        RichTextBox leida;
        Preparar(leida, margenDerecho);
        leida.SetText(editada.Text());
        QCoreApplication::processEvents();
        const int n = leida.Longitud();
        ASSERT_EQ(editada.Longitud(), n);
        // GetLineFromChar lays every block out in both.
        for (int p = 0; p <= n; ++p)
            ASSERT_EQ(editada.GetLineFromChar(p), leida.GetLineFromChar(p)) << "posición " << p;
        QCoreApplication::processEvents();
        EXPECT_EQ(editada.verticalScrollBar()->maximum(), leida.verticalScrollBar()->maximum());
        const QPoint desplazamiento(editada.horizontalScrollBar()->value(),
                                    editada.verticalScrollBar()->value());
        for (int p = 0; p <= n; p += 7) {
            QTextCursor a(leida.document()), b(editada.document());
            a.setPosition(p);
            b.setPosition(p);
            ASSERT_EQ(editada.cursorRect(b).translated(desplazamiento), leida.cursorRect(a))
                << "posición " << p;
        }
        const int alto = int(leida.document()->size().height());
        for (int y = -5; y < alto + 20; y += 6)
            for (int x = -5; x < kAncho + 20; x += 41)
                ASSERT_EQ(editada.cursorForPosition(QPoint(x, y) - desplazamiento).position(),
                          leida.cursorForPosition(QPoint(x, y)).position())
                    << "punto " << x << "," << y;
    }

    QTemporaryDir dir_;
    QString texto_, ruta_;
};

TEST_F(EditedView, ShowsTheTextAsTheReadingViewDoesThroughEveryChange) {
    for (int margen : {0, 5000}) {
        SCOPED_TRACE(margen);
        RichTextBox v;
        Preparar(v, margen);
        ASSERT_TRUE(v.LoadFile(ruta_));
        v.SetLocked(false);
        EXPECT_EQ(v.Text(), texto_);
        const int mitad = int(texto_.indexOf(QStringLiteral("palabra"), texto_.size() / 2));
        struct Paso {
            const char* nombre;
            std::function<void()> hacer;
        };
        const Paso pasos[] = {
            {"cargado", [] {}},
            {"una letra en medio",
             [&] {
                 v.SetSelStart(mitad);
                 v.EnviarTecla(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
             }},
            {"una línea más larga que la vista",
             [&] { v.SetSelText(QString(90, u'w') + QStringLiteral(" y ") + QString(40, u'z')); }},
            {"Intro", [&] { v.EnviarTecla(Qt::Key_Return); }},
            {"Retroceso al principio de una línea", [&] { v.EnviarTecla(Qt::Key_Backspace); }},
            {"una selección de varias líneas cambiada por una letra",
             [&] {
                 v.SetSelStart(40);
                 v.SetSelLength(900);
                 v.EnviarTecla(Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
             }},
            {"cuatrocientas líneas pegadas",
             [&] {
                 QApplication::clipboard()->setText(
                     QStringLiteral("una línea pegada\n").repeated(400));
                 v.SetSelStart(mitad);
                 v.paste();
             }},
            {"deshecho lo pegado", [&] { v.EnviarTecla(Qt::Key_Z, Qt::ControlModifier); }},
            {"al final",
             [&] {
                 v.EnviarTecla(Qt::Key_End, Qt::ControlModifier);
                 v.EnviarTecla(Qt::Key_Return);
                 v.EnviarTecla(Qt::Key_F, Qt::NoModifier, QStringLiteral("f"));
             }},
            {"todo borrado y una letra",
             [&] {
                 v.EnviarTecla(Qt::Key_A, Qt::ControlModifier);
                 v.EnviarTecla(Qt::Key_Delete);
                 v.EnviarTecla(Qt::Key_G, Qt::NoModifier, QStringLiteral("g"));
             }},
        };
        for (const Paso& p : pasos) {
            p.hacer();
            QCoreApplication::processEvents();
            EsperarComoLeida(v, margen, p.nombre);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(v.Text(), QStringLiteral("g"));
    }
}

// Only what is shown is laid out when a long text is loaded and typed into; the rest
// follows in idle moments, and writing a text again gives the view back to Qt's layout.
TEST_F(EditedView, ALongTextIsLaidOutOnlyWhereItIsShown) {
    RichTextBox v;
    Preparar(v, 0);
    QString largo;
    for (int i = 0; i < 30; ++i) largo += texto_;
    {
        QFile f(ruta_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const std::string bytes = morva::plataforma::ACp1252(largo);
        f.write(bytes.data(), qint64(bytes.size()));
    }
    ASSERT_TRUE(v.LoadFile(ruta_));
    v.SetLocked(false);
    auto* disposicion = qobject_cast<morva::DisposicionPlana*>(v.document()->documentLayout());
    ASSERT_NE(disposicion, nullptr);
    const int bloques = v.document()->blockCount();
    v.repaint();
    EXPECT_LT(disposicion->BloquesDispuestos(), 100);
    v.EnviarTecla(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    v.repaint();
    EXPECT_LT(disposicion->BloquesDispuestos(), 100);
    // The end shown: everything above it laid out.
    v.EnviarTecla(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(disposicion->BloquesDispuestos(), bloques);
    EXPECT_EQ(v.Text(), QStringLiteral("x") + largo);

    v.SetText(QStringLiteral("uno\r\ndos"));
    EXPECT_EQ(qobject_cast<morva::DisposicionPlana*>(v.document()->documentLayout()), nullptr);
    EXPECT_EQ(v.Text(), QStringLiteral("uno\r\ndos"));
    EXPECT_EQ(v.GetLineFromChar(6), 1);
}

}  // namespace
