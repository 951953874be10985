#include "lugares/carpeta_ajustes.hpp"

#include <QStandardPaths>

namespace morva {

QString CarpetaAjustes() {
    // The folder is named here and not taken from the application's name: morva-leer reads
    // the viewer's files, and an organisation name would add a level to AppConfigLocation.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Morvalet/");
}

QString RutaArchivoLectura() { return CarpetaAjustes() + QStringLiteral("Lectura.ini"); }

}  // namespace morva
