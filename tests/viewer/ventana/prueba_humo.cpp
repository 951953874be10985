// The real program on a real display (run under xvfb-run): Morvalet starts on a sample
// set given on its command line, comes up with the text window maximised under the
// text's title, and closes cleanly on SIGTERM, writing its settings file.
//
// The program is copied with its shared library into a temporary folder first (the copy
// shows that a program folder works wherever it is put); its settings go to a configuration
// folder of the test's own, and nothing is written beside the program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "conjunto_visor.hpp"

namespace {

using morva::prueba::ConjuntoVisor;

QString Ventanas() {
    QProcess x;
    x.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    x.waitForFinished(5000);
    return QString::fromUtf8(x.readAllStandardOutput());
}

TEST(Smoke, StartsWithTheTextWindowAndClosesCleanly) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "sin pantalla: esta prueba se lanza con xvfb-run";
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        GTEST_SKIP() << "falta xwininfo (paquete x11-utils)";

    ConjuntoVisor conjunto;
    const QString mvi = conjunto.Escribir(
        QStringLiteral("humo"),
        "#L Libro del humo\r\n#C Capítulo único\r\n#P 1\r\nPrimer párrafo.\r\n#P 2\r\nSegundo.\r\n",
        "Texto de humo");
    const QString programa = conjunto.Carpeta() + QStringLiteral("bin/Morvalet");
    ASSERT_TRUE(QDir().mkpath(conjunto.Carpeta() + QStringLiteral("bin")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MORVALET_PROGRAMA), programa));
    const QFileInfo biblioteca(QStringLiteral(MORVA_BIBLIOTECA));
    ASSERT_TRUE(QFile::copy(biblioteca.filePath(),
                            conjunto.Carpeta() + QStringLiteral("bin/") + biblioteca.fileName()));

    QProcess visor;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("MORVALET_ESPERA_MS"), QStringLiteral("300"));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"),
                   conjunto.Carpeta() + QStringLiteral("config"));
    visor.setProcessEnvironment(entorno);
    visor.setProcessChannelMode(QProcess::ForwardedChannels);
    visor.start(programa, {mvi});
    ASSERT_TRUE(visor.waitForStarted(10000));

    // The text window, maximised, lends its title to the main window's.
    const QString titulo = QStringLiteral("\"Morvalet - [Texto de humo]\"");
    QElapsedTimer reloj;
    reloj.start();
    QString ventanas;
    while (reloj.elapsed() < 20000 && !(ventanas = Ventanas()).contains(titulo)) {
        ASSERT_EQ(visor.state(), QProcess::Running) << "el visor terminó antes de tiempo";
        QThread::msleep(200);
    }
    EXPECT_TRUE(ventanas.contains(titulo)) << ventanas.toStdString();

    visor.terminate();  // SIGTERM: closed as by its close box
    ASSERT_TRUE(visor.waitForFinished(15000));
    EXPECT_EQ(visor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(visor.exitCode(), 0);

    EXPECT_FALSE(QFileInfo::exists(conjunto.Carpeta() + QStringLiteral("bin/Morvalet.ini")));
    QFile ini(conjunto.Carpeta() + QStringLiteral("config/Morvalet/Morvalet.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QList<QByteArray> lineas = ini.readAll().split('\n');
    ASSERT_EQ(lineas.size(), 16);
    EXPECT_EQ(lineas[0], QFile::encodeName(conjunto.Carpeta()) + '\r');  // folder of the text
    EXPECT_EQ(lineas[6], QByteArray("2\r"));                             // text window maximised
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
