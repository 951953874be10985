// The print file, the view's line layout and the printed pages.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <algorithm>

#include "formats/letras.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "tests/viewer/salida/lectura_pdf.hpp"
#include "viewer/salida/guardar.hpp"
#include "viewer/salida/impresion.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::salida {
namespace {

QByteArray Cp(const char* utf8) { return QByteArray::fromStdString(Cp1252DesdeUtf8(utf8)); }
QString Vista1252(const char* utf8) { return DesdeCp1252(Cp1252DesdeUtf8(utf8)); }

// The lines of a source, each as (number, content).
std::vector<std::pair<int64_t, QString>> Todas(FuenteLineas& f) {
    std::vector<std::pair<int64_t, QString>> r;
    int64_t n;
    QString c;
    while (f.Siguiente(n, c)) r.emplace_back(n, c);
    return r;
}

struct Vista {
    RichTextBox v;
    Vista(const QString& fuente, double puntos, int margenDerechoTwips) {
        v.resize(900, 600);
        v.EstablecerFuenteBase(fuente, puntos);
        v.SetSelIndent(100);
        v.SetRightMargin(margenDerechoTwips);
        v.show();  // a view never shown has no width to wrap at
    }
};

// Every character laid out by LineasDeTexto lands on the displayed line the view puts it.
void ComprobarComoLaVista(const QString& texto, const QString& fuente, double puntos, int twips) {
    Vista vista(fuente, puntos, twips);
    vista.v.SetText(texto);
    auto lineas = LineasDeTexto(texto, FormaDeDocumento(*vista.v.document()));
    int pos = 0;
    for (const auto& [numero, contenido] : Todas(*lineas)) {
        for (int i = 0; i < contenido.size(); ++i, ++pos) {
            // A line feed belongs to the block it ends; the view reports it on any line.
            if (contenido[i] == u'\n') continue;
            ASSERT_EQ(vista.v.GetLineFromChar(pos), numero)
                << "posición " << pos << " «" << contenido.toStdString() << "» "
                << fuente.toStdString() << " " << puntos << " " << twips;
        }
    }
    EXPECT_EQ(pos, texto.size());
}

TEST(Maquetador, BreaksTheLinesWhereTheViewDoes) {
    const QString palabras = QStringLiteral(
        "En el principio creó Dios los cielos y la tierra. Y la tierra estaba desordenada y "
        "vacía, y las tinieblas estaban sobre la faz del abismo,\ty el Espíritu de Dios se "
        "movía sobre la faz de las aguas.");
    const QString texto = QStringLiteral("#L Génesis\r\n#C Capítulo 1\r\n#P 1\r\n") + palabras +
                          QStringLiteral("\r\n\r\n") +
                          QStringLiteral(
                              "Unapalabrademasiadolargaparacabersinpartirseenningunalineadelavista"
                              "niaunqueseaanchadeltodo y más\r\n") +
                          QStringLiteral("   blancos    seguidos     y\t\ttabuladores\r\n") +
                          QStringLiteral("control\x01\x0b\x0c\x1b y retorno\r suelto\r\n") +
                          palabras + palabras + QStringLiteral("\r\nfin sin salto");
    for (const char* fuente : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"})
        for (double puntos : {9.0, 11.0, 14.5})
            for (int twips : {0, 1500, 4000, 9000})
                ComprobarComoLaVista(texto, QString::fromLatin1(fuente), puntos, twips);
}

// A view that has never been shown has no width and does not wrap.
TEST(Maquetador, WithoutAWidthOneLinePerLine) {
    RichTextBox v;
    v.EstablecerFuenteBase(QStringLiteral("DejaVu Sans"), 10);
    const QString texto = QStringLiteral("una línea muy larga que no se parte nunca\r\n\r\notra");
    v.SetText(texto);
    const FormaVista forma = FormaDeDocumento(*v.document());
    EXPECT_LE(forma.anchoLinea, 0);
    auto lineas = LineasDeTexto(texto, forma);
    const auto todas = Todas(*lineas);
    ASSERT_EQ(todas.size(), 3u);
    EXPECT_EQ(v.GetLineFromChar(int(texto.indexOf(QStringLiteral("otra")))), todas[2].first);
    EXPECT_EQ(todas[0].second.size(), texto.indexOf(u'\n') + 1);
}

// The file is read one line at a time; what it gives is what the same text gives.
TEST(LineasDeArchivo, GivesTheSameLinesAsTheWholeText) {
    QTemporaryDir dir;
    const FormaVista forma{QFont(QStringLiteral("DejaVu Sans"), 10), 120, {}};
    int caso = 0;
    for (const char* bytes : {"", "a", "a\r\n", "a\r\n\r\n", "x\ny\r", "\n\n",
                              "una línea bastante larga para partirse en varias\r\nfin"}) {
        const QString ruta = dir.filePath(QString::number(++caso));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(Cp1252DesdeUtf8(bytes)));
        f.close();
        auto archivo = LineasDeArchivo(ruta, forma);
        ASSERT_TRUE(archivo);
        auto texto = LineasDeTexto(Vista1252(bytes), forma);
        const auto a = Todas(*archivo), t = Todas(*texto);
        EXPECT_EQ(a, t) << bytes;
        EXPECT_FALSE(t.empty()) << bytes;  // even an empty text has its one line
        EXPECT_EQ(archivo->Hecho(), archivo->Total()) << bytes;
    }
    EXPECT_EQ(LineasDeArchivo(dir.filePath(QStringLiteral("no-existe")), forma), nullptr);
}

// ------------------------------------------------------------ the print file

TEST(ArchivoImpresion, HasTheBytesOfEachOption) {
    const QString seleccion = Vista1252("Y dijo Dios:\r\nSea la luz «€»");
    EXPECT_EQ(ContenidoSeleccion(seleccion, std::nullopt),
              Cp("Y dijo Dios:\r\nSea la luz «€»\r\n"));
    EXPECT_EQ(ContenidoSeleccion(seleccion, Vista1252("(Génesis, Capítulo 1, 3)")),
              Cp("Y dijo Dios:\r\nSea la luz «€»\r\n \r\n(Génesis, Capítulo 1, 3)\r\n"));
    EXPECT_EQ(ContenidoTextoEntero(Vista1252("#L Génesis\r\n#P 1\r\nfin")),
              Cp("#L Génesis\r\n#P 1\r\nfin\r\n"));
    EXPECT_EQ(RutaArchivoImpresion(QStringLiteral("/tmp/t/")),
              QStringLiteral("/tmp/t/ArXtxyzIpryzx.txt"));
}

TEST(ArchivoImpresion, TheWholeTextInReadingModeIsAnExactCopyAndTheTemporaryIsDeleted) {
    QTemporaryDir dir;
    const QString temporal = dir.path() + u'/';
    // Every byte value, line ends of both kinds, no final line end.
    QByteArray fuente;
    for (int b = 0; b < 256; ++b) fuente.append(char(b));
    fuente.append("\r\n\n\rfin");
    {
        QFile f(temporal + QStringLiteral("texto.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fuente);
    }
    const QString destino = RutaArchivoImpresion(temporal);
    ASSERT_TRUE(CopiarArchivo(temporal + QStringLiteral("texto.txt"), destino).Correcto());
    QFile copia(destino);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), fuente);
    copia.close();
    EXPECT_TRUE(BorrarArchivoImpresion(temporal));
    EXPECT_FALSE(QFile::exists(destino));
    EXPECT_TRUE(BorrarArchivoImpresion(temporal));  // nothing to delete
}

TEST(Margins, CountedFromThePapersEdgeWithinThePrintableArea) {
    struct Caso {
        int margen;
        double borde, desplazamiento;
    };
    const Caso casos[] = {{0, 0, 0},    {25, 0, 25},    {25, 10, 15}, {25, 4.23, 20.77},
                          {3, 4.23, 0}, {200, 10, 190}, {10, 10, 0}};
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(Desplazamiento(c.margen, c.borde), c.desplazamiento)
            << c.margen << " " << c.borde;
}

TEST(Imprimibles, OnlyTheTabAndTheCodesFrom21) {
    for (int c = 0; c < 256; ++c) {
        const QString uno{QChar(char16_t(c))};
        EXPECT_EQ(Imprimibles(uno).isEmpty(), c < 21 && c != 9) << c;
    }
}

// ------------------------------------------------------------ pages, read back from PDF

struct Pdf {
    QTemporaryDir dir;
    QString ruta = dir.filePath(QStringLiteral("salida.pdf"));
    QPrinter impresora{QPrinter::HighResolution};
    static constexpr double kMargenPagina = 10;  // mm, every side
    Pdf() {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(ruta);
        impresora.setPageSize(QPageSize(QPageSize::A4));
        impresora.setPageMargins(
            QMarginsF(kMargenPagina, kMargenPagina, kMargenPagina, kMargenPagina),
            QPageLayout::Millimeter);
    }
};

const QString kFuente = QStringLiteral("DejaVu Sans");

OpcionesImpresion Opciones(int superior = 25, int izquierdo = 20) {
    OpcionesImpresion op;
    op.margenSuperior = superior;
    op.margenIzquierdo = izquierdo;
    op.fuente = kFuente;
    op.puntos = 10;
    return op;
}

const char* const kPasaje =
    "#L Génesis\r\n#C Capítulo 1\r\n#P 1\r\n"
    "En el principio creó Dios los cielos y la tierra. Y la tierra estaba desordenada y vacía, "
    "y las tinieblas estaban sobre la faz del abismo.\r\n"
    "\r\n"
    "#P 2\r\nY el Espíritu de Dios se movía\x01\x02\x07\x08\x0b\x0c\x10\x14 sobre la faz de las "
    "aguas. Y dijo Dios: Sea la luz; y fue la luz. Y vio Dios que la luz era buena; y separó "
    "Dios la luz de las tinieblas.\r\n"
    "#P 3\r\nY llamó Dios a la luz Día, y a las tinieblas llamó Noche.\r\n";

TEST(PrintPdf, ASelectionComesOutWithTheScreenLinesAndItsCitation) {
    if (!HayPdftotext()) GTEST_SKIP() << "no está pdftotext (poppler-utils)";
    Vista vista(kFuente, 10, 5000);
    vista.v.SetText(Vista1252(kPasaje));
    const QString& t = vista.v.Text();
    // From the middle of the first verse's line to the middle of the last one.
    const int inicio = int(t.indexOf(QStringLiteral("creó")));
    const int fin = int(t.indexOf(QStringLiteral("a las tinieblas")));
    const QString cita = QStringLiteral("(Génesis, Capítulo 1, 1)");
    auto lineas = LineasDeSeleccion(
        t, inicio, fin - inicio, [&](int p) { return vista.v.GetLineFromChar(p); }, cita,
        FormaDeDocumento(*vista.v.document()));
    Pdf pdf;
    const ResultadoImpresion r = Imprimir(pdf.impresora, *lineas, Opciones());
    ASSERT_EQ(r.estado, EstadoImpresion::Hecha) << r.error.toStdString();

    const auto pantalla = LineasEnPantalla(vista.v, inicio, fin);
    ASSERT_GT(pantalla.size(), 5u);  // the view wraps the verses
    QStringList esperadas = Textos(pantalla);
    esperadas << cita;
    const auto paginas = PaginasPdf(pdf.ruta);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(Renglones(paginas[0]), Renglones(esperadas));
    for (const QString& l : paginas[0])
        for (const QChar c : l) EXPECT_GE(c.unicode(), 32) << l.toStdString();

    // Line by line down the page: the empty screen line stays empty on paper, and the
    // citation comes two lines after the selection (a line holding a blank between).
    const auto cajas = CajasPdf(pdf.ruta);
    ASSERT_EQ(cajas.size(), size_t(esperadas.size()));
    const double alto = cajas[1].y - cajas[0].y;
    ASSERT_GT(alto, 3);
    for (size_t i = 1; i < pantalla.size(); ++i)
        EXPECT_NEAR(cajas[i].y - cajas[0].y, (pantalla[i].first - pantalla[0].first) * alto, 0.2)
            << cajas[i].texto.toStdString();
    EXPECT_NEAR(cajas.back().y - cajas[pantalla.size() - 1].y, 2 * alto, 0.2);
    EXPECT_EQ(r.lineas, pantalla.back().first - pantalla.front().first + 3);
}

// The margins on paper, exact to the millimetre from the paper's edges, whatever border
// the printer keeps: the top of the first line and the start of its first letter.
TEST(PrintPdf, TheMarginsAreCountedFromThePapersEdge) {
    if (!HayPdftotext()) GTEST_SKIP() << "no está pdftotext (poppler-utils)";
    auto primeraLinea = [](int superior, int izquierdo, double borde) {
        Pdf pdf;
        pdf.impresora.setPageMargins(QMarginsF(borde, borde, borde, borde),
                                     QPageLayout::Millimeter);
        auto lineas = LineasDeTexto(QStringLiteral("Margen"), {QFont(kFuente, 10), 500, {}});
        Imprimir(pdf.impresora, *lineas, Opciones(superior, izquierdo));
        const auto cajas = CajasPdf(pdf.ruta);
        return cajas.empty() ? LineaPdf{0, -100, -100, {}} : cajas[0];
    };
    struct Caso {
        int superior, izquierdo;
        double borde;
    };
    for (const Caso c :
         {Caso{25, 20, 10}, Caso{25, 20, 0}, Caso{25, 20, 4.23}, Caso{50, 35, 6}, Caso{11, 5, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << c.superior << "/" << c.izquierdo << " borde " << c.borde);
        const LineaPdf l = primeraLinea(c.superior, c.izquierdo, c.borde);
        EXPECT_EQ(l.texto, QStringLiteral("Margen"));
        EXPECT_NEAR(l.y, c.superior, 1.0);
        EXPECT_NEAR(l.x, c.izquierdo, 1.0);
    }
    // A margin inside the printer's border prints at the border.
    const LineaPdf dentro = primeraLinea(3, 2, 10);
    EXPECT_NEAR(dentro.y, 10, 1.0);
    EXPECT_NEAR(dentro.x, 10, 1.0);
}

TEST(PrintPdf, ANewPageBeginsOnPassingTenMillimetresFromTheEnd) {
    if (!HayPdftotext()) GTEST_SKIP() << "no está pdftotext (poppler-utils)";
    QString texto;
    for (int i = 1; i <= 150; ++i) texto += QStringLiteral("Línea %1\r\n").arg(i);
    Pdf pdf;
    auto lineas = LineasDeTexto(texto, {QFont(kFuente, 10), 2000, {}});
    const ResultadoImpresion r = Imprimir(pdf.impresora, *lineas, Opciones(30, 20));
    ASSERT_EQ(r.estado, EstadoImpresion::Hecha);
    const auto paginas = PaginasPdf(pdf.ruta);
    ASSERT_GE(paginas.size(), 3u);
    EXPECT_EQ(r.paginas, int(paginas.size()));
    QStringList todas;
    for (int i = 1; i <= 150; ++i) todas << QStringLiteral("Línea %1").arg(i);
    EXPECT_EQ(Renglones(Juntas(paginas)), Renglones(todas));

    const auto cajas = CajasPdf(pdf.ruta);
    ASSERT_EQ(cajas.size(), 150u);
    const double alto = cajas[1].y - cajas[0].y;
    const double fondo = Pdf::kMargenPagina + (297 - 2 * Pdf::kMargenPagina) - 10;
    for (size_t i = 0; i + 1 < cajas.size(); ++i) {
        if (cajas[i + 1].pagina == cajas[i].pagina) continue;
        // The last line of a full page lies above the limit, and one more would not.
        const double arriba = cajas[i].y - (cajas[0].y - (Pdf::kMargenPagina + 20));
        EXPECT_LE(arriba, fondo) << i;
        EXPECT_GT(arriba + alto, fondo) << i;
        EXPECT_NEAR(cajas[i + 1].y, cajas[0].y, 0.05) << "la página empieza arriba";
    }
}

// A screen line wider than the paper (a wide view, or a text without wrapping) goes on over
// the next printed lines, broken at blanks: every word reaches the paper, in order, and the
// next screen line starts below the last piece.
TEST(PrintPdf, ALineWiderThanThePaperGoesOnBelowInsteadOfBeingCut) {
    if (!HayPdftotext()) GTEST_SKIP() << "no está pdftotext (poppler-utils)";
    QStringList palabras;
    for (int i = 1; i <= 60; ++i) palabras << QStringLiteral("palabra%1").arg(i);
    const QString larga = palabras.join(u' ');
    Pdf pdf;
    auto lineas = LineasDeTexto(larga + QStringLiteral("\r\nFin"), {QFont(kFuente, 10), 0, {}});
    const ResultadoImpresion r = Imprimir(pdf.impresora, *lineas, Opciones());
    ASSERT_EQ(r.estado, EstadoImpresion::Hecha) << r.error.toStdString();
    const auto cajas = CajasPdf(pdf.ruta);
    ASSERT_GT(cajas.size(), 3u);
    QStringList impresas;
    for (size_t i = 0; i + 1 < cajas.size(); ++i) {
        impresas << cajas[i].texto;
        if (i > 0) {
            EXPECT_GT(cajas[i].y, cajas[i - 1].y + 1);  // a line below the other
        }
        EXPECT_NEAR(cajas[i].x, cajas[0].x, 0.5);  // all from the left margin
    }
    EXPECT_EQ(impresas.join(u' ').toStdString(), larga.toStdString());
    EXPECT_EQ(cajas.back().texto, QStringLiteral("Fin"));
    EXPECT_GT(cajas.back().y, cajas[cajas.size() - 2].y + 1);
    EXPECT_EQ(r.lineas, int64_t(cajas.size()));
}

// Screen lines wider than the paper: their paragraph is laid out at the paper's width, as if
// the screen had not broken it, so no printed line holds only the end of a screen line
// ("y fué / así."); the next paragraph starts on a line of its own.
TEST(PrintPdf, AParagraphWithLinesWiderThanThePaperIsLaidOutAtThePapersWidth) {
    if (!HayPdftotext()) GTEST_SKIP() << "no está pdftotext (poppler-utils)";
    QStringList palabras;
    for (int i = 1; i <= 90; ++i) palabras << QStringLiteral("palabra%1").arg(i);
    const QString parrafo = palabras.join(u' ');
    auto impresas = [](const QString& texto, qreal anchoPantalla) {
        Pdf pdf;
        auto lineas = LineasDeTexto(texto, {QFont(kFuente, 10), anchoPantalla, {}});
        const ResultadoImpresion r = Imprimir(pdf.impresora, *lineas, Opciones());
        EXPECT_EQ(r.estado, EstadoImpresion::Hecha) << r.error.toStdString();
        QStringList l;
        for (const LineaPdf& c : CajasPdf(pdf.ruta)) l << c.texto;
        return l;
    };
    const QString texto = parrafo + QStringLiteral("\r\nFin del texto.");
    // The screen breaks the paragraph into lines about one and a half papers wide.
    const QStringList conPantalla = impresas(texto, 1100);
    // The same paragraph as one unbroken line, which the paper alone breaks.
    const QStringList sinPantalla = impresas(texto, 0);
    ASSERT_GT(sinPantalla.size(), 4);
    EXPECT_EQ(conPantalla, sinPantalla);
    EXPECT_EQ(conPantalla.back(), QStringLiteral("Fin del texto."));
}

// The whole text in reading mode: the source file laid out line by line as the view, which
// holds only a few paragraphs, would lay it out if it held it all.
TEST(PrintPdf, TheWholeTextBreaksWhereTheViewWould) {
    if (!HayPdftotext()) GTEST_SKIP() << "no está pdftotext (poppler-utils)";
    const QString fuente = QStringLiteral(MORVA_TEXTOS_FUENTE "Relatos.txt");
    Vista entera(kFuente, 10, 6000);
    ASSERT_TRUE(entera.v.LoadFile(fuente));
    Vista lectura(kFuente, 10, 6000);
    lectura.v.SetText(entera.v.Text().left(300));
    Pdf pdf;
    auto lineas = LineasDeArchivo(fuente, FormaDeDocumento(*lectura.v.document()));
    ASSERT_TRUE(lineas);
    const ResultadoImpresion r = Imprimir(pdf.impresora, *lineas, Opciones());
    ASSERT_EQ(r.estado, EstadoImpresion::Hecha);
    const auto pantalla = LineasEnPantalla(entera.v, 0, int(entera.v.Text().size()));
    EXPECT_EQ(Renglones(Juntas(PaginasPdf(pdf.ruta))), Renglones(Textos(pantalla)));
    EXPECT_EQ(r.lineas, pantalla.back().first + 1);
}

// The first pages of the whole Bible, when it has been prepared for the benchmarks.
TEST(PrintPdf, TheFirstPagesOfTheBible) {
    if (!HayPdftotext()) GTEST_SKIP() << "no está pdftotext (poppler-utils)";
    const QString biblia = QStringLiteral(MORVA_BIBLIA_PRUEBAS);
    if (!QFileInfo::exists(biblia))
        GTEST_SKIP() << "no está " << biblia.toStdString() << " (módulo de la Biblia no instalado)";
    QFile f(biblia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray comienzo = f.read(80000);
    comienzo.truncate(comienzo.lastIndexOf('\n') + 1);
    Vista vista(kFuente, 11, 7000);
    vista.v.SetText(DesdeCp1252(comienzo.toStdString()));
    Pdf pdf;
    auto lineas = LineasDeArchivo(biblia, FormaDeDocumento(*vista.v.document()));
    // Cancelled once some 40 KB have been printed.
    const ResultadoImpresion r = Imprimir(pdf.impresora, *lineas, Opciones(),
                                          [](int64_t hecho, int64_t) { return hecho < 40000; });
    ASSERT_EQ(r.estado, EstadoImpresion::Cancelada);
    const auto paginas = PaginasPdf(pdf.ruta);
    ASSERT_GE(paginas.size(), 5u);
    const QStringList impresas = Juntas(paginas);
    const QStringList esperadas = Textos(LineasEnPantalla(vista.v, 0, int(vista.v.Text().size())));
    ASSERT_LT(impresas.size(), esperadas.size());
    EXPECT_EQ(Renglones(impresas), Renglones(esperadas.first(impresas.size())));
}

TEST(PrintPdf, AFileThatCannotBeWrittenIsAnErrorWithItsMessage) {
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(QStringLiteral("/no-existe/carpeta/salida.pdf"));
    auto lineas = LineasDeTexto(QStringLiteral("x"), {QFont(kFuente, 10), 500, {}});
    const ResultadoImpresion r = Imprimir(impresora, *lineas, Opciones());
    EXPECT_EQ(r.estado, EstadoImpresion::Fallida);
    EXPECT_EQ(r.error,
              QStringLiteral("No se puede escribir el archivo PDF /no-existe/carpeta/salida.pdf."));
}

}  // namespace
}  // namespace morva::salida
