// The main window's commands at start, and opening and closing a text.
#include <QAction>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include "platform/unidades.hpp"
#include "viewer/ventana/lectura.hpp"
#include "visor_prueba.hpp"

namespace morva::prueba {
namespace {

using Opening = VisorPrueba;

TEST_F(Opening, OnStartOnlyOpenHelpAndExitAreAvailable) {
    // Iniciar only points RutaTextos at the "Textos" folder beside the program when that folder
    // exists, so it is made first; the check near the end depends on it.
    QDir(programa.path()).mkdir(QStringLiteral("Textos"));
    MDIForm1::Arranque a;
    a.carpetaPrograma = programa.path();
    // With no argument there is no text to open. A zero wait means nothing waits for a splash
    // screen before the start settles.
    a.esperaMs = 0;
    ventana->Iniciar(a);

    // Any command that needs an open text stays off. These include the whole Edit, View and Search
    // menus, "modify" and "save as".
    for (const char* m : {"mnuEditar", "mnuVer", "mnuBuscar", "mnuModificarTextoElemento",
                          "mnuGuardarComoElemento"})
        EXPECT_FALSE(Menu(m)) << m;
    EXPECT_TRUE(Menu("mnuHerramientas"));
    EXPECT_TRUE(Menu("mnuArchivo"));
    // "Añadir a lo copiado" is a toggle rather than a command: it starts unchecked but must be
    // checkable, so a click can flip it.
    EXPECT_FALSE(ventana->MenuMarcado(QStringLiteral("mnuAñadirElemento")));
    EXPECT_TRUE(ventana->Elemento(QStringLiteral("mnuAñadirElemento"))->isCheckable());

    // The toolbar: positions 3 to 20 off, "Abrir", "Ayuda" and "Exit" on.
    const QStringList claves = {
        "Abrir",          "Cerrar",      "Guardar",  "Imprimir",   "Cortar",     "Copiar",
        "CopiarCita",     "Pegar",       "Fuente",   "ColorFondo", "ColorTexto", "BuscarCapítulos",
        "BuscarPalabras", "BuscarTemas", "FlechaUp", "FlechaDn",   "Ayuda",      "Exit"};
    // Exactly three keys are expected on, so this also fails if some other button turns on too
    // early.
    for (const QString& c : claves) {
        const bool siempre = c == "Abrir" || c == "Ayuda" || c == "Exit";
        EXPECT_EQ(ventana->BotonHabilitado(c), siempre) << c.toStdString();
        // A disabled button still carries its icon, so an icon that fails to load is caught here
        // too.
        EXPECT_FALSE(ventana->Boton(c)->icon().isNull()) << c.toStdString();
    }
    EXPECT_TRUE(Panel("TituloLibro").isEmpty());
    EXPECT_TRUE(Panel("TituloCapitulo").isEmpty());
    EXPECT_TRUE(Panel("TituloBusqueda").isEmpty());
    EXPECT_EQ(Panel("ControlBusqueda"), QStringLiteral("Búsqueda:"));
    // The clock panel is filled at once, not only after a text is opened.
    EXPECT_FALSE(Panel("Reloj").isEmpty());
    // The text subwindow already exists but stays hidden until a text is opened.
    EXPECT_FALSE(ventana->SubventanaTexto()->isVisible());
    // First start: the open dialog starts in the folder "Textos" beside the program;
    // the text window will open maximised, Arial 11, black on white.
    EXPECT_EQ(MV::RutaTextos, programa.path() + QStringLiteral("/Textos/"));
    // State 2 is the maximised state. 16777215 is 0xFFFFFF (white) and 0 is black.
    EXPECT_EQ(MV::EstadoVentanaTexto, 2);
    EXPECT_EQ(MV::NombreFuente, QStringLiteral("Arial"));
    EXPECT_EQ(MV::TamanoFuente, 11.0f);
    EXPECT_EQ(MV::ColorLetra, 0);
    EXPECT_EQ(MV::ColorFondoTexto, 16777215);
}

TEST_F(Opening, TheSplashScreenStaysUntilTimeIsUpAndTheTextOpensAfterwards) {
    // The descriptor path returned by Escribir is handed over as the program's only argument.
    const QString ruta = conjunto.Escribir(QStringLiteral("muestra"), kTexto);
    QElapsedTimer reloj;
    bool presentacionViva = false, principalVisible = false;
    qint64 alAbrir = -1;
    QPointer<QWidget> presentacion;
    MDIForm1::Arranque a;
    a.carpetaPrograma = programa.path();
    // The text must not open sooner than 300 ms after the splash is created.
    a.esperaMs = 300;
    a.argumentos = {ruta};
    // The clock starts when the splash widget is made, so alAbrir measures the time from the
    // splash to the loading of the text windows.
    a.crearPresentacion = [&] {
        reloj.start();
        presentacion = new QWidget;
        return presentacion.data();
    };
    // This callback records the moment of loading, whether the splash still existed then, and
    // whether the main window was already shown. QPointer turns null once the widget is deleted.
    ventana->alCargarVentanasTexto.push_back([&](bool) {
        alAbrir = reloj.elapsed();
        presentacionViva = !presentacion.isNull();
        principalVisible = ventana->isVisible();
    });
    // The window starts hidden so the check below proves that Iniciar itself shows the main
    // window.
    ventana->hide();
    ventana->Iniciar(a);
    // The main window is up and usable while the splash is still there.
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_FALSE(presentacion.isNull());
    EXPECT_FALSE(ventana->PresentacionTerminada());
    QElapsedTimer limite;
    limite.start();
    // Events are pumped until the splash reports it is done. The 5 s bound makes a hang fail the
    // test instead of blocking it.
    while (!ventana->PresentacionTerminada() && limite.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Together these prove the order: the main window shows first, the splash stays for its time,
    // the splash is destroyed, and then the text opens.
    EXPECT_GE(alAbrir, 300);
    EXPECT_FALSE(presentacionViva);
    EXPECT_TRUE(principalVisible);
    EXPECT_TRUE(MV::TextoAbierto());
}

// With Qt's Spanish translation in force the menus still show "Ctrl+X", as written.
TEST_F(Opening, ShortcutsAreShownAsTheyAreWritten) {
    QTranslator espanol;
    // Without Qt's Spanish catalogue there is nothing to test, so the test is skipped rather than
    // failed.
    if (!espanol.load(QStringLiteral("qtbase_es"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        GTEST_SKIP() << "sin qtbase_es";
    QCoreApplication::installTranslator(&espanol);
    // The shortcuts are read as the window is built, so the window is recreated with the
    // translator already in force.
    ventana.reset();
    ventana = std::make_unique<MDIForm1>();  // installed after Qt's translation, as at start
    const QString atajo = ventana->Elemento(QStringLiteral("mnuCortarElemento"))
                              ->shortcut()
                              .toString(QKeySequence::NativeText);
    // The translator is a local object, so it is removed before it goes out of scope. This also
    // keeps later tests in this process from running translated.
    QCoreApplication::removeTranslator(&espanol);
    EXPECT_EQ(atajo, QStringLiteral("Ctrl+X"));
}

// Each menu becomes one line: its name and title, then every item as name=text, with "-" for a
// separator and its shortcut in portable form in brackets. A renamed, moved or added item changes
// the line and fails.
TEST_F(Opening, MenusToolbarAndPanelsAsStored) {
    QStringList menus;
    // menu() is used without a check, so every action in the menu bar is expected to carry a
    // submenu.
    for (QAction* a : ventana->menuBar()->actions()) {
        QString linea = a->objectName() + '|' + a->text() + ':';
        for (QAction* e : a->menu()->actions())
            linea += ' ' + e->objectName() + '=' + (e->isSeparator() ? "-" : e->text()) +
                     (e->shortcut().isEmpty() ? "" : '[' + e->shortcut().toString() + ']');
        menus << linea;
    }
    EXPECT_EQ(
        menus,
        QStringList({
            "mnuArchivo|     &Archivo   : mnuAbrirElemento=&Abrir ... "
            "mnuBibliotecaElemento=&Biblioteca ... "
            "mnuCerrarElemento=&Cerrar "
            "mnuGuardarElemento=&Guardar[Ctrl+S] mnuGuardarComoElemento=G&uardar como ... "
            "mnuSep1=- "
            "mnuImprimirElemento=&Imprimir mnuSep2=- mnuSalirElemento=&Salir",
            "mnuEditar|&Editar   : mnuCortarElemento=Cor&tar[Ctrl+X] "
            "mnuCopiarElemento=&Copiar[Ctrl+C] mnuCopiarCitaElemento=C&opiar con cita[Ctrl+I] "
            "mnuPegarElemento=&Pegar[Ctrl+V] mnuSep3=- mnuAñadirElemento=&Añadir a lo copiado "
            "mnuVaciarPortapapelesElemento=&Vaciar Portapapeles "
            "mnuSeleccionarTodoElemento=&Seleccionar todo[Ctrl+E]",
            "mnuVer|&Ver     : mnuFuenteElemento=&Fuente mnuColorFondoElemento=&Color de fondo "
            "mnuColorTextoElemento=Color de &texto mnuSep12=- "
            "mnuAmpliarElemento=&Ampliar[Ctrl++] mnuReducirElemento=&Reducir[Ctrl+-] "
            "mnuTamanoNormalElemento=Tamaño &normal[Ctrl+0] mnuSep9=- "
            "mnuLlenarVentanaElemento=&Llenar la ventana "
            "mnuCitaBiblicaElemento=Citas &bíblicas (Juan 3:16) "
            "mnuTextoParaleloElemento=Texto en &paralelo ...",
            "mnuBuscar|&Buscar    : mnuBuscarCapítulosElemento=Buscar por &capítulos[Ctrl+P] "
            "mnuBuscarPalabrasElemento=Por &palabras o combinaciones[Ctrl+B] "
            "mnuBuscarTemasElemento=&Buscar por temas[Ctrl+T] "
            "mnuBuscarEnTextoElemento=Buscar en el &texto ...[Ctrl+F] "
            "mnuIrAElemento=&Ir a ...[Ctrl+L] "
            "mnuAtrasElemento=&Atrás[Alt+Left] mnuAdelanteElemento=A&delante[Alt+Right] "
            "mnuSep10=- "
            "mnuListaAciertosElemento=&Lista de aciertos "
            "mnuDistribucionElemento=Distribución de los aci&ertos",
            "mnuMarcadores|&Marcadores : mnuAnadirMarcadorElemento=&Añadir marcador ...[Ctrl+D] "
            "mnuListaMarcadoresElemento=&Lista de marcadores ...[Ctrl+Shift+D]",
            "mnuHerramientas|&Herramientas : mnuModificarTextoElemento=&Modificar texto actual "
            "mnuSep8=- mnuVerTextoElemento=&Ver otros textos (con el procesador de textos) "
            "mnuIndexarElemento=&Indexar un nuevo texto",
            "mnuAyuda|A&yuda: mnuAyudaElemento=&Ayuda[F1] mnuSep5=- mnuAcercaDeElemento=A&cerca de",
        }));

    // Separators appear as "|" and every other action as name=tooltip. The placeholder "Separador"
    // has an empty tooltip.
    QStringList barra;
    for (QAction* a : ventana->Toolbar1->actions())
        barra << (a->isSeparator() ? QStringLiteral("|") : a->objectName() + '=' + a->toolTip());
    // 26 is the 21 buttons plus the 5 separators in the expected string.
    EXPECT_EQ(barra.size(), 26);
    EXPECT_EQ(barra.join(' '),
              QStringLiteral(
                  "| Abrir=Abrir un texto Cerrar=Cerrar el texto Guardar=Guardar en disco "
                  "Imprimir=Imprimir el texto | Cortar=Cortar lo seleccionado "
                  "Copiar=Copiar lo seleccionado CopiarCita=Copiar poniendo cita Pegar=Pegar | "
                  "Fuente=Modificar tipo de letra ColorFondo=Modificar color de fondo "
                  "ColorTexto=Modificar el color del texto | BuscarCapítulos=Buscar por capítulos "
                  "BuscarPalabras=Buscar en el texto por palabras "
                  "BuscarTemas=Buscar en el fichero de temas FlechaUp=Mover al item anterior "
                  "FlechaDn=Mover al item posterior Atras=Volver al lugar anterior "
                  "Adelante=Ir al lugar siguiente | Ayuda=Ayuda Separador= "
                  "Exit=Salir del programa"));

    // Every panel named here must have a label, including the two separator panels.
    QStringList paneles;
    for (const char* p : {"TituloLibro", "TituloCapitulo", "Separador1", "ControlBusqueda",
                          "TituloBusqueda", "Separador2", "Reloj"})
        paneles << (ventana->EtiquetaPanel(QString::fromUtf8(p)) ? "si" : "no");
    // A panel without a label would show up as "no" in its own position in this list.
    EXPECT_EQ(paneles.join(','), QStringLiteral("si,si,si,si,si,si,si"));
}

// AnchoSeparador takes the window width in pixels and a width in twips, which TwipsAPixelesX
// converts. Here it is checked for both a tiny window and a small real one, and a result below
// zero is clamped to 0.
TEST_F(Opening, TheToolbarGapIsNeverNegative) {
    EXPECT_EQ(ventana->AnchoSeparador(100, 7150), 0);
    ventana->resize(200, 300);
    EXPECT_EQ(ventana->AnchoSeparador(ventana->width(), 7150), 0);
    // Wide: the placeholder takes what the buttons leave, so "Exit" stays in sight.
    EXPECT_GT(ventana->AnchoSeparador(3000, 7150), 0);
    // The upper bound is the window width less the converted twips width, so the placeholder can
    // never push "Exit" past the edge.
    EXPECT_LE(ventana->AnchoSeparador(3000, 7150), 3000 - TwipsAPixelesX(7150));
}

// Shrinking the window below the toolbar's width and enlarging it again leaves no overflow
// menu ("»") hiding the last buttons: "Exit" is back at the right edge.
TEST_F(Opening, TheToolbarHasNoOverflowAfterShrinkingAndEnlarging) {
    // The window is put in its normal state first, since a maximised window need not follow
    // resize().
    ventana->showNormal();
    // This is Qt's internal name for the overflow button. It may not exist at all, so the check
    // below accepts a null pointer.
    auto* extension =
        ventana->Toolbar1->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    QWidget* salir = ventana->Toolbar1->widgetForAction(ventana->Boton(QStringLiteral("Exit")));
    ASSERT_NE(salir, nullptr);
    // The sequence shrinks the window and then enlarges it twice, which is the path that used to
    // leave the overflow menu behind.
    for (const QSize tamano :
         {QSize(1200, 800), QSize(600, 400), QSize(1200, 800), QSize(900, 600)}) {
        ventana->resize(tamano);
        // Several passes let the toolbar finish its layout after each resize.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        // Only the wide sizes are checked, because at 600 px the overflow menu is allowed.
        if (tamano.width() < 900) continue;
        SCOPED_TRACE(tamano.width());
        EXPECT_TRUE(!extension || !extension->isVisible());
        EXPECT_TRUE(salir->isVisible());
        // The right edge of "Exit" must be within 60 px of the toolbar's end, that is, at the
        // right edge and not just somewhere visible.
        EXPECT_GT(salir->geometry().right(), ventana->Toolbar1->width() - 60);
    }
}

TEST_F(Opening, FromTheCommandLineWithQuotesAndCapitals) {
    QDir(conjunto.Carpeta()).mkdir(QStringLiteral("Textos Sagrados"));
    const QString carpeta = conjunto.Carpeta() + QStringLiteral("Textos Sagrados/");
    // Written as Biblia.txt/.mvi/.cap, then the descriptor renamed to capital letters.
    const QString mvi =
        conjunto.Escribir(QStringLiteral("Textos Sagrados/Biblia"), kTexto, " Santa Biblia ");
    // Only the descriptor gets the capital extension; the .txt and .cap files keep their
    // lower-case names.
    const QString mayus = carpeta + QStringLiteral("Biblia.MVI");
    ASSERT_TRUE(QFile::rename(mvi, mayus));

    MDIForm1::Arranque a;
    a.carpetaPrograma = programa.path();
    a.esperaMs = 0;
    // The quotes are part of the argument itself, as a shell or shortcut may pass them, and
    // opening must strip them.
    a.argumentos = {'"' + mayus + '"'};
    ventana->Iniciar(a);

    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join('\n').toStdString();
    // The command line is used once: after it opens, LineaOrdenes is emptied.
    EXPECT_TRUE(MV::LineaOrdenes.isEmpty());
    // The folder of the opened text, with its trailing slash, becomes the folder for the next open
    // dialog.
    EXPECT_EQ(MV::RutaTextos, carpeta);
    EXPECT_EQ(MV::RutaTexto, carpeta + QStringLiteral("Biblia"));
    EXPECT_EQ(MV::TituloTexto, QStringLiteral("Santa Biblia"));
    EXPECT_EQ(ventana->SubventanaTexto()->windowTitle(), QStringLiteral("Santa Biblia"));
    EXPECT_EQ(Vista().Tag(), QStringLiteral("Santa Biblia"));
    EXPECT_TRUE(ventana->SubventanaTexto()->isVisible());
    EXPECT_EQ(MV::NumParrafos, 9);
    // The view shows the window that begins at paragraph 1.
    EXPECT_EQ(Vista().Text(), Ventana(1, 1));
}

TEST_F(Opening, ThroughTheDialogAndNoChangesOnCancel) {
    const QString ruta = conjunto.Escribir(QStringLiteral("muestra"), kTexto);
    MV::RutaTextos = QStringLiteral("/carpeta/inicial/");
    // An empty answer is how the scripted dialog cancels.
    dialogos.respuestasArchivo = {QString()};
    EXPECT_FALSE(MV::AbrirTexto());
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    // This checks what the open dialog was asked to show: its title, a filter in
    // "description|pattern" pairs, its start folder and an empty file name.
    const auto& d = dialogos.llamadas[0].archivo;
    EXPECT_EQ(d.titulo, QStringLiteral("Abrir texto"));
    EXPECT_EQ(
        d.filtro,
        QStringLiteral("Ficheros de texto indexados (*.MVI)|*.mvi|Todos los archivos (*.*)|*.*"));
    EXPECT_EQ(d.carpeta, QStringLiteral("/carpeta/inicial/"));
    EXPECT_TRUE(d.nombre.isEmpty());
    // A cancelled dialog changes neither the folder nor the open state.
    EXPECT_EQ(MV::RutaTextos, QStringLiteral("/carpeta/inicial/"));
    EXPECT_FALSE(MV::TextoAbierto());

    // The next answer picks the descriptor. The text opens, and its folder becomes the new
    // starting folder.
    dialogos.respuestasArchivo = {ruta};
    EXPECT_TRUE(MV::AbrirTexto());
    EXPECT_EQ(MV::RutaTextos, conjunto.Carpeta());
    EXPECT_TRUE(MV::TextoAbierto());
    EXPECT_TRUE(dialogos.Mensajes().isEmpty());
}

TEST_F(Opening, OpeningEnablesTheCommands) {
    AbrirMuestra();
    for (const char* m : {"mnuGuardarComoElemento", "mnuEditar", "mnuVer", "mnuBuscar",
                          "mnuBuscarCapítulosElemento", "mnuModificarTextoElemento"})
        EXPECT_TRUE(Menu(m)) << m;
    for (const char* b : {"Cerrar", "Imprimir", "Fuente", "ColorFondo", "ColorTexto",
                          "BuscarCapítulos", "BuscarPalabras", "FlechaUp", "FlechaDn"})
        EXPECT_TRUE(Boton(b)) << b;
    for (const char* b : {"Guardar", "Copiar", "CopiarCita", "Cortar", "Pegar", "BuscarTemas"})
        EXPECT_FALSE(Boton(b)) << b;
    // The view opens locked (read-only), so editing commands stay off.
    EXPECT_TRUE(Vista().Locked());
    EXPECT_EQ(MV::ParrafoActual, 1);
    EXPECT_EQ(MV::ModoBusqueda, Busqueda::Ninguna);
    // A freshly opened text is at paragraph 1 with no search mode.
    EXPECT_FALSE(MV::SeguirCursor);

    // The menus copy their buttons when opened.
    emit ventana->Menu(QStringLiteral("mnuBuscar"))->aboutToShow();
    // Topic search stays off, since this text was opened without a topic file.
    EXPECT_FALSE(Menu("mnuBuscarTemasElemento"));
    emit ventana->Menu(QStringLiteral("mnuArchivo"))->aboutToShow();
    EXPECT_TRUE(Menu("mnuCerrarElemento"));
    EXPECT_FALSE(Menu("mnuGuardarElemento"));
    EXPECT_TRUE(Menu("mnuImprimirElemento"));

    // Selecting in the read-only view: "Copiar" and "CopiarCita", never "Cortar".
    Vista().SetSelStart(3);
    Vista().SetSelLength(4);
    EXPECT_TRUE(Boton("Copiar"));
    EXPECT_TRUE(Boton("CopiarCita"));
    EXPECT_FALSE(Boton("Cortar"));
    emit ventana->Menu(QStringLiteral("mnuEditar"))->aboutToShow();
    EXPECT_TRUE(Menu("mnuCopiarElemento"));
    EXPECT_TRUE(Menu("mnuCopiarCitaElemento"));
    EXPECT_FALSE(Menu("mnuCortarElemento"));
    EXPECT_FALSE(Menu("mnuPegarElemento"));
}

// A command without a handler is disabled whatever the module asks of its menu item and
// button; once a handler is plugged in it follows the module like the rest.
TEST_F(Opening, ACommandWithoutAHandlerIsDisabledUntilItIsConnected) {
    ventana = std::make_unique<MDIForm1>();  // only the window's own commands
    ventana->show();
    AbrirMuestra();
    auto abrirMenus = [&] {
        for (const char* m :
             {"mnuArchivo", "mnuEditar", "mnuVer", "mnuBuscar", "mnuHerramientas", "mnuAyuda"})
            emit ventana->Menu(QString::fromUtf8(m))->aboutToShow();
    };
    abrirMenus();
    // All of these lack a handler, so each one stays off even though the open text would turn most
    // of them on.
    for (const char* m : {"mnuGuardarElemento",         "mnuGuardarComoElemento",
                          "mnuImprimirElemento",        "mnuCortarElemento",
                          "mnuCopiarElemento",          "mnuCopiarCitaElemento",
                          "mnuPegarElemento",           "mnuVaciarPortapapelesElemento",
                          "mnuSeleccionarTodoElemento", "mnuFuenteElemento",
                          "mnuColorFondoElemento",      "mnuColorTextoElemento",
                          "mnuBuscarCapítulosElemento", "mnuBuscarPalabrasElemento",
                          "mnuBuscarTemasElemento",     "mnuModificarTextoElemento",
                          "mnuVerTextoElemento",        "mnuIndexarElemento",
                          "mnuAyudaElemento",           "mnuAcercaDeElemento"})
        EXPECT_FALSE(Menu(m)) << m;
    // These have their own handlers and follow the module: they are on with a text open.
    for (const char* m : {"mnuAbrirElemento", "mnuCerrarElemento", "mnuSalirElemento",
                          "mnuAñadirElemento", "mnuEditar", "mnuVer", "mnuBuscar"})
        EXPECT_TRUE(Menu(m)) << m;
    for (const char* b :
         {"Guardar", "Imprimir", "Cortar", "Copiar", "CopiarCita", "Pegar", "Fuente", "ColorFondo",
          "ColorTexto", "BuscarCapítulos", "BuscarPalabras", "BuscarTemas", "Ayuda"})
        EXPECT_FALSE(Boton(b)) << b;
    for (const char* b : {"Abrir", "Cerrar", "FlechaUp", "FlechaDn", "Exit"})
        EXPECT_TRUE(Boton(b)) << b;

    // The check mark needs no handler: a click inverts it.
    ventana->Elemento(QStringLiteral("mnuAñadirElemento"))->trigger();
    EXPECT_TRUE(ventana->MenuMarcado(QStringLiteral("mnuAñadirElemento")));

    // Plugged in while the text is open: on at once, as the module asked.
    int fuente = 0;
    // The module already wants "Fuente" on, so plugging a handler in enables the button and the
    // item at once.
    ventana->Ordenes().Conectar("mnuFuenteElemento", [&] { ++fuente; });
    EXPECT_TRUE(Boton("Fuente"));
    EXPECT_TRUE(Menu("mnuFuenteElemento"));
    ventana->PulsarBoton(QStringLiteral("Fuente"));
    ventana->Elemento(QStringLiteral("mnuFuenteElemento"))->trigger();
    // The button press and the menu trigger run the same handler, hence the count of 2.
    EXPECT_EQ(fuente, 2);

    // Plugged in while the module keeps it off: still off until the module turns it on.
    int copias = 0;
    // Nothing is selected, so the module keeps "Copiar" off despite its new handler.
    ventana->EstablecerAccion("mnuCopiarElemento", [&] { ++copias; });
    EXPECT_FALSE(Boton("Copiar"));
    Vista().SetSelStart(3);
    Vista().SetSelLength(4);
    // Selecting makes the module turn "Copiar" on. "CopiarCita" is asked for too, but it stays off
    // because it still has no handler.
    EXPECT_TRUE(Boton("Copiar"));
    EXPECT_FALSE(Boton("CopiarCita"));
    abrirMenus();
    EXPECT_TRUE(Menu("mnuCopiarElemento"));
    EXPECT_FALSE(Menu("mnuCopiarCitaElemento"));  // follows "Copiar", but has no handler
    ventana->PulsarBoton(QStringLiteral("Copiar"));
    EXPECT_EQ(copias, 1);

    // Closing turns it off with its block; unplugging turns it off for good.
    MV::CerrarTexto();
    EXPECT_FALSE(Boton("Fuente"));
    AbrirMuestra();
    EXPECT_TRUE(Boton("Fuente"));
    // An empty function unplugs the handler, found here by the button key rather than the item
    // name.
    ventana->Ordenes().Conectar("Fuente", {});
    EXPECT_FALSE(Boton("Fuente"));
    EXPECT_FALSE(Menu("mnuFuenteElemento"));
    // Running an unplugged command does nothing, so the count stays at 2.
    ventana->Ejecutar(QStringLiteral("mnuFuenteElemento"));
    EXPECT_EQ(fuente, 2);

    // A name that no row has does not compile; a row of another table, or a separator
    // line, takes no handler.
    const Comandos otra;
    EXPECT_FALSE(ventana->Ordenes().ConectarFila(otra.Filas().front(), [] {}));
    const Comando* linea = ventana->Ordenes().Buscar(QStringLiteral("mnuSep1"));
    ASSERT_TRUE(linea);
    // A separator row is found by Buscar but cannot take a handler.
    EXPECT_FALSE(ventana->Ordenes().ConectarFila(*linea, [] {}));
    // None of these refusals shows a message.
    EXPECT_TRUE(dialogos.Mensajes().isEmpty());
}

// A toolbar button and its menu item run the same handler.
TEST_F(Opening, EachButtonRunsTheCommandOfItsRow) {
    AbrirMuestra();
    // Each button is paired with the name its menu item gives to the recorded command.
    const std::vector<std::pair<const char*, const char*>> pares = {
        {"Guardar", "mnuGuardarElemento"},
        {"Imprimir", "mnuImprimirElemento"},
        {"Cortar", "mnuCortarElemento"},
        {"Copiar", "mnuCopiarElemento"},
        {"CopiarCita", "mnuCopiarCitaElemento"},
        {"Pegar", "mnuPegarElemento"},
        {"Fuente", "mnuFuenteElemento"},
        {"ColorFondo", "mnuColorFondoElemento"},
        {"ColorTexto", "mnuColorTextoElemento"},
        {"BuscarCapítulos", "mnuBuscarCapítulosElemento"},
        {"BuscarPalabras", "mnuBuscarPalabrasElemento"},
        {"BuscarTemas", "mnuBuscarTemasElemento"},
        {"Ayuda", "mnuAyudaElemento"}};
    // The record is cleared before each press, so exactly one command per press must match its own
    // row.
    for (const auto& [boton, elemento] : pares) {
        ejecutadas.clear();
        ventana->PulsarBoton(QString::fromUtf8(boton));
        EXPECT_EQ(ejecutadas, QStringList{QString::fromUtf8(elemento)}) << boton;
    }
    ejecutadas.clear();
    // The placeholder before "Exit" runs nothing.
    ventana->PulsarBoton(QStringLiteral("Separador"));
    EXPECT_TRUE(ejecutadas.isEmpty());
}

TEST_F(Opening, WithATopicFileTopicSearchIsEnabled) {
    bool cargadas = false, conTemas = false;
    // The comma operator sets both flags. The callback's argument says whether a topic file came
    // with the text.
    ventana->alCargarVentanasTexto.push_back([&](bool t) { cargadas = true, conTemas = t; });
    // The argument true makes the sample set include a topic file, which is what turns topic
    // search on.
    AbrirMuestra(true);
    EXPECT_TRUE(Boton("BuscarTemas"));
    emit ventana->Menu(QStringLiteral("mnuBuscar"))->aboutToShow();
    EXPECT_TRUE(Menu("mnuBuscarTemasElemento"));
    EXPECT_TRUE(cargadas);
    EXPECT_TRUE(conTemas);
}

TEST_F(Opening, SecondLineOfTheDescriptor) {
    // Only the exact words "True" and "Verdadero" allow modifying. Case matters, and an empty
    // second line counts as no permission.
    for (const auto& [linea, modificable] : std::vector<std::pair<std::string, bool>>{
             {"True", true}, {"Verdadero", true}, {"true", false}, {"False", false}, {"", false}}) {
        // The set "m" is rewritten on each pass and opened over the text left open by the previous
        // pass.
        const QString ruta = conjunto.Escribir(QStringLiteral("m"), kTexto, "Prueba", linea);
        ASSERT_TRUE(Abrir(ruta)) << linea;
        EXPECT_EQ(MV::TextoModificable, modificable) << linea;
        // The "modify" item follows TextoModificable straight after opening.
        EXPECT_EQ(Menu("mnuModificarTextoElemento"), modificable) << linea;
    }
}

// What the text open before keeps when another cannot be opened.
void EsperarTextoPrevio(VisorPrueba& p, MDIForm1& v, const QString& titulo) {
    // These checks expect the text to be still open, still showing its first window, and still
    // holding its paragraph count and paragraph table.
    EXPECT_TRUE(MV::TextoAbierto());
    EXPECT_EQ(MV::TituloTexto, titulo);
    EXPECT_EQ(v.Vista().Text(), Ventana(1, 1));
    EXPECT_EQ(MV::NumParrafos, 9);
    EXPECT_TRUE(MV::TablaParrafos != nullptr);
    (void)p;
}

TEST_F(Opening, WrongExtensionWarnsAndKeepsThePreviousText) {
    AbrirMuestra();
    // The file need not exist; a name not ending in ".mvi" is refused with the error icon.
    const QString txt = conjunto.Carpeta() + QStringLiteral("otra/muestra.txt");
    dialogos.respuestasArchivo = {txt};
    EXPECT_FALSE(MV::AbrirTexto());
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_EQ(dialogos.Mensajes()[0],
              QStringLiteral("Error: el archivo indicado no tiene la extensión .MVI\r\n") + txt);
    EXPECT_EQ(dialogos.llamadas.back().mensaje.icono, plataforma::Icono::Error);
    // The folder of the refused choice still becomes the next starting folder.
    EXPECT_EQ(MV::RutaTextos, conjunto.Carpeta() + QStringLiteral("otra/"));
    EsperarTextoPrevio(*this, *ventana, QStringLiteral("Texto de prueba"));
    // The open text still works.
    MV::ParrafoActual = 3;
    // The earlier text still shows another window after the refusal.
    EXPECT_TRUE(MV::MostrarParrafo(3));
}

// Gives the last row of the chapter store another paragraph number.
void NumerarUltimo(const QString& base, int64_t numero) {
    // The set is opened again in place, and the row with the highest paragraph number is
    // renumbered to the given value.
    auto bd = BaseDatos::Abrir(QFile::encodeName(base + ".cap").toStdString(), false);
    ASSERT_TRUE(bd);
    ASSERT_TRUE(bd->Ejecutar("UPDATE Parrafos SET IdParrafo = " + std::to_string(numero) +
                             " WHERE IdParrafo = (SELECT MAX(IdParrafo) FROM Parrafos)"));
}

struct CasoDanado {
    const char* nombre;
    // danar damages one file of the set. It receives the path with the extension removed.
    std::function<void(const QString& base)> danar;
    const char* archivo;  // extension of the file the message names
    const char* motivo;   // part of the reason
};

TEST_F(Opening, DamagedSetsWarnAndKeepThePreviousText) {
    AbrirMuestra();
    const std::vector<CasoDanado> casos = {
        {"sin descriptor", [](const QString& b) { QFile::remove(b + ".mvi"); }, ".mvi",
         "no existe"},
        {"descriptor vacío", [](const QString& b) { EscribirBytes(b + ".mvi", ""); }, ".mvi",
         "vacío"},
        {"descriptor de una línea", [](const QString& b) { EscribirBytes(b + ".mvi", "Uno"); },
         ".mvi", "una sola línea"},
        {"sin texto", [](const QString& b) { QFile::remove(b + ".txt"); }, ".txt", "no existe"},
        {"sin almacén", [](const QString& b) { QFile::remove(b + ".cap"); }, ".cap", "No existe"},
        {"almacén que no es base de datos",
         [](const QString& b) { EscribirBytes(b + ".cap", std::string(4096, 'x')); }, ".cap",
         "no es un almacén de capítulos válido"},
        {"almacén sin la tabla Parrafos",
         [](const QString& b) {
             // The table is dropped in place, which leaves a valid database without the paragraphs
             // table.
             auto bd = BaseDatos::Abrir(QFile::encodeName(b + ".cap").toStdString(), false);
             bd->Ejecutar("DROP TABLE Parrafos");
         },
         ".cap", "\"Parrafos\""},
        {"almacén vacío",
         [](const QString& b) { ConjuntoVisor::EscribirAlmacen(b + ".cap", {}, {}, {}); }, ".cap",
         "ningún párrafo"},
        {"texto más corto que sus posiciones",
         [](const QString& b) { EscribirBytes(b + ".txt", "#L Corto\r\n"); }, ".txt",
         "Indexe el texto de nuevo"},
        // More paragraphs than a text can hold (2-byte counts): damage, refused before the
        // paragraph arithmetic could pass its range.
        {"último párrafo numerado 2147483647",
         [](const QString& b) { NumerarUltimo(b, 2147483647); }, ".cap",
         "número de párrafo 2147483647"},
        {"último párrafo numerado 32768", [](const QString& b) { NumerarUltimo(b, 32768); }, ".cap",
         "número de párrafo 32768"},
    };
    // The set is written again for each case, so each attempt meets only its own damage.
    for (const CasoDanado& c : casos) {
        const QString mvi = conjunto.Escribir(QStringLiteral("danado"), kTexto, "Dañado");
        // This strips ".mvi" (4 characters) to get the base that both the damage and the expected
        // message use.
        const QString base = mvi.left(mvi.size() - 4);
        c.danar(base);
        // Earlier calls are cleared, so exactly one message must come from this attempt.
        dialogos.llamadas.clear();
        EXPECT_FALSE(Abrir(mvi)) << c.nombre;
        ASSERT_EQ(dialogos.Mensajes().size(), 1) << c.nombre;
        const QString m = dialogos.Mensajes()[0];
        // The message must name the damaged file by its full path and contain part of the reason.
        EXPECT_TRUE(m.contains(base + QString::fromUtf8(c.archivo)))
            << c.nombre << ": " << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.motivo))) << c.nombre << ": " << m.toStdString();
        // Every refusal leaves the text opened first untouched.
        EsperarTextoPrevio(*this, *ventana, QStringLiteral("Texto de prueba"));
    }
}

TEST_F(Opening, SettingsThatCannotBeAppliedMaximizeAndGoOn) {
    // An empty font name is a setting that cannot be applied, so the opening reports it and goes
    // on.
    MV::NombreFuente.clear();
    // The opening is busy: the message has the normal pointer, the rest of the opening
    // the busy one again.
    auto ocupado = [] {
        // The busy state is read from the application's override cursor.
        const QCursor* c = QApplication::overrideCursor();
        return c && c->shape() == Qt::WaitCursor;
    };
    // Each flag starts at the opposite of its expected value, so a callback that never runs fails
    // the test.
    bool ocupadoEnMensaje = true, ocupadoDespues = false;
    dialogos.alMostrarMensaje = [&](const plataforma::Mensaje& m) {
        // The error message offers only an Accept button.
        EXPECT_EQ(m.botones, plataforma::Botones::Aceptar);
        ocupadoEnMensaje = ocupado();
    };
    ventana->alCargarVentanasTexto.push_back([&](bool) { ocupadoDespues = ocupado(); });
    AbrirMuestra();
    EXPECT_FALSE(ocupadoEnMensaje);
    EXPECT_TRUE(ocupadoDespues);
    // Once the opening ends, no override cursor is left behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialogos.Mensajes(),
              QStringList{QStringLiteral("Error al abrir y presentar un archivo")});
    // After the error, the text window falls back to maximised and still shows the first window.
    EXPECT_TRUE(ventana->SubventanaTexto()->isMaximized());
    EXPECT_EQ(Vista().Text(), Ventana(1, 1));
}

TEST_F(Opening, ClosingRemembersTheWindowAndTheSecondTextUsesIt) {
    AbrirMuestra();
    // State 0 is the normal state. The place is given as top, left, height and width in twips, as
    // the checks below read them back.
    ventana->EstadoVentanaTexto(0);
    ventana->LugarVentanaTexto({150, 300, 1500, 3000});
    MV::ParrafoActual = 3;
    MV::MostrarParrafo(3);

    const QString segundo = conjunto.Escribir(QStringLiteral("segundo"), kTexto, "Segundo");
    // Opening a second text closes the first, and closing records the window's state and place.
    ASSERT_TRUE(Abrir(segundo));
    EXPECT_EQ(MV::EstadoVentanaTexto, 0);
    EXPECT_EQ(MV::ArribaVentanaTexto, 150);
    EXPECT_EQ(MV::IzquierdaVentanaTexto, 300);
    EXPECT_EQ(MV::AltoVentanaTexto, 1500);
    EXPECT_EQ(MV::AnchoVentanaTexto, 3000);
    EXPECT_FALSE(ventana->SubventanaTexto()->isMaximized());
    // The twips are converted to pixels: x from the left, y from the top, then width and height.
    EXPECT_EQ(ventana->SubventanaTexto()->geometry(),
              QRect(TwipsAPixelesX(300), TwipsAPixelesY(150), TwipsAPixelesX(3000),
                    TwipsAPixelesY(1500)));
    EXPECT_EQ(MV::TituloTexto, QStringLiteral("Segundo"));
    EXPECT_EQ(Vista().Text(), Ventana(1, 1));
}

// A text window opened maximised goes back, with its restore button, to the place
// remembered for it, or to a usable size when none is remembered (never a bare title bar).
TEST_F(Opening, TheMaximizedWindowIsRestoredToItsPlace) {
    // A remembered place is preset, but the state says maximised.
    MV::EstadoVentanaTexto = 2;
    MV::ArribaVentanaTexto = 150;
    MV::IzquierdaVentanaTexto = 300;
    MV::AltoVentanaTexto = 1500;
    MV::AnchoVentanaTexto = 3000;
    AbrirMuestra();
    QMdiSubWindow* sub = ventana->SubventanaTexto();
    ASSERT_TRUE(sub->isMaximized());
    // Restoring goes to the remembered place, converted from twips.
    sub->showNormal();
    EXPECT_EQ(sub->geometry(), QRect(TwipsAPixelesX(300), TwipsAPixelesY(150), TwipsAPixelesX(3000),
                                     TwipsAPixelesY(1500)));
    MV::CerrarTexto();
    // Closing after the restore records the normal state and keeps the remembered height.
    EXPECT_EQ(MV::EstadoVentanaTexto, 0);
    EXPECT_EQ(MV::AltoVentanaTexto, 1500);

    ventana.reset();
    ventana = std::make_unique<MDIForm1>();  // a fresh start: nothing remembered
    // The new window starts with nothing remembered. RutaPrograma is set again to the program
    // folder with its trailing slash.
    MV::RutaPrograma = programa.path() + QLatin1Char('/');
    ventana->resize(800, 600);
    ventana->show();
    QApplication::processEvents();
    AbrirMuestra();
    sub = ventana->SubventanaTexto();
    ASSERT_TRUE(sub->isMaximized());
    sub->showNormal();
    // With no remembered place, the restored window gets at least half of the MDI viewport in each
    // direction.
    EXPECT_GE(sub->height(), ventana->AreaMdi->viewport()->height() / 2);
    EXPECT_GE(sub->width(), ventana->AreaMdi->viewport()->width() / 2);
    MV::CerrarTexto();
    // Closing records that fallback height, in twips.
    EXPECT_GE(MV::AltoVentanaTexto, PixelesATwipsY(ventana->AreaMdi->viewport()->height() / 2));
}

TEST_F(Opening, TheWindowCloseBoxClosesTheText) {
    bool descargadas = false;
    ventana->alDescargarVentanasTexto.push_back([&] { descargadas = true; });
    AbrirMuestra();
    // A search mode is set so that closing is seen to reset it.
    MV::ModoBusqueda = Busqueda::Capitulos;
    // The close box goes through the same closing as the menu: text, view, tag, panels, commands
    // and stores are all cleared, and the unload callbacks run.
    ventana->SubventanaTexto()->close();
    EXPECT_FALSE(MV::TextoAbierto());
    EXPECT_FALSE(ventana->SubventanaTexto()->isVisible());
    EXPECT_TRUE(Vista().Text().isEmpty());
    EXPECT_TRUE(Vista().Tag().isEmpty());
    EXPECT_EQ(MV::ModoBusqueda, Busqueda::Ninguna);
    EXPECT_TRUE(Panel("TituloLibro").isEmpty());
    EXPECT_FALSE(Menu("mnuBuscar"));
    EXPECT_FALSE(Boton("FlechaDn"));
    EXPECT_TRUE(descargadas);
    EXPECT_EQ(MV::TablaParrafos, nullptr);
    EXPECT_EQ(MV::BaseCapitulos, nullptr);
    // Closing again is harmless.
    MV::CerrarTexto();
    EXPECT_FALSE(MV::TextoAbierto());
}

// The texts opened last are entries of "Archivo", latest first; choosing one opens it, and
// one no longer there is taken off the list with a message. At most eight are kept.
TEST_F(Opening, RecentTextsAreOfferedInTheFileMenu) {
    ASSERT_TRUE(Abrir(conjunto.Escribir(QStringLiteral("texto"), kTexto, "Prueba")));
    ASSERT_TRUE(Abrir(conjunto.Escribir(QStringLiteral("otro"), kTexto, "Prueba")));
    QMenu* archivo = ventana->Menu(QStringLiteral("mnuArchivo"));
    ASSERT_NE(archivo, nullptr);
    // The recent entries are rebuilt when the File menu is about to show.
    emit archivo->aboutToShow();
    auto entradas = [&] {
        QStringList r;
        for (QAction* a : ventana->AccionesRecientes())
            if (!a->isSeparator()) r << a->text();
        return r;
    };
    ASSERT_GE(entradas().size(), 2);
    // Each entry reads "&n title (file name)", numbered from 1 with the newest first.
    EXPECT_EQ(entradas()[0], QStringLiteral("&1 Prueba (otro.mvi)"));
    EXPECT_EQ(entradas()[1], QStringLiteral("&2 Prueba (texto.mvi)"));
    // They stand before "Salir".
    const QList<QAction*> acciones = archivo->actions();
    EXPECT_LT(acciones.indexOf(ventana->AccionesRecientes().front()),
              acciones.indexOf(ventana->Elemento(QStringLiteral("mnuSalirElemento"))));

    // Choosing the older entry opens it, and it moves to the top of the list.
    ventana->AccionesRecientes()[1]->trigger();
    EXPECT_TRUE(MV::RutaTexto.endsWith(QStringLiteral("/texto")));
    emit archivo->aboutToShow();
    EXPECT_EQ(entradas()[0], QStringLiteral("&1 Prueba (texto.mvi)"));

    // "otro" is gone: a message, off the list, and the open text stays.
    ASSERT_TRUE(QFile::remove(conjunto.Carpeta() + QStringLiteral("otro.mvi")));
    // After the reorder, index 1 is now "otro", whose descriptor was just removed.
    ventana->AccionesRecientes()[1]->trigger();
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_TRUE(dialogos.Mensajes()[0].contains(conjunto.Carpeta() + QStringLiteral("otro.mvi")));
    EXPECT_TRUE(MV::RutaTexto.endsWith(QStringLiteral("/texto")));
    // The missing text is dropped from the stored list as well as from the menu.
    for (const TextoReciente& t : TextosRecientes())
        EXPECT_FALSE(t.ruta.endsWith(QStringLiteral("/otro.mvi")));

    // Ten new entries, whose paths need not exist, go beyond the limit. Only kMaximoRecientes are
    // kept, and the one added last comes first.
    for (int i = 0; i < 10; ++i)
        AnotarTextoReciente(QStringLiteral("/no/hay/%1.mvi").arg(i), QStringLiteral("T"));
    const std::vector<TextoReciente> recientes = TextosRecientes();
    ASSERT_EQ(int(recientes.size()), kMaximoRecientes);
    EXPECT_EQ(recientes.front().ruta, QStringLiteral("/no/hay/9.mvi"));
}

}  // namespace
}  // namespace morva::prueba
