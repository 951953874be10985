/*
 * Checks the importer's text conversion. ConvertirAWindows1252 turns UTF-8 into Windows-1252 bytes
 * and counts what it had to transcribe and what it replaced with "?". LimpiarLinea strips from a
 * line whatever could read as markup, and TituloCapitulo names a chapter by the module's language.
 * The cases are value-parameterised and each prints by name, so failures stay readable.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "importar/lector_sword.hpp"
#include "importar/texto_biblico.hpp"
#include "importar/transcripcion.hpp"

namespace {

namespace importar = morva::importar;

// One conversion case: the UTF-8 input, the bytes it must become, and the two counts the result
// must report.
struct CasoConversion {
    const char* nombre;
    std::string utf8;
    std::string esperado;  // Windows-1252 bytes
    // Characters written as a near equivalent, or dropped when invisible. Examples are a base
    // letter for a letter with a mark, "fi" for a ligature, or a plain blank or hyphen.
    int transcritos;
    // Characters with no equivalent at all, each written as a single "?".
    int desconocidos;
};

// Cases print by name: their bytes are not readable text.
void PrintTo(const CasoConversion& caso, std::ostream* salida) { *salida << caso.nombre; }

class Conversion : public ::testing::TestWithParam<CasoConversion> {};

TEST_P(Conversion, WritesTheBytesAndCountsWhatDoesNotFit) {
    const CasoConversion& caso = GetParam();
    // The result carries the bytes and both counts together, so a single call is checked three
    // ways.
    const importar::TextoWindows1252 resultado = importar::ConvertirAWindows1252(caso.utf8);
    EXPECT_EQ(resultado.bytes, caso.esperado);
    EXPECT_EQ(resultado.transcritos, caso.transcritos);
    EXPECT_EQ(resultado.desconocidos, caso.desconocidos);
}

// Characters the code page holds pass through with both counts at zero, and a combining accent
// composes with the letter before it. In "Łódź đ" the ó fits, while Ł, ź and đ are transcribed,
// which gives 3. In "Ω → אב" there are four unknowns: Ω, the arrow and two Hebrew letters. An
// invalid UTF-8 byte gives one "?" and counts as unknown.
INSTANTIATE_TEST_SUITE_P(
    Casos, Conversion,
    ::testing::Values(
        CasoConversion{"Ascii", "Sea la luz: y fue la luz.", "Sea la luz: y fue la luz.", 0, 0},
        CasoConversion{"LetrasEspanolas", "Génesis ÑANDÚ ¿Qué? ¡Sí! ü",
                       "G\xE9nesis \xD1"
                       "AND\xDA \xBFQu\xE9? \xA1S\xED! \xFC",
                       0, 0},
        CasoConversion{"ComillasTipograficas", "“dijo” ‘así’ «no»",
                       "\x93"
                       "dijo\x94 \x91"
                       "as\xED\x92 \xABno\xBB",
                       0, 0},
        CasoConversion{"SignosDeLaZona80a9F", "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ",
                       "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94"
                       "\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F",
                       0, 0},
        CasoConversion{"AcentoCombinadoSeCompone", "vaci\u0301a e\u0301",
                       "vac\xED"
                       "a \xE9",
                       0, 0},
        CasoConversion{"LetraSinAcentoEnElCodigo", "ā ő ş Ǎ", "a o s A", 4, 0},
        CasoConversion{"LetraConTrazo", "Łódź đ",
                       "L\xF3"
                       "dz d",
                       3, 0},
        CasoConversion{"Ligadura", "ﬁn ﬂor", "fin flor", 2, 0},
        CasoConversion{"EspaciosYGuiones", "a\u2009b\u00A0c x\u2212y\u2011z",
                       "a b\xA0"
                       "c x-y-z",
                       3, 0},
        CasoConversion{"InvisiblesDesaparecen", "a\u200Bb\uFEFFc", "abc", 2, 0},
        CasoConversion{"Apostrofos", "Dios\u02BCs \u2032", "Dios\x92s '", 2, 0},
        CasoConversion{"SinEquivalente", "Ω → אב", "? ? ??", 0, 4},
        CasoConversion{"BordesDelCodigo", "\u20AC\u00FF\u0100",
                       "\x80\xFF"
                       "A",
                       1, 0},
        // The codec keeps the five unassigned bytes for the controls of the same value; a
        // source text takes no control at all.
        CasoConversion{"ControlesC1NoTienenByte", "a\u0081\u008D\u008F\u0090\u009D\u0080\u009Fb",
                       "a???????b", 0, 7},
        CasoConversion{"Utf8Invalido",
                       "a\xFF"
                       "b",
                       "a?b", 0, 1}),
    [](const ::testing::TestParamInfo<CasoConversion>& caso) { return caso.param.nombre; });

// One clean-up case: a raw line and the line LimpiarLinea must return for it.
struct CasoLimpieza {
    const char* nombre;
    std::string linea;
    std::string esperado;
};

void PrintTo(const CasoLimpieza& caso, std::ostream* salida) { *salida << caso.nombre; }

class CleanUp : public ::testing::TestWithParam<CasoLimpieza> {};

TEST_P(CleanUp, LeavesALineThatIsNotMarkup) {
    EXPECT_EQ(importar::LimpiarLinea(GetParam().linea), GetParam().esperado);
}

// Runs of blanks, tabs and line breaks collapse to one blank, and the ends are trimmed. Each "#"
// is replaced, so no marker survives, and every backslash becomes "/". The soft hyphen and control
// bytes are dropped, while the no-break space is kept. A line of blanks becomes empty.
INSTANTIATE_TEST_SUITE_P(
    Casos, CleanUp,
    ::testing::Values(CasoLimpieza{"BlancosYSaltosSeJuntan", "  uno\t dos\r\n tres  ",
                                   "uno dos tres"},
                      CasoLimpieza{"MarcaAlPrincipio", "#P 12", "N\xBAP 12"},
                      CasoLimpieza{"MarcasEnMedio", "a#Lb #C #T #p",
                                   "aN\xBALb N\xBA"
                                   "C N\xBAT N\xBAp"},
                      CasoLimpieza{"LineaDeTemas", "\\FE: ACTO\\ESPERANZA", "/FE: ACTO/ESPERANZA"},
                      CasoLimpieza{"LineaDeTemasTrasBlancos", "   \\FE", "/FE"},
                      CasoLimpieza{"GuionSuaveYControles",
                                   "pala\xAD"
                                   "bra\x01\x7F",
                                   "palabra"},
                      CasoLimpieza{"EspacioDuroSeConserva",
                                   "a\xA0"
                                   "b",
                                   "a\xA0"
                                   "b"},
                      CasoLimpieza{"SoloBlancos", " \t\r\n ", ""}),
    [](const ::testing::TestParamInfo<CasoLimpieza>& caso) { return caso.param.nombre; });

// Only "es", or a code beginning "es-", gives the Spanish title. "est" and the empty code fall
// back to English.
TEST(TituloCapitulo, SpanishOnlyForSpanishModules) {
    EXPECT_EQ(importar::TituloCapitulo("es", 3), "Capítulo 3");
    EXPECT_EQ(importar::TituloCapitulo("es-ES", 150), "Capítulo 150");
    EXPECT_EQ(importar::TituloCapitulo("en", 1), "Chapter 1");
    EXPECT_EQ(importar::TituloCapitulo("est", 1), "Chapter 1");
    EXPECT_EQ(importar::TituloCapitulo("", 2), "Chapter 2");
}

}  // namespace
