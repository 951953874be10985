/*
 * Wires the viewer's tools into the main window. It first sets the program icon on the main window
 * and its text subwindow, then binds menu command names in the window's Comandos table to the
 * display, external-program, help and About actions.
 */
#include "viewer/herramientas/conexion.hpp"

#include <QMdiSubWindow>

#include "viewer/herramientas/ayuda.hpp"
#include "viewer/herramientas/dibujos.hpp"
#include "viewer/herramientas/formacerca.hpp"
#include "viewer/herramientas/pantalla.hpp"
#include "viewer/herramientas/programas_externos.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva {

void ConectarHerramientas(MDIForm1& principal) {
    const QIcon icono = herramientas::IconoPrograma();
    principal.setWindowIcon(icono);
    principal.SubventanaTexto()->setWindowIcon(icono);

    // The lambdas below capture this raw pointer and run later, so they rely on the main window
    // still existing when they fire.
    MDIForm1* p = &principal;
    Comandos& ordenes = principal.Ordenes();
    ordenes.Conectar("mnuFuenteElemento", [] { herramientas::CambiarFuente(); });
    ordenes.Conectar("mnuColorFondoElemento", [] { herramientas::CambiarColorFondo(); });
    ordenes.Conectar("mnuColorTextoElemento", [] { herramientas::CambiarColorTexto(); });
    ordenes.Conectar("mnuAmpliarElemento", [] { herramientas::CambiarEscala(1); });
    ordenes.Conectar("mnuReducirElemento", [] { herramientas::CambiarEscala(-1); });
    ordenes.Conectar("mnuTamanoNormalElemento", [] { herramientas::EscalaNormal(); });
    // Ctrl with the wheel, as the menu's keys, while the menu "Ver" is on (a text is open).
    principal.Vista().RuedaConControl = [p](int pasos) {
        // The wheel's step count goes straight to CambiarEscala. A positive count scales as
        // Ampliar does and a negative one as Reducir does, and nothing happens while mnuVer is
        // disabled.
        if (p->MenuHabilitado(QStringLiteral("mnuVer"))) herramientas::CambiarEscala(pasos);
    };
    ordenes.Conectar("mnuVerTextoElemento", [] { herramientas::VerOtrosTextos(); });
    ordenes.Conectar("mnuIndexarElemento", [] { herramientas::IndexarNuevoTexto(); });
    ordenes.Conectar("mnuAyudaElemento", [p] { herramientas::MostrarAyuda(p); });
    ordenes.Conectar("mnuAcercaDeElemento", [p] { herramientas::MostrarAcerca(p); });
}

}  // namespace morva
