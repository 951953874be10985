// Entry point of the viewer's widget tests: one QApplication for the whole run, the
// scripted dialogs in force (no test may wait on a real dialog).
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/apoyo/dialogos_guionados.hpp"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvalet"));
    morva::plataforma::DialogosGuionados porDefecto;
    morva::plataforma::EstablecerDialogos(&porDefecto);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
