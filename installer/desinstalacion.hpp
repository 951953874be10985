// Removing an installation: MorvaInstal --desinstalar, or the window's "Desinstalar".
//
// The program folder's log "Instalac_MV.log" (and the texts' own log in its "Textos/", when
// the texts were installed in a run of their own) says what the installations made; the
// removal undoes exactly that, newest first:
//
//   "Creado enlace: L -> P"      the link L, while it still leads to P
//   "Creado archivo: E"          the desktop entries
//   "Copiado archivo: F"         each file copied, unless a later line of the same log says
//                                "Borrado archivo: F". A file changed after it was put in
//                                place (its last change is not older than its creation: the
//                                installer gives each copy its source's older date) is kept.
//                                The desktop-integration files (file type, icons) go always.
//   "Creado directorio: D"       each folder, innermost first, once empty; the databases
//                                that the desktop tools wrote into a folder the installation
//                                made (the file-type database, the menu's cache) go with it
//                                when nothing else is left to them
//
// Settings (~/.config/Morvalet/), texts the user added, and the log itself are kept, and the
// closing message says so. The desktop's databases are refreshed, and libraries taken out of
// DirectorioSistema are unregistered (the registration command run again). Every step is
// appended to the program folder's log after a dated header.
#pragma once

#include <QString>
#include <QStringList>

#include "installer/entorno.hpp"
#include "installer/registro.hpp"
#include "platform/dialogos.hpp"

namespace morva::instalar {

class Desinstalacion {
  public:
    Desinstalacion(Entorno entorno, plataforma::Dialogos& dialogos);

    // Asks for the program folder (default: the default program folder), asks to confirm,
    // removes and tells what it removed and kept. False when nothing was removed (no
    // answer, no log there, not confirmed).
    bool Desinstalar();
    // The same for a known program folder, without the questions (tests, and Desinstalar).
    bool DesinstalarCarpeta(const QString& carpetaPrograma);

    // After a removal: what went and what stayed, as logged.
    const QStringList& Quitados() const { return quitados_; }
    const QStringList& Conservados() const { return conservados_; }
    // Whether a file was changed after the installation put it in place.
    static bool Modificado(const QString& archivo);

  private:
    void Anotar(const QString& linea);
    void Quitar(const QString& ruta, bool esCarpeta = false);
    void Conservar(const QString& ruta, const QString& motivo);
    void Herramienta(const QString& nombre, const QStringList& argumentos);

    Entorno entorno_;
    plataforma::Dialogos& dialogos_;
    Registro registro_;
    QStringList quitados_, conservados_;
};

}  // namespace morva::instalar
