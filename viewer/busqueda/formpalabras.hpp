// FormPalabras: the word-search window. The reader types the beginning of a word, the
// window lists the dictionary words that begin so (with the number of paragraphs of
// each), the reader chooses up to ten words joined by the operators "Y" and "O", and
// "BUSCAR" shows the first paragraph of the combination and leaves the whole list in
// the shared hit list (MVModulo::Aciertos) for stepping from hit to hit.
//
// A word typed without its accents searches the words that match it so, unless the text
// holds it as typed; a term between double quotes is a phrase (busqueda/frases.hpp),
// chosen and combined like a word.
//
// The window works on the two word-index files of the open text, held open in
// MVModulo::Diccionario while the window is in use; the lookup, the listing and the
// merges are those of the search core (busqueda/palabras.hpp).
#pragma once

#include <array>
#include <vector>

#include "busqueda/contexto.hpp"
#include "busqueda/palabras.hpp"
#include "viewer/busqueda/comun.hpp"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace morva {

class FormPalabras : public busqueda::DialogoBusqueda {
    Q_OBJECT

  public:
    explicit FormPalabras(QWidget* parent = nullptr);

    // Activation: empties the window, opens the word index of the open text. False, with
    // a message, when the index cannot be opened (the window is then not to be shown).
    bool Activar();
    // Activation, then the window shown modally until "BUSCAR" or "Cancelar".
    void Mostrar();

    // The operations of the controls, also reachable by the keys.
    void ElegirPalabra();                         // Enter or double click in Text1
    void ElegirDeLaLista(QListWidgetItem* item);  // double click in ListPalabras
    void ElegirOperador(Operador operador);       // Command1 "Y", Command2 "O"
    void Buscar();                                // Command3 "BUSCAR"
    void BorrarSeleccion();                       // Command5
    void Cancelar() override;                     // Command4, Escape

    // "", "Y" or "O".
    QString OperadorPendiente() const;

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QListWidget* ListPalabras = nullptr;
    QListWidget* List2 = nullptr;
    QLabel* Label4 = nullptr;
    std::array<QLabel*, kMaxPalabrasBusqueda> LabPal{};
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command4 = nullptr;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool TeclaIntro(QObject* control) override;
    bool OtraTecla(QObject* control, int tecla) override;

  private:
    // The builders of the window, in the order its controls are made (the focus order).
    void CrearEntrada();
    void CrearListas();
    void CrearElegidas();
    void CrearCuenta();
    void CrearBotones();
    void Disponer();
    void ConectarOrdenes();

    void Listar();
    void VaciarListas();
    void Vaciar();
    // A paragraph of the source text, for the check of a phrase (the chapter store and
    // the text opened at the first phrase, closed with the window's files).
    bool LeerParrafo(int32_t n, std::string& bytes, std::string& error);

    DiccionarioPalabras diccionario_;
    ContextoAciertos fuente_;
    // The records listed for the text now typed, in the order of ListPalabras: a choice
    // takes the first of them.
    std::vector<PalabraListada> listadas_;
    Operador operadorPendiente_ = Operador::Ninguno;
};

}  // namespace morva
