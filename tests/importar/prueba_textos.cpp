// The sample texts shipped in Textos/ keep the bytes the indexer expects.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>

namespace {

// Checks each sample text except CMakeLists.txt: it ends in CR LF, opens with a "#L" line, holds
// only printable Windows-1252 bytes, and puts topic lines right after "#P" lines.
TEST(SampleTexts, AreWindows1252WithCrLfAndMarkersOnlyAtLineStart) {
    const QDir carpeta(MORVA_TEXTOS_FUENTE);
    QStringList textos = carpeta.entryList({"*.txt"}, QDir::Files);
    textos.removeAll("CMakeLists.txt");
    ASSERT_GE(textos.size(), 5);
    for (const QString& nombre : textos) {
        SCOPED_TRACE(nombre.toStdString());
        QFile fichero(carpeta.filePath(nombre));
        ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
        const std::string bytes = fichero.readAll().toStdString();
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(bytes.rfind("#L", 0), 0u) << "a text begins with its first book";

        bool trasParrafo = false;
        int temas = 0;
        std::size_t inicio = 0;
        while (inicio < bytes.size()) {
            const std::size_t fin = bytes.find("\r\n", inicio);
            // Because the text must end in CR LF, every line, the last included, is found here
            // before inicio passes the end.
            ASSERT_NE(fin, std::string::npos) << "line without CR LF at byte " << inicio;
            const std::string linea = bytes.substr(inicio, fin - inicio);
            for (std::size_t i = 0; i < linea.size(); ++i) {
                const auto byte = static_cast<unsigned char>(linea[i]);
                // Rejects control bytes below 0x20, DEL, and the five byte values Windows-1252
                // leaves undefined; a lone CR or LF inside a line also fails here.
                EXPECT_TRUE(byte >= 0x20 && byte != 0x7F && byte != 0x81 && byte != 0x8D &&
                            byte != 0x8F && byte != 0x90 && byte != 0x9D)
                    << "byte " << static_cast<int>(byte) << " in: " << linea;
                // UTF-8 saved by mistake shows as "Ã" or "Â" before a continuation byte.
                const auto siguiente =
                    i + 1 < linea.size() ? static_cast<unsigned char>(linea[i + 1]) : 0;
                EXPECT_FALSE((byte == 0xC3 || byte == 0xC2) && siguiente >= 0x80 &&
                             siguiente <= 0xBF)
                    << linea;
            }
            const std::size_t almohadilla = linea.find('#');
            if (almohadilla != std::string::npos) {
                EXPECT_EQ(almohadilla, 0u) << linea;
                // The byte after "#" must be one of L, C, T or P.
                EXPECT_NE(std::string("LCTP").find(linea.substr(1, 1)), std::string::npos) << linea;
                EXPECT_EQ(linea.find('#', 1), std::string::npos) << linea;
            }
            if (!linea.empty() && linea[0] == '\\') {
                EXPECT_TRUE(trasParrafo) << "topic line not right after a #P line: " << linea;
                ++temas;
            }
            // Only the line directly before a backslash line counts: a blank line between "#P" and
            // the topic fails the check above.
            trasParrafo = linea.rfind("#P", 0) == 0;
            inicio = fin + 2;
        }
        // This one text is allowed to have no topic lines; every other must have at least one.
        if (nombre != "BJ-Cartas.txt") {
            EXPECT_GT(temas, 0);
        }
    }
}

}  // namespace
