// The runtime library table: the shared libraries that the installed programs load and a
// plain desktop with the Qt 6 and SQLite 3 runtime packages lacks. The program installation
// finds each one in the program folder (the tree copy put it there), copies it to
// DirectorioSistema when the system's copy is missing or older, removes it from the program
// folder where the programs still find it elsewhere, and registers the marked ones.
//
// The table holds one library, the project's own "libmorva.so.<SOVERSION>" (the code that the
// viewer, the indexer and the command-line tools share), registered with the loader's cache.
// Qt 6 and SQLite 3 are the machine's packages (libqt6widgets6, libqt6printsupport6,
// libsqlite3-0), kept up to date by the system and matched by their own plugins and
// translations: a copy of ours beside them would shadow their updates and could mix two Qt
// versions in one process. libsword, which only morva-importar needs, is a package too.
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
