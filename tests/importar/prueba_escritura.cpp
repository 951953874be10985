/*
 * Checks the writer of imported text. ComponerTexto turns a TextoBiblico into "#L", "#C" and "#P"
 * marker lines with the verses between them, in Windows-1252 with CR LF, and counts the markers.
 * EscribirTexto writes that text to a file only when the marker count is within a limit. The Qt
 * helpers read and write raw bytes, so results compare byte for byte.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "formats/reglas.hpp"
#include "importar/texto_biblico.hpp"

namespace {

namespace importar = morva::importar;

using importar::Capitulo;
using importar::Libro;
using importar::TextoBiblico;

std::string Leer(const QString& ruta) {
    QFile fichero(ruta);
    // A file that cannot be opened reads as a sentinel that no expected content matches.
    if (!fichero.open(QIODevice::ReadOnly)) return "<no existe>";
    return fichero.readAll().toStdString();
}

void Escribir(const QString& ruta, const std::string& bytes) {
    QFile fichero(ruta);
    // ASSERT in a void helper returns from the helper only, not from the test that called it.
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Two books, one with two verses, one whose only verse is full of would-be markup.
TextoBiblico TextoPequeno() {
    // Genesis verse 2 has blanks at its ends and a line break inside. The Exodus verse holds a
    // "#P" and a backslash, neither of which may survive as markup.
    TextoBiblico texto;
    texto.libros.push_back(Libro{
        "Génesis", {Capitulo{"Capítulo 1", {{1, "En el principio"}, {2, " Y la\ntierra "}}}}});
    texto.libros.push_back(Libro{"Éxodo", {Capitulo{"Capítulo 1", {{1, "#P 9 \\TEMA"}}}}});
    return texto;
}

TEST(ComponerTexto, WritesMarkersAndVersesInWindows1252WithCrLf) {
    const importar::TextoCompuesto compuesto = importar::ComponerTexto(TextoPequeno());
    // Verse text is trimmed, and its inner line break becomes a blank. A "#" in a verse is
    // replaced and a backslash becomes "/", as LimpiarLinea does.
    EXPECT_EQ(compuesto.bytes,
              "#L G\xE9nesis\r\n"
              "#C Cap\xEDtulo 1\r\n"
              "#P 1\r\nEn el principio\r\n"
              "#P 2\r\nY la tierra\r\n"
              "#L \xC9xodo\r\n"
              "#C Cap\xEDtulo 1\r\n"
              "#P 1\r\nN\xBAP 9 /TEMA\r\n");
    EXPECT_EQ(compuesto.recuento.libros, 2);
    EXPECT_EQ(compuesto.recuento.capitulos, 2);
    EXPECT_EQ(compuesto.recuento.versiculos, 3);
    // Seven markers: two books, two chapters and three verses.
    EXPECT_EQ(compuesto.recuento.Marcas(), 7);
}

// Reads the composed text the way the indexer does: markers at any byte, paragraphs by lines
// beginning with "#", topic lines as the first non-blank line after a "#P" line.
TEST(ComponerTexto, NoVerseTextReadsAsMarkupOrTopics) {
    TextoBiblico texto;
    Capitulo capitulo{"Capítulo 1", {}};
    // Each string tries a different way to fake markup. There are markers at the start and
    // mid-line, a word beginning "#P", topic lines with backslashes, an embedded CR LF, leading
    // line breaks and a Windows path.
    const char* peligrosos[] = {
        "#L Otro libro", "dice #C uno y #T dos", "#Pedro",     "\\FE: ACTO\\ESPERANZA",
        "   \\FE",       "texto\r\n#P 5\r\nmás", "\n\n\\TEMA", "# suelto",
        "C:\\ruta"};
    int numero = 0;
    for (const char* peligroso : peligrosos) capitulo.versiculos.push_back({++numero, peligroso});
    texto.libros.push_back(Libro{"Libro", {capitulo}});

    const std::string bytes = importar::ComponerTexto(texto).bytes;
    int marcas = 0;
    // Counts every "#" followed by L, C, T or P anywhere in the bytes, not just at the start of a
    // line.
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == '#' && std::string_view("LCTP").find(bytes[i + 1]) != std::string::npos) {
            ++marcas;
        }
    }
    // One book marker, one chapter marker and one "#P" per verse; nothing from the verse text
    // counts.
    EXPECT_EQ(marcas, 2 + numero);

    int lineasConAlmohadilla = 0;
    bool trasParrafo = false;
    std::size_t inicio = 0;
    while (inicio < bytes.size()) {
        const std::size_t fin = bytes.find("\r\n", inicio);
        ASSERT_NE(fin, std::string::npos);
        const std::string linea = bytes.substr(inicio, fin - inicio);
        // No line keeps a stray CR, LF or backslash.
        EXPECT_EQ(linea.find_first_of("\r\n\\"), std::string::npos) << linea;
        if (!linea.empty() && linea[0] == '#') ++lineasConAlmohadilla;
        if (trasParrafo) {
            // The line after a "#P" line is the verse itself and must not start with "#".
            EXPECT_NE(linea.substr(0, 1), "#") << linea;
        }
        trasParrafo = linea.rfind("#P", 0) == 0;
        inicio = fin + 2;
    }
    EXPECT_EQ(lineasConAlmohadilla, 2 + numero);
}

TEST(EscribirTexto, WritesTheWholeFile) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath("biblia.txt");
    // A limit of 7 equals the small text's 7 markers, so the write goes ahead.
    const importar::ResultadoEscritura resultado =
        importar::EscribirTexto(TextoPequeno(), ruta.toStdString(), 7);
    ASSERT_TRUE(resultado.correcto) << resultado.error;
    EXPECT_EQ(Leer(ruta), importar::ComponerTexto(TextoPequeno()).bytes);
    // Only the target is left in the folder; no temporary or extra file remains beside it.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList{"biblia.txt"});
}

TEST(EscribirTexto, OverTheLimitWritesNothingAndKeepsTheOldFile) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString nueva = carpeta.filePath("nueva.txt");
    const QString anterior = carpeta.filePath("anterior.txt");
    Escribir(anterior, "texto anterior\r\n");

    for (const QString& ruta : {nueva, anterior}) {
        const importar::ResultadoEscritura resultado =
            importar::EscribirTexto(TextoPequeno(), ruta.toStdString(), 6);
        EXPECT_FALSE(resultado.correcto);
        EXPECT_NE(resultado.error.find("7 marcas"), std::string::npos) << resultado.error;
        EXPECT_NE(resultado.error.find("máximo 6"), std::string::npos) << resultado.error;
        EXPECT_NE(resultado.error.find("No se ha escrito nada"), std::string::npos);
    }
    EXPECT_FALSE(QFile::exists(nueva));
    // The refused write leaves the old file as it was and creates no new file.
    EXPECT_EQ(Leer(anterior), "texto anterior\r\n");
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList{"anterior.txt"});
}

// Without a limit of its own the writer takes a text of exactly 32,767 markers (one book,
// one chapter, the rest verses) and refuses one more verse.
TEST(EscribirTexto, DefaultLimitIsTheCounterLimit) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath("grande.txt");
    TextoBiblico texto;
    texto.libros.push_back(Libro{"Libro", {Capitulo{"Capítulo 1", {}}}});
    auto& versiculos = texto.libros[0].capitulos[0].versiculos;
    // One book, one chapter and kMaximoContador - 2 verses make exactly kMaximoContador markers: 1
    // + 1 + 32,765 = 32,767.
    for (int v = 1; v <= morva::reglas::kMaximoContador - 2; ++v) versiculos.push_back({v, "x"});

    const importar::ResultadoEscritura justo = importar::EscribirTexto(texto, ruta.toStdString());
    ASSERT_TRUE(justo.correcto) << justo.error;
    EXPECT_EQ(justo.compuesto.recuento.Marcas(), morva::reglas::kMaximoContador);

    // Removes the first file, so the refused write can be seen to create nothing.
    QFile::remove(ruta);
    // One more verse takes the count to 32,768, one past the limit.
    versiculos.push_back({morva::reglas::kMaximoContador - 1, "x"});
    const importar::ResultadoEscritura pasado = importar::EscribirTexto(texto, ruta.toStdString());
    EXPECT_FALSE(pasado.correcto);
    EXPECT_NE(pasado.error.find("32768 marcas"), std::string::npos) << pasado.error;
    EXPECT_NE(pasado.error.find("máximo 32767"), std::string::npos) << pasado.error;
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST(EscribirTexto, MissingFolderGivesAClearError) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // Two folders under the temporary one do not exist, and the writer must report that it cannot
    // create the file there.
    const std::string ruta = carpeta.filePath("no/existe/biblia.txt").toStdString();
    const importar::ResultadoEscritura resultado = importar::EscribirTexto(TextoPequeno(), ruta);
    EXPECT_FALSE(resultado.correcto);
    EXPECT_NE(resultado.error.find("No se puede crear «" + ruta + "»"), std::string::npos)
        << resultado.error;
}

}  // namespace
