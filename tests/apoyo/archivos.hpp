// File helpers shared by the tests: whole files read and written as bytes, and a
// temporary folder of the test process's own, removed when the test ends.
#pragma once

#include <signal.h>
#include <sys/resource.h>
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

// A limit on the size of the files this process writes, in force while the object lives:
// a write past it fails with EFBIG instead of ending the process (SIGXFSZ is ignored
// meanwhile). Activa() tells whether the limit could be set.
class LimiteTamanoArchivos {
  public:
    explicit LimiteTamanoArchivos(rlim_t bytes) {
        struct sigaction ignorar {};
        ignorar.sa_handler = SIG_IGN;
        if (::getrlimit(RLIMIT_FSIZE, &antes_) != 0 ||
            ::sigaction(SIGXFSZ, &ignorar, &senalAntes_) != 0)
            return;
        struct rlimit limite = antes_;
        limite.rlim_cur = bytes;
        activa_ = ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
        if (!activa_) ::sigaction(SIGXFSZ, &senalAntes_, nullptr);
    }
    ~LimiteTamanoArchivos() {
        if (!activa_) return;
        ::setrlimit(RLIMIT_FSIZE, &antes_);
        ::sigaction(SIGXFSZ, &senalAntes_, nullptr);
    }
    LimiteTamanoArchivos(const LimiteTamanoArchivos&) = delete;
    LimiteTamanoArchivos& operator=(const LimiteTamanoArchivos&) = delete;
    bool Activa() const { return activa_; }

  private:
    struct rlimit antes_ {};
    struct sigaction senalAntes_ {};
    bool activa_ = false;
};

}  // namespace morva::pruebas
