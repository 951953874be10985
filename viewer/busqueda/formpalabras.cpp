/*
 * Implements the word-index search window. Each change to Text1 lists the matching words of the
 * open text's dictionary with their hit counts. Choosing a word or phrase reads its paragraph
 * numbers and either starts the result list or combines it with the list so far by the pending Y
 * or O operator. The result lives in MVModulo: Aciertos holds it from slot 1, NumAciertos holds
 * its length, and NumPalabras counts the chosen words from -1, meaning none chosen. Activar opens
 * the dictionary before each showing; Buscar hands the list to the main window and shows the first
 * hit, Cancelar empties it, and both close the dictionary and the source files.
 */
#include "viewer/busqueda/formpalabras.hpp"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "busqueda/frases.hpp"
#include "lugares/texto_cp1252.hpp"
#include "platform/aplicacion.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva {

namespace M = MVModulo;
using busqueda::Pitido;

namespace {

const QString kEscribir = QStringLiteral("Escribir la palabra deseada");
const QString kApretar = QStringLiteral("Apretar BUSCAR o un OPERADOR");

// The result list as it stands: slots 1..NumAciertos of Aciertos (slot 0 unused).
std::span<const int32_t> ListaActual() {
    // Empty when there is no slot past 0 or no hits. The length is clamped to the vector, so a
    // NumAciertos of 5 with a vector of size 4 gives 3 entries.
    if (M::Aciertos.size() < 2 || M::NumAciertos < 1) return {};
    const size_t n = std::min(size_t(M::NumAciertos), M::Aciertos.size() - 1);
    return {M::Aciertos.data() + 1, n};
}

void PonerLista(const std::vector<int32_t>& lista) {
    // Slot 0 holds a placeholder 0, so the first hit sits at index 1, where Buscar reads it.
    M::Aciertos.assign(1, 0);
    M::Aciertos.insert(M::Aciertos.end(), lista.begin(), lista.end());
    M::NumAciertos = int32_t(lista.size());
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);  // Enter belongs to the focused control, handled below
    return b;
}

}  // namespace

FormPalabras::FormPalabras(QWidget* parent)
    : DialogoBusqueda(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      diccionario_(M::Diccionario) {
    setObjectName(QStringLiteral("FormPalabras"));
    setWindowTitle(QStringLiteral("Indice de palabras en el texto"));
    setModal(true);

    CrearEntrada();
    CrearListas();
    CrearElegidas();
    CrearCuenta();
    CrearBotones();
    Disponer();
    ConectarOrdenes();
}

// The word being typed, under its prompt.
void FormPalabras::CrearEntrada() {
    Label1 = Etiqueta(this, "Label1", kEscribir);
    Label1->setAlignment(Qt::AlignCenter);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
}

// The words of the text from what is typed, with their counts beside them.
void FormPalabras::CrearListas() {
    Label5 = Etiqueta(this, "Label5", QStringLiteral("Palabras encontradas"));
    Label6 = Etiqueta(this, "Label6", QStringLiteral(" Número de apariciones"));
    ListPalabras = new QListWidget(this);
    ListPalabras->setObjectName(QStringLiteral("ListPalabras"));
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    // The count column never takes the focus; it only mirrors ListPalabras row for row.
    List2->setFocusPolicy(Qt::NoFocus);
}

// The words chosen so far, one label each.
void FormPalabras::CrearElegidas() {
    Label4 = Etiqueta(this, "Label4", QStringLiteral("Palabras seleccionadas"));
    // One label per word that can be chosen, kMaxPalabrasBusqueda in all.
    for (int i = 0; i < kMaxPalabrasBusqueda; ++i) {
        LabPal[size_t(i)] = new QLabel(this);
        LabPal[size_t(i)]->setObjectName(QStringLiteral("LabPal(%1)").arg(i));
    }
}

// The number of combinations found.
void FormPalabras::CrearCuenta() {
    Label2 = Etiqueta(this, "Label2", QStringLiteral("Número de combinaciones encontradas:"));
    Label3 = Etiqueta(this, "Label3", QString());
}

void FormPalabras::CrearBotones() {
    Command1 = Boton(this, "Command1", QStringLiteral("Combinar otra palabra con OPERADOR  Y"));
    Command2 = Boton(this, "Command2", QStringLiteral("Combinar otra palabra con OPERADOR  O"));
    Command3 = Boton(this, "Command3", QStringLiteral("BUSCAR"));
    Command5 = Boton(this, "Command5", QStringLiteral("Borrar selección"));
    Command4 = Boton(this, "Command4", QStringLiteral("Cancelar"));
}

void FormPalabras::Disponer() {
    auto* listas = new QGridLayout;
    listas->addWidget(Label5, 0, 0);
    listas->addWidget(Label6, 0, 1);
    listas->addWidget(ListPalabras, 1, 0);
    listas->addWidget(List2, 1, 1);
    listas->setColumnStretch(0, 3);
    listas->setColumnStretch(1, 2);

    auto* elegidas = new QGridLayout;
    elegidas->addWidget(Label4, 0, 0, 1, 2, Qt::AlignCenter);
    for (int i = 0; i < kMaxPalabrasBusqueda; ++i)
        elegidas->addWidget(LabPal[size_t(i)], 1 + i % 5, i / 5);
    elegidas->setRowStretch(6, 1);

    auto* medio = new QHBoxLayout;
    medio->addLayout(listas, 3);
    medio->addLayout(elegidas, 2);

    auto* cuenta = new QHBoxLayout;
    cuenta->addWidget(Label2);
    cuenta->addWidget(Label3, 1);

    auto* operadores = new QHBoxLayout;
    operadores->addWidget(Command1);
    operadores->addWidget(Command2);
    auto* ordenes = new QHBoxLayout;
    ordenes->addWidget(Command3);
    ordenes->addWidget(Command5);
    ordenes->addWidget(Command4);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addWidget(Text1);
    todo->addLayout(medio, 1);
    todo->addLayout(cuenta);
    todo->addLayout(operadores);
    todo->addLayout(ordenes);

    setFixedSize(busqueda::Twips(7545, 4650).expandedTo(sizeHint()));
}

void FormPalabras::ConectarOrdenes() {
    // Each edit rebuilds both lists and listadas_, so they always match what is typed.
    connect(Text1, &QLineEdit::textChanged, this, [this] { Listar(); });
    connect(ListPalabras, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ElegirDeLaLista(item); });
    connect(Command1, &QPushButton::clicked, this, [this] { ElegirOperador(Operador::Y); });
    connect(Command2, &QPushButton::clicked, this, [this] { ElegirOperador(Operador::O); });
    connect(Command3, &QPushButton::clicked, this, [this] { Buscar(); });
    connect(Command5, &QPushButton::clicked, this, [this] { BorrarSeleccion(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Cancelar(); });

    VerTeclasDe({Text1, ListPalabras, Command1, Command2, Command3, Command5, Command4});
}

// The pending operator as its letter, empty when there is none.
QString FormPalabras::OperadorPendiente() const {
    switch (operadorPendiente_) {
        case Operador::Y:
            return QStringLiteral("Y");
        case Operador::O:
            return QStringLiteral("O");
        default:
            return {};
    }
}

void FormPalabras::VaciarListas() {
    ListPalabras->clear();
    List2->clear();
    // listadas_ is cleared with the visible lists so that ElegirPalabra sees an empty choice
    // exactly when nothing is listed.
    listadas_.clear();
}

void FormPalabras::Vaciar() {
    Label1->setText(kEscribir);
    for (QLabel* l : LabPal) l->clear();
    Label3->clear();
    VaciarListas();
    Text1->clear();
    Text1->setFocus();
    // -1 marks that no word is chosen yet; the first choice raises it to 0.
    M::NumPalabras = -1;
    operadorPendiente_ = Operador::Ninguno;
}

bool FormPalabras::Activar() {
    // The files as found on disk: a set copied from a system that ignores letter case
    // may carry ".IN1" and ".IN2".
    if (!diccionario_.Abrir(
            QFile::encodeName(M::RutaArchivo(QStringLiteral(".in1"))).toStdString(),
            QFile::encodeName(M::RutaArchivo(QStringLiteral(".in2"))).toStdString())) {
        // When the index files cannot be opened, the dictionary's error is shown and the window is
        // not shown.
        plataforma::MsgBox(QString::fromStdString(diccionario_.ErrorString()),
                           plataforma::Icono::Error);
        return false;
    }
    diccionario_.LimitarParrafos(M::NumParrafos);
    // Every activation starts from an empty selection and prompt.
    Vaciar();
    busqueda::Centrar(this);
    return true;
}

void FormPalabras::Mostrar() {
    if (Activar()) exec();
}

void FormPalabras::Listar() {
    VaciarListas();
    if (!diccionario_.Abierto()) return;
    // The typed text is turned into cp1252 bytes, the form in which the dictionary's words are
    // handled here.
    const std::string escrito = plataforma::ACp1252(Text1->text());
    if (EsFrase(escrito)) {
        // A phrase: each of its words with the forms it stands for and their hits; a word
        // the text does not hold shows 0, and the phrase cannot be chosen.
        std::string texto(TextoDeFrase(escrito));
        texto += ' ';
        for (const std::string& w : PalabrasDelTexto(texto)) {
            const std::vector<PalabraListada> formas = diccionario_.FormasExactas(w);
            QStringList nombres;
            int32_t aciertos = 0;
            for (const PalabraListada& f : formas) {
                nombres << DesdeCp1252(f.registro.palabra());
                aciertos += f.aciertos;
            }
            ListPalabras->addItem(formas.empty() ? DesdeCp1252(w)
                                                 : nombres.join(QStringLiteral(" / ")));
            List2->addItem(QString::number(aciertos));
            // Only the first form of each word held is kept, which is enough to make listadas_
            // non-empty and so let the phrase be chosen.
            if (!formas.empty()) listadas_.push_back(formas.front());
        }
        return;
    }
    // A single word: the dictionary's listing fills both columns and listadas_ together.
    listadas_ = diccionario_.Listar(escrito);
    for (const PalabraListada& p : listadas_) {
        ListPalabras->addItem(DesdeCp1252(CampoPalabra(p.registro)));
        List2->addItem(QString::number(p.aciertos));
    }
}

// Opens the .cap and .txt files on first use and keeps them open until Buscar or Cancelar; any
// failure copies the source's error text into error.
bool FormPalabras::LeerParrafo(int32_t n, std::string& bytes, std::string& error) {
    if (!fuente_.Abierto() &&
        !fuente_.Abrir(QFile::encodeName(M::RutaArchivo(QStringLiteral(".cap"))).toStdString(),
                       QFile::encodeName(M::RutaArchivo(QStringLiteral(".txt"))).toStdString())) {
        error = fuente_.ErrorString();
        return false;
    }
    if (fuente_.LeerParrafo(n, bytes)) return true;
    error = fuente_.ErrorString();
    return false;
}

void FormPalabras::ElegirPalabra() {
    // The list was made from the text as it stands (every change of Text1 remakes it):
    // nothing listed, nothing to choose.
    if (listadas_.empty()) {
        Pitido();
        return;
    }
    // A second word needs a pending operator, and once NumPalabras is past 8 (ten words chosen) no
    // more are taken; both cases only beep.
    if ((operadorPendiente_ == Operador::Ninguno && M::NumPalabras >= 0) || M::NumPalabras > 8) {
        Pitido();
        return;
    }
    const std::string escrito = plataforma::ACp1252(Text1->text());
    // What is marked in the text and shown among the chosen words.
    QString marca, mostrada;
    std::vector<int32_t> nuevos;
    {
        // The busy cursor lasts for the whole reading and combining of hits in this block.
        const plataforma::CursorOcupado ocupado;
        std::string error;
        bool leido = true;
        if (EsFrase(escrito)) {
            Frase frase;
            std::string falta;
            // A phrase that cannot be prepared from the dictionary only beeps.
            if (!PrepararFrase(diccionario_, escrito, frase, falta)) {
                Pitido();
                return;
            }
            // The phrase search reads paragraphs through LeerParrafo, which opens the source files
            // on first need.
            leido = BuscarFrase(
                diccionario_, frase,
                [this](int32_t n, std::string& b, std::string& e) { return LeerParrafo(n, b, e); },
                nuevos, error);
            marca = DesdeCp1252(frase.Texto());
            mostrada = QLatin1Char('"') + marca + QLatin1Char('"');
        } else {
            const std::vector<PalabraListada> formas = diccionario_.ElegirFormas(escrito);
            // With no forms, leido is false and the dictionary's error text decides below between
            // a message and a beep.
            leido = !formas.empty() && diccionario_.LeerAciertos(formas, nuevos);
            if (!leido) error = diccionario_.ErrorString();
            QStringList nombres;
            for (const PalabraListada& f : formas) nombres << DesdeCp1252(f.registro.palabra());
            // Forms joined by '|' are what the text marks, and joined by " / " what the label
            // shows: "amor|amores" and "amor / amores".
            marca = nombres.join(QLatin1Char('|'));
            mostrada = nombres.join(QStringLiteral(" / "));
        }
        if (!leido) {
            // An empty error text means nothing failed worth reporting, so only a beep.
            if (error.empty()) {
                Pitido();
            } else {
                plataforma::MsgBox(QString::fromStdString(error), plataforma::Icono::Error);
            }
            return;
        }
        // The count rises first, so the mark of word k (from 0) lands in PalabrasBusqueda[k + 1];
        // the first word goes to slot 1.
        ++M::NumPalabras;
        M::PalabrasBusqueda[size_t(M::NumPalabras + 1)] = marca;
        // The first word replaces the list and writes label 0; a later one combines with the
        // current list.
        if (operadorPendiente_ == Operador::Ninguno) {
            LabPal[0]->setText(mostrada);
            PonerLista(nuevos);
        } else {
            // After the increment, NumPalabras is the label ElegirOperador wrote the operator
            // into, so the word is appended after " Y - " or " O - ".
            QLabel* l = LabPal[size_t(M::NumPalabras)];
            l->setText(l->text() + mostrada);
            // NumAciertosPrevio keeps the count from before the combination.
            M::NumAciertosPrevio = M::NumAciertos;
            const auto actual = ListaActual();
            std::vector<int32_t> lista(actual.begin(), actual.end());
            // Combinar applies the pending operator to a copy of the current list and the new
            // hits, and the result becomes the list.
            Combinar(lista, nuevos, operadorPendiente_);
            PonerLista(lista);
        }
        Label3->setText(QString::number(M::NumAciertos));
        // The operator is used up, so a further word needs a new one, as the check above requires.
        operadorPendiente_ = Operador::Ninguno;
    }
    // The focus goes to BUSCAR, where the Y and O keys also pick an operator through OtraTecla.
    Label1->setText(kApretar);
    Command3->setFocus();
}

void FormPalabras::ElegirDeLaLista(QListWidgetItem* item) {
    if (!item) return;
    // In a phrase the list shows its words: a double click chooses the phrase itself.
    if (!EsFrase(plataforma::ACp1252(Text1->text()))) Text1->setText(item->text().trimmed());
    ElegirPalabra();
}

void FormPalabras::ElegirOperador(Operador operador) {
    // An operator needs a free label at NumPalabras + 1, so it is refused once that slot would
    // reach kMaxPalabrasBusqueda.
    if (M::NumPalabras >= kMaxPalabrasBusqueda - 1) {
        Pitido();
        return;
    }
    operadorPendiente_ = operador;
    LabPal[size_t(M::NumPalabras + 1)]->setText(operador == Operador::Y ? QStringLiteral(" Y - ")
                                                                        : QStringLiteral(" O - "));
    Label1->setText(kEscribir);
    Text1->selectAll();
    Text1->setFocus();
}

void FormPalabras::Buscar() {
    // With no hits there is nothing to show, so it only beeps and the window stays open.
    if (ListaActual().empty()) {
        Pitido();
        return;
    }
    diccionario_.Cerrar();
    fuente_.Cerrar();
    ++M::NumPalabras;
    done(QDialog::Accepted);
    M::AciertoActual = 1;
    // The first hit's paragraph is read from slot 1, as slot 0 is the placeholder.
    M::ParrafoActual = M::Aciertos[1];
    M::ModoBusqueda = Busqueda::Palabras;
    // The hit list first, so that the paragraph window fills the room the list leaves.
    if (M::Marco) M::Marco->AciertosCambiados(true);
    M::MostrarParrafo(M::ParrafoActual);
    // The panel shows the search at hit 1 of NumAciertos.
    if (M::Marco)
        M::Marco->PonerPanel(QStringLiteral("TituloBusqueda"),
                             M::TextoPanelBusqueda(1, M::NumAciertos));
}

void FormPalabras::BorrarSeleccion() { Vaciar(); }

void FormPalabras::Cancelar() {
    // The files are closed and the list is emptied down to its placeholder slot.
    diccionario_.Cerrar();
    fuente_.Cerrar();
    M::AciertoActual = 0;
    M::NumAciertos = 0;
    M::Aciertos.assign(1, 0);
    // The hit list is gone, so no later paragraph window colours its words.
    M::NumPalabras = 0;
    done(QDialog::Rejected);
    if (M::Marco) {
        M::Marco->AciertosCambiados(true);
        M::Marco->Vista().setFocus();
    }
}

bool FormPalabras::eventFilter(QObject* objeto, QEvent* evento) {
    // A double click in Text1 chooses what is typed and is not passed on to the control.
    if (evento->type() == QEvent::MouseButtonDblClick && objeto == Text1) {
        ElegirPalabra();
        return true;
    }
    return DialogoBusqueda::eventFilter(objeto, evento);
}

bool FormPalabras::TeclaIntro(QObject* control) {
    if (control == Text1) {
        ElegirPalabra();
        return true;
    }
    return DialogoBusqueda::TeclaIntro(control);  // on BUSCAR: the search
}

// The letters y and o on "BUSCAR" are the operators.
bool FormPalabras::OtraTecla(QObject* control, int tecla) {
    // Only Y and O on BUSCAR are handled here; other keys return false and keep their normal
    // handling.
    if (control != Command3 || (tecla != Qt::Key_Y && tecla != Qt::Key_O)) return false;
    ElegirOperador(tecla == Qt::Key_Y ? Operador::Y : Operador::O);
    return true;
}

}  // namespace morva
