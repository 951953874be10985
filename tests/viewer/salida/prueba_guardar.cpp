// Saving the source text, copying it, the stale index and indexing again from the viewer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>

#include "busqueda/comprobar_conjunto.hpp"
#include "formats/descriptor.hpp"
#include "formats/letras.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "tests/apoyo/archivos.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"
#include "tests/apoyo/texto_indexado.hpp"
#include "viewer/salida/guardar.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::salida {
namespace {

namespace MV = MVModulo;

// Returns a marker text instead of empty bytes when the file cannot be opened, so a missing file
// never compares equal to an expected empty content.
QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se puede leer>");
}

// True only if the file opened and every byte was written; the truncation lets a shorter content
// fully replace a longer one.
bool Escribir(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Turns a UTF-8 literal into the Windows-1252 bytes that the files on disk are expected to hold.
QByteArray Cp(const char* utf8) { return QByteArray::fromStdString(Cp1252DesdeUtf8(utf8)); }

// Everything in a folder but the files named.
QStringList Sobrantes(const QString& carpeta, const QStringList& esperados) {
    // Hidden entries and folders are listed too, so a leftover temporary file or folder from a
    // save shows up. removeAll drops every match of each expected name.
    QStringList r =
        QDir(carpeta).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& e : esperados) r.removeAll(e);
    return r;
}

// Each test starts in a fresh temporary folder holding texto.txt with the bytes of viejo. The
// folder is deleted with the fixture.
class Guardar : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ruta = dir.filePath(QStringLiteral("texto.txt"));
        ASSERT_TRUE(Escribir(ruta, viejo));
    }
    QTemporaryDir dir;
    QString ruta;
    // Has a non-ASCII letter, so a failed or partial write that re-encodes or cuts the old file
    // cannot go unnoticed.
    const QByteArray viejo = Cp("#L Libro\r\n#P 1\r\nTexto viejo, con eñe.\r\n");
};

TEST_F(Guardar, WritesTheTextInWindows1252WithALineEndOnlyWhereItLacksOne) {
    // The text as the viewer holds it: decoded from Windows-1252 and lacking a final line end,
    // which the save adds (see guardado).
    const QString texto = DesdeCp1252(Cp1252DesdeUtf8("#L Libro\r\n#P 1\r\nNuevo: «€»"));
    ASSERT_TRUE(GuardarTexto(ruta, texto).Correcto());
    const QByteArray guardado = Cp("#L Libro\r\n#P 1\r\nNuevo: «€»\r\n");
    EXPECT_EQ(Leer(ruta), guardado);
    // Saved again as it was read: the same bytes, however many times.
    for (int vez = 0; vez < 3; ++vez)
        ASSERT_TRUE(GuardarTexto(ruta, DesdeCp1252(Leer(ruta).toStdString())).Correcto());
    // Reading and saving three more times must not add a second line end nor change any byte.
    EXPECT_EQ(Leer(ruta), guardado);
    // Any line end the text ends with is its own; an empty text stays empty.
    for (const char* t : {"Línea\n", "Línea\r", "Línea\r\n\r\n", ""}) {
        ASSERT_TRUE(GuardarTexto(ruta, DesdeCp1252(Cp1252DesdeUtf8(t))).Correcto());
        // Each of these already ends with a line end, or is empty, so the bytes on disk equal the
        // input with nothing appended.
        EXPECT_EQ(Leer(ruta), Cp(t)) << t;
    }
    // The save leaves no temporary or backup file beside the text.
    EXPECT_EQ(Sobrantes(dir.path(), {QStringLiteral("texto.txt")}), QStringList());
}

TEST_F(Guardar, KeepsTheFilePermissions) {
    // 0640 differs from what a newly created file usually gets, so a save that replaced the file
    // without carrying its mode over would fail here.
    ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), 0640), 0);
    ASSERT_TRUE(GuardarTexto(ruta, QStringLiteral("x")).Correcto());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(ruta).constData(), &st), 0);
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits
    // of st_mode.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(Guardar, SaveAsCopiesTheFileAsItIsOnDisk) {
    const QString otro = dir.filePath(QStringLiteral("copia.txt"));
    // The destination already exists with other content, to show that the copy overwrites it.
    ASSERT_TRUE(Escribir(otro, "algo que se sustituye"));
    ASSERT_TRUE(CopiarArchivo(ruta, otro).Correcto());
    EXPECT_EQ(Leer(otro), viejo);
    EXPECT_EQ(Leer(ruta), viejo);
    // A missing source gives Otro with ENOENT, and the destination keeps the previous copy.
    const ResultadoEscritura r = CopiarArchivo(dir.filePath(QStringLiteral("no-existe.txt")), otro);
    EXPECT_EQ(r.fallo, FalloEscritura::Otro);
    EXPECT_EQ(r.numeroError, ENOENT);
    EXPECT_EQ(Leer(otro), viejo);
}

// The write runs past the file-size limit part-way: the new file is cut short, the old
// one must not be touched.
TEST_F(Guardar, AWriteThatFailsHalfwayLeavesTheOldFileIntact) {
    // Both lengths tried below exceed the 4096-byte limit, so each save must fail with EFBIG.
    const pruebas::LimiteTamanoArchivos limite(4096);
    ASSERT_TRUE(limite.Activa());
    // A text larger than the write buffer, and one that stays in it until the file is
    // committed.
    for (const int largo : {100000, 5000}) {
        // Labels any failure with the length being tried.
        SCOPED_TRACE(largo);
        const ResultadoEscritura r = GuardarTexto(ruta, QString(largo, u'a'));
        EXPECT_EQ(r.fallo, FalloEscritura::Otro) << r.detalle.toStdString();
        EXPECT_EQ(r.numeroError, EFBIG);
        EXPECT_EQ(MensajeFallo(r.fallo), QStringLiteral("Error en la escritura del fichero"));
        EXPECT_EQ(Leer(ruta), viejo);
        // The cut-short new file must have been removed, not left beside the old one.
        EXPECT_EQ(Sobrantes(dir.path(), {QStringLiteral("texto.txt")}), QStringList());
    }
}

// A folder the user may not write in. The test runs as root on the build machines, where
// permissions do not bind: the save then runs in a child process that has given up root.
TEST_F(Guardar, AProtectedFolderGivesTheProtectedDiskMessage) {
    const QString carpeta = dir.filePath(QStringLiteral("protegida"));
    ASSERT_TRUE(QDir().mkdir(carpeta));
    const QString protegido = carpeta + QStringLiteral("/texto.txt");
    ASSERT_TRUE(Escribir(protegido, viejo));
    // The parent stays traversable so the unprivileged child can reach the folder. The folder
    // forbids creating files and the file forbids writing.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(carpeta).constData(), 0555), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(protegido).constData(), 0444), 0);
    // Returns a bool instead of using EXPECT, so its outcome can also travel as the exit code of
    // the death-test child.
    const auto guardar = [&] {
        const ResultadoEscritura r = GuardarTexto(protegido, QStringLiteral("nuevo"));
        const bool bien = r.fallo == FalloEscritura::DiscoLlenoOProtegido &&
                          MensajeFallo(r.fallo) ==
                              QStringLiteral("ERROR: disco lleno o protegido contra escritura") &&
                          Leer(protegido) == viejo;
        return bien;
    };
    // The group is dropped before the user, since after setuid the process could no longer change
    // its group. Exit code 2 marks a failure to drop privileges, 1 a failed check.
    if (::geteuid() == 0) {
        EXPECT_EXIT(
            {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
                std::_Exit(guardar() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    } else {
        EXPECT_TRUE(guardar());
    }
    ::chmod(QFile::encodeName(carpeta).constData(), 0755);
    EXPECT_EQ(Leer(protegido), viejo);
}

TEST(FalloDeErrno, ProtectedOrFullGiveTheFirstMessage) {
    // Full-disk, quota and permission errors share the first message. Every other errno, including
    // EFBIG, maps to Otro.
    for (int e : {EACCES, EPERM, EROFS, ENOSPC, EDQUOT})
        EXPECT_EQ(FalloDeErrno(e), FalloEscritura::DiscoLlenoOProtegido) << e;
    for (int e : {EFBIG, EIO, ENOENT, EISDIR, ENAMETOOLONG})
        EXPECT_EQ(FalloDeErrno(e), FalloEscritura::Otro) << e;
    // No failure has an empty message.
    EXPECT_EQ(MensajeFallo(FalloEscritura::Ninguno), QString());
}

// ------------------------------------------------------------ the indexed set

const char* const kTextoIndexado =
    "#L Libro primero\r\n"
    "#C Capítulo 1\r\n"
    "#P 1 Al principio\r\n"
    "\\TEMA UNO\r\n"
    "Había una vez una huerta.\r\n"
    "#P 2 Después\r\n"
    "La huerta dio fruto.\r\n";

// base is the set's path without extension; the set's files are base plus .txt, .mvi, .cap, .in1,
// .in2 and, with topics, .mdb.
class IndexedSet : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        base = dir.filePath(QStringLiteral("huerta"));
    }

    // Indexes the text at base with the indexing core, as the indexer would.
    void Indexar(const char* textoUtf8, bool primeraPalabra, bool temas,
                 const char* titulo = "  Huerta vieja ") {
        // A failed ASSERT here returns only from this helper, not from the calling test.
        ASSERT_TRUE(prueba::IndexarTextoUtf8(
            MORVA_BIN_DIR, QFile::encodeName(base).toStdString(), textoUtf8,
            {.titulo = titulo, .soloPrimeraPalabra = primeraPalabra, .temas = temas}));
    }

    QTemporaryDir dir;
    QString base;
};

// Opens a set in the viewer's core, on a main window that is never shown.
class Visor {
  public:
    // The scripted dialogs are installed before the window is built, so any message it shows goes
    // to the script. The program folder is an empty temporary folder given with a trailing slash.
    Visor() {
        plataforma::EstablecerDialogos(&dialogos);
        ventana = std::make_unique<MDIForm1>();
        MV::RutaPrograma = programa.path() + u'/';
    }
    // Undoes the constructor in reverse order. The module's state is global, so it is reset for
    // the next test.
    ~Visor() {
        MV::CerrarTexto();
        ventana.reset();
        MV::Reiniciar();
        plataforma::EstablecerDialogos(nullptr);
    }
    // The set is opened the way the viewer opens one named on its command line.
    bool Abrir(const QString& descriptor) {
        MV::LineaOrdenes = descriptor;
        return MV::AbrirTexto();
    }
    plataforma::DialogosGuionados dialogos;
    QTemporaryDir programa;
    std::unique_ptr<MDIForm1> ventana;
};

TEST_F(IndexedSet, ReindexingKeepsTitleOptionsAndTopicsAndTheViewerOpensIt) {
    Indexar(kTextoIndexado, true, true);
    ASSERT_TRUE(QFileInfo::exists(base + QStringLiteral(".mdb")));
    // The descriptor's second line is kept as it was.
    ASSERT_TRUE(Escribir(base + QStringLiteral(".mvi"), Cp("  Huerta vieja \r\nVerdadero\r\n")));

    // The text is edited: a paragraph more.
    ASSERT_TRUE(Escribir(base + QStringLiteral(".txt"),
                         Cp(std::string(kTextoIndexado)
                                .append("#P 3 Al final\r\n\\TEMA DOS\r\nSe recogió todo.\r\n")
                                .c_str())));
    int avisos = 0;
    indexar::Avisos progreso;
    // Counts progress reports and always returns true, so the run goes on to the end.
    progreso.alAvanzar = [&avisos](indexar::Fase, int64_t) { return ++avisos > 0; };
    const ResultadoReindexado r = ReindexarTexto(base, MORVA_BIN_DIR, progreso);
    ASSERT_EQ(r.estado, indexar::Estado::Completo) << r.error.toStdString();
    EXPECT_TRUE(r.soloPrimeraPalabra);
    EXPECT_TRUE(r.conTemas);
    EXPECT_GT(avisos, 0);
    // The added paragraph in the edited text raises the count to 5.
    EXPECT_EQ(r.indexado.numParrafos, 5);
    EXPECT_EQ(Leer(base + QStringLiteral(".mvi")), Cp("  Huerta vieja \r\nVerdadero\r\n"));
    // After reindexing, the index is no longer older than the text.
    EXPECT_FALSE(IndiceDesfasado(QFile::encodeName(base).toStdString()));
    // Only the six files of the set remain: no temporary files from the rebuild.
    EXPECT_EQ(Sobrantes(dir.path(), {QStringLiteral("huerta.txt"), QStringLiteral("huerta.mvi"),
                                     QStringLiteral("huerta.cap"), QStringLiteral("huerta.in1"),
                                     QStringLiteral("huerta.in2"), QStringLiteral("huerta.mdb")}),
              QStringList());

    Visor visor;
    // The topic browser is another window's handler; a stand-in lets the button follow the set.
    visor.ventana->Ordenes().Conectar("BuscarTemas", [] {});
    ASSERT_TRUE(visor.Abrir(base + QStringLiteral(".mvi")))
        << visor.dialogos.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(MV::NumParrafos, 5);
    // The title with its blanks trimmed, read from the descriptor's first line.
    EXPECT_EQ(MV::TituloTexto, QStringLiteral("Huerta vieja"));
    EXPECT_TRUE(MV::TextoModificable);
    // The current paragraph is set before showing it.
    MV::ParrafoActual = 5;
    ASSERT_TRUE(MV::MostrarParrafo(5));
    EXPECT_TRUE(visor.ventana->Vista().Text().contains(QStringLiteral("Se recogió todo.")));
    // Only the first word of the paragraph titles, as the set was indexed.
    EXPECT_EQ(MV::TituloParrafoActual, QStringLiteral("3"));
    EXPECT_TRUE(visor.ventana->BotonHabilitado(QStringLiteral("BuscarTemas")));
}

TEST_F(IndexedSet, WithoutOneWordTitlesItIsIndexedWithTheWholeTitle) {
    // Neither first-word titles nor topics: no .mdb is produced.
    Indexar(kTextoIndexado, false, false);
    const ResultadoReindexado r = ReindexarTexto(base, MORVA_BIN_DIR);
    ASSERT_EQ(r.estado, indexar::Estado::Completo) << r.error.toStdString();
    EXPECT_FALSE(r.soloPrimeraPalabra);
    EXPECT_FALSE(r.conTemas);
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".mdb")));
    // The descriptor was not edited here, so its second line is what the indexing writes.
    EXPECT_EQ(Leer(base + QStringLiteral(".mvi")), Cp("  Huerta vieja \r\nTrue\r\n"));
}

TEST_F(IndexedSet, ATextWithoutTopicLinesLosesItsTopicFile) {
    // Indexed with topics, then the text loses every topic line: reindexing must remove the topic
    // file and report that it did.
    Indexar(kTextoIndexado, false, true);
    ASSERT_TRUE(
        Escribir(base + QStringLiteral(".txt"), Cp("#L Libro\r\n#P 1 Solo\r\nSin temas ya.\r\n")));
    const ResultadoReindexado r = ReindexarTexto(base, MORVA_BIN_DIR);
    ASSERT_EQ(r.estado, indexar::Estado::Completo) << r.error.toStdString();
    EXPECT_TRUE(r.temasQuitados);
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".mdb")));
}

TEST_F(IndexedSet, AFailedOrCancelledReindexingLeavesTheOldSet) {
    Indexar(kTextoIndexado, false, true);
    // Snapshot of every index file, to prove that the failed and cancelled runs below leave them
    // byte for byte.
    QMap<QString, QByteArray> antes;
    for (const char* e : {".mvi", ".cap", ".in1", ".in2", ".mdb"})
        antes[QLatin1String(e)] = Leer(base + QLatin1String(e));
    ASSERT_TRUE(Escribir(base + QStringLiteral(".txt"), Cp("#L Otro\r\n#P 1\r\nTexto nuevo.\r\n")));

    // No templates in the program folder: the run fails.
    QTemporaryDir sinPlantillas;
    // An empty program folder lacks the templates the run needs, so it fails with a message.
    ResultadoReindexado r = ReindexarTexto(base, sinPlantillas.path() + u'/');
    EXPECT_EQ(r.estado, indexar::Estado::Fallido);
    EXPECT_FALSE(r.error.isEmpty());
    // Cancelled at the first progress point.
    indexar::Avisos cancelar;
    // Refusing at the first progress report makes the run stop as Cancelado.
    cancelar.alAvanzar = [](indexar::Fase, int64_t) { return false; };
    r = ReindexarTexto(base, MORVA_BIN_DIR, cancelar);
    EXPECT_EQ(r.estado, indexar::Estado::Cancelado);

    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_EQ(Leer(base + it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(Sobrantes(dir.path(), {QStringLiteral("huerta.txt"), QStringLiteral("huerta.mvi"),
                                     QStringLiteral("huerta.cap"), QStringLiteral("huerta.in1"),
                                     QStringLiteral("huerta.in2"), QStringLiteral("huerta.mdb")}),
              QStringList());
}

// The set's descriptor is removed: reindexing fails with a message that begins with the fixed
// prefix.
TEST_F(IndexedSet, WithoutADescriptorItIsNotReindexed) {
    Indexar(kTextoIndexado, false, false);
    ASSERT_TRUE(QFile::remove(base + QStringLiteral(".mvi")));
    const ResultadoReindexado r = ReindexarTexto(base, MORVA_BIN_DIR);
    EXPECT_EQ(r.estado, indexar::Estado::Fallido);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("No se puede indexar de nuevo el texto: ")))
        << r.error.toStdString();
}

}  // namespace
}  // namespace morva::salida
