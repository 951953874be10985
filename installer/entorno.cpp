#include "installer/entorno.hpp"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace morva::instalar {
namespace {

// The variable's value when it is set (even empty), else the fallback.
QString Variable(const char* nombre, const QString& siNo) {
    if (!qEnvironmentVariableIsSet(nombre)) return siNo;
    return SinBarra(qEnvironmentVariable(nombre));
}

// The desktop folder of the session: what xdg-user-dir says, unless it only names the home
// (a user without a desktop folder); then the Spanish or English folder when one exists.
QString BuscarEscritorio(const QString& personal) {
    QProcess xdg;
    xdg.start(QStringLiteral("xdg-user-dir"), {QStringLiteral("DESKTOP")});
    QString dicho;
    if (xdg.waitForFinished(5000) && xdg.exitStatus() == QProcess::NormalExit &&
        xdg.exitCode() == 0)
        dicho = SinBarra(QString::fromLocal8Bit(xdg.readAllStandardOutput()).trimmed());
    if (!dicho.isEmpty() && dicho != personal && QFileInfo(dicho).isDir()) return dicho;
    for (const char* nombre : {"Escritorio", "Desktop"}) {
        const QString carpeta = personal + '/' + QLatin1String(nombre);
        if (QFileInfo(carpeta).isDir()) return carpeta;
    }
    if (!dicho.isEmpty() && dicho != personal) return dicho;
    return personal + QStringLiteral("/Escritorio");
}

}  // namespace

Entorno Entorno::DelSistema() {
    Entorno e;
    const bool administrador = ::geteuid() == 0;
    e.carpetaPersonal = SinBarra(QDir::homePath());

    QString datosUsuario = SinBarra(qEnvironmentVariable("XDG_DATA_HOME"));
    if (datosUsuario.isEmpty() || !QDir::isAbsolutePath(datosUsuario))
        datosUsuario = e.carpetaPersonal + QStringLiteral("/.local/share");

    e.paraTodos = qEnvironmentVariableIsSet("MORVAINSTAL_PARA_TODOS")
                      ? qEnvironmentVariable("MORVAINSTAL_PARA_TODOS") == QLatin1String("1")
                      : administrador;
    e.sistema = Variable("MORVAINSTAL_SISTEMA",
                         administrador ? QStringLiteral("/usr/local/lib") : QString());
    e.ordenes = Variable("MORVAINSTAL_ORDENES",
                         administrador ? QStringLiteral("/usr/local/bin")
                                       : e.carpetaPersonal + QStringLiteral("/.local/bin"));
    e.datos = Variable("MORVAINSTAL_DATOS",
                       administrador ? QStringLiteral("/usr/local/share") : datosUsuario);
    e.aplicaciones =
        Variable("MORVAINSTAL_APLICACIONES", e.datos + QStringLiteral("/applications"));
    e.escritorio = qEnvironmentVariableIsSet("MORVAINSTAL_ESCRITORIO")
                       ? Variable("MORVAINSTAL_ESCRITORIO", {})
                       : BuscarEscritorio(e.carpetaPersonal);
    if (qEnvironmentVariableIsSet("MORVAINSTAL_REGISTRO"))
        e.registro = qEnvironmentVariable("MORVAINSTAL_REGISTRO").split(' ', Qt::SkipEmptyParts);
    else if (administrador) {
        // By its full path: the PATH of whoever started the installer is not trusted.
        QString ldconfig = QStandardPaths::findExecutable(
            QStringLiteral("ldconfig"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (ldconfig.isEmpty()) ldconfig = QStringLiteral("/sbin/ldconfig");
        e.registro = {ldconfig};
    }
    return e;
}

}  // namespace morva::instalar
