#include "viewer/output/ordenes_salida.hpp"

#include "viewer/core/mdiform1.hpp"
#include "viewer/core/mvmodulo.hpp"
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

    MVModulo::AntesDeLeerConjunto = [](const QString& base) { salida::AntesDeAbrir(base); };
    MVModulo::AntesDeDescartarEdicion = [] { salida::OfrecerGuardarCambios(); };
}

}  // namespace morva
