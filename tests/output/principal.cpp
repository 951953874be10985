// Entry point of the output tests: one QApplication for the whole run, headless.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The reader's own settings (the desktop's configuration folder) in a folder of the
    // run's own, never the user's.
    QTemporaryDir configuracion;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracion.path()));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvalet"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
