#include "viewer/output/ordenes_salida.hpp"

#include <QAction>
#include <QMenu>
#include <utility>

#include "viewer/core/mdiform1.hpp"
#include "viewer/core/mvmodulo.hpp"
#include "viewer/output/cita_biblica.hpp"
#include "viewer/output/edicion.hpp"
#include "viewer/output/formimprimir.hpp"
#include "viewer/output/modificar.hpp"

namespace morva {

void InstalarOrdenesSalida(MDIForm1& principal) {
    Comandos& o = principal.Ordenes();
    o.Conectar(QStringLiteral("mnuCortarElemento"), [] { salida::Cortar(); });
    o.Conectar(QStringLiteral("mnuCopiarElemento"), [] { salida::Copiar(false); });
    o.Conectar(QStringLiteral("mnuCopiarCitaElemento"), [] { salida::Copiar(true); });
    o.Conectar(QStringLiteral("mnuPegarElemento"), [] { salida::Pegar(); });
    o.Conectar(QStringLiteral("mnuVaciarPortapapelesElemento"),
               [] { salida::VaciarPortapapeles(); });
    o.Conectar(QStringLiteral("mnuSeleccionarTodoElemento"), [] { salida::SeleccionarTodo(); });

    o.Conectar(QStringLiteral("mnuModificarTextoElemento"), [] { salida::ModificarTexto(); });
    o.Conectar(QStringLiteral("mnuGuardarElemento"), [] { salida::GuardarYOfrecerReindexar(); });
    o.Conectar(QStringLiteral("mnuGuardarComoElemento"), [] { salida::GuardarTextoComo(); });

    MDIForm1* p = &principal;
    o.Conectar(QStringLiteral("mnuImprimirElemento"), [p] { ImprimirTexto(p); });

    // The citation form of the open text: its mark shown when "Ver" opens, kept per text.
    const QString biblica = QStringLiteral("mnuCitaBiblicaElemento");
    o.Conectar(biblica, [p, biblica] {
        MVModulo::ElegirFormaCita(p->MenuMarcado(biblica) ? salida::FormaCita::Biblica
                                                          : salida::FormaCita::General);
    });
    if (QMenu* ver = principal.Menu(QStringLiteral("mnuVer")))
        QObject::connect(ver, &QMenu::aboutToShow, &principal, [p, biblica] {
            p->MarcarMenu(biblica, MVModulo::FormaCitaActual() == salida::FormaCita::Biblica);
        });

    // The clipboard items follow their buttons at every change, not only when the menu
    // opens, so that their shortcuts always do what the buttons show: Ctrl+C on a new
    // selection copies (and appends) even when the menu was last opened with none.
    const std::pair<const char*, const char*> siguen[] = {{"Copiar", "mnuCopiarElemento"},
                                                          {"Copiar", "mnuCopiarCitaElemento"},
                                                          {"Cortar", "mnuCortarElemento"},
                                                          {"Pegar", "mnuPegarElemento"}};
    for (const auto& [clave, elemento] : siguen) {
        QAction* boton = principal.Boton(QString::fromUtf8(clave));
        if (!boton) continue;
        const QString nombre = QString::fromUtf8(elemento);
        QObject::connect(boton, &QAction::enabledChanged, &principal,
                         [p, nombre](bool habilitado) { p->HabilitarMenu(nombre, habilitado); });
    }

    MVModulo::AntesDeLeerConjunto = [](const QString& base) { salida::AntesDeAbrir(base); };
    MVModulo::AntesDeDescartarEdicion = [] { salida::OfrecerGuardarCambios(); };
}

}  // namespace morva
