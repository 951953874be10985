#include "lugares/buscar_texto.hpp"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "formats/reglas.hpp"
#include "lugares/texto_cp1252.hpp"

namespace morva {
namespace {

// Bytes read at a time; each read also takes the string's length and one byte more, so
// that an occurrence across the end of a piece, and the letter after it, are seen.
constexpr int64_t kTrozo = 1 << 20;

bool EsLetraDePalabra(QChar c) { return c.isLetterOrNumber() || c == u'\'' || c == u'_'; }

}  // namespace

bool EsPalabraCompleta(const QString& texto, qsizetype p, qsizetype n) {
    const bool antes = p > 0 && EsLetraDePalabra(texto[p - 1]);
    const bool despues = p + n < texto.size() && EsLetraDePalabra(texto[p + n]);
    return !antes && !despues;
}

int64_t BuscarEnTexto(const QString& ruta, int64_t desde, const QString& buscado,
                      OpcionesBuscarTexto opciones) {
    const int64_t n = buscado.size();
    QFile f(ruta);
    // Only a regular file: a FIFO in the text's place would never answer.
    if (n == 0 || !QFileInfo(ruta).isFile() || !f.open(QIODevice::ReadOnly)) return -1;
    const int64_t total = f.size();
    const Qt::CaseSensitivity cs =
        opciones.coincidirMayusculas ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int64_t inicio = std::max<int64_t>(0, desde); inicio + n <= total; inicio += kTrozo) {
        // One byte before the piece: the letter before an occurrence at its start, and the
        // '#' of a marker cut in two.
        const int64_t base = std::max<int64_t>(0, inicio - 1);
        if (!f.seek(base)) return -1;
        const QByteArray bytes = f.read(inicio - base + kTrozo + n + 1);
        if (bytes.isEmpty() || f.error() != QFileDevice::NoError) return -1;
        QString t = DesdeCp1252(std::string_view(bytes.constData(), size_t(bytes.size())));
        reglas::BlanquearMarcas(t);
        const int64_t primero = inicio - base;
        const int64_t ultimo = primero + kTrozo;  // occurrences starting before it are this piece's
        for (int64_t p = primero; p < ultimo;) {
            p = t.indexOf(buscado, qsizetype(p), cs);
            if (p < 0 || p >= ultimo) break;
            if (opciones.palabraCompleta && !EsPalabraCompleta(t, qsizetype(p), qsizetype(n))) {
                ++p;
                continue;
            }
            return base + p;
        }
    }
    return -1;
}

}  // namespace morva
