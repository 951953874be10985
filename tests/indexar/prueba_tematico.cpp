// The topic file: staging of the topic lines and the grouping into subjects, groups and
// references.
#include "comun.hpp"

using namespace prueba;
using morva::indexar::Estado;
using Filas_ = std::vector<std::vector<std::string>>;

namespace {

class TopicFile : public Carpeta {
  protected:
    Filas_ TablaTemas() {
        return Filas(base_ + ".mdb", "Temas", "IndiceTemas", {"IdTema", "Tema"});
    }
    Filas_ TablaSubtemas() {
        return Filas(base_ + ".mdb", "Subtemas", "IndiceSubtemas",
                     {"IdTema", "SubTema", "IdReferencia"});
    }
    Filas_ TablaReferencias() {
        return Filas(base_ + ".mdb", "Referencias", "IndiceReferencias",
                     {"IdReferencia", "Comienzo", "Final"});
    }
};

TEST_F(TopicFile, FaithHopeExample) {
    std::string texto;
    for (int p = 1; p <= 9; ++p) {
        texto += "#P " + std::to_string(p) + "\r\n";
        if (p == 5) texto += "\\FE: ACTO\\ESPERANZA\r\n";
        if (p == 9) texto += "\\FE: ACTO\r\n";
        texto += "Texto del p\xe1rrafo.\r\n";
    }
    const auto r = Indexar(texto);
    ASSERT_EQ(r.estado, Estado::Completo) << r.error;
    EXPECT_EQ(r.parrafosTematicos, 2);
    const auto t = Temas();
    ASSERT_EQ(t.estado, Estado::Completo) << t.error;
    EXPECT_EQ(TablaTemas(), (Filas_{{"1", "ESPERANZA"}, {"2", "FE"}}));
    EXPECT_EQ(TablaSubtemas(), (Filas_{{"1", "_General", "1"}, {"2", "ACTO", "2"}}));
    EXPECT_EQ(TablaReferencias(), (Filas_{{"1", "5", "0"}, {"2", "5", "0"}, {"2", "9", "0"}}));
}

TEST_F(TopicFile, EntryRulesAndGroups) {
    const auto r = Indexar(
        "#P 1\r\n\\fe:acto\r\n"  // lower case is taken in upper case
        "#P 2\r\n\\FE: VIRTUD\r\n"
        "#P 3\r\n\r\n   \r\n\\FE: ACTO\r\n"            // blank lines before the topic line
        "#P 4\r\n#P 5\r\n\\CARIDAD:\\\\ESPERANZA\r\n"  // 4 has none; the empty entry ends 5's
        "#C Cap\xedtulo\r\n"
        "#P 7\r\n\\ caridad : obras \r\n"
        "#P 8\r\n\\esperanza: se\xf1"
        "al\r\n"
        "#P 9\r\n texto \\NO: ES TEMA\r\n");  // a line that does not begin with "\"
    ASSERT_EQ(r.estado, Estado::Completo) << r.error;
    const auto t = Temas();
    ASSERT_EQ(t.estado, Estado::Completo) << t.error;
    EXPECT_EQ(t.numEntradas, 6);
    EXPECT_EQ(TablaTemas(), (Filas_{{"1", "CARIDAD"}, {"2", "ESPERANZA"}, {"3", "FE"}}));
    // FE comes back to ACTO after VIRTUD: a third group of the same name.
    EXPECT_EQ(TablaSubtemas(), (Filas_{{"1", "_General", "1"},
                                       {"1", "OBRAS", "2"},
                                       {"2",
                                        "SE\xd1"
                                        "AL",
                                        "3"},
                                       {"3", "ACTO", "4"},
                                       {"3", "VIRTUD", "5"},
                                       {"3", "ACTO", "6"}}));
    EXPECT_EQ(TablaReferencias(), (Filas_{{"1", "5", "0"},
                                          {"2", "7", "0"},
                                          {"3", "8", "0"},
                                          {"4", "1", "0"},
                                          {"5", "2", "0"},
                                          {"6", "3", "0"}}));
}

TEST_F(TopicFile, LinesEndAtCarriageReturnAndTheLineFeedBelongsToIt) {
    // Line feeds alone do not end lines: this text is one line, so nothing is staged;
    // with CR LF the same topic line is read.
    ASSERT_EQ(Indexar("#P 1\n\\FE\n").estado, Estado::Completo);
    auto t = Temas();
    ASSERT_EQ(t.estado, Estado::Completo) << t.error;
    EXPECT_EQ(t.numEntradas, 0);
    ASSERT_EQ(Indexar("#P 1\r\n\\FE\r\n#P 2\r\r\\ESPERANZA").estado, Estado::Completo);
    t = Temas();
    ASSERT_EQ(t.estado, Estado::Completo) << t.error;
    EXPECT_EQ(TablaReferencias(), (Filas_{{"1", "2", "0"}, {"2", "1", "0"}}));
}

TEST_F(TopicFile, MoreThan32767GroupsEndsWithAMessageAndNoTopicFile) {
    // One subject whose subtopic alternates: every entry starts a group.
    const auto r = Indexar("#P 1\r\n" + Repetir("\\A:X\\A:Y", 16384) + "\r\n");
    ASSERT_EQ(r.estado, Estado::Completo) << r.error;
    const auto t = Temas();
    ASSERT_EQ(t.estado, Estado::Fallido);
    EXPECT_NE(t.error.find("32.767 grupos"), std::string::npos) << t.error;
    EXPECT_NE(t.error.find("la línea 2"), std::string::npos) << t.error;
    EXPECT_FALSE(Existe(base_ + ".mdb"));
    EXPECT_FALSE(Existe(dir_ + "Temporal.mdb"));
}

TEST_F(TopicFile, CancelLeavesStagingAndPartialTopicFile) {
    ASSERT_EQ(Indexar("#P 1\r\n\\A\\B\\C\r\n").estado, Estado::Completo);
    morva::indexar::Avisos avisos;
    avisos.alAvanzar = [](morva::indexar::Fase f, int64_t v) {
        return !(f == morva::indexar::Fase::TemasFilas && v == 3);
    };
    const auto t = Temas(avisos);
    EXPECT_EQ(t.estado, Estado::Cancelado);
    EXPECT_EQ(Filas(dir_ + "Temporal.mdb", "Temas", "MATERIA", {"Materia", "Tema", "Numero"}),
              (Filas_{{"A", " ", "1"}, {"B", " ", "1"}, {"C", " ", "1"}}));
    EXPECT_EQ(TablaTemas(), (Filas_{{"1", "A"}, {"2", "B"}}));
}

}  // namespace
