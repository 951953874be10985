// The system clipboard, plain text only, behind one interface so that the clipboard
// commands run in tests against a scripted clipboard (tests/apoyo).
//
// The program speaks to it in the texts' own line ends, CR LF. The system's clipboard
// hands other programs the desktop's line ends (LF) and gives back what they put there
// with CR LF, so a passage copied here and pasted elsewhere has no stray carriage returns,
// and what comes back keeps one line end per line.
#pragma once

#include <QString>

namespace morva::plataforma {

class Portapapeles {
  public:
    virtual ~Portapapeles() = default;
    // The text the clipboard holds; "" when it holds none.
    virtual QString Texto() = 0;
    // Replaces what the clipboard holds by the text.
    virtual void EstablecerTexto(const QString& texto) = 0;
    // Leaves the clipboard empty.
    virtual void Vaciar() = 0;
};

// The clipboard in force (the system's unless a test installs another).
Portapapeles& portapapeles();
// Installs p (not owned); nullptr restores the system's clipboard.
void EstablecerPortapapeles(Portapapeles* p);

}  // namespace morva::plataforma
