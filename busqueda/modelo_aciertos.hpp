// ModeloAciertos: the hit list of a search as a table model, one row per hit: book,
// chapter, paragraph title and the text around the first search word. GUI-free (Qt
// Core); the hit list panel shows it in a view.
//
// The model holds only the paragraph numbers. A row is read and formatted the first
// time a view asks for it (ContextoAciertos: a few look-ups in the chapter store and
// one read of the source text) and kept, so that a list of tens of thousands of hits
// opens at once and scrolls through what it has read.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "busqueda/contexto.hpp"

namespace morva {

class ModeloAciertos : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Columna { ColumnaLibro, ColumnaCapitulo, ColumnaParrafo, ColumnaTexto, NumColumnas };
    // The search words of a row's text, as a QList<int> of (first character, length)
    // pairs; the paragraph number of a row.
    static constexpr int kRolPalabras = Qt::UserRole + 1;
    static constexpr int kRolParrafo = Qt::UserRole + 2;

    explicit ModeloAciertos(QObject* parent = nullptr);
    ~ModeloAciertos() override;

    // The files of the open text (chapter store and source text); false with
    // ErrorString when they cannot be read. The list is emptied.
    bool Abrir(const std::string& rutaCapitulos, const std::string& rutaTexto);
    void Cerrar();
    bool Abierto() const { return contexto_.Abierto(); }
    QString ErrorString() const;

    // A new hit list: the paragraphs in the order to show and the search words
    // (dictionary forms, Windows-1252) to find in them.
    void PonerAciertos(std::vector<int32_t> parrafos, std::vector<std::string> palabras);
    void Vaciar();

    int32_t ParrafoDe(int fila) const;
    // The lines of every hit, each ended by CR LF: as LineaAcierto writes them, or as
    // the function given makes them of a row.
    QString TextoParaCopiar(const std::function<QString(const FilaAcierto&)>& linea = {});

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion,
                        int rol = Qt::DisplayRole) const override;

  private:
    struct Fila {
        QString columnas[NumColumnas];
        QList<int> palabras;
    };
    const Fila& FilaLeida(int fila) const;

    mutable ContextoAciertos contexto_;
    std::vector<int32_t> parrafos_;
    mutable std::vector<std::unique_ptr<Fila>> filas_;
};

}  // namespace morva
