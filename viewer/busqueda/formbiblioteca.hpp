// FormBiblioteca, the reader's library ("Archivo > Biblioteca ..."): every indexed text of
// the program's "Textos" folder and of the folders the reader adds, with its title, size
// and state; a text opens in the viewer (a stale one is then offered for indexing again,
// as any stale text the viewer opens); a word query runs across every ready text, listing
// each text with its count and every hit (text, citation, context), and a click on a hit
// opens its text at that paragraph with the words marked.
//
// The folders the reader adds are kept in "Biblioteca.ini" in the desktop's configuration
// folder (CarpetaAjustes, lugares/carpeta_ajustes.hpp: ~/.config/Morvalet/):
//
//   [General]
//   Carpetas=/home/ana/Textos, /media/ana/Biblias
//
// The list follows the folders (QFileSystemWatcher on the folders and the texts' own
// files); looking at them and searching run on worker threads, so the window never waits.
#pragma once

#include <QFutureWatcher>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "busqueda/biblioteca.hpp"
#include "busqueda/modelo_biblioteca.hpp"

class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;
class QTreeWidget;
class QVBoxLayout;

namespace morva {

// "Biblioteca.ini" in the desktop's configuration folder.
QString RutaArchivoBiblioteca();
// The folders the reader added, as kept.
QStringList LeerCarpetasBiblioteca();
void GuardarCarpetasBiblioteca(const QStringList& carpetas);

class FormBiblioteca : public QWidget {
    Q_OBJECT

  public:
    explicit FormBiblioteca(QWidget* parent = nullptr);
    ~FormBiblioteca() override;

    // The program's own texts folder (listed first, never removed), then the reader's.
    QStringList Carpetas() const;
    // Adds a folder: the open dialog asks for a descriptor, whose folder is added.
    void AnadirCarpeta();
    void AnadirCarpeta(const QString& carpeta);
    // Removes the selected folder (a beep for the program's own folder).
    void QuitarCarpeta();
    // Looks at the folders again, on a worker thread.
    void Actualizar();
    // Runs the query typed in Text1 across the ready texts, on a worker thread.
    void Buscar();
    // Opens the selected text of the list in the viewer.
    void AbrirSeleccionado();
    // Opens the text of a hit at its paragraph, with the hit list of that text.
    void AbrirAcierto(int fila);

    // True while a look or a search runs.
    bool Ocupada() const { return ocupada_; }
    const std::vector<biblioteca::Texto>& Textos() const { return biblioteca_.Textos(); }
    ModeloAciertosBiblioteca& Modelo() { return modelo_; }

    QListWidget* List1 = nullptr;           // folders
    QPushButton* Command1 = nullptr;        // "Añadir carpeta ..."
    QPushButton* Command2 = nullptr;        // "Quitar carpeta"
    QTreeWidget* ListTextos = nullptr;      // title, size, state, file
    QPushButton* Command3 = nullptr;        // "Abrir"
    QLineEdit* Text1 = nullptr;             // the query
    QPushButton* Command4 = nullptr;        // "Buscar"
    QTreeWidget* ListResultados = nullptr;  // text, count
    QTreeView* ListAciertos = nullptr;      // text, citation, context
    QLabel* Label1 = nullptr;               // what the window is doing, what the search found

  signals:
    // A look at the folders or a search has ended.
    void Terminado();

  private:
    // The builders of the window, in the order its controls are made (the focus order).
    void CrearCarpetas(QVBoxLayout* general);
    void CrearTextos(QVBoxLayout* general);
    void CrearBusqueda(QVBoxLayout* general);
    void CrearResultados(QVBoxLayout* general);
    void CrearLineaEstado(QVBoxLayout* general);
    void Colocar();
    void ConectarOrdenes();
    void ConectarTareas();
    void Cargar();

    void Siguiente();
    void MostrarTextos();
    void MostrarResultado(const biblioteca::ResultadoBiblioteca& r);
    void Vigilar();

    biblioteca::Biblioteca biblioteca_;
    ModeloAciertosBiblioteca modelo_;
    QFileSystemWatcher* vigilante_ = nullptr;
    QTimer espera_;  // gathers a burst of changes into one look
    bool ocupada_ = false;
    bool actualizarPendiente_ = false;
    bool comprobarPendiente_ = false;  // the word indexes to read through, after a look
    bool buscarPendiente_ = false;
    Consulta consulta_;
    QFutureWatcher<biblioteca::Biblioteca> mirando_;
    QFutureWatcher<std::pair<biblioteca::Biblioteca, biblioteca::ResultadoBiblioteca>> buscando_;
};

// Plugs "Archivo > Biblioteca ..." (mnuBibliotecaElemento) into the main window: one
// library window, made when first asked for.
class MDIForm1;
void InstalarBiblioteca(MDIForm1& principal);

}  // namespace morva
