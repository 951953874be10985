// FormTemas: the topic browser. It lists the topics of the text's topic file
// (RutaTexto + ".mdb": tables "Temas", "Subtemas", "Referencias", see formats/esquemas.hpp)
// in alphabetical order; choosing a topic lists its subtopics with the number of their
// citations; a search collects the citations of one subtopic or of the whole topic into
// MVModulo::RefsTema, shows the first and leaves the rest for stepping.
//
// The window is loaded (and the topic file opened, read-only) once per open text that
// has a topic file; it keeps the file open until it is discarded with the text. The
// file is read by the topic core (lugares/temas.hpp).
#pragma once

#include "lugares/temas.hpp"
#include "viewer/busqueda/comun.hpp"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSplitter;

namespace morva {

class FormTemas : public busqueda::DialogoBusqueda {
    Q_OBJECT

  public:
    explicit FormTemas(QWidget* parent = nullptr);

    // Load: opens the three cursors on the topic file and fills the topic list. False,
    // with a message, when the file cannot be read.
    bool Cargar();
    // Activation: resets the lists for a text new to the window, redoes the click on the
    // selected topic. False (with a beep) when the topic file is not loaded.
    bool Activar();
    void Mostrar();

    void ClickTema();
    void ClickSubtema();
    void BuscarSubtema();      // double click on a subtopic
    void BuscarTemaEntero();   // double click on a topic
    void Buscar();             // Command2 "Buscar", Enter
    void Cancelar() override;  // Command1, Escape

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;  // each entry carries its IdReferencia
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QSplitter* Divisor = nullptr;

  protected:
    bool TeclaIntro(QObject* control) override;

  private:
    // The subtopic a click or a search takes: the selected entry, or the only one.
    QListWidgetItem* SubtemaElegido() const;
    // RefsTema becomes the citations; the first is shown.
    void MostrarPrimeraCita(const std::vector<CitaTema>& citas);

    FicheroTemas fichero_;
    int totalCitas_ = 0;  // citations of the topic clicked last
};

}  // namespace morva
