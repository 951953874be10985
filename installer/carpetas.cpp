// The installation's folders: the target folder made level by level, each level it made
// noted for the log.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <utility>

#include "installer/instalacion.hpp"
#include "installer/textos.hpp"

namespace morva::instalar {

using plataforma::Botones;
using plataforma::Icono;
using plataforma::Mensaje;
using plataforma::Respuesta;

bool Instalacion::CrearCarpeta(const QString& carpeta) {
    // The deepest level that exists, and the levels below it, to be made in order.
    QString existente = QDir::cleanPath(carpeta);
    QStringList faltan;
    while (existente != QLatin1String("/") && !QFileInfo::exists(existente)) {
        faltan.prepend(existente);
        existente = QFileInfo(existente).path();
    }
    const QFileInfo base(existente);
    auto sinPermiso = [this](const QString& ruta) {
        Avisar(textos::NoSePuedeEscribir + ConBarra(ruta) + textos::NoSePuedeEscribirFin);
        return false;
    };
    bool error = !base.isDir();
    if (!error && !(base.isWritable() && base.isExecutable())) return sinPermiso(existente);
    for (const QString& nivel : faltan) {
        if (error) break;
        if (QDir().mkdir(nivel))
            creadas_ << ConBarra(nivel);
        else
            error = true;
    }
    if (!error) return true;
    Mensaje m;
    m.texto = textos::DemasiadasCarpetas;
    m.titulo = textos::TituloError;
    m.botones = Botones::AceptarCancelar;
    m.icono = Icono::Exclamacion;
    const bool ocupado = ocupado_;
    Puntero(false);
    const bool seguir = dialogos_.MostrarMensaje(m) == Respuesta::Aceptar;
    Puntero(ocupado);
    return seguir;
}

int Instalacion::CrearNiveles(const QString& carpeta) {
    // The levels made here are logged, so that removing the program can remove them.
    QStringList faltan;
    for (QString nivel = QDir::cleanPath(carpeta);
         nivel != QLatin1String("/") && !QFileInfo::exists(nivel); nivel = QFileInfo(nivel).path())
        faltan.prepend(nivel);
    for (const QString& nivel : faltan) {
        if (::mkdir(QFile::encodeName(nivel).constData(), 0755) != 0) return errno;
        Anotar(textos::CreadoDirectorio + ConBarra(nivel));
    }
    return 0;
}

void Instalacion::AnotarCarpetasCreadas() {
    const QStringList creadas = std::exchange(creadas_, {});
    for (const QString& c : creadas) Anotar(textos::CreadoDirectorio + c);
}

}  // namespace morva::instalar
