/*
 * Keeps the reader's settings in an INI file through QSettings, opening a fresh QSettings on every
 * call so nothing is held between calls. Missing or unreadable values give the defaults, and the
 * hit list's share is clamped both when read and when written. Places form a list of text and
 * paragraph pairs, latest first and capped at kMaximoLugares; saving one rewrites the whole list
 * with that text at the front.
 */
#include "viewer/core/lectura.hpp"

#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <utility>
#include <vector>

namespace morva {
namespace {

const QString kLlenar = QStringLiteral("LlenarVentana");
const QString kLugares = QStringLiteral("Lugares");
const QString kParteLista = QStringLiteral("ParteListaAciertos");
const QString kTexto = QStringLiteral("Texto");
const QString kParrafo = QStringLiteral("Parrafo");

using Lugar = std::pair<QString, int32_t>;

std::vector<Lugar> LeerLugares(QSettings& s) {
    std::vector<Lugar> lugares;
    const int n = s.beginReadArray(kLugares);
    // Stops at the stored count or at kMaximoLugares kept entries; an entry with a non-numeric or
    // below-1 paragraph, or an empty text, is skipped and not counted.
    for (int i = 0; i < n && int(lugares.size()) < kMaximoLugares; ++i) {
        s.setArrayIndex(i);
        bool ok = false;
        const int32_t p = s.value(kParrafo).toInt(&ok);
        const QString texto = s.value(kTexto).toString();
        if (ok && p >= 1 && !texto.isEmpty()) lugares.emplace_back(texto, p);
    }
    s.endArray();
    return lugares;
}

}  // namespace

QString RutaArchivoLectura() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/Lectura.ini");
}

bool LeerLlenarVentana() {
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    const QVariant v = s.value(kLlenar);
    return v.isValid() ? v.toBool() : kLlenarVentanaPredeterminado;
}

void GuardarLlenarVentana(bool llenar) {
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    s.setValue(kLlenar, llenar);
}

double LeerParteListaAciertos() {
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    bool ok = false;
    const double parte = s.value(kParteLista).toDouble(&ok);
    // The negated comparison also turns away NaN; a readable value is then held to the limits,
    // e.g. 0.9 gives 0.6 and 0.05 gives 0.12.
    if (!ok || !(parte > 0)) return kParteListaPredeterminada;
    return std::clamp(parte, kParteListaMinima, kParteListaMaxima);
}

void GuardarParteListaAciertos(double parte) {
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    s.setValue(kParteLista, std::clamp(parte, kParteListaMinima, kParteListaMaxima));
}

int32_t LugarDeLectura(const QString& rutaTexto) {
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    for (const auto& [texto, parrafo] : LeerLugares(s))
        if (texto == rutaTexto) return parrafo;
    return 0;
}

void GuardarLugarDeLectura(const QString& rutaTexto, int32_t parrafo) {
    if (rutaTexto.isEmpty() || parrafo < 1) return;
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    std::vector<Lugar> lugares{{rutaTexto, parrafo}};
    // The new place goes first, then the old ones minus any entry for the same text, e.g. saving B
    // over A, B, C gives B, A, C; past the cap the oldest are dropped.
    for (Lugar& l : LeerLugares(s))
        if (l.first != rutaTexto && int(lugares.size()) < kMaximoLugares)
            lugares.push_back(std::move(l));
    // Removing the group first means a shorter list leaves no stale entries at higher indexes.
    s.remove(kLugares);
    s.beginWriteArray(kLugares, int(lugares.size()));
    for (int i = 0; i < int(lugares.size()); ++i) {
        s.setArrayIndex(i);
        s.setValue(kTexto, lugares[size_t(i)].first);
        s.setValue(kParrafo, lugares[size_t(i)].second);
    }
    s.endArray();
}

}  // namespace morva
