// Writes the four database templates into the folder given as the only argument.
#include <cstdio>
#include <string>

#include "formats/esquemas.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Uso: morva-plantillas CARPETA/\n");
        return 2;
    }
    std::string carpeta = argv[1];
    if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    std::string error;
    if (!morva::CrearPlantillas(carpeta, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
