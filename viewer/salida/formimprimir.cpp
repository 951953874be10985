/*
 * Runs the modal print window. The constructor builds the widgets, lays them out, wires the option
 * rules, loads the starting values and centres the window, in that order. The click handlers keep
 * the range, citation and reading options in step with the view's selection and lock, beeping and
 * undoing a choice that cannot hold. Aceptar and VistaPrevia both turn the options into a plan
 * with PlanearImpresion(Eleccion()) and carry it out through Ejecucion, on a text file, a printer
 * or the preview's pages. The static ImpresoraElegida is kept across openings, while other
 * printers live only for one call.
 */
#include "viewer/salida/formimprimir.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "platform/impresora.hpp"
#include "platform/unidades.hpp"
#include "viewer/salida/cita_visor.hpp"
#include "viewer/salida/como_se_lee.hpp"
#include "viewer/salida/guardar.hpp"
#include "viewer/salida/impresion.hpp"
#include "viewer/ventana/mvmodulo.hpp"
#include "viewer/ventana/richtextbox.hpp"

namespace morva {
namespace {

namespace MV = MVModulo;
using plataforma::Icono;

// Description and pattern alternate between the bars; this filter serves the plain-text file of
// "Imprimir a Archivo".
const QString kFiltroTexto =
    QStringLiteral("Ficheros de texto (*.txt)|*.txt|Todos los archivos (*.*)|*.*");

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

void Pitido() { plataforma::dialogos().Pitido(); }

// A printer that can take pages: a PDF file with a name, or a printer of the system.
bool Utilizable(const QPrinter& p) {
    if (p.outputFormat() == QPrinter::PdfFormat) return !p.outputFileName().isEmpty();
    return p.isValid() && !p.printerName().isEmpty();
}

}  // namespace

// The flags give a title bar with a close button and, on Windows, a fixed-size frame. The widgets
// are made first and Disponer places them; the connections and Cargar's values follow, and Centrar
// runs last because it needs the final size.
FormImprimir::FormImprimir(RichTextBox& vista, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      vista_(vista) {
    setObjectName(QStringLiteral("FormImprimir"));
    setWindowTitle(QStringLiteral("Impresión del texto"));
    setModal(true);

    CrearTitulo();
    CrearAdvertencia();
    CrearOpciones();
    CrearMargenes();
    CrearBotones();
    Disponer();
    ConectarOrdenes();
    Cargar();
    Centrar(parent);
}

// The title band.
void FormImprimir::CrearTitulo() {
    Label5 = Etiqueta(this, "Label5", QStringLiteral("Impresión del texto"));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setAutoFillBackground(true);
    {
        QPalette p = Label5->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 128));
        p.setColor(QPalette::WindowText, Qt::white);
        Label5->setPalette(p);
        // The style hint lets Qt fall back to a serif face where Times New Roman is missing; Arial
        // below has a sans-serif hint for the same reason.
        QFont f(QStringLiteral("Times New Roman"));
        f.setStyleHint(QFont::Serif);
        f.setPointSize(18);
        f.setBold(true);
        Label5->setFont(f);
        Label5->setMargin(6);
    }
}

// The warning, and the printer set-up it points to.
void FormImprimir::CrearAdvertencia() {
    Label6 = Etiqueta(this, "Label6", QStringLiteral("Advertencia"));
    {
        QFont f = Label6->font();
        f.setBold(true);
        Label6->setFont(f);
    }
    Label7 = Etiqueta(
        this, "Label7",
        QStringLiteral(
            "Esta opción está pensada para imprimir pequeñas cantidades de texto. Si se quiere "
            "imprimir un trozo largo de texto se sugiere pasarlo (con copiar y pegar) a un "
            "procesador de textos e imprimirlo desde allí. Con esta opción, el tipo y tamaño de "
            "letra, así como el formato del texto (punto de corte de las líneas, etc.) serán los "
            "de la pantalla; un párrafo con alguna línea más ancha que el papel se ajusta al "
            "ancho del papel. Se imprime en la impresora predeterminada. Para cambiar la "
            "impresora, acudir a «Configuración de la impresora» o a la configuración de "
            "impresoras del escritorio."));
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignCenter);
    {
        QFont f(QStringLiteral("Arial"));
        f.setStyleHint(QFont::SansSerif);
        f.setPointSize(9);
        Label7->setFont(f);
    }
    Command1 = new QPushButton(QStringLiteral("Configuración de la impresora"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
}

// What is printed and how: the range in its frame, to a file, the citation, as it reads.
void FormImprimir::CrearOpciones() {
    // The four radio buttons share this frame as parent, so checking one unchecks the others.
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Option1 = new QRadioButton(QStringLiteral("Imprimir todo el texto"), Picture1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Imprimir sólo la selección"), Picture1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(QStringLiteral("Imprimir el capítulo"), Picture1);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option4 = new QRadioButton(QStringLiteral("Imprimir el libro"), Picture1);
    Option4->setObjectName(QStringLiteral("Option4"));
    auto* opciones = new QVBoxLayout(Picture1);
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);
    opciones->addWidget(Option3);
    opciones->addWidget(Option4);

    Check1 = new QCheckBox(QStringLiteral("Imprimir a Archivo"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Poner cita"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check3 = new QCheckBox(QStringLiteral("Como se lee"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->setToolTip(
        QStringLiteral("Los párrafos al ancho del papel, sin marcas, con los títulos como "
                       "encabezados y cada número delante de su párrafo"));
}

// The two margins, each with its title.
void FormImprimir::CrearMargenes() {
    Label8 = Etiqueta(this, "Label8", QStringLiteral("Margen superior (en mm.)"));
    Label9 = Etiqueta(this, "Label9", QStringLiteral("Margen izquierdo (en mm.)"));
    // Label1 and Label2 are the number boxes, not titles; Cargar sets them again to these same
    // constants.
    Label1 = CrearMargen("Label1", salida::kMargenSuperiorInicial);
    Label2 = CrearMargen("Label2", salida::kMargenIzquierdoInicial);
    Label8->setBuddy(Label1);
    Label9->setBuddy(Label2);
}

void FormImprimir::CrearBotones() {
    Command3 = new QPushButton(QStringLiteral("Aceptar"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setDefault(true);
    Command4 = new QPushButton(QStringLiteral("Cancelar"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command5 = new QPushButton(QStringLiteral("Vista previa"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
}

void FormImprimir::Disponer() {
    // The band across the top, the warning, then the options on the left and the
    // margins and buttons on the right.
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(Label5);
    principal->addWidget(Label6, 0, Qt::AlignHCenter);
    principal->addWidget(Label7);
    auto* centro = new QGridLayout;
    // The option frame spans rows 0 and 1, beside the two margin rows; Command1 spans rows 2 and
    // 3, beside Check1 and Check2.
    centro->addWidget(Picture1, 0, 0, 2, 1);
    centro->addWidget(Check1, 2, 0);
    centro->addWidget(Check2, 3, 0);
    centro->addWidget(Check3, 4, 0);
    auto margen = [](QLabel* titulo, QSpinBox* numero) {
        auto* h = new QHBoxLayout;
        // Stretch 1 gives the title the spare width and pushes the number box to the right edge of
        // its column.
        h->addWidget(titulo, 1);
        h->addWidget(numero);
        return h;
    };
    centro->addLayout(margen(Label8, Label1), 0, 1);
    centro->addLayout(margen(Label9, Label2), 1, 1);
    centro->addWidget(Command1, 2, 1, 2, 1);
    centro->setColumnStretch(0, 1);
    centro->setColumnStretch(1, 1);
    principal->addLayout(centro);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Command3);
    botones->addWidget(Command5);
    botones->addWidget(Command4);
    botones->addStretch(1);
    principal->addLayout(botones);
    // The word-wrapped warning gets a floor on its width, and so on the window's width;
    // SetFixedSize then holds the window at its layout's size hint, so it cannot be resized.
    Label7->setMinimumWidth(TwipsAPixelesX(6600));
    principal->setSizeConstraint(QLayout::SetFixedSize);
}

// What the options allow one another, and the buttons.
void FormImprimir::ConectarOrdenes() {
    // The clicked signal comes only from the reader, never from setChecked, so the resets made
    // here and in Cargar set off no other handler. With nothing selected, the whole text is chosen
    // again.
    connect(Option2, &QRadioButton::clicked, this, [this] {
        if (vista_.SelLength() == 0) {
            Pitido();
            Option1->setChecked(true);
        }
    });
    // The chapter and the book of the caret, as a reader reads them: not while the whole
    // text is being modified (the store no longer matches it), nor outside any.
    auto pasaje = [this] {
        int32_t a = 0, b = 0;
        // By now the clicked radio is checked, so Eleccion asks for the chapter or the book; a and
        // b serve only the test and are then dropped.
        if (!vista_.Locked() || !ParrafosDelAlcance(Eleccion().alcance, a, b)) {
            Pitido();
            Option1->setChecked(true);
            return;
        }
        // A chapter or book starts as read and with its citation; the reader may clear either
        // afterwards.
        Check3->setChecked(true);
        Check2->setChecked(true);
    };
    connect(Option3, &QRadioButton::clicked, this, pasaje);
    connect(Option4, &QRadioButton::clicked, this, pasaje);
    // The citation is refused while the whole text is chosen.
    connect(Check2, &QCheckBox::clicked, this, [this] {
        if (Option1->isChecked()) {
            Pitido();
            Check2->setChecked(false);
        }
    });
    // As read needs a locked view, the same test the chapter and book make; ticking it for a
    // selection, chapter or book also ticks the citation, while unticking it leaves the citation
    // alone.
    connect(Check3, &QCheckBox::clicked, this, [this] {
        if (!vista_.Locked()) {
            Pitido();
            Check3->setChecked(false);
        } else if (Check3->isChecked() && !Option1->isChecked()) {
            Check2->setChecked(true);
        }
    });
    connect(Command5, &QPushButton::clicked, this, [this] { VistaPrevia(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Configurar(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Cancelar(); });
}

void FormImprimir::Cargar() {
    // Every opening starts the same way, with the selection chosen when there is one.
    (vista_.SelLength() > 0 ? Option2 : Option1)->setChecked(true);
    Check1->setChecked(false);
    Check2->setChecked(false);
    Check3->setChecked(false);
    Label1->setValue(salida::kMargenSuperiorInicial);
    Label2->setValue(salida::kMargenIzquierdoInicial);
}

// Centred on the screen.
void FormImprimir::Centrar(QWidget* parent) {
    // adjustSize comes first, so frameGeometry has the laid-out size to centre. The parent's
    // screen is used when there is a parent; with no screen at all, the window stays where Qt put
    // it.
    adjustSize();
    if (QScreen* pantalla = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        QRect marco = frameGeometry();
        marco.moveCenter(pantalla->availableGeometry().center());
        move(marco.topLeft());
    }
}

FormImprimir::~FormImprimir() = default;

QSpinBox* FormImprimir::CrearMargen(const char* nombre, int valor) {
    // The number in a white box; it is typed, or moved with the arrows beside it.
    auto* numero = new QSpinBox(this);
    numero->setObjectName(QString::fromLatin1(nombre));
    numero->setRange(salida::kMargenMinimo, salida::kMargenMaximo);
    numero->setValue(valor);
    numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numero->setAccelerated(true);
    // The box keeps a white base and black text whatever the desktop's colour scheme.
    QPalette p = numero->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    numero->setPalette(p);
    return numero;
}

int FormImprimir::MargenSuperior() const { return Label1->value(); }
int FormImprimir::MargenIzquierdo() const { return Label2->value(); }

void FormImprimir::Configurar() {
    // The set-up works on the printer chosen before, or on the default one; its choice is
    // kept only when the dialog is accepted.
    std::unique_ptr<QPrinter> nueva;
    QPrinter* impresora = ImpresoraElegida.get();
    if (!impresora) {
        nueva = plataforma::impresoras().Predeterminada();
        // With no default printer, a blank high-resolution printer is set up instead.
        if (!nueva) nueva = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impresora = nueva.get();
    }
    // A printer already chosen is configured in place and never replaced here; a new one is kept
    // only when the set-up returns true, and is otherwise freed on return.
    if (plataforma::impresoras().Configurar(*impresora, this) && nueva)
        ImpresoraElegida = std::move(nueva);
}

salida::OpcionesImpresion FormImprimir::Opciones() const {
    salida::OpcionesImpresion op;
    op.margenSuperior = MargenSuperior();
    op.margenIzquierdo = MargenIzquierdo();
    // The font name and size are read from the view at its current selection, not from any control
    // of this window.
    op.fuente = vista_.SelFontName();
    op.puntos = vista_.SelFontSize();
    return op;
}

// Ejecucion is made anew on each call, so it carries the margins as the boxes stand at that
// moment.
EjecucionImpresion FormImprimir::Ejecucion() { return {vista_, Opciones(), this}; }

// Escape and the close button come here, so they too return the focus to the view; Cancelar calls
// done, not reject, so there is no loop.
void FormImprimir::reject() { Cancelar(); }

void FormImprimir::Cancelar() {
    hide();
    done(QDialog::Rejected);
    vista_.setFocus();
}

QPrinter* FormImprimir::ImpresoraParaImprimir(std::unique_ptr<QPrinter>& propia) {
    // The chosen printer is passed over when it cannot take pages, such as a PDF printer without a
    // file name; the default printer is tried next.
    if (ImpresoraElegida && Utilizable(*ImpresoraElegida)) return ImpresoraElegida.get();
    if (plataforma::impresoras().HayImpresora()) {
        propia = plataforma::impresoras().Predeterminada();
        if (propia && Utilizable(*propia)) return propia.get();
    }
    // When neither printer is usable, the reader may send the pages to a PDF file instead, or give
    // up and get null.
    plataforma::Mensaje m;
    const int instaladas = plataforma::impresoras().NumImpresoras();
    // Printers without a default one are a choice to make, not a missing printer.
    m.texto =
        (instaladas > 0
             ? QStringLiteral("Ninguna de las impresoras instaladas en este sistema es la "
                              "predeterminada: elija una con «Configuración de la impresora».")
             : QStringLiteral("No hay ninguna impresora instalada en este sistema: no se puede "
                              "imprimir.")) +
        MV::FinLinea + MV::FinLinea +
        QStringLiteral(
            "¿Desea guardar las páginas en un archivo PDF, tal como se "
            "imprimirían?");
    m.botones = plataforma::Botones::SiNo;
    m.icono = Icono::Exclamacion;
    if (plataforma::dialogos().MostrarMensaje(m) != plataforma::Respuesta::Si) return nullptr;
    plataforma::DialogoArchivo d;
    d.titulo = QStringLiteral("Imprimir en archivo PDF");
    d.filtro = QStringLiteral("Documentos PDF (*.pdf)|*.pdf|Todos los archivos (*.*)|*.*");
    d.carpeta = MV::RutaTextos;
    // The proposed name is the text's whole file name, extension included, with .pdf added.
    d.nombre = QFileInfo(MV::RutaTexto).fileName() + QStringLiteral(".pdf");
    QString pdf = plataforma::dialogos().GuardarArchivo(d);
    if (pdf.isEmpty()) return nullptr;
    // A name typed without a suffix gets .pdf: "notas" becomes "notas.pdf", while "notas.txt" is
    // kept as it is.
    if (QFileInfo(pdf).suffix().isEmpty()) pdf += QStringLiteral(".pdf");
    propia = std::make_unique<QPrinter>(QPrinter::HighResolution);
    propia->setOutputFormat(QPrinter::PdfFormat);
    propia->setOutputFileName(pdf);
    return propia.get();
}

EleccionImpresion FormImprimir::Eleccion() const {
    using Alcance = PlanImpresion::Alcance;
    EleccionImpresion e;
    e.alcance = Option1->isChecked()   ? Alcance::Todo
                : Option2->isChecked() ? Alcance::Seleccion
                : Option3->isChecked() ? Alcance::Capitulo
                                       : Alcance::Libro;
    e.aArchivo = Check1->isChecked();
    e.conCita = Check2->isChecked();
    e.comoSeLee = Check3->isChecked();
    e.haySeleccion = vista_.SelLength() > 0;
    // vistaEditable is the negation of Locked, the same test the chapter, book and as-read
    // handlers make.
    e.vistaEditable = !vista_.Locked();
    return e;
}

void FormImprimir::Aceptar() {
    const PlanImpresion plan = PlanearImpresion(Eleccion());
    // With nothing to print, the window closes without a word, whereas VistaPrevia beeps and stays
    // open.
    if (plan.contenido == PlanImpresion::Contenido::Nada) {
        Cancelar();
        return;
    }

    QString ruta;
    // The file path is asked for before anything else; giving up that dialog closes the window.
    if (plan.aArchivo) {
        plataforma::DialogoArchivo d;
        d.titulo = QStringLiteral("Imprimir en archivo");
        d.filtro = kFiltroTexto;
        d.carpeta = MV::RutaTextos;
        ruta = plataforma::dialogos().GuardarArchivo(d);
        if (ruta.isEmpty()) {
            Cancelar();
            return;
        }
    }

    // The printer is settled before anything is written.
    std::unique_ptr<QPrinter> propia;
    QPrinter* impresora = nullptr;
    // A printer is looked for only when printing on paper, so writing to a file works with no
    // printer at all.
    if (!plan.aArchivo) {
        impresora = ImpresoraParaImprimir(propia);
        if (!impresora) {
            Cancelar();
            return;
        }
    }

    {
        // The busy cursor lives only in this block, so it is gone before the window closes.
        const plataforma::CursorOcupado ocupado;
        if (plan.aArchivo)
            Ejecucion().EscribirEn(ruta, plan);
        else
            Ejecucion().ImprimirEn(*impresora, plan);
    }
    Cancelar();
}

void FormImprimir::VistaPrevia() {
    if (PlanearImpresion(Eleccion()).contenido == PlanImpresion::Contenido::Nada) {
        Pitido();
        return;
    }
    // The pages as the printer chosen (or the default one) would take them; without any,
    // on paper of the desktop's usual size.
    std::unique_ptr<QPrinter> propia;
    QPrinter* impresora = ImpresoraElegida.get();
    if (!impresora) {
        // Unlike Aceptar, this uses the chosen printer without testing whether it can take pages,
        // and tries the default one only when the system reports a printer.
        if (plataforma::impresoras().HayImpresora())
            propia = plataforma::impresoras().Predeterminada();
        if (!propia) propia = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impresora = propia.get();
    }
    QPrintPreviewDialog previa(impresora, this);
    previa.setObjectName(QStringLiteral("VistaPrevia"));
    previa.setWindowTitle(QStringLiteral("Vista previa de la impresión"));
    // paintRequested may come more than once, as when the page set-up changes inside the preview;
    // each time, the plan is made again and drawn on the printer the preview passes in.
    connect(&previa, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        const plataforma::CursorOcupado ocupado;
        Ejecucion().ImprimirEn(*p, PlanearImpresion(Eleccion()));
    });
    // The preview is at least 800 by 700 pixels, or the print window's own size when that is
    // larger.
    previa.resize(std::max(width(), 800), std::max(height(), 700));
    previa.exec();
}

void ImprimirTexto(QWidget* padre) {
    if (!MV::Marco || !MV::TextoAbierto()) return;
    RichTextBox& vista = MV::Marco->Vista();
    // The window is made on the stack and destroyed on return, so every opening starts from
    // Cargar's values; only ImpresoraElegida carries over.
    FormImprimir ventana(vista, padre);
    ventana.exec();
    vista.setFocus();
}

}  // namespace morva
