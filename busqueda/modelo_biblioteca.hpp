// ModeloAciertosBiblioteca: the hits of a search across the library as one table model,
// text after text, one row per hit: the text's title, the place of the hit (book, chapter,
// paragraph title) and the text around the first search word. GUI-free (Qt Core); the
// library window shows it in a view.
//
// The model keeps the paragraph numbers only. A row is read the first time a view asks
// for it (ContextoAciertos of its text, opened then and kept for the few texts last read),
// so that tens of thousands of hits across a hundred texts list at once.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "busqueda/biblioteca.hpp"
#include "busqueda/contexto.hpp"

namespace morva {

class ModeloAciertosBiblioteca : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Columna { ColumnaTexto, ColumnaLugar, ColumnaContexto, NumColumnas };
    // Texts whose files stay open at once for reading rows.
    static constexpr size_t kTextosAbiertos = 4;

    explicit ModeloAciertosBiblioteca(QObject* parent = nullptr);
    ~ModeloAciertosBiblioteca() override;

    // A new result, with the texts it refers to (by index).
    void PonerResultado(std::vector<biblioteca::Texto> textos,
                        std::vector<biblioteca::AciertosTexto> aciertos);
    void Vaciar();

    // Row r: the hit's text (index in the texts given), its position in that text's hit
    // list (1-based) and its paragraph. False for a row out of range.
    struct Acierto {
        size_t texto = 0;
        int32_t numero = 0;
        int32_t parrafo = 0;
    };
    bool AciertoDe(int fila, Acierto& acierto) const;
    // The first row of the i-th text of the result (in PonerResultado's order).
    int PrimeraFilaDe(size_t i) const;

    const std::vector<biblioteca::Texto>& Textos() const { return textos_; }
    const std::vector<biblioteca::AciertosTexto>& Resultado() const { return aciertos_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion,
                        int rol = Qt::DisplayRole) const override;

  private:
    ContextoAciertos* ContextoDe(size_t i) const;  // i: index in aciertos_

    std::vector<biblioteca::Texto> textos_;
    std::vector<biblioteca::AciertosTexto> aciertos_;
    std::vector<int> inicio_;  // first row of each entry of aciertos_, then the row count
    struct Abierto {
        size_t indice;
        std::unique_ptr<ContextoAciertos> contexto;
    };
    mutable std::list<Abierto> abiertos_;  // latest first
};

}  // namespace morva
