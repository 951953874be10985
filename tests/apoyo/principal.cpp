// The one entry point of the Qt test programs: one QApplication for the whole run,
// headless unless the environment says otherwise, and the scripted dialogs in force so
// that no test can wait on a real dialog. The application name (the title of messages
// that have none of their own) is the program under test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "tests/apoyo/dialogos_guionados.hpp"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The programs' own settings (the desktop's configuration folder) in a folder of the
    // run's own, never the user's.
    QTemporaryDir configuracion;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracion.path()));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(MORVA_PROGRAMA_PRUEBAS));
    morva::plataforma::DialogosGuionados porDefecto;
    morva::plataforma::EstablecerDialogos(&porDefecto);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
