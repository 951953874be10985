/*
 * Implements the library hit model, where one flat row number runs across all texts.
 * PonerResultado builds inicio_, a running total of each text's hit count, so that a row is mapped
 * to its text and its position in that text by a binary search. data reads each row again on every
 * call through the ContextoAciertos of its text. That context is taken from a short
 * most-recent-first list and opened from the text's .cap and .txt files when it is not there.
 */
#include "busqueda/modelo_biblioteca.hpp"

#include <QStringList>
#include <algorithm>

#include "busqueda/comprobar_conjunto.hpp"
#include "formats/letras.hpp"

namespace morva {

namespace {

// Converts the Windows-1252 bytes through UTF-8 into a QString.
QString Texto(const std::string& cp1252) { return QString::fromStdString(Utf8DesdeCp1252(cp1252)); }

}  // namespace

ModeloAciertosBiblioteca::ModeloAciertosBiblioteca(QObject* parent) : QAbstractTableModel(parent) {
    // inicio_ always ends with the row count, so rowCount and AciertoDe can read back() even
    // before any result is set.
    inicio_.push_back(0);
}
ModeloAciertosBiblioteca::~ModeloAciertosBiblioteca() = default;

void ModeloAciertosBiblioteca::PonerResultado(std::vector<biblioteca::Texto> textos,
                                              std::vector<biblioteca::AciertosTexto> aciertos) {
    beginResetModel();
    // Contexts are keyed by index into the old result, so they are dropped before that result is
    // replaced.
    abiertos_.clear();
    textos_ = std::move(textos);
    aciertos_ = std::move(aciertos);
    inicio_.assign(1, 0);
    for (const auto& a : aciertos_)
        inicio_.push_back(inicio_.back() + int(std::min<size_t>(a.aciertos.size(), INT32_MAX)));
    endResetModel();
}

void ModeloAciertosBiblioteca::Vaciar() { PonerResultado({}, {}); }

bool ModeloAciertosBiblioteca::AciertoDe(int fila, Acierto& acierto) const {
    if (fila < 0 || fila >= inicio_.back()) return false;
    const size_t i =
        size_t(std::upper_bound(inicio_.begin(), inicio_.end(), fila) - inicio_.begin()) - 1;
    const int k = fila - inicio_[i];
    acierto = {aciertos_[i].texto, k + 1, aciertos_[i].aciertos[size_t(k)]};
    return true;
}

int ModeloAciertosBiblioteca::PrimeraFilaDe(size_t i) const {
    return i < aciertos_.size() ? inicio_[i] : -1;
}

ContextoAciertos* ModeloAciertosBiblioteca::ContextoDe(size_t i) const {
    for (auto it = abiertos_.begin(); it != abiertos_.end(); ++it) {
        if (it->indice != i) continue;
        // A hit moves the context to the front, so the back is always the least recently used one.
        abiertos_.splice(abiertos_.begin(), abiertos_, it);
        return abiertos_.front().contexto.get();
    }
    auto contexto = std::make_unique<ContextoAciertos>();
    const std::string& base = textos_[aciertos_[i].texto].base;
    // The result of Abrir is not kept here; data checks Abierto() and shows ErrorString instead.
    contexto->Abrir(ArchivoDelConjunto(base, ".cap"), ArchivoDelConjunto(base, ".txt"));
    std::vector<std::string> palabras;
    for (const std::string& p : aciertos_[i].elegidas)
        if (!p.empty()) palabras.push_back(p);
    contexto->PonerPalabras(std::move(palabras));
    abiertos_.push_front({i, std::move(contexto)});
    // The context just added is at the front, so it is never the one dropped.
    if (abiertos_.size() > kTextosAbiertos) abiertos_.pop_back();
    return abiertos_.front().contexto.get();
}

int ModeloAciertosBiblioteca::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : inicio_.back();
}

int ModeloAciertosBiblioteca::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : NumColumnas;
}

QVariant ModeloAciertosBiblioteca::data(const QModelIndex& indice, int rol) const {
    if (rol != Qt::DisplayRole && rol != Qt::ToolTipRole) return {};
    Acierto a;
    if (!indice.isValid() || !AciertoDe(indice.row(), a)) return {};
    if (indice.column() == ColumnaTexto) return QString::fromStdString(textos_[a.texto].titulo);
    const size_t i =
        size_t(std::upper_bound(inicio_.begin(), inicio_.end(), indice.row()) - inicio_.begin()) -
        1;
    ContextoAciertos* contexto = ContextoDe(i);
    FilaAcierto fila;
    // The place column falls back to the bare paragraph number, and the context column shows the
    // error.
    if (!contexto->Abierto() || !contexto->Fila(a.parrafo, fila))
        return indice.column() == ColumnaLugar ? QStringLiteral("Párrafo %1").arg(a.parrafo)
                                               : QString::fromStdString(contexto->ErrorString());
    if (indice.column() == ColumnaLugar) {
        QStringList partes;
        // Empty parts are skipped, so the joined text has no stray commas.
        for (const std::string* s : {&fila.libro, &fila.capitulo, &fila.titulo})
            if (!s->empty()) partes << Texto(*s);
        return partes.join(QStringLiteral(", "));
    }
    return Texto(fila.extracto.texto);
}

QVariant ModeloAciertosBiblioteca::headerData(int seccion, Qt::Orientation orientacion,
                                              int rol) const {
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole) return {};
    switch (seccion) {
        case ColumnaTexto:
            return QStringLiteral("Texto");
        case ColumnaLugar:
            return QStringLiteral("Cita");
        case ColumnaContexto:
            return QStringLiteral("Contexto");
        default:
            return {};
    }
}

}  // namespace morva
