// The settings file "Morvalet.ini" over arbitrary bytes: the reader keeps what it could read
// and stops at the first bad line, never more; a file it reads whole, once written back
// by the program, reads back as the same values, and so does every later round.
#include <QString>
#include <cstdint>
#include <string>

#include "comun.hpp"
#include "viewer/ventana/ajustes.hpp"

namespace {

bool Iguales(const morva::AjustesVisor& a, const morva::AjustesVisor& b) {
    return a.RutaTextos == b.RutaTextos && a.EstadoPrincipal == b.EstadoPrincipal &&
           a.ArribaPrincipal == b.ArribaPrincipal && a.IzquierdaPrincipal == b.IzquierdaPrincipal &&
           a.AltoPrincipal == b.AltoPrincipal && a.AnchoPrincipal == b.AnchoPrincipal &&
           a.EstadoVentanaTexto == b.EstadoVentanaTexto &&
           a.ArribaVentanaTexto == b.ArribaVentanaTexto &&
           a.IzquierdaVentanaTexto == b.IzquierdaVentanaTexto &&
           a.AltoVentanaTexto == b.AltoVentanaTexto && a.AnchoVentanaTexto == b.AnchoVentanaTexto &&
           a.NombreFuente == b.NombreFuente && a.TamanoFuente == b.TamanoFuente &&
           a.ColorLetra == b.ColorLetra && a.ColorFondoTexto == b.ColorFondoTexto;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano) {
    const QString ruta = QString::fromStdString(fuzz::Carpeta() + "Morvalet.ini");
    fuzz::Escribir(ruta.toStdString(), std::string(reinterpret_cast<const char*>(datos), tamano));
    morva::AjustesVisor leidos;
    if (!morva::LeerAjustes(ruta, leidos)) return 0;
    // Every value is within its range once read.
    COMPROBAR(*leidos.EstadoPrincipal >= 0 && *leidos.EstadoPrincipal <= 2);
    COMPROBAR(*leidos.TamanoFuente > 0 && *leidos.TamanoFuente <= morva::kTamanoFuenteMaximo);
    COMPROBAR(*leidos.ColorLetra >= 0 && *leidos.ColorFondoTexto >= 0);

    // Written and read again: the first writing settles the form; after it, nothing moves.
    morva::AjustesVisor segunda, tercera;
    COMPROBAR(morva::EscribirAjustes(ruta, leidos));
    COMPROBAR(morva::LeerAjustes(ruta, segunda));
    COMPROBAR(morva::EscribirAjustes(ruta, segunda));
    COMPROBAR(morva::LeerAjustes(ruta, tercera));
    COMPROBAR(Iguales(segunda, tercera));
    return 0;
}
