#include "tests/apoyo/dialogos_guionados.hpp"

namespace morva::plataforma {

Respuesta DialogosGuionados::MostrarMensaje(const plataforma::Mensaje& m) {
    llamadas.push_back({Llamada::Mensaje, m.texto, m.titulo, m, {}});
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
    llamadas.push_back({Llamada::Texto, prompt, titulo, {}, {}});
    if (respuestasTexto.empty()) return std::nullopt;
    std::optional<QString> r;
    r.swap(respuestasTexto.front());
    respuestasTexto.pop_front();
    return r;
}

QString DialogosGuionados::AbrirArchivo(const DialogoArchivo& d) {
    llamadas.push_back({Llamada::Abrir, d.titulo, {}, {}, d});
    if (respuestasArchivo.empty()) return {};
    QString r = respuestasArchivo.front();
    respuestasArchivo.pop_front();
    return r;
}

QString DialogosGuionados::GuardarArchivo(const DialogoArchivo& d) {
    llamadas.push_back({Llamada::Guardar, d.titulo, {}, {}, d});
    if (respuestasArchivo.empty()) return {};
    QString r = respuestasArchivo.front();
    respuestasArchivo.pop_front();
    return r;
}

QStringList DialogosGuionados::Mensajes() const {
    QStringList textos;
    for (const auto& l : llamadas)
        if (l.tipo == Llamada::Mensaje) textos << l.texto;
    return textos;
}

}  // namespace morva::plataforma
