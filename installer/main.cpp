// MorvaInstal: installs Morvalet, its tools and templates, and the sample texts from the
// distribution folder it runs from. It reads no command line of its own; the folders of
// the machine can be set through the MORVAINSTAL_* variables (installer/entorno.hpp).
//
// At start it finds those folders (the system, desktop, applications and data folders);
// nothing is copied before the user asks for it.
#include <QApplication>

#include "installer/frminstalmv.hpp"
#include "platform/aplicacion.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MorvaInstal"));
    morva::plataforma::CargarTraducciones(app);

    morva::frmInstalMV form(morva::instalar::Entorno::DelSistema(),
                            morva::plataforma::RutaPrograma());
    QObject::connect(&form, &morva::frmInstalMV::programaTerminado, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    form.show();
    return app.exec();
}
