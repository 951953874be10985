// The citation of the place under the caret, from the viewer's shared state.
#include "viewer/core/mvmodulo.hpp"
#include "viewer/output/cita.hpp"

namespace morva {

namespace MVModulo {

QString ConstruirCita() {
    ActualizarUbicacion();
    return salida::ConstruirCita({salida::ClaveArchivo(RutaTexto), TituloLibroActual,
                                  TituloCapituloActual, TituloParrafoActual});
}

}  // namespace MVModulo
}  // namespace morva
