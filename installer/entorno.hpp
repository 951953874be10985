// The folders of the machine being set up, found once when the installer starts.
//
// Each can be given in an environment variable, which wins over what the installer would
// find by itself; tests and trial runs point them at temporary folders:
//
//   MORVAINSTAL_SISTEMA       DirectorioSistema: where the shared libraries go
//                             ("/usr/local/lib" as root, else "~/.local/lib")
//   MORVAINSTAL_ESCRITORIO    the desktop folder ("xdg-user-dir DESKTOP", else ~/Escritorio,
//                             else ~/Desktop)
//   MORVAINSTAL_APLICACIONES  the applications menu folder ("~/.local/share/applications",
//                             as root "/usr/local/share/applications")
//   MORVAINSTAL_DATOS         the data folder that holds "mime/" and "icons/"
//                             ("~/.local/share", as root "/usr/local/share")
//   MORVAINSTAL_REGISTRO      the command that registers the libraries, program and
//                             arguments separated by blanks ("ldconfig" as root, else none);
//                             empty means none
//
// The home folder is QDir::homePath() (the HOME variable).
#pragma once

#include <QString>
#include <QStringList>

namespace morva::instalar {

struct Entorno {
    QString carpetaPersonal;   // the user's home, without a trailing '/'
    QString sistema;           // DirectorioSistema, without a trailing '/'
    QString escritorio;        // without a trailing '/'
    QString aplicaciones;      // without a trailing '/'
    QString datos;             // without a trailing '/'
    QStringList registro;      // program and arguments; empty: libraries are not registered
    QStringList herramientas;  // folders searched for update-mime-database and the like;
                               // empty: the PATH

    // What the installer finds on this machine, with the variables above applied.
    static Entorno DelSistema();
};

}  // namespace morva::instalar
