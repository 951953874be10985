/*
 * Wires the search windows into the main window. ConectarBusqueda docks the hit list and the chart
 * once, installs the other tools, and adds callbacks to the main window's load, unload and
 * hit-change lists and to its menu actions. The per-text windows live in the static QPointer slots
 * of VentanasBusqueda, which read null once their window is deleted. Each text load first discards
 * the previous set through Descargar, then creates new ones, and each unload discards them again.
 * The two docked panels stay for the life of the main window and are only emptied or refreshed
 * through those callbacks.
 */
#include "viewer/busqueda/conexion.hpp"

#include <QShortcut>

#include "viewer/busqueda/formbiblioteca.hpp"
#include "viewer/busqueda/formbuscar.hpp"
#include "viewer/busqueda/formcapitulos.hpp"
#include "viewer/busqueda/formmarcadores.hpp"
#include "viewer/busqueda/formpalabras.hpp"
#include "viewer/busqueda/formtemas.hpp"
#include "viewer/busqueda/historial.hpp"
#include "viewer/busqueda/irareferencia.hpp"
#include "viewer/busqueda/panelaciertos.hpp"
#include "viewer/busqueda/paneldistribucion.hpp"
#include "viewer/busqueda/panelparalelo.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva {

namespace {

// Deleting through data() is harmless when a slot is already null, and each QPointer turns null by
// itself. The find window is closed rather than deleted.
void Descargar() {
    delete VentanasBusqueda::Palabras.data();
    delete VentanasBusqueda::Capitulos.data();
    delete VentanasBusqueda::Temas.data();
    if (VentanasBusqueda::Buscar) VentanasBusqueda::Buscar->close();
}

}  // namespace

void BuscarEnElTexto(MDIForm1& principal) {
    // There is one find window: the first call creates it on the current view and shows it, and
    // later calls only bring it forward. A new one is made only after the previous one has been
    // deleted.
    if (!VentanasBusqueda::Buscar) {
        VentanasBusqueda::Buscar = new FormBuscar(principal.Vista(), &principal);
        VentanasBusqueda::Buscar->show();
    }
    VentanasBusqueda::Buscar->raise();
    VentanasBusqueda::Buscar->activateWindow();
}

void BuscarPalabras(MDIForm1& principal) {
    // While the view is not locked (editable), the word search gives way to find in text.
    if (!principal.Vista().Locked()) {
        BuscarEnElTexto(principal);
        return;
    }
    // With no text open Palabras is null, and the command does nothing.
    if (VentanasBusqueda::Palabras) VentanasBusqueda::Palabras->Mostrar();
}

namespace {

// The panel starts hidden, but its menu entry is checked. The entry keeps the user's choice in
// Visible, and the panel only appears when that is on and the model has rows, so an empty list
// stays hidden. Closing the panel unchecks the entry so menu and panel agree. A new hit list
// (listaNueva true) shows the whole search; any other change only follows the current hit.
void InstalarPanelAciertos(MDIForm1& principal) {
    MDIForm1* p = &principal;
    auto* panel = new PanelAciertos(p);
    VentanasBusqueda::Aciertos = panel;
    p->addDockWidget(Qt::RightDockWidgetArea, panel);
    panel->hide();
    p->MarcarMenu("mnuListaAciertosElemento", true);
    p->EstablecerAccion("mnuListaAciertosElemento", [p, panel] {
        panel->Visible = p->MenuMarcado(QStringLiteral("mnuListaAciertosElemento"));
        panel->setVisible(panel->Visible && panel->Modelo().rowCount() > 0);
    });
    // F6, the desktop's key for the next pane: from the text to the list and back.
    auto* foco = new QShortcut(QKeySequence(Qt::Key_F6), p);
    foco->setObjectName(QStringLiteral("AtajoListaAciertos"));
    // WindowShortcut makes F6 work wherever the focus is inside the main window.
    foco->setContext(Qt::WindowShortcut);
    QObject::connect(foco, &QShortcut::activated, panel, [panel] { panel->CambiarFoco(); });
    panel->alCerrar = [p, panel] {
        panel->Visible = false;
        p->MarcarMenu("mnuListaAciertosElemento", false);
    };
    // The bool (text with topics) is not used by the panel.
    p->alCargarVentanasTexto.push_back([panel](bool) { panel->AbrirTexto(); });
    p->alDescargarVentanasTexto.push_back([panel] {
        panel->CerrarTexto();
        panel->hide();
    });
    p->alCambiarAciertos.push_back([panel](bool listaNueva) {
        if (listaNueva)
            panel->MostrarBusqueda();
        else
            panel->SeguirAcierto();
    });
}

// The chart is split below the hit list when that dock exists, which is why ConectarBusqueda
// installs the list first. Its menu entry starts unchecked, so the chart stays hidden until asked
// for, and it is refreshed just before being shown.
void InstalarPanelDistribucion(MDIForm1& principal) {
    MDIForm1* p = &principal;
    auto* panel = new PanelDistribucion(p);
    VentanasBusqueda::Distribucion = panel;
    p->addDockWidget(Qt::RightDockWidgetArea, panel);
    if (VentanasBusqueda::Aciertos)
        p->splitDockWidget(VentanasBusqueda::Aciertos, panel, Qt::Vertical);
    panel->hide();
    p->MarcarMenu("mnuDistribucionElemento", false);
    p->EstablecerAccion("mnuDistribucionElemento", [p, panel] {
        const bool visible = p->MenuMarcado(QStringLiteral("mnuDistribucionElemento"));
        if (visible) panel->MostrarBusqueda();
        panel->setVisible(visible);
    });
    panel->alCerrar = [p] { p->MarcarMenu("mnuDistribucionElemento", false); };
    // Empty data clears the chart when the text closes.
    p->alDescargarVentanasTexto.push_back([panel] { panel->Grafico->Poner({}, {}); });
    p->alCambiarAciertos.push_back([panel](bool listaNueva) {
        // A hidden chart is not redrawn here; the menu action redraws it when it is shown.
        if (listaNueva && panel->isVisible()) panel->MostrarBusqueda();
    });
}

}  // namespace

// The installation order matters: the hit list must be docked before the chart so the chart can be
// split below it.
void ConectarBusqueda(MDIForm1& principal) {
    MDIForm1* p = &principal;
    InstalarPanelAciertos(principal);
    InstalarPanelDistribucion(principal);
    InstalarBiblioteca(principal);
    InstalarTextoParalelo(principal);
    InstalarIrA(principal);
    InstalarHistorial(principal);
    InstalarMarcadores(principal);
    principal.alCargarVentanasTexto.push_back([p](bool conTemas) {
        // The windows of a previous text go first, so two sets never coexist.
        Descargar();
        VentanasBusqueda::Palabras = new FormPalabras(p);
        VentanasBusqueda::Capitulos = new FormCapitulos(p);
        if (conTemas) {
            VentanasBusqueda::Temas = new FormTemas(p);
            // When Cargar fails, the window is deleted at once and its slot turns null, so the
            // topic command then does nothing.
            if (!VentanasBusqueda::Temas->Cargar()) {
                // No window to show: the command is off, as for a text without topics.
                delete VentanasBusqueda::Temas.data();
                MVModulo::TemasDisponibles = false;
                MVModulo::ActualizarOrdenes();
            }
        }
    });
    principal.alDescargarVentanasTexto.push_back([] { Descargar(); });
    principal.EstablecerAccion("mnuBuscarPalabrasElemento", [p] { BuscarPalabras(*p); });
    principal.EstablecerAccion("mnuBuscarEnTextoElemento", [p] { BuscarEnElTexto(*p); });
    // Does nothing while no text is open.
    principal.EstablecerAccion("mnuBuscarCapítulosElemento", [] {
        if (VentanasBusqueda::Capitulos) VentanasBusqueda::Capitulos->Mostrar();
    });
    principal.EstablecerAccion("mnuBuscarTemasElemento", [] {
        if (VentanasBusqueda::Temas) VentanasBusqueda::Temas->Mostrar();
    });
}

}  // namespace morva
