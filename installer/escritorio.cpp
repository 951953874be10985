#include "installer/escritorio.hpp"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace morva::instalar {
namespace {

// Escapes of a string value in a desktop entry file.
QString EscaparValor(const QString& valor) {
    QString s = valor;
    s.replace('\\', QStringLiteral("\\\\"));
    s.replace('\n', QStringLiteral("\\n"));
    s.replace('\t', QStringLiteral("\\t"));
    s.replace('\r', QStringLiteral("\\r"));
    return s;
}

}  // namespace

QString CitarExec(const QString& ruta) {
    static const QString reservados = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString argumento = ruta;
    argumento.replace('%', QStringLiteral("%%"));
    const bool citar = std::any_of(argumento.begin(), argumento.end(),
                                   [](QChar c) { return reservados.contains(c); }) ||
                       argumento.isEmpty();
    if (citar) {
        QString dentro;
        for (QChar c : argumento) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') dentro += '\\';
            dentro += c;
        }
        argumento = '"' + dentro + '"';
    }
    return EscaparValor(argumento);
}

QString RellenarEntrada(const QString& plantilla, const QString& nombre, const QString& programa,
                        const QString& icono) {
    QString s = plantilla;
    s.replace(QStringLiteral("@NOMBRE@"), EscaparValor(nombre));
    s.replace(QStringLiteral("@EXEC@"), CitarExec(programa));
    s.replace(QStringLiteral("@PROGRAMA@"), EscaparValor(programa));
    s.replace(QStringLiteral("@ICONO@"), EscaparValor(icono));
    return s;
}

bool EscribirEntrada(const QString& ruta, const QString& contenido) {
    if (!QDir().mkpath(QFileInfo(ruta).absolutePath())) return false;
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = contenido.toUtf8();
    if (archivo.write(bytes) != bytes.size() || !archivo.commit()) return false;
    return QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
}

}  // namespace morva::instalar
