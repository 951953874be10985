/*
 * Runs a modal dialog that prints the view's whole text or its selection, or writes it to a text
 * file instead, using top and left margins in millimetres and an optional citation. Aceptar drives
 * the work in order. It picks the output file (a temporary print file, or one the reader names)
 * and settles a printer through ImpresoraParaImprimir. It then writes or locates the content, and
 * ImprimirArchivo streams its lines to salida::Imprimir under a progress dialog. Configurar lets
 * the reader set up a printer that is kept in ImpresoraElegida for the life of the dialog.
 * ImprimirTexto builds a fresh dialog for each print.
 */
#include "viewer/output/formimprimir.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "platform/impresora.hpp"
#include "platform/unidades.hpp"
#include "viewer/core/mvmodulo.hpp"
#include "viewer/core/richtextbox.hpp"
#include "viewer/output/cita.hpp"
#include "viewer/output/guardar.hpp"
#include "viewer/output/impresion.hpp"

namespace morva {
namespace {

namespace MV = MVModulo;
using plataforma::Icono;

// Pairs of description and pattern, separated by '|', in the form the platform file dialog takes.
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
    // A PDF printer counts as usable only once it has an output file name. A system printer needs
    // to be valid and to have a name.
    if (p.outputFormat() == QPrinter::PdfFormat) return !p.outputFileName().isEmpty();
    return p.isValid() && !p.printerName().isEmpty();
}

QString MensajeEscritura(const QString& ruta, const salida::ResultadoEscritura& r) {
    return QStringLiteral("No se puede escribir el archivo de impresión ") + ruta + u'.' +
           MV::FinLinea + salida::MensajeFallo(r.fallo);
}

QString MensajeLectura(const QString& ruta) {
    return QStringLiteral("No se puede leer el archivo ") + ruta +
           QStringLiteral(" para imprimirlo.");
}

}  // namespace

// Builds the widgets, lays them out, connects the buttons and loads the defaults. Because
// ImprimirTexto creates a new dialog for every print, the margins, options and chosen printer
// always start from their initial values.
FormImprimir::FormImprimir(RichTextBox& vista, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      vista_(vista) {
    setObjectName(QStringLiteral("FormImprimir"));
    setWindowTitle(QStringLiteral("Impresión del texto"));
    setModal(true);

    Label5 = Etiqueta(this, "Label5", QStringLiteral("Impresión del texto"));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setAutoFillBackground(true);
    {
        QPalette p = Label5->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 128));
        p.setColor(QPalette::WindowText, Qt::white);
        Label5->setPalette(p);
        QFont f(QStringLiteral("Times New Roman"));
        f.setStyleHint(QFont::Serif);
        f.setPointSize(18);
        f.setBold(true);
        Label5->setFont(f);
        Label5->setMargin(6);
    }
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

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Option1 = new QRadioButton(QStringLiteral("Imprimir todo el texto"), Picture1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Imprimir sólo la selección"), Picture1);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* opciones = new QVBoxLayout(Picture1);
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);

    Check1 = new QCheckBox(QStringLiteral("Imprimir a Archivo"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Poner cita"), this);
    Check2->setObjectName(QStringLiteral("Check2"));

    Label8 = Etiqueta(this, "Label8", QStringLiteral("Margen superior (en mm.)"));
    Label9 = Etiqueta(this, "Label9", QStringLiteral("Margen izquierdo (en mm.)"));
    // Despite their names, Label1 and Label2 are the spin boxes that hold the top and left
    // margins; MargenSuperior and MargenIzquierdo read them back.
    Label1 = CrearMargen("Label1", salida::kMargenSuperiorInicial);
    Label2 = CrearMargen("Label2", salida::kMargenIzquierdoInicial);
    Label8->setBuddy(Label1);
    Label9->setBuddy(Label2);

    Command3 = new QPushButton(QStringLiteral("Aceptar"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setDefault(true);
    Command4 = new QPushButton(QStringLiteral("Cancelar"), this);
    Command4->setObjectName(QStringLiteral("Command4"));

    // Layout: the band across the top, the warning, then the options on the left and the
    // margins and buttons on the right.
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(Label5);
    principal->addWidget(Label6, 0, Qt::AlignHCenter);
    principal->addWidget(Label7);
    auto* centro = new QGridLayout;
    // The option frame spans the two margin rows, so the radio buttons sit beside the margins.
    centro->addWidget(Picture1, 0, 0, 2, 1);
    centro->addWidget(Check1, 2, 0);
    centro->addWidget(Check2, 3, 0);
    auto margen = [](QLabel* titulo, QSpinBox* numero) {
        auto* h = new QHBoxLayout;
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
    botones->addWidget(Command4);
    botones->addStretch(1);
    principal->addLayout(botones);
    Label7->setMinimumWidth(TwipsAPixelesX(6600));
    // With a fixed-size constraint the dialog can't be resized; its size follows the layout, and
    // the warning's minimum width sets how wide it is.
    principal->setSizeConstraint(QLayout::SetFixedSize);

    // Choosing "selection" with nothing selected beeps and switches back to the whole text, so
    // Option2 is only ever checked while a selection exists.
    connect(Option2, &QRadioButton::clicked, this, [this] {
        if (vista_.SelLength() == 0) {
            Pitido();
            Option1->setChecked(true);
        }
    });
    // The citation belongs only to a selection, so ticking it while "whole text" is chosen beeps
    // and unticks it. Aceptar ignores Check2 unless Option2 is checked.
    connect(Check2, &QCheckBox::clicked, this, [this] {
        if (!Option2->isChecked()) {
            Pitido();
            Check2->setChecked(false);
        }
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Configurar(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Cancelar(); });

    // Load.
    (vista_.SelLength() > 0 ? Option2 : Option1)->setChecked(true);
    Check1->setChecked(false);
    Check2->setChecked(false);
    Label1->setValue(salida::kMargenSuperiorInicial);
    Label2->setValue(salida::kMargenIzquierdoInicial);

    // Centred on the screen.
    adjustSize();
    // Centres the dialog on the parent's screen, or on the primary screen when there is no parent.
    // When no screen is found, the dialog stays where the window system put it.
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
    // Typed values are held within kMargenMinimo..kMargenMaximo, and setAccelerated speeds up the
    // steps while an arrow is held down.
    numero->setRange(salida::kMargenMinimo, salida::kMargenMaximo);
    numero->setValue(valor);
    numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numero->setAccelerated(true);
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
        if (!nueva) nueva = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impresora = nueva.get();
    }
    // Only a newly made printer has to be stored. A printer already in ImpresoraElegida was set up
    // in place.
    if (plataforma::impresoras().Configurar(*impresora, this) && nueva)
        ImpresoraElegida = std::move(nueva);
}

// Routes Escape and the close box through Cancelar, so focus returns to the view however the
// dialog ends.
void FormImprimir::reject() { Cancelar(); }

void FormImprimir::Cancelar() {
    hide();
    done(QDialog::Rejected);
    vista_.setFocus();
}

// Tries, in this order, the printer chosen in Configurar, then the system default, then a PDF file
// after asking the reader. A printer made here is owned by propia, which must outlive every use of
// the returned pointer. The result is nullptr when the reader says No or cancels the file dialog.
QPrinter* FormImprimir::ImpresoraParaImprimir(std::unique_ptr<QPrinter>& propia) {
    if (ImpresoraElegida && Utilizable(*ImpresoraElegida)) return ImpresoraElegida.get();
    if (plataforma::impresoras().HayImpresora()) {
        propia = plataforma::impresoras().Predeterminada();
        if (propia && Utilizable(*propia)) return propia.get();
    }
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
    d.nombre = QFileInfo(MV::RutaTexto).fileName() + QStringLiteral(".pdf");
    QString pdf = plataforma::dialogos().GuardarArchivo(d);
    if (pdf.isEmpty()) return nullptr;
    // A suffix is added only when the name has none: "copia" becomes "copia.pdf", while
    // "copia.txt" stays as it is.
    if (QFileInfo(pdf).suffix().isEmpty()) pdf += QStringLiteral(".pdf");
    propia = std::make_unique<QPrinter>(QPrinter::HighResolution);
    propia->setOutputFormat(QPrinter::PdfFormat);
    propia->setOutputFileName(pdf);
    return propia.get();
}

// When deVista is set, the file's lines are broken where the view breaks them, by mapping
// positions from inicio onward through GetLineFromChar. Otherwise the file is read on its own. The
// result is false, after a message, when the file can't be read or the print fails. A print the
// reader cancels still returns true.
bool FormImprimir::ImprimirArchivo(QPrinter& impresora, const QString& archivo, bool deVista,
                                   int inicio, int longitud) {
    const salida::FormaVista forma = salida::FormaDeDocumento(*vista_.document());
    std::unique_ptr<salida::FuenteLineas> lineas =
        deVista ? salida::LineasDeArchivoDeVista(
                      archivo, inicio, longitud,
                      [this](int p) { return vista_.GetLineFromChar(p); }, forma)
                : salida::LineasDeArchivo(archivo, forma);
    if (!lineas) {
        plataforma::MsgBox(MensajeLectura(archivo), Icono::Error);
        return false;
    }
    salida::OpcionesImpresion op;
    op.margenSuperior = MargenSuperior();
    op.margenIzquierdo = MargenIzquierdo();
    // The font and size come from the view at the caret or selection, so the page matches the
    // screen.
    op.fuente = vista_.SelFontName();
    op.puntos = vista_.SelFontSize();

    // A long print shows how far it has gone and can be stopped.
    QProgressDialog progreso(this);
    progreso.setObjectName(QStringLiteral("ProgresoImpresion"));
    progreso.setWindowTitle(QApplication::applicationName());
    progreso.setLabelText(QStringLiteral("Imprimiendo el texto..."));
    progreso.setCancelButtonText(QStringLiteral("Cancelar"));
    // Progress is counted in thousandths, and the dialog appears only if printing lasts longer
    // than a second.
    progreso.setRange(0, 1000);
    progreso.setWindowModality(Qt::WindowModal);
    progreso.setMinimumDuration(1000);
    // Auto close and reset are turned off so the dialog stays until the explicit close() below,
    // even when the value reaches 1000.
    progreso.setAutoClose(false);
    progreso.setAutoReset(false);
    progreso.setValue(0);
    const salida::ResultadoImpresion r =
        salida::Imprimir(impresora, *lineas, op, [&progreso](int64_t hecho, int64_t total) {
            // Example: 250 of 1000 bytes done gives 250. A total of 0 gives 0, which avoids a
            // division by zero.
            const int v = total > 0 ? int(std::clamp<int64_t>(hecho * 1000 / total, 0, 1000)) : 0;
            if (v != progreso.value()) progreso.setValue(v);
            // Processing events lets a click on Cancelar register. Returning false tells Imprimir
            // to stop.
            QCoreApplication::processEvents();
            return !progreso.wasCanceled();
        });
    progreso.close();
    if (r.estado == salida::EstadoImpresion::Fallida) {
        plataforma::MsgBox(r.error, Icono::Error);
        return false;
    }
    return true;
}

void FormImprimir::Aceptar() {
    const bool aArchivo = Check1->isChecked();
    const bool seleccion = Option2->isChecked();
    // The selection is read before any file or printer dialog opens, and its start and length are
    // used for both the content and the line mapping.
    const int inicio = vista_.SelStart();
    const int longitud = vista_.SelLength();
    // Without a selection nothing is produced and nothing is printed.
    if (seleccion && longitud == 0) {
        Cancelar();
        return;
    }

    // By default the output goes to a temporary print file, which is deleted afterwards. Printing
    // to a file replaces it with the reader's path, and then no printer is used at all.
    QString ruta = salida::RutaArchivoImpresion(MV::RutaTemporal);
    if (aArchivo) {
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
    if (!aArchivo) {
        impresora = ImpresoraParaImprimir(propia);
        if (!impresora) {
            Cancelar();
            return;
        }
    }

    // The busy cursor is held in an optional so that fallo can drop it before an error box
    // appears.
    std::optional<plataforma::CursorOcupado> ocupado(std::in_place);
    const QString fuente = MV::RutaArchivo(QStringLiteral(".txt"));
    auto fallo = [&](const QString& mensaje) {
        ocupado.reset();
        plataforma::MsgBox(mensaje, Icono::Error);
    };
    bool listo = true;
    bool deVista = true;
    int enVista = longitud;
    QString aImprimir = ruta;
    // There are three sources. A selection is written with its optional citation. A locked view is
    // printed straight from its source file, or copied when printing to a file. An editable view
    // has its whole text written out, and enVista becomes that text's length.
    if (seleccion) {
        std::optional<QString> cita;
        // The citation of the selection, which is still in place.
        if (Check2->isChecked()) cita = MV::ConstruirCita();
        const salida::ResultadoEscritura r =
            salida::EscribirBytes(ruta, salida::ContenidoSeleccion(vista_.SelText(), cita));
        if (!r.Correcto()) {
            listo = false;
            fallo(MensajeEscritura(ruta, r));
        }
    } else if (vista_.Locked()) {
        // Reading: the source text itself, which the printer reads where it is.
        deVista = false;
        aImprimir = fuente;
        // Readability is checked first, so neither the copy nor the print starts from a file that
        // can't be read.
        if (!QFileInfo(fuente).isReadable()) {
            listo = false;
            fallo(MensajeLectura(fuente));
        } else if (aArchivo) {
            const salida::ResultadoEscritura r = salida::CopiarArchivo(fuente, ruta);
            if (!r.Correcto()) {
                listo = false;
                fallo(MensajeEscritura(ruta, r));
            }
        }
    } else {
        const salida::ResultadoEscritura r =
            salida::EscribirBytes(ruta, salida::ContenidoTextoEntero(vista_.Text()));
        enVista = vista_.Longitud();
        if (!r.Correcto()) {
            listo = false;
            fallo(MensajeEscritura(ruta, r));
        }
    }
    if (listo && !aArchivo) {
        // The whole text of an editable view starts at its first character.
        const int desde = seleccion ? inicio : 0;
        ImprimirArchivo(*impresora, aImprimir, deVista, desde, enVista);
    }

    // The temporary file is removed only when printing, since when printing to a file ruta is the
    // reader's own file.
    if (!aArchivo) salida::BorrarArchivoImpresion(MV::RutaTemporal);
    ocupado.reset();
    Cancelar();
}

void ImprimirTexto(QWidget* padre) {
    // Does nothing until a frame exists and a text is open. exec blocks until the dialog closes,
    // and focus then returns to the view.
    if (!MV::Marco || !MV::TextoAbierto()) return;
    RichTextBox& vista = MV::Marco->Vista();
    FormImprimir ventana(vista, padre);
    ventana.exec();
    vista.setFocus();
}

}  // namespace morva
