// The word lookup and the merges over a damaged dictionary and postings file, as the word
// window uses them, without the integrity check that normally refuses such an index: the
// lookup must still stay inside the dictionary and the merges inside their lists.
//
// Input, from its first byte: the dictionary, three typed texts (each ended by a backslash
// and another byte), the postings file; from its end: the dictionary's length (2 bytes,
// little-endian), the operators (1 byte), the paragraph limit (2 bytes).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "busqueda/palabras.hpp"
#include "comun.hpp"
#include "formats/diccionario.hpp"

namespace {

bool Creciente(const std::vector<int32_t>& v) {
    return std::adjacent_find(v.begin(), v.end(), [](int32_t a, int32_t b) { return a >= b; }) ==
           v.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    FuzzedDataProvider entrada(datos, tamano);
    const size_t largo = entrada.ConsumeIntegral<uint16_t>();
    const std::string in1 = entrada.ConsumeBytesAsString(largo);
    std::string textos[3];
    for (std::string& t : textos) t = entrada.ConsumeRandomLengthString(20);
    const uint8_t operadores = entrada.ConsumeIntegral<uint8_t>();
    const int32_t limite = entrada.ConsumeIntegralInRange<int32_t>(-1, 40000);
    const std::string in2 = entrada.ConsumeRemainingBytesAsString();
    const std::string base = fuzz::Carpeta() + "texto";
    fuzz::Escribir(base + ".in1", in1);
    fuzz::Escribir(base + ".in2", in2);

    morva::IndicePalabras indice;
    if (!indice.Abrir(base)) return 0;
    (void)indice.Comprobar();
    morva::DiccionarioPalabras d(indice);
    d.LimitarParrafos(limite);
    const int32_t n = d.NumEntradas();

    std::vector<int32_t> aciertos, nuevos;
    for (int i = 0; i < 3; ++i) {
        const int32_t k = d.LocalizarPalabra(textos[i]);
        COMPROBAR(k >= 1 && k <= n + 7);
        const std::vector<morva::PalabraListada> lista = d.Listar(textos[i]);
        COMPROBAR(lista.size() <= size_t(morva::kMaxListado));
        for (const auto& p : lista) COMPROBAR(p.entrada >= 1 && p.entrada <= n);
        morva::PalabraListada elegida;
        if (!d.ElegirPalabra(textos[i], elegida)) continue;
        if (!d.LeerAciertos(elegida.registro, nuevos)) {
            COMPROBAR(nuevos.empty() && !d.ErrorString().empty());
            continue;
        }
        COMPROBAR(Creciente(nuevos));
        COMPROBAR(nuevos.empty() || nuevos.front() > 0);
        if (limite >= 0) COMPROBAR(nuevos.empty() || nuevos.back() <= limite);

        // Y keeps what both have, O what either has; both stay strictly ascending.
        const std::vector<int32_t> antes = aciertos;
        const auto operador = i == 0                  ? morva::Operador::Ninguno
                              : (operadores >> i) & 1 ? morva::Operador::Y
                                                      : morva::Operador::O;
        morva::Combinar(aciertos, nuevos, operador);
        COMPROBAR(Creciente(aciertos));
        for (int32_t p : aciertos) {
            const bool enAntes = std::binary_search(antes.begin(), antes.end(), p);
            const bool enNuevos = std::binary_search(nuevos.begin(), nuevos.end(), p);
            if (operador == morva::Operador::Y) COMPROBAR(enAntes && enNuevos);
            if (operador == morva::Operador::O) COMPROBAR(enAntes || enNuevos);
        }
        if (operador == morva::Operador::O)
            COMPROBAR(aciertos.size() >= std::max(antes.size(), nuevos.size()));
    }
    return 0;
}
