/*
 * Implements the find window over a RichTextBox. The constructor lays out the query line, two
 * options and two buttons, then loads the string and options from the class's static values, so
 * each new window starts where the last one left off. BuscarSiguiente writes the controls back
 * into those statics and searches the view from one character past the caret. When the view is
 * locked and that search misses, SeguirEnElTexto searches the source text file beyond the
 * paragraph window and jumps to the paragraph that holds the hit. changeEvent closes the window
 * when it loses the activation, except while its own message box is up.
 */
#include "viewer/busqueda/formbuscar.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "lugares/buscar_texto.hpp"
#include "lugares/capitulos.hpp"
#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva {

FormBuscar::FormBuscar(RichTextBox& vista, QWidget* parent)
    : DialogoBusqueda(parent, Qt::Tool), vista_(vista) {
    setObjectName(QStringLiteral("FormBuscar"));
    setWindowTitle(QStringLiteral("Buscar"));
    setAttribute(Qt::WA_DeleteOnClose);

    Label1 = new QLabel(QStringLiteral("Buscar:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Label2 = new QLabel(QStringLiteral("Buscar Palabra completa"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Check2 = new QCheckBox(this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Label3 = new QLabel(QStringLiteral("Coincidir mayúscula / minúsculas"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Command1 = new QPushButton(QStringLiteral("Buscar Siguiente"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Cancelar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Text1, 0, 1, 1, 2);
    g->addWidget(Command1, 0, 3);
    g->addWidget(Check1, 1, 0, Qt::AlignRight);
    g->addWidget(Label2, 1, 1);
    g->addWidget(Command2, 1, 3);
    g->addWidget(Check2, 2, 0, Qt::AlignRight);
    g->addWidget(Label3, 2, 1);
    g->setColumnStretch(2, 1);
    // The fixed size is the larger of the stated twips size and the layout's own hint, so the
    // controls are not cut off.
    setFixedSize(busqueda::Twips(6375, 1665).expandedTo(sizeHint()));

    // The buttons are not auto-default, so Enter is not taken by a button on its own; TeclaIntro
    // decides what Enter does.
    for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
    // Label2 and Label3 are in this list so that eventFilter below sees their mouse presses.
    VerTeclasDe({Text1, Check1, Check2, Label2, Label3, Command1, Command2});
    connect(Command1, &QPushButton::clicked, this, [this] { BuscarSiguiente(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Cancelar(); });

    // Load: the last string, selected, and the last options.
    Check1->setChecked(opcion1 != 0);
    Check2->setChecked(opcion2 != 0);
    Text1->setText(TextoBuscado);
}

void FormBuscar::BuscarSiguiente() {
    TextoBuscado = Text1->text();
    // inicio is taken from the caret before the empty check, so it is updated even when the window
    // only closes.
    inicio = vista_.SelStart();
    if (TextoBuscado.isEmpty()) {
        Cancelar();
        return;
    }
    // The options are bit flags for Find, while opcion1 and opcion2 keep them as 0 or 1 for the
    // next window's constructor.
    int opciones = 0;
    if (Check1->isChecked()) opciones |= RichTextBox::kPalabraCompleta;
    if (Check2->isChecked()) opciones |= RichTextBox::kCoincidirMayusculas;
    opcion1 = Check1->isChecked() ? 1 : 0;
    opcion2 = Check2->isChecked() ? 1 : 0;
    // Starting one past the caret skips the hit that is selected now but still finds overlapping
    // ones: with "aa" selected at 10 in "aaaa", the next search from 11 finds the hit at 11.
    const int desde = inicio + 1;
    inicio = vista_.Find(TextoBuscado, desde, -1, opciones);
    // A miss in a locked view goes on in the source text past the view; inicio becomes that
    // position, or stays negative.
    if (inicio < 0 && vista_.Locked())
        inicio = SeguirEnElTexto(desde, Check1->isChecked(), Check2->isChecked());
    if (inicio < 0) {
        // The message takes the activation for a moment; the window stays meanwhile.
        mostrandoMensaje_ = true;
        plataforma::MsgBox(QStringLiteral("No hay más coincidencias"));
        mostrandoMensaje_ = false;
    }
}

// -1 unless a text is open with a paragraph table and a first paragraph in the window.
int32_t FormBuscar::SeguirEnElTexto(int desde, bool palabraCompleta, bool coincidirMayusculas) {
    namespace MV = MVModulo;
    if (!MV::TextoAbierto() || !MV::TablaParrafos || MV::PrimerParrafo < 1) return -1;
    Tabla& p = *MV::TablaParrafos;
    // Looks up paragraph n by IdParrafo and returns its Posicion, its start in the source file, or
    // -1 when absent; the index is selected on each call, so whatever index the table had before
    // does not matter.
    auto posicion = [&p](int32_t n) -> int64_t {
        p.SeleccionarIndice("IdParrafo");
        return p.Buscar(Tabla::Comparacion::Igual, int64_t(n)) ? p.Entero("Posicion") : -1;
    };
    const int64_t inicioVentana = posicion(MV::PrimerParrafo);
    if (inicioVentana < 0) return -1;
    plataforma::CursorOcupado ocupado;
    // The file search starts at the window's first byte plus desde, taking view characters and
    // file bytes one to one: a window starting at byte 5000 with desde 120 searches from 5120.
    const int64_t byte = BuscarEnTexto(
        MV::RutaArchivo(QStringLiteral(".txt")), inicioVentana + desde, TextoBuscado,
        {.palabraCompleta = palabraCompleta, .coincidirMayusculas = coincidirMayusculas});
    if (byte < 0) return -1;
    // The byte found is mapped to the paragraph that contains it, within NumParrafos; below 1
    // means none.
    const int32_t n = ParrafoEnPosicion(p, byte, MV::NumParrafos);
    if (n < 1) return -1;
    MV::ParrafoActual = n;
    if (!MV::MostrarParrafo(n)) return -1;
    // After the jump the view begins at paragraph n, so the hit's offset in the view is its byte
    // minus that paragraph's start: a hit at byte 9340 in a paragraph starting at 9300 selects
    // from 40. An offset past the view's length gives -1.
    const int64_t comienzo = posicion(n);
    if (comienzo < 0 || byte - comienzo > vista_.Longitud()) return -1;
    const int enVista = int(byte - comienzo);
    vista_.SetSelStart(enVista);
    vista_.SetSelLength(int(TextoBuscado.size()));
    vista_.ensureCursorVisible();
    return enVista;
}

// done() closes the window (so that it deletes itself), also from its own close event.
void FormBuscar::Cancelar() { done(QDialog::Rejected); }

// Losing the activation while visible closes the window; mostrandoMensaje_ keeps it open while its
// own message box holds the activation.
void FormBuscar::changeEvent(QEvent* evento) {
    QDialog::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() &&
        !mostrandoMensaje_)
        Cancelar();
}

// Focus and a full selection on every showing, so typing replaces the last string.
void FormBuscar::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    Text1->setFocus();
    Text1->selectAll();
}

// A click on an option's caption toggles its box.
bool FormBuscar::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonPress) {
        if (objeto == Label2) Check1->toggle();
        if (objeto == Label3) Check2->toggle();
    }
    return DialogoBusqueda::eventFilter(objeto, evento);
}

// Enter in Text1 searches, then gives the focus to the button only if the window is still open,
// since an empty string closes it. On other controls the base class decides.
bool FormBuscar::TeclaIntro(QObject* control) {
    if (control == Text1) {
        BuscarSiguiente();
        if (isVisible()) Command1->setFocus();
        return true;
    }
    return DialogoBusqueda::TeclaIntro(control);
}

}  // namespace morva
