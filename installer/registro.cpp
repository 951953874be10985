/*
 * Writes the append-only log line by line and gives Instalacion a lazily opened log: the first
 * line written after a close opens the log in the current target folder, each log path is
 * remembered once, and Salir lists them all.
 */
#include "installer/registro.hpp"

#include "installer/instalacion.hpp"
#include "installer/textos.hpp"

namespace morva::instalar {

// Closing first lets one Registro move to another folder's log; ruta_ changes only after the open
// succeeds.
bool Registro::Abrir(const QString& ruta) {
    Cerrar();
    archivo_.setFileName(ruta);
    if (!archivo_.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    ruta_ = ruta;
    for (const QString& linea : Cabecera(QDateTime::currentDateTime()))
        if (!Escribir(linea)) return false;
    return true;
}

bool Registro::Escribir(const QString& linea) {
    if (!archivo_.isOpen()) return false;
    const QByteArray bytes = (linea + textos::FinLinea).toUtf8();
    // A short write or a failed flush counts as failure, so true means the line reached the file.
    return archivo_.write(bytes) == bytes.size() && archivo_.flush();
}

void Registro::Cerrar() {
    if (archivo_.isOpen()) archivo_.close();
}

QStringList Registro::Cabecera(const QDateTime& momento, const QLocale& locale) {
    return {textos::LineaGuiones,
            locale.toString(momento.date(), QLocale::ShortFormat) + QStringLiteral("    ") +
                momento.time().toString(QStringLiteral("HH:mm:ss")),
            textos::LineaGuiones};
}

QString Registro::FechaHora(const QDateTime& momento, const QLocale& locale) {
    return locale.toString(momento.date(), QLocale::ShortFormat) + ' ' +
           momento.time().toString(QStringLiteral("HH:mm:ss"));
}

// ---------------------------------------------------------------------------------------
// The installation's log: written as it goes, closed and named at the end (Instalacion)

void Instalacion::Anotar(const QString& linea) {
    if (registro_.Escribir(linea)) return;
    // An open log that failed to write is not reopened, so a full disk does not add a second
    // header.
    if (registro_.Abierto()) return;  // a failed write to an open log is not retried
    const QString ruta = carpetaDestino_ + textos::NombreRegistro;
    if (!registro_.Abrir(ruta)) return;
    // Removing before appending keeps each path once, at its latest position: reopening the same
    // folder's log in one run lists it once.
    registros_.removeAll(ruta);
    registros_ << ruta;
    registro_.Escribir(linea);
}

void Instalacion::Cancelar() {
    Anotar(textos::Cancelado);
    registro_.Cerrar();
    Salir();
}

void Instalacion::Salir() {
    registro_.Cerrar();
    Puntero(false);
    if (registros_.isEmpty())
        Avisar(textos::SalidaSinRegistro);
    else
        Avisar(textos::Salida + registros_.join(textos::FinLinea));
}

}  // namespace morva::instalar
