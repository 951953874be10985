#include "viewer/herramientas/herramientas.hpp"

#include <QMdiSubWindow>

#include "viewer/core/mdiform1.hpp"
#include "viewer/herramientas/ayuda.hpp"
#include "viewer/herramientas/dibujos.hpp"
#include "viewer/herramientas/formacerca.hpp"
#include "viewer/herramientas/pantalla.hpp"
#include "viewer/herramientas/programas_externos.hpp"

namespace morva {

void InstalarOrdenesHerramientas(MDIForm1& principal) {
    const QIcon icono = salida::IconoPrograma();
    principal.setWindowIcon(icono);
    principal.SubventanaTexto()->setWindowIcon(icono);

    MDIForm1* p = &principal;
    Comandos& ordenes = principal.Ordenes();
    ordenes.Conectar("mnuFuenteElemento", [] { salida::CambiarFuente(); });
    ordenes.Conectar("mnuColorFondoElemento", [] { salida::CambiarColorFondo(); });
    ordenes.Conectar("mnuColorTextoElemento", [] { salida::CambiarColorTexto(); });
    ordenes.Conectar("mnuVerTextoElemento", [] { salida::VerOtrosTextos(); });
    ordenes.Conectar("mnuIndexarElemento", [] { salida::IndexarNuevoTexto(); });
    ordenes.Conectar("mnuAyudaElemento", [p] { salida::MostrarAyuda(p); });
    ordenes.Conectar("mnuAcercaDeElemento", [p] { salida::MostrarAcerca(p); });
}

}  // namespace morva
