/*
 * Runs a modal window that picks a book, a chapter and a paragraph from three columns, then shows
 * the viewer at that paragraph. Selecting a book fills the chapter list, and selecting a chapter
 * fills the paragraph list. A double click or Enter goes to the start of the book or chapter, and
 * a single click on a paragraph goes to that paragraph. The tables and the chosen numbers live in
 * shared MVModulo globals, so each handler selects the table index it needs before searching.
 */
#include "viewer/search/formcapitulos.hpp"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "platform/aplicacion.hpp"
#include "viewer/core/mvmodulo.hpp"
#include "viewer/core/richtextbox.hpp"
#include "viewer/search/comun.hpp"

namespace morva {

namespace M = MVModulo;
using busqueda::Pitido;
using Cmp = Tabla::Comparacion;

namespace {

// Titles are stored in CP1252.
QString TituloDe(const Tabla& t) { return plataforma::DesdeCp1252(t.Texto("Titulo")); }

}  // namespace

FormCapitulos::FormCapitulos(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FormCapitulos"));
    setWindowTitle(QStringLiteral("Indicar el Libro, capítulo y párrafo que se desea leer"));
    setModal(true);

    Divisor = new QSplitter(Qt::Horizontal, this);
    Divisor->setObjectName(QStringLiteral("Divisor"));
    Divisor->setChildrenCollapsible(false);
    // The window is each list's event filter, so Enter and Escape in any column reach eventFilter.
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
    // Filtering the button's keys too lets Escape cancel while the button has focus.
    Command1->installEventFilter(this);

    auto* pie = new QHBoxLayout;
    pie->addWidget(Label4, 1);
    pie->addWidget(Command1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Divisor, 1);
    todo->addLayout(pie);

    // Sizes are given in twips and converted to pixels.
    setMinimumSize(busqueda::Twips(5300, 3000));
    resize(busqueda::Twips(10260, 4860));
    busqueda::Centrar(this);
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

// Returns false with a beep if any of the three tables is missing. The book list is filled only
// while PrimeraVezCapitulos is 1 or less. Later openings keep the lists and selections from the
// previous time.
bool FormCapitulos::Activar() {
    if (!M::TablaLibros || !M::TablaCapitulos || !M::TablaParrafos) {
        Pitido();
        return false;
    }
    // The indexes the list walks rely on are set again, because other code may have changed them
    // between openings.
    M::TablaLibros->SeleccionarIndice("IdLibro");
    M::TablaCapitulos->SeleccionarIndice("IdLibro");
    M::TablaParrafos->SeleccionarIndice("IdCapitulo");
    if (M::PrimeraVezCapitulos <= 1) {
        M::PrimeraVezCapitulos = 2;
        List3->clear();
        List2->clear();
        List1->clear();
        Tabla& l = *M::TablaLibros;
        for (l.MoverPrimero(); l.EnFila(); l.MoverSiguiente())
            busqueda::AgregarConNumero(List1, TituloDe(l), l.Entero("IdLibro"));
    }
    List1->setFocus();
    return true;
}

void FormCapitulos::Mostrar() {
    if (Activar()) exec();
}

// The two lists below are cleared first, so a deselected book leaves them empty. The id is kept as
// a 16-bit value in the shared global.
void FormCapitulos::ClickLibro() {
    List2->clear();
    List3->clear();
    const QListWidgetItem* libro = busqueda::Seleccionado(List1);
    if (!libro || !M::TablaCapitulos) return;
    M::LibroElegido = int16_t(busqueda::NumeroDe(libro));
    Tabla& c = *M::TablaCapitulos;
    c.SeleccionarIndice("IdLibro");
    if (!c.Buscar(Cmp::Igual, int64_t(M::LibroElegido))) return;
    for (; c.EnFila() && c.Entero("IdLibro") == M::LibroElegido; c.MoverSiguiente())
        busqueda::AgregarConNumero(List2, TituloDe(c), c.Entero("IdCapitulo"));
    // A book of one chapter: that chapter is chosen at once (its selection lists it).
    if (List2->count() == 1) List2->item(0)->setSelected(true);
}

// Runs on each selection change in the chapter list, including the automatic one made for a
// one-chapter book.
void FormCapitulos::ClickCapitulo() {
    List3->clear();
    const QListWidgetItem* capitulo = busqueda::Seleccionado(List2);
    if (!capitulo || !M::TablaParrafos) return;
    M::CapituloElegido = int16_t(busqueda::NumeroDe(capitulo));
    Tabla& p = *M::TablaParrafos;
    p.SeleccionarIndice("IdCapitulo");
    // The first row of a chapter is its own heading, which is not listed.
    if (!p.Buscar(Cmp::Igual, int64_t(M::CapituloElegido))) return;
    for (p.MoverSiguiente(); p.EnFila() && p.Entero("IdCapitulo") == M::CapituloElegido;
         p.MoverSiguiente())
        busqueda::AgregarConNumero(List3, TituloDe(p), p.Entero("IdParrafo"));
}

// Closes the window, records that the chapter search led here, then shows the paragraph stored in
// ParrafoActual.
void FormCapitulos::IrA(int32_t parrafo) {
    M::ParrafoActual = parrafo;
    done(QDialog::Accepted);
    M::ModoBusqueda = QStringLiteral("Capitulos");
    M::MostrarParrafo(M::ParrafoActual);
}

// A missing item or table beeps. Otherwise the book's IdParrafo is taken as the paragraph to go
// to.
void FormCapitulos::DobleClickLibro(QListWidgetItem* item) {
    if (!item || !M::TablaLibros) {
        Pitido();
        return;
    }
    M::LibroElegido = int16_t(busqueda::NumeroDe(item));
    Tabla& l = *M::TablaLibros;
    l.SeleccionarIndice("IdLibro");
    if (!l.Buscar(Cmp::Igual, int64_t(M::LibroElegido))) {
        Pitido();
        return;
    }
    IrA(int32_t(l.Entero("IdParrafo")));
}

void FormCapitulos::DobleClickCapitulo(QListWidgetItem* item) {
    if (!item || !M::TablaCapitulos) {
        Pitido();
        return;
    }
    M::CapituloElegido = int16_t(busqueda::NumeroDe(item));
    Tabla& c = *M::TablaCapitulos;
    // The chapter is looked up under IdCapitulo, and the paragraph is read before the index goes
    // back to IdLibro, since switching the index may move the cursor.
    c.SeleccionarIndice("IdCapitulo");
    const bool hallado = c.Buscar(Cmp::Igual, int64_t(M::CapituloElegido));
    const int64_t parrafo = hallado ? c.Entero("IdParrafo") : 0;
    c.SeleccionarIndice("IdLibro");
    if (!hallado) {
        Pitido();
        return;
    }
    IrA(int32_t(parrafo));
}

void FormCapitulos::ClickParrafo(QListWidgetItem* item) {
    if (item) IrA(int32_t(busqueda::NumeroDe(item)));
}

// When paragraphs are listed, a chapter is chosen, so Enter goes to that chapter's start;
// otherwise it goes to the selected book's start. With nothing selected, the handler gets nullptr
// and beeps.
void FormCapitulos::Intro() {
    if (List3->count() > 0)
        DobleClickCapitulo(busqueda::Seleccionado(List2));
    else
        DobleClickLibro(busqueda::Seleccionado(List1));
}

// Focus goes back to the main view once the window closes.
void FormCapitulos::Cancelar() {
    done(QDialog::Rejected);
    if (M::Marco) M::Marco->Vista().setFocus();
}

// Routes the window's own Escape and close through Cancelar, so focus is restored then too.
void FormCapitulos::reject() { Cancelar(); }

// Escape cancels and Enter runs Intro. Both are consumed. All other events go to the default
// handling.
bool FormCapitulos::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_Escape) {
            Cancelar();
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Intro();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace morva
