// The command line of the programs with a window (Morvalet, Indexar, MorvaInstal), read
// before any window or setting exists, so that "--help" and "--version" answer on a
// machine without a display and change nothing:
//
//   -h, --help      the Spanish usage text on standard output, exit status 0
//   -V, --version   the version and licence on standard output, exit status 0
//   an unknown option, an option without its value, or more arguments than the program
//   takes:          a Spanish message on standard error, exit status 2
//
// The line is read by the command-line tools' reader (lineas/opciones.hpp), with the help
// text below and the window programs' own frame of messages.
//
// Qt's own options of a window program (-platform NAME, -display NAME, -style NAME, ...)
// are accepted and left for QApplication, which takes them out of its arguments.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace morva::plataforma {

struct OpcionOrden {
    QString nombre;       // long name, without the dashes ("desinstalar")
    QString descripcion;  // one line of the help
};

struct LineaDeOrdenes {
    QString programa;                   // the command's name as the user types it
    QString argumentos;                 // what follows the options in the usage line ("[RUTA.mvi]")
    QString descripcion;                // paragraphs after the usage line, each line ended by '\n'
    std::vector<OpcionOrden> opciones;  // the program's own options (flags only)
    int maximoArgumentos = 0;           // -1: any number
    QString notas;                      // after the list of options, each line ended by '\n'
};

struct OrdenesLeidas {
    std::optional<int> salida;  // set: the program ends at once with this status
    QStringList argumentos;     // the positional arguments
    QStringList opciones;       // the program's own options given, by long name
};

// Reads argv by the rules above; prints the help, the version or the error itself.
OrdenesLeidas LeerLineaDeOrdenes(int argc, char** argv, const LineaDeOrdenes& linea);

// The help text that "--help" prints.
QString TextoAyuda(const LineaDeOrdenes& linea);

}  // namespace morva::plataforma
