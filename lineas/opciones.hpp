// The command line of the command-line tools (morva-buscar, morva-leer, morva-indexar,
// morva-importar) and, through platform/ordenes.hpp, of the window programs, read with
// QCommandLineParser by one set of rules:
//
//   -h, --help (or --ayuda)  the program's Spanish help on standard output, exit status 0
//   -V, --version            the version and licence on standard output, exit status 0
//   an unknown option, or an option without its value:
//                            the program's Spanish message on standard error, exit status 2
//   --                       ends the options: what follows is an argument
//
// Options are long ("--titulo X", "--titulo=X"; "-titulo" reads as "--titulo"). A program
// that reads words after its arguments (a query, a reference) takes everything after its
// first argument as an argument, so that a word beginning with '-' stays a word; there the
// words "-h", "--help", "--ayuda", "-V" and "--version" still ask for the help or the version,
// wherever they stand. The other programs read options anywhere on the line.
//
// Arguments are handed over as the bytes the user typed (a path need not be UTF-8), and the
// messages quote them as typed. Qt's own messages, which are English, are never shown.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace morva::lineas {

inline constexpr int kSalidaCorrecta = 0;  // done; also after "--help" and "--version"
inline constexpr int kSalidaUso = 2;       // the command line is wrong

struct Opcion {
    Opcion(std::string nombre_, bool conValor_ = false, std::string faltaValor_ = {})
        : nombre(std::move(nombre_)), conValor(conValor_), faltaValor(std::move(faltaValor_)) {}

    std::string nombre;  // long name without the dashes ("titulo")
    bool conValor;       // takes a value ("--titulo NOMBRE")
    // The message when the value is missing; empty: "falta el valor de --nombre".
    std::string faltaValor;
};

// A program's command line: its options and how its messages read.
struct Orden {
    std::string programa;  // the name in the version text ("morva-buscar")
    std::vector<Opcion> opciones;
    bool opcionesTrasArgumentos = true;  // false: after the first argument, every word is one
    std::function<std::string()> ayuda;  // the help text
    // A wrong command line is written as prefijo + message + fin + '\n' + pie.
    std::string prefijo;  // "morva-buscar: "
    std::string fin;      // after the message ("." for a program whose messages end with one)
    std::string pie;      // the lines that follow ("Pruebe «morva-buscar --help» ...\n")
};

struct OrdenLeida {
    std::optional<int> salida;            // set: the program ends at once with this status
    std::string salidaEstandar;           // what it prints then on standard output
    std::string salidaError;              // ... and on standard error
    std::vector<std::string> argumentos;  // the positional arguments, as typed
    std::vector<std::string> dadas;       // the program's own options given, by long name
    std::vector<std::pair<std::string, std::string>> valores;  // their values, in order

    bool Tiene(const std::string& nombre) const;
    // The value of an option given with one (the last one given), or "" when it is not given.
    std::string Valor(const std::string& nombre) const;
};

// Reads the arguments (without the program's own name) by the rules above. Prints nothing.
OrdenLeida AnalizarOrden(const std::vector<std::string>& argumentos, const Orden& orden);

// Reads argv; when the program is to end at once, prints the help, the version or the
// message as AnalizarOrden gave them.
OrdenLeida LeerOrden(int argc, char** argv, const Orden& orden);

// A wrong command line found by the program itself: the message in the program's frame on
// standard error; returns kSalidaUso.
int ErrorDeUso(const Orden& orden, const std::string& mensaje);

// The framed message that ErrorDeUso writes.
std::string TextoErrorDeUso(const Orden& orden, const std::string& mensaje);

}  // namespace morva::lineas
