#include "indexar/form_indexar.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cerrno>
#include <climits>
#include <cmath>
#include <optional>

#include "formats/descriptor.hpp"
#include "formats/errores.hpp"
#include "indexar/archivos.hpp"
#include "indexar/sesion.hpp"
#include "platform/aplicacion.hpp"
#include "platform/dialogos.hpp"
#include "platform/unidades.hpp"

namespace morva {

namespace {

const QString kFinLinea = QStringLiteral("\r\n");

std::string Ruta(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }
QString Ruta(const std::string& ruta) { return QFile::decodeName(QByteArray::fromStdString(ruta)); }

// The "##.##" pattern: the integer part without leading zeros, the separator always, then
// at most two rounded decimals without trailing zeros.
QString FormatoAlmohadillas(double valor, const QString& separador) {
    const qint64 centesimas = qint64(std::llround(valor * 100.0));
    const qint64 entero = centesimas / 100;
    QString texto = entero != 0 ? QString::number(entero) : QString();
    texto += separador;
    int decimales = int(centesimas % 100);
    if (decimales != 0) {
        QString d = QStringLiteral("%1").arg(decimales, 2, 10, QLatin1Char('0'));
        while (d.endsWith(QLatin1Char('0'))) d.chop(1);
        texto += d;
    }
    return texto;
}

int EnRango(qint64 v) { return int(std::clamp<qint64>(v, INT_MIN, INT_MAX)); }

// Whether "Temporal.mdb" can be made in the folder: the user may write there and the name is
// free or an ordinary file (which the template copy replaces).
bool AdmiteTemporal(const QString& carpeta) {
    const QFileInfo info(carpeta);
    if (!info.isDir() || !info.isWritable()) return false;
    const QFileInfo temporal(carpeta + QStringLiteral("Temporal.mdb"));
    return !temporal.exists() || temporal.isFile();
}

}  // namespace

FormIndexar::FormIndexar(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("FormIndexar"));
    setWindowTitle(QStringLiteral("Indexar"));

    Label1 = new QLabel(QStringLiteral("INDEXANDO UN TEXTO"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont serif(QStringLiteral("Serif"));
    serif.setStyleHint(QFont::Serif);
    serif.setPointSizeF(14.25);
    serif.setBold(true);
    serif.setUnderline(true);
    Label1->setFont(serif);

    // The name is shown as typed (never as markup) and wraps when it is longer than the
    // window is wide; the window then grows downwards.
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    QFont doce = Label2->font();
    doce.setPointSizeF(12);
    Label2->setFont(doce);

    Command1 = new QPushButton(QStringLiteral("Indexar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Cancelar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setOrientation(Qt::Horizontal);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setTextFormat(Qt::PlainText);

    Check1 = new QCheckBox(QStringLiteral("Título de párrafos: sólo primera palabra"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(false);

    auto* botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addStretch(1);
    botones->addWidget(Command2);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(Label1);
    columna->addWidget(Label2);
    columna->addLayout(botones);
    columna->addWidget(ProgressBar1);
    columna->addWidget(Label3);
    columna->addStretch(1);
    columna->addWidget(Check1);

    // Fixed at its size of design, or what its controls need when that is more.
    const QSize diseno = TwipsAPixeles(6165, 2775);
    altoDiseno_ = diseno.height();
    setFixedSize(std::max(diseno.width(), columna->minimumSize().width()),
                 std::max(altoDiseno_, columna->minimumSize().height()));

    connect(Command1, &QPushButton::clicked, this, &FormIndexar::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FormIndexar::Command2_Click);
    // The window sees keys before its controls: Esc anywhere acts as Command2.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void FormIndexar::EstablecerRutaPrograma(const QString& ruta) {
    rutaPrograma_ = ruta.endsWith(QLatin1Char('/')) ? ruta : ruta + QLatin1Char('/');
}

QString FormIndexar::TextoTiempo(double segundos, const QLocale& locale) {
    const QString separador = locale.decimalPoint();
    if (segundos > 60) {
        const qint64 minutos = qint64(std::floor(segundos / 60));
        // Whole seconds rounded half to even, then modulo 60.
        const double resto = std::fmod(std::nearbyint(segundos), 60.0);
        return QStringLiteral("Tiempo total: ") + QString::number(minutos) +
               QStringLiteral(" minutos, ") + FormatoAlmohadillas(resto, separador) +
               QStringLiteral(" segundos");
    }
    return QStringLiteral("Tiempo total: ") + FormatoAlmohadillas(segundos, separador) +
           QStringLiteral(" segundos");
}

void FormIndexar::Cargar() {
    using namespace plataforma;
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect g = pantalla->geometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 4);
    }

    // The program's folders. (The viewer's help file is not opened from this window.)
    if (rutaPrograma_.isEmpty()) rutaPrograma_ = plataforma::RutaPrograma();
    rutaTextos_ = Ruta(indexar::CarpetaTextos(Ruta(rutaPrograma_)));

    // The warning.
    Mensaje aviso;
    aviso.texto =
        QStringLiteral("      ATENCION: el proceso de indexar un texto es lento.") + kFinLinea +
        QStringLiteral("Indique si quiere continuar o si prefiere cancelarlo.") + kFinLinea +
        kFinLinea + QStringLiteral("      El  texto  para  indexar  debe  estar  archivado  como") +
        kFinLinea + QStringLiteral("'sólo texto' (*.txt), no con formatos de Word, WordPerfect,") +
        kFinLinea + QStringLiteral("o de cualquier otro procesador de textos.");
    aviso.botones = Botones::AceptarCancelar;
    aviso.botonPredeterminado = 1;
    aviso.icono = Icono::Informacion;
    aviso.titulo = QStringLiteral("Indexar un texto");
    if (dialogos().MostrarMensaje(aviso) != Respuesta::Aceptar) return TerminarPrograma();

    // The source text.
    DialogoArchivo abrir;
    abrir.titulo = QStringLiteral("Indicar el texto para indexar");
    abrir.filtro = QStringLiteral("Archivos de texto (*.txt)|*.txt|Todos los archivos (*.*)|*.*");
    abrir.nombre = QString();
    abrir.carpeta = rutaTextos_;
    const QString ruta = dialogos().AbrirArchivo(abrir);
    if (ruta.isEmpty()) return TerminarPrograma();

    // Only ".txt" (any case), and a file that can be read as a source text; the base path
    // drops those four characters.
    if (const indexar::ComprobacionFuente c = indexar::ComprobarFuente(Ruta(ruta));
        c.fallo != indexar::FalloFuente::Ninguno) {
        if (c.fallo == indexar::FalloFuente::Extension)
            MsgBox(QString::fromStdString(c.mensaje));
        else
            MsgBox(QString::fromStdString(c.mensaje), Icono::Error);
        return TerminarPrograma();
    }
    rutaFuente_ = ruta;
    rutaTexto_ = ruta.chopped(4);

    // The descriptor, empty until the run completes. The message names the file and the
    // system's reason after the usual first line.
    const QString descriptor = rutaTexto_ + QStringLiteral(".mvi");
    if (!CrearDescriptorVacio(Ruta(descriptor))) {
        const int numero = errno;
        MsgBox(QStringLiteral("ERROR: el disco está lleno o protegido contra escritura") +
                   kFinLinea + descriptor + QStringLiteral(": ") +
                   QString::fromStdString(MotivoSistema(numero)),
               Icono::Error);
        return TerminarPrograma();
    }

    // The name of the text, kept exactly as typed.
    const std::optional<QString> nombre =
        dialogos().PedirTexto(QStringLiteral("Indicar un nombre para el texto.") + kFinLinea +
                                  QStringLiteral("No tiene por qué ser en clave;") + kFinLinea +
                                  QStringLiteral("puede constar de varias palabras."),
                              QString(), QString());
    if (!nombre || nombre->isEmpty()) return TerminarPrograma();
    // A line end would split the descriptor's first line, and a name of blanks leaves the
    // viewer's window without a title: both are refused, and the program ends.
    if (const std::string motivo = MotivoTituloNoValido(ACp1252(*nombre)); !motivo.empty()) {
        MsgBox(QStringLiteral("ERROR: ") + QString::fromStdString(motivo), Icono::Error);
        return TerminarPrograma();
    }
    tituloTexto_ = *nombre;
    MostrarNombre(tituloTexto_);
    // The window now waits for Command1 or Command2.
}

indexar::Avisos FormIndexar::AvisosDeVentana() {
    indexar::Avisos avisos;
    avisos.alComenzarFase = [this](indexar::Fase fase, int64_t minimo, int64_t maximo) {
        if (fase == indexar::Fase::Indices) {
            Label3->setText(QStringLiteral("Guardando los índices en disco"));
            Label3->repaint();
        }
        ProgressBar1->setRange(EnRango(minimo), EnRango(maximo));
        ProgressBar1->setValue(EnRango(minimo));
    };
    avisos.alAvanzar = [this](indexar::Fase fase, int64_t valor) {
        if (alPuntoDeProgreso) alPuntoDeProgreso(fase, valor);
        QCoreApplication::processEvents();  // Command2 and Esc work only here
        if (terminado_) return false;
        ProgressBar1->setValue(EnRango(valor));
        if (fase == indexar::Fase::Lectura) {
            Label3->setText(QString::number(valor));
            Label3->repaint();
        }
        return true;
    };
    return avisos;
}

void FormIndexar::MostrarError(const std::string& mensaje, bool conIcono) {
    plataforma::MsgBox(QString::fromStdString(mensaje),
                       conIcono ? plataforma::Icono::Error : plataforma::Icono::Ninguno);
}

void FormIndexar::Command1_Click() {
    using namespace plataforma;
    if (enEjecucion_ || terminado_ || rutaTexto_.isEmpty()) return;
    enEjecucion_ = true;

    // The option stays in force but disappears; the name shows the run.
    Check1->hide();
    Command1->setEnabled(false);
    MostrarNombre(QStringLiteral("Indexando el texto: ") + tituloTexto_);
    Label2->repaint();

    // Templates, scan, word index files, descriptor.
    QElapsedTimer reloj;
    reloj.start();
    indexar::OpcionesIndexado op;
    op.rutaPrograma = Ruta(rutaPrograma_);
    op.rutaTexto = Ruta(rutaTexto_);
    op.rutaFuente = Ruta(rutaFuente_);
    op.tituloTexto = ACp1252(tituloTexto_);
    op.soloPrimeraPalabra = Check1->isChecked();
    const indexar::Avisos avisos = AvisosDeVentana();

    indexar::Sesion sesion;
    sesion.opciones = op;
    sesion.carpetaTemporales = Ruta(rutaTextos_);
    sesion.conservarAlCancelar = true;  // Esc or "Cancelar" leave what was written
    sesion.alIndexar = [&](const indexar::ResultadoIndexado&) {
        // The time taken.
        Label3->setText(TextoTiempo(double(reloj.nsecsElapsed()) / 1e9));
        Label3->repaint();
    };
    // The topic file on request.
    std::optional<QTemporaryDir> carpetaPropia;  // removed after the last message
    sesion.carpetaTemas = [&](const indexar::ResultadoIndexado&) -> std::optional<std::string> {
        Mensaje pregunta;
        pregunta.texto = QStringLiteral("PARECE QUE ESTE ARCHIVO ADMITE LA") + kFinLinea +
                         QStringLiteral("CONSTRUCCIÓN DE UN FICHERO TEMÁTICO.") + kFinLinea +
                         kFinLinea +
                         QStringLiteral("Indique si quiere construir ahora el fichero") +
                         QStringLiteral(" temático, o no.");
        pregunta.botones = Botones::SiNo;
        pregunta.titulo = QStringLiteral("INDEXACION");
        if (dialogos().MostrarMensaje(pregunta) != Respuesta::Si) return std::nullopt;
        Label3->setText(QStringLiteral("Construyendo el fichero temático"));
        Label3->repaint();
        // The staging database lives in the texts folder; when the user may not write
        // there (a program folder installed for every user), in a folder of this run's
        // own, removed with it.
        QString carpetaTemporal = rutaTextos_;
        if (!AdmiteTemporal(rutaTextos_)) {
            carpetaPropia.emplace(QDir::tempPath() + QStringLiteral("/Indexar-XXXXXX"));
            if (carpetaPropia->isValid()) carpetaTemporal = carpetaPropia->path() + '/';
        }
        return Ruta(carpetaTemporal);
    };
    // End of run: the last message, then the clean-up.
    sesion.alTerminar = [&](const indexar::ResultadoIndexado&) {
        Mensaje fin;
        fin.texto = QStringLiteral("FIN DEL PROCESO");
        fin.titulo = QStringLiteral("INDEXACION");
        dialogos().MostrarMensaje(fin);
    };
    // The busy pointer over the run; the messages of the session have the normal one.
    const indexar::ResultadoSesion r = [&] {
        const CursorOcupado ocupado;
        return indexar::IndexarSesion(sesion, avisos);
    }();
    if (terminado_ || r.estado == indexar::Estado::Cancelado) return;  // ended at Esc/Command2
    if (r.estado == indexar::Estado::Fallido)
        MostrarError(r.error,
                     r.paso == indexar::Paso::Temas || r.tipoError == indexar::TipoError::Otro);
    TerminarPrograma();
}

void FormIndexar::Command2_Click() { TerminarPrograma(); }

void FormIndexar::MostrarNombre(const QString& texto) {
    Label2->setText(texto);
    // The window keeps its width; a long name takes more lines and the window more height.
    layout()->activate();
    const int alto = std::max(altoDiseno_, layout()->totalHeightForWidth(width()));
    if (alto != height()) setFixedSize(width(), alto);
}

void FormIndexar::TerminarPrograma() {
    if (terminado_) return;
    terminado_ = true;
    hide();
    emit programaTerminado();
}

bool FormIndexar::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        Command2_Click();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void FormIndexar::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        Command2_Click();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void FormIndexar::closeEvent(QCloseEvent* evento) {
    TerminarPrograma();
    evento->accept();
}

}  // namespace morva
