/*
 * A Qt table model over a list of hit paragraphs. PonerAciertos resets it with the paragraph
 * numbers and the search words. A row's book, chapter, title and excerpt are read through
 * ContextoAciertos only when a view first asks for them, and are then kept. Abrir and Cerrar empty
 * the list first, so no row refers to a closed store.
 */
#include "busqueda/modelo_aciertos.hpp"

#include "formats/letras.hpp"
#include "lugares/texto_cp1252.hpp"

namespace morva {

ModeloAciertos::ModeloAciertos(QObject* parent) : QAbstractTableModel(parent) {}
ModeloAciertos::~ModeloAciertos() = default;

bool ModeloAciertos::Abrir(const std::string& rutaCapitulos, const std::string& rutaTexto) {
    Vaciar();
    return contexto_.Abrir(rutaCapitulos, rutaTexto);
}

void ModeloAciertos::Cerrar() {
    Vaciar();
    contexto_.Cerrar();
}

QString ModeloAciertos::ErrorString() const {
    return QString::fromStdString(contexto_.ErrorString());
}

void ModeloAciertos::PonerAciertos(std::vector<int32_t> parrafos,
                                   std::vector<std::string> palabras) {
    beginResetModel();
    contexto_.PonerPalabras(std::move(palabras));
    parrafos_ = std::move(parrafos);
    filas_.clear();
    // Each hit gets an empty slot, which FilaLeida fills on first use.
    filas_.resize(parrafos_.size());
    endResetModel();
}

void ModeloAciertos::Vaciar() { PonerAciertos({}, {}); }

int32_t ModeloAciertos::ParrafoDe(int fila) const {
    return fila >= 0 && size_t(fila) < parrafos_.size() ? parrafos_[size_t(fila)] : 0;
}

// A row is cached even when reading fails, so its error text is shown without a second read.
const ModeloAciertos::Fila& ModeloAciertos::FilaLeida(int fila) const {
    std::unique_ptr<Fila>& f = filas_[size_t(fila)];
    if (f) return *f;
    f = std::make_unique<Fila>();
    FilaAcierto leida;
    if (contexto_.Fila(parrafos_[size_t(fila)], leida)) {
        f->columnas[ColumnaLibro] = DesdeCp1252(leida.libro);
        f->columnas[ColumnaCapitulo] = DesdeCp1252(leida.capitulo);
        f->columnas[ColumnaParrafo] = DesdeCp1252(leida.titulo);
        f->columnas[ColumnaTexto] = DesdeCp1252(leida.extracto.texto);
        // The word places are flattened into start, length, start, length… for the view.
        for (const auto& [inicio, largo] : leida.extracto.palabras) f->palabras << inicio << largo;
    } else {
        // The row says what is wrong with it; the rest of the list stays usable.
        f->columnas[ColumnaTexto] = QStringLiteral("(%1)").arg(ErrorString());
    }
    return *f;
}

// Every row is read again here instead of from the cache, because the line is built from the
// Windows-1252 FilaAcierto; Fila resets fila each time.
QString ModeloAciertos::TextoParaCopiar(const std::function<QString(const FilaAcierto&)>& linea) {
    QString texto;
    FilaAcierto fila;
    for (const int32_t p : parrafos_) {
        // Error texts are UTF-8; the line is Windows-1252 bytes.
        if (!contexto_.Fila(p, fila)) {
            // A failed row keeps its number, and its excerpt field carries the error between
            // parentheses.
            fila.extracto.texto = '(';
            fila.extracto.texto += Cp1252DesdeUtf8(contexto_.ErrorString());
            fila.extracto.texto += ')';
        }
        texto += linea ? linea(fila) : DesdeCp1252(LineaAcierto(fila));
        texto += QStringLiteral("\r\n");
    }
    return texto;
}

int ModeloAciertos::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(parrafos_.size());
}

int ModeloAciertos::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : NumColumnas;
}

QVariant ModeloAciertos::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= NumColumnas)
        return {};
    // The paragraph number is answered without reading the row.
    if (rol == kRolParrafo) return parrafos_[size_t(indice.row())];
    if (rol != Qt::DisplayRole && rol != Qt::ToolTipRole && rol != kRolPalabras) return {};
    const Fila& f = FilaLeida(indice.row());
    if (rol == kRolPalabras)
        return indice.column() == ColumnaTexto ? QVariant::fromValue(f.palabras) : QVariant();
    return f.columnas[indice.column()];
}

QVariant ModeloAciertos::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (rol != Qt::DisplayRole) return {};
    // Rows are numbered from 1 in the vertical header.
    if (orientacion == Qt::Vertical) return seccion + 1;
    switch (seccion) {
        case ColumnaLibro:
            return QStringLiteral("Libro");
        case ColumnaCapitulo:
            return QStringLiteral("Capítulo");
        case ColumnaParrafo:
            return QStringLiteral("Párrafo");
        case ColumnaTexto:
            return QStringLiteral("Texto");
        default:
            return {};
    }
}

}  // namespace morva
