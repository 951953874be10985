// Indexar: indexes one marked-up text per start, through its window FormIndexar.
// The program reads no command line of its own.
#include <QApplication>
#include <csignal>

#include "indexar/form_indexar.hpp"
#include "platform/aplicacion.hpp"

int main(int argc, char** argv) {
    // Past a file-size limit a write fails with EFBIG and the run ends with its message,
    // instead of the program being killed halfway through a file.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Indexar"));
    morva::plataforma::CargarTraducciones(app);

    morva::FormIndexar form;
    QObject::connect(&form, &morva::FormIndexar::programaTerminado, &app, &QCoreApplication::quit);
    form.Cargar();
    if (form.Terminado()) return 0;
    form.show();
    return app.exec();
}
