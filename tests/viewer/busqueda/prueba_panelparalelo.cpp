// The parallel view: a second text beside the first, following it by reference, with a
// search of its own.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <memory>

#include "tests/apoyo/dialogos_guionados.hpp"
#include "ventanas_prueba.hpp"
#include "viewer/busqueda/conexion.hpp"
#include "viewer/busqueda/panelparalelo.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"

namespace morva::prueba {
namespace {

// "Ver > Texto en paralelo": the second text follows the first by reference.
TEST(PanelParalelo, TheSecondTextFollowsTheFirst) {
    plataforma::DialogosGuionados dialogos;
    plataforma::EstablecerDialogos(&dialogos);
    QTemporaryDir textos;
    MV::Reiniciar();
    auto ventana = std::make_unique<MDIForm1>();
    ConectarBusqueda(*ventana);
    ventana->show();
    const std::string es = IndexarEnCarpeta(textos.path(), "es", "Reina-Valera",
                                            "#L Juan\r\n#C Capítulo 3\r\n#P 15\r\nPara que todo\r\n"
                                            "#P 16\r\nPorque de tal manera\r\n");
    const std::string en =
        IndexarEnCarpeta(textos.path(), "en", "King James",
                         "#L John\r\n#C Chapter 1\r\n#P 1\r\nIn the beginning\r\n"
                         "#C Chapter 3\r\n#P 15\r\nThat whosoever\r\n"
                         "#P 16\r\nFor God so loved\r\n");
    MV::LineaOrdenes = QString::fromStdString(es + ".mvi");
    ASSERT_TRUE(MV::AbrirTexto());
    PanelParalelo panel(ventana.get());
    dialogos.respuestasArchivo.push_back(QString::fromStdString(en + ".mvi"));
    ASSERT_TRUE(panel.Elegir());
    panel.Seguir(4);  // Juan 3:16
    EXPECT_EQ(panel.ParrafoMostrado(), 6);
    EXPECT_EQ(panel.Lugar->text(), QStringLiteral("John 3:16"));
    EXPECT_TRUE(panel.Vista->toPlainText().startsWith(QStringLiteral("   16\nFor God so loved")))
        << panel.Vista->toPlainText().toStdString();

    // The second text's own search: its words marked in the search's blue and bold, kept
    // as the panel follows the first text; an empty box takes the marks away.
    auto marcada = [&panel](const QString& palabra) {
        const int i = int(panel.Vista->toPlainText().indexOf(palabra));
        EXPECT_GE(i, 0) << palabra.toStdString();
        QTextCursor c(panel.Vista->document());
        c.setPosition(i + 1);
        const QTextCharFormat f = c.charFormat();
        return f.foreground().color() == QColor(0, 0, 255) && f.fontWeight() == QFont::Bold;
    };
    struct Caso {
        QString consulta, resumen;
        std::vector<QString> marcadas, sinMarcar;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("god Y Loved"),
         QStringLiteral("1 párrafo en este texto."),
         {QStringLiteral("God"), QStringLiteral("loved")},
         {QStringLiteral("For")}},
        {QStringLiteral("\"so loved\" O zarza"),
         QStringLiteral("1 párrafo en este texto. El texto no tiene «zarza»."),
         {QStringLiteral("so"), QStringLiteral("loved")},
         {QStringLiteral("God")}},
        {QStringLiteral("god Y"),
         QStringLiteral("falta una palabra después del último operador"),
         {},
         {QStringLiteral("God")}},
        {QString(), QString(), {}, {QStringLiteral("God"), QStringLiteral("loved")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.consulta.toStdString());
        panel.Text1->setText(c.consulta);
        QTest::mouseClick(panel.Command1, Qt::LeftButton);
        EXPECT_EQ(panel.Label1->text(), c.resumen);
        for (const QString& w : c.marcadas) EXPECT_TRUE(marcada(w)) << w.toStdString();
        for (const QString& w : c.sinMarcar) EXPECT_FALSE(marcada(w)) << w.toStdString();
    }
    panel.Text1->setText(QStringLiteral("whosoever"));
    QTest::keyClick(panel.Text1, Qt::Key_Return);
    panel.Seguir(3);  // Juan 3:15
    EXPECT_EQ(panel.ParrafoMostrado(), 5);
    EXPECT_TRUE(marcada(QStringLiteral("whosoever")));
    EXPECT_FALSE(marcada(QStringLiteral("That")));
    // A text that cannot be opened: its message, and the panel keeps the text it had.
    dialogos.respuestasArchivo.push_back(textos.path() + QStringLiteral("/nada.mvi"));
    EXPECT_FALSE(panel.Elegir());
    EXPECT_EQ(dialogos.Mensajes().size(), 1);
    panel.Seguir(4);
    EXPECT_EQ(panel.ParrafoMostrado(), 6);
    MV::CerrarTexto();
    plataforma::EstablecerDialogos(nullptr);
}

}  // namespace
}  // namespace morva::prueba
