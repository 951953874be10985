// The programs the viewer starts: BuscarPrograma on a real tree and with a stand-in `find`,
// and the order of attempts of the word processor, the indexer and the system information
// program with a scripted program starter.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "lugares/carpeta_ajustes.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"
#include "tests/apoyo/programas_guionados.hpp"
#include "viewer/herramientas/programas_externos.hpp"
#include "viewer/ventana/mvmodulo.hpp"

namespace morva::prueba {
namespace {

namespace MV = MVModulo;
using plataforma::DialogosGuionados;
using plataforma::ProgramasGuionados;

// Makes the parent folders first, and returns false if the file cannot be opened or the write is
// short; the execute bits are added after close, and their result is not checked.
bool Escribir(const QString& ruta, const QByteArray& bytes, bool ejecutable = false) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    if (ejecutable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return true;
}

// A missing or unreadable file reads as an empty array, so "no remembered file" and "empty file"
// compare equal in the checks below.
QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class BusquedaPrograma : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(raiz.isValid());
        opciones.raiz = raiz.path();
        // The listing is named outside raiz, so a real search never meets its own output.
        opciones.listado = carpeta.path() + QStringLiteral("/zkwbqrtp.txk");
    }
    void TearDown() override {
        // PATH is restored only if FindFalso saved it, because only that method changes it.
        if (!rutaOriginal.isEmpty()) qputenv("PATH", rutaOriginal);
    }
    // Puts a stand-in `find` first in PATH: a shell script doing what `hace` says with the
    // listing named after -fprint.
    void FindFalso(const QByteArray& hace) {
        const QString guion = carpeta.path() + QStringLiteral("/bin/find");
        ASSERT_TRUE(Escribir(guion,
                             "#!/bin/sh\n"
                             "listado=; antes=\n"
                             "for a in \"$@\"; do\n"
                             "  [ \"$antes\" = -fprint ] && listado=$a\n"
                             "  antes=$a\n"
                             "done\n" +
                                 hace + "\n",
                             true));
        // Saved before the change so TearDown can put it back.
        rutaOriginal = qgetenv("PATH");
        // Prepending the bin folder makes the script shadow the system find for this process and
        // anything it starts.
        qputenv("PATH", QFile::encodeName(carpeta.path()) + "/bin:" + rutaOriginal);
    }

    QTemporaryDir raiz, carpeta;
    herramientas::OpcionesBusqueda opciones;
    QByteArray rutaOriginal;
};

TEST_F(BusquedaPrograma, FindsTheFileInTheTreeWhateverTheCaseAndLeavesTheListing) {
    const QString ruta = raiz.path() + QStringLiteral("/usr/local/otro/MsInfo32");
    ASSERT_TRUE(Escribir(ruta, "#!/bin/sh\n", true));
    ASSERT_TRUE(Escribir(raiz.path() + QStringLiteral("/usr/bin/msinfo32.txt"), "no es él"));
    // A listing left by an earlier search is not taken for this one's.
    ASSERT_TRUE(Escribir(opciones.listado, "/antiguo/msinfo32\r\n"));

    // The name matches "MsInfo32" although its case differs and ".EXE" is added, while
    // "msinfo32.txt" in /usr/bin does not match; the result is the full path under raiz.
    EXPECT_EQ(herramientas::BuscarPrograma(QStringLiteral("msinfo32.EXE"), opciones), ruta);
    // Afterwards the listing holds this search's match, not the stale "/antiguo" line.
    EXPECT_EQ(Leer(opciones.listado).trimmed(), QFile::encodeName(ruta));
    EXPECT_EQ(herramientas::BuscarPrograma(QStringLiteral("wordpad.exe"), opciones), QString());
    // An empty name gives an empty result.
    EXPECT_EQ(herramientas::BuscarPrograma(QString(), opciones), QString());
}

TEST_F(BusquedaPrograma, RejectsAFirstLineThatDoesNotHoldTheName) {
    // A name with a wildcard matches other files; so does a listing from elsewhere.
    ASSERT_TRUE(Escribir(raiz.path() + QStringLiteral("/a/hardXinfo"), "", true));
    // A real find would treat the "*" as a pattern and match hardXinfo, so no path is expected.
    EXPECT_EQ(herramientas::BuscarPrograma(QStringLiteral("hard*info"), opciones), QString());
    FindFalso("printf '/usr/bin/otro\\n' > \"$listado\"");
    EXPECT_EQ(herramientas::BuscarPrograma(QStringLiteral("hardinfo"), opciones), QString());
    // The rejected listing is left exactly as find wrote it.
    EXPECT_EQ(Leer(opciones.listado), QByteArray("/usr/bin/otro\n"));
}

TEST_F(BusquedaPrograma, GivesUpWhenTheTimeIsUp) {
    // exec makes sleep take the script's place, so stopping the started process stops the sleep
    // itself.
    FindFalso("exec sleep 30");
    opciones.limiteMs = 300;
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(herramientas::BuscarPrograma(QStringLiteral("hardinfo"), opciones), QString());
    // The search waits at least the 300 ms limit before giving up.
    EXPECT_GE(reloj.elapsed(), 300);
    EXPECT_LT(reloj.elapsed(), 5000);  // not the 30 s of the search it stopped
}

// A scripted starter and dialogs, a program folder of the test's own, and a scripted search
// of the disk that notes what it was asked for.
class ProgramasExternos : public ::testing::Test {
  protected:
    void SetUp() override {
        // Test mode keeps standard locations away from the user's real folders.
        QStandardPaths::setTestModeEnabled(true);
        // Each test starts without a remembered system information program.
        QFile::remove(CarpetaAjustes() + QStringLiteral("Morvaemp.TXK"));
        plataforma::EstablecerProgramas(&programas);
        plataforma::EstablecerDialogos(&dialogos);
        // Needs the trailing slash because the expected paths append "Indexar" directly.
        MV::RutaPrograma = carpeta.path() + QLatin1Char('/');
        // Records every name asked for and answers the mapped path, or an empty string for a name
        // not in encontrados.
        buscar = [this](const QString& nombre) {
            buscados << nombre;
            return encontrados.value(nombre);
        };
    }
    void TearDown() override {
        plataforma::EstablecerProgramas(nullptr);
        QStandardPaths::setTestModeEnabled(false);
    }
    // Collects the program of each start and checks that none was given arguments.
    QStringList Iniciados() const {
        QStringList r;
        for (const auto& i : programas.inicios) {
            EXPECT_TRUE(i.argumentos.isEmpty()) << i.programa.toStdString();
            r << i.programa;
        }
        return r;
    }
    // In the user's configuration folder, never the program folder.
    static QString Recordado() {
        // The folder is created so the remembered file can be written and removed even before
        // anything has been saved.
        QDir().mkpath(CarpetaAjustes());
        return CarpetaAjustes() + QStringLiteral("Morvaemp.TXK");
    }

    QTemporaryDir carpeta;
    ProgramasGuionados programas;
    DialogosGuionados dialogos;
    QStringList buscados;
    QMap<QString, QString> encontrados;
    herramientas::Buscador buscar;
};

TEST_F(ProgramasExternos, WordProcessorByNameThenOnDiskThenTheWarning) {
    // The first that starts ends it: no search.
    programas.respuestasInicio = {false, false, true};
    herramientas::VerOtrosTextos(buscar);
    // False, false, true: the first three names are tried and the third ends it.
    EXPECT_EQ(Iniciados(), herramientas::kProcesadoresTexto.mid(0, 3));
    EXPECT_TRUE(buscados.isEmpty());

    // None by name: the one found on disk.
    programas.inicios.clear();
    // One false answer per name makes every by-name start fail; the start after them gets no
    // scripted answer and succeeds.
    programas.respuestasInicio.assign(size_t(herramientas::kProcesadoresTexto.size()), false);
    encontrados.insert(herramientas::kProcesadorEnDisco,
                       QStringLiteral("/opt/libreoffice/program/swriter"));
    herramientas::VerOtrosTextos(buscar);
    EXPECT_EQ(buscados, QStringList{herramientas::kProcesadorEnDisco});
    // The path found on disk is started after all the names, and it starts without any warning.
    EXPECT_EQ(Iniciados().last(), QStringLiteral("/opt/libreoffice/program/swriter"));
    EXPECT_TRUE(dialogos.Mensajes().isEmpty());

    // Nothing anywhere: the warning.
    programas.inicios.clear();
    encontrados.clear();
    programas.respuestasInicio.assign(size_t(herramientas::kProcesadoresTexto.size()), false);
    herramientas::VerOtrosTextos(buscar);
    // With no scripted answers left beyond the names and an empty search, only the names were
    // tried.
    EXPECT_EQ(Iniciados(), herramientas::kProcesadoresTexto);
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    const auto& m = dialogos.llamadas.back().mensaje;
    EXPECT_EQ(m.titulo, QStringLiteral("AVISO"));
    EXPECT_EQ(m.icono, plataforma::Icono::Informacion);
    EXPECT_TRUE(m.texto.startsWith(
        QStringLiteral("     ATENCION: no se ha encontrado ningún procesador de textos.\r\n\r\n")));
    EXPECT_FALSE(m.texto.contains(QStringLiteral("Windows")));
    EXPECT_FALSE(m.texto.contains(QStringLiteral("WordPad")));
}

TEST_F(ProgramasExternos, IndexerStartsFromTheProgramFolderOrSaysWhyNot) {
    // With no scripted answers the start succeeds and the result is true.
    EXPECT_TRUE(herramientas::IndexarNuevoTexto());
    EXPECT_EQ(Iniciados(), QStringList{MV::RutaPrograma + QStringLiteral("Indexar")});
    EXPECT_TRUE(dialogos.Mensajes().isEmpty());
    // A single false answer makes the only start fail, and the warning carries the full path.
    programas.respuestasInicio = {false};
    EXPECT_FALSE(herramientas::IndexarNuevoTexto());
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_TRUE(dialogos.Mensajes()[0].contains(MV::RutaPrograma + QStringLiteral("Indexar")));
}

TEST_F(ProgramasExternos, SystemInformationTriesInOrderAndRemembersWhatItFound) {
    // The order depends on the current desktop, so the cases take the names from the list rather
    // than writing them out.
    const qsizetype n = herramientas::ProgramasInformacion().size();
    const QString primero = herramientas::ProgramasInformacion()[0];
    const QString segundo = herramientas::ProgramasInformacion()[1];
    // Each case scripts the starter's answers, the remembered file and what the disk search finds,
    // then checks the starts, searches, file and message; for example "remembered gone, first
    // search empty, second found" fails all n names, fails "/viejo/hardinfo", finds nothing for
    // the first name, finds enOpt2 for the second, starts it and rewrites Morvaemp.TXK to that
    // path followed by "\r\n".
    struct Caso {
        const char* nombre;
        std::deque<bool> inicios;  // answers of the starter in order; then all start
        QByteArray recordado;      // content of Morvaemp.TXK ("" none)
        QMap<QString, QString> enDisco;
        QStringList esperados;    // programs started, after those tried by name
        QStringList buscados;     // names searched for on disk
        QByteArray recordadoFin;  // Morvaemp.TXK afterwards
        bool mensaje;
    };
    // n false answers make every by-name attempt fail; conFallos appends the answers for the
    // attempts that come after the names.
    std::deque<bool> ningunoPorNombre(size_t(n), false);
    auto conFallos = [&](std::initializer_list<bool> luego) {
        std::deque<bool> d = ningunoPorNombre;
        d.insert(d.end(), luego);
        return d;
    };
    const QString enOpt = QStringLiteral("/opt/hi/") + primero;
    const QString enOpt2 = QStringLiteral("/opt/kde/") + segundo;
    const Caso casos[] = {
        {"by name", {false, true}, "", {}, {}, {}, "", false},
        {"remembered",
         conFallos({true}),
         "/viejo/HardInfo, notas\r\n",
         {},
         {"/viejo/HardInfo"},
         {},
         "/viejo/HardInfo, notas\r\n",
         false},
        {"remembered but not one of them",
         conFallos({true}),
         "/usr/bin/otro\r\n",
         {{primero, enOpt}},
         {enOpt},
         {primero},
         QFile::encodeName(enOpt) + "\r\n",
         false},
        {"remembered gone, first search empty, second found",
         conFallos({false, true}),
         "/viejo/hardinfo\r\n",
         {{segundo, enOpt2}},
         {"/viejo/hardinfo", enOpt2},
         {primero, segundo},
         QFile::encodeName(enOpt2) + "\r\n",
         false},
        {"found on disk but it does not start",
         conFallos({false, false}),
         "",
         {{primero, enOpt}, {segundo, enOpt2}},
         {enOpt, enOpt2},
         {primero, segundo},
         "",
         true},
        {"nothing anywhere", conFallos({}), "", {}, {}, {primero, segundo}, "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        programas.inicios.clear();
        programas.respuestasInicio = c.inicios;
        dialogos.llamadas.clear();
        buscados.clear();
        encontrados = c.enDisco;
        // Removed before each case so a file written by the previous case does not carry over.
        QFile::remove(Recordado());
        if (!c.recordado.isEmpty()) {
            ASSERT_TRUE(Escribir(Recordado(), c.recordado));
        }
        std::vector<bool> botones;

        QStringList avisos;
        // The first callback records each change to the buttons, and the third records each notice
        // shown in the window.
        herramientas::InformacionSistema([&](bool si) { botones.push_back(si); }, buscar,
                                         [&](const QString& a) { avisos << a; });

        QStringList iniciados = Iniciados();
        // The "by name" case alone stops before all n names are tried, so only the first two are
        // compared.
        const bool porNombre = std::string(c.nombre) == "by name";
        if (porNombre) {
            EXPECT_EQ(iniciados, herramientas::ProgramasInformacion().mid(0, 2));
            EXPECT_TRUE(botones.empty());  // the window was never made to wait
        } else {
            // The other cases start with every name in order, and then the remembered or found
            // paths.
            EXPECT_EQ(iniciados.mid(0, n), herramientas::ProgramasInformacion());
            EXPECT_EQ(iniciados.mid(n), c.esperados);
            // The buttons are turned off for the search and turned back on afterwards.
            EXPECT_EQ(botones, (std::vector<bool>{false, true}));
            // While the disk is searched the window says so; the line goes afterwards.
            if (!c.buscados.isEmpty()) {
                EXPECT_EQ(avisos.first(), herramientas::kAvisoBuscandoInformacion);
            }
            ASSERT_FALSE(avisos.isEmpty());
            EXPECT_EQ(avisos.last(), QString());
        }
        EXPECT_EQ(buscados, c.buscados);
        // A remembered line that is still usable is kept as written, including the text after its
        // comma; a newly found path replaces it.
        EXPECT_EQ(Leer(Recordado()), c.recordadoFin);
        // Nothing is ever written into the program folder.
        EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(dialogos.Mensajes().size(), c.mensaje ? 1 : 0);
        if (c.mensaje) {
            EXPECT_EQ(dialogos.Mensajes()[0],
                      QStringLiteral("ERROR: No se pudo encontrar los archivos\r\nde "
                                     "información del sistema.\r\n\r\n"));
            // The error has an empty title.
            EXPECT_TRUE(dialogos.llamadas.back().titulo.isEmpty());
            EXPECT_EQ(dialogos.llamadas.back().mensaje.icono, plataforma::Icono::Error);
        }
    }
}

// The desktop's own system information program is tried first, by name: on a known
// desktop it starts without any search of the disk.
TEST_F(ProgramasExternos, TheDesktopsOwnSystemInformationProgramComesFirst) {
    // Saved so it can be restored after the cases.
    const QByteArray antes = qgetenv("XDG_CURRENT_DESKTOP");
    // "ubuntu:GNOME" is a list joined by colons; an empty or unknown desktop falls back to
    // "hardinfo".
    const std::pair<const char*, const char*> casos[] = {{"KDE", "kinfocenter"},
                                                         {"ubuntu:GNOME", "gnome-system-monitor"},
                                                         {"XFCE", "xfce4-taskmanager"},
                                                         {"MATE", "mate-system-monitor"},
                                                         {"LXQt", "lxtask"},
                                                         {"", "hardinfo"},
                                                         {"Desconocido", "hardinfo"}};
    for (const auto& [escritorio, propio] : casos) {
        SCOPED_TRACE(escritorio);
        qputenv("XDG_CURRENT_DESKTOP", escritorio);
        const QStringList orden = herramientas::ProgramasInformacion();
        EXPECT_EQ(orden.first(), QString::fromLatin1(propio));
        // The desktop's own program is moved to the front without changing the length of the list.
        EXPECT_EQ(orden.size(), herramientas::kProgramasInformacion.size());
        programas.inicios.clear();
        // The first start succeeds, so only the desktop's program is started and the disk is never
        // searched.
        programas.respuestasInicio = {true};
        buscados.clear();
        // Empty callbacks are passed, as nothing about the buttons is checked here.
        herramientas::InformacionSistema({}, buscar);
        EXPECT_EQ(Iniciados(), QStringList{QString::fromLatin1(propio)});
        EXPECT_TRUE(buscados.isEmpty());
    }
    qputenv("XDG_CURRENT_DESKTOP", antes);
}

}  // namespace
}  // namespace morva::prueba
