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
    ordenes.Conectar(QStringLiteral("mnuFuenteElemento"), [] { salida::CambiarFuente(); });
    ordenes.Conectar(QStringLiteral("mnuColorFondoElemento"), [] { salida::CambiarColorFondo(); });
    ordenes.Conectar(QStringLiteral("mnuColorTextoElemento"), [] { salida::CambiarColorTexto(); });
    ordenes.Conectar(QStringLiteral("mnuVerTextoElemento"), [] { salida::VerOtrosTextos(); });
    ordenes.Conectar(QStringLiteral("mnuIndexarElemento"), [] { salida::IndexarNuevoTexto(); });
    ordenes.Conectar(QStringLiteral("mnuAyudaElemento"), [p] { salida::MostrarAyuda(p); });
    ordenes.Conectar(QStringLiteral("mnuAcercaDeElemento"), [p] { salida::MostrarAcerca(p); });
}

}  // namespace morva
