/*
 * Implements the bookmark commands for the open text. ParrafoLeido picks the paragraph being read.
 * AnadirMarcador turns that paragraph into a Marcador through the text's reference finder, merges
 * it into the list read from disk (the same place replaces its entry, a new place is appended up
 * to a cap) and writes the whole list back. IrAMarcador resolves a bookmark back to a paragraph
 * and shows the window from there. FormMarcadores keeps a copy of the stored list in marcadores_,
 * whose indexes match the list rows, and reads it again after each deletion. InstalarMarcadores
 * binds both menu entries to these functions.
 */
#include "viewer/busqueda/formmarcadores.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "lugares/buscador_referencias.hpp"
#include "lugares/capitulos.hpp"
#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "viewer/busqueda/comun.hpp"
#include "viewer/busqueda/irareferencia.hpp"
#include "viewer/ventana/mdiform1.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva {

namespace MV = MVModulo;

namespace {

// The paragraph being read: the caret's when it is in sight, else the one at the top of
// the view.
int32_t ParrafoLeido() {
    // 0 stands for "no paragraph": no frame, no paragraph table, or no window shown.
    if (!MV::Marco || !MV::TablaParrafos || MV::PrimerParrafo < 1) return 0;
    RichTextBox& v = MV::Marco->Vista();
    // Only a locked view is taken as showing paragraphs of the text; an unlocked one gives 0.
    if (!v.Locked()) return 0;
    // The caret counts only while its rectangle meets the visible viewport; otherwise the
    // paragraph at the top of the screen is used.
    if (v.viewport()->rect().intersects(v.cursorRect())) {
        Tabla& p = *MV::TablaParrafos;
        p.SeleccionarIndice("IdParrafo");
        if (p.Buscar(Tabla::Comparacion::Igual, int64_t(MV::PrimerParrafo))) {
            const int64_t inicio = p.Entero("Posicion");
            // The caret's byte in the file is the first paragraph's start plus the caret offset: a
            // start of 8000 and a caret at 250 looks up byte 8250.
            const int32_t n = ParrafoEnPosicion(p, inicio + v.SelStart(), MV::NumParrafos);
            if (n >= 1) return n;
        }
    }
    return MV::ParrafoEnPantalla();
}

QString TextoEntrada(const Marcador& m) {
    // The reference alone, or the reference, an em dash and the note when there is a note.
    return m.nota.isEmpty() ? m.referencia : m.referencia + QStringLiteral(" \u2014 ") + m.nota;
}

}  // namespace

bool AnadirMarcador() {
    BuscadorReferencias* buscador = BuscadorDelTexto();
    const int32_t n = ParrafoLeido();
    Marcador m;
    // Only a beep when there is no reference finder, no paragraph being read, or the paragraph
    // yields no bookmark.
    if (!buscador || n < 1 || !MarcadorDeParrafo(*buscador, n, m)) {
        plataforma::dialogos().Pitido();
        return false;
    }
    // The list is read from disk on each addition, not taken from any open window.
    std::vector<Marcador> lista = LeerMarcadores(MV::RutaTexto);
    // A bookmark at the same place is updated rather than duplicated, and its old note is offered
    // as the default answer.
    auto mismo = std::find_if(lista.begin(), lista.end(),
                              [&m](const Marcador& k) { return k.MismoLugar(m); });
    const auto nota = plataforma::dialogos().PedirTexto(
        QStringLiteral("Marcador en %1.\r\nNota (puede quedar en blanco):").arg(m.referencia),
        QStringLiteral("Añadir marcador"), mismo != lista.end() ? mismo->nota : QString());
    // A cancelled question returns no value, and nothing is added or saved.
    if (!nota) return false;
    // simplified() trims and collapses spaces, so a blank note becomes empty and the entry shows
    // no dash.
    m.nota = nota->simplified();
    if (mismo != lista.end()) {
        *mismo = m;
    } else {
        // The cap only stops new places; replacing an existing entry is never refused by it.
        if (int(lista.size()) >= kMaximoMarcadores) {
            plataforma::MsgBox(
                QStringLiteral("Este texto ya tiene %1 marcadores: borre alguno antes de añadir "
                               "otro.")
                    .arg(kMaximoMarcadores),
                plataforma::Icono::Exclamacion);
            return false;
        }
        lista.push_back(m);
    }
    // The whole list is written back; on failure the message names the bookmark file and nothing
    // is announced.
    if (!GuardarMarcadores(MV::RutaTexto, lista)) {
        plataforma::MsgBox(QStringLiteral("No se puede guardar el marcador en") + MV::FinLinea +
                               RutaArchivoMarcadores(),
                           plataforma::Icono::Error);
        return false;
    }
    if (MV::Marco)
        MV::Marco->MostrarAviso(QStringLiteral("Marcador añadido: %1").arg(m.referencia));
    return true;
}

bool IrAMarcador(const Marcador& marcador) {
    BuscadorReferencias* buscador = BuscadorDelTexto();
    if (!buscador) {
        plataforma::dialogos().Pitido();
        return false;
    }
    int32_t n = 0;
    // A bookmark that cannot be resolved, or that resolves past the last paragraph, shows the
    // reference and the finder's error text.
    if (!ParrafoDeMarcador(*buscador, marcador, n) || n > MV::NumParrafos) {
        plataforma::MsgBox(QStringLiteral("El marcador «%1» ya no se encuentra en este texto.")
                                   .arg(marcador.referencia) +
                               MV::FinLinea + QString::fromStdString(buscador->ErrorString()),
                           plataforma::Icono::Exclamacion);
        return false;
    }
    // The mode and the current paragraph are set before MostrarParrafo draws the window from n, as
    // the chapter browser does.
    MV::ModoBusqueda = Busqueda::Capitulos;
    MV::ParrafoActual = n;
    if (!MV::MostrarParrafo(n)) return false;
    if (MV::Marco) {
        MV::Marco->PonerPanel(QStringLiteral("TituloBusqueda"), marcador.referencia);
        MV::Marco->Vista().setFocus();
        // The hit list beside the text is told that it no longer belongs to the walk in course.
        MV::Marco->AciertosCambiados(false);
    }
    return true;
}

FormMarcadores::FormMarcadores(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormMarcadores"));
    setWindowTitle(QStringLiteral("Marcadores"));
    // The caption names the open text by its title.
    auto* etiqueta = new QLabel(QStringLiteral("Marcadores de «%1»:").arg(MV::TituloTexto), this);
    ListaMarcadores = new QListWidget(this);
    ListaMarcadores->setObjectName(QStringLiteral("ListaMarcadores"));
    CommandIr = new QPushButton(QStringLiteral("&Ir"), this);
    CommandIr->setObjectName(QStringLiteral("CommandIr"));
    // As the default button, "Ir" takes Enter.
    CommandIr->setDefault(true);
    CommandBorrar = new QPushButton(QStringLiteral("&Borrar"), this);
    CommandBorrar->setObjectName(QStringLiteral("CommandBorrar"));
    CommandCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    CommandCerrar->setObjectName(QStringLiteral("CommandCerrar"));

    auto* botones = new QVBoxLayout;
    for (QPushButton* b : {CommandIr, CommandBorrar, CommandCerrar}) botones->addWidget(b);
    botones->addStretch();
    auto* fila = new QHBoxLayout;
    fila->addWidget(ListaMarcadores, 1);
    fila->addLayout(botones);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(etiqueta);
    todo->addLayout(fila);
    resize(busqueda::Twips(7200, 4000).expandedTo(sizeHint()));

    connect(CommandIr, &QPushButton::clicked, this, &FormMarcadores::Ir);
    connect(CommandBorrar, &QPushButton::clicked, this, &FormMarcadores::Borrar);
    connect(CommandCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListaMarcadores, &QListWidget::itemActivated, this, [this] { Ir(); });
    // Both buttons follow whether a row is current.
    connect(ListaMarcadores, &QListWidget::currentRowChanged, this, [this](int f) {
        CommandIr->setEnabled(f >= 0);
        CommandBorrar->setEnabled(f >= 0);
    });
    // The list starts with its first bookmark current.
    Llenar(0);
}

void FormMarcadores::Llenar(int fila) {
    marcadores_ = LeerMarcadores(MV::RutaTexto);
    ListaMarcadores->clear();
    for (const Marcador& m : marcadores_) ListaMarcadores->addItem(TextoEntrada(m));
    const int n = ListaMarcadores->count();
    // The row is clamped into the list, so deleting the last entry moves the selection up: with
    // five bookmarks, deleting row 4 calls Llenar(4) with n of 4 and selects row 3. An empty list
    // selects nothing.
    ListaMarcadores->setCurrentRow(n == 0 ? -1 : std::clamp(fila, 0, n - 1));
    CommandIr->setEnabled(n > 0);
    CommandBorrar->setEnabled(n > 0);
}

void FormMarcadores::Ir() {
    const int fila = ListaMarcadores->currentRow();
    // marcadores_ and the rows stay in step, but a missing or out-of-range row still only beeps.
    if (fila < 0 || fila >= int(marcadores_.size())) {
        plataforma::dialogos().Pitido();
        return;
    }
    // The window closes only on a successful jump, so a failed one leaves the list open.
    if (IrAMarcador(marcadores_[size_t(fila)])) accept();
}

void FormMarcadores::Borrar() {
    const int fila = ListaMarcadores->currentRow();
    if (fila < 0 || fila >= int(marcadores_.size())) {
        plataforma::dialogos().Pitido();
        return;
    }
    // Deletes from a copy: marcadores_ changes only through Llenar after the save succeeds, so a
    // failed save leaves the list as it was.
    std::vector<Marcador> lista = marcadores_;
    lista.erase(lista.begin() + fila);
    if (!GuardarMarcadores(MV::RutaTexto, lista)) {
        plataforma::MsgBox(QStringLiteral("No se pueden guardar los marcadores en") + MV::FinLinea +
                               RutaArchivoMarcadores(),
                           plataforma::Icono::Error);
        return;
    }
    Llenar(fila);
}

void InstalarMarcadores(MDIForm1& principal) {
    MDIForm1* p = &principal;
    p->EstablecerAccion("mnuAnadirMarcadorElemento", [] { AnadirMarcador(); });
    p->EstablecerAccion("mnuListaMarcadoresElemento", [p] {
        // With no text open the menu does nothing; otherwise the window is modal and lives on the
        // stack until exec returns.
        if (!MV::TextoAbierto()) return;
        FormMarcadores f(p);
        f.exec();
    });
}

}  // namespace morva
