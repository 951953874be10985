// A passage "como se lee": the paragraphs of the source text without markers or topic
// lines, headings apart, each number before its paragraph, the citation last.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include "viewer/salida/como_se_lee.hpp"

namespace morva::salida {
namespace {

TEST(ComoSeLee, PlainTextOfEachKindOfParagraph) {
    struct Caso {
        const char* texto;
        const char* cita;
        const char* leido;
    };
    const Caso casos[] = {
        // Headings apart, the topic line left out, the verse number before its text.
        {"#L Juan\r\n#C Capítulo 3\r\n#P 16\r\n\\FE:Amor\r\nPorque de tal manera.\r\n", "",
         "Juan\r\n\r\nCapítulo 3\r\n\r\n16 Porque de tal manera.\r\n"},
        // A chapter-list title is a heading; a paragraph without a title is its text.
        {"#T Nota\r\n#P\r\nSin título.\r\n", "", "Nota\r\n\r\nSin título.\r\n"},
        // A title of words on its own line; the lines of the text kept, blanks trimmed.
        {"#P 5. El calendario\r\n  Línea uno\r\n\r\nLínea dos  \r\n\r\n", "",
         "5. El calendario\r\nLínea uno\r\n\r\nLínea dos\r\n"},
        // Text before the first marker is no paragraph; a number without text stays.
        {"Antes\r\n#P 7.\r\n", "", "7.\r\n"},
        // A marker inside a line starts a paragraph there.
        {"#P 3\r\nUno#P 4\r\nDos\r\n", "", "3 Uno\r\n4 Dos\r\n"},
        {"#P 1\r\nA\r\n", "Juan 1:1", "1 A\r\n\r\nJuan 1:1\r\n"},
    };
    for (const Caso& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(TextoComoSeLee(PiezasDeLectura(texto), QString::fromUtf8(c.cita)),
                  QString::fromUtf8(c.leido))
            << c.texto;
    }
}

TEST(ComoSeLee, HeadingsAreLargerAndBold) {
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(12);
    const auto piezas =
        PiezasDeLectura(QStringLiteral("#L Juan\r\n#C Capítulo 3\r\n#P 16\r\nPorque.\r\n"));
    const auto documento = DocumentoComoSeLee(piezas, QStringLiteral("Juan 3:16"), fuente);
    ASSERT_EQ(documento->blockCount(), 4);
    QTextBlock b = documento->begin();
    const QFont libro = b.begin().fragment().charFormat().font();
    b = b.next();
    const QFont capitulo = b.begin().fragment().charFormat().font();
    EXPECT_TRUE(libro.bold() && capitulo.bold());
    EXPECT_GT(libro.pointSizeF(), capitulo.pointSizeF());
    EXPECT_GT(capitulo.pointSizeF(), fuente.pointSizeF());
    b = b.next();
    EXPECT_EQ(b.text(), QStringLiteral("16 Porque."));
    EXPECT_TRUE(b.begin().fragment().charFormat().font().bold());  // the number
    EXPECT_EQ(b.next().text(), QStringLiteral("Juan 3:16"));
}

}  // namespace
}  // namespace morva::salida
