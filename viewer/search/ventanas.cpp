/*
 * Creates and discards the search windows of the open text through the main window's load and
 * unload hooks, and routes the search menu commands to them. Each load first discards the previous
 * set, so a new text never keeps the windows of the one before. While a command's window is
 * absent, the command does nothing.
 */
#include "viewer/search/ventanas.hpp"

#include "viewer/core/mdiform1.hpp"
#include "viewer/core/richtextbox.hpp"
#include "viewer/search/formbuscar.hpp"
#include "viewer/search/formcapitulos.hpp"
#include "viewer/search/formpalabras.hpp"
#include "viewer/search/formtemas.hpp"

namespace morva {

namespace {

// Runs before every load as well as on unload, so it also meets windows that are already gone.
void Descargar() {
    delete VentanasBusqueda::Palabras.data();
    delete VentanasBusqueda::Capitulos.data();
    delete VentanasBusqueda::Temas.data();
    if (VentanasBusqueda::Buscar) VentanasBusqueda::Buscar->close();
}

}  // namespace

void BuscarPalabras(MDIForm1& principal) {
    RichTextBox& vista = principal.Vista();
    // An unlocked view gets the find window, created once and afterwards only raised. A locked
    // view gets the word window instead.
    if (!vista.Locked()) {
        if (!VentanasBusqueda::Buscar) {
            VentanasBusqueda::Buscar = new FormBuscar(vista, &principal);
            VentanasBusqueda::Buscar->show();
        }
        VentanasBusqueda::Buscar->raise();
        VentanasBusqueda::Buscar->activateWindow();
        return;
    }
    if (VentanasBusqueda::Palabras) VentanasBusqueda::Palabras->Mostrar();
}

void InstalarVentanasBusqueda(MDIForm1& principal) {
    MDIForm1* p = &principal;
    // The loader passes conTemas, and only a text with topics gets a topics window.
    principal.alCargarVentanasTexto.push_back([p](bool conTemas) {
        Descargar();
        VentanasBusqueda::Palabras = new FormPalabras(p);
        VentanasBusqueda::Capitulos = new FormCapitulos(p);
        if (conTemas) {
            VentanasBusqueda::Temas = new FormTemas(p);
            if (!VentanasBusqueda::Temas->Cargar()) {
                // No window to show: the command is off, as for a text without topics.
                delete VentanasBusqueda::Temas.data();
                p->HabilitarBoton(QStringLiteral("BuscarTemas"), false);
            }
        }
    });
    principal.alDescargarVentanasTexto.push_back([] { Descargar(); });
    principal.EstablecerAccion(QStringLiteral("mnuBuscarPalabrasElemento"),
                               [p] { BuscarPalabras(*p); });
    principal.EstablecerAccion(QStringLiteral("mnuBuscarCapítulosElemento"), [] {
        if (VentanasBusqueda::Capitulos) VentanasBusqueda::Capitulos->Mostrar();
    });
    principal.EstablecerAccion(QStringLiteral("mnuBuscarTemasElemento"), [] {
        if (VentanasBusqueda::Temas) VentanasBusqueda::Temas->Mostrar();
    });
}

}  // namespace morva
