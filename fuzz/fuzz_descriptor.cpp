// The descriptor reader over arbitrary bytes, and the writer's round trip: a title that
// the writer accepts reads back unchanged, with the text modifiable.
#include <cstdint>
#include <string>

#include "comun.hpp"
#include "formats/descriptor.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const std::string ruta = fuzz::Carpeta() + "texto.mvi";
    const std::string bytes(reinterpret_cast<const char*>(datos), tamano);
    fuzz::Escribir(ruta, bytes);
    morva::Descriptor d;
    std::string error;
    if (!morva::LeerDescriptor(ruta, d, &error)) {
        COMPROBAR(!error.empty());
    } else {
        COMPROBAR(d.Titulo.find('\n') == std::string::npos);
        (void)d.TituloTexto();
        (void)d.TextoModificable();
    }

    // The whole input as a title.
    if (morva::EscribirDescriptor(ruta, bytes, &error)) {
        COMPROBAR(morva::MotivoTituloNoValido(bytes).empty());
        morva::Descriptor leido;
        COMPROBAR(morva::LeerDescriptor(ruta, leido));
        COMPROBAR(leido.Titulo == bytes && leido.TextoModificable());
    } else {
        COMPROBAR(!morva::MotivoTituloNoValido(bytes).empty());
        COMPROBAR(fuzz::Leer(ruta) == bytes);
    }
    return 0;
}
