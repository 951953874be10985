// Entry point of the viewer's widget tests: one QApplication for the whole run, the
// scripted dialogs in force (no test may wait on a real dialog).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "tests/apoyo/dialogos_guionados.hpp"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The reader's own settings (the desktop's configuration folder) in a folder of the
    // run's own, never the user's.
    QTemporaryDir configuracion;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracion.path()));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvalet"));
    morva::plataforma::DialogosGuionados porDefecto;
    morva::plataforma::EstablecerDialogos(&porDefecto);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
