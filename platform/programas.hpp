// Starting other programs, behind one interface so that tests see what would be
// started instead of starting it (tests/apoyo). A program is always started with an
// argument list, never through a shell, so no name or argument is ever interpreted.
#pragma once

#include <QString>
#include <QStringList>

namespace morva::plataforma {

class Programas {
  public:
    virtual ~Programas() = default;
    // Starts the program (a path, or a name looked up in PATH) with the arguments and
    // does not wait for it. False when it could not be started.
    virtual bool IniciarDesacoplado(const QString& programa, const QStringList& argumentos) = 0;
    // Full path of the executable of that name found in PATH; "" when there is none.
    virtual QString BuscarEnRuta(const QString& nombre) = 0;
};

// The service in force (the system's unless a test installs another).
Programas& programas();
// Installs p (not owned); nullptr restores the system's.
void EstablecerProgramas(Programas* p);

}  // namespace morva::plataforma
