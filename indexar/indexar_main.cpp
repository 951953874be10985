// Indexar: indexes one marked-up text per start, through its window FormIndexar.
// It takes no arguments; "--help" and "--version" answer without a window.
#include <QApplication>
#include <csignal>

#include "indexar/form_indexar.hpp"
#include "platform/aplicacion.hpp"
#include "platform/ordenes.hpp"

int main(int argc, char** argv) {
    morva::plataforma::LineaDeOrdenes linea;
    linea.programa = QStringLiteral("morvalet-indexar");
    linea.descripcion = QStringLiteral(
        "Indexa un texto marcado (un archivo .txt en Windows-1252) en una ventana: pide el\n"
        "texto y su título y escribe a su lado el conjunto indexado que abre Morvalet\n"
        "(.mvi, .in1, .in2, .cap y, si se pide, el fichero temático .mdb). Cada arranque\n"
        "hace una indexación y termina.\n");
    linea.notas = QStringLiteral("La misma indexación, sin ventana: «morva-indexar».\n");
    const auto ordenes = morva::plataforma::LeerLineaDeOrdenes(argc, argv, linea);
    if (ordenes.salida) return *ordenes.salida;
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
