// Start-up services shared by the programs, and the conversion between the
// Windows-1252 bytes of texts and the QStrings of windows (one byte, one character).
#pragma once

#include <QString>
#include <string>
#include <string_view>

class QApplication;

namespace morva::plataforma {

// Loads Qt's Spanish translations (standard buttons read "Aceptar", "Cancelar", "Sí", "No").
void CargarTraducciones(QApplication& app);

// The folder of the running program, with a trailing '/'.
QString RutaPrograma();

QString DesdeCp1252(std::string_view bytes);
// Characters the code page cannot hold become '?'.
std::string ACp1252(const QString& texto);

// Shows the busy pointer while it lives.
class CursorOcupado {
  public:
    CursorOcupado();
    ~CursorOcupado();
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;
};

}  // namespace morva::plataforma
