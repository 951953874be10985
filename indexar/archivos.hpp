// File helpers of the indexing run, each failing with a Spanish reason that
// the run turns into its one error message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morva::indexar {

// Why a file cannot be read as a source text, or empty when it can: it cannot be reached
// or opened for reading, or it is not a regular file (a folder, a FIFO, a device, a
// socket, also behind a symbolic link). Its kind is checked before it is opened, so a
// FIFO never makes the program wait. Meant to be asked before anything is written.
std::string MotivoFuenteIlegible(const std::string& ruta);

// Reads a whole regular file (anything else is refused). On failure returns false and
// sets motivo.
bool LeerArchivo(const std::string& ruta, std::string& datos, std::string& motivo);

// A whole file in memory, read-only: mapped from the page cache when the system allows
// it (far cheaper than copying it into fresh memory), else read.
class ArchivoEnMemoria {
  public:
    ArchivoEnMemoria() = default;
    ~ArchivoEnMemoria();
    ArchivoEnMemoria(const ArchivoEnMemoria&) = delete;
    ArchivoEnMemoria& operator=(const ArchivoEnMemoria&) = delete;

    // Refuses anything but a regular file, as LeerArchivo does.
    bool Abrir(const std::string& ruta, std::string& motivo);
    void Cerrar();
    std::string_view Datos() const { return datos_; }

  private:
    void* mapa_ = nullptr;
    size_t longitudMapa_ = 0;
    std::string copia_;
    std::string_view datos_;
};

// Replaces a file with the given bytes: an existing file of that name is deleted first
// (a folder of that name is refused, never deleted), then the file is created and written.
bool EscribirArchivo(const std::string& ruta, std::string_view datos, std::string& error);

// Copies a template database over destino (replacing a file of that name) and leaves the
// copy writable. On failure sets a complete "ERROR: ..." message.
bool CopiarPlantilla(const std::string& rutaPrograma, const char* plantilla,
                     const std::string& destino, std::string& error);

// Deletes a file if it exists; errors are ignored (clean-up of temporary databases).
void BorrarSiExiste(const std::string& ruta);

// 1-based number of the line that holds byte posicion (lines end with a carriage return).
int64_t NumeroLinea(std::string_view texto, int64_t posicion);

}  // namespace morva::indexar
