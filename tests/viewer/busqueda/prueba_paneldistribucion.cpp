// The chart of the hits per book.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <map>

#include "ventanas_prueba.hpp"
#include "viewer/busqueda/paneldistribucion.hpp"

namespace morva::prueba {
namespace {

// "Distribución de los aciertos": the bars count the hits of each book as the chapter
// store places them; a click on a bar shows the book's first hit; the chart is copied as
// a picture and saved as PNG and SVG.
TEST_F(VentanasBusqueda_, TheChartCountsTheHitsOfEachBook) {
    AbrirTexto(
        "dios antes de las marcas\r\n"
        "#L Primero\r\n#C Uno\r\n#P 1\r\ndios es amor\r\n#P 2\r\ndios creó\r\n"
        "#L Segundo\r\n#C Uno\r\n#P 1\r\nnada\r\n"
        "#L Tercero\r\n#P 1\r\ny dios dijo\r\n#C Dos\r\n#P 2\r\ndios\r\n"
        "#P 3\r\ndios otra vez\r\n");
    FormPalabras* f = VentanasBusqueda::Palabras;
    ASSERT_TRUE(f->Activar());
    f->show();
    f->Text1->insert(QStringLiteral("dios"));
    QTest::keyClick(f->Text1, Qt::Key_Return);
    f->Command3->click();
    ASSERT_EQ(MV::NumAciertos, 5);

    PanelDistribucion* panel = VentanasBusqueda::Distribucion;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    ventana->Elemento(QStringLiteral("mnuDistribucionElemento"))->trigger();
    ASSERT_TRUE(panel->isVisible());
    QApplication::processEvents();

    // Each hit's book as the chapter store gives it.
    std::map<int64_t, int32_t> porLibro;
    Tabla& parrafos = *MV::TablaParrafos;
    parrafos.SeleccionarIndice("IdParrafo");
    for (int32_t n : Aciertos()) {
        ASSERT_TRUE(parrafos.Buscar(Tabla::Comparacion::Igual, int64_t(n)));
        ++porLibro[parrafos.Entero("IdLibro")];
    }
    const auto& libros = panel->Grafico->Libros();
    ASSERT_EQ(libros.size(), 3u);
    for (size_t i = 0; i < libros.size(); ++i)
        EXPECT_EQ(libros[i].cuenta, porLibro[int64_t(i + 1)]) << libros[i].titulo;
    EXPECT_EQ(libros[1].titulo, "Segundo");
    EXPECT_EQ(panel->Grafico->Titulo(), QStringLiteral("5 aciertos en 2 libros"));

    // A click on the third bar: the first hit of that book.
    GraficoAciertos* g = panel->Grafico;
    auto barra = [g](int i) {
        for (int x = 0; x < g->width(); ++x)
            if (BarraEn(g->rect(), g->Libros(), QPointF(x, g->height() / 2)) == i)
                return QPoint(x + 2, g->height() / 2);
        return QPoint(-1, -1);
    };
    ASSERT_GE(barra(2).x(), 0);
    QTest::mouseClick(g, Qt::LeftButton, {}, barra(2));
    EXPECT_EQ(MV::AciertoActual, libros[2].primero);
    EXPECT_EQ(MV::ParrafoActual, MV::Aciertos[size_t(libros[2].primero)]);
    EXPECT_EQ(Panel(), QStringLiteral("Párrafo  3 de  5"));
    // A book without hits beeps.
    const int pitidos = dialogos.pitidos;
    QTest::mouseClick(g, Qt::LeftButton, {}, barra(1));
    EXPECT_EQ(dialogos.pitidos, pitidos + 1);
    EXPECT_EQ(MV::AciertoActual, 3);

    // The picture: on the clipboard, and as PNG and SVG files.
    panel->CopiarLaImagen->click();
    const QSize tamano = panel->Imagen().size();
    EXPECT_FALSE(tamano.isEmpty());
    EXPECT_EQ(QApplication::clipboard()->image().size(), tamano);
    const QString png = carpeta + QStringLiteral("grafico.png");
    const QString svg = carpeta + QStringLiteral("grafico.svg");
    dialogos.respuestasArchivo.push_back(carpeta + QStringLiteral("grafico"));
    dialogos.respuestasArchivo.push_back(svg);
    panel->GuardarLaImagen->click();
    panel->GuardarLaImagen->click();
    QImage leida(png);
    EXPECT_EQ(leida.size(), tamano);
    QFile f2(svg);
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    const QByteArray bytes = f2.readAll();
    EXPECT_TRUE(bytes.contains("<svg")) << bytes.left(200).toStdString();
    EXPECT_TRUE(bytes.contains("Tercero"));
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'|').toStdString();

    // Its own close button turns the command off.
    panel->close();
    EXPECT_FALSE(ventana->MenuMarcado(QStringLiteral("mnuDistribucionElemento")));
}

// Narrow bars (many books): the counts go upwards, wider than their bars, and none may be
// written over a neighbouring bar. Every column of a bar is one unbroken run of its colour.
TEST(Distribucion, NoCountIsWrittenOverANeighbouringBar) {
    // Each slot a little more than half a line wide: the count of a short bar two slots from
    // the tallest one has room beside that one's count, but not beside its other neighbour,
    // a tall bar whose own count gave way.
    const QFontMetricsF m{QFont()};
    const double paso = m.height() * 0.54;
    std::vector<AciertosLibro> libros;
    for (int i = 0; i < 66; ++i) {
        const int32_t cuentas[] = {1000, 900, 3, 0, 0, 0, 40, 0, 2, 700, 0};
        libros.push_back({"Libro " + std::to_string(i), i + 1, cuentas[i % 11], i + 1});
    }
    QImage imagen(int(16 + paso * 66), 300, QImage::Format_RGB32);
    {
        QPainter pintor(&imagen);
        pintor.setFont(QFont());
        DibujarDistribucion(pintor, imagen.rect(), QStringLiteral("Título"), libros);
    }
    const QRgb barra = qRgb(40, 90, 160);
    int columnasConBarra = 0;
    int arribaDeTodo = imagen.height();
    for (int x = 0; x < imagen.width(); ++x) {
        int primera = -1, ultima = -1, enBarra = 0;
        for (int y = 0; y < imagen.height(); ++y) {
            if (imagen.pixel(x, y) != barra) continue;
            if (primera < 0) primera = y;
            ultima = y;
            ++enBarra;
        }
        if (primera < 0) continue;
        ++columnasConBarra;
        arribaDeTodo = std::min(arribaDeTodo, primera);
        EXPECT_EQ(enBarra, ultima - primera + 1) << "column " << x;
    }
    ASSERT_GT(columnasConBarra, 66);
    // The counts of the tallest bars are there, above them and below the title.
    int oscuros = 0;
    for (int y = int(2 + m.height() * 1.5) + 1; y < arribaDeTodo; ++y)
        for (int x = 0; x < imagen.width(); ++x) oscuros += qGray(imagen.pixel(x, y)) < 100;
    EXPECT_GT(oscuros, 10);
}

}  // namespace
}  // namespace morva::prueba
