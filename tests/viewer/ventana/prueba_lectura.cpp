// Reading a long text: the full view, the place kept across a restart, and the status
// bar at the smallest window.
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

#include "lugares/texto_cp1252.hpp"
#include "visor_prueba.hpp"

namespace morva::prueba {
namespace {

constexpr int kParrafos = 300;  // "#P" paragraphs after the book and chapter headings

// A book, a chapter and kParrafos short verses, as a Bible has them.
std::string TextoLargo() {
    std::string t = "#L Libro largo\r\n#C Capítulo 1\r\n";
    for (int i = 1; i <= kParrafos; ++i)
        t += "#P " + std::to_string(i) + "\r\nVersículo " + std::to_string(i) +
             ": y dijo el Señor palabras de relleno para una línea.\r\n";
    return t;
}

class Lectura : public VisorPrueba {
  protected:
    void SetUp() override {
        VisorPrueba::SetUp();
        LlenarVentana(true);
        bytes_ = Cp1252DesdeUtf8(TextoLargo());
        for (size_t i = 0; i + 1 < bytes_.size(); ++i)
            if (bytes_[i] == '#' && bytes_[i + 1] != ' ') posiciones_.push_back(int(i));
        ruta_ = conjunto.Escribir(QStringLiteral("largo"), TextoLargo(), "Largo");
        base_ = ruta_.left(ruta_.size() - 4);
    }

    int Ultimo() const { return int(posiciones_.size()); }
    // Paragraphs a..b (1-based) as the view shows them.
    QString VentanaDe(int a, int b) const {
        const int desde = posiciones_[size_t(a - 1)];
        const int hasta = b < Ultimo() ? posiciones_[size_t(b)] : int(bytes_.size());
        QString s =
            DesdeCp1252(std::string_view(bytes_).substr(size_t(desde), size_t(hasta - desde)));
        reglas::BlanquearMarcas(s);
        return s;
    }
    // Top of the line that holds character i of the view, in the viewport.
    int Arriba(int i) {
        QTextCursor c(Vista().document());
        c.setPosition(i);
        return Vista().cursorRect(c).top();
    }
    // The view is full and no paragraph of the window lies wholly below it.
    void EsperarLlena() {
        const int alto = Vista().viewport()->height();
        EXPECT_GE(Vista().document()->size().height(), alto);
        const int inicioUltimo =
            posiciones_[size_t(MV::UltimoParrafo - 1)] - posiciones_[size_t(MV::PrimerParrafo - 1)];
        EXPECT_LT(Arriba(inicioUltimo), alto);
        EXPECT_EQ(Vista().Text(), VentanaDe(MV::PrimerParrafo, MV::UltimoParrafo));
    }
    void Mostrar(int n) {
        MV::ParrafoActual = n;
        ASSERT_TRUE(MV::MostrarParrafo(n));
    }

    std::string bytes_;
    std::vector<int> posiciones_;
    QString ruta_, base_;
};

TEST_F(Lectura, TheWindowIsFilledToTheEdgeOfTheView) {
    ASSERT_TRUE(Abrir(ruta_));
    ASSERT_GT(Vista().viewport()->height(), 60);
    EXPECT_EQ(MV::PrimerParrafo, 1);
    EXPECT_GT(MV::UltimoParrafo, 4);
    EsperarLlena();

    // Another window, the same; the caret at its start, the view at its top.
    Mostrar(150);
    EXPECT_EQ(MV::PrimerParrafo, 150);
    EsperarLlena();
    EXPECT_TRUE(MV::SeguirCursor);  // the caret tells which paragraph it is in
    EXPECT_EQ(Vista().SelStart(), 0);
    EXPECT_EQ(Vista().verticalScrollBar()->value(), 0);

    // At the end of the text there is nothing to add: the window ends there.
    Mostrar(Ultimo() - 1);
    EXPECT_EQ(MV::UltimoParrafo, Ultimo());
    EXPECT_EQ(Vista().Text(), VentanaDe(Ultimo() - 1, Ultimo()));
    EXPECT_TRUE(dialogos.Mensajes().isEmpty());

    // Off, from its menu item: the window on view is the paragraph alone again, and the
    // setting is kept for the next start.
    Mostrar(150);
    ventana->Elemento(QStringLiteral("mnuLlenarVentanaElemento"))->trigger();
    EXPECT_FALSE(MV::LlenarVentana);
    EXPECT_FALSE(LeerLlenarVentana());
    EXPECT_EQ(MV::PrimerParrafo, 150);
    EXPECT_EQ(MV::UltimoParrafo, 150);
    EXPECT_EQ(Vista().Text(), VentanaDe(150, 150));
    EXPECT_FALSE(MV::SeguirCursor);
}

TEST_F(Lectura, ATallerViewIsFilledUp) {
    ventana->resize(ventana->width(), 320);
    QApplication::processEvents();
    ASSERT_TRUE(Abrir(ruta_));
    const int antes = MV::UltimoParrafo;
    ventana->resize(ventana->width(), 720);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_GT(MV::UltimoParrafo, antes);
    EsperarLlena();
}

TEST_F(Lectura, ThePlaceIsKeptOnClosingAndComesBackAfterARestart) {
    ASSERT_TRUE(Abrir(ruta_));
    Mostrar(120);
    // The reader pages on and scrolls down: the place is the paragraph at the top of the
    // view.
    for (int i = 0; i < 5; ++i) MV::MostrarSiguiente(++MV::UltimoParrafo);
    const int inicio = posiciones_[122] - posiciones_[119];  // paragraph 123
    QScrollBar* barra = Vista().verticalScrollBar();
    barra->setValue(barra->value() + Arriba(inicio) + 2);
    EXPECT_EQ(MV::ParrafoEnPantalla(), 123);
    MV::CerrarTexto();
    EXPECT_EQ(LugarDeLectura(base_), 123);

    // Opened again, and after a restart with the text on the command line.
    ASSERT_TRUE(Abrir(ruta_));
    EXPECT_EQ(MV::PrimerParrafo, 123);
    MV::CerrarTexto();
    ventana = std::make_unique<MDIForm1>();
    ventana->show();
    MDIForm1::Arranque a;
    a.carpetaPrograma = programa.path();
    a.esperaMs = 0;
    a.argumentos = {ruta_};
    ventana->Iniciar(a);
    EXPECT_EQ(MV::PrimerParrafo, 123);
    EXPECT_EQ(MV::ParrafoActual, 123);
    EXPECT_EQ(Vista().Text().left(VentanaDe(123, 123).size()), VentanaDe(123, 123));

    // A place the text no longer has (indexed again, shorter): its beginning.
    MV::CerrarTexto();
    GuardarLugarDeLectura(base_, Ultimo() + 50);
    ASSERT_TRUE(Abrir(ruta_));
    EXPECT_EQ(MV::PrimerParrafo, 1);
    EXPECT_TRUE(dialogos.Mensajes().isEmpty());
}

// Reading on with Av Pág through the whole text: each press moves about a screen, the view
// always holds exactly the paragraphs of its window, and never more than a few screens of
// them; back to the start with Re Pág; past the loaded paragraphs with the wheel.
TEST_F(Lectura, PageKeysReadTheWholeTextByScreensAndTheViewStaysSmall) {
    ASSERT_TRUE(Abrir(ruta_));
    RichTextBox& v = Vista();
    const int alto = v.viewport()->height();
    ASSERT_GT(alto, 60);
    // A screen's worth of paragraphs, as the first filled view holds them.
    const int porPantalla = MV::UltimoParrafo - MV::PrimerParrafo + 1;
    ASSERT_GE(porPantalla, 3);
    auto enPantalla = [] { return MV::ParrafoEnPantalla(); };
    int pulsaciones = 0, mayor = 0;
    while (v.verticalScrollBar()->value() < v.verticalScrollBar()->maximum() ||
           MV::UltimoParrafo < Ultimo()) {
        ASSERT_LT(++pulsaciones, 4 * Ultimo() / porPantalla) << "no llega al final";
        const int32_t antes = enPantalla();
        Tecla(Qt::Key_PageDown);
        QApplication::processEvents();
        // About a screen further on (a partly shown paragraph either way), or less where the
        // press reached the end of the text.
        const bool alFinal = MV::UltimoParrafo == Ultimo() &&
                             v.verticalScrollBar()->value() == v.verticalScrollBar()->maximum();
        if (!alFinal) {
            EXPECT_GE(enPantalla() - antes, porPantalla - 3) << "de " << antes;
        }
        EXPECT_GT(enPantalla(), antes) << "de " << antes;
        mayor = std::max(mayor, v.Longitud());
        ASSERT_EQ(v.Text(), VentanaDe(MV::PrimerParrafo, MV::UltimoParrafo));
    }
    EXPECT_EQ(MV::UltimoParrafo, Ultimo());
    EXPECT_GE(enPantalla(), Ultimo() - porPantalla);
    EXPECT_GT(MV::PrimerParrafo, 1);  // what lay far behind was taken out
    // Flat: a few screens at most, whatever the length of the text read.
    EXPECT_LT(mayor, int(VentanaDe(1, 8 * porPantalla).size()));

    // Back by screens to the start.
    pulsaciones = 0;
    while (enPantalla() > 1) {
        ASSERT_LT(++pulsaciones, 4 * Ultimo() / porPantalla) << "no vuelve al principio";
        const int32_t antes = enPantalla();
        Tecla(Qt::Key_PageUp);
        QApplication::processEvents();
        EXPECT_LT(enPantalla(), antes);
        ASSERT_EQ(v.Text(), VentanaDe(MV::PrimerParrafo, MV::UltimoParrafo));
    }
    EXPECT_EQ(MV::PrimerParrafo, 1);
    EXPECT_LT(MV::UltimoParrafo, Ultimo());

    // The wheel reads past the paragraphs of a fresh window too.
    Mostrar(150);
    const int32_t ultimo = MV::UltimoParrafo;
    for (int i = 0; i < 10; ++i) {
        QWheelEvent rueda(QPointF(5, 5), v.viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v.viewport(), &rueda);
        QApplication::processEvents();
    }
    EXPECT_GT(MV::UltimoParrafo, ultimo);
    EXPECT_GT(enPantalla(), 150);
    EXPECT_EQ(v.Text(), VentanaDe(MV::PrimerParrafo, MV::UltimoParrafo));
}

// The reading bar covers the whole book, not only what the view holds: it follows the
// view as one reads on, its page step reads on a screen, and a drag let go shows the
// paragraph at that place. Without "Llenar la ventana" the view's own bar is back.
TEST_F(Lectura, TheReadingBarCoversTheWholeBookAndJumpsWhereItIsLetGo) {
    ASSERT_TRUE(Abrir(ruta_));
    RichTextBox& v = Vista();
    QApplication::processEvents();
    QScrollBar* barra = v.BarraLectura();
    ASSERT_NE(barra, nullptr);
    ASSERT_TRUE(barra->isVisible());
    EXPECT_FALSE(v.verticalScrollBar()->isVisible());
    // The book runs from its heading to the end of the text: far more than the view holds.
    EXPECT_GT(barra->maximum() + barra->pageStep(), int(bytes_.size()) - 10);
    EXPECT_LT(v.Longitud(), barra->maximum() / 4);
    EXPECT_EQ(barra->value(), 0);

    for (int i = 0; i < 5; ++i) {
        Tecla(Qt::Key_PageDown);
        QApplication::processEvents();
    }
    const int tras5 = barra->value();
    EXPECT_GT(tras5, 0);
    EXPECT_EQ(tras5, posiciones_[size_t(MV::PrimerParrafo - 1)] +
                         v.cursorForPosition(QPoint(0, 0)).position());
    barra->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    EXPECT_GT(barra->value(), tras5 + barra->pageStep() / 2);
    EXPECT_EQ(v.Text(), VentanaDe(MV::PrimerParrafo, MV::UltimoParrafo));

    // Let go at paragraph 200's first byte: paragraph 200 on top.
    barra->setValue(posiciones_[199]);
    QApplication::processEvents();
    EXPECT_EQ(MV::PrimerParrafo, 200);
    EXPECT_EQ(barra->value(), posiciones_[199]);

    LlenarVentana(false);
    Mostrar(10);
    QApplication::processEvents();
    EXPECT_FALSE(barra->isVisible());
}

// Without "Llenar la ventana" the page keys keep to the paragraph rules: one paragraph
// added at the edge of the view.
TEST_F(Lectura, WithoutFillingThePageKeysAddOneParagraph) {
    LlenarVentana(false);
    ASSERT_TRUE(Abrir(ruta_));
    Mostrar(10);
    Vista().SetSelStart(Vista().Longitud());
    Tecla(Qt::Key_PageDown);
    EXPECT_EQ(MV::UltimoParrafo, 11);
    EXPECT_EQ(MV::PrimerParrafo, 10);
}

// Alt+Av Pág and Alt+Re Pág: from chapter to
// chapter across books, a book's heading passed over for its first chapter's.
TEST_F(Lectura, ChapterKeysGoFromChapterToChapter) {
    const QString ruta =
        conjunto.Escribir(QStringLiteral("capitulos"),
                          "#L Uno\r\n#C Capítulo 1\r\n#P 1\r\na\r\n#P 2\r\nb\r\n"  // 1 2 3 4
                          "#C Capítulo 2\r\n#P 1\r\nc\r\n"                         // 5 6
                          "#L Dos\r\n#C Capítulo 1\r\n#P 1\r\nd\r\n",              // 7 8 9
                          "Capítulos");
    ASSERT_TRUE(Abrir(ruta));
    LlenarVentana(false);
    Mostrar(3);
    struct Caso {
        Qt::Key tecla;
        int32_t esperado;
    };
    for (const Caso& c :
         std::vector<Caso>{{Qt::Key_PageDown, 5},
                           {Qt::Key_PageDown, 8},  // the heading of "Dos" passed over
                           {Qt::Key_PageUp, 5},    // from a heading: the one before
                           {Qt::Key_PageDown, 8}}) {
        Tecla(c.tecla, Qt::AltModifier);
        EXPECT_EQ(MV::PrimerParrafo, c.esperado);
        EXPECT_EQ(MV::ModoBusqueda, Busqueda::Capitulos);
    }
    Tecla(Qt::Key_PageDown, Qt::AltModifier);  // no chapter after: a beep
    EXPECT_EQ(MV::PrimerParrafo, 8);
    EXPECT_EQ(dialogos.pitidos, 1);
    Mostrar(4);  // inside a chapter: its heading
    Tecla(Qt::Key_PageUp, Qt::AltModifier);
    EXPECT_EQ(MV::PrimerParrafo, 2);
}

// At the smallest size the window allows, the search counter at five digits is whole;
// the book and chapter titles give way, cut with "…" and whole in their tool tips.
TEST_F(Lectura, TheSearchCounterIsWholeInTheSmallestWindow) {
    ventana->resize(1, 1);
    QApplication::processEvents();
    ASSERT_EQ(ventana->width(),
              std::max(ventana->minimumWidth(), ventana->minimumSizeHint().width()));
    const QString libro = QStringLiteral("Epístola primera del apóstol San Pablo a los Corintios");
    const QString capitulo = QStringLiteral("Capítulo 16: saludos y encargos finales");
    const QString cuenta = MV::TextoPanelBusqueda(12345, 23628);
    ventana->PonerPanel(QStringLiteral("TituloLibro"), libro);
    ventana->PonerPanel(QStringLiteral("TituloCapitulo"), capitulo);
    ventana->PonerPanel(QStringLiteral("TituloBusqueda"), cuenta);
    QApplication::processEvents();

    const QLabel* b = ventana->EtiquetaPanel(QStringLiteral("TituloBusqueda"));
    EXPECT_GE(b->contentsRect().width(), b->fontMetrics().horizontalAdvance(cuenta));
    EXPECT_LE(b->geometry().right(), ventana->StatusBar1->width());
    for (const auto& [clave, texto] :
         {std::pair{"TituloLibro", libro}, {"TituloCapitulo", capitulo}}) {
        const QLabel* l = ventana->EtiquetaPanel(QString::fromUtf8(clave));
        EXPECT_LT(l->width(), l->fontMetrics().horizontalAdvance(texto)) << clave;
        EXPECT_EQ(l->toolTip(), texto);
        EXPECT_EQ(ventana->Panel(QString::fromUtf8(clave)), texto);
    }
}

}  // namespace
}  // namespace morva::prueba
