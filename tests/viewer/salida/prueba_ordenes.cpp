// The clipboard commands, modifying and saving the text, and the offers that keep its
// index in step, driven through the main window's commands with scripted dialogs and a
// scripted clipboard.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QInputMethodEvent>
#include <QMenu>
#include <QStatusBar>
#include <functional>

#include "busqueda/comprobar_conjunto.hpp"
#include "cita/cita.hpp"
#include "lugares/texto_cp1252.hpp"
#include "tests/apoyo/archivos.hpp"
#include "tests/viewer/salida/ventana_salida.hpp"
#include "viewer/salida/cita_visor.hpp"
#include "viewer/salida/guardar.hpp"
#include "viewer/salida/modificar.hpp"
#include "viewer/salida/ordenes_portapapeles.hpp"

namespace morva::prueba {
namespace {

using plataforma::Respuesta;

class ClipboardCommands : public VentanaSalida {};

// "&Copiar" and "C&opiar con cita", with "&Añadir a lo copiado" off and on.
TEST_F(ClipboardCommands, CopyWithAndWithoutAppendAndCitation) {
    IndexarYAbrir();
    ASSERT_TRUE(Mostrar(3));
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
    ASSERT_TRUE(Mostrar(3));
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
    ASSERT_TRUE(Mostrar(3));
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
    ASSERT_TRUE(Mostrar(3));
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
    ASSERT_TRUE(Mostrar(6));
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

    // A paragraph window ends the mode (the change given up): the view is locked, the
    // commands of the mode go.
    dialogos.respuestasMensaje.push_back(Respuesta::No);
    ASSERT_TRUE(Mostrar(3));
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

    // Save: the view's text, which ends with its line end; the offer to index is declined.
    dialogos.respuestasMensaje.push_back(Respuesta::No);
    ventana->PulsarBoton(QStringLiteral("Guardar"));
    const QByteArray guardado = Cp(std::string(kTexto) + "#P 4\r\nY fue la tarde.\r\n");
    EXPECT_EQ(Leer(base + QStringLiteral(".txt")), guardado);
    EXPECT_EQ(UltimoMensaje().texto, salida::PreguntaTrasGuardar());
    EXPECT_EQ(UltimoMensaje().botones, plataforma::Botones::SiNo);
    EXPECT_FALSE(Boton("Guardar"));  // no second save without a change
    EXPECT_FALSE(Vista().Locked());

    // Saved again without a change in between (the menu item, as "Archivo" shows it):
    // the same bytes.
    Vista().EnviarTecla(Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    Vista().EnviarTecla(Qt::Key_Backspace);
    dialogos.respuestasMensaje.push_back(Respuesta::No);
    ventana->Ejecutar(QStringLiteral("mnuGuardarElemento"));
    EXPECT_EQ(Leer(base + QStringLiteral(".txt")), guardado);

    // Save as while modifying: what is on screen, unsaved change included; the open text
    // and its file stay as they are.
    Vista().EnviarTecla(Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    const QString copia = dir.path() + QStringLiteral("/copia.txt");
    dialogos.respuestasArchivo.push_back(copia);
    ventana->Ejecutar(QStringLiteral("mnuGuardarComoElemento"));
    const auto& pedido = dialogos.llamadas.back().archivo;
    EXPECT_EQ(pedido.titulo, QStringLiteral("Guardar texto con nombre distinto"));
    EXPECT_EQ(pedido.filtro,
              QStringLiteral("Ficheros de texto (*.txt)|*.txt|Todos los archivos (*.*)|*.*"));
    EXPECT_EQ(pedido.nombre, QString());
    EXPECT_EQ(Leer(copia), Cp(std::string(kTexto) + "#P 4\r\nY fue la tarde.\r\nz\r\n"));
    EXPECT_EQ(Leer(base + QStringLiteral(".txt")), guardado);
    EXPECT_EQ(MV::RutaTexto, base);  // the open text stays the same
    EXPECT_TRUE(Boton("Guardar"));   // its change is still to be saved
    EXPECT_FALSE(Vista().Locked());

    // A cancelled dialog writes nothing.
    ASSERT_TRUE(QFile::remove(copia));
    ventana->Ejecutar(QStringLiteral("mnuGuardarComoElemento"));
    EXPECT_FALSE(QFileInfo::exists(copia));

    // Reading (the change given up): a copy of the file as it is on disk.
    dialogos.respuestasMensaje.push_back(Respuesta::No);
    ASSERT_TRUE(Mostrar(3));
    ASSERT_TRUE(Vista().Locked());
    dialogos.respuestasArchivo.push_back(copia);
    ventana->Ejecutar(QStringLiteral("mnuGuardarComoElemento"));
    EXPECT_EQ(Leer(copia), guardado);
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
    EXPECT_FALSE(IndiceDesfasado(QFile::encodeName(base).toStdString()));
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

// Every way out of modifying mode with changes not saved asks "Sí / No / Cancelar":
// "Cancelar" goes back to the changes, "No" gives them up, "Sí" saves them and offers to
// index again, as "Guardar" does.
class LeavingModifyingMode : public ModifyAndSave {
  protected:
    // Modifying, with a change not saved at the start of the text.
    void Editar() {
        IndexarYAbrir();
        Modificar();
        Vista().SetSelStart(0);
        Vista().SetSelText(QStringLiteral("Nuevo "));
        ASSERT_TRUE(Boton("Guardar"));
        dialogos.llamadas.clear();
    }
    // The ways out, each as the reader takes it.
    enum class Salida { Cerrar, Abrir, Acierto, Modificar, CerrarVentana };
    void Salir(Salida s) {
        switch (s) {
            case Salida::Cerrar:
                ventana->Ejecutar(QStringLiteral("mnuCerrarElemento"));
                break;
            case Salida::Abrir:
                Abrir();
                break;
            case Salida::Acierto:
                // A click on the second hit of the last word search.
                MV::ModoBusqueda = Busqueda::Palabras;
                MV::Aciertos = {0, 3, 6};
                MV::NumAciertos = 2;
                MV::AciertoActual = 1;
                MV::MostrarAcierto(2);
                break;
            case Salida::Modificar:
                dialogos.respuestasMensaje.push_front(Respuesta::Aceptar);  // the warning
                ventana->Ejecutar(QStringLiteral("mnuModificarTextoElemento"));
                break;
            case Salida::CerrarVentana:
                ventana->close();
                break;
        }
    }
    // Still modifying, with the change on screen.
    void SigueModificando(const char* como) {
        SCOPED_TRACE(como);
        EXPECT_TRUE(MV::TextoAbierto());
        EXPECT_TRUE(ventana->isVisible());
        EXPECT_FALSE(Vista().Locked());
        EXPECT_TRUE(Vista().Text().startsWith(QStringLiteral("Nuevo Pr")));
        EXPECT_TRUE(Boton("Guardar"));
        EXPECT_EQ(MV::AciertoActual, (MV::ModoBusqueda == Busqueda::Ninguna) ? 0 : 1);
    }
    QByteArray Fuente() { return Leer(base + QStringLiteral(".txt")); }
    // Back to no text for the next case: no search, the changes (if any) given up.
    void Terminar() {
        MV::ModoBusqueda = Busqueda::Ninguna;
        MV::AciertoActual = 0;
        dialogos.respuestasMensaje = {Respuesta::No};
        MV::CerrarTexto();
        dialogos.respuestasMensaje.clear();
    }
};

TEST_F(LeavingModifyingMode, CancelGoesBackToTheChangesEverywhere) {
    const Salida salidas[] = {Salida::Cerrar, Salida::Abrir, Salida::Acierto, Salida::Modificar,
                              Salida::CerrarVentana};
    for (const Salida s : salidas) {
        SCOPED_TRACE(int(s));
        Editar();
        const QByteArray antes = Fuente();
        dialogos.respuestasMensaje.push_back(Respuesta::Cancelar);
        Salir(s);
        const auto mensajes = dialogos.Llamadas(plataforma::DialogosGuionados::Llamada::Mensaje);
        ASSERT_FALSE(mensajes.empty());
        const plataforma::Mensaje& m = mensajes.back().mensaje;
        EXPECT_EQ(m.texto, salida::PreguntaCambiosSinGuardar());
        EXPECT_EQ(m.botones, plataforma::Botones::SiNoCancelar);
        EXPECT_EQ(m.icono, plataforma::Icono::Pregunta);
        SigueModificando("Cancelar");
        EXPECT_EQ(Fuente(), antes);
        Terminar();
    }
}

TEST_F(LeavingModifyingMode, NoGivesTheChangesUpAndYesSavesThemAndOffersToIndex) {
    const Salida salidas[] = {Salida::Cerrar, Salida::Abrir, Salida::Acierto, Salida::Modificar};
    for (const Respuesta r : {Respuesta::No, Respuesta::Si}) {
        for (const Salida s : salidas) {
            SCOPED_TRACE(testing::Message() << "respuesta " << int(r) << ", salida " << int(s));
            Editar();
            const QByteArray antes = Fuente();
            dialogos.respuestasMensaje.push_back(r);
            dialogos.respuestasMensaje.push_back(Respuesta::No);  // index again? not now
            Salir(s);
            QStringList mensajes = dialogos.Mensajes();
            if (s == Salida::Modificar) {
                ASSERT_FALSE(mensajes.isEmpty());
                EXPECT_EQ(mensajes.takeFirst(), salida::AvisoModificar());
            }
            ASSERT_GE(mensajes.size(), 1);
            EXPECT_EQ(mensajes[0], salida::PreguntaCambiosSinGuardar());
            if (r == Respuesta::Si) {
                EXPECT_EQ(Fuente(), Cp("Nuevo ") + antes);
                ASSERT_GE(mensajes.size(), 2);
                EXPECT_EQ(mensajes[1], salida::PreguntaTrasGuardar());
            } else {
                EXPECT_EQ(Fuente(), antes);
                EXPECT_EQ(mensajes.size(), 1) << mensajes.join(u'|').toStdString();
            }
            // The way out was taken.
            switch (s) {
                case Salida::Cerrar:
                    EXPECT_FALSE(MV::TextoAbierto());
                    break;
                case Salida::Abrir:
                    EXPECT_TRUE(MV::TextoAbierto());
                    EXPECT_TRUE(Vista().Locked());
                    break;
                case Salida::Acierto:
                    EXPECT_TRUE(Vista().Locked());
                    EXPECT_EQ(MV::PrimerParrafo, 6);
                    EXPECT_EQ(MV::AciertoActual, 2);
                    break;
                case Salida::Modificar:
                    EXPECT_FALSE(Vista().Locked());
                    EXPECT_EQ(Vista().Text(), DesdeCp1252(Fuente().toStdString()));
                    EXPECT_FALSE(Boton("Guardar"));
                    break;
                case Salida::CerrarVentana:
                    break;
            }
            Terminar();
        }
    }
}

// "Sí" whose save fails keeps the text open with the changes; "Guardar como" then keeps
// them in another folder.
TEST_F(LeavingModifyingMode, AFailedSaveKeepsTheChangesAndSaveAsRescuesThem) {
    const Salida salidas[] = {Salida::Cerrar, Salida::Abrir, Salida::Acierto, Salida::Modificar,
                              Salida::CerrarVentana};
    for (const Salida s : salidas) {
        SCOPED_TRACE(int(s));
        Editar();
        Vista().SetSelStart(Vista().Longitud());
        Vista().SetSelText(QString(20000, u'a'));
        Vista().SetSelStart(0);
        const QByteArray antes = Fuente();
        {
            const pruebas::LimiteTamanoArchivos limite(4096);
            ASSERT_TRUE(limite.Activa());
            dialogos.respuestasMensaje.push_back(Respuesta::Si);
            Salir(s);
        }
        // The question (after the warning, for "Modificar"), then the failure.
        const QStringList mensajes = dialogos.Mensajes();
        ASSERT_EQ(mensajes.size(), s == Salida::Modificar ? 3 : 2)
            << mensajes.join(u'|').toStdString();
        EXPECT_EQ(mensajes[mensajes.size() - 2], salida::PreguntaCambiosSinGuardar());
        EXPECT_TRUE(
            mensajes.last().startsWith(QStringLiteral("Error en la escritura del fichero")));
        SigueModificando("Sí, sin poder guardar");
        EXPECT_EQ(Fuente(), antes);

        const QString rescate = dir.path() + QStringLiteral("/rescate/texto.txt");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(rescate).absolutePath()));
        dialogos.respuestasArchivo.push_back(rescate);
        ventana->Ejecutar(QStringLiteral("mnuGuardarComoElemento"));
        EXPECT_EQ(Leer(rescate), Cp("Nuevo ") + antes + QByteArray(20000, 'a') + "\r\n");
        SigueModificando("tras guardar como");
        Terminar();
    }
}

// "Sí", then indexing again: when the text stays open it is opened anew at the change;
// when it is closed, its index is brought up to date all the same.
TEST_F(LeavingModifyingMode, SavedAndIndexedAgainTheTextAndItsIndexAgree) {
    for (const Salida s : {Salida::Acierto, Salida::Cerrar}) {
        SCOPED_TRACE(int(s));
        IndexarYAbrir();
        Modificar();
        Seleccionar("#P 3");
        Vista().SetSelLength(0);
        Vista().SetSelText(Vista1252("#P 2b\r\nY vio Dios la luz.\r\n"));
        Seleccionar("Y vio Dios");
        Vista().SetSelLength(0);
        dialogos.llamadas.clear();
        dialogos.respuestasMensaje.push_back(Respuesta::Si);  // save
        dialogos.respuestasMensaje.push_back(Respuesta::Si);  // and index again
        Salir(s);
        EXPECT_EQ(dialogos.Mensajes(), QStringList({salida::PreguntaCambiosSinGuardar(),
                                                    salida::PreguntaTrasGuardar()}));
        EXPECT_FALSE(IndiceDesfasado(QFile::encodeName(base).toStdString()));
        if (s == Salida::Acierto) {
            EXPECT_TRUE(Vista().Locked());
            EXPECT_EQ(MV::PrimerParrafo, 6);
            EXPECT_EQ(MV::TituloParrafoActual, QStringLiteral("2b"));
        } else {
            EXPECT_FALSE(MV::TextoAbierto());
        }
        ASSERT_TRUE(Abrir());
        EXPECT_EQ(MV::NumParrafos, 7);
        Terminar();
    }
}

// Opening a text while another is modified: the changes are dealt with first, and the
// index is then checked against the text as saved.
TEST_F(LeavingModifyingMode, OpeningDealsWithTheChangesBeforeTheIndexIsChecked) {
    IndexarYAbrir();
    // Indexed a while ago: the text as saved is newer than its index.
    EnvejecerIndice();
    Modificar();
    Vista().SetSelStart(Vista().Longitud());
    Vista().SetSelText(Vista1252("#P 4\r\nY fue la tarde.\r\n"));
    dialogos.llamadas.clear();
    dialogos.respuestasMensaje.push_back(Respuesta::Si);  // save
    dialogos.respuestasMensaje.push_back(Respuesta::Si);  // and index again
    ASSERT_TRUE(Abrir()) << dialogos.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(dialogos.Mensajes(),
              QStringList({salida::PreguntaCambiosSinGuardar(), salida::PreguntaTrasGuardar()}));
    EXPECT_EQ(MV::NumParrafos, 7);
    ASSERT_TRUE(Mostrar(7));
    EXPECT_TRUE(Vista().Text().contains(QStringLiteral("Y fue la tarde.")));
}

// Characters Windows-1252 cannot hold: refused at typing with a word in the status bar,
// put in as '?' when pasted with the same word, and listed before a save with the choice
// to go back.
TEST_F(ModifyAndSave, CharactersTheCodePageLacksAreNeverSavedSilently) {
    IndexarYAbrir();
    Modificar();
    const QString antes = Vista().Text();
    // Typed: the code page has "€" and "ñ"; it has no "ā" nor "→".
    Vista().EnviarTecla(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("€"));
    Vista().EnviarTecla(Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x0101)));
    EXPECT_EQ(ventana->statusBar()->currentMessage(),
              AvisoCaracteresNoAdmitidos(QString(QChar(0x0101)), false));
    EXPECT_TRUE(ventana->statusBar()->currentMessage().contains(QStringLiteral("Windows-1252")));
    Vista().EnviarTecla(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u2192"));
    // Composed by an input method: the rest of the commit goes in.
    QInputMethodEvent compuesto;
    compuesto.setCommitString(QStringLiteral("ñ\u2192"));
    QCoreApplication::sendEvent(&Vista(), &compuesto);
    EXPECT_EQ(Vista().Text(), QStringLiteral("€ñ") + antes);
    EXPECT_EQ(ventana->statusBar()->currentMessage(),
              AvisoCaracteresNoAdmitidos(QStringLiteral("\u2192"), false));

    // Pasted: '?' in their place, and said.
    portapapeles.texto = QStringLiteral("a\u2192b");
    salida::Pegar();
    EXPECT_TRUE(Vista().Text().startsWith(QStringLiteral("€ña?b")));
    EXPECT_EQ(ventana->statusBar()->currentMessage(),
              AvisoCaracteresNoAdmitidos(QStringLiteral("\u2192"), true));

    // One that reached the view all the same: listed before the save; "No" goes back.
    Vista().SetSelStart(0);
    Vista().SetSelText(QString(QChar(0x0101)));
    const QByteArray fuente = Leer(base + QStringLiteral(".txt"));
    dialogos.llamadas.clear();
    dialogos.respuestasMensaje.push_back(Respuesta::No);
    ventana->Ejecutar(QStringLiteral("mnuGuardarElemento"));
    ASSERT_EQ(dialogos.Mensajes(),
              QStringList({salida::PreguntaCaracteresPerdidos(QString(QChar(0x0101)))}));
    EXPECT_EQ(Leer(base + QStringLiteral(".txt")), fuente);
    EXPECT_TRUE(Boton("Guardar"));
    EXPECT_FALSE(Vista().Locked());
    // "Sí": written with '?' as asked.
    dialogos.respuestasMensaje.push_back(Respuesta::Si);
    dialogos.respuestasMensaje.push_back(Respuesta::No);  // index again? not now
    ventana->Ejecutar(QStringLiteral("mnuGuardarElemento"));
    EXPECT_TRUE(Leer(base + QStringLiteral(".txt")).startsWith(Cp("?€ña?b")));
}

// ------------------------------------------------------------ which commands are on

// The toolbar and the menus through the situations a reader goes through, from no text
// to reading, hits, modifying, editing, copying, saving and back: each step names every
// button that is on and every menu of the list that is on.
TEST_F(VentanaSalida, CommandsFollowTheSituationStepByStep) {
    const char* const menus[] = {"mnuGuardarComoElemento",
                                 "mnuEditar",
                                 "mnuVer",
                                 "mnuBuscar",
                                 "mnuModificarTextoElemento",
                                 "mnuBuscarCapítulosElemento"};
    // (The history's buttons have tests of their own, with the history in place.)
    const QByteArrayList fuera = {"", "Separador", "Atras", "Adelante"};
    auto encendidos = [&] {
        QStringList on;
        for (const char* k : Comandos::Barra())
            if (!fuera.contains(k) && Boton(k)) on << QString::fromUtf8(k);
        on << QStringLiteral("|");
        for (const char* m : menus)
            if (Menu(m)) on << QString::fromUtf8(m);
        return on.join(u' ');
    };
    const QString sinTexto = QStringLiteral("Abrir Ayuda Exit | mnuBuscarCapítulosElemento");
    const QString leyendo = QStringLiteral(
        "Abrir Cerrar Imprimir Fuente ColorFondo ColorTexto BuscarCapítulos BuscarPalabras "
        "FlechaUp FlechaDn Ayuda Exit | mnuGuardarComoElemento mnuEditar mnuVer mnuBuscar "
        "mnuModificarTextoElemento mnuBuscarCapítulosElemento");
    const QString conSeleccion = QStringLiteral(
        "Abrir Cerrar Imprimir Copiar CopiarCita Fuente ColorFondo ColorTexto BuscarCapítulos "
        "BuscarPalabras FlechaUp FlechaDn Ayuda Exit | mnuGuardarComoElemento mnuEditar mnuVer "
        "mnuBuscar mnuModificarTextoElemento mnuBuscarCapítulosElemento");
    const QString modificando = QStringLiteral(
        "Abrir Cerrar %1Imprimir %2Fuente ColorFondo ColorTexto BuscarPalabras FlechaUp FlechaDn "
        "Ayuda Exit | mnuGuardarComoElemento mnuEditar mnuVer mnuBuscar "
        "mnuModificarTextoElemento");
    struct Paso {
        const char* situacion;
        std::function<void()> hacer;
        QString esperado;
    };
    const Paso pasos[] = {
        {"no text", [] {}, sinTexto},
        {"text open, reading",
         [&] {
             IndexarYAbrir();
             ASSERT_TRUE(Mostrar(3));
         },
         leyendo},
        {"a selection in the paragraph window", [&] { Seleccionar("creó Dios"); }, conSeleccion},
        {"hits of a word search shown",
         [&] {
             MV::ModoBusqueda = Busqueda::Palabras;
             MV::PalabrasBusqueda[1] = QStringLiteral("Dios");
             MV::NumPalabras = 1;
             MV::Aciertos = {0, 3, 6};
             MV::NumAciertos = 2;
             ASSERT_TRUE(MV::MostrarAcierto(2));
         },
         // The colouring leaves the last word coloured selected.
         conSeleccion},
        {"copied while reading",
         [&] {
             Seleccionar("la luz");
             ventana->Ejecutar(QStringLiteral("mnuCopiarElemento"));
         },
         leyendo},
        {"modifying, nothing changed, something on the clipboard",
         [&] {
             MV::ModoBusqueda = Busqueda::Ninguna;
             Modificar();
         },
         modificando.arg(QString(), QStringLiteral("Pegar "))},
        {"clipboard emptied",
         [&] { ventana->Ejecutar(QStringLiteral("mnuVaciarPortapapelesElemento")); },
         modificando.arg(QString(), QString())},
        {"a change typed",
         [&] { Vista().EnviarTecla(Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); },
         modificando.arg(QStringLiteral("Guardar "), QString())},
        {"a selection while modifying", [&] { Seleccionar("creó Dios"); },
         modificando.arg(QStringLiteral("Guardar "), QStringLiteral("Cortar Copiar CopiarCita "))},
        {"copied while modifying", [&] { ventana->Ejecutar(QStringLiteral("mnuCopiarElemento")); },
         modificando.arg(QStringLiteral("Guardar "), QStringLiteral("Pegar "))},
        {"saved, not indexed again",
         [&] {
             dialogos.respuestasMensaje.push_back(Respuesta::No);
             ventana->Ejecutar(QStringLiteral("mnuGuardarElemento"));
         },
         modificando.arg(QString(), QStringLiteral("Pegar "))},
        {"a paragraph window ends the mode", [&] { ASSERT_TRUE(Mostrar(3)); }, leyendo},
        {"text closed", [&] { MV::CerrarTexto(); }, sinTexto},
    };
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.situacion);
        paso.hacer();
        EXPECT_EQ(encendidos().toStdString(), paso.esperado.toStdString());
    }
}

}  // namespace
}  // namespace morva::prueba
