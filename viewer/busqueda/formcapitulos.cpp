#include "viewer/busqueda/formcapitulos.hpp"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "lugares/capitulos.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva {

namespace M = MVModulo;
using busqueda::Pitido;

namespace {

// The chapter core over the cursors of the open text; nothing when no text is open.
std::optional<IndiceCapitulos> Indice() {
    if (!M::TablaLibros || !M::TablaCapitulos || !M::TablaParrafos) return std::nullopt;
    return IndiceCapitulos(*M::TablaLibros, *M::TablaCapitulos, *M::TablaParrafos);
}

void Llenar(QListWidget* lista, const std::vector<EntradaIndice>& entradas) {
    for (const EntradaIndice& e : entradas)
        busqueda::AgregarConNumero(lista, DesdeCp1252(e.titulo), e.numero);
}

}  // namespace

FormCapitulos::FormCapitulos(QWidget* parent)
    : DialogoBusqueda(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FormCapitulos"));
    setWindowTitle(QStringLiteral("Indicar el Libro, capítulo y párrafo que se desea leer"));
    setModal(true);

    Divisor = new QSplitter(Qt::Horizontal, this);
    Divisor->setObjectName(QStringLiteral("Divisor"));
    Divisor->setChildrenCollapsible(false);
    busqueda::AgregarColumna(Divisor, "Label1", QStringLiteral("Libro"), "List1", 300, true, this,
                             Label1, List1);
    busqueda::AgregarColumna(Divisor, "Label2", QStringLiteral("Capítulo"), "List2", 300, true,
                             this, Label2, List2);
    busqueda::AgregarColumna(Divisor, "Label3", QStringLiteral("Párrafo"), "List3", 300, true, this,
                             Label3, List3);

    Label4 = new QLabel(
        QStringLiteral("NOTA: haciendo un click con el ratón sobre la lista de libros o "
                       "capítulos, se abre la lista siguiente. Haciendo dos, se va al sitio "
                       "solicitado."),
        this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    Command1 = new QPushButton(QStringLiteral("Cancelar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    VerTeclasDe({Command1});

    auto* pie = new QHBoxLayout;
    pie->addWidget(Label4, 1);
    pie->addWidget(Command1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Divisor, 1);
    todo->addLayout(pie);

    setMinimumSize(busqueda::Twips(5300, 3000));
    resize(busqueda::Twips(10260, 4860));
    busqueda::Centrar(this);

    // A click (or the arrow keys) on a book or chapter opens the next list; the paragraph
    // list jumps on a click only, so that moving through it with the keys does not.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { ClickLibro(); });
    connect(List2, &QListWidget::itemSelectionChanged, this, [this] { ClickCapitulo(); });
    connect(List1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { DobleClickLibro(i); });
    connect(List2, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { DobleClickCapitulo(i); });
    connect(List3, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { ClickParrafo(i); });
    connect(Command1, &QPushButton::clicked, this, [this] { Cancelar(); });
}

bool FormCapitulos::Activar() {
    auto indice = Indice();
    if (!indice) {
        Pitido();
        return false;
    }
    indice->PrepararIndices();
    if (M::PrimeraVezCapitulos) {
        M::PrimeraVezCapitulos = false;
        List3->clear();
        List2->clear();
        List1->clear();
        Llenar(List1, indice->Libros());
    }
    List1->setFocus();
    return true;
}

void FormCapitulos::Mostrar() {
    if (Activar()) exec();
}

void FormCapitulos::ClickLibro() {
    List2->clear();
    List3->clear();
    const QListWidgetItem* libro = busqueda::Seleccionado(List1);
    auto indice = Indice();
    if (!libro || !indice) return;
    M::LibroElegido = int16_t(busqueda::NumeroDe(libro));
    Llenar(List2, indice->CapitulosDe(busqueda::NumeroDe(libro)));
    // A book of one chapter: that chapter is chosen at once (its selection lists it).
    if (List2->count() == 1) List2->item(0)->setSelected(true);
}

void FormCapitulos::ClickCapitulo() {
    List3->clear();
    const QListWidgetItem* capitulo = busqueda::Seleccionado(List2);
    auto indice = Indice();
    if (!capitulo || !indice) return;
    Llenar(List3, indice->ParrafosDe(busqueda::NumeroDe(capitulo)));
}

void FormCapitulos::IrA(std::optional<int32_t> parrafo) {
    if (!parrafo) {
        Pitido();
        return;
    }
    M::ParrafoActual = *parrafo;
    done(QDialog::Accepted);
    M::ModoBusqueda = Busqueda::Capitulos;
    M::MostrarParrafo(M::ParrafoActual);
    // The hit list beside the text is no longer the walk in course.
    if (M::Marco) M::Marco->AciertosCambiados(false);
}

void FormCapitulos::DobleClickLibro(QListWidgetItem* item) {
    auto indice = Indice();
    if (!item || !indice) {
        Pitido();
        return;
    }
    M::LibroElegido = int16_t(busqueda::NumeroDe(item));
    IrA(indice->ComienzoDeLibro(busqueda::NumeroDe(item)));
}

void FormCapitulos::DobleClickCapitulo(QListWidgetItem* item) {
    auto indice = Indice();
    if (!item || !indice) {
        Pitido();
        return;
    }
    IrA(indice->ComienzoDeCapitulo(busqueda::NumeroDe(item)));
}

void FormCapitulos::ClickParrafo(QListWidgetItem* item) {
    if (item) IrA(int32_t(busqueda::NumeroDe(item)));
}

void FormCapitulos::Intro() {
    if (List3->count() > 0)
        DobleClickCapitulo(busqueda::Seleccionado(List2));
    else
        DobleClickLibro(busqueda::Seleccionado(List1));
}

void FormCapitulos::Cancelar() {
    done(QDialog::Rejected);
    if (M::Marco) M::Marco->Vista().setFocus();
}

// Enter anywhere in the window jumps (on "Cancelar" too). On the paragraph list with an
// entry highlighted it goes to that paragraph, as a click does: a reader who has moved to
// a verse with the keys wants that verse, not the start of its chapter.
bool FormCapitulos::TeclaIntro(QObject* control) {
    if (control == List3) {
        if (QListWidgetItem* parrafo = busqueda::Seleccionado(List3)) {
            ClickParrafo(parrafo);
            return true;
        }
    }
    Intro();
    return true;
}

}  // namespace morva
