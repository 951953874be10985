// The print file, the view's line layout and the printed pages.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>

#include "platform/aplicacion.hpp"
#include "viewer/core/richtextbox.hpp"
#include "viewer/output/impresion.hpp"

namespace morva::salida {
namespace {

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

TEST(Maquetador, RompeLasLineasDondeLaVista) {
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
            for (int twips : {1500, 4000, 9000})
                ComprobarComoLaVista(texto, QString::fromLatin1(fuente), puntos, twips);
}

}  // namespace
}  // namespace morva::salida
