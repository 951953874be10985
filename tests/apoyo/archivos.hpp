// File helpers shared by the tests: whole files read and written as bytes, and a
// temporary folder of the test process's own, removed when the test ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace morva::pruebas {

// The whole file as bytes; empty when it cannot be read.
inline std::string LeerBytes(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Replaces the file with exactly these bytes; false when it cannot be written whole.
inline bool EscribirBytes(const std::filesystem::path& ruta, std::string_view bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    f.close();
    return bool(f);
}

// A fresh folder under the system's temporary folder, named after the test and the
// process (tests of one program may run as separate processes at once).
class CarpetaTemporal {
  public:
    explicit CarpetaTemporal(const std::string& nombre)
        : ruta_(std::filesystem::temp_directory_path() /
                (nombre + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(ruta_);
        std::filesystem::create_directories(ruta_);
    }
    ~CarpetaTemporal() {
        std::error_code ec;
        std::filesystem::remove_all(ruta_, ec);
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    const std::filesystem::path& Ruta() const { return ruta_; }

  private:
    std::filesystem::path ruta_;
};

}  // namespace morva::pruebas
