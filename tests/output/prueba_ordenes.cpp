// The clipboard commands, modifying and saving the text, and the offers that keep its
// index in step, driven through the main window's commands with scripted dialogs and a
// scripted clipboard.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMenu>

#include "tests/apoyo/archivos.hpp"
#include "tests/output/ventana_salida.hpp"
#include "viewer/output/cita.hpp"
#include "viewer/output/guardar.hpp"
#include "viewer/output/modificar.hpp"

namespace morva::prueba {
namespace {

using plataforma::Respuesta;

class ClipboardCommands : public VentanaSalida {};

// "&Copiar" and "C&opiar con cita", with "&Añadir a lo copiado" off and on.
TEST_F(ClipboardCommands, CopyWithAndWithoutAppendAndCitation) {
    IndexarYAbrir();
    MV::ParrafoActual = 3;
    ASSERT_TRUE(MV::MostrarParrafo(3));
    const QString cita = QStringLiteral("(Génesis, Capítulo 1, 1)");

    portapapeles.texto = QStringLiteral("lo de antes");
    Seleccionar("creó Dios");
    EXPECT_TRUE(Boton("Copiar"));
    EXPECT_TRUE(Boton("CopiarCita"));
    EXPECT_FALSE(Boton("Cortar"));  // reading: the view is locked
    ventana->Ejecutar(QStringLiteral("mnuCopiarElemento"));
    EXPECT_EQ(portapapeles.texto, Vista1252("creó Dios"));
    // The view back at its start, nothing selected: the copy buttons follow.
    EXPECT_EQ(Vista().SelStart(), 0);
    EXPECT_EQ(Vista().SelLength(), 0);
    EXPECT_FALSE(Boton("Copiar"));
    EXPECT_FALSE(Boton("CopiarCita"));
    EXPECT_FALSE(Boton("Pegar"));  // nothing can be pasted into a locked view

    // Append mode: the passages are collected, one blank line between them; the citation
    // belongs to the new passage only, on its line.
    ventana->Elemento(QStringLiteral("mnuAñadirElemento"))->trigger();
    ASSERT_TRUE(ventana->MenuMarcado(QStringLiteral("mnuAñadirElemento")));
    Seleccionar("los cielos");
    ventana->PulsarBoton(QStringLiteral("CopiarCita"));
    EXPECT_EQ(portapapeles.texto, Vista1252("creó Dios\r\n\r\nlos cielos ") + cita);
    Seleccionar("la tierra.");
    ventana->Ejecutar(QStringLiteral("mnuCopiarElemento"));
    EXPECT_EQ(portapapeles.texto,
              Vista1252("creó Dios\r\n\r\nlos cielos ") + cita + Vista1252("\r\n\r\nla tierra."));

    // Append mode with an empty clipboard: the passage still follows two line ends.
    portapapeles.texto.clear();
    Seleccionar("En el principio creó");
    ventana->Ejecutar(QStringLiteral("mnuCopiarElemento"));
    EXPECT_EQ(portapapeles.texto, Vista1252("\r\n\r\nEn el principio creó"));

    // Append off: only the new passage.
    ventana->Elemento(QStringLiteral("mnuAñadirElemento"))->trigger();
    Seleccionar("los cielos y la tierra.");
    ventana->Ejecutar(QStringLiteral("mnuCopiarCitaElemento"));
    EXPECT_EQ(portapapeles.texto, Vista1252("los cielos y la tierra. ") + cita);

    // No selection (a shortcut whose item is still enabled): the clipboard ends empty.
    Vista().SetSelStart(3);
    ventana->Ejecutar(QStringLiteral("mnuCopiarCitaElemento"));
    EXPECT_EQ(portapapeles.texto, QString());
    EXPECT_EQ(portapapeles.escrituras, 5);
}

TEST_F(ClipboardCommands, TestamentTextsAreCopiedOnOneLine) {
    IndexarYAbrir(
        "#L Mateo\r\n#C Capítulo 1\r\n#P 1\r\nLibro de la genealogía  \r\n"
        "#P 2\r\n   de Jesucristo,\thijo de David.\r\n",
        "Nuevo Testamento de prueba");
    // A window of both verses.
    MV::ParrafoActual = 3;
    ASSERT_TRUE(MV::MostrarParrafo(3));
    MV::UltimoParrafo = 4;
    MV::MostrarSiguiente(4);
    const QString t = Vista().Text();
    const int inicio = int(t.indexOf(QStringLiteral("genealogía")));
    const int fin = int(t.indexOf(QStringLiteral("David."))) + 6;
    Vista().SetSelStart(inicio);
    Vista().SetSelLength(fin - inicio);
    ventana->Ejecutar(QStringLiteral("mnuCopiarElemento"));
    EXPECT_EQ(portapapeles.texto, Vista1252("genealogía 2 de Jesucristo,\thijo de David."));
}

// Cut and paste work only on the text being modified; the buttons follow the selection,
// the mode and the clipboard.
TEST_F(ClipboardCommands, CutAndPasteOnlyInTheEditableView) {
    IndexarYAbrir();
    MV::ParrafoActual = 3;
    ASSERT_TRUE(MV::MostrarParrafo(3));
    // Reading: cut and paste change nothing, even when asked through a shortcut.
    Seleccionar("creó Dios");
    const QString lectura = Vista().Text();
    portapapeles.texto = QStringLiteral("pegado");
    ventana->Ejecutar(QStringLiteral("mnuCortarElemento"));
    ventana->Ejecutar(QStringLiteral("mnuPegarElemento"));
    EXPECT_EQ(Vista().Text(), lectura);
    EXPECT_EQ(portapapeles.texto, QStringLiteral("pegado"));

    // Modifying mode starts with "Pegar" as the clipboard says.
    Modificar();
    EXPECT_TRUE(Boton("Pegar"));
    ventana->Ejecutar(QStringLiteral("mnuVaciarPortapapelesElemento"));
    EXPECT_EQ(portapapeles.texto, QString());
    EXPECT_FALSE(Boton("Pegar"));

    Seleccionar("creó Dios\r\n");
    EXPECT_TRUE(Boton("Cortar"));
    EXPECT_FALSE(Boton("Guardar"));
    ventana->PulsarBoton(QStringLiteral("Cortar"));
    EXPECT_EQ(portapapeles.texto, Vista1252("creó Dios\r\n"));
    EXPECT_TRUE(Vista().Text().contains(Vista1252("En el principio los cielos")));
    EXPECT_TRUE(Boton("Pegar"));
    EXPECT_TRUE(Boton("Guardar"));  // the text changed
    EXPECT_FALSE(Boton("Cortar"));  // nothing selected any more

    // Pasted at the end of the text; the clipboard's line ends become CR LF and a
    // character the code page cannot hold becomes '?'.
    Vista().SetSelStart(Vista().Longitud());
    portapapeles.texto = QStringLiteral("uno\ndos\rtres ☺");
    ventana->PulsarBoton(QStringLiteral("Pegar"));
    EXPECT_TRUE(Vista().Text().endsWith(QStringLiteral("luz.\r\nuno\r\ndos\r\ntres ?")));

    // Pasting over a selection replaces it.
    Seleccionar("vacía");
    portapapeles.texto = Vista1252("llena");
    ventana->Ejecutar(QStringLiteral("mnuPegarElemento"));
    EXPECT_TRUE(Vista().Text().contains(Vista1252("desordenada y llena.")));
    EXPECT_EQ(Vista().Text().size(), Vista().Longitud());
}

// The items of "&Editar   " take the state of their buttons each time the menu opens, and
// follow them meanwhile, so that their shortcuts work on a new selection.
TEST_F(ClipboardCommands, EditMenuFollowsTheButtons) {
    IndexarYAbrir();
    Modificar();
    portapapeles.texto.clear();
    ventana->Ejecutar(QStringLiteral("mnuVaciarPortapapelesElemento"));
    QMenu* editar = ventana->Menu(QStringLiteral("mnuEditar"));
    struct Caso {
        const char* seleccion;  // "" for none
        bool copiar, cortar;
    };
    for (const Caso& c : {Caso{"creó", true, true}, Caso{"", false, false}}) {
        if (*c.seleccion)
            Seleccionar(c.seleccion);
        else
            Vista().SetSelStart(0);
        EXPECT_EQ(Menu("mnuCopiarElemento"), c.copiar) << c.seleccion;
        EXPECT_EQ(Menu("mnuCortarElemento"), c.cortar) << c.seleccion;
        emit editar->aboutToShow();
        EXPECT_EQ(Menu("mnuCopiarElemento"), c.copiar) << c.seleccion;
        EXPECT_EQ(Menu("mnuCopiarCitaElemento"), c.copiar) << c.seleccion;
        EXPECT_EQ(Menu("mnuCortarElemento"), c.cortar) << c.seleccion;
        EXPECT_FALSE(Menu("mnuPegarElemento"));
        for (const char* siempre :
             {"mnuAñadirElemento", "mnuVaciarPortapapelesElemento", "mnuSeleccionarTodoElemento"})
            EXPECT_TRUE(Menu(siempre)) << siempre;
    }
}

TEST_F(ClipboardCommands, SelectAllTakesWhatTheViewHolds) {
    IndexarYAbrir();
    MV::ParrafoActual = 3;
    ASSERT_TRUE(MV::MostrarParrafo(3));
    ventana->Ejecutar(QStringLiteral("mnuSeleccionarTodoElemento"));
    // Reading: the window of paragraphs only.
    EXPECT_EQ(Vista().SelStart(), 0);
    EXPECT_EQ(Vista().SelLength(), Vista().Longitud());
    EXPECT_EQ(Vista().SelText(),
              Vista1252("   1 En el principio\r\nEn el principio creó Dios\r\nlos cielos y la "
                        "tierra.\r\n"));
    // Modifying: the whole text.
    Modificar();
    ventana->Ejecutar(QStringLiteral("mnuSeleccionarTodoElemento"));
    EXPECT_EQ(Vista().SelText(), Vista1252(kTexto));
}

// ------------------------------------------------------------ modifying and saving

class ModifyAndSave : public VentanaSalida {};

TEST_F(ModifyAndSave, ReadOnlyFileIsNotModified) {
    IndexarYAbrir();
    const QString antes = Vista().Text();
    ASSERT_TRUE(QFile::setPermissions(base + QStringLiteral(".txt"),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ventana->Ejecutar(QStringLiteral("mnuModificarTextoElemento"));
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_EQ(UltimoMensaje().texto,
              Vista1252("ATENCION: el archivo es de sólo lectura.\r\nNo se puede modificar."));
    EXPECT_EQ(UltimoMensaje().icono, plataforma::Icono::Error);
    EXPECT_EQ(UltimoMensaje().titulo, QString());
    EXPECT_TRUE(Vista().Locked());
    EXPECT_EQ(Vista().Text(), antes);
}

// Why a source text cannot be saved, asked as an ordinary user (a child process that
// drops the superuser's rights): a writable file in a folder that cannot be written is
// told as the folder's fault, not as a read-only file.
QString MotivoComoUsuario(const QString& texto) {
    int tubo[2];
    if (::pipe(tubo) != 0) return QStringLiteral("<sin tubo>");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        if (::geteuid() == 0) {
            const gid_t grupo = 65534;
            if (::setgroups(1, &grupo) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(126);
        }
        const QByteArray m = salida::MotivoNoSePuedeGuardar(texto).toUtf8();
        const bool bien = ::write(tubo[1], m.constData(), size_t(m.size())) == m.size();
        ::_exit(bien ? 0 : 1);
    }
    ::close(tubo[1]);
    QByteArray leido;
    char trozo[512];
    for (ssize_t n; (n = ::read(tubo[0], trozo, sizeof trozo)) > 0;) leido.append(trozo, n);
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return QStringLiteral("<hijo falla>");
    return QString::fromUtf8(leido);
}

TEST(Guardable, EachReasonIsTheTrueOne) {
    char plantilla[] = "/tmp/morva-guardableXXXXXX";
    ASSERT_NE(::mkdtemp(plantilla), nullptr);
    const QString carpeta = QString::fromLocal8Bit(plantilla);
    const QString texto = carpeta + QStringLiteral("/texto.txt");
    ASSERT_TRUE(Escribir(texto, "#P 1\r\nuno\r\n"));
    const auto todos = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther |
                       QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const auto escribir =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    const auto leer = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

    ASSERT_TRUE(QFile::setPermissions(carpeta, todos | escribir));
    ASSERT_TRUE(QFile::setPermissions(texto, leer | escribir));
    EXPECT_EQ(MotivoComoUsuario(texto), QString());

    ASSERT_TRUE(QFile::setPermissions(carpeta, todos));
    EXPECT_EQ(MotivoComoUsuario(texto), salida::AvisoCarpetaSoloLectura(carpeta));
    EXPECT_EQ(salida::AvisoCarpetaSoloLectura(carpeta),
              QStringLiteral("ATENCION: no se puede escribir en la carpeta del texto:\r\n") +
                  carpeta + QStringLiteral("\r\nNo se puede modificar."));

    ASSERT_TRUE(QFile::setPermissions(carpeta, todos | escribir));
    ASSERT_TRUE(QFile::setPermissions(texto, leer));
    EXPECT_EQ(MotivoComoUsuario(texto), salida::AvisoSoloLectura());

    QFile::setPermissions(texto, leer | escribir);
    QDir(carpeta).removeRecursively();
}

TEST_F(ModifyAndSave, CancelledWarningChangesNothing) {
    IndexarYAbrir();
    const QString antes = Vista().Text();
    dialogos.respuestasMensaje.push_back(Respuesta::Cancelar);
    ventana->Ejecutar(QStringLiteral("mnuModificarTextoElemento"));
    const plataforma::Mensaje& m = UltimoMensaje();
    EXPECT_EQ(m.titulo, QStringLiteral("PRECAUCION: OPCION DE MODIFICAR UN TEXTO"));
    EXPECT_EQ(m.icono, plataforma::Icono::Exclamacion);
    EXPECT_EQ(m.botones, plataforma::Botones::AceptarCancelar);
    EXPECT_EQ(m.botonPredeterminado, 1);
    const QStringList lineas = m.texto.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lineas.size(), 12);  // eleven lines, each ended by CR LF
    EXPECT_EQ(lineas[0], QStringLiteral("ATENCION: OPCION PELIGROSA"));
    EXPECT_EQ(lineas[1], QString());
    EXPECT_EQ(lineas[6], QStringLiteral("   Para modificar un texto se carga todo entero: puede"));
    EXPECT_EQ(lineas[10], QStringLiteral("funciones, como la búsqueda por capítulos."));
    EXPECT_TRUE(Vista().Locked());
    EXPECT_EQ(Vista().Text(), antes);
    EXPECT_TRUE(Boton("BuscarCapítulos"));
}

TEST_F(ModifyAndSave, ConfirmedLoadsTheWholeTextEditable) {
    IndexarYAbrir();
    // The second chapter on view: its titles must not stay in the panels of the new mode.
    MV::ParrafoActual = 6;
    ASSERT_TRUE(MV::MostrarParrafo(6));
    ASSERT_EQ(ventana->Panel(QStringLiteral("TituloCapitulo")), Vista1252("Capítulo 2"));
    Modificar();
    // The caret is at the start, on the line before the first marker: no book, no chapter.
    EXPECT_EQ(ventana->Panel(QStringLiteral("TituloLibro")), QString());
    EXPECT_EQ(ventana->Panel(QStringLiteral("TituloCapitulo")), QString());
    EXPECT_EQ(Vista().Text(), Vista1252(kTexto));
    EXPECT_EQ(Vista().SelStart(), 0);
    EXPECT_EQ(MV::PrimerParrafo, 1);
    EXPECT_EQ(MV::UltimoParrafo, MV::NumParrafos);
    EXPECT_FALSE(Boton("BuscarCapítulos"));
    EXPECT_FALSE(Boton("BuscarTemas"));
    EXPECT_TRUE(Menu("mnuBuscar"));
    EXPECT_FALSE(Menu("mnuBuscarCapítulosElemento"));
    EXPECT_FALSE(Boton("Guardar"));
    EXPECT_FALSE(Boton("Pegar"));  // the clipboard is empty

    // Every caret move shows its book and chapter; byte i of the file is character i,
    // the line before the first marker included.
    Seleccionar("Y dijo Dios");
    Vista().SetSelLength(0);
    EXPECT_EQ(ventana->Panel(QStringLiteral("TituloCapitulo")), Vista1252("Capítulo 2"));
    EXPECT_EQ(MV::ParrafoCursor, 6);
    // The last word of a paragraph: a count that forgot the line before the first marker
    // would land in the next chapter's heading.
    Seleccionar("vacía.");
    Vista().SetSelLength(0);
    EXPECT_EQ(ventana->Panel(QStringLiteral("TituloCapitulo")), Vista1252("Capítulo 1"));
    EXPECT_EQ(MV::ParrafoCursor, 4);
    EXPECT_EQ(MV::ConstruirCita(), Vista1252("(Génesis, Capítulo 1, 2)"));

    // Typing enables "Guardar"; the menu item copies it when "Archivo" opens.
    Vista().EnviarTecla(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_TRUE(Boton("Guardar"));
    emit ventana->Menu(QStringLiteral("mnuArchivo"))->aboutToShow();
    EXPECT_TRUE(Menu("mnuGuardarElemento"));

    // A paragraph window ends the mode: the view is locked, the commands of the mode go.
    MV::ParrafoActual = 3;
    ASSERT_TRUE(MV::MostrarParrafo(3));
    EXPECT_TRUE(Vista().Locked());
    EXPECT_FALSE(Boton("Guardar"));
    EXPECT_FALSE(Boton("Pegar"));
    EXPECT_TRUE(Boton("BuscarCapítulos"));
    // Its shortcut (Ctrl+P) works at once, before the menu "Buscar" is ever opened.
    EXPECT_TRUE(Menu("mnuBuscarCapítulosElemento"));
    emit ventana->Menu(QStringLiteral("mnuBuscar"))->aboutToShow();
    EXPECT_TRUE(Menu("mnuBuscarCapítulosElemento"));
}

TEST_F(ModifyAndSave, SaveAndSaveAs) {
    IndexarYAbrir();
    Modificar();
    Vista().SetSelStart(Vista().Longitud());
    Vista().SetSelText(Vista1252("#P 4\r\nY fue la tarde.\r\n"));
    ASSERT_TRUE(Boton("Guardar"));

    // Save: the view's text and one line end more; the offer to index is declined.
    dialogos.respuestasMensaje.push_back(Respuesta::No);
    ventana->PulsarBoton(QStringLiteral("Guardar"));
    const QByteArray guardado = Cp(std::string(kTexto) + "#P 4\r\nY fue la tarde.\r\n\r\n");
    EXPECT_EQ(Leer(base + QStringLiteral(".txt")), guardado);
    EXPECT_EQ(UltimoMensaje().texto, salida::PreguntaTrasGuardar());
    EXPECT_EQ(UltimoMensaje().botones, plataforma::Botones::SiNo);
    EXPECT_FALSE(Boton("Guardar"));  // no second save without a change
    EXPECT_FALSE(Vista().Locked());

    // Save as: the file as last saved, not the view's unsaved change.
    Vista().EnviarTecla(Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    const QString copia = dir.path() + QStringLiteral("/copia.txt");
    dialogos.respuestasArchivo.push_back(copia);
    ventana->Ejecutar(QStringLiteral("mnuGuardarComoElemento"));
    const auto& pedido = dialogos.llamadas.back().archivo;
    EXPECT_EQ(pedido.titulo, QStringLiteral("Guardar texto con nombre distinto"));
    EXPECT_EQ(pedido.filtro,
              QStringLiteral("Ficheros de texto (*.txt)|*.txt|Todos los archivos (*.*)|*.*"));
    EXPECT_EQ(pedido.nombre, QString());
    EXPECT_EQ(Leer(copia), guardado);
    EXPECT_EQ(MV::RutaTexto, base);  // the open text stays the same

    // A cancelled dialog writes nothing.
    ASSERT_TRUE(QFile::remove(copia));
    ventana->Ejecutar(QStringLiteral("mnuGuardarComoElemento"));
    EXPECT_FALSE(QFileInfo::exists(copia));
}

// The write runs past the file-size limit: the old text stays byte for byte, the message
// is shown and "Guardar" stays enabled.
TEST_F(ModifyAndSave, FailedSaveKeepsOldTextAndSaveEnabled) {
    IndexarYAbrir();
    Modificar();
    Vista().SetSelStart(Vista().Longitud());
    Vista().SetSelText(QString(20000, u'a'));
    const QByteArray viejo = Leer(base + QStringLiteral(".txt"));

    {
        const pruebas::LimiteTamanoArchivos limite(4096);
        ASSERT_TRUE(limite.Activa());
        ventana->PulsarBoton(QStringLiteral("Guardar"));
    }

    EXPECT_EQ(dialogos.Mensajes().last(),
              QStringLiteral("Error en la escritura del fichero\r\n") + base +
                  QStringLiteral(".txt: el archivo pasa del tamaño máximo permitido"));
    EXPECT_EQ(UltimoMensaje().icono, plataforma::Icono::Error);
    EXPECT_EQ(Leer(base + QStringLiteral(".txt")), viejo);
    EXPECT_TRUE(Boton("Guardar"));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("texto*")}, QDir::Files),
              QStringList({QStringLiteral("texto.cap"), QStringLiteral("texto.in1"),
                           QStringLiteral("texto.in2"), QStringLiteral("texto.mvi"),
                           QStringLiteral("texto.txt")}));
}

// Saved, then indexed again at once: the text opens anew, reading, at the caret's place.
TEST_F(ModifyAndSave, ReindexAfterSaveReopensAtTheCaret) {
    IndexarYAbrir();
    const int32_t antes = MV::NumParrafos;
    Modificar();
    Seleccionar("#P 3");
    Vista().SetSelLength(0);
    Vista().SetSelText(Vista1252("#P 2b\r\nY vio Dios la luz.\r\n"));
    Seleccionar("Y vio Dios");
    Vista().SetSelLength(0);
    dialogos.respuestasMensaje.push_back(Respuesta::Si);
    ventana->Ejecutar(QStringLiteral("mnuGuardarElemento"));

    EXPECT_TRUE(Vista().Locked());
    EXPECT_EQ(MV::NumParrafos, antes + 1);
    EXPECT_FALSE(salida::IndiceDesfasado(base));
    EXPECT_EQ(MV::PrimerParrafo, 6);
    EXPECT_TRUE(Vista().Text().contains(QStringLiteral("Y vio Dios la luz.")));
    EXPECT_EQ(MV::TituloParrafoActual, QStringLiteral("2b"));
    EXPECT_FALSE(Boton("Guardar"));
    EXPECT_EQ(dialogos.Mensajes().size(), 2);  // the warning and the question, nothing more
}

// A text whose source is newer than its index: the reader may index it again first, or
// open it as it is.
TEST_F(ModifyAndSave, StaleIndexIsOfferedForReindexOnOpen) {
    Indexar(kTexto);
    // Edited outside the viewer: one paragraph more.
    ASSERT_TRUE(Escribir(base + QStringLiteral(".txt"),
                         Cp(std::string(kTexto) + "#P 4\r\nY fue la tarde.\r\n")));
    struct Caso {
        Respuesta respuesta;
        int32_t parrafos;
    };
    for (const Caso& c : {Caso{Respuesta::No, 6}, Caso{Respuesta::Si, 7}}) {
        EnvejecerIndice();
        dialogos.llamadas.clear();
        dialogos.respuestasMensaje.push_back(c.respuesta);
        ASSERT_TRUE(Abrir()) << dialogos.Mensajes().join(u'|').toStdString();
        ASSERT_EQ(dialogos.Mensajes().size(), 1);
        EXPECT_EQ(UltimoMensaje().texto,
                  salida::PreguntaIndiceDesfasado(base + QStringLiteral(".txt")));
        EXPECT_EQ(UltimoMensaje().icono, plataforma::Icono::Pregunta);
        EXPECT_EQ(MV::NumParrafos, c.parrafos);
    }
    // Indexed again: no question any more.
    dialogos.llamadas.clear();
    ASSERT_TRUE(Abrir());
    EXPECT_TRUE(dialogos.Mensajes().isEmpty());
}

// Changes not saved are offered to be saved before the text is closed.
TEST_F(ModifyAndSave, UnsavedChangesAreOfferedBeforeClosing) {
    struct Caso {
        Respuesta respuesta;
        bool guardado;
    };
    for (const Caso& c : {Caso{Respuesta::No, false}, Caso{Respuesta::Si, true}}) {
        IndexarYAbrir();
        Modificar();
        Vista().SetSelStart(0);
        Vista().SetSelText(QStringLiteral("Nuevo "));
        dialogos.llamadas.clear();
        dialogos.respuestasMensaje.push_back(c.respuesta);
        ventana->Ejecutar(QStringLiteral("mnuCerrarElemento"));
        ASSERT_EQ(dialogos.Mensajes().size(), 1);
        EXPECT_TRUE(UltimoMensaje().texto.contains(QStringLiteral("¿Desea guardar")));
        EXPECT_FALSE(MV::TextoAbierto());
        EXPECT_EQ(Leer(base + QStringLiteral(".txt")).startsWith("Nuevo Pr"), c.guardado);
    }
    // Nothing changed since the last save: closing asks nothing.
    IndexarYAbrir();
    Modificar();
    dialogos.llamadas.clear();
    ventana->Ejecutar(QStringLiteral("mnuCerrarElemento"));
    EXPECT_TRUE(dialogos.Mensajes().isEmpty());
}

}  // namespace
}  // namespace morva::prueba
