/*
 * Builds the clipboard text of a copy: the selection, reflowed for the testament texts, after the
 * old clipboard text in append mode, and followed by the citation when there is one.
 */
#include "viewer/salida/copiar.hpp"

#include "viewer/ventana/mvmodulo.hpp"

namespace morva::salida {

bool TextoDeTestamento(const QString& tituloTexto) {
    return tituloTexto.startsWith(QStringLiteral("Nuevo Testamento")) ||
           tituloTexto.startsWith(QStringLiteral("Antiguo Testamento"));
}

QString Refluir(const QString& seleccion) {
    QString r;
    r.reserve(seleccion.size());
    for (const QChar c : seleccion) {
        if (c == u'\r' || c == u'\n') continue;
        // Each blank is compared with the last kept character, so "a\r\n  b" gives "a b".
        if (c == u' ' && !r.isEmpty() && r.back() == u' ') continue;
        r += c;
    }
    return r;
}

std::optional<QString> TextoCopiado(const PeticionCopia& p) {
    if (p.seleccion.isEmpty()) return std::nullopt;
    QString texto = p.anadir ? p.portapapeles + MVModulo::FinLinea + MVModulo::FinLinea : QString();
    texto += TextoDeTestamento(p.tituloTexto) ? Refluir(p.seleccion) : p.seleccion;
    if (p.cita) texto += u' ' + *p.cita;
    return texto;
}

}  // namespace morva::salida
