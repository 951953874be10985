#include "viewer/salida/conexion.hpp"

#include <QAction>
#include <QMenu>
#include <utility>

#include "cita/cita_biblica.hpp"
#include "viewer/salida/cita_visor.hpp"
#include "viewer/salida/formimprimir.hpp"
#include "viewer/salida/modificar.hpp"
#include "viewer/salida/ordenes_portapapeles.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"

namespace morva {

void ConectarSalida(MDIForm1& principal) {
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

    // The citation form of the open text: its mark shown when "Ver" opens, kept per text.
    o.Conectar("mnuCitaBiblicaElemento", [p] {
        MVModulo::ElegirFormaCita(p->MenuMarcado(QStringLiteral("mnuCitaBiblicaElemento"))
                                      ? salida::FormaCita::Biblica
                                      : salida::FormaCita::General);
    });
    if (QMenu* ver = principal.Menu(QStringLiteral("mnuVer")))
        QObject::connect(ver, &QMenu::aboutToShow, &principal, [p] {
            p->MarcarMenu("mnuCitaBiblicaElemento",
                          MVModulo::FormaCitaActual() == salida::FormaCita::Biblica);
        });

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
    for (const Sigue& sigue : siguen) {
        // (A lambda takes a copy, not a structured binding: older compilers refuse those.)
        const NombreMenu elemento = sigue.elemento;
        QAction* boton = principal.Boton(sigue.boton.Texto());
        if (!boton) continue;
        QObject::connect(
            boton, &QAction::enabledChanged, &principal,
            [p, elemento](bool habilitado) { p->HabilitarMenu(elemento, habilitado); });
    }

    MVModulo::AntesDeLeerConjunto = [](const QString& base) { salida::AntesDeAbrir(base); };
    MVModulo::AntesDeDescartarEdicion = [](bool cierra) {
        return salida::CambiosSinGuardar(cierra) == salida::Desenlace::Seguir;
    };
}

}  // namespace morva
