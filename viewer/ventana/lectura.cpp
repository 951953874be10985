/*
 * Reads and writes the reader's settings in the INI file at RutaArchivoLectura, opening a new
 * QSettings on each call so that nothing is held between calls. Single values (filling the window,
 * the hit list's share, the scale) fall back to their defaults when missing or unreadable and are
 * kept within their limits. The recent texts and the reading places are QSettings arrays that each
 * write rebuilds whole: the new entry first, then the old ones without its duplicate, up to the
 * list's maximum. Reading a list skips malformed entries and stops at that maximum.
 */
#include "viewer/ventana/lectura.hpp"

#include <QSettings>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "lugares/carpeta_ajustes.hpp"

namespace morva {
namespace {

const QString kLlenar = QStringLiteral("LlenarVentana");
const QString kLugares = QStringLiteral("Lugares");
const QString kParteLista = QStringLiteral("ParteListaAciertos");
const QString kTexto = QStringLiteral("Texto");
const QString kParrafo = QStringLiteral("Parrafo");
const QString kEscala = QStringLiteral("Escala");
const QString kRecientes = QStringLiteral("Recientes");
const QString kRuta = QStringLiteral("Ruta");
const QString kTitulo = QStringLiteral("Titulo");

// The group is removed first so that entries of a longer list written before do not stay in the
// file under indices past the new size.
void EscribirRecientes(QSettings& s, const std::vector<TextoReciente>& lista) {
    s.remove(kRecientes);
    s.beginWriteArray(kRecientes, int(lista.size()));
    for (int i = 0; i < int(lista.size()); ++i) {
        s.setArrayIndex(i);
        s.setValue(kRuta, lista[size_t(i)].ruta);
        s.setValue(kTitulo, lista[size_t(i)].titulo);
    }
    s.endArray();
}

std::vector<TextoReciente> LeerRecientes(QSettings& s) {
    std::vector<TextoReciente> lista;
    const int n = s.beginReadArray(kRecientes);
    // Stops once kMaximoRecientes entries are kept, so a file holding more gives only its first
    // ones; an entry with an empty path is skipped and does not count.
    for (int i = 0; i < n && int(lista.size()) < kMaximoRecientes; ++i) {
        s.setArrayIndex(i);
        TextoReciente t{s.value(kRuta).toString(), s.value(kTitulo).toString()};
        if (!t.ruta.isEmpty()) lista.push_back(std::move(t));
    }
    s.endArray();
    return lista;
}

using Lugar = std::pair<QString, int32_t>;

// An entry is kept only when its Parrafo reads as an integer of 1 or more and its Texto is not
// empty; the rest are skipped without counting toward kMaximoLugares.
std::vector<Lugar> LeerLugares(QSettings& s) {
    std::vector<Lugar> lugares;
    const int n = s.beginReadArray(kLugares);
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

bool LeerLlenarVentana() {
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    // isValid tells a missing key, which gives the default, from one written as false.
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
    // !(parte > 0) also turns away NaN; zero or a negative share gives 0.35, while 0.05 is raised
    // to 0.12 and 0.9 lowered to 0.6.
    if (!ok || !(parte > 0)) return kParteListaPredeterminada;
    return std::clamp(parte, kParteListaMinima, kParteListaMaxima);
}

void GuardarParteListaAciertos(double parte) {
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    s.setValue(kParteLista, std::clamp(parte, kParteListaMinima, kParteListaMaxima));
}

// Example: actual 1.2 is nearest 1.25 (index 6), so pasos 1 gives 1.5 and pasos -10 is held at
// index 0, 0.5. The strict comparison keeps the earlier step on a tie.
double EscalaVecina(double actual, int pasos) {
    const int n = int(std::size(kEscalas));
    // The step of the list nearest to the scale in force.
    int i = 0;
    for (int k = 1; k < n; ++k)
        if (std::abs(kEscalas[k] - actual) < std::abs(kEscalas[i] - actual)) i = k;
    return kEscalas[std::clamp(i + pasos, 0, n - 1)];
}

double LeerEscala() {
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    bool ok = false;
    const double escala = s.value(kEscala).toDouble(&ok);
    // A value inside 0.5 to 3 is returned as read even when it is not one of the steps; NaN fails
    // both comparisons and gives 1.
    if (!ok || !(escala >= kEscalas[0] && escala <= std::end(kEscalas)[-1])) return 1;
    return escala;
}

void GuardarEscala(double escala) {
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    s.setValue(kEscala, escala);
}

std::vector<TextoReciente> TextosRecientes() {
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    return LeerRecientes(s);
}

// The new text goes first, then the old entries with a different path, so opening a text again
// moves it to the front; with eight others kept, the last one drops off.
void AnotarTextoReciente(const QString& ruta, const QString& titulo) {
    if (ruta.isEmpty()) return;
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    std::vector<TextoReciente> lista{{ruta, titulo}};
    for (TextoReciente& t : LeerRecientes(s))
        if (t.ruta != ruta && int(lista.size()) < kMaximoRecientes) lista.push_back(std::move(t));
    EscribirRecientes(s, lista);
}

void QuitarTextoReciente(const QString& ruta) {
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    std::vector<TextoReciente> lista = LeerRecientes(s);
    std::erase_if(lista, [&ruta](const TextoReciente& t) { return t.ruta == ruta; });
    EscribirRecientes(s, lista);
}

// Writes keep each path once, latest first, so the first match is the only one.
int32_t LugarDeLectura(const QString& rutaTexto) {
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    for (const auto& [texto, parrafo] : LeerLugares(s))
        if (texto == rutaTexto) return parrafo;
    return 0;
}

// Same rebuild as AnotarTextoReciente: the place at the front, no duplicate path, at most
// kMaximoLugares, the group removed before writing.
void GuardarLugarDeLectura(const QString& rutaTexto, int32_t parrafo) {
    if (rutaTexto.isEmpty() || parrafo < 1) return;
    QSettings s(RutaArchivoLectura(), QSettings::IniFormat);
    std::vector<Lugar> lugares{{rutaTexto, parrafo}};
    for (Lugar& l : LeerLugares(s))
        if (l.first != rutaTexto && int(lugares.size()) < kMaximoLugares)
            lugares.push_back(std::move(l));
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
