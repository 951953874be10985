/*
 * Runs a modal topic search over a database file found beside the text. Cargar must open it before
 * Activar allows the window to show. Cargar opens the file's Temas, Subtemas and Referencias
 * tables and fills a sorted topic list. Selecting a topic lists its subtopics, each holding a
 * reference-group number, and adds up their citations. A search copies each citation's Comienzo
 * and Final into the shared RefsTema list and shows the first one. RefsTema is 1-based, with slot
 * 0 left empty; NumRefsTema and RefTemaActual give its count and current place.
 */
#include "viewer/search/formtemas.hpp"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "formats/cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "viewer/core/mvmodulo.hpp"
#include "viewer/search/comun.hpp"

namespace morva {

namespace M = MVModulo;
using busqueda::Pitido;
using Cmp = Tabla::Comparacion;

namespace {

// RefsTema holds at most this many rows (its counters are 2-byte).
constexpr int kMaxCitas = 32767;

// Reads a field stored either as a number or as text. Text is parsed with atol, so non-numeric
// text gives 0, and any other kind of value also gives 0.
int32_t EnteroONada(const Tabla& t, std::string_view campo) {
    const Valor v = t.Campo(campo);
    if (const auto* n = std::get_if<int64_t>(&v)) return int32_t(*n);
    if (const auto* s = std::get_if<std::string>(&v)) return int32_t(std::atol(s->c_str()));
    return 0;
}

}  // namespace

FormTemas::FormTemas(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FormTemas"));
    setWindowTitle(QStringLiteral("Busqueda por Temas"));
    setModal(true);

    Divisor = new QSplitter(Qt::Horizontal, this);
    Divisor->setObjectName(QStringLiteral("Divisor"));
    Divisor->setChildrenCollapsible(false);
    // Both columns have a minimum width of 600 twips, and their captions are left-aligned.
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
    // Without autoDefault, Enter is not taken by a default button. The filter lets eventFilter
    // decide what Enter does on each button.
    for (QPushButton* b : {Command2, Command1}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }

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

    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { ClickTema(); });
    connect(List2, &QListWidget::itemSelectionChanged, this, [this] { ClickSubtema(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { BuscarTemaEntero(); });
    connect(List2, &QListWidget::itemDoubleClicked, this, [this] { BuscarSubtema(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Buscar(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Cancelar(); });
}

bool FormTemas::Cargar() {
    const QString ruta = M::RutaArchivo(QStringLiteral(".mdb"));
    std::string error;
    // If the file cannot be opened, error holds the reason and base_ is empty.
    base_ = BaseDatos::Abrir(QFile::encodeName(ruta).toStdString(), true, &error);
    if (base_) {
        temas_ = std::make_unique<Tabla>(*base_, "Temas");
        subtemas_ = std::make_unique<Tabla>(*base_, "Subtemas");
        referencias_ = std::make_unique<Tabla>(*base_, "Referencias");
        // Only the first table's error is kept.
        for (const auto* t : {temas_.get(), subtemas_.get(), referencias_.get()})
            if (!t->Valida() && error.empty()) error = t->ErrorString();
        // These indexes are selected once here, and every later Buscar relies on them: topics by
        // their text, subtopics by IdTema and references by IdReferencia.
        if (error.empty() && (!temas_->SeleccionarIndice("IndiceTemas") ||
                              !subtemas_->SeleccionarIndice("IndiceSubtemas") ||
                              !referencias_->SeleccionarIndice("IndiceReferencias")))
            error = "falta un índice del fichero de temas";
    }
    // On any failure, everything is released, so the empty base_ makes Activar beep instead of
    // showing the window.
    if (!error.empty() || !base_) {
        temas_.reset(), subtemas_.reset(), referencias_.reset(), base_.reset();
        plataforma::MsgBox(QStringLiteral("No se puede leer el fichero de temas ") + ruta +
                               M::FinLinea + QString::fromStdString(error),
                           plataforma::Icono::Error);
        return false;
    }

    QStringList lista;
    for (temas_->MoverPrimero(); temas_->EnFila(); temas_->MoverSiguiente()) {
        const std::string tema = temas_->Texto("Tema");
        if (!tema.empty()) lista << plataforma::DesdeCp1252(tema);
    }
    // The sort ignores case, and the stable sort keeps names that differ only in case in table
    // order.
    std::stable_sort(lista.begin(), lista.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    List1->clear();
    List1->addItems(lista);
    busqueda::Centrar(this);
    return true;
}

bool FormTemas::Activar() {
    if (!base_) {
        Pitido();
        return false;
    }
    // Only the first opening clears the subtopic list.
    if (M::PrimeraVezTemas != 2) {
        M::PrimeraVezTemas = 2;
        List2->clear();
        List1->update();
    }
    List1->setFocus();
    // A topic still selected from before is listed again, so its subtopics and count are rebuilt.
    if (busqueda::Seleccionado(List1)) ClickTema();
    return true;
}

void FormTemas::Mostrar() {
    if (Activar()) exec();
}

// Counts the reference rows whose IdReferencia equals the group number, starting from the first
// match. This moves the referencias_ cursor.
int FormTemas::ContarCitas(int64_t idReferencia) {
    int n = 0;
    if (!referencias_->Buscar(Cmp::Igual, idReferencia)) return 0;
    for (; referencias_->EnFila() && referencias_->Entero("IdReferencia") == idReferencia;
         referencias_->MoverSiguiente())
        ++n;
    return n;
}

// Lists the selected topic's subtopics and totals their citations. For example, subtopics with 3
// and 4 citations show 7. With exactly one subtopic, ClickSubtema shows that subtopic's own count
// instead.
void FormTemas::ClickTema() {
    List2->clear();
    Label4->clear();
    totalCitas_ = 0;
    const QListWidgetItem* tema = busqueda::Seleccionado(List1);
    if (!tema || !base_) return;
    // The topic is found again by its shown text, converted back to CP1252. Two topics with the
    // same name would both find the first.
    if (temas_->Buscar(Cmp::Igual, plataforma::ACp1252(tema->text()))) {
        const int64_t idTema = temas_->Entero("IdTema");
        if (subtemas_->Buscar(Cmp::Igual, idTema)) {
            for (; subtemas_->EnFila() && subtemas_->Entero("IdTema") == idTema;
                 subtemas_->MoverSiguiente()) {
                const std::string subtema = subtemas_->Texto("SubTema");
                // Subtopics with no name are neither listed nor counted.
                if (subtema.empty()) continue;
                const int64_t grupo = subtemas_->Entero("IdReferencia");
                busqueda::AgregarConNumero(List2, plataforma::DesdeCp1252(subtema), grupo);
                totalCitas_ += ContarCitas(grupo);
            }
        }
    }
    if (List2->count() == 1)
        ClickSubtema();
    else
        Label4->setText(QString::number(totalCitas_));
    // Focus returns to the topic list, where Enter starts the search.
    List1->setFocus();
}

// A single subtopic counts as chosen even when it is not selected.
QListWidgetItem* FormTemas::SubtemaElegido() const {
    if (QListWidgetItem* s = busqueda::Seleccionado(List2)) return s;
    return List2->count() == 1 ? List2->item(0) : nullptr;
}

void FormTemas::ClickSubtema() {
    const QListWidgetItem* subtema = SubtemaElegido();
    if (!subtema || !base_) return;
    // The count is capped at kMaxCitas. RefsTema is reset to n + 1 empty slots, because slot 0 is
    // never used.
    const int n = std::min(ContarCitas(busqueda::NumeroDe(subtema)), kMaxCitas);
    M::NumRefsTema = int16_t(n);
    M::RefsTema.assign(size_t(n) + 1, {});
    Label4->setText(QString::number(n));
    List1->setFocus();
}

// Appends the group's citations after position RefTemaActual. It returns false once the kMaxCitas
// limit is reached, so the caller can stop. A group with no rows returns true.
bool FormTemas::RecogerCitas(int64_t idReferencia) {
    if (!referencias_->Buscar(Cmp::Igual, idReferencia)) return true;
    for (; referencias_->EnFila() && referencias_->Entero("IdReferencia") == idReferencia;
         referencias_->MoverSiguiente()) {
        if (M::RefTemaActual >= kMaxCitas) return false;
        ++M::RefTemaActual;
        // The list only grows here. The caller's reserve keeps this from reallocating for each
        // citation.
        M::RefsTema.resize(std::max(M::RefsTema.size(), size_t(M::RefTemaActual) + 1));
        M::RefsTema[size_t(M::RefTemaActual)] = {EnteroONada(*referencias_, "Comienzo"),
                                                 EnteroONada(*referencias_, "Final")};
    }
    return true;
}

// Trims RefsTema to the citations collected and makes the first one current. If its Comienzo is
// below 1 (for example, text that parsed to 0), nothing is shown, but the topic mode and list stay
// set. Otherwise the panel shows the place, such as 1 of 7.
void FormTemas::MostrarPrimeraCita() {
    M::NumRefsTema = M::RefTemaActual;
    M::RefsTema.resize(size_t(M::NumRefsTema) + 1);
    done(QDialog::Accepted);
    M::ModoBusqueda = QStringLiteral("Temas");
    M::RefTemaActual = 1;
    if (M::RefsTema[1].Comienzo < 1) return;
    M::ParrafoActual = M::RefsTema[1].Comienzo;
    M::MostrarParrafo(M::ParrafoActual);
    if (M::Marco)
        M::Marco->PonerPanel(QStringLiteral("TituloBusqueda"),
                             M::TextoPanelBusqueda(M::RefTemaActual, M::NumRefsTema));
}

void FormTemas::BuscarSubtema() {
    const QListWidgetItem* subtema = SubtemaElegido();
    if (!subtema || !base_) {
        Pitido();
        return;
    }
    const int64_t grupo = busqueda::NumeroDe(subtema);
    // Nothing to show: the window stays, and the previous citation list with it.
    if (ContarCitas(grupo) == 0) {
        Pitido();
        return;
    }
    // Starts a fresh list holding only the unused slot 0, with no citations collected yet.
    M::RefsTema.assign(1, {});
    M::RefTemaActual = 0;
    RecogerCitas(grupo);
    MostrarPrimeraCita();
}

void FormTemas::BuscarTemaEntero() {
    if (!base_ || !busqueda::Seleccionado(List1)) return;
    // A topic with one subtopic searches exactly like that subtopic.
    if (List2->count() == 1) {
        BuscarSubtema();
        return;
    }
    // A topic without citations: nothing to show, the window stays.
    if (totalCitas_ == 0) {
        Pitido();
        return;
    }
    M::RefsTema.assign(1, {});
    M::RefsTema.reserve(size_t(std::min(totalCitas_, kMaxCitas)) + 1);
    M::RefTemaActual = 0;
    for (int i = 0; i < List2->count(); ++i)
        if (!RecogerCitas(busqueda::NumeroDe(List2->item(i)))) break;
    MostrarPrimeraCita();
}

// Beeps unless both a topic and a subtopic are chosen.
void FormTemas::Buscar() {
    if (!busqueda::Seleccionado(List1) || !SubtemaElegido()) {
        Pitido();
        return;
    }
    BuscarSubtema();
}

void FormTemas::Cancelar() { done(QDialog::Rejected); }

void FormTemas::reject() { Cancelar(); }

bool FormTemas::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_Escape) {
            Cancelar();
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter on the topic list runs the search, and Enter on a button clicks it. Enter
            // elsewhere gets the default handling.
            if (objeto == List1) {
                Buscar();
                return true;
            }
            if (auto* b = qobject_cast<QPushButton*>(objeto)) {
                b->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace morva
