/*
 * Drives the topic browser. Cargar opens the topic file and fills List1 with its topics. A change
 * of selection in List1 runs ClickTema, which fills List2 with that topic's subtopics, each entry
 * carrying its reference number, and shows a citation count in Label4. Buscar, Enter in List1 and
 * the double clicks gather the citations of one subtopic, or of every listed subtopic, and pass
 * them to MostrarPrimeraCita. MostrarPrimeraCita fills the shared MVModulo::RefsTema, closes the
 * dialog as accepted and shows the first cited paragraph. Each search and click path first checks
 * that the file is open.
 */
#include "viewer/busqueda/formtemas.hpp"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "formats/reglas.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "viewer/ventana/mvmodulo.hpp"

namespace morva {

namespace M = MVModulo;
using busqueda::Pitido;

FormTemas::FormTemas(QWidget* parent)
    : DialogoBusqueda(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FormTemas"));
    setWindowTitle(QStringLiteral("Busqueda por Temas"));
    setModal(true);

    Divisor = new QSplitter(Qt::Horizontal, this);
    Divisor->setObjectName(QStringLiteral("Divisor"));
    Divisor->setChildrenCollapsible(false);
    busqueda::AgregarColumna(Divisor, "Label1", QStringLiteral("Tema"), "List1", 600, false, this,
                             Label1, List1);
    busqueda::AgregarColumna(Divisor, "Label2", QStringLiteral("Subtema"), "List2", 600, false,
                             this, Label2, List2);

    Label3 = new QLabel(QStringLiteral("Número de citas :"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Command2 = new QPushButton(QStringLiteral("Buscar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("Cancelar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Neither button becomes the default, so Enter is not taken by a button and reaches TeclaIntro
    // instead.
    for (QPushButton* b : {Command2, Command1}) b->setAutoDefault(false);
    VerTeclasDe({Command2, Command1});

    auto* pie = new QHBoxLayout;
    pie->addWidget(Label3);
    pie->addWidget(Label4, 1);
    pie->addWidget(Command2);
    pie->addWidget(Command1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Divisor, 1);
    todo->addLayout(pie);

    setMinimumSize(busqueda::Twips(4500, 3000));
    resize(busqueda::Twips(6645, 4260));

    // The lists react to selection changes, not to clicks, so moving through a list with the arrow
    // keys also refreshes the subtopics and the count.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { ClickTema(); });
    connect(List2, &QListWidget::itemSelectionChanged, this, [this] { ClickSubtema(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { BuscarTemaEntero(); });
    connect(List2, &QListWidget::itemDoubleClicked, this, [this] { BuscarSubtema(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Buscar(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Cancelar(); });
}

// The topic file is the open text's path with the .mdb suffix, converted to a local file name for
// the reader. On failure the message shows that path and the reader's error, and List1 keeps
// whatever it held.
bool FormTemas::Cargar() {
    const QString ruta = M::RutaArchivo(QStringLiteral(".mdb"));
    if (!fichero_.Abrir(QFile::encodeName(ruta).toStdString())) {
        plataforma::MsgBox(QStringLiteral("No se puede leer el fichero de temas ") + ruta +
                               M::FinLinea + QString::fromStdString(fichero_.ErrorString()),
                           plataforma::Icono::Error);
        return false;
    }
    List1->clear();
    // Topic names are stored as cp1252 bytes and converted for display; ClickTema converts them
    // back to look up the subtopics.
    for (const std::string& tema : fichero_.Temas()) List1->addItem(DesdeCp1252(tema));
    busqueda::Centrar(this);
    return true;
}

bool FormTemas::Activar() {
    if (!fichero_.Abierto()) {
        Pitido();
        return false;
    }
    // PrimeraVezTemas is shared state: the first activation after it is raised drops the subtopics
    // left from before. Lowering it keeps the reader's place on later activations.
    if (M::PrimeraVezTemas) {
        M::PrimeraVezTemas = false;
        List2->clear();
        List1->update();
    }
    List1->setFocus();
    // Redoing the click refreshes List2 and the count for a topic that is still selected.
    if (busqueda::Seleccionado(List1)) ClickTema();
    return true;
}

void FormTemas::Mostrar() {
    if (Activar()) exec();
}

void FormTemas::ClickTema() {
    List2->clear();
    Label4->clear();
    // List2, the label and totalCitas_ are reset first, so with no selection or no open file they
    // stay empty and zero.
    totalCitas_ = 0;
    const QListWidgetItem* tema = busqueda::Seleccionado(List1);
    if (!tema || !fichero_.Abierto()) return;
    const std::vector<SubtemaListado> subtemas =
        fichero_.Subtemas(plataforma::ACp1252(tema->text()));
    for (const SubtemaListado& s : subtemas)
        busqueda::AgregarConNumero(List2, DesdeCp1252(s.texto), s.idReferencia);
    totalCitas_ = fichero_.ContarCitas(subtemas);
    // With a single subtopic, ClickSubtema shows that subtopic's capped count in place of the
    // topic total.
    if (List2->count() == 1)
        ClickSubtema();
    else
        Label4->setText(QString::number(totalCitas_));
    List1->setFocus();
}

QListWidgetItem* FormTemas::SubtemaElegido() const {
    if (QListWidgetItem* s = busqueda::Seleccionado(List2)) return s;
    // A lone subtopic counts as chosen without being selected, so a topic with one subtopic can be
    // searched straight from List1.
    return List2->count() == 1 ? List2->item(0) : nullptr;
}

void FormTemas::ClickSubtema() {
    const QListWidgetItem* subtema = SubtemaElegido();
    if (!subtema || !fichero_.Abierto()) return;
    // Only the count: the hit list of the last search stays as it is until a new search
    // replaces it (the next-hit arrow walks it while the window is closed).
    const int n =
        std::min(fichero_.ContarCitas(busqueda::NumeroDe(subtema)), reglas::kMaximoContador);
    Label4->setText(QString::number(n));
    List1->setFocus();
}

void FormTemas::MostrarPrimeraCita(const std::vector<CitaTema>& citas) {
    // RefsTema is indexed from 1, and slot 0 is an empty placeholder. For example, three citations
    // give four entries, with NumRefsTema 3 and RefTemaActual 1 pointing at the first citation.
    // The dialog closes before the mode and the paragraph change.
    M::RefsTema.assign(1, {});
    for (const CitaTema& c : citas) M::RefsTema.push_back({c.Comienzo, c.Final});
    M::NumRefsTema = int16_t(citas.size());
    done(QDialog::Accepted);
    M::ModoBusqueda = Busqueda::Temas;
    M::RefTemaActual = 1;
    // The hit list first, so that the paragraph window fills the room the list leaves.
    if (M::Marco) M::Marco->AciertosCambiados(true);
    if (M::NumRefsTema < 1 || M::RefsTema[1].Comienzo < 1) return;
    M::ParrafoActual = M::RefsTema[1].Comienzo;
    M::MostrarParrafo(M::ParrafoActual);
    if (M::Marco)
        M::Marco->PonerPanel(QStringLiteral("TituloBusqueda"),
                             M::TextoPanelBusqueda(M::RefTemaActual, M::NumRefsTema));
}

void FormTemas::BuscarSubtema() {
    const QListWidgetItem* subtema = SubtemaElegido();
    if (!subtema || !fichero_.Abierto()) {
        Pitido();
        return;
    }
    // The number carried by the subtopic's entry names its citation group.
    const int64_t grupo = busqueda::NumeroDe(subtema);
    // Nothing to show: the window stays, and the previous citation list with it.
    if (fichero_.ContarCitas(grupo) == 0) {
        Pitido();
        return;
    }
    // The single group is passed as a list of one.
    MostrarPrimeraCita(fichero_.Citas({&grupo, 1}));
}

void FormTemas::BuscarTemaEntero() {
    if (!fichero_.Abierto() || !busqueda::Seleccionado(List1)) return;
    // A lone subtopic goes through BuscarSubtema, which beeps when it has no citations. Otherwise
    // totalCitas_ from the last ClickTema decides, and the groups are gathered in List2's order.
    if (List2->count() == 1) {
        BuscarSubtema();
        return;
    }
    // A topic without citations: nothing to show, the window stays.
    if (totalCitas_ == 0) {
        Pitido();
        return;
    }
    std::vector<int64_t> grupos;
    for (int i = 0; i < List2->count(); ++i) grupos.push_back(busqueda::NumeroDe(List2->item(i)));
    MostrarPrimeraCita(fichero_.Citas(grupos));
}

void FormTemas::Buscar() {
    // A search needs a topic and a subtopic, selected or the only one. With several subtopics and
    // none selected it beeps; a whole-topic search is reached only by double-clicking the topic.
    if (!busqueda::Seleccionado(List1) || !SubtemaElegido()) {
        Pitido();
        return;
    }
    BuscarSubtema();
}

// Closing as rejected leaves RefsTema and the stepping state as they were.
void FormTemas::Cancelar() { done(QDialog::Rejected); }

// Enter in the topic list searches; on a button it presses the button.
bool FormTemas::TeclaIntro(QObject* control) {
    if (control == List1) {
        Buscar();
        return true;
    }
    return DialogoBusqueda::TeclaIntro(control);
}

}  // namespace morva
