#include "viewer/salida/ordenes_portapapeles.hpp"

#include <optional>

#include "cita/cita.hpp"
#include "cita/cita_biblica.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "platform/portapapeles.hpp"
#include "viewer/salida/cita_visor.hpp"
#include "viewer/salida/copiar.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva::salida {
namespace {

namespace MV = MVModulo;
using plataforma::portapapeles;

RichTextBox* Vista() { return MV::Marco ? &MV::Marco->Vista() : nullptr; }

}  // namespace

void Copiar(bool conCita) {
    RichTextBox* v = Vista();
    if (!v) return;
    std::optional<plataforma::CursorOcupado> ocupado;
    if (conCita) ocupado.emplace();

    PeticionCopia p;
    p.anadir = MV::Marco->MenuMarcado(QStringLiteral("mnuAñadirElemento"));
    if (p.anadir) p.portapapeles = portapapeles().Texto();
    portapapeles().Vaciar();
    if (!ocupado) ocupado.emplace();

    if (v->SelLength() > 0) {
        p.seleccion = v->SelText();
        // In the Bible form each verse number goes before its verse.
        if (MV::FormaCitaActual() == FormaCita::Biblica) p.seleccion = NumerosEnLinea(p.seleccion);
        p.tituloTexto = MV::TituloTexto;
        // The citation is built while the selection is still in place.
        if (conCita) p.cita = MV::ConstruirCita();
        if (const auto texto = TextoCopiado(p)) portapapeles().EstablecerTexto(*texto);
        MV::HayCopiado = true;
        MV::ActualizarOrdenes();
    }

    // Back to the start of what the view holds, nothing selected.
    v->setFocus();
    v->SetSelStart(0);
    v->EnviarTecla(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
}

void Cortar() {
    RichTextBox* v = Vista();
    if (!v) return;
    // A paragraph window cannot lose text: its positions are those of the source text.
    if (v->Locked()) return;
    plataforma::CursorOcupado ocupado;
    const QString cortado = v->SelText();
    portapapeles().Vaciar();
    if (!cortado.isEmpty()) {
        portapapeles().EstablecerTexto(cortado);
        v->SetSelText(QString());
        MV::HayCopiado = true;
        MV::ActualizarOrdenes();
    }
    v->setFocus();
}

void Pegar() {
    RichTextBox* v = Vista();
    if (!v || v->Locked()) return;
    QString texto = portapapeles().Texto();
    // Every line end becomes CR LF, the text's own; what the code page cannot hold, '?'.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    texto.replace(u'\n', QStringLiteral("\r\n"));
    v->SetSelText(DesdeCp1252(plataforma::ACp1252(texto)));
    v->ensureCursorVisible();
    if (const QString perdidos = plataforma::CaracteresSinCp1252(texto);
        !perdidos.isEmpty() && MV::Marco)
        MV::Marco->MostrarAviso(AvisoCaracteresNoAdmitidos(perdidos, true));
    v->setFocus();
}

void VaciarPortapapeles() {
    portapapeles().Vaciar();
    MV::HayCopiado = false;
    MV::ActualizarOrdenes();
}

void SeleccionarTodo() {
    RichTextBox* v = Vista();
    if (!v) return;
    v->SetSelStart(0);
    v->setFocus();
    v->EnviarTecla(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
}

}  // namespace morva::salida
