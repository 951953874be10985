// MorvaInstal: installs Morvalet, its tools and templates, and the sample texts from the
// distribution folder it runs from, or removes an installation (--desinstalar). It takes
// no arguments ("--help" and "--version" answer without a window); the folders of the machine can
// be set through the MORVAINSTAL_* variables (installer/entorno.hpp).
//
// At start it finds those folders (the system, desktop, applications and data folders);
// nothing is copied before the user asks for it.
#include <QApplication>

#include "installer/desinstalacion.hpp"
#include "installer/frminstalmv.hpp"
#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "platform/ordenes.hpp"

int main(int argc, char** argv) {
    morva::plataforma::LineaDeOrdenes linea;
    linea.programa = QStringLiteral("MorvaInstal");
    linea.descripcion = QStringLiteral(
        "Instala Morvalet desde la carpeta de distribución en la que está: los programas\n"
        "(«Instalación del programa»), los textos de muestra («Instalación de los textos»),\n"
        "las entradas del escritorio y del menú y el tipo de archivo .mvi. Cada paso queda\n"
        "en el registro de operaciones Instalac_MV.log.\n");
    linea.opciones = {{QStringLiteral("desinstalar"), QStringLiteral("quita una instalación")}};
    linea.notas = QStringLiteral(
        "Con --desinstalar pregunta la carpeta del programa y quita lo que el registro de\n"
        "operaciones de esa carpeta dice que se instaló: programas, textos, entradas del\n"
        "escritorio y del menú, tipo de archivo, iconos y enlaces. Conserva los ajustes\n"
        "(~/.config/Morvalet/), los textos que usted cambió o añadió y el registro.\n");
    const auto ordenes = morva::plataforma::LeerLineaDeOrdenes(argc, argv, linea);
    if (ordenes.salida) return *ordenes.salida;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MorvaInstal"));
    morva::plataforma::CargarTraducciones(app);

    if (ordenes.opciones.contains(QStringLiteral("desinstalar"))) {
        morva::instalar::Desinstalacion desinstalacion(morva::instalar::Entorno::DelSistema(),
                                                       morva::plataforma::dialogos());
        return desinstalacion.Desinstalar() ? 0 : 1;
    }
    morva::frmInstalMV form(morva::instalar::Entorno::DelSistema(),
                            morva::plataforma::RutaPrograma());
    QObject::connect(&form, &morva::frmInstalMV::programaTerminado, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    form.show();
    return app.exec();
}
