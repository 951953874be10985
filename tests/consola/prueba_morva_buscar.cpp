#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <filesystem>

#include "tests/apoyo/conjunto.hpp"
#include "tests/apoyo/texto_indexado.hpp"

using morva::prueba::ConjuntoPalabras;

namespace {

struct Salida {
    int codigo = -1;
    std::string out, err;
};

Salida Ejecutar(const QStringList& argumentos) {
    QProcess p;
    p.start(QStringLiteral(MORVA_BUSCAR), argumentos);
    p.waitForFinished(10000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

class MorvaBuscar : public ::testing::Test {
  protected:
    void SetUp() override {
        base_ = conjunto_.Escribir({{"dios", {1, 3, 5}},
                                    {"amor", {2, 3, 5, 8}},
                                    {"y", {1, 2, 3, 4, 5}},
                                    {"canción", {4}},
                                    {"canciones", {6}},
                                    {"prólogo", {0, 2}}});
        mvi_ = QString::fromStdString(base_ + ".mvi");
    }
    ConjuntoPalabras conjunto_{"cli"};
    std::string base_;
    QString mvi_;
};

struct Caso {
    QStringList palabras;
    const char* salida;
};

TEST_F(MorvaBuscar, CombinesFromLeftToRight) {
    const std::vector<Caso> casos = {
        {{"dios"}, "3\n1\n3\n5\n"},
        {{"dios", "Y", "amor"}, "2\n3\n5\n"},
        {{"dios", "O", "amor"}, "5\n1\n2\n3\n5\n8\n"},
        {{"dios", "y", "y"}, "3\n1\n3\n5\n"},  // operator, then the word "y"
        {{"amor", "o", "y", "Y", "dios"}, "3\n1\n3\n5\n"},
        // Not in the text as typed: the word that folds to it, never the plural.
        {{"dios", "Y", "amor", "O", "cancion"}, "3\n3\n4\n5\n"},
        {{"cancion"}, "1\n4\n"},
        {{"canción"}, "1\n4\n"},
        {{"dios", "Y", "canción"}, "0\n"},
        {{"prólogo"}, "1\n2\n"},               // paragraph 0 left out
        {{"Dios", "Y", "AMOR"}, "2\n3\n5\n"},  // capitals looked up in lower case
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.palabras.join(' ').toStdString());
        const Salida s = Ejecutar(QStringList{mvi_} + c.palabras);
        EXPECT_EQ(s.codigo, 0) << s.err;
        EXPECT_EQ(s.out, c.salida);
    }
}

TEST_F(MorvaBuscar, List) {
    Salida s = Ejecutar({"--lista", mvi_, "can"});
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.out, "canción\t1\ncanciones\t1\n");
    // Accents and capitals are ignored in the listing.
    s = Ejecutar({"--lista", mvi_, "CANCION"});
    EXPECT_EQ(s.out, "canción\t1\ncanciones\t1\n");
    // The count is that of the hits: paragraph 0 is none.
    s = Ejecutar({"--lista", mvi_, "pról"});
    EXPECT_EQ(s.out, "prólogo\t1\n");
    s = Ejecutar({"--lista", mvi_, "zz"});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.out, "");
}

// With --contexto each hit's line carries its place and the text around the first word.
TEST(MorvaBuscarContexto, PlaceAndTextOfEachHit) {
    morva::prueba::TextoIndexado texto("cli_contexto");
    ASSERT_TRUE(
        texto.Indexar("#L Génesis\r\n#C Capítulo 1\r\n"
                      "#P 1\r\nEN el principio creó Dios los cielos\r\n"
                      "#P 2\r\nY dijo Dios: Sea la luz\r\n"
                      "#P 3\r\nY fué la luz\r\n"));
    const QString mvi = QString::fromStdString(texto.RutaTexto() + ".mvi");
    Salida s = Ejecutar({"--contexto", mvi, "Dios", "O", "luz"});
    EXPECT_EQ(s.codigo, 0) << s.err;
    EXPECT_EQ(s.out,
              "3\n"
              "3\tGénesis\tCapítulo 1\t1\tEN el principio creó Dios los cielos\n"
              "4\tGénesis\tCapítulo 1\t2\tY dijo Dios: Sea la luz\n"
              "5\tGénesis\tCapítulo 1\t3\tY fué la luz\n");

    // Without the chapter store the set is incomplete: a message naming it, and no output,
    // with or without the context.
    std::filesystem::remove(texto.RutaTexto() + ".cap");
    for (const QStringList& args :
         {QStringList{"--contexto", mvi, "dios"}, QStringList{mvi, "dios"}}) {
        s = Ejecutar(args);
        EXPECT_EQ(s.codigo, 2);
        EXPECT_EQ(s.out, "");
        EXPECT_NE(s.err.find("No existe el almacén de capítulos"), std::string::npos) << s.err;
        EXPECT_NE(s.err.find(".cap"), std::string::npos) << s.err;
    }
}

// A phrase in quotes (or with blanks, the shell having taken the quotes) is checked in
// the text, and combines with the operators like a word.
TEST(MorvaBuscarFrases, QuotedPhrasesAndAccents) {
    morva::prueba::TextoIndexado texto("cli_frases");
    ASSERT_TRUE(
        texto.Indexar("#L Juan\r\n#C Capítulo 3\r\n"
                      "#P 16\r\nPorque de tal manera amó Dios al mundo\r\n"
                      "#P 17\r\nDe manera tal que esta casa\r\n"
                      "#P 18\r\nDe tal, manera está\r\n"));
    const QString mvi = QString::fromStdString(texto.RutaTexto() + ".mvi");
    const std::vector<Caso> casos = {
        {{"\"de tal manera\""}, "2\n3\n5\n"},
        {{"de tal manera"}, "2\n3\n5\n"},
        {{"\"de tal manera amo\""}, "1\n3\n"},
        {{"\"de tal manera\"", "Y", "dios"}, "1\n3\n"},
        {{"manera", "Y", "\"de tal\"", "O", "casa"}, "3\n3\n4\n5\n"},
        {{"esta"}, "1\n4\n"},  // in the text as typed: not "está"
        {{"está"}, "1\n5\n"},
        {{"amo"}, "1\n3\n"},        // not in the text as typed: amó
        {{"man"}, "3\n3\n4\n5\n"},  // a beginning still chooses a word
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.palabras.join(' ').toStdString());
        const Salida s = Ejecutar(QStringList{mvi} + c.palabras);
        EXPECT_EQ(s.codigo, 0) << s.err;
        EXPECT_EQ(s.out, c.salida);
    }
    const Salida s = Ejecutar({mvi, "\"de tal maner\""});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.out, "");
    EXPECT_NE(s.err.find("alguna palabra de la frase «\"de tal maner\"» no está en el texto"),
              std::string::npos)
        << s.err;
}

TEST_F(MorvaBuscar, ErrorsInSpanish) {
    struct CasoError {
        QStringList args;
        int codigo;
        const char* mensaje;
    };
    QStringList once{mvi_, "dios"};
    for (int i = 0; i < 10; ++i)
        once << "O"
             << "amor";
    const std::vector<CasoError> casos = {
        {{mvi_, "Diosa"}, 1, "ninguna palabra del diccionario empieza por «Diosa»"},
        {{mvi_, "dios", "Y", "amor", "O", "nada"}, 1, "«nada»"},
        {{mvi_, "dios", "Y"}, 2, "falta una palabra"},
        {{mvi_, "dios", "X", "amor"}, 2, "se esperaba el operador"},
        {{QString::fromStdString(base_ + ".txt"), "dios"}, 2, "no tiene la extensión .MVI"},
        {{QString::fromStdString(base_ + "-otro.mvi"), "dios"}, 2, "El archivo no existe."},
        {once, 2, "diez palabras"},
        {{mvi_}, 2, "faltan argumentos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Salida s = Ejecutar(c.args);
        EXPECT_EQ(s.codigo, c.codigo);
        EXPECT_EQ(s.out, "");
        EXPECT_NE(s.err.find(c.mensaje), std::string::npos) << s.err;
    }
    const Salida ayuda = Ejecutar({"--help"});
    EXPECT_EQ(ayuda.codigo, 0);
    EXPECT_NE(ayuda.out.find("Uso:"), std::string::npos);
}

}  // namespace
