// Font and colours of the text view: the choosers' presets and their shared colour, what a
// choice does to every run of the view (search marks kept), the caret, the settings file,
// and SituarCursor.
#include <QFile>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QWheelEvent>

#include "base/color.hpp"
#include "platform/unidades.hpp"
#include "tests/viewer/ventana/visor_prueba.hpp"
#include "viewer/herramientas/conexion.hpp"
#include "viewer/herramientas/pantalla.hpp"

namespace morva::prueba {
namespace {

using plataforma::DialogosGuionados;
using plataforma::EleccionFuente;

constexpr int32_t kRojo = 0x0000FF;  // colour numbers: red + 256 green + 65536 blue
constexpr int32_t kVerde = 0x008000;
constexpr int32_t kGranate = 0x000080;
constexpr int32_t kAmarillo = 0x00FFFF;

struct Tramo {
    QString texto;
    QTextCharFormat formato;
};

// The runs of the view, line ends left out.
std::vector<Tramo> Tramos(const RichTextBox& v) {
    std::vector<Tramo> r;
    for (QTextBlock b = v.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            r.push_back({it.fragment().text(), it.fragment().charFormat()});
    return r;
}

int MarcasDeBusqueda(const RichTextBox& v) {
    int n = 0;
    for (const Tramo& t : Tramos(v))
        if (herramientas::EsMarcaBusqueda(t.formato) && t.formato.fontWeight() == QFont::Bold) ++n;
    return n;
}

class Pantalla : public VisorPrueba {
  protected:
    void SetUp() override {
        VisorPrueba::SetUp();
        ConectarHerramientas(*ventana);
        herramientas::ColorDialogo = 0;
    }

    // Paragraph 3 shown by a word search for "tierra" (marked), paragraph 4 added with
    // PageDown (in the font of the moment, not marked), and "principio" underlined in red
    // as a run with a format of its own.
    void VentanaConFormatos() {
        AbrirMuestra();
        MV::PalabrasBusqueda[1] = QStringLiteral("tierra");
        MV::NumPalabras = 1;
        MV::ModoBusqueda = Busqueda::Palabras;
        MV::ParrafoActual = 3;
        ASSERT_TRUE(MV::MostrarParrafo(3));
        RichTextBox& v = Vista();
        v.SetSelStart(v.Longitud());
        Tecla(Qt::Key_PageDown);
        ASSERT_EQ(MV::UltimoParrafo, 4);
        const int p = v.Find(QStringLiteral("principio"), 0);
        ASSERT_GT(p, 0);
        v.SetSelUnderline(true);
        v.SetSelColor(kRojo);
        ASSERT_EQ(MarcasDeBusqueda(v), 1);
    }

    std::vector<DialogosGuionados::Llamada> Elecciones(DialogosGuionados::Llamada::Tipo t) {
        return dialogos.Llamadas(t);
    }
};

TEST_F(Pantalla, FontChangeKeepsTextColourDropsUnderlineAndKeepsSearchMarks) {
    VentanaConFormatos();
    RichTextBox& v = Vista();

    dialogos.respuestasColor = {kGranate, kAmarillo};
    ventana->PulsarBoton(QStringLiteral("ColorTexto"));
    v.SetSelStart(7);
    v.SetSelLength(3);
    ventana->PulsarBoton(QStringLiteral("ColorFondo"));
    EXPECT_EQ(MV::ColorFondoTexto, kAmarillo);
    EXPECT_EQ(v.BackColor(), kAmarillo);
    // The background leaves caret and selection alone.
    EXPECT_EQ(v.SelStart(), 7);
    EXPECT_EQ(v.SelLength(), 3);

    EleccionFuente elegida;
    elegida.nombre = QStringLiteral("DejaVu Serif");
    elegida.puntos = 14.5;
    elegida.cursiva = true;
    elegida.subrayado = true;  // whatever a chooser says, the view gets none
    elegida.tachado = true;
    dialogos.respuestasFuente = {elegida};
    const QString texto = v.Text();
    ventana->Ejecutar(QStringLiteral("mnuFuenteElemento"));

    // The chooser was preset with the settings and the text colour, not with the
    // background colour the dialog component held last.
    const auto fuentes = Elecciones(DialogosGuionados::Llamada::Fuente);
    ASSERT_EQ(fuentes.size(), 1u);
    EXPECT_EQ(fuentes[0].fuente.nombre, QStringLiteral("Arial"));
    EXPECT_EQ(fuentes[0].fuente.puntos, 11.0);
    EXPECT_EQ(fuentes[0].fuente.color, kGranate);
    EXPECT_EQ(MV::ColorLetra, kGranate);
    EXPECT_EQ(herramientas::ColorDialogo, kGranate);
    EXPECT_EQ(MV::NombreFuente, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(MV::TamanoFuente, 14.5f);

    // Every run shows the chosen font in the text colour; the marked word keeps its blue
    // and weight; nothing is underlined or struck through.
    const QFont base = v.font();
    EXPECT_EQ(base.families().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(base.pointSizeF(), 14.5);
    EXPECT_TRUE(base.italic());
    EXPECT_FALSE(base.underline());
    EXPECT_FALSE(base.strikeOut());
    EXPECT_EQ(v.ColorLetraBase(), kGranate);
    for (const Tramo& t : Tramos(v)) {
        const QTextCharFormat& f = t.formato;
        for (auto p : {QTextFormat::FontFamilies, QTextFormat::FontPointSize,
                       QTextFormat::FontItalic, QTextFormat::TextUnderlineStyle,
                       QTextFormat::FontUnderline, QTextFormat::FontStrikeOut})
            EXPECT_FALSE(f.hasProperty(p)) << t.texto.toStdString() << " " << p;
        if (!herramientas::EsMarcaBusqueda(f)) {
            EXPECT_FALSE(f.hasProperty(QTextFormat::ForegroundBrush)) << t.texto.toStdString();
            EXPECT_FALSE(f.hasProperty(QTextFormat::FontWeight)) << t.texto.toStdString();
        }
    }
    EXPECT_EQ(MarcasDeBusqueda(v), 1);
    // Same text, caret back at the start of the selection, nothing selected.
    EXPECT_EQ(v.Text(), texto);
    EXPECT_EQ(v.SelStart(), 7);
    EXPECT_EQ(v.SelLength(), 0);
    // A paragraph added afterwards shows in the new font.
    v.SetSelStart(v.Longitud());
    Tecla(Qt::Key_PageDown);
    v.SetSelStart(v.Longitud() - 2);
    EXPECT_EQ(v.SelFontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(v.SelFontSize(), 14.5);
}

TEST_F(Pantalla, ChoosersShareTheLastColourAndPresetFromTheSelection) {
    VentanaConFormatos();
    RichTextBox& v = Vista();
    using L = DialogosGuionados::Llamada;

    // Before any use the background chooser starts at black; cancelling changes nothing.
    ventana->Ejecutar(QStringLiteral("mnuColorFondoElemento"));
    EXPECT_EQ(Elecciones(L::Color).back().color, 0);
    EXPECT_EQ(MV::ColorFondoTexto, kColorBlanco);
    EXPECT_EQ(v.BackColor(), kColorBlanco);

    // The presets from the selection; the marks of the search are not the text's colour
    // or weight. Every chooser here is cancelled.
    const int principio = v.Find(QStringLiteral("principio"), 0);
    const int tierra = v.Find(QStringLiteral("tierra"), 2);
    ASSERT_GT(principio, 0);
    ASSERT_GT(tierra, 0);
    struct Caso {
        const char* que;
        int inicio, longitud;
        int32_t color;
    };
    const Caso casos[] = {
        {"the red run", principio, 9, kRojo},
        {"red and plain", principio, 12, MV::ColorLetra},
        {"a marked word", tierra, 6, MV::ColorLetra},
        {"the caret in a marked word", tierra + 2, 0, MV::ColorLetra},
        {"the caret after the red run", principio + 9, 0, kRojo},
    };
    for (const Caso& c : casos) {
        v.SetSelStart(c.inicio);
        v.SetSelLength(c.longitud);
        ventana->Ejecutar(QStringLiteral("mnuColorTextoElemento"));
        EXPECT_EQ(Elecciones(L::Color).back().color, c.color) << c.que;
        ventana->Ejecutar(QStringLiteral("mnuFuenteElemento"));
        EXPECT_FALSE(Elecciones(L::Fuente).back().fuente.negrita) << c.que;
        EXPECT_EQ(MV::ColorLetra, kColorNegro) << c.que;
        EXPECT_EQ(v.SelStart(), c.inicio) << c.que;  // a cancel leaves the selection
        EXPECT_EQ(v.SelLength(), c.longitud) << c.que;
    }

    // A marked word selected, green chosen: the text turns green, the mark stays blue.
    v.SetSelStart(tierra);
    v.SetSelLength(6);
    dialogos.respuestasColor = {kVerde};
    ventana->Ejecutar(QStringLiteral("mnuColorTextoElemento"));
    EXPECT_EQ(MV::ColorLetra, kVerde);
    EXPECT_EQ(v.ColorLetraBase(), kVerde);
    EXPECT_EQ(MarcasDeBusqueda(v), 1);
    EXPECT_EQ(v.SelStart(), tierra);  // the caret where the selection began
    EXPECT_EQ(v.SelLength(), 0);
    v.Find(QStringLiteral("principio"), 0);
    EXPECT_EQ(v.SelColor(), kVerde);  // the red run follows

    // The background chooser then starts at that colour, and the font chooser after it
    // is preset with the text colour.
    dialogos.respuestasColor = {kAmarillo};
    ventana->Ejecutar(QStringLiteral("mnuColorFondoElemento"));
    EXPECT_EQ(Elecciones(L::Color).back().color, kVerde);
    EXPECT_EQ(MV::ColorFondoTexto, kAmarillo);
    ventana->Ejecutar(QStringLiteral("mnuFuenteElemento"));
    EXPECT_EQ(Elecciones(L::Fuente).back().fuente.color, kVerde);
    EXPECT_EQ(MV::NombreFuente, QStringLiteral("Arial"));  // cancelled
}

TEST_F(Pantalla, WholeTextLoadedEditableTakesTheChoiceWithoutCountingAsAnEdit) {
    AbrirMuestra();
    RichTextBox& v = Vista();
    // The whole text editable, as the modifying mode holds it, with a pasted run that
    // carries a font and colour of its own.
    QString todo;
    for (int i = 1; i <= 3000; ++i)
        todo += QStringLiteral("#P %1\r\nY dijo Dios: Sea la luz; y fue la luz.\r\n").arg(i);
    v.SetText(todo);
    v.SetLocked(false);
    MV::EdicionSinGuardar = false;
    v.SetSelStart(500);
    v.SetSelTextEnFuente(QStringLiteral("pegado"), QStringLiteral("Courier"), 20);
    MV::EdicionSinGuardar = false;
    const QString texto = v.Text();
    v.SetSelStart(80000);

    EleccionFuente elegida;
    elegida.nombre = QStringLiteral("DejaVu Sans");
    elegida.puntos = 9;
    elegida.negrita = true;
    dialogos.respuestasFuente = {elegida};
    dialogos.respuestasColor = {kRojo};
    ventana->Ejecutar(QStringLiteral("mnuFuenteElemento"));
    ventana->Ejecutar(QStringLiteral("mnuColorTextoElemento"));

    EXPECT_EQ(v.Text(), texto);
    EXPECT_FALSE(ventana->BotonHabilitado(QStringLiteral("Guardar")));
    EXPECT_EQ(v.SelStart(), 80000);
    EXPECT_EQ(v.SelLength(), 0);
    v.SetSelStart(503);  // inside the pasted run
    EXPECT_EQ(v.SelFontName(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(v.SelFontSize(), 9.0);
    EXPECT_TRUE(v.SelBold());
    EXPECT_EQ(v.SelColor(), kRojo);
    // Typing goes on in the chosen font and colour, and counts as an edit.
    v.EnviarTecla(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_TRUE(ventana->BotonHabilitado(QStringLiteral("Guardar")));
    EXPECT_EQ(v.SelFontName(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(v.SelColor(), kRojo);
}

TEST_F(Pantalla, SettingsAreSavedAtExitAndReadBackAtStart) {
    AbrirMuestra();
    EleccionFuente elegida;
    elegida.nombre = QStringLiteral("DejaVu Serif");
    elegida.puntos = 10.5;
    dialogos.respuestasFuente = {elegida};
    dialogos.respuestasColor = {kVerde, kAmarillo};
    ventana->Ejecutar(QStringLiteral("mnuFuenteElemento"));
    ventana->Ejecutar(QStringLiteral("mnuColorTextoElemento"));
    ventana->Ejecutar(QStringLiteral("mnuColorFondoElemento"));
    ventana->EscribirArchivoAjustes();

    PresentacionPredeterminada();
    ASSERT_EQ(MV::NombreFuente, QStringLiteral("Arial"));
    CargarAjustes();
    EXPECT_EQ(MV::NombreFuente, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(MV::TamanoFuente, 10.5f);
    EXPECT_EQ(MV::ColorLetra, kVerde);
    EXPECT_EQ(MV::ColorFondoTexto, kAmarillo);
    // The next text opened shows them.
    MV::CerrarTexto();
    Vista().EstablecerFuenteBase(QStringLiteral("Arial"), 11);
    Vista().EstablecerColoresBase(0, kColorBlanco);
    AbrirMuestra();
    EXPECT_EQ(Vista().font().families().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Vista().ColorLetraBase(), kVerde);
    EXPECT_EQ(Vista().BackColor(), kAmarillo);
}

// "Ampliar", "Reducir", "Tamaño normal" (and Ctrl with the wheel): every run of the view
// shows at the scale, those with a size of their own too, and so does what is added later;
// the font's size, which printing and the settings file take, does not change. The scale is
// kept for the next start; past either end, a beep.
TEST_F(Pantalla, TheViewsScaleChangesOnlyWhatIsSeenAndIsKept) {
    VentanaConFormatos();
    RichTextBox& v = Vista();
    const double base = MV::TamanoFuente;
    // The size each run shows at, in points.
    auto tamanos = [&v] {
        std::vector<double> r;
        for (const Tramo& t : Tramos(v))
            r.push_back(t.formato.font().resolve(v.font()).pointSizeF());
        return r;
    };
    ASSERT_FALSE(tamanos().empty());
    for (double t : tamanos()) ASSERT_NEAR(t, base, 0.01);

    ventana->Ejecutar(QStringLiteral("mnuAmpliarElemento"));
    ventana->Ejecutar(QStringLiteral("mnuAmpliarElemento"));
    EXPECT_DOUBLE_EQ(MV::EscalaVista, 1.25);
    for (double t : tamanos()) EXPECT_NEAR(t, base * 1.25, 0.01);
    v.SetSelStart(v.Longitud());
    Tecla(Qt::Key_PageDown);  // a paragraph added at the new scale
    for (double t : tamanos()) EXPECT_NEAR(t, base * 1.25, 0.01);
    EXPECT_NEAR(v.SelFontSize(), base, 0.01);
    EXPECT_FLOAT_EQ(MV::TamanoFuente, float(base));
    EXPECT_DOUBLE_EQ(LeerEscala(), 1.25);

    // The wheel with Ctrl, a notch down.
    QWheelEvent rueda(QPointF(5, 5), v.viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.viewport(), &rueda);
    EXPECT_DOUBLE_EQ(MV::EscalaVista, 1.1);

    const int pitidos = dialogos.pitidos;
    for (int i = 0; i < int(std::size(kEscalas)); ++i)
        ventana->Ejecutar(QStringLiteral("mnuReducirElemento"));
    EXPECT_DOUBLE_EQ(MV::EscalaVista, kEscalas[0]);
    EXPECT_GT(dialogos.pitidos, pitidos);
    for (double t : tamanos()) EXPECT_NEAR(t, base * kEscalas[0], 0.01);

    ventana->Ejecutar(QStringLiteral("mnuTamanoNormalElemento"));
    EXPECT_DOUBLE_EQ(MV::EscalaVista, 1);
    for (double t : tamanos()) EXPECT_NEAR(t, base, 0.01);

    // Kept: the next start reads it, and the text opened then shows at it.
    ventana->Ejecutar(QStringLiteral("mnuReducirElemento"));
    MV::CerrarTexto();
    MV::EscalaVista = 1;
    ventana = std::make_unique<MDIForm1>();
    ConectarHerramientas(*ventana);
    ventana->show();
    MDIForm1::Arranque a;
    a.carpetaPrograma = programa.path();
    a.esperaMs = 0;
    ventana->Iniciar(a);
    EXPECT_DOUBLE_EQ(MV::EscalaVista, 0.9);
    AbrirMuestra();
    EXPECT_NEAR(Vista().font().pointSizeF(), MV::TamanoFuente * 0.9, 0.01);
}

TEST(Escalas, StepsFromTheNearestScaleWithinTheEnds) {
    struct Caso {
        double actual;
        int pasos;
        double esperada;
    };
    for (const Caso& c : std::vector<Caso>{{1, 1, 1.1},
                                           {1, -1, 0.9},
                                           {1.1, 0, 1.1},
                                           {1.3, 1, 1.5},  // not a step: from the nearest
                                           {0.5, -1, 0.5},
                                           {3, 2, 3},
                                           {1, 100, 3},
                                           {7, -1, 2.5}}) {
        SCOPED_TRACE(c.actual);
        EXPECT_DOUBLE_EQ(EscalaVecina(c.actual, c.pasos), c.esperada);
    }
}

TEST_F(Pantalla, SituarCursorIsExactUpTo31999AndAfterTheNextBlankBeyond) {
    AbrirMuestra();
    RichTextBox& v = Vista();
    // 40000 characters: words of nine letters and a blank, and a stretch without blanks
    // from 36000 to 36999.
    QString t;
    while (t.size() < 36000) t += QStringLiteral("abcdefghi ");
    t += QString(1000, u'x');
    while (t.size() < 40000) t += QStringLiteral("abcdefghi ");
    v.SetText(t);
    struct Caso {
        int posicion, esperado;
    };
    const Caso casos[] = {
        {0, 0},         {5, 5},
        {31999, 31999},  // exact up to here, even inside a word
        {32000, 32000},  // the blank at 31999 is the first from 31999 on
        {32001, 32010},  // a blank right before: the next one
        {32003, 32010}, {39995, 40000},
        {36500, 36500},  // no blank from 36499 to 36550: stays at the position
        {50000, 40000},  // past the end: at the end
        {-3, 0},
    };
    for (const Caso& c : casos) {
        v.SetSelStart(100);
        v.SetSelLength(10);
        herramientas::SituarCursor(c.posicion);
        EXPECT_EQ(v.SelStart(), c.esperado) << c.posicion;
        EXPECT_EQ(v.SelLength(), 0) << c.posicion;
        EXPECT_FALSE(MV::Ocupado);
    }
}

}  // namespace
}  // namespace morva::prueba
