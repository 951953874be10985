// The runtime library table: the shared libraries that the installed programs load and a
// plain desktop with the Qt 6 and SQLite 3 runtime packages lacks. The program installation
// finds each one in the program folder (the tree copy put it there), moves it to
// DirectorioSistema when the system's copy is missing or older, and registers the marked ones.
//
// The programs are linked today against static libraries of the project and against the
// system's Qt 6 and SQLite 3, so the table is empty: Qt and SQLite are the machine's packages
// (libqt6widgets6, libqt6printsupport6, libsqlite3-0), never copies of ours.
#pragma once

#include <QString>
#include <vector>

namespace morva::instalar {

struct Biblioteca {
    QString archivo;  // file name, in the program folder and in DirectorioSistema
    bool registrar;   // registered (the loader's cache refreshed) after being copied
};

const std::vector<Biblioteca>& TablaBibliotecas();

}  // namespace morva::instalar
