/*
 * Both methods record the request before answering. A start takes the next queued result and
 * succeeds once the queue is empty. A look-up reads rutas, where QMap::value gives an empty string
 * for a name not listed.
 */
#include "tests/apoyo/programas_guionados.hpp"

namespace morva::plataforma {

bool ProgramasGuionados::IniciarDesacoplado(const QString& programa,
                                            const QStringList& argumentos) {
    inicios.push_back({programa, argumentos});
    if (respuestasInicio.empty()) return true;
    const bool r = respuestasInicio.front();
    respuestasInicio.pop_front();
    return r;
}

QString ProgramasGuionados::BuscarEnRuta(const QString& nombre) {
    buscados << nombre;
    return rutas.value(nombre);
}

}  // namespace morva::plataforma
