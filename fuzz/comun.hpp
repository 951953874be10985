// Shared pieces of the fuzz targets: a scratch folder of the process's own (removed at
// exit), whole-file writes, and a check that stops the run when an invariant of the
// written or read data does not hold (libFuzzer then keeps the input as a crash).
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace fuzz {

// The folder, with a trailing '/'. Under TMPDIR (or /tmp); one per process, so that
// parallel runs of a target never share files.
inline const std::string& Carpeta() {
    static const std::string carpeta = [] {
        const char* base = std::getenv("TMPDIR");
        std::string plantilla = std::string(base && *base ? base : "/tmp") + "/morva-fuzz-XXXXXX";
        if (!::mkdtemp(plantilla.data())) std::abort();
        static const std::string copia = plantilla;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(copia, ec);
        });
        return plantilla + "/";
    }();
    return carpeta;
}

inline void Escribir(const std::string& ruta, std::string_view bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    if (!f) std::abort();
}

inline std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

[[noreturn]] inline void Fallo(const char* condicion, const char* archivo, int linea) {
    std::fprintf(stderr, "%s:%d: no se cumple: %s\n", archivo, linea, condicion);
    std::abort();
}

}  // namespace fuzz

#define COMPROBAR(c) ((c) ? (void)0 : ::fuzz::Fallo(#c, __FILE__, __LINE__))
