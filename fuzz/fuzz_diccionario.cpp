// The word index reader over an arbitrary dictionary and postings file: the last two
// bytes of the input (little-endian) give the dictionary's length, the input from its
// first byte is the dictionary and then the postings file. Every record is read and every block it
// points at; a block is either refused with a reason or lies inside the postings file.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "comun.hpp"
#include "formats/diccionario.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    FuzzedDataProvider entrada(datos, tamano);
    const size_t largo = entrada.ConsumeIntegral<uint16_t>();
    const std::string in1 = entrada.ConsumeBytesAsString(largo);
    const std::string in2 = entrada.ConsumeRemainingBytesAsString();
    const std::string base = fuzz::Carpeta() + "texto";
    fuzz::Escribir(base + ".in1", in1);
    fuzz::Escribir(base + ".in2", in2);

    morva::IndicePalabras indice;
    if (!indice.Abrir(base)) {
        COMPROBAR(!indice.ErrorString().empty());
        // Refused only for a length that is not a whole number of records, or for more
        // words than the postings file has room for (each has at least one paragraph).
        COMPROBAR(in1.size() % morva::kLongitudRegistro != 0 ||
                  in1.size() / morva::kLongitudRegistro > in2.size() / 4);
        return 0;
    }
    COMPROBAR(int64_t(indice.NumRegistros()) * morva::kLongitudRegistro == int64_t(in1.size()));
    std::vector<int32_t> parrafos;
    morva::RegistroDiccionario r;
    COMPROBAR(!indice.Registro(0, r) && !indice.Registro(indice.NumRegistros() + 1, r));
    for (int n = 1; n <= indice.NumRegistros(); ++n) {
        COMPROBAR(indice.Registro(n, r));
        COMPROBAR(r.palabra().size() <= size_t(morva::kLongitudPalabra));
        if (indice.Parrafos(r, parrafos)) {
            COMPROBAR(r.Contador >= 0 && r.Puntero >= 0);
            COMPROBAR(int64_t(r.Puntero) + 4 * int64_t(r.Contador) <= int64_t(in2.size()));
            COMPROBAR(parrafos.size() == size_t(r.Contador));
        } else {
            COMPROBAR(parrafos.empty() && !indice.ErrorString().empty());
        }
    }
    return 0;
}
