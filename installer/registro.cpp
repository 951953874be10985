#include "installer/registro.hpp"

#include "installer/textos.hpp"

namespace morva::instalar {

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

}  // namespace morva::instalar
