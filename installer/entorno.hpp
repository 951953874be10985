// The folders of the machine being set up, found once when the installer starts.
//
// Each can be given in an environment variable, which wins over what the installer would
// find by itself; tests and trial runs point them at temporary folders:
//
//   MORVAINSTAL_SISTEMA       DirectorioSistema: where the shared libraries go
//                             ("/usr/local/lib" as root, where the loader's cache finds
//                             them; for a plain user none, as no folder of a home is on the
//                             loader's path: the library stays beside the programs, which
//                             load it from there)
//   MORVAINSTAL_ESCRITORIO    the desktop folder ("xdg-user-dir DESKTOP", else ~/Escritorio,
//                             else ~/Desktop)
//   MORVAINSTAL_APLICACIONES  the applications menu folder ("~/.local/share/applications",
//                             as root "/usr/local/share/applications")
//   MORVAINSTAL_DATOS         the data folder that holds "mime/" and "icons/"
//                             ("~/.local/share", as root "/usr/local/share")
//   MORVAINSTAL_REGISTRO      the command that registers the libraries, program and
//                             arguments separated by blanks (as root ldconfig by its full
//                             path, else none); empty means none
//   MORVAINSTAL_ORDENES       the folder of the links to the commands ("~/.local/bin",
//                             which a Debian session puts on the PATH; as root
//                             "/usr/local/bin"); empty means none
//   MORVAINSTAL_PARA_TODOS    "1": an installation for every user (the default as root),
//                             "0": for the user alone
//
// The home folder is QDir::homePath() (the HOME variable).
#pragma once

#include <QString>
#include <QStringList>

namespace morva::instalar {

// A folder's path with one trailing '/' (the form the logs and the comparisons use).
inline QString ConBarra(const QString& ruta) { return ruta.endsWith('/') ? ruta : ruta + '/'; }

// A folder's path without trailing '/' ("/" stays "/").
inline QString SinBarra(QString ruta) {
    while (ruta.size() > 1 && ruta.endsWith('/')) ruta.chop(1);
    return ruta;
}

struct Entorno {
    QString carpetaPersonal;   // the user's home, without a trailing '/'
    QString sistema;           // DirectorioSistema, without a trailing '/'
    QString escritorio;        // without a trailing '/'
    QString aplicaciones;      // without a trailing '/'
    QString datos;             // without a trailing '/'
    QStringList registro;      // program and arguments; empty: libraries are not registered
    QStringList herramientas;  // folders searched for update-mime-database and the like;
                               // empty: the PATH
    QString ordenes;           // links to the commands; empty: none
    // Installing for every user of the machine (root): the program goes to a folder that
    // every user can read, by default ProgramaParaTodos.
    bool paraTodos = false;

    // What the installer finds on this machine, with the variables above applied.
    static Entorno DelSistema();
};

// The default program folder of an installation for every user.
inline const QString ProgramaParaTodos = QStringLiteral("/opt/Morvalet/");

}  // namespace morva::instalar
