#include "viewer/output/ordenes_salida.hpp"

#include <QAction>

#include "viewer/core/mdiform1.hpp"
#include "viewer/core/mvmodulo.hpp"
#include "viewer/output/edicion.hpp"
#include "viewer/output/formimprimir.hpp"
#include "viewer/output/modificar.hpp"

namespace morva {

void InstalarOrdenesSalida(MDIForm1& principal) {
    Comandos& o = principal.Ordenes();
    o.Conectar("mnuCortarElemento", [] { salida::Cortar(); });
    o.Conectar("mnuCopiarElemento", [] { salida::Copiar(false); });
    o.Conectar("mnuCopiarCitaElemento", [] { salida::Copiar(true); });
    o.Conectar("mnuPegarElemento", [] { salida::Pegar(); });
    o.Conectar("mnuVaciarPortapapelesElemento", [] { salida::VaciarPortapapeles(); });
    o.Conectar("mnuSeleccionarTodoElemento", [] { salida::SeleccionarTodo(); });

    o.Conectar("mnuModificarTextoElemento", [] { salida::ModificarTexto(); });
    o.Conectar("mnuGuardarElemento", [] { salida::GuardarYOfrecerReindexar(); });
    o.Conectar("mnuGuardarComoElemento", [] { salida::GuardarTextoComo(); });

    MDIForm1* p = &principal;
    o.Conectar("mnuImprimirElemento", [p] { ImprimirTexto(p); });

    // The clipboard items follow their buttons at every change, not only when the menu
    // opens, so that their shortcuts always do what the buttons show: Ctrl+C on a new
    // selection copies (and appends) even when the menu was last opened with none.
    struct Sigue {
        ClaveBoton boton;
        NombreMenu elemento;
    };
    const Sigue siguen[] = {{"Copiar", "mnuCopiarElemento"},
                            {"Copiar", "mnuCopiarCitaElemento"},
                            {"Cortar", "mnuCortarElemento"},
                            {"Pegar", "mnuPegarElemento"}};
    for (const auto& [clave, elemento] : siguen) {
        QAction* boton = principal.Boton(clave.Texto());
        if (!boton) continue;
        QObject::connect(
            boton, &QAction::enabledChanged, &principal,
            [p, elemento](bool habilitado) { p->HabilitarMenu(elemento, habilitado); });
    }

    MVModulo::AntesDeLeerConjunto = [](const QString& base) { salida::AntesDeAbrir(base); };
    MVModulo::AntesDeDescartarEdicion = [] { salida::OfrecerGuardarCambios(); };
}

}  // namespace morva
