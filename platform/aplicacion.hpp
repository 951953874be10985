// Start-up services shared by the programs, and the conversion of the QStrings of windows
// to the Windows-1252 bytes of texts (one character, one byte).
#pragma once

#include <QString>
#include <string>
#include <string_view>

class QApplication;

namespace morva::plataforma {

// Loads Qt's Spanish translations (standard buttons read "Aceptar", "Cancelar", "Sí", "No").
void CargarTraducciones(QApplication& app);

// Every focused control shows its focus, however the focus came to it. Qt's styles
// draw a focus frame only after the keyboard has moved the focus, while the windows here
// often move it themselves (a chosen word puts it on "BUSCAR"); this style draws a clear
// frame in the highlight colour whenever a control has the focus.
void MostrarFocoSiempre(QApplication& app);

// The folder of the running program, with a trailing '/'.
QString RutaPrograma();

// A folder of the program's own for its temporary files, made at the first call inside
// the folder given (the user's temporary folder): readable by its owner only, with a name
// the system chooses, removed when the program ends. Files with fixed names go in it, so
// that no other user can put a file or a link in their place. Its path with a trailing
// '/'; "" when it cannot be made.
QString CarpetaTemporalPropia(const QString& temporal);

// A QString as Windows-1252 bytes (the way in is DesdeCp1252 of lugares/texto_cp1252.hpp);
// characters the code page cannot hold become '?'.
std::string ACp1252(const QString& texto);
// The characters of the text that Windows-1252 cannot hold, each once, in order of first
// appearance (a character outside the basic plane counts as one). "" when there is none.
QString CaracteresSinCp1252(const QString& texto);

// Shows the busy pointer while it lives.
class CursorOcupado {
  public:
    CursorOcupado();
    ~CursorOcupado();
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;
};

}  // namespace morva::plataforma
