// The text that every program prints for "--version": its name, the version of the build
// and the licence, in Spanish. Header only and free of Qt, so that the command-line tools
// share it; the including program defines MORVA_VERSION (its CMakeLists does).
#pragma once

#include <string>
#include <string_view>

#ifndef MORVA_VERSION
#error "MORVA_VERSION must be defined by the program's CMakeLists"
#endif

namespace morva {

inline constexpr std::string_view kVersionMorvalet = MORVA_VERSION;

inline std::string TextoVersion(std::string_view programa) {
    std::string texto(programa);
    texto += " (Morvalet) ";
    texto += kVersionMorvalet;
    texto +=
        "\n"
        "Licencia GPL-2.0 o posterior: GNU GPL, versión 2 o (a su elección) cualquier\n"
        "versión posterior <https://www.gnu.org/licenses/old-licenses/gpl-2.0.html>.\n"
        "Esto es software libre: puede modificarlo y redistribuirlo.\n"
        "No hay NINGUNA GARANTÍA, en la medida que lo permita la ley.\n";
    return texto;
}

}  // namespace morva
