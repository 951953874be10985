#include "platform/ordenes.hpp"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

#include "base/version.hpp"

namespace morva::plataforma {
namespace {

// Qt's options for programs with a window, taken out later by QApplication.
const char* const kQtConValor[] = {"platform",
                                   "platformpluginpath",
                                   "platformtheme",
                                   "plugin",
                                   "qwindowgeometry",
                                   "geometry",
                                   "qwindowicon",
                                   "icon",
                                   "qwindowtitle",
                                   "title",
                                   "session",
                                   "display",
                                   "name",
                                   "style",
                                   "stylesheet",
                                   "qmljsdebugger"};
const char* const kQtSinValor[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void Escribir(std::FILE* salida, const QString& texto) {
    const QByteArray bytes = texto.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), salida);
    std::fflush(salida);
}

// The name the user typed: the command's own name when started through a link.
QString NombreOrden(int argc, char** argv, const LineaDeOrdenes& linea) {
    if (argc < 1 || !argv[0] || !*argv[0]) return linea.programa;
    const QString nombre = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    return nombre.isEmpty() ? linea.programa : nombre;
}

int ErrorDeUso(const QString& programa, const QString& mensaje) {
    Escribir(stderr, programa + QStringLiteral(": ") + mensaje + QStringLiteral("\nUse «") +
                         programa + QStringLiteral(" --help» para ver la ayuda.\n"));
    return 2;
}

}  // namespace

QString TextoAyuda(const LineaDeOrdenes& linea) {
    QString texto = QStringLiteral("Uso: ") + linea.programa + QStringLiteral(" [OPCIÓN]...");
    if (!linea.argumentos.isEmpty()) texto += ' ' + linea.argumentos;
    texto += '\n';
    if (!linea.descripcion.isEmpty()) texto += '\n' + linea.descripcion;
    texto += QStringLiteral("\nOpciones:\n");
    auto opcion = [&texto](const QString& nombres, const QString& descripcion) {
        texto += QStringLiteral("  ") + nombres.leftJustified(20) + ' ' + descripcion + '\n';
    };
    for (const OpcionOrden& o : linea.opciones)
        opcion(QStringLiteral("--") + o.nombre, o.descripcion);
    opcion(QStringLiteral("-h, --help"), QStringLiteral("muestra esta ayuda y termina"));
    opcion(QStringLiteral("-V, --version"), QStringLiteral("muestra la versión y termina"));
    if (!linea.notas.isEmpty()) texto += '\n' + linea.notas;
    return texto;
}

OrdenesLeidas LeerLineaDeOrdenes(int argc, char** argv, const LineaDeOrdenes& linea) {
    OrdenesLeidas leidas;
    LineaDeOrdenes efectiva = linea;
    efectiva.programa = NombreOrden(argc, argv, linea);

    QStringList argumentos;
    for (int i = 0; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    if (argumentos.isEmpty()) argumentos << efectiva.programa;

    QCommandLineParser analizador;
    // "-platform offscreen" is one option, as QApplication reads it.
    analizador.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption ayuda(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("V"), QStringLiteral("version")});
    analizador.addOption(ayuda);
    analizador.addOption(version);
    for (const OpcionOrden& o : linea.opciones) analizador.addOption(QCommandLineOption(o.nombre));
    for (const char* nombre : kQtConValor)
        analizador.addOption(
            QCommandLineOption(QString::fromLatin1(nombre), {}, QStringLiteral("x")));
    for (const char* nombre : kQtSinValor)
        analizador.addOption(QCommandLineOption(QString::fromLatin1(nombre)));

    if (!analizador.parse(argumentos)) {
        const QStringList desconocidas = analizador.unknownOptionNames();
        QString mensaje;
        if (!desconocidas.isEmpty()) {
            // As the user wrote it ("-x", "--xyz", "--xyz=1").
            const QString nombre = desconocidas.first();
            QString escrito = QStringLiteral("--") + nombre;
            for (const QString& a : argumentos.mid(1)) {
                QString sinGuiones = a;
                while (sinGuiones.startsWith('-')) sinGuiones.remove(0, 1);
                if (a.startsWith('-') && sinGuiones.section('=', 0, 0) == nombre) {
                    escrito = a;
                    break;
                }
            }
            mensaje = QStringLiteral("opción desconocida «") + escrito + QStringLiteral("»");
        } else {
            mensaje = QStringLiteral("falta el valor de una opción");
        }
        leidas.salida = ErrorDeUso(efectiva.programa, mensaje);
        return leidas;
    }
    if (analizador.isSet(ayuda)) {
        Escribir(stdout, TextoAyuda(efectiva));
        leidas.salida = 0;
        return leidas;
    }
    if (analizador.isSet(version)) {
        Escribir(stdout, QString::fromStdString(TextoVersion(efectiva.programa.toStdString())));
        leidas.salida = 0;
        return leidas;
    }
    leidas.argumentos = analizador.positionalArguments();
    if (linea.maximoArgumentos >= 0 && leidas.argumentos.size() > linea.maximoArgumentos) {
        leidas.salida = ErrorDeUso(efectiva.programa,
                                   linea.maximoArgumentos == 0
                                       ? QStringLiteral("este programa no admite argumentos («") +
                                             leidas.argumentos.first() + QStringLiteral("»)")
                                       : QStringLiteral("sobra el argumento «") +
                                             leidas.argumentos.at(linea.maximoArgumentos) +
                                             QStringLiteral("»"));
        return leidas;
    }
    for (const OpcionOrden& o : linea.opciones)
        if (analizador.isSet(o.nombre)) leidas.opciones << o.nombre;
    return leidas;
}

}  // namespace morva::plataforma
