/*
 * Gives the main window and its text subwindow the program icon, then ties each display and tool
 * menu entry to its handler by name through the window's command table. It also hooks the view's
 * Ctrl-wheel callback to the same scale change the zoom entries use.
 */
#include "viewer/herramientas/herramientas.hpp"

#include <QMdiSubWindow>

#include "viewer/herramientas/ayuda.hpp"
#include "viewer/herramientas/dibujos.hpp"
#include "viewer/herramientas/formacerca.hpp"
#include "viewer/herramientas/pantalla.hpp"
#include "viewer/herramientas/programas_externos.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva {

void InstalarOrdenesHerramientas(MDIForm1& principal) {
    const QIcon icono = salida::IconoPrograma();
    principal.setWindowIcon(icono);
    principal.SubventanaTexto()->setWindowIcon(icono);

    // The help, About and wheel handlers capture this pointer, so they reach the same main window
    // whenever they run.
    MDIForm1* p = &principal;
    Comandos& ordenes = principal.Ordenes();
    ordenes.Conectar("mnuFuenteElemento", [] { salida::CambiarFuente(); });
    ordenes.Conectar("mnuColorFondoElemento", [] { salida::CambiarColorFondo(); });
    ordenes.Conectar("mnuColorTextoElemento", [] { salida::CambiarColorTexto(); });
    // One step up the scale; Reducir passes -1 for one step down.
    ordenes.Conectar("mnuAmpliarElemento", [] { salida::CambiarEscala(1); });
    ordenes.Conectar("mnuReducirElemento", [] { salida::CambiarEscala(-1); });
    ordenes.Conectar("mnuTamanoNormalElemento", [] { salida::EscalaNormal(); });
    // Ctrl with the wheel, as the menu's keys, while the menu "Ver" is on (a text is open).
    principal.Vista().RuedaConControl = [p](int pasos) {
        // The wheel's notch count goes straight in as steps; with mnuVer disabled the notches are
        // ignored, with no beep.
        if (p->MenuHabilitado(QStringLiteral("mnuVer"))) salida::CambiarEscala(pasos);
    };
    ordenes.Conectar("mnuVerTextoElemento", [] { salida::VerOtrosTextos(); });
    ordenes.Conectar("mnuIndexarElemento", [] { salida::IndexarNuevoTexto(); });
    ordenes.Conectar("mnuAyudaElemento", [p] { salida::MostrarAyuda(p); });
    ordenes.Conectar("mnuAcercaDeElemento", [p] { salida::MostrarAcerca(p); });
}

}  // namespace morva
