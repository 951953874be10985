// The importer on the real Spanish Bible module (skipped when it is not installed) and the
// command line's answers to bad input.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formats/reglas.hpp"
#include "importar/anadidas.hpp"
#include "importar/lector_sword.hpp"
#include "importar/texto_biblico.hpp"
#include "tests/apoyo/archivos.hpp"

namespace {

namespace importar = morva::importar;

// The installed Bible module that the real-data tests read; they skip when it is missing.
const char* const kModulo = "spaRV1909eb";

// True when ModulosBiblicos lists kModulo among the installed modules.
bool ModuloInstalado() {
    const std::vector<std::string> modulos = importar::ModulosBiblicos();
    return std::find(modulos.begin(), modulos.end(), kModulo) != modulos.end();
}

std::string Leer(const QString& ruta) {
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) return "<no existe>";
    return fichero.readAll().toStdString();
}

// Splits on CR LF. A trailing CR LF adds no empty line, because the loop ends once inicio reaches
// the size. Empty input gives no lines.
std::vector<std::string> Lineas(const std::string& bytes) {
    std::vector<std::string> lineas;
    std::size_t inicio = 0;
    while (inicio < bytes.size()) {
        std::size_t fin = bytes.find("\r\n", inicio);
        // A last line with no CR LF still counts as a line.
        if (fin == std::string::npos) fin = bytes.size();
        lineas.push_back(bytes.substr(inicio, fin - inicio));
        inicio = fin + 2;
    }
    return lineas;
}

struct Ejecucion {
    int codigo = -1;
    std::string salida;
    std::string errores;
};

// Runs morva-importar, whose path MORVA_IMPORTAR_EXE gives, with the given arguments, and waits
// for it up to two minutes.
Ejecucion Importar(const QStringList& argumentos) {
    QProcess proceso;
    proceso.start(MORVA_IMPORTAR_EXE, argumentos);
    Ejecucion ejecucion;
    // If the program fails to start or times out, codigo stays -1 and both outputs stay empty.
    if (!proceso.waitForFinished(120000)) return ejecucion;
    // A crash also gives -1, so only a normal exit yields the program's own exit code.
    ejecucion.codigo = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
    ejecucion.salida = proceso.readAllStandardOutput().toStdString();
    ejecucion.errores = proceso.readAllStandardError().toStdString();
    return ejecucion;
}

class RealBible : public ::testing::Test {
  protected:
    // The Bible as morva-importar wrote it for this run's tests (the "Biblia" fixture).
    static void SetUpTestSuite() { bytes_ = morva::pruebas::LeerBytes(MORVA_BIBLIA_PRUEBAS); }

    void SetUp() override {
        // The skip comes before the check on the bytes, so a machine without the module reports
        // skips, not failures.
        if (!ModuloInstalado()) GTEST_SKIP() << "módulo " << kModulo << " no instalado";
        ASSERT_FALSE(bytes_.empty()) << "falta " << MORVA_BIBLIA_PRUEBAS;
    }

    static inline std::string bytes_;
};

// The text of a verse as the reader gave it (UTF-8), or "" when it is not there.
std::string Versiculo(const importar::TextoBiblico& texto, const std::string& libro, int capitulo,
                      int versiculo) {
    for (const importar::Libro& l : texto.libros) {
        if (l.nombre != libro) continue;
        for (const importar::Capitulo& c : l.capitulos) {
            // Capitulo carries a title rather than a number, so the chapter is found by building
            // its Spanish title.
            if (c.titulo != importar::TituloCapitulo("es", capitulo)) continue;
            for (const importar::Versiculo& v : c.versiculos) {
                if (v.numero == versiculo) return v.texto;
            }
        }
    }
    return "";
}

TEST_F(RealBible, CountsBooksChaptersAndVerses) {
    std::map<std::string, int> marcas;
    for (const std::string& linea : Lineas(bytes_)) {
        // Tallies marker lines by their first two bytes.
        if (linea.size() >= 2 && linea[0] == '#') ++marcas[linea.substr(0, 2)];
    }
    EXPECT_EQ(marcas.size(), 3u) << "only book, chapter and verse lines";
    EXPECT_EQ(marcas["#L"], 66);
    EXPECT_EQ(marcas["#C"], 1189);
    // 31,102 verses in the versification, less the few this edition numbers differently.
    EXPECT_GE(marcas["#P"], 31000);
    EXPECT_LE(marcas["#P"], 31102);
    // The total marker count must fit the counter limit, the same limit EscribirTexto enforces.
    EXPECT_LE(marcas["#L"] + marcas["#C"] + marcas["#P"], morva::reglas::kMaximoContador);
}

TEST_F(RealBible, BeginsWithGenesisInWindows1252) {
    const std::string principio =
        "#L G\xE9nesis\r\n"
        "#C Cap\xEDtulo 1\r\n"
        "#P 1\r\n"
        "EN el principio cri\xF3 Dios los cielos y la tierra.\r\n"
        "#P 2\r\n"
        "Y la tierra estaba desordenada y vac\xED"
        "a, y las tinieblas estaban sobre la haz del "
        "abismo, y el Esp\xEDritu de Dios se mov\xED"
        "a sobre la haz de las aguas.\r\n"
        "#P 3\r\n"
        "Y dijo Dios: Sea la luz: y fu\xE9 la luz.\r\n";
    // The comparison starts at the first byte, so nothing may come before the first book marker.
    EXPECT_EQ(bytes_.substr(0, principio.size()), principio);
    // The verse whose Strong's numbers the module packs two to a word.
    EXPECT_NE(bytes_.find("LIBRO de la generaci\xF3n de Jesucristo, hijo de David"),
              std::string::npos);
    EXPECT_NE(bytes_.find("#L Apocalipsis\r\n"), std::string::npos);
}

TEST_F(RealBible, CrLfLinesAndVersesWithoutMarkup) {
    ASSERT_GE(bytes_.size(), 2u);
    EXPECT_EQ(bytes_.substr(bytes_.size() - 2), "\r\n");
    // Every LF must follow a CR, and every CR must precede an LF, so there is no bare line break.
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (bytes_[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes_[i - 1] == '\r') << "byte " << i;
        }
        if (bytes_[i] == '\r') {
            ASSERT_TRUE(i + 1 < bytes_.size() && bytes_[i + 1] == '\n') << "byte " << i;
        }
    }
    bool trasParrafo = false;
    int versiculos = 0;
    for (const std::string& linea : Lineas(bytes_)) {
        if (trasParrafo) {
            ++versiculos;
            ASSERT_FALSE(linea.empty());
            // A verse line is never empty and holds no angle bracket, backslash or "#", so no tag
            // or markup from the module is left.
            ASSERT_EQ(linea.find_first_of("<>\\#"), std::string::npos) << linea;
        } else {
            // Any line not following a "#P " line must be a marker line, so no text sits outside a
            // verse.
            ASSERT_EQ(linea.substr(0, 1), "#") << "texto fuera de un versículo: " << linea;
        }
        // The blank after "#P" matters: a verse that begins "#Pedro" would not count as a
        // paragraph marker.
        trasParrafo = linea.rfind("#P ", 0) == 0;
    }
    EXPECT_GT(versiculos, 31000);
}

// The module writes words the translators added against their neighbours ("si
// Dios<transChange>lo</transChange>permitiere"): a blank now parts them, but a pronoun
// that is the enclitic of the verb before it stays joined to the verb.
TEST_F(RealBible, AddedWordsArePartedFromTheirNeighbours) {
    // Each fragment must appear in its own verse, so a match elsewhere in the Bible cannot pass
    // the test.
    const struct {
        const char* libro;
        int capitulo;
        int versiculo;
        const char* fragmento;
    } casos[] = {
        {"1 Timoteo", 1, 17, "solo sabio Dios sea honor"},
        {"Hebreos", 6, 3, "si Dios lo permitiere"},
        {"Romanos", 16, 11, "que son de la casa de Narciso"},
        {"Salmos", 117, 2, "Jehová es para siempre"},
        {"Salmos", 35, 5, "Jehová los acose"},
        {"Jeremías", 14, 5, "dejaban la cría"},
        // Enclitics added between two words, and in the same verse a pronoun before its verb.
        {"Mateo", 14, 13, "Y oyéndolo Jesús"},
        {"Mateo", 14, 13, "las gentes lo oyeron"},
        {"Salmos", 107, 2, "Díganlo los redimidos"},
        {"1 Reyes", 3, 5, "díjole Dios"},
        {"Juan", 17, 26, "manifestarélo aún"},
    };
    // The verses as the reader gives them, so each fragment is looked for in its own verse.
    const importar::ModuloLeido leido = importar::LeerModulo(kModulo, importar::Testamento::Ambos);
    // Reads the module itself rather than the written file, so the fragments are matched in UTF-8.
    ASSERT_TRUE(leido.correcto) << leido.error;
    for (const auto& caso : casos) {
        const std::string texto = Versiculo(leido.texto, caso.libro, caso.capitulo, caso.versiculo);
        EXPECT_NE(texto.find(caso.fragmento), std::string::npos)
            << caso.libro << ' ' << caso.capitulo << ':' << caso.versiculo << ": " << texto;
    }
}

// The enclitic is a rule of Spanish: in other languages an added pronoun is a word.
TEST(SepararAnadidas, KeepsAnEncliticJoinedOnlyInSpanish) {
    // In Spanish, an added "lo" right after "Dígan" stays joined, and only the blank after it is
    // added. With the Spanish flag off, both sides of the added word get a blank. After "Y no",
    // the added "lo" is parted on both sides. Where blanks and punctuation already part the words,
    // nothing changes.
    const struct {
        const char* osis;
        bool espanol;
        const char* esperado;
    } casos[] = {
        {"<w>Dígan</w><transChange type=\"added\">lo</transChange><w>los</w>", true,
         "<w>Dígan</w><transChange type=\"added\">lo</transChange> <w>los</w>"},
        {"<w>gave</w><transChange type=\"added\">me</transChange><w>bread</w>", false,
         "<w>gave</w> <transChange type=\"added\">me</transChange> <w>bread</w>"},
        {"<w>Y no</w><transChange type=\"added\">lo</transChange><w>hizo</w>", true,
         "<w>Y no</w> <transChange type=\"added\">lo</transChange> <w>hizo</w>"},
        {"<w>al</w> <transChange type=\"added\">cielo</transChange>, <w>á</w>", true,
         "<w>al</w> <transChange type=\"added\">cielo</transChange>, <w>á</w>"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(importar::SepararAnadidas(caso.osis, caso.espanol), caso.esperado);
    }
}

TEST(CommandLine, NewTestamentIsTwentySevenBooks) {
    // Skips when the module is missing, since the program would have nothing to read.
    if (!ModuloInstalado()) GTEST_SKIP() << "módulo " << kModulo << " no instalado";
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("nuevo.txt");
    // Imports only the New Testament into a fresh folder; exit code 0 means success.
    const Ejecucion ejecucion = Importar({"--testamento", "nuevo", kModulo, ruta});
    ASSERT_EQ(ejecucion.codigo, 0) << ejecucion.errores;
    const std::string bytes = Leer(ruta);
    // The file must begin with the first book, chapter and verse of Mateo.
    EXPECT_EQ(bytes.rfind("#L Mateo\r\n#C Cap\xEDtulo 1\r\n#P 1\r\nLIBRO", 0), 0u);
    int libros = 0;
    // Adds one for each line beginning "#L"; the comparison's bool converts to 0 or 1.
    for (const std::string& linea : Lineas(bytes)) libros += linea.rfind("#L", 0) == 0;
    EXPECT_EQ(libros, 27);
    // The program prints its summary on standard error, including the count of characters with no
    // equivalent.
    EXPECT_NE(ejecucion.errores.find("27 libros"), std::string::npos) << ejecucion.errores;
    EXPECT_NE(ejecucion.errores.find("Caracteres sin equivalente en Windows-1252: 0"),
              std::string::npos);
}

TEST(CommandLine, UnknownModuleLeavesTheDestinationAlone) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("biblia.txt");
    QFile previo(ruta);
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("anterior\r\n");
    previo.close();
    const Ejecucion ejecucion = Importar({"NoExisteEsteModulo", ruta});
    // An unknown module ends with code 3, and the existing destination keeps its content.
    EXPECT_EQ(ejecucion.codigo, 3);
    EXPECT_NE(ejecucion.errores.find("El módulo «NoExisteEsteModulo» no está instalado"),
              std::string::npos)
        << ejecucion.errores;
    EXPECT_EQ(Leer(ruta), "anterior\r\n");
}

TEST(CommandLine, WrongUseIsExplainedInSpanish) {
    const struct {
        QStringList argumentos;
        const char* mensaje;
    } casos[] = {
        {{}, "hacen falta el nombre del módulo"},
        {{kModulo}, "hacen falta el nombre del módulo"},
        {{"--testamento", "medio", kModulo, "/tmp/x.txt"}, "admite «antiguo» o «nuevo»"},
        {{kModulo, "/tmp/biblia.doc"}, "debe terminar en «.txt»"},
        {{"--rapido", kModulo, "/tmp/x.txt"}, "opción desconocida «--rapido»"},
        {{kModulo, "/tmp/x.txt", "--titulo"}, "falta el valor de --titulo"},
    };
    // Every wrong use exits with code 2, with a Spanish message and the usage line on standard
    // error.
    for (const auto& caso : casos) {
        const Ejecucion ejecucion = Importar(caso.argumentos);
        EXPECT_EQ(ejecucion.codigo, 2) << caso.argumentos.join(' ').toStdString();
        EXPECT_NE(ejecucion.errores.find(caso.mensaje), std::string::npos) << ejecucion.errores;
        EXPECT_NE(ejecucion.errores.find("Uso: morva-importar"), std::string::npos);
    }
    // --help exits with 0 and prints the usage and the installed modules on standard output, not
    // on standard error.
    const Ejecucion ayuda = Importar({"--help"});
    EXPECT_EQ(ayuda.codigo, 0);
    EXPECT_NE(ayuda.salida.find("Uso: morva-importar [--testamento antiguo|nuevo]"),
              std::string::npos);
    EXPECT_NE(ayuda.salida.find("Módulos bíblicos instalados:"), std::string::npos);
}

}  // namespace
