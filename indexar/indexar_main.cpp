// Indexar: indexes one marked-up text per start, through its window FormIndexar.
// The program reads no command line of its own.
#include <QApplication>

#include "indexar/form_indexar.hpp"
#include "platform/aplicacion.hpp"

int main(int argc, char** argv) {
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
