// morva-leer run as a program: on a sample text, on a small Bible and, when it has been
// imported, on the whole Bible.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <string>

#include "formats/letras.hpp"
#include "tests/apoyo/archivos.hpp"
#include "tests/apoyo/texto_indexado.hpp"

using morva::prueba::TextoIndexado;

namespace {

// Each run's result: codigo is the child's exit code, or -1 when it did not exit normally; out and
// err hold the raw UTF-8 bytes of its standard output and error.
struct Salida {
    int codigo = -1;
    std::string out, err;
};

// Runs the morva-leer program with the given arguments and waits up to 30 seconds. A crash gives
// codigo -1, so any test that expects 0 or 2 fails.
Salida Leer(const QStringList& argumentos) {
    QProcess p;
    p.start(QStringLiteral(MORVA_LEER), argumentos);
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

// The descriptor of an indexed set is the text's path with ".mvi" added.
QString Mvi(const TextoIndexado& t) { return QString::fromStdString(t.RutaTexto() + ".mvi"); }

TEST(MorvaLeer, PassagesOfASampleAndOfABible) {
    TextoIndexado huerta("leer_huerta");
    // The sample file is stored as Windows-1252 bytes; it is turned into UTF-8 because Indexar is
    // given UTF-8, as in the literals below.
    ASSERT_TRUE(huerta.Indexar(morva::Utf8DesdeCp1252(
        morva::pruebas::LeerBytes(std::string(MORVA_TEXTOS_FUENTE) + "/Huerta.txt"))));
    TextoIndexado biblia("leer_biblia");
    // Paragraph 16 spans two lines, and the program joins them with a blank. The line "\Amor" in
    // paragraph 17 is a topic line, which the output of "3,16-17" leaves out.
    ASSERT_TRUE(
        biblia.Indexar("#L Juan\r\n#C Capítulo 3\r\n"
                       "#P 15\r\npara que todo aquel\r\n"
                       "#P 16\r\nPorque de tal manera\r\namó Dios al mundo,\r\n"
                       "#P 17\r\n\\Amor\r\nPorque no envió\r\n"
                       "#L 1 Juan\r\n#C Capítulo 4\r\n#P 8\r\nDios es amor.\r\n"));
    struct Caso {
        const TextoIndexado* texto;
        QStringList referencia;
        std::string salida;  // UTF-8
    };
    // Each expected output is the paragraphs, then a citation in parentheses of book, chapter
    // heading and paragraph. For a whole chapter the paragraph part is empty, as in "(Juan,
    // Capítulo 3, )".
    const Caso casos[] = {
        {&biblia, {"Jn 3:16"}, "Porque de tal manera amó Dios al mundo,\n(Juan, Capítulo 3, 16)\n"},
        {&biblia,
         {"juan", "3,16-17"},  // the reference in several arguments; a topic line left out
         "Porque de tal manera amó Dios al mundo,\nPorque no envió\n(Juan, Capítulo 3, 16)\n"},
        {&biblia, {"1 Jn 4:8"}, "Dios es amor.\n(1 Juan, Capítulo 4, 8)\n"},
        {&biblia,
         {"Juan 3"},  // a chapter: its heading first
         "Capítulo 3\npara que todo aquel\nPorque de tal manera amó Dios al mundo,\n"
         "Porque no envió\n(Juan, Capítulo 3, )\n"},
        {&huerta,
         {"Primavera 2:5"},  // the citation of a text's own titles
         "Los tomates, los pimientos y las berenjenas se siembran en semillero, a cubierto, a "
         "principios de marzo. Las judías y el maíz esperan a que la tierra esté templada, "
         "cuando ya no hay peligro de heladas.\n"
         "(Primavera en la huerta, Capítulo 2. Sembrar, 5.)\n"},
    };
    for (const auto& c : casos) {
        const Salida s = Leer(QStringList{Mvi(*c.texto)} + c.referencia);
        EXPECT_EQ(s.codigo, 0) << c.referencia.join(' ').toStdString() << ": " << s.err;
        EXPECT_EQ(s.out, c.salida) << c.referencia.join(' ').toStdString();
    }
}

TEST(MorvaLeer, RefusalsExitWithTwoAndASpanishMessage) {
    TextoIndexado biblia("leer_rechazos");
    ASSERT_TRUE(biblia.Indexar("#L Juan\r\n#C Capítulo 3\r\n#P 16\r\nPorque\r\n"));
    struct Caso {
        QStringList argumentos;
        const char* mensaje;
    };
    const Caso casos[] = {
        {{Mvi(biblia), "Juan 30"}, "morva-leer: Juan no tiene el capítulo ni el párrafo 30.\n"},
        {{Mvi(biblia), "Marcos 1"}, "morva-leer: No hay ningún libro «Marcos» en este texto.\n"},
        {{Mvi(biblia), "Juan 3:99"}, "morva-leer: Juan 3 no tiene el párrafo 99.\n"},
        {{Mvi(biblia)}, "morva-leer: faltan la ruta del texto y la referencia\n"},
        {{"/no/existe.mvi", "Juan 3"}, "morva-leer: "},
        {{"texto.txt", "Juan 3"},
         "morva-leer: Error: el archivo indicado no tiene la extensión .MVI"},
    };
    // Every refusal must exit with 2, print nothing on standard output, and start its standard
    // error with the expected message. For the missing file only the program's prefix is checked.
    for (const auto& c : casos) {
        const Salida s = Leer(c.argumentos);
        EXPECT_EQ(s.codigo, 2) << c.argumentos.join(' ').toStdString();
        EXPECT_TRUE(s.out.empty()) << s.out;
        EXPECT_TRUE(s.err.starts_with(c.mensaje)) << s.err;
    }
    // Help is not a refusal: it exits with 0 and prints the usage on standard output.
    const Salida ayuda = Leer({"--help"});
    EXPECT_EQ(ayuda.codigo, 0);
    EXPECT_TRUE(ayuda.out.starts_with("Uso:\n  morva-leer RUTA.mvi REFERENCIA")) << ayuda.out;
}

// The imported Bible (the fixture "Biblia"), indexed here.
TEST(MorvaLeerBiblia, TheWholeBible) {
    const std::string fuente = MORVA_BIBLIA_PRUEBAS;
    // The imported Bible is optional, so the test is skipped rather than failed when its source
    // file is absent.
    if (!std::filesystem::exists(fuente))
        GTEST_SKIP() << "no está " << fuente << " (módulo de la Biblia no instalado)";
    TextoIndexado biblia("leer_biblia_entera");
    ASSERT_TRUE(biblia.Indexar(morva::Utf8DesdeCp1252(morva::pruebas::LeerBytes(fuente))));
    struct Caso {
        const char* referencia;
        const char* contiene;  // in the first line
        int lineas;            // paragraphs and the citation
        const char* cita;      // the last line: an imported Bible is cited in the Bible form
    };
    // The line count is the paragraph lines plus the citation, and a chapter adds its heading.
    // "Sal 23" gives 8 lines: the heading, six verses and the citation. "1 Co 13:4-7" gives 5
    // lines: four verses and the citation.
    const Caso casos[] = {
        {"Jn 3:16", "de tal manera amó Dios al mundo", 2, "Juan 3:16"},
        {"Sal 23", "Capítulo 23", 8, "Salmos 23"},
        {"1 Juan 4:8", "Dios es amor", 2, "1 Juan 4:8"},
        {"Judas 3", "Amados", 2, "Judas 3"},
        {"Génesis 1:1", "EN el principio crió Dios los cielos y la tierra", 2, "Génesis 1:1"},
        {"Ap 22:21", "La gracia de nuestro Señor Jesucristo", 2, "Apocalipsis 22:21"},
        {"1 Co 13:4-7", "La caridad es sufrida", 5, "1 Corintios 13:4-7"},
    };
    for (const auto& c : casos) {
        const Salida s = Leer({Mvi(biblia), c.referencia});
        ASSERT_EQ(s.codigo, 0) << c.referencia << ": " << s.err;
        const std::string primera = s.out.substr(0, s.out.find('\n'));
        EXPECT_NE(primera.find(c.contiene), std::string::npos) << c.referencia << ": " << primera;
        EXPECT_EQ(std::count(s.out.begin(), s.out.end(), '\n'), c.lineas) << c.referencia << "\n"
                                                                          << s.out;
        // The search for a newline starts at size-2, which skips the trailing newline. For the
        // output "a\nJuan 3:16\n" (size 12) the search starts at index 10 and finds index 1, so
        // the last line is "Juan 3:16\n". With one line only, npos+1 wraps to 0 and the whole
        // output is compared.
        const size_t ultima = s.out.rfind('\n', s.out.size() >= 2 ? s.out.size() - 2 : 0);
        EXPECT_EQ(s.out.substr(ultima + 1), std::string(c.cita) + "\n") << c.referencia;
    }
}

}  // namespace
