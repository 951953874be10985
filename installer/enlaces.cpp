// The links on the PATH to the commands of the program folder.
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <utility>

#include "installer/instalacion.hpp"
#include "installer/textos.hpp"

namespace morva::instalar {

void Instalacion::EnlazarOrdenes() {
    if (entorno_.ordenes.isEmpty()) return;
    // The command's name on the PATH, and the program it starts.
    static const std::pair<const char*, const char*> ordenes[] = {
        {"morvalet", "Morvalet"},           {"morvalet-indexar", "Indexar"},
        {"morva-indexar", "morva-indexar"}, {"morva-buscar", "morva-buscar"},
        {"morva-leer", "morva-leer"},       {"morva-importar", "morva-importar"},
    };
    for (const auto& [nombre, programa] : ordenes) {
        const QString destino = carpetaDestino_ + QLatin1String(programa);
        if (!QFileInfo(destino).isFile()) continue;
        const QString enlace = entorno_.ordenes + '/' + QLatin1String(nombre);
        const QFileInfo actual(enlace);
        if (actual.isSymLink()) {
            if (actual.symLinkTarget() == destino) continue;  // made by an earlier run
            // The link of an earlier installation elsewhere is replaced; anything else stays.
            if (QFileInfo(actual.symLinkTarget()).fileName() != QLatin1String(programa)) {
                Anotar(textos::NoCreadoEnlace + enlace + " [" + textos::MotivoEnlaceOcupado + ']');
                continue;
            }
            QFile::remove(enlace);
        } else if (actual.exists()) {
            Anotar(textos::NoCreadoEnlace + enlace + " [" + textos::MotivoEnlaceOcupado + ']');
            continue;
        }
        int numero = CrearNiveles(entorno_.ordenes);
        if (numero == 0 && ::symlink(QFile::encodeName(destino).constData(),
                                     QFile::encodeName(enlace).constData()) != 0)
            numero = errno;
        if (numero == 0)
            Anotar(textos::CreadoEnlace + enlace + QStringLiteral(" -> ") + destino);
        else
            Anotar(textos::NoCreadoEnlace + enlace + " [" + Motivo(numero) + ']');
    }
}

}  // namespace morva::instalar
