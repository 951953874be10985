// "Buscar > Distribución de los aciertos": a chart of the hits of the word search per
// book, beside the hit list. One bar per book of the text, in the books' order, as high
// as its hits, with the count over it where there is room for it (and in the tip of every
// bar); the book's name under it where there is room. A click on a bar shows that book's
// first hit. "Copiar imagen" puts the chart on the clipboard as a picture; "Guardar
// imagen..." writes it as PNG or as SVG.
//
// The counting is ContarPorLibro (distribucion.hpp); the drawing (DibujarDistribucion)
// serves the window, the picture copied and both files.
#pragma once

#include <QDockWidget>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

#include "busqueda/distribucion.hpp"

class QLabel;
class QPainter;
class QPushButton;

namespace morva {

// Draws the chart of libros in area: the title across the top, then the bars.
void DibujarDistribucion(QPainter& pintor, const QRectF& area, const QString& titulo,
                         const std::vector<AciertosLibro>& libros);
// The bar (index into libros) under punto, -1 when none.
int BarraEn(const QRectF& area, const std::vector<AciertosLibro>& libros, QPointF punto);

class GraficoAciertos : public QWidget {
    Q_OBJECT

  public:
    explicit GraficoAciertos(QWidget* parent = nullptr);
    void Poner(QString titulo, std::vector<AciertosLibro> libros);
    const std::vector<AciertosLibro>& Libros() const { return libros_; }
    const QString& Titulo() const { return titulo_; }
    // Told the book clicked (index into Libros()).
    std::function<void(int)> alElegir;
    QSize sizeHint() const override { return {460, 300}; }

  protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    bool event(QEvent* evento) override;

  private:
    QString titulo_;
    std::vector<AciertosLibro> libros_;
};

class PanelDistribucion : public QDockWidget {
    Q_OBJECT

  public:
    explicit PanelDistribucion(QWidget* parent = nullptr);

    // The chart of the search on view (the word search's hits); empty for any other.
    void MostrarBusqueda();
    // The book's first hit shown, as a click on its bar does.
    void IrALibro(int indice);
    // The chart as a picture of the size given (the window's when empty).
    QImage Imagen(QSize tamano = {}) const;
    void CopiarImagen();
    // Asks for a file and writes the chart in it: SVG for a name ending in ".svg", PNG
    // otherwise; false after a message when it cannot be written.
    bool GuardarImagen();
    // Writes the chart to ruta (by its extension); false when it cannot.
    bool EscribirImagen(const QString& ruta) const;

    GraficoAciertos* Grafico = nullptr;
    QPushButton* CopiarLaImagen = nullptr;
    QPushButton* GuardarLaImagen = nullptr;

    // Told when the reader closes the panel with its own close button.
    std::function<void()> alCerrar;

  protected:
    void closeEvent(QCloseEvent* evento) override;
};

}  // namespace morva
