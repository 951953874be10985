/*
 * Keeps the back and forward lists of paragraph numbers and wires them to the main window.
 * MVModulo::AlSaltar records each jump. The load and unload hooks empty the lists and turn
 * following on or off, and the two menu actions step through the lists. g_siguiendo gates all of
 * this and is lowered while a step shows its paragraph, so the step's own jump is not recorded.
 */
#include "viewer/busqueda/historial.hpp"

#include "platform/dialogos.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/mvmodulo.hpp"

namespace morva {

void Historial::Poner(std::vector<int32_t>& lista, int32_t n) {
    // A repeat of the last entry is dropped. Past kMaximo the oldest entry, at the front, is
    // erased: a 101st entry removes the first.
    if (!lista.empty() && lista.back() == n) return;
    lista.push_back(n);
    if (lista.size() > kMaximo) lista.erase(lista.begin());
}

void Historial::Anotar(int32_t desde, int32_t hacia) {
    // A place below 1 is no paragraph, so nothing is recorded; any new jump empties the forward
    // list.
    if (desde < 1 || desde == hacia) return;
    Poner(atras_, desde);
    adelante_.clear();
}

std::optional<int32_t> Historial::Atras(int32_t actual) {
    if (atras_.empty()) return std::nullopt;
    const int32_t n = atras_.back();
    atras_.pop_back();
    // A current place below 1 is not pushed, so the other list is left as it was.
    if (actual >= 1) Poner(adelante_, actual);
    return n;
}

std::optional<int32_t> Historial::Adelante(int32_t actual) {
    if (adelante_.empty()) return std::nullopt;
    const int32_t n = adelante_.back();
    adelante_.pop_back();
    if (actual >= 1) Poner(atras_, actual);
    return n;
}

void Historial::Vaciar() {
    atras_.clear();
    adelante_.clear();
}

namespace {

Historial g_historial;
// Jumps count while a text is open and its windows are loaded (not the first window of a
// text being opened), and not while the history itself moves.
bool g_siguiendo = false;

void ActualizarBotones() {
    // Both buttons are off whenever following is off, as after an unload, whatever the lists hold.
    MVModulo::HistorialAtras = g_siguiendo && g_historial.HayAtras();
    MVModulo::HistorialAdelante = g_siguiendo && g_historial.HayAdelante();
    MVModulo::ActualizarOrdenes();
}

void Ir(std::optional<int32_t> (Historial::*paso)(int32_t)) {
    if (!g_siguiendo || !MVModulo::TextoAbierto()) return;
    const std::optional<int32_t> destino = (g_historial.*paso)(MVModulo::ParrafoEnPantalla());
    // A target past the last paragraph of the text only beeps.
    if (!destino || *destino > MVModulo::NumParrafos) {
        plataforma::dialogos().Pitido();
        return;
    }
    g_siguiendo = false;
    MVModulo::ParrafoActual = *destino;
    MVModulo::MostrarParrafo(*destino);
    g_siguiendo = true;
    ActualizarBotones();
}

}  // namespace

Historial& HistorialLectura() { return g_historial; }

void InstalarHistorial(MDIForm1& principal) {
    MDIForm1* p = &principal;
    MVModulo::AlSaltar = [](int32_t desde, int32_t hacia) {
        if (!g_siguiendo) return;
        g_historial.Anotar(desde, hacia);
        ActualizarBotones();
    };
    p->alCargarVentanasTexto.push_back([](bool) {
        g_historial.Vaciar();
        g_siguiendo = true;
        ActualizarBotones();
    });
    p->alDescargarVentanasTexto.push_back([] {
        g_historial.Vaciar();
        g_siguiendo = false;
        ActualizarBotones();
    });
    p->EstablecerAccion("mnuAtrasElemento", [] { Ir(&Historial::Atras); });
    p->EstablecerAccion("mnuAdelanteElemento", [] { Ir(&Historial::Adelante); });
    ActualizarBotones();
}

}  // namespace morva
