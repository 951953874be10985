/*
 * Implements the scripted dialogs. Each method first appends a Llamada saying what was asked, then
 * takes its answer from the front of its own queue, or gives a fixed fallback once that queue is
 * empty. Opening and saving a file share respuestasArchivo, so a script's paths are used in the
 * order the two are called, whichever kind each call is.
 */
#include "tests/apoyo/dialogos_guionados.hpp"

namespace morva::plataforma {

Respuesta DialogosGuionados::MostrarMensaje(const plataforma::Mensaje& m) {
    llamadas.push_back({Llamada::Mensaje, m.texto, m.titulo, m, {}, {}, 0});
    // The hook runs after the call is recorded and before any answer is taken, so it already finds
    // this message in llamadas.
    if (alMostrarMensaje) alMostrarMensaje(m);
    if (respuestasMensaje.empty()) {
        // Unscripted: the least harmful answer of the box.
        switch (m.botones) {
            case Botones::Aceptar:
                return Respuesta::Aceptar;
            case Botones::SiNo:
                return Respuesta::No;
            case Botones::AbortarReintentarIgnorar:
                return Respuesta::Abortar;
            default:
                return Respuesta::Cancelar;
        }
    }
    Respuesta r = respuestasMensaje.front();
    respuestasMensaje.pop_front();
    return r;
}

std::optional<QString> DialogosGuionados::PedirTexto(const QString& prompt, const QString& titulo,
                                                     const QString&) {
    llamadas.push_back({Llamada::Texto, prompt, titulo, {}, {}, {}, 0});
    if (respuestasTexto.empty()) return std::nullopt;
    std::optional<QString> r;
    // Swapping moves the front's value out as it is, including an empty optional, so a scripted
    // nullopt answers as a cancelled box even while later answers wait; the emptied element is
    // then popped.
    r.swap(respuestasTexto.front());
    respuestasTexto.pop_front();
    return r;
}

QString DialogosGuionados::AbrirArchivo(const DialogoArchivo& d) {
    llamadas.push_back({Llamada::Abrir, d.titulo, {}, {}, d, {}, 0});
    // An empty queue gives an empty path, the same answer as a script entry of "".
    if (respuestasArchivo.empty()) return {};
    QString r = respuestasArchivo.front();
    respuestasArchivo.pop_front();
    return r;
}

QString DialogosGuionados::GuardarArchivo(const DialogoArchivo& d) {
    llamadas.push_back({Llamada::Guardar, d.titulo, {}, {}, d, {}, 0});
    if (respuestasArchivo.empty()) return {};
    QString r = respuestasArchivo.front();
    respuestasArchivo.pop_front();
    return r;
}

std::optional<EleccionFuente> DialogosGuionados::ElegirFuente(const EleccionFuente& inicial) {
    llamadas.push_back({Llamada::Fuente, {}, {}, {}, {}, inicial, inicial.color});
    if (respuestasFuente.empty()) return std::nullopt;
    // Presence and value are read before popping, since the front is gone afterwards. A scripted
    // nullopt still uses up one answer and reports a cancel.
    const bool confirmada = respuestasFuente.front().has_value();
    EleccionFuente r = respuestasFuente.front().value_or(EleccionFuente{});
    respuestasFuente.pop_front();
    if (!confirmada) return std::nullopt;
    // As the real chooser: the colour comes back as it was given.
    r.color = inicial.color;
    return r;
}

std::optional<int32_t> DialogosGuionados::ElegirColor(int32_t inicial) {
    llamadas.push_back({Llamada::Color, {}, {}, {}, {}, {}, inicial});
    if (respuestasColor.empty()) return std::nullopt;
    const std::optional<int32_t> r = respuestasColor.front();
    respuestasColor.pop_front();
    return r;
}

std::vector<DialogosGuionados::Llamada> DialogosGuionados::Llamadas(Llamada::Tipo tipo) const {
    std::vector<Llamada> r;
    for (const auto& l : llamadas)
        if (l.tipo == tipo) r.push_back(l);
    return r;
}

QStringList DialogosGuionados::Mensajes() const {
    QStringList textos;
    for (const auto& l : llamadas)
        if (l.tipo == Llamada::Mensaje) textos << l.texto;
    return textos;
}

}  // namespace morva::plataforma
