// FormIndexar driven headless: scripted dialogs answer the start-up and end-of-run
// questions, the buttons are clicked through their object names, and the window reports
// the end of the program instead of ending the process.
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPushButton>

#include "comun.hpp"
#include "indexar/form_indexar.hpp"
#include "tests/apoyo/dialogos_guionados.hpp"

using namespace prueba;
using morva::FormIndexar;
using morva::plataforma::Botones;
using morva::plataforma::DialogosGuionados;
using morva::plataforma::Icono;
using morva::plataforma::Respuesta;

namespace {

// The start-up warning exactly as the form must show it. Tests compare it for equality, "\r\n"
// line ends included, so any change to the form's wording has to be copied here.
const QString kAviso = QStringLiteral(
    "      ATENCION: el proceso de indexar un texto es lento.\r\n"
    "Indique si quiere continuar o si prefiere cancelarlo.\r\n"
    "\r\n"
    "      El  texto  para  indexar  debe  estar  archivado  como\r\n"
    "'sólo texto' (*.txt), no con formatos de Word, WordPerfect,\r\n"
    "o de cualquier otro procesador de textos.");
// The topic-file question. The form asks it only when the scan found topic paragraphs, and it
// shows up between the warning and "FIN DEL PROCESO" in the message lists.
const QString kPregunta = QStringLiteral(
    "PARECE QUE ESTE ARCHIVO ADMITE LA\r\n"
    "CONSTRUCCIÓN DE UN FICHERO TEMÁTICO.\r\n"
    "\r\n"
    "Indique si quiere construir ahora el fichero temático, o no.");

// The program folder holds the templates and a "Textos/" folder with the texts.
class VentanaFormIndexar : public Carpeta {
  protected:
    // Each test gets a fresh folder from Carpeta with an empty Textos/ inside. The scripted
    // dialogs are installed before any Cargar, so every question the form asks is answered from
    // dialogos_'s queues. The connection counts programaTerminado into finales_, so a test can
    // check that the end is reported once and not twice.
    void SetUp() override {
        Carpeta::SetUp();
        textos_ = dir_ + "Textos/";
        fs::create_directories(textos_);
        morva::plataforma::EstablecerDialogos(&dialogos_);
        form_.EstablecerRutaPrograma(QString::fromStdString(dir_));
        QObject::connect(&form_, &FormIndexar::programaTerminado, [this] { ++finales_; });
    }
    // The scripted dialogs are uninstalled before the fixture and its dialogos_ are destroyed, so
    // the installed pointer never outlives the object it points to.
    void TearDown() override {
        morva::plataforma::EstablecerDialogos(nullptr);
        Carpeta::TearDown();
    }

    // Writes the text and scripts the start-up: OK, the file, the name.
    void Preparar(const std::string& archivo, const std::string& texto, const QString& nombre) {
        Escribir(textos_ + archivo, texto);
        dialogos_.respuestasMensaje.push_back(Respuesta::Aceptar);
        dialogos_.respuestasArchivo.push_back(QString::fromStdString(textos_ + archivo));
        dialogos_.respuestasTexto.push_back(nombre);
    }

    // Looks up a control by the form's own object name, such as "Command1" or "Label2". A miss is
    // recorded as a failure naming the control, and null is returned.
    template <class T>
    T* Control(const char* nombre) {
        T* c = form_.findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }

    // The tests read results right after Clic. They therefore rely on the click's handler running
    // the whole indexing, with its closing dialogs, before it returns.
    void Clic(const char* boton) { Control<QPushButton>(boton)->click(); }

    // Gives bare file names, sorted bytewise. Upper case sorts before lower case, so "Texto.TXT"
    // precedes "Texto.cap". "texto.mvi" precedes "textotemp.mdb" because '.' sorts below 't'.
    std::vector<std::string> Archivos() {
        std::vector<std::string> nombres;
        for (const auto& e : fs::directory_iterator(textos_))
            nombres.push_back(e.path().filename().string());
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }

    // dialogos_ is declared before form_, so form_ is destroyed first. finales_ counts the
    // programaTerminado signals.
    DialogosGuionados dialogos_;
    FormIndexar form_;
    std::string textos_;
    int finales_ = 0;
};

// Cancel on the warning ends at once. The warning is the only dialog shown, and the end is
// signalled exactly once.
TEST_F(VentanaFormIndexar, WarningNotAnsweredWithOkEndsTheProgram) {
    dialogos_.respuestasMensaje.push_back(Respuesta::Cancelar);
    form_.Cargar();
    EXPECT_TRUE(form_.Terminado());
    EXPECT_EQ(finales_, 1);
    ASSERT_EQ(dialogos_.llamadas.size(), 1u);
    const auto& m = dialogos_.llamadas[0].mensaje;
    EXPECT_EQ(m.texto, kAviso);
    EXPECT_EQ(m.titulo, QStringLiteral("Indexar un texto"));
    EXPECT_EQ(m.botones, Botones::AceptarCancelar);
    EXPECT_EQ(m.botonPredeterminado, 1);
    EXPECT_EQ(m.icono, Icono::Informacion);
}

// No file answer is queued, so the open dialog returns without a file. The dialog must open on the
// Textos folder with an empty name and a filter written as "|"-separated description and pattern
// pairs. Nothing is created in the folder.
TEST_F(VentanaFormIndexar, OpenDialogCancelledEndsTheProgram) {
    dialogos_.respuestasMensaje.push_back(Respuesta::Aceptar);
    form_.Cargar();
    EXPECT_TRUE(form_.Terminado());
    ASSERT_EQ(dialogos_.llamadas.size(), 2u);
    const auto& d = dialogos_.llamadas[1].archivo;
    EXPECT_EQ(d.titulo, QStringLiteral("Indicar el texto para indexar"));
    EXPECT_EQ(d.filtro,
              QStringLiteral("Archivos de texto (*.txt)|*.txt|Todos los archivos (*.*)|*.*"));
    EXPECT_EQ(d.carpeta, QString::fromStdString(textos_));
    EXPECT_TRUE(d.nombre.isEmpty());
    EXPECT_TRUE(Archivos().empty());
}

// The extension is checked after the file is chosen and before anything is written. The .doc file
// stays alone in the folder.
TEST_F(VentanaFormIndexar, WrongExtensionWritesNothing) {
    Preparar("texto.doc", "#P 1\r\n", QStringLiteral("Nombre"));
    form_.Cargar();
    EXPECT_TRUE(form_.Terminado());
    EXPECT_EQ(dialogos_.Mensajes().last(),
              QStringLiteral("ERROR: el archivo a indexar debe tener la extensión .txt"));
    EXPECT_EQ(Archivos(), std::vector<std::string>{"texto.doc"});
}

// A folder named texto.mvi blocks the descriptor. The error message carries the full path and the
// reason, and it comes before the name question.
TEST_F(VentanaFormIndexar, DescriptorThatCannotBeCreatedEndsBeforeTheName) {
    Preparar("texto.txt", "#P 1\r\n", QStringLiteral("Nombre"));
    fs::create_directories(textos_ + "texto.mvi/dentro");
    form_.Cargar();
    EXPECT_TRUE(form_.Terminado());
    ASSERT_EQ(dialogos_.llamadas.back().tipo, DialogosGuionados::Llamada::Mensaje);
    EXPECT_EQ(dialogos_.llamadas.back().mensaje.texto,
              QStringLiteral("ERROR: el disco está lleno o protegido contra escritura\r\n") +
                  QString::fromStdString(textos_) +
                  QStringLiteral("texto.mvi: hay una carpeta con ese nombre"));
    EXPECT_EQ(dialogos_.llamadas.back().mensaje.icono, Icono::Error);
    EXPECT_EQ(dialogos_.respuestasTexto.size(), 1u);  // the name was never asked
}

// A name with a line end would break the descriptor's lines, a name of blanks would leave
// the viewer's window without a title: each is refused with a message, the program ends
// and the descriptor stays empty.
TEST_F(VentanaFormIndexar, NameWithALineEndOrOfBlanksIsRefused) {
    // The second case checks only part of the message. Each case uses its own form and re-queues
    // answers into the shared dialogos_.
    const struct {
        QString nombre;
        const char* mensaje;
    } casos[] = {
        {QStringLiteral("Uno\r\nFalse"),
         "ERROR: el nombre del texto no puede tener saltos de línea ni otros caracteres de "
         "control"},
        {QStringLiteral("Uno\nDos"), "saltos de línea"},
        {QStringLiteral("   "), "ERROR: el nombre del texto no puede estar en blanco"},
    };
    // llamadas is cleared so that back() refers to this case's last dialog. texto.mvi is made
    // before the name is checked and is left empty. It remains from earlier cases, and the test
    // still finds it empty after each one.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        FormIndexar form;
        form.EstablecerRutaPrograma(QString::fromStdString(dir_));
        dialogos_.llamadas.clear();
        Preparar("texto.txt", "#P 1\r\n", c.nombre);
        form.Cargar();
        EXPECT_TRUE(form.Terminado());
        ASSERT_EQ(dialogos_.llamadas.back().tipo, DialogosGuionados::Llamada::Mensaje);
        EXPECT_TRUE(dialogos_.llamadas.back().mensaje.texto.contains(QString::fromUtf8(c.mensaje)))
            << dialogos_.llamadas.back().mensaje.texto.toStdString();
        EXPECT_EQ(Leer(textos_ + "texto.mvi"), "");
        EXPECT_EQ(Archivos(), (std::vector<std::string>{"texto.mvi", "texto.txt"}));
    }
}

// A FIFO or a device in the place of the source text is refused before the descriptor is
// made (opening a FIFO would wait for a writer for ever).
TEST_F(VentanaFormIndexar, SourceThatIsNotARegularFileIsRefusedFirst) {
    // Captureless lambdas convert to the plain function pointers in preparar. A failing ASSERT
    // inside one returns only from that lambda.
    const struct {
        const char* nombre;
        void (*preparar)(const std::string& ruta);
        const char* motivo;
    } casos[] = {
        {"tuberia.txt", [](const std::string& r) { ASSERT_EQ(::mkfifo(r.c_str(), 0644), 0); },
         "no es un archivo normal, sino una tubería (FIFO)"},
        {"nulo.txt", [](const std::string& r) { fs::create_symlink("/dev/null", r); },
         "no es un archivo normal, sino un dispositivo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FormIndexar form;
        form.EstablecerRutaPrograma(QString::fromStdString(dir_));
        const std::string ruta = textos_ + c.nombre;
        c.preparar(ruta);
        // No name answer is queued, since the refusal comes before the name question.
        dialogos_.respuestasMensaje.push_back(Respuesta::Aceptar);
        dialogos_.respuestasArchivo.push_back(QString::fromStdString(ruta));
        form.Cargar();
        EXPECT_TRUE(form.Terminado());
        ASSERT_EQ(dialogos_.llamadas.back().tipo, DialogosGuionados::Llamada::Mensaje);
        EXPECT_EQ(
            dialogos_.llamadas.back().mensaje.texto,
            QString::fromUtf8("ERROR: no se puede leer el archivo " + ruta + ": " + c.motivo));
        // Strips the four-byte ".txt". For example, ".../tuberia.txt" becomes ".../tuberia", which
        // gives the descriptor and chapter-store paths that must not exist.
        const std::string base = ruta.substr(0, ruta.size() - 4);
        EXPECT_FALSE(fs::exists(base + ".mvi"));
        EXPECT_FALSE(fs::exists(base + ".cap"));
    }
}

// An empty answer to the name question ends the program without a message, unlike the blank name "
// ". The empty descriptor is left behind. The name dialog shows the prompt with an empty title.
TEST_F(VentanaFormIndexar, EmptyNameLeavesAnEmptyDescriptor) {
    Preparar("texto.txt", "#P 1\r\n", QString());
    form_.Cargar();
    EXPECT_TRUE(form_.Terminado());
    ASSERT_EQ(dialogos_.llamadas.back().tipo, DialogosGuionados::Llamada::Texto);
    EXPECT_EQ(dialogos_.llamadas.back().texto,
              QStringLiteral("Indicar un nombre para el texto.\r\nNo tiene por qué ser en "
                             "clave;\r\npuede constar de varias palabras."));
    EXPECT_TRUE(dialogos_.llamadas.back().titulo.isEmpty());
    EXPECT_EQ(Archivos(), (std::vector<std::string>{"texto.mvi", "texto.txt"}));
    EXPECT_EQ(fs::file_size(textos_ + "texto.mvi"), 0u);
}

// Command2 before the run ends the program. Only the descriptor made at start-up sits beside the
// text.
TEST_F(VentanaFormIndexar, CancelBeforeTheRunEndsTheProgram) {
    Preparar("texto.txt", "#P 1\r\n", QStringLiteral("Nombre"));
    form_.Cargar();
    ASSERT_FALSE(form_.Terminado());
    Clic("Command2");
    EXPECT_TRUE(form_.Terminado());
    EXPECT_EQ(Archivos(), (std::vector<std::string>{"texto.mvi", "texto.txt"}));
}

// The extension check ignores case, and the lower-case outputs sort after "Texto.TXT".
TEST_F(VentanaFormIndexar, WholeRunWithFirstWordOption) {
    // Capital extension: the outputs get lower-case extensions beside it.
    Preparar("Texto.TXT", "#L Libro\r\n#C Uno\r\n#P 1. En el principio\r\nera el verbo.\r\n",
             QStringLiteral(" Libro de prueba "));
    form_.Cargar();
    ASSERT_FALSE(form_.Terminado());
    // The label shows the name as typed, its surrounding blanks kept.
    EXPECT_EQ(Control<QLabel>("Label2")->text(), QStringLiteral(" Libro de prueba "));
    // With the first-word option checked, the paragraph "#P 1. En el principio" gets the title
    // "1.", as the chapter-store rows below show.
    Control<QCheckBox>("Check1")->setChecked(true);
    Clic("Command1");

    // After a run the option is hidden and Command1 disabled, so the run cannot be started again.
    EXPECT_TRUE(form_.Terminado());
    EXPECT_TRUE(Control<QCheckBox>("Check1")->isHidden());
    EXPECT_FALSE(Control<QPushButton>("Command1")->isEnabled());
    // The prefix "Indexando el texto: " ends in a blank and the name begins with one, hence the
    // two blanks.
    EXPECT_EQ(Control<QLabel>("Label2")->text(),
              QStringLiteral("Indexando el texto:  Libro de prueba "));
    EXPECT_TRUE(Control<QLabel>("Label3")->text().startsWith(QStringLiteral("Tiempo total: ")));
    // No topic question: the warning and the end only.
    ASSERT_EQ(dialogos_.Mensajes(), (QStringList{kAviso, QStringLiteral("FIN DEL PROCESO")}));
    EXPECT_EQ(dialogos_.llamadas.back().mensaje.titulo, QStringLiteral("INDEXACION"));
    EXPECT_EQ(Archivos(), (std::vector<std::string>{"Texto.TXT", "Texto.cap", "Texto.in1",
                                                    "Texto.in2", "Texto.mvi"}));
    // The descriptor is written with the name exactly as typed as its first line. A cancelled run
    // or a failed run leaves it empty.
    EXPECT_EQ(Leer(textos_ + "Texto.mvi"), " Libro de prueba \r\nTrue\r\n");
    EXPECT_EQ(Filas(textos_ + "Texto.cap", "Parrafos", "IdParrafo", {"Titulo"}),
              (std::vector<std::vector<std::string>>{{"#L"}, {"#C"}, {"1."}}));
}

// Each answer runs in a freshly emptied folder with its own form and its own scripted dialogs. The
// queue gives Aceptar to the warning, then the answer to the topic question.
TEST_F(VentanaFormIndexar, TopicQuestionOnlyWithTopicParagraphs) {
    for (const Respuesta respuesta : {Respuesta::Si, Respuesta::No}) {
        SCOPED_TRACE(respuesta == Respuesta::Si ? "Sí" : "No");
        fs::remove_all(textos_);
        fs::create_directories(textos_);
        DialogosGuionados guion;
        morva::plataforma::EstablecerDialogos(&guion);
        FormIndexar form;
        form.EstablecerRutaPrograma(QString::fromStdString(dir_));
        Escribir(textos_ + "t.txt", "#P 1\r\n\\FE: ACTO\r\nTexto.\r\n");
        guion.respuestasMensaje = {Respuesta::Aceptar, respuesta};
        guion.respuestasArchivo.push_back(QString::fromStdString(textos_ + "t.txt"));
        guion.respuestasTexto.push_back(QStringLiteral("T"));
        // The temporary databases go only after "FIN DEL PROCESO"; the staging one lives
        // in the texts folder.
        bool palabrasAlFin = false, temporalAlFin = false;
        // Samples the temporary databases at the moment "FIN DEL PROCESO" is shown. "ttemp.mdb" is
        // the text's base name "t" followed by "temp.mdb".
        guion.alMostrarMensaje = [&](const morva::plataforma::Mensaje& m) {
            if (m.texto != QStringLiteral("FIN DEL PROCESO")) return;
            palabrasAlFin = Existe(textos_ + "ttemp.mdb");
            temporalAlFin = Existe(textos_ + "Temporal.mdb");
        };
        form.Cargar();
        form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        EXPECT_TRUE(form.Terminado());
        ASSERT_EQ(guion.Mensajes(),
                  (QStringList{kAviso, kPregunta, QStringLiteral("FIN DEL PROCESO")}));
        // The calls are numbered in order: warning 0, file 1, name 2, topic question 3, end 4.
        EXPECT_EQ(guion.llamadas[3].mensaje.titulo, QStringLiteral("INDEXACION"));
        EXPECT_EQ(guion.llamadas[3].mensaje.botones, Botones::SiNo);
        EXPECT_TRUE(palabrasAlFin);
        // Temporal.mdb exists at the end message only when the answer is Si. Both temporary
        // databases are gone once Cargar's run returns.
        EXPECT_EQ(temporalAlFin, respuesta == Respuesta::Si);
        EXPECT_EQ(Existe(textos_ + "t.mdb"), respuesta == Respuesta::Si);
        EXPECT_FALSE(Existe(textos_ + "Temporal.mdb"));
        EXPECT_FALSE(Existe(textos_ + "ttemp.mdb"));
    }
    // guion died with its loop iteration, so the fixture's dialogs are installed again before
    // TearDown.
    morva::plataforma::EstablecerDialogos(&dialogos_);
}

// The long name must wrap inside Label2 without pushing Check1 below the window, both before the
// run and once the label gains the prefix during it.
TEST_F(VentanaFormIndexar, LongNameIsShownWholeBeforeAndDuringTheRun) {
    const QString nombre = QStringLiteral(
        "Santa Biblia Reina-Valera 1909, con las notas y los mapas de la edición revisada");
    Preparar("texto.txt", "#P 1\r\nTexto.\r\n", nombre);
    form_.Cargar();
    ASSERT_FALSE(form_.Terminado());
    auto* label2 = Control<QLabel>("Label2");
    // Every line of the name lies inside the label, and the label inside the window.
    const auto cabe = [&](const QString& texto) {
        // Activating the layout makes the geometries current before they are measured. The
        // word-wrapped bounding box of the text, centred in the label's contents rectangle, must
        // lie inside that rectangle.
        form_.layout()->activate();
        EXPECT_EQ(label2->text(), texto);
        const QRect caja = label2->contentsRect();
        const QRect usado = QFontMetrics(label2->font())
                                .boundingRect(caja, Qt::TextWordWrap | Qt::AlignCenter, texto);
        EXPECT_TRUE(caja.contains(usado)) << usado.width() << "x" << usado.height() << " in "
                                          << caja.width() << "x" << caja.height();
        EXPECT_TRUE(form_.rect().contains(label2->geometry()));
        EXPECT_LE(Control<QCheckBox>("Check1")->geometry().bottom(), form_.height());
    };
    form_.show();
    cabe(nombre);
    bool comprobado = false;
    // Only the first progress point checks the layout. By then the run is under way and the label
    // shows the prefixed name.
    form_.alPuntoDeProgreso = [&](morva::indexar::Fase, qint64) {
        if (comprobado) return;
        comprobado = true;
        cabe(QStringLiteral("Indexando el texto: ") + nombre);
    };
    Clic("Command1");
    EXPECT_TRUE(comprobado);
    EXPECT_EQ(dialogos_.Mensajes().last(), QStringLiteral("FIN DEL PROCESO"));
}

// The staging database goes elsewhere, and the topic file still gets topic FE, numbered 1, and
// subtopic ACTO from "\FE: ACTO". The blocking folder is left untouched and "ttemp.mdb" is
// removed.
TEST_F(VentanaFormIndexar, TopicFileBuiltWhenTheTextsFolderCannotHoldTheStagingDatabase) {
    // "Temporal.mdb" cannot be made in the texts folder (here a folder holds that name, the
    // same for a folder the user may not write to): the staging goes elsewhere.
    Preparar("t.txt", "#P 1\r\n\\FE: ACTO\r\nTexto.\r\n", QStringLiteral("T"));
    fs::create_directories(textos_ + "Temporal.mdb/dentro");
    dialogos_.respuestasMensaje.push_back(Respuesta::Si);
    form_.Cargar();
    Clic("Command1");
    EXPECT_TRUE(form_.Terminado());
    EXPECT_EQ(dialogos_.Mensajes(),
              (QStringList{kAviso, kPregunta, QStringLiteral("FIN DEL PROCESO")}));
    EXPECT_EQ(Filas(textos_ + "t.mdb", "Temas", "IndiceTemas", {"IdTema", "Tema"}),
              (std::vector<std::vector<std::string>>{{"1", "FE"}}));
    EXPECT_EQ(Filas(textos_ + "t.mdb", "Subtemas", "IndiceSubtemas", {"SubTema"}),
              (std::vector<std::vector<std::string>>{{"ACTO"}}));
    EXPECT_TRUE(fs::is_directory(textos_ + "Temporal.mdb/dentro"));
    EXPECT_FALSE(Existe(textos_ + "ttemp.mdb"));
}

// 200 paragraphs make about 5,900 bytes: 28 bytes each for 1–9, 29 for 10–99 and 30 for 100–200.
// Esc is sent once the scan passes 1000 bytes.
TEST_F(VentanaFormIndexar, EscDuringTheScanEndsTheProgramLeavingWhatWasWritten) {
    std::string texto;
    for (int p = 1; p <= 200; ++p)
        texto += "#P " + std::to_string(p) + "\r\nUn texto cualquiera.\r\n";
    Preparar("texto.txt", texto, QStringLiteral("Nombre"));
    form_.Cargar();
    ASSERT_FALSE(form_.Terminado());
    bool enviada = false;
    form_.alPuntoDeProgreso = [&](morva::indexar::Fase fase, qint64 valor) {
        if (fase == morva::indexar::Fase::Lectura && valor >= 1000 && !enviada) {
            enviada = true;
            // The event is posted, not sent, so it is delivered when the running scan processes
            // events. The target is Command2, the button that ends the program.
            QCoreApplication::postEvent(
                Control<QPushButton>("Command2"),
                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
    };
    Clic("Command1");
    EXPECT_TRUE(form_.Terminado());
    EXPECT_EQ(finales_, 1);
    // After a cancel the program ends without the end message. The chapter store keeps the rows
    // already written, so the count is between 0 and 200. The staging "textotemp.mdb" stays, and
    // the descriptor remains empty.
    EXPECT_EQ(dialogos_.Mensajes(), QStringList{kAviso});  // no message after the cancel
    EXPECT_EQ(Archivos(),
              (std::vector<std::string>{"texto.cap", "texto.mvi", "texto.txt", "textotemp.mdb"}));
    EXPECT_EQ(fs::file_size(textos_ + "texto.mvi"), 0u);
    const size_t filas =
        Filas(textos_ + "texto.cap", "Parrafos", "IdParrafo", {"IdParrafo"}).size();
    EXPECT_GT(filas, 0u);
    EXPECT_LT(filas, 200u);
}

// An empty text fails during the run with a message that has no icon and an empty title.
TEST_F(VentanaFormIndexar, RunErrorsShowTheirMessageAndEndTheProgram) {
    Preparar("vacio.txt", "", QStringLiteral("Nombre"));
    form_.Cargar();
    Clic("Command1");
    EXPECT_TRUE(form_.Terminado());
    ASSERT_EQ(dialogos_.Mensajes().last(), QStringLiteral("ERROR: el archivo está vacío"));
    EXPECT_EQ(dialogos_.llamadas.back().mensaje.icono, Icono::Ninguno);
    EXPECT_TRUE(dialogos_.llamadas.back().mensaje.titulo.isEmpty());  // the program's name

    DialogosGuionados guion;
    morva::plataforma::EstablecerDialogos(&guion);
    FormIndexar form;
    form.EstablecerRutaPrograma(QString::fromStdString(dir_));
    Escribir(textos_ + "t.txt", "#P 1\r\n");
    // A folder named t.in2 makes writing the second index fail. That message carries the full path
    // and the Error icon, and the descriptor stays empty.
    fs::create_directories(textos_ + "t.in2/dentro");
    guion.respuestasMensaje.push_back(Respuesta::Aceptar);
    guion.respuestasArchivo.push_back(QString::fromStdString(textos_ + "t.txt"));
    guion.respuestasTexto.push_back(QStringLiteral("T"));
    form.Cargar();
    form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_TRUE(form.Terminado());
    EXPECT_EQ(guion.Mensajes().last(),
              QString::fromStdString("ERROR: no se puede escribir el archivo " + textos_ +
                                     "t.in2: hay una carpeta con ese nombre"));
    EXPECT_EQ(guion.llamadas.back().mensaje.icono, Icono::Error);
    EXPECT_EQ(fs::file_size(textos_ + "t.mvi"), 0u);
    // The local guion dies at the end of the test, so the fixture's dialogs are reinstalled first.
    morva::plataforma::EstablecerDialogos(&dialogos_);
}

TEST(FormIndexarTextoTiempo, HashPatternWithTheLocaleSeparator) {
    const QLocale coma(QLocale::Spanish, QLocale::Spain);
    const QLocale punto(QLocale::English, QLocale::UnitedStates);
    struct Caso {
        double segundos;
        QLocale locale;
        const char* texto;
    } casos[] = {
        {75.4, coma, "Tiempo total: 1 minutos, 15, segundos"},
        {12.5, coma, "Tiempo total: 12,5 segundos"},
        {12.5, punto, "Tiempo total: 12.5 segundos"},
        {7.0, coma, "Tiempo total: 7, segundos"},
        {3.14159, coma, "Tiempo total: 3,14 segundos"},
        {0.25, coma, "Tiempo total: ,25 segundos"},
        {150.5, coma, "Tiempo total: 2 minutos, 30, segundos"},  // halves to even
        {151.5, coma, "Tiempo total: 2 minutos, 32, segundos"},
        {60.0, coma, "Tiempo total: 60, segundos"},
        {3725.2, coma, "Tiempo total: 62 minutos, 5, segundos"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormIndexar::TextoTiempo(c.segundos, c.locale), QString::fromUtf8(c.texto))
            << c.segundos;
}

}  // namespace

// When QT_QPA_PLATFORM is unset, the offscreen platform is used so the windows need no display.
int main(int argc, char** argv) {
    // Headless even when the test list is read at build time.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication is built first and takes the Qt arguments. Google Test then reads its own flags
    // from what remains.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Indexar"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
