/*
 * Reads a window program's argv through the command-line tools' reader, declaring the program's
 * own options plus Qt's, then checks the number of positional arguments itself. TextoAyuda builds
 * the help text, which the reader gets as a lambda. Any exit status, from the reader or from the
 * count check, returns at once with argumentos and opciones left empty.
 */
#include "platform/ordenes.hpp"

#include <QFileInfo>
#include <string>
#include <vector>

#include "lineas/opciones.hpp"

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
// These Qt options take no value; they are declared as flags so that the reader accepts them
// instead of reporting an unknown option.
const char* const kQtSinValor[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The name the user typed: the command's own name when started through a link.
QString NombreOrden(int argc, char** argv, const LineaDeOrdenes& linea) {
    // When argv[0] is missing, null or empty, the configured name stands.
    if (argc < 1 || !argv[0] || !*argv[0]) return linea.programa;
    const QString nombre = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    // fileName drops the folders, so "/usr/bin/morvalet" gives "morvalet"; a path ending in a
    // slash gives "", and then the configured name is used.
    return nombre.isEmpty() ? linea.programa : nombre;
}

}  // namespace

QString TextoAyuda(const LineaDeOrdenes& linea) {
    QString texto = QStringLiteral("Uso: ") + linea.programa + QStringLiteral(" [OPCIÓN]...");
    if (!linea.argumentos.isEmpty()) texto += ' ' + linea.argumentos;
    texto += '\n';
    if (!linea.descripcion.isEmpty()) texto += '\n' + linea.descripcion;
    texto += QStringLiteral("\nOpciones:\n");
    auto opcion = [&texto](const QString& nombres, const QString& descripcion) {
        // leftJustified(20) pads names to 20 columns so that the descriptions line up; a longer
        // name is not cut.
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
    LineaDeOrdenes efectiva = linea;
    efectiva.programa = NombreOrden(argc, argv, linea);
    const std::string programa = efectiva.programa.toStdString();

    // Read by the rules of the command-line tools, with this program's frame of messages.
    lineas::Orden orden;
    orden.programa = programa;
    for (const OpcionOrden& o : linea.opciones) orden.opciones.emplace_back(o.nombre.toStdString());
    for (const char* nombre : kQtConValor) orden.opciones.emplace_back(nombre, true);
    for (const char* nombre : kQtSinValor) orden.opciones.emplace_back(nombre);
    // Captures efectiva by reference; efectiva lives for the whole of this call.
    orden.ayuda = [&efectiva] { return TextoAyuda(efectiva).toStdString(); };
    orden.prefijo = programa + ": ";
    orden.pie = "Use «" + programa + " --help» para ver la ayuda.\n";
    const lineas::OrdenLeida leida = lineas::LeerOrden(argc, argv, orden);

    OrdenesLeidas leidas;
    // A status from the reader (help, version or a usage error) ends the reading here.
    if (leida.salida) {
        leidas.salida = leida.salida;
        return leidas;
    }
    const std::vector<std::string>& argumentos = leida.argumentos;
    // A negative maximum skips this check. With a limit of 1 and arguments "a" and "b",
    // argumentos[1], "b", is named as the extra one.
    if (linea.maximoArgumentos >= 0 && argumentos.size() > size_t(linea.maximoArgumentos)) {
        leidas.salida = lineas::ErrorDeUso(
            orden, linea.maximoArgumentos == 0
                       ? "este programa no admite argumentos («" + argumentos.front() + "»)"
                       : "sobra el argumento «" + argumentos[size_t(linea.maximoArgumentos)] + "»");
        return leidas;
    }
    for (const std::string& a : argumentos) leidas.argumentos << QString::fromLocal8Bit(a);
    // Only the program's own options are reported; Qt's are left for QApplication.
    for (const OpcionOrden& o : linea.opciones)
        if (leida.Tiene(o.nombre.toStdString())) leidas.opciones << o.nombre;
    return leidas;
}

}  // namespace morva::plataforma
